/*
 * Writes a line to the log and then to the capture, if one is set.
 */
#include "platform/console.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcConsole, "zestiva.console")

namespace zestiva {

namespace {
Console::Sink &capture() {
    static Console::Sink sink;
    return sink;
}
}  // namespace

void Console::line(const QString &text) {
    qCInfo(lcConsole).noquote() << text;
    if (capture())
        capture()(text);
}

// An empty sink ends the capture.
Console::Sink Console::setCapture(Sink sink) {
    auto previous = std::move(capture());
    capture() = std::move(sink);
    return previous;
}

}  // namespace zestiva
