/*
 * Each capture installs its own sink, records what arrives, hands it on to the sink it replaced
 * and reinstates that one when destroyed, so nested captures must end in reverse order.
 */
#include "support/captures.h"

namespace zestiva {

ConsoleCapture::ConsoleCapture() {
    // The sink keeps a pointer to this object, so a capture must not be copied or moved while
    // installed.
    m_previous = Console::setCapture([this](const QString &l) {
        m_lines.append(l);
        if (m_previous)
            m_previous(l);
    });
}

ConsoleCapture::~ConsoleCapture() { Console::setCapture(std::move(m_previous)); }

// Matches within single lines, case-sensitively: "ab" is not found in the lines "a" and "b".
bool ConsoleCapture::contains(const QString &needle) const {
    for (const auto &l : m_lines)
        if (l.contains(needle))
            return true;
    return false;
}

NoticeCapture::NoticeCapture() {
    m_previous = Notices::setSink([this](Notices::Kind kind, const QString &text) {
        m_shown.append({kind, text});
        if (m_previous)
            m_previous(kind, text);
    });
}

NoticeCapture::~NoticeCapture() { Notices::setSink(std::move(m_previous)); }

QStringList NoticeCapture::texts(Notices::Kind kind) const {
    QStringList out;
    for (const auto &[k, t] : m_shown)
        if (k == kind)
            out << t;
    return out;
}

QStringList NoticeCapture::notWell() const {
    QStringList out;
    for (const auto &[k, t] : m_shown)
        if (k == Notices::Kind::failure || k == Notices::Kind::uncertain)
            out << t;
    return out;
}

}  // namespace zestiva
