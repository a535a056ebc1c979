#pragma once
// Sign-in attempts. The password work (tens of milliseconds of PBKDF2) runs on a small pool of
// worker threads, never on the server's thread, so a burst of sign-ins does not hold up anyone
// else's requests; the store is read and written on the server's thread only.
//
// Failed attempts are counted for each mobile number from each client address, for each number
// over all addresses, and for each address over all numbers. Past a few free failures each
// further one locks that number from that address out for a time that doubles with every failure
// (up to a minute), so a flood of wrong passwords from one address keeps only that address out;
// the right user signs in from their own. A number's count over all addresses takes only each
// address's free failures for as long as it lives, so its wider ceiling (against guesses spread
// over many addresses) is out of the reach of one address, or of a few taking turns; an
// address's own ceiling covers guesses spread over many numbers. The counting is SignInCounts.
// Attempts wait their turn for a worker in a queue of their own; one whose client has gone by the
// time its turn comes (or when the queue is full) is dropped before its password is checked, so
// that sign-ins whose senders hung up take neither the workers' time nor the queue's places.
// Each address, and each number from one address, holds a share of the queue's places only (past
// it the attempt gets 503 at once), and the workers take turns between addresses, then between
// the numbers of one address: sign-ins that one client sends by the hundred, answered or not,
// keep nobody else waiting behind them.
// An attempt while locked out is answered at once with 429 and costs no password work. A right
// password clears the count of its number from its address; counts are forgotten a while after
// the last failure. An unknown number costs the same work, and gets the same answers, as a wrong
// password.

#include "reply.h"
#include "sign_in_counts.h"

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QString>
#include <QPromise>
#include <QThreadPool>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace standin {

struct Options;
class Store;

struct SignInOutcome {
    std::optional<qint64> userId;  // the user, when the password was right
    Reply refusal;  // otherwise: 401, 429 (locked out) or 503 (too many at once, or the client went)
};

class SignInGuard : public QObject {
    Q_OBJECT
public:
    using Policy = SignInPolicy;
    static Policy policyFor(const Options &options);

    SignInGuard(Store &store, Policy policy);
    ~SignInGuard() override;

    // Checks `password` for `mobile`, asked from `address`. The future finishes on this object's
    // thread (an answer that needs no password work is ready at once). `clientConnected`, asked
    // on this thread, tells whether the attempt is still wanted.
    QFuture<SignInOutcome> check(const QString &mobile, const QString &password, const QString &address,
                                 std::function<bool()> clientConnected = {});

private:
    struct Attempt;
    // Drops the waiting attempts whose client has gone.
    void dropAbandoned();
    // Starts waiting attempts while a worker is free.
    void startNext();
    // The waiting attempt whose turn it is: of the address served longest ago, of its number
    // served longest ago, the oldest.
    std::deque<std::shared_ptr<Attempt>>::iterator nextInTurn();
    // An attempt leaves the queue or its worker: its places are free again.
    void release(const Attempt &attempt);

    Store &m_store;
    Policy m_policy;
    QThreadPool m_pool;
    SignInCounts m_counts;
    std::deque<std::shared_ptr<Attempt>> m_waiting;
    int m_running = 0;
    // Attempts waiting or running, by address and by number from an address; when each was last
    // given a worker (a count of turns), for those that still hold places.
    QHash<QString, int> m_heldByAddress;
    QHash<QString, int> m_heldByNumber;
    QHash<QString, quint64> m_servedAddress;
    QHash<QString, quint64> m_servedNumber;
    quint64 m_turns = 0;
};

}  // namespace standin
