#include "sign_in_counts.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace standin {

namespace {

// Addresses remembered in one number's count. By then the number is far past its own ceiling
// (each of them added at least one failure); further addresses count without being remembered.
constexpr int kMostAddressesPerNumber = 256;

QString digestOf(const QString &text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

}  // namespace

SignInCounts::SignInCounts(SignInPolicy policy, Clock clock) : m_policy(policy), m_clock(std::move(clock)) {
    if (!m_clock) {
        auto started = std::make_shared<QElapsedTimer>();
        started->start();
        m_clock = [started] { return started->elapsed(); };
    }
}

SignInCounts::Keys SignInCounts::keysOf(const QString &mobile, const QString &address) {
    // A mobile number holds no line break, so the pair's text names one pair only.
    return {QStringLiteral("p:") + digestOf(mobile + QLatin1Char('\n') + address),
            QStringLiteral("n:") + digestOf(mobile), QStringLiteral("a:") + address};
}

qint64 SignInCounts::lockedForMs(const QString &mobile, const QString &address) const {
    const qint64 now = m_clock();
    const Keys keys = keysOf(mobile, address);
    return std::max({lockedForMs(keys.pair, now), lockedForMs(keys.number, now), lockedForMs(keys.address, now)});
}

qint64 SignInCounts::lockedForMs(const QString &key, qint64 now) const {
    const auto found = m_failures.constFind(key);
    if (found == m_failures.cend())
        return 0;
    return std::max<qint64>(0, found->lockedUntilMs - now);
}

void SignInCounts::failed(const QString &mobile, const QString &address) {
    const qint64 now = m_clock();
    const Keys keys = keysOf(mobile, address);
    count(current(keys.pair, now), m_policy.freeFailuresPerNumberAndAddress, now);
    // Each address adds only its first free failures to the number's count, for as long as that
    // count lives: one address alone never reaches the number's ceiling, however long it keeps
    // trying, nor do two taking turns while their own counts are forgotten.
    Failures &number = current(keys.number, now);
    const auto added = number.addedBy.find(address);
    if (added == number.addedBy.end()) {
        if (number.addedBy.size() < kMostAddressesPerNumber)
            number.addedBy.insert(address, 1);
        count(number, m_policy.freeFailuresPerNumber, now);
    } else if (*added < m_policy.freeFailuresPerNumberAndAddress) {
        ++*added;
        count(number, m_policy.freeFailuresPerNumber, now);
    }
    count(current(keys.address, now), m_policy.freeFailuresPerAddress, now);
    if (m_failures.size() > m_policy.maxTracked)
        forgetOld(now);
}

void SignInCounts::succeeded(const QString &mobile, const QString &address) {
    m_failures.remove(keysOf(mobile, address).pair);
}

SignInCounts::Failures &SignInCounts::current(const QString &key, qint64 now) {
    Failures &f = m_failures[key];
    if (f.count > 0 && now - f.lastMs > m_policy.forgetAfterMs && now >= f.lockedUntilMs)
        f = Failures();
    return f;
}

void SignInCounts::count(Failures &f, int freeFailures, qint64 now) const {
    ++f.count;
    f.lastMs = now;
    const int beyond = f.count - freeFailures;
    if (beyond > 0) {
        const double grown = double(m_policy.firstLockoutMs) * std::pow(2.0, std::min(beyond - 1, 30));
        f.lockedUntilMs = now + qint64(std::min(grown, double(m_policy.longestLockoutMs)));
    }
}

void SignInCounts::forgetOld(qint64 now) {
    // Entries past their time go first; if that is not enough, the longest quiet ones (so that a
    // spray of made-up numbers cannot grow the table without end).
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
