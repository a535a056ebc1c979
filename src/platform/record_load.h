#pragma once
// The record that a form edits after loading it by id. The form starts a load for an id; the
// answer counts only while it is still the last load asked for (a later tap, or "+", overtakes
// it); and `holds(id)` is true only once the record `id` loaded into the form. A form sends an
// update for `id` only while it holds it: a load under way or one that failed leaves nothing to
// send, so the values on screen are never written under another record's id.
//
//     const RecordLoad::Ticket load = record.start(id);
//     const auto answer = co_await request.read(...);
//     if (!record.isCurrent(load))
//         co_return;                        // a later load or "+" owns the form now
//     ... fill the form ...
//     record.finish(load, filled);         // loaded, or failed
//
// `changed()` is heard at each start, finish and reset, so a form can show "could not be
// loaded" while the record it was asked to edit failed.

#include "platform/rx.h"

#include <QString>

namespace zestiva {

class RecordLoad : public RxNotifier {
    Q_OBJECT
public:
    enum class State { none, loading, loaded, failed };
    using Ticket = quint64;

    // Starts the load of `id`; every earlier load no longer counts.
    Ticket start(const QString &id);
    // True while `ticket` is the last load started (and no reset came since).
    bool isCurrent(Ticket ticket) const { return ticket == m_serial; }
    // Ends the load `ticket` as loaded or failed; an overtaken load changes nothing. True when
    // it was current.
    bool finish(Ticket ticket, bool loaded);
    // Ends the load `ticket` without touching the form (it failed before it filled anything): the
    // form holds again what it held when the load started; when that was a load under way (which
    // this one overtook, so it never finishes) the form holds nothing: failed. An overtaken load
    // changes nothing.
    void abandon(Ticket ticket);
    // No record: the form adds a new one, and a load under way no longer counts.
    void reset();

    State state() const { return m_state; }
    // The record of the last load started ("" after a reset).
    const QString &id() const { return m_id; }
    // True when the record `id` loaded and no other load was started since.
    bool holds(const QString &id) const { return m_state == State::loaded && !id.isEmpty() && m_id == id; }
    bool isLoading(const QString &id) const { return m_state == State::loading && m_id == id; }
    bool hasFailed(const QString &id) const { return m_state == State::failed && m_id == id; }
    // The check before a write of the record `id`: true when the form holds it; else the notice
    // `loadingText` while a load is under way, or `failedText`, and false.
    bool mayWrite(const QString &id, const QString &loadingText, const QString &failedText) const;

private:
    void setState(State state);

    Ticket m_serial = 0;
    QString m_id;
    State m_state = State::none;
    // What the form held when the last load started.
    QString m_heldId;
    State m_heldState = State::none;
};

}  // namespace zestiva
