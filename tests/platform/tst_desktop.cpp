// The file dialogs open where a user looks for files, never in the folder the program was started
// from. Revealing a saved file: the file manager on the session bus shows it; without one that
// answers (none registered, no answer in time) the folder is opened instead. Runs on a private
// bus of its own.

#include "platform/async.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "support/test_env.h"

#include <QCoroTask>
#include <QFileDialog>
#include <QStandardPaths>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QProcess>
#include <QUrl>
#include <QTest>

using namespace zestiva;

namespace {

// The file dialog that is open, once it is.
QFileDialog *openDialog(const QString &name) {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<QFileDialog *>(w); d && d->objectName() == name && d->isVisible())
            return d;
    return nullptr;
}

// The folder a dialog shows, as a plain path.
QString shownFolder(QFileDialog *d) { return QFileInfo(d->directory().absolutePath()).canonicalFilePath(); }
QString canonical(const QString &path) { return QFileInfo(path).canonicalFilePath(); }

}  // namespace

// A file manager on the bus. A silent one takes the call and never answers.
class FakeFileManager : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    bool silent = false;
    QList<QStringList> shown;
    QList<QDBusMessage> held;

public slots:
    void ShowItems(const QStringList &uris, const QString &startupId) {
        Q_UNUSED(startupId);
        shown << uris;
        if (silent) {
            setDelayedReply(true);
            held << message();
        }
    }
};

// Stands in for the desktop's handler of local folders (what QDesktopServices would start).
class FolderOpener : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};

class TestDesktop : public QObject {
    Q_OBJECT

    QProcess m_bus;
    FolderOpener m_folders;
    FakeFileManager m_manager;
    std::unique_ptr<QDBusConnection> m_managerBus;
    QTemporaryDir m_dir;

    QString saved(const QString &name) const { return m_dir.filePath(name); }

    void registerManager() {
        QVERIFY(m_managerBus->registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &m_manager,
                                             QDBusConnection::ExportAllSlots));
        QVERIFY(m_managerBus->registerService(QStringLiteral("org.freedesktop.FileManager1")));
    }
    void unregisterManager() {
        m_managerBus->unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
        m_managerBus->unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
    }

