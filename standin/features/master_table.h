#pragma once
// Master records: the business's short lists of named records (units, event names, categories,
// agencies...) that the application lists, adds, updates, deletes, switches on and off and puts in
// order. A master is declared once as a MasterTable; from it the helper makes the SQL table (with
// the audit columns every record carries), writes the sample rows into a new data folder and
// registers the operations on the router.
//
// Table and column names come from the declaration only (and must be plain lower-case
// identifiers); every value from a request is bound as a parameter. Records are never removed:
// a delete marks the record deleted (deleted_at, deleted_by) and it leaves every answer.

#include "features/feature.h"

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace standin {

class Context;
class Router;
class Store;

enum class FieldKind {
    Text,  // stored as sent (blanks kept); its length is held by the router (field_limits.h)
    Integer,  // a whole number, as a number or as decimal text
    Decimal,  // a number, as a number or as text ("12.5")
    Flag,  // 0 or 1
    Date,  // "yyyy-MM-dd"
    Reference,  // the id of a live record of the table named by `references`
    Picture,  // a picture file part of a multipart body, kept under uploads/<table>/; the column
    // holds its path relative to the service's root address ("uploads/<table>/<name>")
};

struct MasterField {
    QString name{};  // body key and column name
    FieldKind kind = FieldKind::Text;
    // An add without it, or with blanks only, is refused; an update may leave it out.
    bool required = false;
    std::optional<double> minimum{};  // Integer and Decimal
    std::optional<double> maximum{};
    int decimals = -1;  // Decimal: most digits after the point accepted (-1: no limit)
    // No two live records of the same scope hold the same value (letter case aside).
    bool unique = false;
    // The list's search looks in this field (Text only).
    bool searchable = false;
    QString references{};  // Reference: the table whose record the value names
    // What an add that leaves the field out stores (read as if it had been sent); none: empty.
    std::optional<QString> fallback{};
};

// A column of the answer rows worked out by SQL over the record `t` (for example the date of a
// customer's first event). Declared in code only; never written.
struct MasterComputed {
    QString name{};  // answer key
    QString sql{};  // an SQL expression over the record's alias `t`
};

// The service's operation names; an empty name is an operation this master does not offer.
struct MasterOperations {
    QString list{};  // every live record in order, or one page of them
    QString single{};  // one record, by id, in a list of one
    QString add{};
    QString update{};
    QString remove{};  // marks the record deleted
    QString status{};  // switches the record on (1) or off (0)
    QString reorder{};  // moves the record at one list position to another
};

// One sample row: the values of the declared fields in their order ("" for none).
struct MasterSample {
    QStringList values{};
    bool enabled = true;
};

struct MasterTable {
    QString table{};  // SQL table
    QString noun{};  // what one record is called in messages: "unit"
    QString answerKey{};  // key of the record list in the list and single answers: "unit"
    MasterOperations operations{};
    QString idKey{};  // body key naming a record: "unitid"
    QString updateIdKey{};  // the update's own key naming the record, where it differs from idKey
    QList<MasterField> fields{};
    QList<MasterComputed> computed{};
    // Body key of the acting user in writes; when sent it must name the signed-in user.
    QString userKey = QStringLiteral("userid");
    // 1 enabled, 0 disabled; sent under the same key by add, update and the status switch.
    // Empty: the master has no status and offers no status switch.
    QString statusColumn = QStringLiteral("isdisable");
    // The records' place in the list; new records go last. Empty: listed by id, no reorder.
    QString orderColumn{};
    // Without an order column: the newest record first (else the oldest first).
    bool newestFirst = false;
    // Records belong to the user who made them, and each user sees and changes only their own.
    // Empty: every user of the account shares the records.
    QString ownerColumn{};
    // Paging of the list: a body key holding the page (from 1, page 1 when not sent), answered
    // with `total_pages`. Empty: the whole list in one answer.
    QString pageKey{};
    int pageSize = 20;
    // Body key of a text the list keeps only records containing (letter case aside) in one of the
    // searchable fields. Empty: no search.
    QString searchKey{};
    // Body keys of the reorder: positions counted from 0 in the list's order.
    QString fromKey = QStringLiteral("oldIndex");
    QString toKey = QStringLiteral("newIndex");
    QList<MasterSample> samples{};
};

// What the records of `master` that `where` keeps (over `t`, with `binds`) would answer, measured
// in the store before they are read: each record's texts twice over for their escapes, and its
// numbers, dates and audit names.
QString masterAnswerBytes(const MasterTable &master, const QString &where);

// Creates the table when missing and adds declared columns that an older data folder lacks.
void createMasterTable(Store &store, const MasterTable &master);
// Writes the sample rows, made by the first administrator, in their order.
void seedMasterTable(Store &store, const MasterTable &master);
// Registers the master's operations, each behind the bearer token.
void registerMasterOperations(Router &router, const MasterTable &master);

// What other areas use to answer a master's records inside answers of their own: the SELECT of
// the answer rows (the record's columns, its computed columns and the audit names; the record is
// `t`), and the live rows that `where` (over `t`, with `binds`) keeps, in the list's order.
QString masterSelect(const MasterTable &master);
QJsonArray masterRows(Store &store, const MasterTable &master, const QString &where = QString(),
                      const QVariantList &binds = {});

// A feature area holding one master: its table, its sample rows and its operations.
Feature masterFeature(const QString &area, const MasterTable &master);

}  // namespace standin
