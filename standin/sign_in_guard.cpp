#include "sign_in_guard.h"

#include "accounts.h"
#include "context.h"

#include <QCryptographicHash>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cmath>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace standin {

namespace {

Reply lockedOut(qint64 waitMs) {
    const qint64 seconds = std::max<qint64>(1, (waitMs + 999) / 1000);
    Reply r = Reply::error(429, QStringLiteral("Too many failed sign-in attempts; try again in %1 s.").arg(seconds));
    r.headers.append(qMakePair(QByteArray("Retry-After"), QByteArray::number(seconds)));
    return r;
}

Reply busy() {
    Reply r = Reply::error(503, QStringLiteral("Too many sign-ins at once; try again shortly."));
    r.headers.append(qMakePair(QByteArray("Retry-After"), QByteArray("1")));
    return r;
}

// Password work yields to the server's thread when they compete for a core: the workers run at
// a lower scheduling priority (a per-thread nice value on Linux).
void lowerThisThread() {
    thread_local bool lowered = false;
    if (!lowered) {
        lowered = true;
        ::setpriority(PRIO_PROCESS, id_t(::gettid()), 5);
    }
}

QString digestOf(const QString &text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

}  // namespace

SignInGuard::Policy SignInGuard::policyFor(const Options &options) {
    Policy p;
    p.firstLockoutMs = options.signInLockoutMs;
    p.longestLockoutMs = std::max(p.longestLockoutMs, options.signInLockoutMs);
    return p;
}

SignInGuard::SignInGuard(Store &store, Policy policy) : m_store(store), m_policy(policy) {
    // Half the cores at most: the server's thread and the clients keep the rest.
    m_pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount() / 2, 2, 4));
    m_clock.start();
}

SignInGuard::~SignInGuard() { m_pool.waitForDone(); }

QFuture<SignInOutcome> SignInGuard::check(const QString &mobile, const QString &password, const QString &address) {
    // A mobile number holds no line break, so the pair's text names one pair only.
    const QString byPair = QStringLiteral("p:") + digestOf(mobile + QLatin1Char('\n') + address);
    const QString byNumber = QStringLiteral("n:") + digestOf(mobile);
    const QString byAddress = QStringLiteral("a:") + address;
    const qint64 wait = std::max({lockedForMs(byPair), lockedForMs(byNumber), lockedForMs(byAddress)});
    if (wait > 0)
        return QtFuture::makeReadyFuture(SignInOutcome{std::nullopt, lockedOut(wait)});
    if (m_pending >= m_policy.maxPending)
        return QtFuture::makeReadyFuture(SignInOutcome{std::nullopt, busy()});

    const PasswordRecord record = passwordRecord(m_store, mobile);
    ++m_pending;
    return QtConcurrent::run(&m_pool,
                             [record, password] {
                                 lowerThisThread();
                                 return passwordMatches(record, password);
                             })
        .then(this, [this, userId = record.userId, byPair, byNumber, byAddress](bool matches) {
            --m_pending;
            if (matches) {
                m_failures.remove(byPair);
                return SignInOutcome{userId, {}};
            }
            // Only an address's free failures count for the number as a whole: one address alone
            // never reaches the number's ceiling, however long it keeps trying.
            if (recordFailure(byPair, m_policy.freeFailuresPerNumberAndAddress) <=
                m_policy.freeFailuresPerNumberAndAddress)
                recordFailure(byNumber, m_policy.freeFailuresPerNumber);
            recordFailure(byAddress, m_policy.freeFailuresPerAddress);
            return SignInOutcome{std::nullopt, Reply::error(401, QStringLiteral("Invalid mobile number or password."))};
        });
}

qint64 SignInGuard::lockedForMs(const QString &key) const {
    const auto found = m_failures.constFind(key);
    if (found == m_failures.cend())
        return 0;
    return std::max<qint64>(0, found->lockedUntilMs - m_clock.elapsed());
}

int SignInGuard::recordFailure(const QString &key, int freeFailures) {
    const qint64 now = m_clock.elapsed();
    Failures &f = m_failures[key];
    if (f.count > 0 && now - f.lastMs > m_policy.forgetAfterMs && now >= f.lockedUntilMs)
        f = Failures();
    ++f.count;
    f.lastMs = now;
    const int beyond = f.count - freeFailures;
    if (beyond > 0) {
        const double grown = double(m_policy.firstLockoutMs) * std::pow(2.0, std::min(beyond - 1, 30));
        f.lockedUntilMs = now + qint64(std::min(grown, double(m_policy.longestLockoutMs)));
    }
    const int count = f.count;
    if (m_failures.size() > m_policy.maxTracked)
        forgetOld();
    return count;
}

void SignInGuard::forgetOld() {
    // Entries past their time go first; if that is not enough, the longest quiet ones (so that a
    // spray of made-up numbers cannot grow the table without end).
    const qint64 now = m_clock.elapsed();
    m_failures.removeIf([&](const auto &it) {
        return now - it.value().lastMs > m_policy.forgetAfterMs && now >= it.value().lockedUntilMs;
    });
    if (m_failures.size() <= m_policy.maxTracked * 9 / 10)
        return;
    std::vector<qint64> last;
    last.reserve(size_t(m_failures.size()));
    for (const Failures &f : std::as_const(m_failures))
        last.push_back(f.lastMs);
    const size_t drop = last.size() - size_t(m_policy.maxTracked * 9 / 10);
    std::nth_element(last.begin(), last.begin() + qsizetype(drop), last.end());
    const qint64 cutoff = last[drop];
    m_failures.removeIf([&](const auto &it) { return it.value().lastMs < cutoff; });
}

}  // namespace standin
