#pragma once
// Work finished on a worker, carried on on a QObject's thread.
//
// `QFuture::then(context, f)` as this Qt has it can run its continuation twice when the future
// finishes on a worker just as the continuation is attached; the second run starts the promise
// the first has taken, and the process falls over in QFutureInterfaceBase::reportStarted.
// `finishedOn` does what that `then` promises through a QFutureWatcher living on the context's
// thread, which is told of the end once whenever it comes:
//
//     finishedOn(QtConcurrent::run(&pool, work), this, [this](Reply r) { ... });
//
// `f` is called once, on `context`'s thread, with the future's result, or with the finished
// future itself where `f` takes one (and then also when it failed or was cancelled). The future
// `finishedOn` gives holds what `f` gives, a future of a future unwrapped. A failure of the
// future, or one that `f` throws, is that future's failure; a future cancelled without a result
// cancels it without calling `f`. A context destroyed first takes the watcher with it, and the
// future given is cancelled. Call it on `context`'s thread.

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <QThread>

#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

namespace standin {

namespace finished_detail {

template <typename T>
struct Unwrapped {
    using type = T;
};
template <typename T>
struct Unwrapped<QFuture<T>> {
    using type = T;
};

template <typename T>
inline constexpr bool isFuture = false;
template <typename T>
inline constexpr bool isFuture<QFuture<T>> = true;

// Ends `promise` as `done` ended: with its result, its failure, or cancelled without a result.
template <typename T>
void settle(QPromise<T> &promise, QFuture<T> done) {
    try {
        done.waitForFinished();  // raises what the work raised
        if constexpr (!std::is_void_v<T>) {
            if (done.resultCount() == 0)
                promise.future().cancel();
            else
                promise.addResult(done.result());
        }
    } catch (...) {
        promise.setException(std::current_exception());
    }
    promise.finish();
}

}  // namespace finished_detail

template <typename T, typename F>
auto finishedOn(const QFuture<T> &future, QObject *context, F f) {
    constexpr bool takesFuture = std::is_invocable_v<F &, QFuture<T>>;
    using Given =
        typename std::conditional_t<takesFuture, std::invoke_result<F &, QFuture<T>>, std::invoke_result<F &, T>>::type;
    using Out = typename finished_detail::Unwrapped<Given>::type;
    Q_ASSERT(context && context->thread() == QThread::currentThread());

    auto promise = std::make_shared<QPromise<Out>>();
    promise->start();
    QFuture<Out> out = promise->future();
    auto *watcher = new QFutureWatcher<T>(context);
    QObject::connect(
        watcher, &QFutureWatcherBase::finished, context, [watcher, promise, context, f = std::move(f)]() mutable {
            watcher->deleteLater();
            const QFuture<T> done = watcher->future();
            try {
                const auto call = [&]() -> Given {
                    if constexpr (takesFuture) {
                        return f(done);
                    } else {
                        return f(done.result());
                    }
                };
                if constexpr (!takesFuture) {
                    QFuture<T>(done).waitForFinished();  // raises what the work raised
                    if (done.resultCount() == 0) {
                        promise->future().cancel();
                        promise->finish();
                        return;
                    }
                }
                if constexpr (std::is_void_v<Given>) {
                    call();
                    promise->finish();
                } else if constexpr (finished_detail::isFuture<Given>) {
                    finishedOn(call(), context,
                               [promise](QFuture<Out> inner) { finished_detail::settle(*promise, inner); });
                } else {
                    promise->addResult(call());
                    promise->finish();
                }
            } catch (...) {
                promise->setException(std::current_exception());
                promise->finish();
            }
        });
    watcher->setFuture(future);
    return out;
}

}  // namespace standin
