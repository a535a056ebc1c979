/*
 * Turns one table declaration into a working set of create, read, update and delete operations, so
 * that a list such as the labour agencies needs no SQL or handlers of its own. The declaration is
 * checked first, then drives the schema, the sample rows and the routes, which masterFeature
 * bundles together. A write finds the acting user and the record, reads and checks the body, and
 * only then stores pictures and runs its statement. Deleting marks a row instead of removing it,
 * so requests see rows through a shared condition that leaves deleted ones out. Picture files
 * follow the request's transaction through its commit and rollback hooks.
 */
#include "features/master_table.h"

#include "features/field_reading.h"

#include "accounts.h"
#include "body_limits.h"
#include "context.h"
#include "field_limits.h"
#include "list_mosts.h"
#include "numbers.h"
#include "router.h"
#include "store.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QUuid>
#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace standin {

namespace {

// checkDeclaration reserves these names and columnsOf appends them to each table. The ending
// decides the column type there: a name ending in _at becomes TEXT, the others INTEGER, so a new
// audit column has to follow that pattern.
const char *const kAuditColumns[] = {"created_at", "created_by", "updated_at",
                                     "updated_by", "deleted_at", "deleted_by"};

// A picture larger than this is refused (the application crops pictures before it sends them).
constexpr qsizetype kPictureBytes = 8 * 1024 * 1024;

// ---- the declaration -------------------------------------------------------------------------

bool plainIdentifier(const QString &name) {
    // An empty name, a capital letter, a leading digit, a space or a quote fails the match. Names
    // are pasted into SQL because a placeholder can stand for a value but not for a table or
    // column.
    static const QRegularExpression pattern(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

// Marked noreturn because callers go straight on after it as if the check had passed. The table
// name leads the message, so a failure at start shows which declaration caused it.
[[noreturn]] void badDeclaration(const MasterTable &m, const QString &why) {
    throw std::invalid_argument(QStringLiteral("master %1: %2").arg(m.table, why).toStdString());
}

// Every name that reaches SQL is a plain identifier of the declaration, and the options fit
// together; a declaration that does not stops the stand-in at start.
void checkDeclaration(const MasterTable &m) {
    // Starting with id and the audit names makes a field called, say, created_at fail as declared
    // twice, before CREATE TABLE could meet two columns of that name.
    QSet<QString> columns{QStringLiteral("id")};
    for (const char *audit : kAuditColumns)
        columns.insert(QLatin1String(audit));
    // Fields, the status, order and owner columns and computed columns all pass through this one
    // set, since they share the names of a single answer row. A computed column may therefore not
    // reuse a field's name.
    const auto claim = [&](const QString &column) {
        if (!plainIdentifier(column))
            badDeclaration(m, QStringLiteral("\"%1\" is not a plain column name").arg(column));
        if (columns.contains(column))
            badDeclaration(m, QStringLiteral("column %1 is declared twice").arg(column));
        columns.insert(column);
    };
    if (!plainIdentifier(m.table))
        badDeclaration(m, QStringLiteral("the table name is not a plain name"));
    if (m.noun.isEmpty() || m.answerKey.isEmpty())
        badDeclaration(m, QStringLiteral("a noun and an answer key are needed"));
    bool searchable = false;
    for (const MasterField &f : m.fields) {
        claim(f.name);
        // An empty reference fails too, as the pattern needs at least one character. The name ends
        // up in a REFERENCES clause and in the lookup that columnValue makes.
        if (f.kind == FieldKind::Reference && !plainIdentifier(f.references))
            badDeclaration(m, QStringLiteral("field %1 names no table it refers to").arg(f.name));
        if (f.searchable && f.kind != FieldKind::Text)
            badDeclaration(m, QStringLiteral("field %1: only text fields are searched").arg(f.name));
        if (f.kind == FieldKind::Picture && (f.unique || f.required))
            badDeclaration(m, QStringLiteral("picture %1 can be neither unique nor required").arg(f.name));
        searchable = searchable || f.searchable;
    }
    // These three are optional, and an empty name means the table has no such column, so it is
    // skipped here and in the SQL.
    for (const QString *column : {&m.statusColumn, &m.orderColumn, &m.ownerColumn}) {
        if (!column->isEmpty())
            claim(*column);
    }
    for (const MasterComputed &c : m.computed) {
        claim(c.name);
        if (c.sql.trimmed().isEmpty())
            badDeclaration(m, QStringLiteral("computed column %1 has no SQL").arg(c.name));
    }
    if (!m.updateIdKey.isEmpty() && m.operations.update.isEmpty())
        badDeclaration(m, QStringLiteral("an update id key needs an update"));
    const MasterOperations &ops = m.operations;
    // List, add and reorder are absent from this test because they name no single record: a
    // reorder works with two positions instead of an id.
    if ((!ops.single.isEmpty() || !ops.update.isEmpty() || !ops.remove.isEmpty() || !ops.status.isEmpty()) &&
        m.idKey.isEmpty())
        badDeclaration(m, QStringLiteral("operations on one record need an id key"));
    if (!ops.status.isEmpty() && m.statusColumn.isEmpty())
        badDeclaration(m, QStringLiteral("a status switch needs a status column"));
    if (!ops.reorder.isEmpty() && m.orderColumn.isEmpty())
        badDeclaration(m, QStringLiteral("a reorder needs an order column"));
    // Without a searchable field listRecords would join an empty list of conditions and produce
    // "AND ()", which is not valid SQL.
    if (!m.searchKey.isEmpty() && !searchable)
        badDeclaration(m, QStringLiteral("a search needs a searchable field"));
    // The page size is a divisor in listRecords, so zero has to be stopped here.
    if (!m.pageKey.isEmpty() && m.pageSize < 1)
        badDeclaration(m, QStringLiteral("the page size must be at least 1"));
    // The router holds a write's texts to the limits of the record its operation names: a master
    // whose texts have limits needs its add and update named there under its table.
    const bool limited = std::any_of(m.fields.cbegin(), m.fields.cend(), [&](const MasterField &f) {
        return f.kind == FieldKind::Text && listedLimit(qPrintable(m.table), f.name) > 0;
    });
    for (const QString *write : {&ops.add, &ops.update}) {
        if (!limited || write->isEmpty())
            continue;
        // Comparing the record name with the table also catches an operation listed under another
        // table, whose texts would be held to the wrong lengths.
        const WriteTexts *texts = writeTextsOf(*write);
        if (!texts || !texts->record || m.table != QLatin1String(texts->record))
            badDeclaration(m,
                           QStringLiteral("the field limits do not hold %1 to the limits of %2").arg(*write, m.table));
    }
}

QString capitalised(const QString &s) { return s.left(1).toUpper() + s.mid(1); }

// ---- SQL made from the declaration -----------------------------------------------------------

struct Column {
    // Names come from the declaration without the "t." prefix; selectRows adds that itself, while
    // CREATE and ALTER need the bare name.
    QString name;
    QString type;  // what follows the name in CREATE TABLE and in ALTER TABLE ... ADD COLUMN
};

// Dates stay text in the form yyyy-MM-dd, which sorts in calendar order as it stands. Integer and
// Flag leave the switch and share the INTEGER at the end; with no default branch, a compiler can
// warn about a kind that is not handled.
QString sqlType(const MasterField &f) {
    switch (f.kind) {
    case FieldKind::Text:
    case FieldKind::Date:
    case FieldKind::Picture:
        return QStringLiteral("TEXT");
    case FieldKind::Decimal:
        return QStringLiteral("REAL");
    case FieldKind::Reference:
        return QStringLiteral("INTEGER REFERENCES %1(id)").arg(f.references);
    case FieldKind::Integer:
    case FieldKind::Flag:
        break;
    }
    return QStringLiteral("INTEGER");
}

// The single list of stored columns: createMasterTable builds the table from it and selectRows
// reads it back, so a column added here appears in both. The order and status columns carry a
// default because SQLite refuses to add a NOT NULL column to an existing table without one.
QList<Column> columnsOf(const MasterTable &m) {
    QList<Column> out;
    for (const MasterField &f : m.fields)
        out.append({f.name, sqlType(f)});
    if (!m.ownerColumn.isEmpty())
        out.append({m.ownerColumn, QStringLiteral("INTEGER REFERENCES users(id)")});
    if (!m.orderColumn.isEmpty())
        out.append({m.orderColumn, QStringLiteral("INTEGER NOT NULL DEFAULT 0")});
    if (!m.statusColumn.isEmpty())
        out.append({m.statusColumn, QStringLiteral("INTEGER NOT NULL DEFAULT 1")});
    for (const char *audit : kAuditColumns) {
        const QString name = QLatin1String(audit);
        out.append({name, name.endsWith(QLatin1String("_at")) ? QStringLiteral("TEXT") : QStringLiteral("INTEGER")});
    }
    return out;
}

// The columns of an answer row: the record's own, then the names of the users in its audit.
QString selectRows(const MasterTable &m) {
    QStringList select{QStringLiteral("t.id AS id")};
    for (const Column &c : columnsOf(m))
        select.append(QStringLiteral("t.%1 AS %1").arg(c.name));
    for (const MasterComputed &c : m.computed)
        select.append(QStringLiteral("(%1) AS %2").arg(c.sql, c.name));
    // The users are joined with LEFT JOIN because audit columns may be NULL: a live record has no
    // deleted_by, and an inner join would drop it from the answer.
    select.append({QStringLiteral("cu.name AS created_by_name"), QStringLiteral("uu.name AS updated_by_name"),
                   QStringLiteral("du.name AS deleted_by_name")});
    return QStringLiteral(
               "SELECT %1 FROM %2 t"
               " LEFT JOIN users cu ON cu.id = t.created_by"
               " LEFT JOIN users uu ON uu.id = t.updated_by"
               " LEFT JOIN users du ON du.id = t.deleted_by")
        .arg(select.join(QStringLiteral(", ")), m.table);
}

// The records a request may see: live ones, and with an owner column only the signed-in user's.
struct Scope {
    // The condition refers to the table by the alias t, so each query that uses it must declare
    // that alias. The values in binds belong to its question marks, in order, and must sit at the
    // matching place in the caller's list.
    QString where;
    QVariantList binds;
};

Scope scopeOf(const MasterTable &m, const Request &req) {
    if (m.ownerColumn.isEmpty())
        return {QStringLiteral("t.deleted_at IS NULL"), {}};
    return {QStringLiteral("t.deleted_at IS NULL AND t.%1 = ?").arg(m.ownerColumn), {req.user().id}};
}

// The id settles ties. Rows that existed before the order column was added all hold its default 0,
// and without the second key their order could change between two requests. An order column takes
// precedence over newestFirst.
QString orderBy(const MasterTable &m) {
    if (!m.orderColumn.isEmpty())
        return QStringLiteral(" ORDER BY t.%1, t.id").arg(m.orderColumn);
    return m.newestFirst ? QStringLiteral(" ORDER BY t.id DESC") : QStringLiteral(" ORDER BY t.id");
}

// ---- reading a request -----------------------------------------------------------------------

void checkRange(const MasterField &f, double value) {
    // Both bounds are inclusive, and a bound that is not set is not tested. With a minimum of 0
    // and a maximum of 100, the values 0 and 100 pass while 100.5 gets the message that names both
    // ends.
    const bool low = f.minimum && value < *f.minimum;
    const bool high = f.maximum && value > *f.maximum;
    if (!low && !high)
        return;
    if (f.minimum && f.maximum)
        throw invalidField(QStringLiteral("The field %1 must be from %2 to %3.")
                               .arg(f.name, QString::number(*f.minimum), QString::number(*f.maximum)));
    if (low)
        throw invalidField(
            QStringLiteral("The field %1 must be at least %2.").arg(f.name, QString::number(*f.minimum)));
    throw invalidField(QStringLiteral("The field %1 must be at most %2.").arg(f.name, QString::number(*f.maximum)));
}

// One field's text as its column holds it; SQL NULL for an optional field left empty.
QVariant columnValue(Store &store, const MasterField &f, const QString &text) {
    // Text leaves before the trimming below, so its outer spaces are stored as sent. Trimming
    // serves only to decide whether a required text is blank; an optional empty text stays an
    // empty text, and NULL is for the other kinds.
    if (f.kind == FieldKind::Text) {
        if (f.required && text.trimmed().isEmpty())
            throw missingField(f.name);
        return text;
    }
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        if (f.required)
            throw missingField(f.name);
        return QVariant();
    }
    switch (f.kind) {
    case FieldKind::Integer: {
        const qint64 n = wholeNumber(f.name, t);
        checkRange(f, static_cast<double>(n));
        return n;
    }
    case FieldKind::Decimal: {
        const double d = requireNumber(f.name, t);
        checkRange(f, d);
        // The digits are counted in the text, since a double no longer tells how many were
        // written. With decimals at 2, "12.50" passes with two captured digits, "12.505" is
        // refused with three, and "1e3" is refused because the pattern has no exponent. A negative
        // setting turns the check off.
        if (f.decimals >= 0) {
            static const QRegularExpression plain(QStringLiteral("^[+-]?\\d*(\\.(\\d*))?$"));
            const auto match = plain.match(t);
            if (!match.hasMatch() || match.capturedLength(2) > f.decimals)
                throw invalidField(QStringLiteral("The field %1 must be a number with at most %2 decimals.")
                                       .arg(f.name)
                                       .arg(f.decimals));
        }
        return d;
    }
    case FieldKind::Flag:
        return flagValue(f.name, t) ? 1 : 0;
    case FieldKind::Date: {
        // Both tests are needed: the pattern fixes the number of digits, and QDate turns down days
        // that do not exist, such as 2023-02-30.
        static const QRegularExpression pattern(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
        if (!pattern.match(t).hasMatch() || !QDate::fromString(t, QStringLiteral("yyyy-MM-dd")).isValid())
            throw invalidField(QStringLiteral("The field %1 must be a date written yyyy-MM-dd.").arg(f.name));
        return t;
    }
    case FieldKind::Reference: {
        // A deleted record still has its row, so the foreign key alone would accept it; the query
        // asks for a live one.
        const qint64 id = wholeNumber(f.name, t);
        const QVariant found = store.scalar(
            QStringLiteral("SELECT id FROM %1 WHERE id = ? AND deleted_at IS NULL").arg(f.references), {id});
        if (!found.isValid())
            throw invalidField(QStringLiteral("The field %1 does not name a record.").arg(f.name));
        return id;
    }
    // Requests do not bring pictures here, as fieldValues takes them from the file parts; only
    // seedMasterTable does. Text has already returned above and is listed to keep the switch
    // complete.
    case FieldKind::Text:
    case FieldKind::Picture:  // a sample's path as it stands
        break;
    }
    return text;
}

// The user who writes: the signed-in one. A user key that names somebody else is refused.
qint64 actingUser(const MasterTable &m, const Request &req) {
    if (!m.userKey.isEmpty())
        checkActingUser(req, m.userKey);
    // Writers store this id in the audit columns. Call this before changing anything, so that a
    // refused user key leaves no trace.
    return req.user().id;
}

// The id of the record a request names under `key` (the id key unless given); 404 when no live
// record of its scope has it.
qint64 requireRecord(const MasterTable &m, const Request &req, const QString &key = QString()) {
    // An update may name its record under a key of its own. updateRecord passes updateIdKey as it
    // is, and when that is empty the ordinary id key applies.
    const qint64 id = requireWholeNumber(req, key.isEmpty() ? m.idKey : key);
    const Scope scope = scopeOf(m, req);
    // The id is bound first because its question mark comes before those of the scope. A deleted
    // record, or another owner's where there is an owner column, gives the same 404 as an id that
    // was never used.
    const QVariant found = req.ctx().store().scalar(
        QStringLiteral("SELECT t.id FROM %1 t WHERE t.id = ? AND %2").arg(m.table, scope.where),
        QVariantList{id} + scope.binds);
    if (!found.isValid())
        throw ApiError(404, QStringLiteral("No %1 has the id %2.").arg(m.noun).arg(id));
    return id;
}

// A picture of the body, checked, to be written once the whole request has been found good.
struct PendingPicture {
    QString column;
    QByteArray bytes;
    QString extension;
};

using ColumnValues = QList<QPair<QString, QVariant>>;

// Pictures are kept apart from the columns because they have no path yet. savePictures gives them
// one and adds it to the columns just before the statement is built.
struct FieldValues {
    ColumnValues columns;
    QList<PendingPicture> pictures;
};

// The last file part named after a picture field, checked to be a picture; nullopt when the
// body has none. The client's file name is never used.
std::optional<PendingPicture> pictureOf(const MasterField &f, const Request &req) {
    const UploadedFile *file = nullptr;
    for (const UploadedFile &u : req.files()) {
        if (u.field == f.name)
            file = &u;
    }
    if (!file)
        return std::nullopt;
    if (file->bytes.size() > kPictureBytes)
        throw invalidField(QStringLiteral("The picture %1 may be at most %2 bytes.").arg(f.name).arg(kPictureBytes));
    const QByteArray format = file->pictureFormat;
    static const QSet<QByteArray> accepted{"png", "jpeg", "jpg", "gif", "bmp", "webp"};
    // The side limit is tested before the decoding result, so a recognised picture that is too
    // large in pixels is told so instead of being called no picture.
    if (accepted.contains(format) && !withinPictureSides(*file))
        throw invalidField(
            QStringLiteral("The picture %1 may be at most %2 x %2 pixels.").arg(f.name).arg(kMostPictureSide));
    if (!accepted.contains(format) || !file->decodes)
        throw invalidField(QStringLiteral("The file %1 is not a picture (PNG, JPEG, GIF, BMP or WebP).").arg(f.name));
    // The extension comes from the detected format, with jpeg shortened to jpg, so the stored name
    // does not depend on what the client called the file.
    return PendingPicture{f.name, file->bytes, format == "jpeg" ? QStringLiteral("jpg") : QString::fromLatin1(format)};
}

// The declared fields that the body carries, as column values. With `adding`, fields it leaves
// out take their fallback or are empty (a required one is refused).
FieldValues fieldValues(const MasterTable &m, const Request &req, bool adding) {
    Store &store = req.ctx().store();
    FieldValues out;
    for (const MasterField &f : m.fields) {
        if (f.kind == FieldKind::Picture) {
            // When adding, a missing picture becomes NULL. When updating, it adds nothing, and the
            // stored picture stays as it is.
            if (auto picture = pictureOf(f, req))
                out.pictures.append(std::move(*picture));
            else if (adding)
                out.columns.append({f.name, QVariant()});
            continue;
        }
        // A field missing from the body and a field sent empty are different things. On an update
        // the first is skipped and keeps its stored value, while the second goes through
        // columnValue and is cleared or refused. On an add, a labour agency sent without "waiter"
        // takes the fallback "0", which is then checked and converted like sent text.
        auto text = f.kind == FieldKind::Text ? textField(req, f.name) : bodyText(req, f.name);
        if (!text && adding)
            text = f.fallback;
        if (!text) {
            if (adding && f.required)
                throw missingField(f.name);
            if (adding)
                out.columns.append({f.name, QVariant()});
            continue;
        }
        out.columns.append({f.name, columnValue(store, f, *text)});
    }
    return out;
}

// The file of a stored picture path "uploads/<table>/<name>" of this table; empty for any other
// text (a path elsewhere, a name with separators).
QString pictureFile(const MasterTable &m, const Context &ctx, const QString &stored) {
    // The result is handed to QFile::remove, so only a plain name directly in this table's folder
    // is accepted. For the table labour, "uploads/labour/a.png" maps to labour/a.png under the
    // uploads folder, while "uploads/labour/../a.png" gives an empty result because of the
    // separator.
    const QString prefix = QStringLiteral("uploads/%1/").arg(m.table);
    if (!stored.startsWith(prefix))
        return {};
    const QString name = stored.mid(prefix.size());
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        return {};
    return ctx.uploadsDir() + QLatin1Char('/') + m.table + QLatin1Char('/') + name;
}

// The pictures of record `id` that `pictures` replace (or that its deletion clears): each file
// goes once the change is committed, when no record of the table (a deleted one included) names
// it any more.
void removeReplacedPictures(const MasterTable &m, Request &req, qint64 id, const QList<PendingPicture> &pictures) {
    Store &store = req.ctx().store();
    for (const PendingPicture &p : pictures) {
        // The old path is read from the row itself, so this must run before the UPDATE overwrites
        // or clears it. Both updateRecord and removeRecord keep to that order.
        const QString old =
            store.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE id = ?").arg(p.column, m.table), {id}).toString();
        const QString file = pictureFile(m, req.ctx(), old);
        if (file.isEmpty())
            continue;
        // The removal waits for the commit because a file cannot be brought back if the
        // transaction fails. The declaration and the paths are captured by value, as the hook runs
        // after this function has returned. By then the row holds its new value, so a match means
        // some row still uses the old file.
        req.afterCommit([&store, m, column = p.column, old, file] {
            const bool named =
                store.scalar(QStringLiteral("SELECT id FROM %1 WHERE %2 = ? LIMIT 1").arg(m.table, column), {old})
                    .isValid();
            if (!named)
                QFile::remove(file);
        });
    }
}

// Writes the pictures under uploads/<table>/ with names of their own; their paths join `values`.
// A file written here goes again when the request's transaction is rolled back.
void savePictures(const MasterTable &m, Request &req, const QList<PendingPicture> &pictures, ColumnValues &values) {
    // Without pictures no folder is made, so a table that has none leaves nothing on disk.
    if (pictures.isEmpty())
        return;
    const QString folder = req.ctx().uploadsDir() + QLatin1Char('/') + m.table;
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot create the picture folder");
    for (const PendingPicture &p : pictures) {
        const QString name = QUuid::createUuid().toString(QUuid::Id128) + QLatin1Char('.') + p.extension;
        // QSaveFile writes to a temporary file and renames it on commit, so a failed or short
        // write does not leave half a picture under the final name.
        QSaveFile file(folder + QLatin1Char('/') + name);
        if (!file.open(QIODevice::WriteOnly) || file.write(p.bytes) != p.bytes.size() || !file.commit())
            throw std::runtime_error("cannot write a picture");
        // Registered straight after each file rather than after the loop: if the second picture
        // fails, the first is already due for removal on rollback.
        req.afterRollback([path = file.fileName()] { QFile::remove(path); });
        bool replaced = false;
        const QString path = QStringLiteral("uploads/%1/%2").arg(m.table, name);
        // A column that already has an entry is overwritten, because naming it twice would make
        // the INSERT invalid. The stored path has the prefix that pictureFile later looks for.
        for (auto &[column, value] : values) {
            if (column == p.column) {
                value = path;
                replaced = true;
            }
        }
        if (!replaced)
            values.append({p.column, path});
    }
}

// Uniqueness holds within the request's scope, so a deleted agency's name can be used again, and
// with an owner column two users may hold the same value. Only fields present in values are
// compared, which on an update means those the body carried. Pass self on an update, or a record
// saved with its name unchanged would collide with itself.
void checkUnique(const MasterTable &m, const Request &req, const ColumnValues &values, std::optional<qint64> self) {
    const Scope scope = scopeOf(m, req);
    for (const MasterField &f : m.fields) {
        if (!f.unique)
            continue;
        for (const auto &[column, value] : values) {
            // NULL counts as no value, so several records may leave an optional unique field
            // empty.
            if (column != f.name || value.isNull())
                continue;
            // Texts are compared without regard to letter case: with "Royal Waiters Group" stored,
            // "royal waiters group" is refused. SQLite's built-in lower changes ASCII letters
            // only. The binds follow the order of the question marks: scope, value, then the
            // excluded id.
            QString sql = QStringLiteral("SELECT t.id FROM %1 t WHERE %2 AND ").arg(m.table, scope.where) +
                          (f.kind == FieldKind::Text ? QStringLiteral("lower(t.%1) = lower(?)").arg(column)
                                                     : QStringLiteral("t.%1 = ?").arg(column));
            QVariantList binds = scope.binds;
            binds.append(value);
            if (self) {
                sql += QStringLiteral(" AND t.id <> ?");
                binds.append(*self);
            }
            if (req.ctx().store().scalar(sql, binds).isValid())
                throw invalidField(
                    QStringLiteral("Another %1 already has the %2 \"%3\".").arg(m.noun, column, value.toString()));
        }
    }
}

// A count of 3 gives "?, ?, ?". The count must equal the number of bound values, so both inserts
// pass the size of their column list.
QString placeholders(qsizetype count) {
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks.append(QStringLiteral("?"));
    return marks.join(QStringLiteral(", "));
}

Reply done(const QString &message, QJsonObject extra = {}) {
    // The two standard keys go in last and replace any of the same name in extra.
    extra.insert(QStringLiteral("status"), true);
    extra.insert(QStringLiteral("message"), message);
    return Reply::json(extra);
}

// ---- the operations --------------------------------------------------------------------------

Reply listRecords(const MasterTable &m, Request &req) {
    Store &store = req.ctx().store();
    // This scope is a copy that the search extends. The count and the row query both use it, so
    // the number of pages matches the filtered list.
    Scope scope = scopeOf(m, req);
    if (!m.searchKey.isEmpty()) {
        const QString term = bodyText(req, m.searchKey).value_or(QString()).trimmed();
        if (!term.isEmpty()) {
            QStringList anyField;
            for (const MasterField &f : m.fields) {
                if (!f.searchable)
                    continue;
                // instr looks for the term literally, so a % or _ typed by the user has no special
                // meaning as it would with LIKE. The term is bound once per searchable field, in
                // step with the question marks.
                anyField.append(QStringLiteral("instr(lower(t.%1), lower(?)) > 0").arg(f.name));
                scope.binds.append(term);
            }
            // The brackets keep the OR list together. Without them, a match in the second field
            // would bypass the test for deleted records and the owner.
            scope.where += QStringLiteral(" AND (%1)").arg(anyField.join(QStringLiteral(" OR ")));
        }
    }
    QString sql = selectRows(m) + QStringLiteral(" WHERE ") + scope.where + orderBy(m);
    QJsonObject answer{{QStringLiteral("status"), true}};
    if (!m.pageKey.isEmpty()) {
        const auto pageText = bodyText(req, m.pageKey);
        const qint64 page = pageText ? wholeNumber(m.pageKey, *pageText) : 1;
        if (page < 1)
            throw invalidField(QStringLiteral("The field %1 must be 1 or more.").arg(m.pageKey));
        const qint64 total =
            store.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 t WHERE %2").arg(m.table, scope.where), scope.binds)
                .toLongLong();
        // Adding pageSize - 1 rounds the division up. With 20 a page, 41 records give 60 / 20 = 3
        // pages and 40 give 59 / 20 = 2. An empty list gives 19 / 20 = 0, which is raised to 1.
        answer.insert(QStringLiteral("total_pages"), std::max<qint64>(1, (total + m.pageSize - 1) / m.pageSize));
        sql += QStringLiteral(" LIMIT ? OFFSET ?");
        // Appended only after the count has run, because the count has no question marks for them.
        // Page 3 at 20 a page skips 40 rows, and a page past the end answers with an empty list.
        scope.binds.append(m.pageSize);
        scope.binds.append((page - 1) * m.pageSize);
    }
    answer.insert(m.answerKey, store.rows(sql, scope.binds));
    return Reply::json(answer);
}

Reply singleRecord(const MasterTable &m, Request &req) {
    // This call has already applied the scope, so the select below needs only the id. The answer
    // is still an array, with one row in it.
    const qint64 id = requireRecord(m, req);
    const QJsonArray rows = req.ctx().store().rows(selectRows(m) + QStringLiteral(" WHERE t.id = ?"), {id});
    return Reply::json({{QStringLiteral("status"), true}, {m.answerKey, rows}});
}

Reply addRecord(const MasterTable &m, Request &req) {
    Store &store = req.ctx().store();
    const qint64 user = actingUser(m, req);
    FieldValues fields = fieldValues(m, req, true);
    ColumnValues &values = fields.columns;
    checkUnique(m, req, values, std::nullopt);
    if (!m.statusColumn.isEmpty()) {
        const auto status = bodyText(req, m.statusColumn);
        // A new record is enabled unless the body says otherwise.
        values.append({m.statusColumn, status ? (flagValue(m.statusColumn, *status) ? 1 : 0) : 1});
    }
    if (!m.ownerColumn.isEmpty())
        values.append({m.ownerColumn, user});
    if (!m.orderColumn.isEmpty()) {
        const Scope scope = scopeOf(m, req);
        // The new record goes to the end of the visible list: after four live records placed 1 to
        // 4 it gets 5, and in an empty list COALESCE turns the missing maximum into 0, so it gets
        // 1.
        values.append(
            {m.orderColumn, store.scalar(QStringLiteral("SELECT COALESCE(MAX(t.%1), 0) + 1 FROM %2 t WHERE %3")
                                             .arg(m.orderColumn, m.table, scope.where),
                                         scope.binds)});
    }
    const QString now = nowText();
    values.append({QStringLiteral("created_at"), now});
    values.append({QStringLiteral("created_by"), user});
    values.append({QStringLiteral("updated_at"), now});
    values.append({QStringLiteral("updated_by"), user});
    // Files are written after the checks of the body and of uniqueness, so a refused request has
    // put nothing on disk. It has to come before the loop below, which needs the paths among the
    // values.
    savePictures(m, req, fields.pictures, values);
    QStringList columns;
    QVariantList binds;
    for (const auto &[column, value] : values) {
        columns.append(column);
        binds.append(value);
    }
    const qint64 id = store.insert(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(m.table, columns.join(QStringLiteral(", ")), placeholders(columns.size())),
                                   binds);
    return done(QStringLiteral("%1 added.").arg(capitalised(m.noun)), {{QStringLiteral("id"), id}});
}

Reply updateRecord(const MasterTable &m, Request &req) {
    const qint64 user = actingUser(m, req);
    const qint64 id = requireRecord(m, req, m.updateIdKey);
    FieldValues fields = fieldValues(m, req, false);
    ColumnValues &values = fields.columns;
    checkUnique(m, req, values, id);
    if (!m.statusColumn.isEmpty()) {
        // A body without a status leaves the record enabled or disabled as it was; only an add has
        // a default for it.
        if (const auto status = bodyText(req, m.statusColumn))
            values.append({m.statusColumn, flagValue(m.statusColumn, *status) ? 1 : 0});
    }
    // These two entries also keep the SET list from being empty when the body carries no field at
    // all.
    values.append({QStringLiteral("updated_at"), nowText()});
    values.append({QStringLiteral("updated_by"), user});
    // This must come before the UPDATE, while the row still holds the old paths. Only pictures
    // that arrived with this request are in the list, so the others keep their files.
    removeReplacedPictures(m, req, id, fields.pictures);
    savePictures(m, req, fields.pictures, values);
    QStringList sets;
    QVariantList binds;
    for (const auto &[column, value] : values) {
        sets.append(column + QStringLiteral(" = ?"));
        binds.append(value);
    }
    // The id comes last because its question mark stands in the WHERE clause, after those of the
    // SET list.
    binds.append(id);
    req.ctx().store().exec(
        QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(m.table, sets.join(QStringLiteral(", "))), binds);
    return done(QStringLiteral("%1 updated.").arg(capitalised(m.noun)));
}

Reply removeRecord(const MasterTable &m, Request &req) {
    const qint64 user = actingUser(m, req);
    const qint64 id = requireRecord(m, req);
    // The deleted record keeps no picture: each file goes once the change is committed, when no
    // other record names it, so that deleting leaves no file behind that nothing can reach.
    QList<PendingPicture> pictures;
    QString sets = QStringLiteral("deleted_at = ?, deleted_by = ?");
    for (const MasterField &f : m.fields) {
        if (f.kind == FieldKind::Picture) {
            // Only the column name matters here, since removeReplacedPictures reads neither the
            // bytes nor the extension.
            pictures.append({f.name, {}, {}});
            sets += QStringLiteral(", %1 = NULL").arg(f.name);
        }
    }
    // The order matters: the statement below sets the picture columns to NULL, and after it the
    // paths could no longer be read.
    removeReplacedPictures(m, req, id, pictures);
    req.ctx().store().exec(QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(m.table, sets), {nowText(), user, id});
    return done(QStringLiteral("%1 deleted.").arg(capitalised(m.noun)));
}

Reply switchStatus(const MasterTable &m, Request &req) {
    const qint64 user = actingUser(m, req);
    const qint64 id = requireRecord(m, req);
    const auto text = bodyText(req, m.statusColumn);
    if (!text)
        throw missingField(m.statusColumn);
    // The body states the wanted status instead of flipping the stored one, so sending the same
    // request twice ends in the same state.
    const bool enabled = flagValue(m.statusColumn, *text);
    req.ctx().store().exec(QStringLiteral("UPDATE %1 SET %2 = ?, updated_at = ?, updated_by = ? WHERE id = ?")
                               .arg(m.table, m.statusColumn),
                           {enabled ? 1 : 0, nowText(), user, id});
    return done(QStringLiteral("%1 %2.").arg(capitalised(m.noun),
                                             enabled ? QStringLiteral("enabled") : QStringLiteral("disabled")));
}

// Moves the record at one position of the list to another; the others keep their order.
Reply reorderRecords(const MasterTable &m, Request &req) {
    // Called for its check alone: a reorder records no user and leaves updated_at and updated_by
    // as they are.
    actingUser(m, req);
    Store &store = req.ctx().store();
    const qint64 from = requireWholeNumber(req, m.fromKey);
    const qint64 to = requireWholeNumber(req, m.toKey);
    const Scope scope = scopeOf(m, req);
    // Uses the same scope and order as listRecords, so position 0 is the first record of the
    // unfiltered list. On a paged list, positions count from the start of the whole list, not of
    // the page.
    const QJsonArray rows = store.rows(
        QStringLiteral("SELECT t.id FROM %1 t WHERE %2").arg(m.table, scope.where) + orderBy(m), scope.binds);
    QList<qint64> ids;
    for (const QJsonValue &row : rows)
        ids.append(row.toObject().value(QStringLiteral("id")).toInteger());
    if (ids.isEmpty())
        throw invalidField(QStringLiteral("There is no %1 to move.").arg(m.noun));
    // Both positions are checked before the move, because QList::move requires valid indexes. With
    // four records, 0 to 3 are accepted.
    for (const auto &[key, position] : {std::pair{m.fromKey, from}, std::pair{m.toKey, to}}) {
        if (position < 0 || position >= ids.size())
            throw invalidField(
                QStringLiteral("The field %1 must be a position from 0 to %2.").arg(key).arg(ids.size() - 1));
    }
    // Taking ids 7, 3, 9, 5 and moving position 0 to 2 gives 3, 9, 7, 5. The loop then writes the
    // places 1 to 4 to all of them, which also closes gaps left by deletions and separates rows
    // that shared a place.
    ids.move(from, to);
    for (qsizetype i = 0; i < ids.size(); ++i)
        store.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE id = ?").arg(m.table, m.orderColumn), {i + 1, ids[i]});
    return done(QStringLiteral("Order saved."));
}

}  // namespace

// Builds a bracketed SQL subquery, to be placed inside a larger statement, that estimates the size
// of the answer for the rows matching where. Each row counts 2000 bytes plus what answerTextBytes
// yields for its text columns, and COALESCE makes it 0 when no row matches. The condition must not
// be empty and refers to the table as t.
QString masterAnswerBytes(const MasterTable &master, const QString &where) {
    QStringList texts;
    for (const MasterField &f : master.fields)
        if (f.kind == FieldKind::Text)
            texts.append(QStringLiteral("t.") + f.name);
    // About 2 KB a record of keys, numbers, dates, a picture's path and the two audit names.
    const QString row = texts.isEmpty() ? QStringLiteral("2000") : QStringLiteral("2000 + ") + answerTextBytes(texts);
    return QStringLiteral("(SELECT COALESCE(SUM(%1), 0) FROM %2 t WHERE %3)").arg(row, master.table, where);
}

// Gives the select without a WHERE clause, so the caller adds its own, including the test for
// deleted records if it wants live ones only. Columns have to be named with the alias t, because
// the joined users table has an id and a name too.
QString masterSelect(const MasterTable &master) {
    checkDeclaration(master);
    return selectRows(master);
}

// Reads live records for code that has no request, so the owner column is not applied; a caller
// that needs it puts it in the condition. The brackets around where keep an OR inside it from
// reaching past the test for deleted records.
QJsonArray masterRows(Store &store, const MasterTable &master, const QString &where, const QVariantList &binds) {
    checkDeclaration(master);
    QString sql = selectRows(master) + QStringLiteral(" WHERE t.deleted_at IS NULL");
    if (!where.trimmed().isEmpty())
        sql += QStringLiteral(" AND (%1)").arg(where);
    return store.rows(sql + orderBy(master), binds);
}

// Can run at each start: the table and the indexes are created only if absent, and columns are
// added only where the table lacks them. It does not change the type of a column that already
// exists, nor drop one that is no longer declared.
void createMasterTable(Store &store, const MasterTable &m) {
    checkDeclaration(m);
    const QList<Column> columns = columnsOf(m);
    QStringList definitions{QStringLiteral("id INTEGER PRIMARY KEY AUTOINCREMENT")};
    for (const Column &c : columns) {
        // NOT NULL applies only when the table is created. The ALTER below leaves it out, because
        // SQLite would refuse such a column without a default; there, fieldValues is what enforces
        // a required field.
        const bool required = std::any_of(m.fields.cbegin(), m.fields.cend(),
                                          [&](const MasterField &f) { return f.name == c.name && f.required; });
        definitions.append(c.name + QLatin1Char(' ') + c.type + (required ? QStringLiteral(" NOT NULL") : QString()));
    }
    store.exec(
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(m.table, definitions.join(QStringLiteral(", "))));
    // A data folder made before a column was declared gets the column (empty in its old rows).
    QSet<QString> present;
    for (const QJsonValue &row : store.rows(QStringLiteral("PRAGMA table_info(%1)").arg(m.table)))
        present.insert(row.toObject().value(QStringLiteral("name")).toString());
    for (const Column &c : columns) {
        if (!present.contains(c.name))
            store.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(m.table, c.name, c.type));
    }
    // Records are read by what they belong to (a category's items, one query per category), and
    // a record's removal asks who names it: each reference is indexed, in an older data folder too.
    for (const MasterField &f : m.fields) {
        // A table "item" with a reference "categoryid" gets the index item_categoryid_ref.
        if (f.kind == FieldKind::Reference)
            store.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1_%2_ref ON %1 (%2)").arg(m.table, f.name));
    }
}

// Inserts the samples without looking for rows already there, so a second run would add them
// again. The table must exist, and any records the samples refer to must be stored first, because
// columnValue looks them up.
void seedMasterTable(Store &store, const MasterTable &m) {
    // MIN gives NULL when there is no admin, and the samples then have no creator, which the audit
    // columns allow.
    const QVariant creator = store.scalar(QStringLiteral("SELECT MIN(id) FROM users WHERE role = 'admin'"));
    const QString now = nowText();
    int place = 0;
    for (const MasterSample &sample : m.samples) {
        // Values are matched to fields by position, so the counts have to agree before the loop
        // indexes both lists. A labour sample has 4 texts plus 10 pairs of flag and rate, 24
        // values, for 4 + 10 x 2 = 24 fields.
        if (sample.values.size() != m.fields.size())
            badDeclaration(m, QStringLiteral("a sample row has %1 values for %2 fields")
                                  .arg(sample.values.size())
                                  .arg(m.fields.size()));
        QStringList columns;
        QVariantList binds;
        for (qsizetype i = 0; i < m.fields.size(); ++i) {
            columns.append(m.fields[i].name);
            binds.append(columnValue(store, m.fields[i], sample.values[i]));
        }
        if (!m.ownerColumn.isEmpty()) {
            columns.append(m.ownerColumn);
            binds.append(creator);
        }
        if (!m.orderColumn.isEmpty()) {
            columns.append(m.orderColumn);
            // Places start at 1, the same numbering that addRecord and reorderRecords use.
            binds.append(++place);
        }
        if (!m.statusColumn.isEmpty()) {
            columns.append(m.statusColumn);
            binds.append(sample.enabled ? 1 : 0);
        }
        columns.append({QStringLiteral("created_at"), QStringLiteral("created_by"), QStringLiteral("updated_at"),
                        QStringLiteral("updated_by")});
        binds << now << creator << now << creator;
        store.insert(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(m.table, columns.join(QStringLiteral(", ")), placeholders(columns.size())),
                     binds);
    }
}

void registerMasterOperations(Router &router, const MasterTable &master) {
    checkDeclaration(master);
    // A picture travels as a file part, and a body's file parts are read only under the file
    // fields its operation declares.
    for (const MasterField &f : master.fields) {
        if (f.kind != FieldKind::Picture)
            continue;
        for (const QString &operation : {master.operations.add, master.operations.update}) {
            // Checked at registration, so that a picture field missing from the operation's file
            // fields stops the start instead of being silently ignored in requests.
            if (!operation.isEmpty() && !fileFieldsOf(operation).contains(f.name))
                badDeclaration(master, QStringLiteral("picture %1 is not a file field of %2").arg(f.name, operation));
        }
    }
    // The handlers share one constant copy, which lives as long as any route holds it, so the
    // caller's declaration may go away after this call.
    const auto m = std::make_shared<const MasterTable>(master);
    const auto add = [&](const QString &operation, Reply (*handler)(const MasterTable &, Request &)) {
        // An empty operation name means the table does not offer that operation, and no route is
        // made. The routes ask for a bearer sign-in because the handlers depend on req.user().
        if (!operation.isEmpty())
            router.post(operation, Auth::Bearer, [m, handler](Request &req) { return handler(*m, req); });
    };
    const MasterOperations &ops = m->operations;
    add(ops.list, listRecords);
    add(ops.single, singleRecord);
    add(ops.add, addRecord);
    add(ops.update, updateRecord);
    add(ops.remove, removeRecord);
    add(ops.status, switchStatus);
    add(ops.reorder, reorderRecords);
}

// The lambdas hold copies of the declaration, since callers such as labourFeature pass a temporary
// that is gone before they run. Nothing is checked at this point: a bad declaration throws when
// the schema or the routes are set up. Without samples the seed step stays unset.
Feature masterFeature(const QString &area, const MasterTable &master) {
    Feature f;
    f.name = area;
    f.schema = [master](Store &store) { createMasterTable(store, master); };
    if (!master.samples.isEmpty())
        f.seed = [master](Context &ctx) { seedMasterTable(ctx.store(), master); };
    f.routes = [master](Router &router) { registerMasterOperations(router, master); };
    return f;
}

}  // namespace standin
