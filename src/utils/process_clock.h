#pragma once
// Milliseconds since this process started: the kernel's start stamp of the process
// (/proc/self/stat, clock ticks since boot) against CLOCK_BOOTTIME. Resolution: one clock tick.

#include <QFile>
#include <QList>
#include <ctime>
#include <unistd.h>

namespace zestiva {

inline double msSinceProcessStart() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // Fields after the command name; the start time is field 22 of the whole line.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double startTicks = fields.value(19).toDouble();
    return (now.tv_sec + now.tv_nsec / 1e9 - startTicks / double(sysconf(_SC_CLK_TCK))) * 1000.0;
}

}  // namespace zestiva
