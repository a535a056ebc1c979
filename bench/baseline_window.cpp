// Baseline for the start-up benchmark: the least Qt Widgets program that shows one window and
// reports the same figure as the application's start-up probe.
#include <QApplication>
#include "utils/process_clock.h"

#include <QTextStream>
#include <QTimer>
#include <QWidget>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.resize(1000, 700);
    w.setWindowTitle(QStringLiteral("baseline"));
    w.show();
    QTimer::singleShot(0, &app, [] {
        QTextStream(stdout) << "first-screen-ms " << zestiva::msSinceProcessStart() << Qt::endl;
        QCoreApplication::quit();
    });
    return app.exec();
}
