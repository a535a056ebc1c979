#pragma once
// Turns at the workers: the pool of threads that run reads and the one writer's thread. Work
// waits here, in a queue of its user's own (the token's user; requests without one share the
// queue of the strangers), and is handed to a thread only when one is free, the users with work
// waiting taking turns: the one served longest ago goes first. So one user with many requests
// keeps another user waiting for at most one of them at the writer, and at the readers for none
// while a thread is free. A user running reads already takes a further thread only while another
// stays free for whoever comes next.
//
// A sign-in's token write (small) goes ahead of every user's queued writes.
//
// A user's read waits for the writes of that same user received before it: it runs once they
// have run, so the user reads what they wrote (other users' reads are not held by them). A write
// is received when its request is (writeReceived), before its body may be read elsewhere, so
// that a read that follows it on another connection cannot overtake it.
//
// Everything here runs on the thread that made the object; the work runs on the pools.

#include "reply.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QObject>
#include <QThreadPool>
#include <deque>
#include <functional>
#include <optional>
#include <set>

namespace standin {

class Turns : public QObject {
    Q_OBJECT
public:
    // `writer` runs one thing at a time; the readers are this object's own.
    explicit Turns(QThreadPool &writer, QObject *parent = nullptr);
    ~Turns() override;

    // A write of `owner` has been received: the reads of `owner` received from now on wait until
    // it ran or was dropped. The ticket names it in write() or dropWrite().
    quint64 writeReceived(const QByteArray &owner);
    // The write of `ticket` will not run (its body was refused before it).
    void dropWrite(const QByteArray &owner, quint64 ticket);
    // Queues the write of `ticket` for the writer's thread.
    QFuture<Reply> write(const QByteArray &owner, quint64 ticket, std::function<Reply()> work);
    // A read of `owner` has been received: the mark it waits for in read().
    quint64 readReceived(const QByteArray &owner) const;
    // Queues a read for the readers; it starts once `owner`'s writes received before `mark` ran.
    QFuture<std::optional<Reply>> read(const QByteArray &owner, quint64 mark,
                                       std::function<std::optional<Reply>()> work);
    // Queues a sign-in's token write ahead of the users' writes.
    QFuture<Reply> signInWrite(std::function<Reply()> work);

    // Waits until the work handed to the threads ended (queued work is not started any more).
    void waitForDone();

private:
    struct Job {
        QByteArray owner;
        quint64 ticket = 0;  // a write's ticket; a read's mark
        std::function<void()> start;
    };
    struct Queues {
        std::deque<Job> reads;
        std::deque<Job> writes;
        std::set<quint64> writesPending;  // tickets received and not yet run or dropped
        int readsRunning = 0;
        quint64 readServed = 0;  // when it was last given a reader (a count of turns)
        quint64 writeServed = 0;
    };
    enum class Lane { Read, Write };

    template <typename T>
    Job job(Lane lane, const QByteArray &owner, quint64 ticket, std::function<T()> work, QFuture<T> *out);
    void ended(Lane lane, const QByteArray &owner, quint64 ticket);
    bool readMayStart(const Queues &q, const Job &read) const;
    void startNext();
    void forgetIfIdle(const QByteArray &owner);

    QThreadPool &m_writer;
    QThreadPool m_readers;
    QHash<QByteArray, Queues> m_queues;
    std::deque<Job> m_signIns;
    int m_readersBusy = 0;
    bool m_writerBusy = false;
    quint64 m_tickets = 0;
    quint64 m_turns = 0;
};

}  // namespace standin
