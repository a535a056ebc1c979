#pragma once
// Where the load of a list that a page shows stands: not asked for yet, loading, loaded, or failed
// with the words that say why. A controller keeps one beside each list it loads; the list view
// shows a failed load in place of the list (never as an empty list) and keeps its refresh, and
// nothing reads a total or a verdict from a list whose load failed.
//
//     const ListLoad::Ticket load = paymentsLoad.start();
//     ... the request ...
//     if (!paymentsLoad.isCurrent(load))
//         co_return;                          // a later load owns the list now
//     ok ? paymentsLoad.succeed(load) : paymentsLoad.fail(load, why);
//
// `changed()` is heard at each start, end and reset.

#include "platform/rx.h"

#include <QString>

namespace zestiva {

class ListLoad : public RxNotifier {
    Q_OBJECT
public:
    enum class State { none, loading, loaded, failed };
    using Ticket = quint64;

    // A new load; every earlier one no longer counts.
    Ticket start();
    // True while `ticket` is the last load started (and no reset came since).
    bool isCurrent(Ticket ticket) const { return ticket == m_serial; }
    // Ends the load `ticket` as loaded; an overtaken load changes nothing. True when it was current.
    bool succeed(Ticket ticket);
    // Ends the load `ticket` as failed, `why` telling the user why; an overtaken load changes
    // nothing. True when it was current.
    bool fail(Ticket ticket, const QString &why);
    // Nothing loaded and nothing under way (the list now belongs to another record).
    void reset();

    State state() const { return m_state; }
    bool isLoaded() const { return m_state == State::loaded; }
    bool isLoading() const { return m_state == State::loading; }
    bool hasFailed() const { return m_state == State::failed; }
    // Why the last load failed ("" unless it did).
    const QString &failureText() const { return m_failure; }

private:
    Ticket m_serial = 0;
    State m_state = State::none;
    QString m_failure;
};

}  // namespace zestiva
