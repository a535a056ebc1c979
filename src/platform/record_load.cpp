#include "platform/record_load.h"

#include "platform/notices.h"

namespace zestiva {

RecordLoad::Ticket RecordLoad::start(const QString &id) {
    ++m_serial;
    m_heldId = m_id;
    m_heldState = m_state;
    m_id = id;
    m_state = State::loading;
    emit changed();
    return m_serial;
}

bool RecordLoad::finish(Ticket ticket, bool loaded) {
    if (!isCurrent(ticket))
        return false;
    setState(loaded ? State::loaded : State::failed);
    return true;
}

void RecordLoad::abandon(Ticket ticket) {
    if (!isCurrent(ticket))
        return;
    if (m_heldState == State::loading) {
        // The load the form waited for when this one started was overtaken by it and will never
        // finish: the form holds nothing, and says so rather than wait for good.
        setState(State::failed);
        return;
    }
    m_id = m_heldId;
    m_state = m_heldState;
    emit changed();
}

void RecordLoad::reset() {
    ++m_serial;
    m_id.clear();
    m_state = State::none;
    emit changed();
}

bool RecordLoad::mayWrite(const QString &id, const QString &loadingText, const QString &failedText) const {
    if (holds(id))
        return true;
    // Any load under way leaves the form in flux: the record on screen is the one it brings.
    Notices::notice(m_state == State::loading ? loadingText : failedText);
    return false;
}

void RecordLoad::setState(State state) {
    m_state = state;
    emit changed();
}

}  // namespace zestiva
