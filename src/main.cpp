#include "app.h"

#include <QTextStream>
#include <QFile>
#include <QTimer>
#include <unistd.h>
#include <ctime>

namespace {
// Milliseconds since the process started (CLOCK_BOOTTIME against the kernel's start stamp).
double msSinceProcessStart() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double startTicks = fields.value(19).toDouble();  // field 22 of the whole line
    const double hz = double(sysconf(_SC_CLK_TCK));
    return (now.tv_sec + now.tv_nsec / 1e9 - startTicks / hz) * 1000.0;
}
}  // namespace

int main(int argc, char **argv) {
    zestiva::ZestivaApplication app(argc, argv);
    zestiva::MyApp *root = zestiva::startApplication();
    if (qEnvironmentVariableIsSet("ZESTIVA_STARTUP_PROBE")) {
        // Reports when the first screen has been painted, then leaves (startup benchmark).
        QTimer::singleShot(0, &app, [] {
            QTextStream(stdout) << "first-screen-ms " << msSinceProcessStart() << Qt::endl;
            QCoreApplication::quit();
        });
    }
    const int rc = app.exec();
    delete root;
    return rc;
}
