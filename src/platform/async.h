#pragma once
// Small awaiting helpers for the interface thread.
//
// waitForSignal() resumes the coroutine through a queued call, once, however often the signal
// fires before that call runs (QCoro's own signal awaiter crashes in that case on Qt 6.4).
// spawn() starts a task without awaiting it and writes anything it throws to the console.

#include <QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QTimer>
#include <coroutine>
#include <exception>
#include <memory>

namespace zestiva {

void reportUncaught(const char *where, const std::exception_ptr &error);

template <typename Obj, typename Signal>
class SignalAwaiter {
public:
    SignalAwaiter(Obj *obj, Signal sig, int timeoutMs) : m_obj(obj), m_sig(sig), m_timeoutMs(timeoutMs) {}
    bool await_ready() const noexcept { return m_obj == nullptr; }
    void await_suspend(std::coroutine_handle<> h) {
        m_ctx = std::make_unique<QObject>();
        auto state = m_state;
        QObject *ctx = m_ctx.get();
        auto finish = [state, ctx, h](bool fired) {
            if (state->done)
                return;
            state->done = true;
            state->fired = fired;
            QMetaObject::invokeMethod(
                ctx, [h] { h.resume(); }, Qt::QueuedConnection);
        };
        QObject::connect(m_obj, m_sig, ctx, [finish](auto &&...) { finish(true); });
        QObject::connect(m_obj, &QObject::destroyed, ctx, [finish] { finish(false); });
        if (m_timeoutMs >= 0)
            QTimer::singleShot(m_timeoutMs, ctx, [finish] { finish(false); });
    }
    // True when the signal fired; false on time-out or when the sender was destroyed.
    bool await_resume() const noexcept { return m_obj == nullptr ? false : m_state->fired; }

private:
    struct State {
        bool done = false;
        bool fired = false;
    };
    Obj *m_obj;
    Signal m_sig;
    int m_timeoutMs;
    std::shared_ptr<State> m_state = std::make_shared<State>();
    std::unique_ptr<QObject> m_ctx;
};

// co_await waitForSignal(obj, &Obj::signal, ms): true when it fired within ms (ms < 0: no limit).
template <typename Obj, typename Signal>
SignalAwaiter<Obj, Signal> waitForSignal(Obj *obj, Signal sig, int timeoutMs = -1) {
    return SignalAwaiter<Obj, Signal>(obj, sig, timeoutMs);
}

// Runs a task to its end without awaiting it; an escaping exception becomes a console line.
template <typename T>
void spawn(QCoro::Task<T> &&task) {
    [](QCoro::Task<T> t) -> QCoro::Task<> {
        try {
            co_await std::move(t);
        } catch (...) {
            reportUncaught("task", std::current_exception());
        }
    }(std::move(task));
}

}  // namespace zestiva
