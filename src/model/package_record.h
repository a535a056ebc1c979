#pragma once
// Packages as the package screens hold them.
//
// `PackageRecord`: one package (set menu or custom) as the service's map, held as received: `id`,
// `name_eng`, `name_hin`, `name_oth`, `rate`, `notes`, `isdisable` and the audit keys.
//
// `PackageRow`: one row of the package form, a map with the keys `category` (the category's name),
// `menuid` (the category's id as text), `menuqty` (the number of dishes, or for a custom package
// the dish's name), `id` (the row's id on the service; the number 0 for a row that exists only in
// the form) and, for rows loaded from the service, `category_hin` and `category_oth`.

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace zestiva {

using PackageRecord = QJsonObject;
using PackageRow = QJsonObject;

namespace packagerow {

// A row made in the form: {category, menuid (null when no category was picked), menuqty, id: 0}.
PackageRow local(const QString &category, const std::optional<QString> &menuid, const QString &menuqty);
// A row of a set-menu package's single answer (`subpackage` entry).
PackageRow loaded(const QJsonObject &entry);
// A row of one dish of a custom package's single answer: the dish with its group's names.
PackageRow loadedDish(const QJsonObject &group, const QJsonObject &dish);

// True for a row that exists only in the form (its `id` is the number 0).
bool isLocal(const PackageRow &row);
// A key's value as text: a text as it stands, a number without a needless fraction, "" else.
QString text(const QJsonObject &row, const QString &key);
// The row's category name in the row language ("en" `category`, "hi" `category_hin`, the stored
// third-language code `category_oth`, any other code `category`); "N/A" when missing.
QString categoryName(const PackageRow &row, const QString &languageCode);

}  // namespace packagerow

// The rows of one list answer key (`package`); entries that are not objects are skipped.
QList<PackageRecord> packageListOf(const QJsonObject &answer, const QString &key = QStringLiteral("package"));

// The shown name of a package by the interface language ("N/A" when missing) and its rate with
// " Rs." ("0" when the rate is missing, the text "null" or empty).
QString packageName(const PackageRecord &record);
QString packageRateText(const PackageRecord &record);

// The entries of `all` whose English, Hindi or third-language name contains `query` (letter case
// aside), in their order; all of them for an empty query. The query is taken as typed.
QList<PackageRecord> searchPackages(const QList<PackageRecord> &all, const QString &query);

}  // namespace zestiva
