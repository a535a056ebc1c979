/*
 * Ties a form's inputs to record keys through a list of rows, built by chained calls and made of
 * callbacks and flags. fill() writes a record into the inputs and remembers what they then give
 * back; refill() uses that memory to take in a newer record without losing edits; body() collects
 * the fields to send. Modifiers act on the row added last, so their place in the chain matters.
 * The formvalue functions convert between JSON and the inputs' types.
 */
#include "platform/form_binder.h"

#include "base/json_reader.h"

#include <QtGlobal>
#include <cmath>
#include <limits>

namespace zestiva {

namespace formvalue {

namespace {
// A form's field takes a record's value more loosely than the answer readers in base/json_reader.h:
// a number, a decimal text ("2.50") or true/false (1/0) all give a number.
std::optional<double> looseNumber(const QJsonValue &v) {
    if (v.isDouble())
        return v.toDouble();
    if (v.isString()) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        // Qt also parses "inf" and "nan" as numbers; they are refused here.
        if (ok && std::isfinite(d))
            return d;
    }
    if (v.isBool())
        return v.toBool() ? 1.0 : 0.0;
    return std::nullopt;
}

template <typename I>
std::optional<I> looseWhole(const QJsonValue &v) {
    // A fraction is refused, not rounded: "3.0" gives 3, "2.50" gives nullopt.
    const auto d = looseNumber(v);
    if (!d || *d != std::trunc(*d) || *d < double(std::numeric_limits<I>::min()) ||
        *d > double(std::numeric_limits<I>::max()))
        return std::nullopt;
    return I(*d);
}
}  // namespace

// The unnamed pointer only selects the overload by type; its value is not read.
std::optional<QString> read(const QJsonValue &v, const QString *) {
    if (v.isNull() || v.isUndefined() || v.isArray() || v.isObject())
        return std::nullopt;
    return Fields::textOf(v);
}

std::optional<bool> read(const QJsonValue &v, const bool *) {
    if (v.isBool())
        return v.toBool();
    if (v.isString()) {
        const QString t = v.toString().trimmed().toLower();
        if (t == QLatin1String("true"))
            return true;
        if (t == QLatin1String("false"))
            return false;
    }
    // So 1, "1" and "1.0" are true, while 2 is neither true nor false and gives nullopt.
    const auto n = looseNumber(v);
    if (n && (*n == 0 || *n == 1))
        return *n == 1;
    return std::nullopt;
}

std::optional<int> read(const QJsonValue &v, const int *) { return looseWhole<int>(v); }
std::optional<qint64> read(const QJsonValue &v, const qint64 *) { return looseWhole<qint64>(v); }
std::optional<double> read(const QJsonValue &v, const double *) { return looseNumber(v); }

QJsonValue write(const QString &v) { return v; }
QJsonValue write(bool v) { return v ? 1 : 0; }
QJsonValue write(int v) { return v; }
QJsonValue write(qint64 v) { return v; }
QJsonValue write(double v) { return v; }

}  // namespace formvalue

// The reference lasts only until the next row is appended, which may move the rows. The assertion
// is absent from release builds, so callers must add a row first.
FormBinder::Row &FormBinder::last() {
    Q_ASSERT_X(!m_rows.isEmpty(), "FormBinder", "a modifier needs a row before it");
    return m_rows.last();
}

FormBinder &FormBinder::computed(const QString &key, std::function<QJsonValue()> value) {
    Row row;
    row.key = key;
    row.get = std::move(value);
    m_rows.append(std::move(row));
    return *this;
}

// Such a row has no value of its own: it is sent only when body() is handed one for its key.
FormBinder &FormBinder::given(const QString &key) {
    Row row;
    row.key = key;
    row.given = true;
    m_rows.append(std::move(row));
    return *this;
}

FormBinder &FormBinder::field(const QString &key, std::function<void()> reset,
                              std::function<void(const QJsonValue &)> fill, std::function<QJsonValue()> value) {
    Row row;
    row.key = row.recordKey = key;
    row.reset = std::move(reset);
    row.fill = std::move(fill);
    row.get = std::move(value);
    m_rows.append(std::move(row));
    return *this;
}

FormBinder &FormBinder::from(const QString &recordKey) {
    last().recordKey = recordKey;
    return *this;
}

FormBinder &FormBinder::orKey(const QString &otherKey) {
    last().otherKey = otherKey;
    return *this;
}

FormBinder &FormBinder::asText() {
    last().text = true;
    return *this;
}

