#pragma once
// Start-up and the application root.

#include <QApplication>
#include <QWidget>

namespace zestiva {

// The application object: an exception that escapes an event handler becomes console lines
// (run-time prefix, error, stack) and the program goes on.
class ZestivaApplication : public QApplication {
public:
    ZestivaApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// The root of the screen tree: hosts the routes, the notice area and the busy overlay.
class MyApp : public QWidget {
    Q_OBJECT
public:
    explicit MyApp(QWidget *parent = nullptr);

    // Registrations, theme and translations; the first build also picks the first screen
    // (`Home` when the store holds a non-empty "baseurl", else `LoginScreen`; the settings
    // file's problem instead when it cannot be used).
    void build();
    static bool isSignedIn();

private:
    bool m_built = false;
};

// Prepares the window: leaves full screen / maximised / minimised, 1000 x 700, centred on the
// available area of the screen under the pointer, titled "Zestiva", shown and focused.
void initWindow(QWidget *window);

// Writes the window toolkit's errors to the console (prefix and text, then the stack).
void installToolkitErrorHandler();

// main()'s steps after the application object exists. Returns the root (shown).
MyApp *startApplication();

}  // namespace zestiva
