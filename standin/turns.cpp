/*
 * Hands queued reads and writes to threads. A request adds a job to a queue and calls startNext(),
 * which starts what may run now; when a job finishes, ended() frees its thread and calls
 * startNext() again, so the queues move on without polling. The queues and counters have no lock,
 * because they are touched only on this object's thread. Each ticket from writeReceived() must
 * reach write() or dropWrite(), or that user's later reads stay held.
 */
#include "turns.h"

#include "finished_on.h"

#include <QPromise>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <memory>
#include <utility>

namespace standin {

// The clamp gives 2 to 4 readers: 16 cores give 4, 6 give 3, and a single core still gives 2.
Turns::Turns(QThreadPool &writer, QObject *parent) : QObject(parent), m_writer(writer) {
    // Half the cores at most: the server's thread, the body readers and the sign-ins keep the rest.
    m_readers.setMaxThreadCount(std::clamp(QThread::idealThreadCount() / 2, 2, 4));
}

Turns::~Turns() { m_readers.waitForDone(); }

void Turns::waitForDone() {
    m_readers.waitForDone();
    m_writer.waitForDone();
}

template <typename T>
Turns::Job Turns::job(Lane lane, const QByteArray &owner, quint64 ticket, std::function<T()> work, QFuture<T> *out) {
    // The promise gives the caller a future while the job still waits in its queue. It is shared
    // because std::function needs a copyable callable and a QPromise can only be moved.
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    *out = promise->future();
    QThreadPool *pool = lane == Lane::Read ? &m_readers : &m_writer;
    return {owner, ticket, [this, pool, lane, owner, ticket, promise, work = std::move(work)] {
                finishedOn(QtConcurrent::run(pool, work), this, [this, lane, owner, ticket, promise](QFuture<T> done) {
                    finished_detail::settle(*promise, done);
                    ended(lane, owner, ticket);
                });
            }};
}

quint64 Turns::writeReceived(const QByteArray &owner) {
    // Tickets start at 1, which leaves 0 free to mark a sign-in's write.
    const quint64 ticket = ++m_tickets;
    m_queues[owner].writesPending.insert(ticket);
    return ticket;
}

void Turns::dropWrite(const QByteArray &owner, quint64 ticket) {
    const auto found = m_queues.find(owner);
    if (found == m_queues.end())
        return;
    found->writesPending.erase(ticket);
    forgetIfIdle(owner);
    // The dropped ticket may have been the one that held this user's first read.
    startNext();
}

QFuture<Reply> Turns::write(const QByteArray &owner, quint64 ticket, std::function<Reply()> work) {
    QFuture<Reply> out;
    Queues &q = m_queues[owner];
    // A write that was not announced (writeReceived) holds its own reads from now on.
    q.writesPending.insert(ticket);
    q.writes.push_back(job(Lane::Write, owner, ticket, std::move(work), &out));
    startNext();
    return out;
}

// The mark is the last ticket given to anyone. With mark 5, the user's pending write 4 holds the
// read and a later write 6 does not.
quint64 Turns::readReceived(const QByteArray &) const { return m_tickets; }

QFuture<std::optional<Reply>> Turns::read(const QByteArray &owner, quint64 mark,
                                          std::function<std::optional<Reply>()> work) {
    QFuture<std::optional<Reply>> out;
    m_queues[owner].reads.push_back(job(Lane::Read, owner, mark, std::move(work), &out));
    startNext();
    return out;
}

QFuture<Reply> Turns::signInWrite(std::function<Reply()> work) {
    QFuture<Reply> out;
    // Ticket 0: it belongs to no user's queue.
    m_signIns.push_back(job(Lane::Write, QByteArray(), 0, std::move(work), &out));
    startNext();
    return out;
}

bool Turns::readMayStart(const Queues &q, const Job &read) const {
    // The set is ordered, so its first ticket is the oldest pending write, and checking that one
    // is enough.
    return q.writesPending.empty() || *q.writesPending.begin() > read.ticket;
}

void Turns::startNext() {
    if (!m_writerBusy) {
        std::optional<Job> next;
        if (!m_signIns.empty()) {
            next = std::move(m_signIns.front());
            m_signIns.pop_front();
        } else {
            Queues *turn = nullptr;
            for (Queues &q : m_queues) {
                // A user not served yet has 0 and so goes before those already served.
                if (!q.writes.empty() && (!turn || q.writeServed < turn->writeServed))
                    turn = &q;
            }
            if (turn) {
                turn->writeServed = ++m_turns;
                next = std::move(turn->writes.front());
                turn->writes.pop_front();
            }
        }
        if (next) {
            m_writerBusy = true;
            next->start();
        }
    }
    const int readers = m_readers.maxThreadCount();
    while (m_readersBusy < readers) {
        Queues *turn = nullptr;
        for (Queues &q : m_queues) {
            // Only the first read is checked: while it is held, the user's reads behind it wait
            // too.
            if (q.reads.empty() || !readMayStart(q, q.reads.front()))
                continue;
            // A user with a read running already leaves the last free thread to the others.
            if (q.readsRunning > 0 && m_readersBusy + 1 >= readers)
                continue;
            // Fewest running reads wins; a tie goes to the user served longest ago.
            if (!turn || q.readsRunning < turn->readsRunning ||
                (q.readsRunning == turn->readsRunning && q.readServed < turn->readServed))
                turn = &q;
        }
        if (!turn)
            break;
        turn->readServed = ++m_turns;
        ++turn->readsRunning;
        ++m_readersBusy;
        Job next = std::move(turn->reads.front());
        turn->reads.pop_front();
        next.start();
    }
}

void Turns::ended(Lane lane, const QByteArray &owner, quint64 ticket) {
    if (lane == Lane::Read) {
        --m_readersBusy;
        if (const auto found = m_queues.find(owner); found != m_queues.end())
            --found->readsRunning;
    } else {
        m_writerBusy = false;
        // The ticket stays pending while the write runs, so the user's reads are released only
        // now.
        if (ticket != 0) {
            if (const auto found = m_queues.find(owner); found != m_queues.end())
                found->writesPending.erase(ticket);
        }
    }
    forgetIfIdle(owner);
    startNext();
}

// A running write still counts through its pending ticket. A user who returns after being
// forgotten starts again with served counts of 0.
void Turns::forgetIfIdle(const QByteArray &owner) {
    const auto found = m_queues.find(owner);
    if (found != m_queues.end() && found->reads.empty() && found->writes.empty() && found->writesPending.empty() &&
        found->readsRunning == 0)
        m_queues.erase(found);
}

}  // namespace standin