// The value callback stays, so refill() can still tell whether the user changed the input.
FormBinder &FormBinder::fillOnly() {
    last().sent = false;
    return *this;
}

FormBinder &FormBinder::sendOnly() {
    last().fill = nullptr;
    return *this;
}

FormBinder &FormBinder::fillWith(std::function<void(const QJsonValue &)> fill) {
    last().fill = std::move(fill);
    return *this;
}

FormBinder &FormBinder::fillAsText(const QString &whenMissing) {
    Row &row = last();
    Q_ASSERT_X(row.setText, "FormBinder", "fillAsText needs a text row");
    row.fill = [set = row.setText, whenMissing](const QJsonValue &v) { set(json::textForm(v, whenMissing)); };
    return *this;
}

FormBinder &FormBinder::leftOutWhenEmpty() {
    last().leftOutWhenEmpty = true;
    return *this;
}

// Clearing the remembered values also makes refill() do nothing until the next fill().
void FormBinder::reset() const {
    m_filled.clear();
    for (const Row &row : m_rows)
        if (row.reset)
            row.reset();
}

void FormBinder::fill(const QJsonObject &record) const {
    m_filled.clear();
    for (const Row &row : m_rows)
        if (row.fill)
            row.fill(record.value(row.recordKey));
    // Read back only after the last row is filled, so an input changed by another row's fill is
    // remembered in its final state. The entries match m_rows by index, with a null for a row
    // without a value callback.
    for (const Row &row : m_rows)
        m_filled.append(row.get ? row.get() : QJsonValue());
}

void FormBinder::refill(const QJsonObject &newer) const {
    if (m_filled.size() != m_rows.size())
        return;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const Row &row = m_rows.at(i);
        // A key absent from the newer record leaves its input alone, whereas fill() passes an
        // undefined value on.
        if (!row.fill || !newer.contains(row.recordKey))
            continue;
        // Filled with "A" and edited to "B", the input keeps "B" when "C" arrives; left at "A", it
        // takes "C", which becomes the new value to compare with.
        if (row.get && row.get() != m_filled.at(i))
            continue;  // the user's change stays
        row.fill(newer.value(row.recordKey));
        m_filled[i] = row.get ? row.get() : QJsonValue();
    }
}

namespace {
bool isEmptyValue(const QJsonValue &v) {
    return v.isNull() || v.isUndefined() || (v.isString() && v.toString().isEmpty());
}
}  // namespace

QJsonValue FormBinder::sentValue(const Row &row) const {
    QJsonValue v = row.get ? row.get() : QJsonValue();
    // The fallback goes one step: it takes the other row's raw value, not that row's own fallback.
    if (isEmptyValue(v) && !row.otherKey.isEmpty()) {
        for (const Row &other : m_rows)
            if (other.key == row.otherKey && &other != &row && other.get) {
                v = other.get();
                break;
            }
    }
    return row.text ? QJsonValue(Fields::textOf(v)) : v;
}

void FormBinder::addTo(Fields &fields, const Row &row, const Fields &given) const {
    if (!row.sent)
        return;
    // A handed value wins over the input, even when it is null or empty, and leftOutWhenEmpty does
    // not apply to it.
    const QJsonValue handed = given.value(row.key);
    if (!handed.isUndefined()) {
        fields.add(row.key, row.text ? QJsonValue(Fields::textOf(handed)) : handed);
        return;
    }
    if (row.given)
        return;
    const QJsonValue own = sentValue(row);
    if (!(row.leftOutWhenEmpty && isEmptyValue(own)))
        fields.add(row.key, own);
}

Fields FormBinder::body(const Fields &given, const QStringList &endingWith) const {
    // The sent values are gathered afresh from the rows themselves, so handed values and
    // fillOnly() do not affect them.
    m_lastSent = SentValues();
    for (const Row &row : m_rows)
        if (row.sentValue)
            row.sentValue(m_lastSent);
    Fields fields;
    // Rows named in endingWith are held back and added afterwards in that list's order: rows a, b,
    // c with endingWith a are added as b, c, a.
    for (const Row &row : m_rows)
        if (!endingWith.contains(row.key))
            addTo(fields, row, given);
    for (const QString &key : endingWith)
        for (const Row &row : m_rows)
            if (row.key == key)
                addTo(fields, row, given);
    return fields;
}

// Lists what may be sent: body() can still omit a given row or an empty one.
QStringList FormBinder::keys() const {
    QStringList out;
    for (const Row &row : m_rows)
        if (row.sent)
            out << row.key;
    return out;
}

}  // namespace zestiva
