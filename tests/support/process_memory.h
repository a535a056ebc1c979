#pragma once
// What a process of the tests holds in memory, from /proc, and whether the tests run under
// AddressSanitizer (whose keeping of freed blocks and per-thread caches is then most of what a
// process holds, so that memory measures nothing of the program's own).

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

namespace zestiva::test {

// A number of kB from /proc/<pid>/status ("VmRSS", "VmHWM"); -1 when unknown.
inline qint64 memoryKb(qint64 pid, const QByteArray &field) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool underAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool underAddressSanitizer = true;
#else
inline constexpr bool underAddressSanitizer = false;
#endif
#else
inline constexpr bool underAddressSanitizer = false;
#endif

}  // namespace zestiva::test
