#include "stored_texts.h"

#include "field_limits.h"
#include "request.h"

#include <QJsonArray>
#include <QJsonDocument>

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

}  // namespace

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
            // The entries of the list, which a form carries as JSON text: read as the handler
            // reads them (a blank text is no list; a text that is no JSON is the handler's to
            // refuse, by its own words).
            if (value.isString()) {
                const QByteArray text = value.toString().toUtf8();
                if (text.trimmed().isEmpty())
                    continue;
                bool notJson = false;
                const QJsonDocument doc = readJson(text, QStringLiteral("field ") + key, &notJson);
                if (notJson)
                    continue;
                value = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
            }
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
