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

struct SignInGuard::Attempt {
    PasswordRecord record;
    QString password;
    QString mobile;
    QString address;
    std::function<bool()> clientConnected;
    QPromise<SignInOutcome> promise;

    bool wanted() const { return !clientConnected || clientConnected(); }
    void finish(SignInOutcome outcome) {
        promise.addResult(std::move(outcome));
        promise.finish();
    }
};

QFuture<SignInOutcome> SignInGuard::check(const QString &mobile, const QString &password, const QString &address,
                                          std::function<bool()> clientConnected) {
    if (const qint64 wait = m_counts.lockedForMs(mobile, address); wait > 0)
        return QtFuture::makeReadyFuture(SignInOutcome{std::nullopt, lockedOut(wait)});
    if (std::ssize(m_waiting) + m_running >= m_policy.maxPending)
        dropAbandoned();
    if (std::ssize(m_waiting) + m_running >= m_policy.maxPending)
        return QtFuture::makeReadyFuture(SignInOutcome{std::nullopt, busy()});

    auto attempt = std::make_shared<Attempt>();
    attempt->record = passwordRecord(m_store, mobile);
    attempt->password = password;
    attempt->mobile = mobile;
    attempt->address = address;
    attempt->clientConnected = std::move(clientConnected);
    attempt->promise.start();
    QFuture<SignInOutcome> answer = attempt->promise.future();
    m_waiting.push_back(std::move(attempt));
    startNext();
    return answer;
}

namespace {

// Nobody reads it: the client has gone.
SignInOutcome abandoned() {
    return {std::nullopt, Reply::error(503, QStringLiteral("The client went before its sign-in was checked."))};
}

}  // namespace

void SignInGuard::dropAbandoned() {
    std::erase_if(m_waiting, [](const std::shared_ptr<Attempt> &a) {
        if (a->wanted())
            return false;
        a->finish(abandoned());
        return true;
    });
}

void SignInGuard::startNext() {
    while (m_running < m_pool.maxThreadCount() && !m_waiting.empty()) {
        std::shared_ptr<Attempt> attempt = std::move(m_waiting.front());
        m_waiting.pop_front();
        // Its turn has come: an attempt nobody waits for any more costs no password work.
        if (!attempt->wanted()) {
            attempt->finish(abandoned());
            continue;
        }
        ++m_running;
        QtConcurrent::run(&m_pool, [record = attempt->record, password = attempt->password] {
            lowerThisThread();
            return passwordMatches(record, password);
        }).then(this, [this, attempt](bool matches) {
            --m_running;
            if (matches) {
                m_counts.succeeded(attempt->mobile, attempt->address);
                attempt->finish({attempt->record.userId, {}});
            } else {
                m_counts.failed(attempt->mobile, attempt->address);
                attempt->finish(
                    {std::nullopt, Reply::error(401, QStringLiteral("Invalid mobile number or password."))});
            }
            startNext();
        });
    }
}

}  // namespace standin
