#include "app.h"

#include "platform/font_config.h"
#include "utils/process_clock.h"

#include <QTextStream>
#include <QTimer>

int main(int argc, char **argv) {
    // The font configuration is read while the application object is made.
    zestiva::startFontConfigLoad();
    zestiva::ZestivaApplication app(argc, argv);
    zestiva::MyApp *root = zestiva::startApplication();
    if (qEnvironmentVariableIsSet("ZESTIVA_STARTUP_PROBE")) {
        // Reports when the first screen has been painted, then leaves (startup benchmark).
        QTimer::singleShot(0, &app, [] {
            QTextStream(stdout) << "first-screen-ms " << zestiva::msSinceProcessStart() << Qt::endl;
            QCoreApplication::quit();
        });
    }
    const int rc = app.exec();
    delete root;
    return rc;
}
