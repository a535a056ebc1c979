// The counting behind the stand-in's sign-in lock-outs, over a clock the test moves: what
// happens over an hour of failed sign-ins is played through at once.

#include "sign_in_counts.h"

#include <QTest>

using namespace standin;

namespace {

constexpr qint64 kMinute = 60 * 1000;
const QString kMobile = QStringLiteral("9999999999");

QString address(int n) { return QStringLiteral("127.0.0.%1").arg(n); }

}  // namespace

class TestStandinSignInCounts : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_now = 0;
        m_counts = std::make_unique<SignInCounts>(SignInPolicy{}, [this] { return m_now; });
    }
    void addressesTakingTurnsNeverLockTheNumberOut();
    void anAddressAddsItsFreeFailuresOnceWhileTheNumbersCountLives();
    void aForgottenNumberTakesItsAddressesAfresh();

private:
    // `n` failures of `mobile` from `from`, a second apart.
    void fail(const QString &from, int n, const QString &mobile = kMobile) {
        for (int i = 0; i < n; ++i) {
            m_now += 1000;
            m_counts->failed(mobile, from);
        }
    }
    qint64 lockedFor(const QString &from, const QString &mobile = kMobile) const {
        return m_counts->lockedForMs(mobile, from);
    }

    qint64 m_now = 0;
    std::unique_ptr<SignInCounts> m_counts;
};

void TestStandinSignInCounts::addressesTakingTurnsNeverLockTheNumberOut() {
    // Two addresses take turns, five failures each every eight minutes: each one's own count is
    // forgotten between its turns, the number's lives on through the other's. For three hours the
    // number stays open to everybody, and to the two themselves at the start of each turn.
    for (int turn = 0; turn < 3 * 60 / 8; ++turn) {
        m_now = turn * 8 * kMinute;
        const QString from = address(turn % 2 == 0 ? 2 : 3);
        QCOMPARE(lockedFor(from), 0);
        fail(from, 5);
        QVERIFY2(lockedFor(address(9)) == 0,
                 qPrintable(QStringLiteral("locked out after %1 minutes").arg(m_now / kMinute)));
    }
    // The addresses' own ceiling still holds: a sixth failure in one turn locks that address out
    // for that number.
    fail(address(2), 6);
    QVERIFY(lockedFor(address(2)) > 0);
    QCOMPARE(lockedFor(address(9)), 0);
}

void TestStandinSignInCounts::anAddressAddsItsFreeFailuresOnceWhileTheNumbersCountLives() {
    // Four addresses each fail five times, sign in (which clears their own count) and fail five
    // times more: only each one's first five count for the number, which stays open.
    for (int a = 2; a < 6; ++a) {
        fail(address(a), 5);
        m_counts->succeeded(kMobile, address(a));
        fail(address(a), 5);
        QCOMPARE(lockedFor(address(a)), 0);
    }
    QCOMPARE(lockedFor(address(9)), 0);
    // A fifth address's first failure passes the number's ceiling of twenty: the number is locked
    // out from everywhere, a fresh address too.
    fail(address(6), 1);
    for (int a : {2, 6, 9})
        QVERIFY2(lockedFor(address(a)) > 0, qPrintable(address(a)));
    // Other numbers are not touched.
    QCOMPARE(lockedFor(address(9), QStringLiteral("8888888888")), 0);
}

void TestStandinSignInCounts::aForgottenNumberTakesItsAddressesAfresh() {
    for (int a = 2; a < 6; ++a)
        fail(address(a), 5);
    // Fifteen quiet minutes: the number's count is forgotten, and what each address had added.
    m_now += 15 * kMinute + 1000;
    for (int a = 2; a < 6; ++a)
        fail(address(a), 5);
    QCOMPARE(lockedFor(address(9)), 0);
    // The same four have added their twenty again: one more failure passes the ceiling.
    fail(address(6), 1);
    QVERIFY(lockedFor(address(9)) > 0);
    // A lock-out ends, and a quiet quarter of an hour after it the number starts from nothing.
    m_now += 60 * 1000;
    QCOMPARE(lockedFor(address(9)), 0);
    m_now += 15 * kMinute + 1000;
    fail(address(2), 5);
    QCOMPARE(lockedFor(address(9)), 0);
}

QTEST_GUILESS_MAIN(TestStandinSignInCounts)
#include "tst_standin_sign_in_counts.moc"
