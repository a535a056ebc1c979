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
// address's free failures, so its wider ceiling (against guesses spread over many addresses) is
// out of one address's reach; an address's own ceiling covers guesses spread over many numbers.
// An attempt while locked out is answered at once with 429 and costs no password work. A right
// password clears the count of its number from its address; counts are forgotten a while after
// the last failure. An unknown number costs the same work, and gets the same answers, as a wrong
// password.

#include "reply.h"

#include <QElapsedTimer>
#include <QFuture>
#include <QHash>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <optional>

namespace standin {

struct Options;
class Store;

struct SignInOutcome {
    std::optional<qint64> userId;  // the user, when the password was right
    Reply refusal;  // otherwise: 401, 429 (locked out) or 503 (too many at once)
};

class SignInGuard : public QObject {
    Q_OBJECT
public:
    struct Policy {
        int freeFailuresPerNumberAndAddress = 5;  // one number from one address
        int freeFailuresPerNumber = 20;  // one number from every address together
        int freeFailuresPerAddress = 20;  // one address with every number together
        qint64 firstLockoutMs = 1000;
        qint64 longestLockoutMs = 60 * 1000;
        qint64 forgetAfterMs = 15 * 60 * 1000;
        int maxPending = 256;  // password checks waiting or running
        int maxTracked = 10000;  // numbers and addresses with failures remembered
    };
    static Policy policyFor(const Options &options);

    SignInGuard(Store &store, Policy policy);
    ~SignInGuard() override;

    // Checks `password` for `mobile`, asked from `address`. The future finishes on this object's
    // thread (an answer that needs no password work is ready at once).
    QFuture<SignInOutcome> check(const QString &mobile, const QString &password, const QString &address);

private:
    struct Failures {
        int count = 0;
        qint64 lastMs = 0;
        qint64 lockedUntilMs = 0;
    };
    qint64 lockedForMs(const QString &key) const;
    // Counts a failure for `key`; returns its count after it.
    int recordFailure(const QString &key, int freeFailures);
    void forgetOld();

    Store &m_store;
    Policy m_policy;
    QThreadPool m_pool;
    QElapsedTimer m_clock;
    // "p:" + digest of a number and an address, "n:" + digest of a number, "a:" + an address
    QHash<QString, Failures> m_failures;
    int m_pending = 0;
};

}  // namespace standin
