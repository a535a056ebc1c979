#pragma once
// The counting behind the sign-in lock-outs (see sign_in_guard.h): failed sign-ins for each
// mobile number from each client address, for each number over all addresses and for each
// address over all numbers, and the lock-outs they lead to. It touches no store and no thread of
// its own; its time comes from the clock it is given, so that what happens over minutes can be
// played through at once.

#include <QHash>
#include <QString>
#include <functional>

namespace standin {

struct SignInPolicy {
    int freeFailuresPerNumberAndAddress = 5;  // one number from one address
    int freeFailuresPerNumber = 20;  // one number from every address together
    int freeFailuresPerAddress = 20;  // one address with every number together
    qint64 firstLockoutMs = 1000;
    qint64 longestLockoutMs = 60 * 1000;
    qint64 forgetAfterMs = 15 * 60 * 1000;
    int maxPending = 256;  // password checks waiting or running
    // Shares of those places: one mobile number from one address, and one address with every
    // number together.
    int maxPendingPerNumberAndAddress = 16;
    int maxPendingPerAddress = 64;
    int maxTracked = 10000;  // numbers, addresses and pairs with failures remembered
};

class SignInCounts {
public:
    // Milliseconds from any start, never going back.
    using Clock = std::function<qint64()>;

    // Without a clock, the time since this object was made.
    explicit SignInCounts(SignInPolicy policy, Clock clock = {});

    // How much longer a sign-in of `mobile` from `address` stays locked out (0: it is not).
    qint64 lockedForMs(const QString &mobile, const QString &address) const;
    void failed(const QString &mobile, const QString &address);
    // A right password: clears the count of the number from this address.
    void succeeded(const QString &mobile, const QString &address);

private:
    struct Failures {
        int count = 0;
        qint64 lastMs = 0;
        qint64 lockedUntilMs = 0;
        // A number's count: how many failures each address has added to it. Kept as long as the
        // count lives, so that an address whose own count was forgotten or cleared meanwhile
        // does not add its free failures a second time.
        QHash<QString, int> addedBy;
    };
    struct Keys {
        QString pair;
        QString number;
        QString address;
    };
    static Keys keysOf(const QString &mobile, const QString &address);
    qint64 lockedForMs(const QString &key, qint64 now) const;
    // The entry of `key`, started afresh when its last failure is long enough past.
    Failures &current(const QString &key, qint64 now);
    // Counts a failure on `f`, locking out past `freeFailures`.
    void count(Failures &f, int freeFailures, qint64 now) const;
    void forgetOld(qint64 now);

    SignInPolicy m_policy;
    Clock m_clock;
    // "p:" + digest of a number and an address, "n:" + digest of a number, "a:" + an address
    QHash<QString, Failures> m_failures;
};

}  // namespace standin