private slots:
    void initTestCase() {
        // The bus must exist before anything in this process asks for the session bus. Its
        // socket lies in this test's home (the session default is the machine's /tmp, where a
        // bus that is stopped leaves it behind).
        m_bus.start(QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                     QStringLiteral("--address=unix:dir=") + QDir::tempPath(), QStringLiteral("--print-address=1")});
        QVERIFY2(m_bus.waitForStarted(5000), "dbus-daemon (package dbus) does not start");
        QVERIFY(QTest::qWaitFor([&] { return m_bus.canReadLine(); }, 5000));
        const QByteArray address = m_bus.readLine().trimmed();
        QVERIFY(!address.isEmpty());
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        QVERIFY(QDBusConnection::sessionBus().isConnected());
        m_managerBus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QString::fromUtf8(address), QStringLiteral("file-manager")));
        QVERIFY(m_managerBus->isConnected());
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_folders, "open");
        Desktop::install(nullptr);  // the real services
    }

    void cleanupTestCase() {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        if (m_managerBus)
            QDBusConnection::disconnectFromBus(QStringLiteral("file-manager"));
        m_bus.terminate();
        if (!m_bus.waitForFinished(10000)) {
            m_bus.kill();
            m_bus.waitForFinished();
        }
    }

    void init() {
        Clock::setDelayScale(0.2);  // the file manager's 3 s to answer become 600 ms
        m_folders.opened.clear();
        m_manager.shown.clear();
        m_manager.silent = false;
    }

    void cleanup() { unregisterManager(); }

    // Started from a source checkout: the save dialogs open in the user's Documents, where
    // Enter saves the suggested name, then in the folder the user saved in last (while it is
    // there); a picture is looked for in the user's Pictures, else the home folder.
    void fileDialogsOpenWhereTheUserKeepsFiles() {
        QTemporaryDir checkout;
        const QString startedIn = QDir::currentPath();
        QVERIFY(QDir::setCurrent(checkout.path()));
        Desktop::forgetSaveFolder();
        const QString documents = canonical(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        QVERIFY(!documents.isEmpty());
        QVERIFY(documents != canonical(checkout.path()));

        QString chosen = QStringLiteral("pending");
        auto save = [&chosen](QString suggested) {
            chosen = QStringLiteral("pending");
            spawn([](QString *out, QString name) -> QCoro::Task<> {
                *out = co_await Desktop::instance().saveFileName(QString(), name, QStringLiteral("PDF (*.pdf)"));
            }(&chosen, suggested));
        };

        // The first save: Documents, with the suggested name in it.
        save(QStringLiteral("Asha Mehta.pdf"));
        QFileDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = openDialog(QStringLiteral("saveFileDialog"))));
        QCOMPARE(shownFolder(dialog), documents);
        QCOMPARE(dialog->selectedFiles().value(0), QDir(documents).filePath(QStringLiteral("Asha Mehta.pdf")));
        // The user saves in a folder of their own.
        QTemporaryDir own(QDir::homePath() + QStringLiteral("/menus-XXXXXX"));
        dialog->selectFile(QDir(own.path()).filePath(QStringLiteral("Asha Mehta.pdf")));
        static_cast<QDialog *>(dialog)->accept();  // as the Save button does
        QTRY_COMPARE(chosen, QDir(own.path()).filePath(QStringLiteral("Asha Mehta.pdf")));

        // The next save and the folder question start there.
        save(QStringLiteral("Grocery.pdf"));
        QTRY_VERIFY((dialog = openDialog(QStringLiteral("saveFileDialog"))));
        QCOMPARE(shownFolder(dialog), canonical(own.path()));
        dialog->reject();
        QTRY_COMPARE(chosen, QString());
        QString folder = QStringLiteral("pending");
        spawn([](QString *out) -> QCoro::Task<> {
            *out = co_await Desktop::instance().chooseFolder(QString());
        }(&folder));
        QTRY_VERIFY((dialog = openDialog(QStringLiteral("chooseFolderDialog"))));
        QCOMPARE(shownFolder(dialog), canonical(own.path()));
        dialog->reject();
        QTRY_COMPARE(folder, QString());

        // A folder that is gone gives Documents again.
        QVERIFY(own.remove());
        save(QStringLiteral("Estimate.pdf"));
        QTRY_VERIFY((dialog = openDialog(QStringLiteral("saveFileDialog"))));
        QCOMPARE(shownFolder(dialog), documents);
        dialog->reject();
        QTRY_COMPARE(chosen, QString());

        // Opening a picture: Pictures when the user has one, else the home folder.
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        QDir(pictures).removeRecursively();
        for (const QString &expected : {QDir::homePath(), pictures}) {
            QString picked = QStringLiteral("pending");
            spawn([](QString *out) -> QCoro::Task<> {
                *out = co_await Desktop::instance().openFileName(QString(), QStringLiteral("Pictures (*.png)"));
            }(&picked));
            QTRY_VERIFY((dialog = openDialog(QStringLiteral("openFileDialog"))));
            QCOMPARE(shownFolder(dialog), canonical(expected));
            dialog->reject();
            QTRY_COMPARE(picked, QString());
            QVERIFY(QDir().mkpath(pictures));
        }
        QDir(pictures).removeRecursively();
        QVERIFY(QDir::setCurrent(startedIn));
    }

    void noFileManagerOpensTheFolder() {
        Desktop::instance().revealFile(saved(QStringLiteral("menu.pdf")));
        QTRY_COMPARE(m_folders.opened, QList<QUrl>{QUrl::fromLocalFile(m_dir.path())});
    }

    void answeringFileManagerShowsTheFile() {
        registerManager();
        Desktop::instance().revealFile(saved(QStringLiteral("menu.pdf")));
        QTRY_COMPARE(m_manager.shown.size(), 1);
        QCOMPARE(m_manager.shown[0], QStringList{QUrl::fromLocalFile(saved(QStringLiteral("menu.pdf"))).toString()});
        // A later reveal without a file manager opens its folder; its answer comes after the
        // first one's, so by then a fallback of the first would show too.
        unregisterManager();
        Desktop::instance().revealFile(saved(QStringLiteral("sub/card.pdf")));
        QTRY_COMPARE(m_folders.opened.size(), 1);
        QCOMPARE(m_folders.opened[0], QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("sub"))));
    }

    void silentFileManagerOpensTheFolderAfterWaiting() {
        registerManager();
        m_manager.silent = true;
        QElapsedTimer waited;
        waited.start();
        Desktop::instance().revealFile(saved(QStringLiteral("menu.pdf")));
        QTRY_COMPARE(m_manager.shown.size(), 1);
        QVERIFY(m_folders.opened.isEmpty());  // still waiting for the answer
        QTRY_COMPARE(m_folders.opened, QList<QUrl>{QUrl::fromLocalFile(m_dir.path())});
        // The bus's reply timer is a coarse one, which may fire up to 5% early.
        QVERIFY2(waited.elapsed() >= Clock::scaled(3000) * 95 / 100 - 20,
                 qPrintable(QString::number(waited.elapsed())));
    }
};

int main(int argc, char **argv) {
    zestiva::test::prepareEnvironment();
    QApplication app(argc, argv);
    TestDesktop tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_desktop.moc"
