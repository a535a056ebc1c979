// Baseline for the start-up benchmark: the least Qt Widgets program that shows one window and
// reports the same figure as the application's start-up probe.
#include <QApplication>
#include <QFile>
#include <QTextStream>
#include <QTimer>
#include <QWidget>
#include <ctime>
#include <unistd.h>

static double msSinceProcessStart() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return (now.tv_sec + now.tv_nsec / 1e9 - fields.value(19).toDouble() / double(sysconf(_SC_CLK_TCK))) * 1000.0;
}

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.resize(1000, 700);
    w.setWindowTitle(QStringLiteral("baseline"));
    w.show();
    QTimer::singleShot(0, &app, [] {
        QTextStream(stdout) << "first-screen-ms " << msSinceProcessStart() << Qt::endl;
        QCoreApplication::quit();
    });
    return app.exec();
}
