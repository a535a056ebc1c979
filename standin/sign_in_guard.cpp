#include "sign_in_guard.h"

#include "accounts.h"
#include "context.h"
#include "finished_on.h"
#include "thread_priority.h"

#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

namespace standin {

namespace {

QString numberKey(const QString &mobile, const QString &address) { return address + QLatin1Char('\n') + mobile; }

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
    const QString number = numberKey(mobile, address);
    const auto full = [&] {
        return std::ssize(m_waiting) + m_running >= m_policy.maxPending ||
               m_heldByAddress.value(address) >= m_policy.maxPendingPerAddress ||
               m_heldByNumber.value(number) >= m_policy.maxPendingPerNumberAndAddress;
    };
    if (full())
        dropAbandoned();
    if (full())
        return QtFuture::makeReadyFuture(SignInOutcome{std::nullopt, busy()});

    auto attempt = std::make_shared<Attempt>();
    attempt->record = passwordRecord(m_store, mobile);
    attempt->password = password;
    attempt->mobile = mobile;
    attempt->address = address;
    attempt->clientConnected = std::move(clientConnected);
    attempt->promise.start();
    ++m_heldByAddress[address];
    ++m_heldByNumber[number];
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
    std::erase_if(m_waiting, [this](const std::shared_ptr<Attempt> &a) {
        if (a->wanted())
            return false;
        release(*a);
        a->finish(abandoned());
        return true;
    });
}

void SignInGuard::release(const Attempt &attempt) {
    const QString number = numberKey(attempt.mobile, attempt.address);
    if (--m_heldByAddress[attempt.address] <= 0) {
        m_heldByAddress.remove(attempt.address);
        m_servedAddress.remove(attempt.address);
    }
    if (--m_heldByNumber[number] <= 0) {
        m_heldByNumber.remove(number);
        m_servedNumber.remove(number);
    }
}

std::deque<std::shared_ptr<SignInGuard::Attempt>>::iterator SignInGuard::nextInTurn() {
    // Few attempts wait (maxPending at most): a look over all of them is cheap.
    auto best = m_waiting.end();
    quint64 bestAddress = 0;
    quint64 bestNumber = 0;
    for (auto it = m_waiting.begin(); it != m_waiting.end(); ++it) {
        const quint64 address = m_servedAddress.value((*it)->address);
        const quint64 number = m_servedNumber.value(numberKey((*it)->mobile, (*it)->address));
        if (best == m_waiting.end() || address < bestAddress || (address == bestAddress && number < bestNumber)) {
            best = it;
            bestAddress = address;
            bestNumber = number;
        }
    }
    return best;
}

void SignInGuard::startNext() {
    while (m_running < m_pool.maxThreadCount() && !m_waiting.empty()) {
        const auto next = nextInTurn();
        std::shared_ptr<Attempt> attempt = std::move(*next);
        m_waiting.erase(next);
        // Its turn has come: an attempt nobody waits for any more costs no password work.
        if (!attempt->wanted()) {
            release(*attempt);
            attempt->finish(abandoned());
            continue;
        }
        ++m_turns;
        m_servedAddress[attempt->address] = m_turns;
        m_servedNumber[numberKey(attempt->mobile, attempt->address)] = m_turns;
        ++m_running;
        const QFuture<bool> checked =
            QtConcurrent::run(&m_pool, [record = attempt->record, password = attempt->password] {
                lowerThisThread();
                return passwordMatches(record, password);
            });
        finishedOn(checked, this, [this, attempt](bool matches) {
            --m_running;
            release(*attempt);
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
