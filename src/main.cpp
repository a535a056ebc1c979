#include "app.h"

#include "platform/account_home.h"
#include "platform/font_config.h"
#include "platform/settings.h"
#include "utils/process_clock.h"

#include <QTextStream>
#include <QTimer>
#include <cstring>

namespace {

// `zestiva --check-settings` (run.sh, before it decides whether to start the stand-in): reads
// the settings file and the environment's overrides as the application does. Settings that
// cannot be used are told on the error output with status 2; else the warnings (keys of the
// file that are no keys) go to the error output, the sign-in service's address is printed and
// the status is 0.
int checkSettings() {
    const QString problem = zestiva::Settings::problem();
    if (!problem.isEmpty()) {
        QTextStream(stderr) << problem << Qt::endl;
        return 2;
    }
    for (const QString &warning : zestiva::Settings::warnings())
        QTextStream(stderr) << warning << Qt::endl;
    QTextStream(stdout) << zestiva::Settings::loginBaseUrl() << Qt::endl;
    return 0;
}

// `zestiva --generative-url` (run.sh, before it points the application at the stand-in's
// generative service): the generative service's address that the settings file or the
// environment names, or an empty line when neither names one. The key is never printed.
int printGenerativeUrl() {
    if (!zestiva::Settings::problem().isEmpty())
        return checkSettings();
    QTextStream(stdout) << zestiva::Settings::value(QStringLiteral("generativeUrl")) << Qt::endl;
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    zestiva::useAccountHomeWhenUnset();
    if (argc == 2 && std::strcmp(argv[1], "--check-settings") == 0)
        return checkSettings();
    if (argc == 2 && std::strcmp(argv[1], "--generative-url") == 0)
        return printGenerativeUrl();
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
    // A start that the settings file stopped is a failed start, however its window was closed.
    if (rc == 0 && !zestiva::Settings::problem().isEmpty())
        return 2;
    return rc;
}
