/*
 * Builds the rows of the package form and prepares packages for display and search. Rows come from
 * the form itself, from a set-menu entry or from a dish and its group, and all end up with the
 * same basic keys, so later code can treat them alike. The row's `id` tells the form's own rows
 * from loaded ones. Nothing here changes its input.
 */
#include "model/package_record.h"

#include "base/json_reader.h"
#include "platform/session.h"
#include "utils/name_by_language.h"

namespace zestiva {

namespace packagerow {

PackageRow local(const QString &category, const std::optional<QString> &menuid, const QString &menuqty) {
    PackageRow row;
    row.insert(QStringLiteral("category"), category);
    row.insert(QStringLiteral("menuid"), menuid ? QJsonValue(*menuid) : QJsonValue());
    row.insert(QStringLiteral("menuqty"), menuqty);
    // The number 0 is the mark isLocal looks for.
    row.insert(QStringLiteral("id"), 0);
    return row;
}

// The service's `cat_*` names become `category*` here, and values keep the kind they were sent as.
// A key absent from the entry is absent from the row too, since inserting an undefined value adds
// nothing.
PackageRow loaded(const QJsonObject &entry) {
    PackageRow row;
    row.insert(QStringLiteral("category"), entry.value(QStringLiteral("cat_eng")));
    row.insert(QStringLiteral("menuid"), entry.value(QStringLiteral("menuid")));
    row.insert(QStringLiteral("menuqty"), entry.value(QStringLiteral("menuqty")));
    row.insert(QStringLiteral("id"), entry.value(QStringLiteral("id")));
    row.insert(QStringLiteral("category_hin"), entry.value(QStringLiteral("cat_hin")));
    row.insert(QStringLiteral("category_oth"), entry.value(QStringLiteral("cat_oth")));
    return row;
}

// The names come from the group, while `menuid`, `menuqty` and `id` are the dish's own.
PackageRow loadedDish(const QJsonObject &group, const QJsonObject &dish) {
    PackageRow row;
    row.insert(QStringLiteral("category"), group.value(QStringLiteral("cat_eng")));
    row.insert(QStringLiteral("menuid"), dish.value(QStringLiteral("menuid")));
    row.insert(QStringLiteral("menuqty"), dish.value(QStringLiteral("menuqty")));
    row.insert(QStringLiteral("id"), dish.value(QStringLiteral("id")));
    row.insert(QStringLiteral("category_hin"), group.value(QStringLiteral("cat_hin")));
    row.insert(QStringLiteral("category_oth"), group.value(QStringLiteral("cat_oth")));
    return row;
}

bool isLocal(const PackageRow &row) {
    const QJsonValue id = row.value(QStringLiteral("id"));
    return id.isDouble() && id.toDouble() == 0;
}

QString text(const QJsonObject &row, const QString &key) { return json::scalarText(row.value(key)); }

QString categoryName(const PackageRow &row, const QString &languageCode) {
    QString key = QStringLiteral("category");
    if (languageCode == QLatin1String("hi"))
        key = QStringLiteral("category_hin");
    else if (languageCode != QLatin1String("en") && !languageCode.isEmpty() && languageCode == Session::thirdLanguage())
        key = QStringLiteral("category_oth");
    const QJsonValue v = row.value(key);
    // An empty text counts as a name and is returned as it is.
    return v.isString() ? v.toString() : QStringLiteral("N/A");
}

}  // namespace packagerow

QList<PackageRecord> packageListOf(const QJsonObject &answer, const QString &key) {
    QList<PackageRecord> out;
    // A missing key or a value that is no array reads as an empty array, so the result is an empty
    // list.
    for (const QJsonValue &v : answer.value(key).toArray()) {
        if (v.isObject())
            out.append(v.toObject());
    }
    return out;
}

QString packageName(const PackageRecord &record) {
    return nameByLanguage(record, QStringLiteral("name"), QStringLiteral("N/A"));
}

QString packageRateText(const PackageRecord &record) {
    QString rate = packagerow::text(record, QStringLiteral("rate"));
    // A rate of 250 shows as "250 Rs."; a missing one, or the text "null", shows as "0 Rs.".
    if (rate.isEmpty() || rate == QLatin1String("null"))
        rate = QStringLiteral("0");
    return rate + QStringLiteral(" Rs.");
}

QList<PackageRecord> searchPackages(const QList<PackageRecord> &all, const QString &query) {
    if (query.isEmpty())
        return all;
    const QString q = query.toLower();
    QList<PackageRecord> out;
    for (const PackageRecord &p : all) {
        for (const char *key : {"name_eng", "name_hin", "name_oth"}) {
            if (packagerow::text(p, QLatin1String(key)).toLower().contains(q)) {
                out.append(p);
                // One matching name is enough; going on would add the package again for each
                // further match.
                break;
            }
        }
    }
    return out;
}

}  // namespace zestiva
