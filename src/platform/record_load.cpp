#include "platform/record_load.h"

#include "platform/notices.h"

namespace zestiva {

RecordLoad::Ticket RecordLoad::start(const QString &id) {
    ++m_serial;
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

void RecordLoad::reset() {
    ++m_serial;
    m_id.clear();
    m_state = State::none;
    emit changed();
}

bool RecordLoad::mayWrite(const QString &id, const QString &loadingText, const QString &failedText) const {
    if (holds(id))
        return true;
    Notices::notice(isLoading(id) ? loadingText : failedText);
    return false;
}

void RecordLoad::setState(State state) {
    m_state = state;
    emit changed();
}

}  // namespace zestiva
