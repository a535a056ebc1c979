/*
 * Keeps a list's load state behind a serial number that each start or reset raises, so an answer
 * bearing an older ticket is refused before it changes anything.
 */
#include "platform/list_load.h"

namespace zestiva {

ListLoad::Ticket ListLoad::start() {
    ++m_serial;
    m_state = State::loading;
    m_failure.clear();
    emit changed();
    return m_serial;
}

bool ListLoad::succeed(Ticket ticket) {
    if (!isCurrent(ticket))
        return false;
    m_state = State::loaded;
    m_failure.clear();
    emit changed();
    return true;
}

bool ListLoad::fail(Ticket ticket, const QString &why) {
    if (!isCurrent(ticket))
        return false;
    m_state = State::failed;
    m_failure = why;
    emit changed();
    return true;
}

void ListLoad::reset() {
    // With load 3 under way the serial becomes 4, so a late succeed(3) returns false.
    ++m_serial;
    // Repeated resets emit nothing.
    if (m_state == State::none)
        return;
    m_state = State::none;
    m_failure.clear();
    emit changed();
}

}  // namespace zestiva
