#include "stored_texts.h"

#include "field_limits.h"
#include "numbers.h"
#include "request.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <optional>

namespace standin {

namespace {

ApiError tooLong(const QString &field, int most) {
    return ApiError(422, QStringLiteral("The field %1 may hold at most %2 characters.").arg(field).arg(most));
}

ApiError tooLongInList(const QString &field, const QString &list, int most) {
    return ApiError(
        422,
        QStringLiteral("The field %1 of an entry of %2 may hold at most %3 characters.").arg(field, list).arg(most));
}

// Every text inside a list or an object, whatever its depth, under `limitOf` for the member
// names it is found under (kOtherTextLimit for an element of a list of texts).
template <typename LimitOf, typename Refusal>
void holdNested(const QJsonValue &value, const QString &name, const LimitOf &limitOf, const Refusal &refuse) {
    if (value.isString()) {
        const int most = limitOf(name);
        if (characterCount(value.toString()) > most)
            throw refuse(name, most);
    } else if (value.isArray()) {
        for (const QJsonValue &v : value.toArray())
            holdNested(v, name, limitOf, refuse);
    } else if (value.isObject()) {
        const QJsonObject o = value.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            holdNested(it.value(), it.key(), limitOf, refuse);
    }
}

// The entries of a write's list field, which a form carries as JSON text: read as the handler
// reads them (a blank text is no list; a text that is no JSON is the handler's to refuse, by its
// own words, and gives nullopt here).
std::optional<QJsonValue> listValue(const QString &key, const QJsonValue &value) {
    if (!value.isString())
        return value;
    const QByteArray text = value.toString().toUtf8();
    if (text.trimmed().isEmpty())
        return std::nullopt;
    bool notJson = false;
    const QJsonDocument doc = readJson(text, QStringLiteral("field ") + key, &notJson);
    if (notJson)
        return std::nullopt;
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

// Whether a value that reads as a number lies outside `range`: a number that is not finite lies
// outside every range. What is no number at all (blank, a word) is the handler's to judge.
bool outOf(const NumberRange &range, const QJsonValue &value) {
    const NumberReading n = readNumber(value);
    if (n.notFinite)
        return true;
    return n.value && !(*n.value >= range.least && *n.value <= range.most);
}

void holdNestedNumbers(const QJsonValue &value, const QString &name, const char *rowRecord, const QString &list) {
    if (value.isArray()) {
        for (const QJsonValue &v : value.toArray())
            holdNestedNumbers(v, name, rowRecord, list);
    } else if (value.isObject()) {
        const QJsonObject o = value.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            holdNestedNumbers(it.value(), it.key(), rowRecord, list);
    } else if (const NumberRange *range = listedRange(rowRecord, name)) {
        if (outOf(*range, value))
            throw ApiError(422, QStringLiteral("The field %1 of an entry of %2 must be a number %3.")
                                    .arg(name, list, rangeText(*range)));
    }
}

}  // namespace

void holdNumbersToTheirRanges(const QString &operation, const QJsonObject &fields) {
    const WriteTexts *declared = writeTextsOf(operation);
    if (!declared)
        return;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const QString &key = it.key();
        if (declared->listField && key == QLatin1String(declared->listField)) {
            if (!declared->rowRecord)
                continue;
            if (const auto list = listValue(key, it.value()))
                holdNestedNumbers(*list, QString(), declared->rowRecord, key);
            continue;
        }
        const NumberRange *range = listedRange(declared->record, key);
        if (!range)
            continue;
        if (outOf(*range, it.value()))
            throw ApiError(422, QStringLiteral("The field %1 must be a number %2.").arg(key, rangeText(*range)));
    }
}

void holdTextsToTheirLimits(const QString &operation, const QJsonObject &fields) {
    const WriteTexts *declared = writeTextsOf(operation);
    const auto limitIn = [](const char *record, const QString &field) {
        const int listed = record ? listedLimit(record, field) : 0;
        return listed > 0 ? listed : kOtherTextLimit;
    };
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const QString &key = it.key();
        QJsonValue value = it.value();
        if (declared && declared->listField && key == QLatin1String(declared->listField)) {
            const auto list = listValue(key, value);
            if (!list)
                continue;
            value = *list;
            const char *rowRecord = declared->rowRecord;
            holdNested(
                value, QString(), [&](const QString &member) { return limitIn(rowRecord, member); },
                [&](const QString &member, int most) {
                    return member.isEmpty() ? tooLong(key, most) : tooLongInList(member, key, most);
                });
            continue;
        }
        if (value.isString()) {
            const int most = limitIn(declared ? declared->record : nullptr, key);
            if (characterCount(value.toString()) > most)
                throw tooLong(key, most);
            continue;
        }
        holdNested(
            value, key, [](const QString &) { return kOtherTextLimit; },
            [&](const QString &member, int most) {
                return member == key ? tooLong(key, most) : tooLongInList(member, key, most);
            });
    }
}

}  // namespace standin
