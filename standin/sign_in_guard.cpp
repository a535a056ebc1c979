#include "sign_in_guard.h"

#include "accounts.h"
#include "context.h"

#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <sys/resource.h>
#include <unistd.h>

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

}  // namespace

SignInGuard::Policy SignInGuard::policyFor(const Options &options) {
    Policy p;
    p.firstLockoutMs = options.signInLockoutMs;
    p.longestLockoutMs = std::max(p.longestLockoutMs, options.signInLockoutMs);
    return p;
}

SignInGuard::SignInGuard(Store &store, Policy policy) : m_store(store), m_policy(policy), m_counts(policy) {
    // Half the cores at most: the server's thread and the clients keep the rest.
    m_pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount() / 2, 2, 4));
}

SignInGuard::~SignInGuard() { m_pool.waitForDone(); }

QFuture<SignInOutcome> SignInGuard::check(const QString &mobile, const QString &password, const QString &address) {
    if (const qint64 wait = m_counts.lockedForMs(mobile, address); wait > 0)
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
        .then(this, [this, userId = record.userId, mobile, address](bool matches) {
            --m_pending;
            if (matches) {
                m_counts.succeeded(mobile, address);
                return SignInOutcome{userId, {}};
            }
            m_counts.failed(mobile, address);
            return SignInOutcome{std::nullopt, Reply::error(401, QStringLiteral("Invalid mobile number or password."))};
        });
}

}  // namespace standin
