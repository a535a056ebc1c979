#include "app.h"

#include "Language/languages.h"
#include "Login.h"
#include "views/themes/theme.h"
#include "controllers/customer/customer_controller.h"
#include "controllers/dashboard_controller.h"
#include "platform/global_loader.h"
#include "global_loader_overlay.h"
#include "home.h"
#include "platform/async.h"
#include "platform/console.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/session.h"
#include "platform/store.h"
#include "platform/translator.h"
#include "platform/settings.h"
#include "routes.h"
#include "settings_problem.h"
#include "views/widget/keyboard_reach.h"
#include "services/api_service.h"
#include "services/chromium_browser.h"
#include "views/widget/material_icon.h"
#include "views/widget/snackbar.h"
#include "views/widget/plain_label.h"

#include <QCoroTask>
#include <QCursor>
#include <QPixmapCache>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <QTimer>

namespace zestiva {

ZestivaApplication::ZestivaApplication(int &argc, char **argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Zestiva"));
    setApplicationDisplayName(QStringLiteral("Zestiva"));
}

bool ZestivaApplication::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportUncaught("event", std::current_exception());
        return false;
    }
}

namespace {

// The typefaces, style and palette, once. They come before the first widget, which is then made
// and polished once, with them (a widget polished before would be polished again, and would have
// loaded the system's default face for nothing). The icon font is added after the theme has read
// the system's fonts: added before, it makes that first read a second one.
void applyLook() {
    applyAppTheme();
    registerIconFont();
}

QtMessageHandler g_previousHandler = nullptr;

// The text styles name the interface face first and the Noto faces after it; for each Gujarati or
// Devanagari run the toolkit tries the interface face, finds no shaping tables for that script,
// says so as a warning and goes on to the Noto face that draws the run. The text comes out right,
// so these notes are no errors.
bool isFontFallbackNote(const QString &msg) {
    return msg.trimmed().startsWith(QLatin1String("OpenType support missing for"));
}

void toolkitHandler(QtMsgType type, const QMessageLogContext &context, const QString &msg) {
    if (type == QtWarningMsg && isFontFallbackNote(msg))
        return;
    const bool ours = context.category && QByteArray(context.category).startsWith("zestiva");
    if (!ours && (type == QtCriticalMsg || type == QtWarningMsg)) {
        Console::line(QStringLiteral("Toolkit error: ") + msg);
        Console::line(context.file ? QStringLiteral("%1:%2 (%3)")
                                         .arg(QString::fromUtf8(context.file))
                                         .arg(context.line)
                                         .arg(QString::fromUtf8(context.function))
                                   : QStringLiteral("null"));
        return;
    }
    if (g_previousHandler)
        g_previousHandler(type, context, msg);
}

}  // namespace

void installToolkitErrorHandler() {
    QtMessageHandler previous = qInstallMessageHandler(toolkitHandler);
    if (previous != toolkitHandler)
        g_previousHandler = previous;
}

MyApp::MyApp(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MyApp"));
    Navigator::instance().setHost(this);
    registerRoutes();
    // Every screen lies beneath the notice area and the busy overlay.
    Navigator::instance().addTopLayer(new NoticeArea(this));
    Navigator::instance().addTopLayer(new GlobalLoaderOverlay(this));
    connect(&Translator::instance(), &Translator::localeChanged, this, [this] {
        build();
        Navigator::instance().rebuildAll();
    });
}

bool MyApp::isSignedIn() { return !Session::baseUrl().isEmpty(); }

void MyApp::build() {
    const bool signedIn = isSignedIn();
    Registry::lazyPut<CustomerController>();
    Registry::lazyPut<Dashboardcontroller>();

    applyLook();  // done already when startApplication made this window
    installPlainTextLabels();
    installKeyboardReach();

    if (!m_built) {
        m_built = true;
        Translator::instance().setTableReader(&Languages::keys);
        Translator::instance().setFallbackLocale(QStringLiteral("en_US"));
        // Settings that cannot be used (the file, or an override of the environment) leave no
        // service to talk to: their screen says what is wrong and nothing is sent, neither a
        // sign-in nor a signed-in user's loads.
        const QString settingsProblem = Settings::problem();
        QWidget *first =
            !settingsProblem.isEmpty()
                ? static_cast<QWidget *>(new SettingsProblemScreen(settingsProblem, Settings::problemRemedy()))
            : signedIn ? static_cast<QWidget *>(new Home())
                       : static_cast<QWidget *>(new LoginScreen());
        Navigator::instance().offAll(first);
    }
}

namespace {

QMargins frameMarginsOf(QWidget *window) {
    return window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
}

// Centres the whole window, title bar and borders included, on the available area of the
// display under the pointer (the primary display when the pointer is on none).
void centreFrame(QWidget *window) {
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame(QPoint(0, 0), window->size().grownBy(frameMarginsOf(window)));
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());  // a window's position is that of its frame
}

// A window manager tells the size of its frame only once the window is on screen: when it
// differs from the one the window was centred with, the window is centred again, once.
class RecentreWhenFramed : public QObject {
public:
    RecentreWhenFramed(QWidget *window, QMargins used)
        : QObject(window->windowHandle()), m_window(window), m_used(used) {
        window->windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Expose && m_window && m_window->windowHandle() == watched &&
            m_window->windowHandle()->isExposed()) {
            if (frameMarginsOf(m_window) != m_used)
                centreFrame(m_window);
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
    QMargins m_used;
};

}  // namespace

void initWindow(QWidget *window) {
    Qt::WindowStates state = window->windowState();
    state &= ~(Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized);
    window->setWindowState(state);
    window->resize(1000, 700);
    window->winId();  // the native window, whose frame the platform may already know
    centreFrame(window);
    if (window->windowHandle())
        new RecentreWhenFramed(window, frameMarginsOf(window));
    window->setWindowTitle(QStringLiteral("Zestiva"));
    window->show();
    window->raise();
    window->activateWindow();
    window->setFocus();
}

MyApp *startApplication() {
    if (const QString problem = Settings::problem(); !problem.isEmpty())
        Console::line(problem);
    for (const QString &warning : Settings::warnings())
        Console::line(warning);
    ApiService::resetFromSettings();
    Registry::put<GlobalLoader>(std::make_shared<GlobalLoader>(), true);
    QCoro::waitFor(storage().open());
    QPixmapCache::clear();
    applyLook();
    auto *root = new MyApp();
    initWindow(root);
    installToolkitErrorHandler();
    root->build();
    // Browser profiles left behind by a run that was killed go a moment after the first screen
    // shows, not in the way of its first frame.
    QTimer::singleShot(1000, root, [] { ChromiumBrowser::removeLeftoverProfiles(); });
    return root;
}

}  // namespace zestiva
