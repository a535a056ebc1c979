#pragma once
// Observable values and lists: a value plus a changed() signal. Screens connect the parts that
// read them and rebuild those parts on change.

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <type_traits>
#include <utility>

namespace zestiva {

class RxNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Forces listeners to rebuild even when the value compares equal.
    void refresh() { emit changed(); }
signals:
    void changed();
};

// The property of a text holder that names its starting value: the text a form puts in a field
// before anything is typed or loaded there (an estimate line's quantity "1"). A field that holds
// its starting value is selected whole when it takes the focus, so that what is typed replaces it
// ("2", not "12"), as a lone "0" is.
inline constexpr const char *kStartingValueProperty = "startingValue";

template <typename T>
class Rx : public RxNotifier {
public:
    Rx() = default;
    // A text made with a value other than "" takes it as its starting value.
    explicit Rx(T initial) : m_value(std::move(initial)) {
        if constexpr (std::is_same_v<T, QString>) {
            if (!m_value.isEmpty())
                setProperty(kStartingValueProperty, m_value);
        }
    }

    const T &value() const { return m_value; }
    const T &operator()() const { return m_value; }
    operator const T &() const { return m_value; }

    // Sets the value; listeners hear of it when it differs (or always for types without ==).
    void set(T v) {
        if constexpr (requires(const T &a, const T &b) { a == b; }) {
            if (m_value == v)
                return;
        }
        m_value = std::move(v);
        emit changed();
    }
    Rx &operator=(T v) {
        set(std::move(v));
        return *this;
    }
    // Edits the value in place and tells the listeners.
    void update(const std::function<void(T &)> &fn) {
        fn(m_value);
        emit changed();
    }

private:
    T m_value{};
};

template <typename T>
class RxList : public RxNotifier {
public:
    const QList<T> &value() const { return m_items; }
    const QList<T> &operator()() const { return m_items; }
    qsizetype size() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    const T &at(qsizetype i) const { return m_items.at(i); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    void assignAll(QList<T> items) {
        m_items = std::move(items);
        emit changed();
    }
    void append(T item) {
        m_items.append(std::move(item));
        emit changed();
    }
    void clear() {
        m_items.clear();
        emit changed();
    }
    // Removes the entry at i when i lies inside the list.
    bool removeAt(qsizetype i) {
        if (i < 0 || i >= m_items.size())
            return false;
        m_items.removeAt(i);
        emit changed();
        return true;
    }
    void replace(qsizetype i, T item) {
        if (i < 0 || i >= m_items.size())
            return;
        m_items[i] = std::move(item);
        emit changed();
    }
    void update(const std::function<void(QList<T> &)> &fn) {
        fn(m_items);
        emit changed();
    }

private:
    QList<T> m_items;
};

// The text a field edits, owned by a controller or a form.
using TextController = Rx<QString>;

// Names `value` as the starting value of `text` (see kStartingValueProperty); "" names none.
inline void setStartingValue(TextController &text, const QString &value) {
    text.setProperty(kStartingValueProperty, value.isEmpty() ? QVariant() : QVariant(value));
}
// The starting value of `text`, or "" when it has none.
inline QString startingValue(const TextController &text) { return text.property(kStartingValueProperty).toString(); }

}  // namespace zestiva
