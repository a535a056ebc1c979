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

Console::Sink Console::setCapture(Sink sink) {
    auto previous = std::move(capture());
    capture() = std::move(sink);
    return previous;
}

ConsoleCapture::ConsoleCapture() {
    m_previous = Console::setCapture([this](const QString &l) {
        m_lines.append(l);
        if (m_previous)
            m_previous(l);
    });
}

ConsoleCapture::~ConsoleCapture() { Console::setCapture(std::move(m_previous)); }

bool ConsoleCapture::contains(const QString &needle) const {
    for (const auto &l : m_lines)
        if (l.contains(needle))
            return true;
    return false;
}

}  // namespace zestiva
