#pragma once
// The values a write sent, kept while it waits for its answer. The form that empties itself after
// the write succeeded empties only what was sent: a field the user changed while the write waited
// (the busy overlay closed, the next text typed) keeps the new text.
//
//     const SentValues sent = SentValues::of(amount, details);   // as the body is built
//     const auto reply = co_await request.send();
//     if (reply)
//         sent.clearKeepingEdits([this] { clear(); });

#include "platform/rx.h"

#include <QList>
#include <QPointer>
#include <functional>
#include <utility>

namespace zestiva {

class SentValues {
public:
    template <typename... T>
    static SentValues of(Rx<T> &...holders) {
        SentValues sent;
        (sent.add(holders), ...);
        return sent;
    }

    // Keeps the value `holder` holds now as the one sent.
    template <typename T>
    SentValues &add(Rx<T> &holder) {
        QPointer<Rx<T>> h(&holder);
        m_entries.append([h, sent = holder.value()]() -> std::function<void()> {
            if (!h || h->value() == sent)
                return {};
            // Changed since it was sent: given back after the clear.
            return [h, now = h->value()] {
                if (h)
                    h->set(now);
            };
        });
        return *this;
    }
    void append(const SentValues &other) { m_entries.append(other.m_entries); }

    // Runs `clear`, then gives each holder changed since it was sent the value it had before
    // the clear.
    void clearKeepingEdits(const std::function<void()> &clear) const {
        QList<std::function<void()>> restores;
        for (const auto &entry : m_entries)
            if (auto restore = entry())
                restores.append(std::move(restore));
        clear();
        for (const auto &restore : restores)
            restore();
    }

private:
    // Each gives what restores its holder after a clear, or nothing when it still holds what was sent.
    QList<std::function<std::function<void()>()>> m_entries;
};

}  // namespace zestiva
