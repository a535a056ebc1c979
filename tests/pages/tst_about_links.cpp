// The About Us and Help rows with the desktop's real link opener: a stand-in `xdg-open` first on
// PATH that fails as one does on a desktop without a program for the scheme ("no method
// available"), and one that takes the link. A failure shows the page's notice; a link taken
// shows nothing; the window keeps answering while the opener runs.

#include "Language/languages.h"
#include "platform/desktop.h"
#include "platform/notices.h"
#include "platform/store.h"
#include "platform/translator.h"
#include "support/signed_in.h"
#include "support/test_env.h"
#include "views/pages/AboutUs/about_us.h"
#include "views/pages/Help/help.h"
#include "widget/widget_fixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

class TestAboutLinks : public QObject {
    Q_OBJECT

    SignedIn f;
    std::unique_ptr<WidgetHost> host;
    QTemporaryDir m_bin;
    QByteArray m_path;

    // `xdg-open` on PATH: records its argument, says `says` on its error output, waits `sleep`
    // seconds and exits with `exitCode`.
    void opener(int exitCode, const QString &says = QString(), int sleep = 0) {
        QFile script(m_bin.filePath("xdg-open"));
        QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\n%2%3exit %4\n")
                         .arg(m_bin.filePath("opened"),
                              says.isEmpty() ? QString() : QStringLiteral("echo '%1' >&2\n").arg(says),
                              sleep ? QStringLiteral("sleep %1\n").arg(sleep) : QString())
                         .arg(exitCode)
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QStringList opened() const {
        QFile file(m_bin.filePath("opened"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    AboutPage *open(bool help) {
        AboutPage *page = help ? static_cast<AboutPage *>(new Help()) : static_cast<AboutPage *>(new AboutUs());
        Navigator::instance().push(page);
        page->ensureBuilt();
        settle();
        return page;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_bin.isValid());
        m_path = qgetenv("PATH");
        qputenv("PATH", m_bin.path().toLocal8Bit() + ":" + m_path);
    }
    void cleanupTestCase() { qputenv("PATH", m_path); }
    void init() {
        f.start();
        static const TranslationTables tables = Languages::keys();
        Translator::instance().setTables(tables);
        Translator::instance().updateLocale("en", "US");
        storage().write("aboutmobile", "9825012345");
        storage().write("aboutemail", "care@example.com");
        storage().write("aboutwebsite", "https://example.com/");
        QFile::remove(m_bin.filePath("opened"));
        Desktop::install(nullptr);  // the desktop's own services
        host = std::make_unique<WidgetHost>();
    }
    void cleanup() {
        host.reset();
        f.stop();
    }

    void theOpenersAnswerDecides_data() {
        QTest::addColumn<bool>("help");
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("notice");
        const QString again = "Could not launch Please Try Again";
        QTest::newRow("About Us, phone, no program") << false << "phoneRow" << 3 << "tel:" << again;
        QTest::newRow("About Us, mail, no program") << false << "mailRow" << 3 << "mailto:"
                                                    << "No email app found";
        QTest::newRow("Help, mail, no program") << true << "mailRow" << 4 << "mailto:" << again;
        QTest::newRow("Help, website, no program") << true << "websiteRow" << 3 << "https:" << again;
        QTest::newRow("About Us, phone, opened") << false << "phoneRow" << 0 << "tel:" << QString();
        QTest::newRow("Help, mail, opened") << true << "mailRow" << 0 << "mailto:" << QString();
    }
    void theOpenersAnswerDecides() {
        QFETCH(bool, help);
        QFETCH(QString, row);
        QFETCH(int, exitCode);
        QFETCH(QString, scheme);
        QFETCH(QString, notice);
        opener(exitCode, exitCode ? QStringLiteral("xdg-open: no method available for opening the link") : QString());
        AboutPage *page = open(help);
        NoticeCapture shown;
        host->click(page->findChild<QWidget *>(row));
        QTRY_COMPARE(opened().size(), 1);
        QVERIFY2(opened().first().startsWith(scheme), qPrintable(opened().join(' ')));
        if (notice.isEmpty()) {
            QTest::qWait(300);  // the opener's answer has come and gone
            QVERIFY(shown.shown().isEmpty());
        } else {
            QTRY_COMPARE(shown.texts(Notices::Kind::notice), QStringList{notice});
            QVERIFY(f.console().contains("no method available"));
        }
    }

    // An opener that keeps running (it waits for the program it started) has taken the link;
    // the window answers meanwhile.
    void anOpenerThatKeepsRunningHasTakenTheLink() {
        opener(0, QString(), 30);
        AboutPage *page = open(false);
        NoticeCapture shown;
        QElapsedTimer clock;
        clock.start();
        host->click(page->findChild<QWidget *>("phoneRow"));
        // A click that waited for the opener would return only once the opener had had its three
        // seconds to answer.
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        QTRY_COMPARE(opened().size(), 1);
        QTest::qWait(3500);
        QVERIFY(shown.shown().isEmpty());
    }
};

ZESTIVA_TEST_MAIN(TestAboutLinks)
#include "tst_about_links.moc"
