#include "log.h"

#include <cstdio>

namespace standin {

namespace {
bool g_quiet = false;
}

void setQuiet(bool quiet) { g_quiet = quiet; }

void logLine(const QString &line) {
    if (g_quiet)
        return;
    const QByteArray bytes = line.toUtf8();
    std::fprintf(stderr, "%s\n", bytes.constData());
    std::fflush(stderr);
}

}  // namespace standin
