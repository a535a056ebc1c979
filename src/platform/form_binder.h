#pragma once
// A form's fields as one table. Each row ties a key of the request body to the value holder that
// a control edits (the shared `TextController`, or an Rx of a flag or a number) and to the value
// the row starts at. The table empties the form, fills it from a record and writes the request
// body in the table's own key order.
//
//     FormBinder form;                                   // in the controller, beside its holders
//     form.computed("userid", [] { return Session::userId(); })
//         .text("name_eng", nameEng)
//         .text("name_hin", nameHin).orKey("name_eng")   // an empty Hindi name goes as the English one
//         .text("contact", contact)
//         .value("isdisable", isdisable, qint64(1)).asText()
//         .text("created_by_name", createdBy).fillOnly();
//     form.reset();                  // every holder at its default
//     form.fill(answer["cook"][0]);  // holders from a record; a missing key gives the default
//     const Fields body = form.body();   // userid, name_eng, name_hin, contact, isdisable
//
// A key that only some writes carry (the record's id in an update) is a `given` row: its value
// comes with the call, `form.body({{"cookid", id}})`, and the key is left out when none does.
// A value handed to `body` for any other row is sent in place of that row's own (as handed, even
// empty). A write whose service wants some keys at the end names them: `form.body(given,
// {"costby", "cook"})` sends the other rows in the table's order, then those.

#include "platform/rx.h"
#include "platform/sent_values.h"
#include "base/http_types.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <type_traits>

namespace zestiva {

namespace formvalue {
// How a holder's value reads from a record's JSON value (no value: the row's default) and
// writes into a body.
std::optional<QString> read(const QJsonValue &v, const QString *);
std::optional<bool> read(const QJsonValue &v, const bool *);
std::optional<int> read(const QJsonValue &v, const int *);
std::optional<qint64> read(const QJsonValue &v, const qint64 *);
std::optional<double> read(const QJsonValue &v, const double *);
QJsonValue write(const QString &v);
QJsonValue write(bool v);  // 1 or 0
QJsonValue write(int v);
QJsonValue write(qint64 v);
QJsonValue write(double v);
}  // namespace formvalue

class FormBinder {
public:
    // A row for any Rx of text, flag (sent as 1 or 0), int, qint64 or double.
    template <typename T>
    FormBinder &value(const QString &key, Rx<T> &holder, std::type_identity_t<T> defaultValue = T{}) {
        Row row;
        row.key = row.recordKey = key;
        QPointer<Rx<T>> h(&holder);
        row.reset = [h, defaultValue] {
            if (h)
                h->set(defaultValue);
        };
        row.fill = [h, defaultValue](const QJsonValue &v) {
            if (h)
                h->set(formvalue::read(v, static_cast<const T *>(nullptr)).value_or(defaultValue));
        };
        row.get = [h, defaultValue]() -> QJsonValue { return formvalue::write(h ? h->value() : defaultValue); };
        if constexpr (std::is_same_v<T, QString>)
            row.setText = [h](const QString &text) {
                if (h)
                    h->set(text);
            };
        row.sentValue = [h](SentValues &sent) {
            if (h)
                sent.add(*h);
        };
        m_rows.append(std::move(row));
        return *this;
    }
    // A text row; a default other than "" is the field's starting value (a field that holds it
    // is selected whole when it takes the focus).
    FormBinder &text(const QString &key, TextController &holder, const QString &defaultValue = {}) {
        if (!defaultValue.isEmpty())
            setStartingValue(holder, defaultValue);
        return value<QString>(key, holder, defaultValue);
    }
    // A body value that no control shows (the user's id, a fixed flag), worked out when the body
    // is built. Not filled from records.
    FormBinder &computed(const QString &key, std::function<QJsonValue()> value);
    // A body value handed to `body` by the write that sends it; left out of a body not given it.
    FormBinder &given(const QString &key);
    // A row of its own making: how it empties, how it reads the record's value and what it sends
    // (a missing part does nothing, or sends nothing).
    FormBinder &field(const QString &key, std::function<void()> reset, std::function<void(const QJsonValue &)> fill,
                      std::function<QJsonValue()> value);

    // Modifiers of the row added last.
    FormBinder &from(const QString &recordKey);  // filled from this key of the record
    FormBinder &orKey(const QString &otherKey);  // sent as that row's value when its own is empty
    FormBinder &asText();  // sent in its text form ("1" for 1)
    FormBinder &fillOnly();  // shown from records, not sent
    FormBinder &sendOnly();  // sent, never filled from records
    // Filled by this reader of the record's value in place of the row's own.
    FormBinder &fillWith(std::function<void(const QJsonValue &)> fill);
    // A text row filled with the record's value in its text form whatever its kind (a number as
    // written, a list as JSON), `whenMissing` when the record lacks it or holds null; the row's
    // default is only what `reset` gives.
    FormBinder &fillAsText(const QString &whenMissing = {});
    // Left out of the body while its value (after `orKey`) is empty or null.
    FormBinder &leftOutWhenEmpty();

    // Every holder to its row's default.
    void reset() const;
    // Every holder from the record; a key the record lacks, or holds as null or in a form that
    // does not read, gives the row's default.
    void fill(const QJsonObject &record) const;
    // A newer copy of the record filled in (some of its fields are enough: a change made beside
    // the form): each row whose key `newer` holds takes the newer value, unless the user changed
    // the row since the form was filled, whose value stays as typed. A form not filled since
    // its last reset takes nothing.
    void refill(const QJsonObject &newer) const;
    // The body in the table's order, the keys of `endingWith` moved to its end in that order; a
    // value in `given` goes in place of its row's own, and a `given` row that `given` lacks is
    // left out.
    Fields body(const Fields &given = {}, const QStringList &endingWith = {}) const;
    // The keys of a body given every `given` row, in order.
    QStringList keys() const;
    // The values of the holders as the last `body` built them (all of them, sent or shown).
    const SentValues &lastSent() const { return m_lastSent; }
    // The clear after a successful write of the last body: runs `clear` and gives each holder
    // the user changed since that body was built its new value back.
    void clearKeepingEdits(const std::function<void()> &clear) const { m_lastSent.clearKeepingEdits(clear); }

private:
    struct Row {
        QString key;
        QString recordKey;
        QString otherKey;
        bool text = false;
        bool sent = true;
        bool given = false;
        bool leftOutWhenEmpty = false;
        std::function<void(const QString &)> setText;  // text rows only
        std::function<void(SentValues &)> sentValue;  // rows on a holder
        std::function<void()> reset;
        std::function<void(const QJsonValue &)> fill;
        std::function<QJsonValue()> get;
    };
    Row &last();
    QJsonValue sentValue(const Row &row) const;
    void addTo(Fields &fields, const Row &row, const Fields &given) const;

    QList<Row> m_rows;
    mutable SentValues m_lastSent;
    // Each row's value as the last fill left it (empty after a reset).
    mutable QList<QJsonValue> m_filled;
};

}  // namespace zestiva
