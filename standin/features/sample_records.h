#pragma once
// What the business's record tables share: the audit columns every record carries, the author of
// sample rows and the sample names in the three name languages.

#include <QString>
#include <QVariant>

namespace standin {

class Store;

// The audit columns, for the end of a CREATE TABLE column list.
inline QString auditColumns() {
    return QStringLiteral(
        " created_at TEXT, created_by INTEGER, updated_at TEXT, updated_by INTEGER,"
        " deleted_at TEXT, deleted_by INTEGER");
}

// The id of the first administrator, who makes the sample rows (NULL before there is one).
QVariant sampleAuthor(Store &store);

// A sample name in English, Hindi and Gujarati (the demo account's third language).
struct SampleNames {
    const char *eng;
    const char *hin;
    const char *guj;
};

inline QString utf8(const char *s) { return QString::fromUtf8(s); }

}  // namespace standin
