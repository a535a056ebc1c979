// Start-up: the first screen by the stored "baseurl", the window, and the 401 rule.

#include "app.h"
#include "global_loader.h"
#include "platform/async.h"
#include "platform/console.h"
#include "platform/navigator.h"
#include "platform/store.h"
#include "services/request_support.h"
#include "support/test_env.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QScreen>
#include <QtTest>

using namespace zestiva;

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void init() { zestiva::test::resetState(); }

    void firstScreenByBaseurl_data() {
        QTest::addColumn<QJsonValue>("baseurl");
        QTest::addColumn<QString>("screen");
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << "LoginScreen";
        QTest::newRow("empty") << QJsonValue("") << "LoginScreen";
        QTest::newRow("stored") << QJsonValue("http://127.0.0.1:1/api/") << "Home";
    }

    void firstScreenByBaseurl() {
        QFETCH(QJsonValue, baseurl);
        QFETCH(QString, screen);
        if (!baseurl.isUndefined())
            storage().write("baseurl", baseurl);
        MyApp root;
        root.build();
        QCOMPARE(Navigator::instance().routeNames(), QStringList{screen});
        // A later build (a language switch) leaves the screens as they are.
        storage().erase();
        root.build();
        QCOMPARE(Navigator::instance().routeNames(), QStringList{screen});
    }

    void windowIsPreparedWhateverItsState() {
        MyApp root;
        root.setWindowState(Qt::WindowMaximized);
        initWindow(&root);
        QCOMPARE(root.size(), QSize(1000, 700));
        QCOMPARE(root.windowTitle(), QStringLiteral("Zestiva"));
        QVERIFY(root.isVisible());
        QVERIFY(!(root.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)));
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(qAbs(root.geometry().center().x() - area.center().x()) <= 3,
                 qPrintable(QString("%1 %2 %3").arg(root.geometry().center().x()).arg(area.center().x()).arg(root.pos().x())));
    }

    void endingTheSignInErasesAndShowsSignIn() {
        storage().write("baseurl", "http://x/");
        storage().write("authToken", "t");
        QDir().mkpath(templatePictureFolder());
        QFile pic(templatePictureFolder() + "/temp1_1");
        QVERIFY(pic.open(QIODevice::WriteOnly));
        pic.close();
        MyApp root;
        root.build();
        QCOMPARE(Navigator::instance().routeNames(), QStringList{"Home"});
        endSignIn();
        QVERIFY(storage().all().isEmpty());
        QVERIFY(!QDir(templatePictureFolder()).exists());
        QCOMPARE(Navigator::instance().routeNames(), QStringList{"LoginScreen"});
        QVERIFY(!Navigator::instance().back());
    }

    void errorsBecomeConsoleLinesAndTheProgramGoesOn() {
        ConsoleCapture console;
        installToolkitErrorHandler();
        QLoggingCategory toolkit("qt.widgets.test");
        qCWarning(toolkit) << "layout failed";
        QVERIFY(console.contains(QStringLiteral("Toolkit error: layout failed")));
        QCOMPARE(console.lines().size(), 2);
        console.clear();
        // An exception escaping a task started without waiting is reported, not fatal.
        spawn([]() -> QCoro::Task<> {
            throw std::runtime_error("bad state");
            co_return;
        }());
        QVERIFY(console.contains(QStringLiteral("bad state")));
        QCOMPARE(console.lines().size(), 2);
        qInstallMessageHandler(nullptr);
    }

    void overlayFollowsTheFlagAfterTheFrame() {
        MyApp root;
        root.build();
        root.resize(1000, 700);
        root.show();
        QWidget *overlay = root.findChild<QWidget *>("GlobalLoaderOverlay");
        QVERIFY(overlay);
        loader().show();
        QVERIFY(!loader().isLoading.value());  // not before the current frame ends
        QTRY_VERIFY(loader().isLoading.value());
        QVERIFY(overlay->isVisible());
        loader().hide();
        QTRY_VERIFY(!overlay->isVisible());
    }
};

ZESTIVA_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
