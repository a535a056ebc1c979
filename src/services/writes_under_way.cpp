/*
 * Gives running requests rising numbers in one process-wide state and keeps the keys of running
 * writes, so a second ticket for the same key is refused. When a write's ticket dies, its
 * control's release is parked with the next number to be given out. The end of a counted ticket,
 * read or write, queues a check that runs each release no running request holds back any more.
 */
#include "services/writes_under_way.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QList>
#include <QMetaObject>
#include <QSet>
#include <algorithm>

namespace zestiva {

namespace {

struct Pending {
    quint64 from;  // the requests it waits for: those numbered from here on
    std::function<void()> then;
};

struct State {
    QSet<QByteArray> writes;
    QSet<quint64> running;  // the numbers of the requests that run
    quint64 next = 1;
    WritesUnderWay::HoldControl hold;
    QList<Pending> pending;
    bool checkQueued = false;
};

State &state() {
    static State s;
    return s;
}

bool runsFrom(const State &s, quint64 from) {
    return std::any_of(s.running.cbegin(), s.running.cend(), [from](quint64 n) { return n >= from; });
}

// Due releases leave the pending list before the first one runs, since a release may itself start
// or end requests and so change that list.
void runDue() {
    State &s = state();
    s.checkQueued = false;
    QList<std::function<void()>> due;
    for (auto it = s.pending.begin(); it != s.pending.end();) {
        if (runsFrom(s, it->from)) {
            ++it;
        } else {
            due.append(std::move(it->then));
            it = s.pending.erase(it);
        }
    }
    for (const auto &then : due)
        then();
}

// Looks again once the events queued now (the rest of the sender's step) have run.
void queueCheck() {
    State &s = state();
    if (s.checkQueued || s.pending.isEmpty())
        return;
    if (QCoreApplication *app = QCoreApplication::instance()) {
        s.checkQueued = true;
        QMetaObject::invokeMethod(app, &runDue, Qt::QueuedConnection);
    } else {
        runDue();
    }
}

}  // namespace

WritesUnderWay::Ticket::Ticket(bool write, QByteArray key) {
    State &s = state();
    if (write) {
        if (s.writes.contains(key)) {
            // The number stays 0 and the key empty, so the destructor of a refused ticket leaves
            // the running write's entry alone.
            m_admitted = false;
            return;
        }
        m_key = std::move(key);
        s.writes.insert(m_key);
        if (s.hold)
            m_release = s.hold();
    }
    m_number = s.next++;
    s.running.insert(m_number);
}

WritesUnderWay::Ticket::~Ticket() {
    if (m_number == 0)
        return;
    State &s = state();
    s.running.remove(m_number);
    if (!m_key.isEmpty())
        s.writes.remove(m_key);
    // If write 5 ends while 6 runs and next is 7, the release waits for 7 and later, not for 6.
    if (m_release)
        s.pending.append({s.next, std::move(m_release)});
    queueCheck();
}

QByteArray WritesUnderWay::key(const QString &address, const QByteArray &body) {
    return address.toUtf8() + '\n' + QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex();
}

void WritesUnderWay::setControlHold(HoldControl hold) { state().hold = std::move(hold); }

}  // namespace zestiva
