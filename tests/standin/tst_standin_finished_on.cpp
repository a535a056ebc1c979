// The stand-in's hand-over of work finished on a worker to the server's thread (finished_on.h):
// every piece of work is carried on once, on the context's thread, however its end and the
// hand-over's start meet; a failure, a cancellation, a failing step and a step that starts more
// work reach the future it gives; a context that goes first cancels it.

#include "finished_on.h"

#include <QException>
#include <QFutureWatcher>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <memory>
#include <vector>

using namespace standin;

namespace {

// A failure that crosses threads whole (QtConcurrent carries any other as "unhandled").
class Failure : public QException {
public:
    explicit Failure(const char *what) : m_what(what) {}
    void raise() const override { throw *this; }
    Failure *clone() const override { return new Failure(*this); }
    const char *what() const noexcept override { return m_what; }

private:
    const char *m_what;
};

// The end of `future`, waited for by the event loop (the steps run on this thread).
template <typename T>
bool ended(const QFuture<T> &future) {
    QFutureWatcher<T> watcher;
    watcher.setFuture(future);
    return QTest::qWaitFor([&] { return watcher.isFinished(); }, 60000);
}

}  // namespace

class TestStandinFinishedOn : public QObject {
    Q_OBJECT

private slots:
    // Many short pieces of work on four workers, each handed over as soon as it is started, so
    // that its end and the hand-over's start often meet: each is carried on exactly once, on this
    // thread, with its own result.
    void eachPieceOfWorkIsCarriedOnOnceOnTheContextsThread() {
        constexpr int kWork = 100000;
        QThreadPool pool;
        pool.setMaxThreadCount(4);
        QObject context;
        std::vector<std::atomic<int>> calls(kWork);
        std::atomic<int> wrongThread{0}, wrongResult{0}, done{0};
        QThread *const here = QThread::currentThread();
        // Fifty at each turn of the event loop, between the hand-overs of those already ended.
        int started = 0;
        QTimer feeder;
        connect(&feeder, &QTimer::timeout, this, [&] {
            for (int k = 0; k < 50 && started < kWork; ++k, ++started) {
                const int i = started;
                finishedOn(QtConcurrent::run(&pool, [i] { return i; }), &context, [&, i](int result) {
                    ++calls[size_t(i)];
                    if (QThread::currentThread() != here)
                        ++wrongThread;
                    if (result != i)
                        ++wrongResult;
                    ++done;
                });
            }
            if (started == kWork)
                feeder.stop();
        });
        feeder.start(0);
        QTRY_COMPARE_WITH_TIMEOUT(done.load(), kWork, 120000);
        pool.waitForDone();
        QCoreApplication::processEvents();
        int notOnce = 0;
        for (const std::atomic<int> &c : calls)
            notOnce += c.load() != 1;
        QCOMPARE(notOnce, 0);
        QCOMPARE(wrongThread.load(), 0);
        QCOMPARE(wrongResult.load(), 0);
    }

    // What the future given holds, by how the work and the step end.
    void theFutureGivenHoldsHowTheStepEnded_data() {
        QTest::addColumn<QString>("work");  // "value", "throws", "cancelled"
        QTest::addColumn<QString>("step");  // "value", "throws", "more work", "failing work"
        QTest::addColumn<QString>("expected");  // the result, "failed: <message>" or "cancelled"
        QTest::addColumn<bool>("stepRuns");
        QTest::newRow("a value, a step") << "value"
                                         << "value"
                                         << "8" << true;
        QTest::newRow("a value, a step that throws") << "value"
                                                     << "throws"
                                                     << "failed: step" << true;
        QTest::newRow("a value, a step that starts more work") << "value"
                                                               << "more work"
                                                               << "12" << true;
        QTest::newRow("a value, a step whose work fails") << "value"
                                                          << "failing work"
                                                          << "failed: more" << true;
        QTest::newRow("work that fails: no step") << "throws"
                                                  << "value"
                                                  << "failed: work" << false;
        QTest::newRow("work cancelled: no step") << "cancelled"
                                                 << "value"
                                                 << "cancelled" << false;
    }
    void theFutureGivenHoldsHowTheStepEnded() {
        QFETCH(QString, work);
        QFETCH(QString, step);
        QFETCH(QString, expected);
        QFETCH(bool, stepRuns);
        QThreadPool pool;
        QObject context;
        QFuture<int> source;
        if (work == u"cancelled") {
            // A promise given up without a result, as a pool that drops its work does.
            auto promise = std::make_unique<QPromise<int>>();
            source = promise->future();
            promise->start();
            promise.reset();
        } else {
            const bool fails = work == u"throws";
            source = QtConcurrent::run(&pool, [fails] {
                if (fails)
                    throw Failure("work");
                return 4;
            });
        }
        bool ran = false;
        const QFuture<int> given = finishedOn(source, &context, [&, step](int value) -> QFuture<int> {
            ran = true;
            if (step == u"throws")
                throw Failure("step");
            if (step == u"more work")
                return QtConcurrent::run(&pool, [value] { return value * 3; });
            if (step == u"failing work")
                return QtConcurrent::run(&pool, []() -> int { throw Failure("more"); });
            return QtFuture::makeReadyFuture(value * 2);
        });
        QVERIFY(ended(given));
        QCOMPARE(ran, stepRuns);
        QString got;
        try {
            QFuture<int>(given).waitForFinished();
            got = given.resultCount() > 0 ? QString::number(given.result()) : QStringLiteral("cancelled");
        } catch (const std::exception &e) {
            got = QStringLiteral("failed: ") + QString::fromUtf8(e.what());
        }
        QCOMPARE(got, expected);
    }

    // A step that takes the finished future itself is called for a failure too, and sees it.
    void aStepThatTakesTheFutureSeesAFailure() {
        QThreadPool pool;
        QObject context;
        QString seen;
        const QFuture<void> given = finishedOn(QtConcurrent::run(&pool, []() -> int { throw Failure("work"); }),
                                               &context, [&seen](QFuture<int> done) {
                                                   try {
                                                       done.waitForFinished();
                                                   } catch (const std::exception &e) {
                                                       seen = QString::fromUtf8(e.what());
                                                   }
                                               });
        QVERIFY(ended(given));
        QCOMPARE(seen, QStringLiteral("work"));
    }

    // A context destroyed before the work ends: the step never runs, the future given is
    // cancelled, and nothing is left waiting.
    void aContextGoneFirstCancelsTheFuture() {
        QThreadPool pool;
        std::atomic<bool> release{false};
        auto context = std::make_unique<QObject>();
        bool ran = false;
        const QFuture<int> given = finishedOn(QtConcurrent::run(&pool,
                                                                [&release] {
                                                                    while (!release)
                                                                        QThread::yieldCurrentThread();
                                                                    return 1;
                                                                }),
                                              context.get(), [&ran](int v) {
                                                  ran = true;
                                                  return v;
                                              });
        context.reset();
        release = true;
        pool.waitForDone();
        QVERIFY(ended(given));
        QVERIFY(given.isCanceled());
        QCOMPARE(given.resultCount(), 0);
        QVERIFY(!ran);
    }
};

QTEST_GUILESS_MAIN(TestStandinFinishedOn)
#include "tst_standin_finished_on.moc"
