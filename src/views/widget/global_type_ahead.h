#pragma once
// `GlobalTypeAheadField<T>`: a picker field that offers records of type T in a list under the
// field and writes the chosen record's text into itself.
//
//   GlobalTypeAheadField<Unit>::Args args;
//   args.controller = &ctrl.unitName;                        // TextController the field shows
//   args.suggestionsCallback = [](QString text) -> QCoro::Task<QList<Unit>> { ... co_return list; };
//   args.itemBuilder = [](const Unit &u) { return new PlainLabel(u.name); };
//   args.onSelected = [&](const Unit &u) { ctrl.unitId = u.id; };
//   args.displayText = [](const Unit &u) { return u.name; };
//   args.labelText = trKey("Unit");
//   args.readOnly = true;
//   auto *field = new GlobalTypeAheadField<Unit>(std::move(args));
//
// The arrow toggles the list; a tap on the text toggles it too and focuses the field. Typing
// (when not read-only) opens the list and asks for suggestions for the typed text. The list
// asks asynchronously; only the answer to the latest question is shown, with "No items found!"
// for an empty one. A read-only field asks with an empty text, so that it always lists every
// entry: asking with its own last choice would offer only that entry, and the choice could
// never be changed again. Choosing a row writes `displayText` into the field, then runs
// `onSelected`, then closes the list. Up/Down, Enter and Escape work on the open list.

#include "platform/async.h"
#include "views/widget/text_input.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <exception>
#include <functional>

class QScrollArea;
class QVBoxLayout;

namespace zestiva {

class GlobalTextField;
class IconButton;

// The non-generic part: the field, the list and its rows.
class TypeAheadBase : public QWidget {
    Q_OBJECT
public:
    TypeAheadBase(TextController *controller, const QString &labelText, bool enabled, bool readOnly,
                  QWidget *parent = nullptr);
    ~TypeAheadBase() override;

    GlobalTextField *field() const { return m_field; }
    TextInput *input() const;
    IconButton *arrowButton() const { return m_arrow; }
    bool isReadOnly() const { return m_readOnly; }

    bool isListOpen() const;
    void openList();
    void closeList();
    void toggleList();
    // The list (a child of the screen or dialog that holds the field), its rows and state.
    QWidget *listBox() const;
    int rowCount() const { return int(m_rows.size()); }
    QWidget *row(int i) const { return m_rows.value(i); }
    bool isLoadingSuggestions() const { return m_loading; }
    // Chooses row i of the open list (as a click on it does).
    void chooseRow(int i);

    // Delay between the last key typed and the question for suggestions (scaled by the Clock).
    static constexpr int kDebounceMs = 300;

signals:
    void suggestionsShown(int count);
    void listOpened();
    void listClosed();

protected:
    // The generic part: asks for suggestions for `text` and answers through deliver().
    virtual void fetch(const QString &text, quint64 generation) = 0;
    virtual QWidget *buildRow(int index) = 0;
    // Runs the choice of record `index` (text, onSelected); the base closes the list after it.
    virtual void choose(int index) = 0;
    void deliver(quint64 generation, int count);
    quint64 currentGeneration() const { return m_generation; }

    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void requestSuggestions();
    void showMessage(const QString &text);
    void clearRows();
    void placeList();
    void highlight(int i);

    GlobalTextField *m_field;
    IconButton *m_arrow;
    bool m_readOnly;
    QPointer<QWidget> m_list;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_rowsHost = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    QList<QWidget *> m_rows;
    int m_highlight = -1;
    bool m_loading = false;
    quint64 m_generation = 0;
    QTimer m_debounce;
    QObject *m_outside = nullptr;
};

template <typename T>
class GlobalTypeAheadField : public TypeAheadBase {
public:
    using Suggestions = std::function<QCoro::Task<QList<T>>(QString)>;
    struct Args {
        TextController *controller = nullptr;
        Suggestions suggestionsCallback;
        std::function<QWidget *(const T &)> itemBuilder;
        std::function<void(const T &)> onSelected;
        std::function<QString(const T &)> displayText;
        QString labelText;
        bool enabled = true;
        bool readOnly = false;
    };

    explicit GlobalTypeAheadField(Args args, QWidget *parent = nullptr)
        : TypeAheadBase(args.controller, args.labelText, args.enabled, args.readOnly, parent),
          m_args(std::move(args)) {}

    // A suggestion callback over a list that is at hand.
    static Suggestions fromList(std::function<QList<T>(const QString &)> filter) {
        return [filter](QString text) -> QCoro::Task<QList<T>> { co_return filter(text); };
    }

    const QList<T> &suggestions() const { return m_items; }

protected:
    void fetch(const QString &text, quint64 generation) override {
        if (!m_args.suggestionsCallback) {
            m_items.clear();
            deliver(generation, 0);
            return;
        }
        spawn(run(QPointer<GlobalTypeAheadField>(this), m_args.suggestionsCallback, text, generation));
    }

    QWidget *buildRow(int index) override {
        return m_args.itemBuilder ? m_args.itemBuilder(m_items.at(index)) : new QWidget;
    }

    void choose(int index) override {
        if (index < 0 || index >= m_items.size())
            return;
        const T record = m_items.at(index);
        if (m_args.displayText && m_args.controller)
            m_args.controller->set(m_args.displayText(record));
        if (m_args.onSelected)
            m_args.onSelected(record);
    }

private:
    // The callable is a copy held by this frame: a coroutine callable keeps reading its captures
    // through the object it was called on, which must outlive the field while the question is
    // out.
    static QCoro::Task<> run(QPointer<GlobalTypeAheadField> self, Suggestions callback, QString text,
                             quint64 generation) {
        QList<T> list;
        try {
            list = co_await callback(text);
        } catch (...) {
            reportUncaught("suggestions", std::current_exception());
        }
        if (!self)
            co_return;
        self->accept(generation, std::move(list));
    }

    void accept(quint64 generation, QList<T> list) {
        // Only the answer to the latest question replaces the shown list.
        if (generation != currentGeneration())
            return;
        m_items = std::move(list);
        deliver(generation, int(m_items.size()));
    }

    Args m_args;
    QList<T> m_items;
};

}  // namespace zestiva
