// Estimates, customer payments and event expenses.
//
// A customer's estimate is made of one line per live event of the customer (its final dish count,
// or the booked count while no final count is given, at the event's rate) and the hand-made
// "extra" lines kept here. Quantities are kept in hundredths and money in paise: a line's total
// is its quantity times its rate rounded to the paisa once, and the estimate's `grand_total` is
// the sum of the line totals. Only an administrator reads and writes estimates and payments.
//
// The expense lines of an event are recorded by any signed-in user; each user changes and
// deletes only the lines they recorded.
//
// Sample data: extra lines, payments and expense lines for some sample customers and events,
// with details in English, Hindi and Gujarati.

#include "accounts.h"
#include "context.h"
#include "features/feature.h"
#include "features/field_reading.h"
#include "features/sample_records.h"
#include "router.h"
#include "store.h"

#include <QDate>
#include <QJsonArray>
#include <cmath>

namespace standin {

namespace {

// Keeps three tables (extra estimate lines, customer payments, event expenses) and answers the
// requests that list, add, change and delete their rows. The helpers at the top turn request texts
// into whole hundredths or paise and back, so handlers add and compare integers and fractions
// appear only at the edges. A writing handler first checks the user and the ids, then reads the
// values, and touches the store last; each failed check throws, so a refused request writes
// nothing. Deleting only stamps `deleted_at`, which is why the queries on these tables filter on
// it. The handlers share no state but the store.
void createEstimateSchema(Store &store) {
    // Only the extra lines are stored; event lines are computed on each read, so a change to an
    // event shows in the estimate without any update here. `IF NOT EXISTS` leaves a table that is
    // already there untouched, so a column added to this text does not reach an existing database.
    store.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS estimate ("
                              " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                              " cusid INTEGER NOT NULL REFERENCES customer(id),"
                              " type TEXT NOT NULL DEFAULT 'extra', details TEXT,"
                              " qty_hundredths INTEGER NOT NULL DEFAULT 0, rate_paise INTEGER NOT NULL DEFAULT 0,"
                              " cdate TEXT,") +
               auditColumns() + QStringLiteral(")"));
    // `amount_paise` has no default, so an insert that leaves it out fails instead of recording a
    // payment of nothing.
    store.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS customerpayment ("
                              " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                              " cusid INTEGER NOT NULL REFERENCES customer(id),"
                              " amount_paise INTEGER NOT NULL, paydate TEXT, details TEXT,") +
               auditColumns() + QStringLiteral(")"));
    // `user_id` is the user who owns the line and is what the change and delete checks compare;
    // `created_by` from the audit columns is filled beside it but is not consulted for ownership.
    store.exec(
        QStringLiteral("CREATE TABLE IF NOT EXISTS eventpayment ("
                       " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                       " eventid INTEGER NOT NULL REFERENCES eventlist(id),"
                       " amount_paise INTEGER NOT NULL, payment_type TEXT, tra_type TEXT NOT NULL DEFAULT '0',"
                       " tra_details TEXT, notes TEXT, user_id INTEGER NOT NULL REFERENCES users(id), paydate TEXT,") +
        auditColumns() + QStringLiteral(")"));
}

// ---- numbers ---------------------------------------------------------------------------------

// A text of at least 0 with at most two decimals, in hundredths.
qint64 hundredths(const QString &key, const QString &text) {
    // Rounding, not truncating, is needed because decimal fractions are inexact in binary: 0.29 *
    // 100.0 gives 28.999999999999996, which a plain cast would turn into 28 instead of 29.
    return qint64(std::llround(moneyValue(key, text) * 100.0));
}

// qty (hundredths) x rate (paise), in paise, rounded half up once.
qint64 lineTotal(qint64 qty, qint64 rate) { return (qty * rate + 50) / 100; }

// Serves quantities and money alike, since both are held in hundredths. Whole values go out as
// integers and the others as fractions: 1500000 becomes 15000 and 33333 becomes 333.33. The
// division comes last, after all sums are done, so no floating-point error builds up in a total.
QJsonValue decimal(qint64 hundredthsValue) {
    if (hundredthsValue % 100 == 0)
        return QJsonValue(hundredthsValue / 100);
    return QJsonValue(double(hundredthsValue) / 100.0);
}

// The remainder is padded to two digits, or 45005 would read "450.5" instead of "450.05". It
// expects an amount of at least 0, because a negative remainder would put a second sign after the
// point.
QString paiseText(qint64 paise) {
    return QStringLiteral("%1.%2").arg(paise / 100).arg(paise % 100, 2, 10, QLatin1Char('0'));
}

// An event counts as live only while its customer is live too, hence the join: the event of a
// deleted customer answers 404 just as an unknown id does. The id is returned so that callers can
// check and read it in one step.
qint64 requireLiveEvent(const Request &req, const QString &key) {
    const qint64 id = requireWholeNumber(req, key);
    if (!req.ctx()
             .store()
             .scalar(QStringLiteral("SELECT e.id FROM eventlist e JOIN customer c ON c.id = e.customerid"
                                    " WHERE e.id = ? AND e.deleted_at IS NULL AND c.deleted_at IS NULL"),
                     {id})
             .isValid())
        throw ApiError(404, QStringLiteral("No event has the id %1.").arg(id));
    return id;
}

// Only an absent value is refused here. A text that is present but empty is returned as it is, and
// judging it is left to the caller's own conversion.
QString requiredText(const Request &req, const QString &key) {
    const auto t = bodyText(req, key);
    if (!t)
        throw missingField(key);
    return *t;
}

// A date-time text the application sends ("2025-03-05 00:00:00.000"), kept as "yyyy-MM-dd HH:mm:ss".
QString dateTimeValue(const Request &req, const QString &key) {
    // Trimmed before its length is looked at, so that blanks after a bare date are not taken for a
    // time.
    const QString text = requiredText(req, key).trimmed();
    const QDate day = dayValue(key, text);
    // A "yyyy-MM-dd" date has 10 characters, so a longer text is expected to carry a time and a
    // bare date gets midnight: "2025-03-05" is kept as "2025-03-05 00:00:00". The fixed width
    // matters, because `allPayments` sorts on this text and gets the order of time from it.
    const QString time = text.size() > 10 ? timeValue(key, text) : QStringLiteral("00:00:00");
    return day.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + time;
}

// ---- estimates -------------------------------------------------------------------------------

Reply singleEstimate(Request &req) {
    // Builds the answer in two passes, the events first and the extra lines after them, with both
    // adding to one running sum. The two kinds of line take their `id` from different tables, so
    // the same number can appear twice in one answer; `type` tells them apart.
    checkActingUser(req);
    const qint64 cusid = requireCustomer(req, QStringLiteral("cusid"));
    Store &store = req.ctx().store();
    QJsonArray lines;
    qint64 grand = 0;
    // The event's rate is turned into whole paise inside the query, so the arithmetic below works
    // on integers only. The event name comes by a left join, so an event without a matching name
    // still gives a line and still counts in the sum.
    const QJsonArray events =
        store.rows(QStringLiteral("SELECT e.id, e.customerid, n.name_eng, e.event_date, e.booked_dish, e.final_dish,"
                                  " CAST(ROUND(e.rate * 100) AS INTEGER) AS rate_paise, e.created_at, e.created_by"
                                  " FROM eventlist e LEFT JOIN event n ON n.id = e.event"
                                  " WHERE e.customerid = ? AND e.deleted_at IS NULL ORDER BY e.event_date, e.id"),
                   {cusid});
    for (const QJsonValue &v : events) {
        const QJsonObject e = v.toObject();
        // A final count that is null or 0 falls back to the booked count, since `toInteger` gives
        // 0 for null. With 180 booked and no final count the line is charged for 180 dishes; once
        // 200 is entered, for 200.
        const qint64 dishes = e.value("final_dish").toInteger() > 0 ? e.value("final_dish").toInteger()
                                                                    : e.value("booked_dish").toInteger();
        const qint64 rate = e.value("rate_paise").toInteger();
        // `lineTotal` expects hundredths, so the whole dish count is scaled up first: 200 dishes
        // at 35000 paise are lineTotal(20000, 35000) = 7000000 paise. Passing the bare count would
        // make the total a hundred times too small.
        const qint64 total = lineTotal(dishes * 100, rate);
        // The sum takes the rounded line total, so the grand total equals what a reader gets by
        // adding up the printed lines. Summing unrounded products could differ by a paisa.
        grand += total;
        lines.append(QJsonObject{{"id", e.value("id")},
                                 {"cusid", cusid},
                                 {"type", "event"},
                                 {"details", e.value("name_eng").toString() + QStringLiteral(" (") +
                                                 e.value("event_date").toString() + QLatin1Char(')')},
                                 {"qty", dishes},
                                 {"rate", decimal(rate)},
                                 {"cdate", e.value("event_date")},
                                 {"created_at", e.value("created_at")},
                                 {"created_by", e.value("created_by")},
                                 {"deleted_at", QJsonValue()},
                                 {"deleted_by", QJsonValue()},
                                 {"total", decimal(total)}});
    }
    // Extra lines come in the order they were added, not by date, and after all events whatever
    // their `cdate`.
    const QJsonArray extras = store.rows(
        QStringLiteral("SELECT id, cusid, type, details, qty_hundredths, rate_paise, cdate, created_at, created_by"
                       " FROM estimate WHERE cusid = ? AND deleted_at IS NULL ORDER BY id"),
        {cusid});
    for (const QJsonValue &v : extras) {
        const QJsonObject x = v.toObject();
        // Already in hundredths, so unlike the dish count it goes to `lineTotal` unscaled and is
        // turned into a decimal only for the answer: 50 is sent as 0.5.
        const qint64 qty = x.value("qty_hundredths").toInteger();
        const qint64 rate = x.value("rate_paise").toInteger();
        const qint64 total = lineTotal(qty, rate);
        grand += total;
        lines.append(QJsonObject{{"id", x.value("id")},
                                 {"cusid", cusid},
                                 {"type", x.value("type")},
                                 {"details", x.value("details")},
                                 {"qty", decimal(qty)},
                                 {"rate", decimal(rate)},
                                 {"cdate", x.value("cdate")},
                                 {"created_at", x.value("created_at")},
                                 {"created_by", x.value("created_by")},
                                 {"deleted_at", QJsonValue()},
                                 {"deleted_by", QJsonValue()},
                                 {"total", decimal(total)}});
    }
    const QJsonObject customer =
        store.row(QStringLiteral("SELECT name_eng, address, city, contact FROM customer WHERE id = ?"), {cusid})
            .value_or(QJsonObject{});
    return Reply::json({{"status", true}, {"data", lines}, {"grand_total", decimal(grand)}, {"customer", customer}});
}

// The values a caller may set on an extra line, checked and converted; `qty` is in hundredths and
// `rate` in paise, as the table holds them.
struct LineValues {
    QString details;
    qint64 qty;
    qint64 rate;
    QString cdate;
};

// Shared by adding and updating, so both accept exactly the same input. Details may be left out
// and become an empty text, while quantity, rate and date must be present. Zero is accepted for
// quantity and rate, unlike the amount of a payment.
LineValues lineValues(const Request &req) {
    // A missing `type` passes, but any other than "extra" is refused: event lines are derived from
    // the event itself, so there is no row here that could hold a change to one.
    if (const auto type = bodyText(req, QStringLiteral("type")); type && *type != QLatin1String("extra"))
        throw invalidField(QStringLiteral("Only extra lines are written here."));
    LineValues v;
    v.details = textField(req, QStringLiteral("details")).value_or(QString()).trimmed();
    v.qty = hundredths(QStringLiteral("qty"), requiredText(req, QStringLiteral("qty")));
    v.rate = hundredths(QStringLiteral("rate"), requiredText(req, QStringLiteral("rate")));
    v.cdate = dayValue(QStringLiteral("cdate"), requiredText(req, QStringLiteral("cdate"))).toString(Qt::ISODate);
    return v;
}

// The type is written as a literal in the statement and is not taken from the request, so each row
// added here is an extra line. One time stamp is taken for both audit pairs, so a line never
// changed since has equal `created_at` and `updated_at`.
Reply addEstimate(Request &req) {
    checkActingUser(req, QStringLiteral("created_by"));
    const qint64 cusid = requireCustomer(req, QStringLiteral("cusid"));
    const LineValues v = lineValues(req);
    const QString now = nowText();
    const qint64 id = req.ctx().store().insert(
        QStringLiteral("INSERT INTO estimate (cusid, type, details, qty_hundredths, rate_paise, cdate, created_at,"
                       " created_by, updated_at, updated_by) VALUES (?, 'extra', ?, ?, ?, ?, ?, ?, ?, ?)"),
        {cusid, v.details, v.qty, v.rate, v.cdate, now, req.user().id, now, req.user().id});
    return Reply::json({{"status", true}, {"message", "Estimate added."}, {"id", id}});
}

// Finds a live extra line and, when `cusid` is above 0, also demands that it belongs to that
// customer; passing 0 skips that part. A line of another customer gets the same 404 as an unknown
// id, so the answer does not tell the two cases apart.
qint64 requireExtraLine(const Request &req, qint64 cusid) {
    const qint64 id = requireWholeNumber(req, QStringLiteral("id"));
    const QVariant owner = req.ctx().store().scalar(
        QStringLiteral("SELECT cusid FROM estimate WHERE id = ? AND deleted_at IS NULL"), {id});
    if (!owner.isValid() || (cusid > 0 && owner.toLongLong() != cusid))
        throw ApiError(404, QStringLiteral("No estimate line has the id %1.").arg(id));
    return id;
}

// The statement can match on the id alone because `requireExtraLine` has already tied the line to
// the customer. Dropping the `cusid` argument there would let a request naming one customer change
// a line of another.
Reply updateEstimate(Request &req) {
    checkActingUser(req, QStringLiteral("created_by"));
    const qint64 cusid = requireCustomer(req, QStringLiteral("cusid"));
    const qint64 id = requireExtraLine(req, cusid);
    const LineValues v = lineValues(req);
    req.ctx().store().exec(
        QStringLiteral("UPDATE estimate SET details = ?, qty_hundredths = ?, rate_paise = ?, cdate = ?,"
                       " updated_at = ?, updated_by = ? WHERE id = ?"),
        {v.details, v.qty, v.rate, v.cdate, nowText(), req.user().id, id});
    return Reply::json({{"status", true}, {"message", "Estimate updated."}});
}

Reply deleteEstimate(Request &req) {
    checkActingUser(req, QStringLiteral("deleted_by"));
    // The request names no customer here, so 0 asks for the line by its id alone. A line already
    // deleted is not found, so deleting twice answers 404 and keeps the first `deleted_at` and
    // `deleted_by`.
    const qint64 id = requireExtraLine(req, 0);
    req.ctx().store().exec(QStringLiteral("UPDATE estimate SET deleted_at = ?, deleted_by = ? WHERE id = ?"),
                           {nowText(), req.user().id, id});
    return Reply::json({{"status", true}, {"message", "Estimate deleted."}});
}

// ---- customer payments -----------------------------------------------------------------------

const QString kPaymentSelect = QStringLiteral(
    "SELECT p.id, p.cusid, p.amount_paise, p.paydate, p.details, p.created_by, p.created_at, p.deleted_at,"
    " p.deleted_by, u.name AS created_by_name FROM customerpayment p LEFT JOIN users u ON u.id = p.created_by"
    " WHERE p.deleted_at IS NULL");

// `take` removes the paise column while reading it, so the answer carries the money once, as text:
// `amount_paise` 2500050 becomes `amount` "25000.50".
QJsonObject paymentRow(QJsonObject p) {
    p.insert("amount", paiseText(p.take("amount_paise").toInteger()));
    return p;
}

// Sorted by payment date, with the id settling payments of the same moment in the order they were
// recorded. A customer without payments gets an empty list, not an error.
Reply allPayments(Request &req) {
    const qint64 cusid = requireCustomer(req, QStringLiteral("cusid"));
    QJsonArray out;
    for (const QJsonValue &v :
         req.ctx().store().rows(kPaymentSelect + QStringLiteral(" AND p.cusid = ? ORDER BY p.paydate, p.id"), {cusid}))
        out.append(paymentRow(v.toObject()));
    return Reply::json({{"status", true}, {"customerpayment", out}});
}

// The store gives an invalid value when no row matches, which covers both an unknown id and a
// deleted payment.
qint64 requirePayment(const Request &req) {
    const qint64 id = requireWholeNumber(req, QStringLiteral("paymentid"));
    if (!req.ctx()
             .store()
             .scalar(QStringLiteral("SELECT id FROM customerpayment WHERE id = ? AND deleted_at IS NULL"), {id})
             .isValid())
        throw ApiError(404, QStringLiteral("No payment has the id %1.").arg(id));
    return id;
}

// Answers a list of one row under `payment`, not a bare object. The id is checked first so that a
// missing payment is a 404 and not an empty list.
Reply singlePayment(Request &req) {
    const qint64 id = requirePayment(req);
    QJsonArray out;
    for (const QJsonValue &v : req.ctx().store().rows(kPaymentSelect + QStringLiteral(" AND p.id = ?"), {id}))
        out.append(paymentRow(v.toObject()));
    return Reply::json({{"status", true}, {"payment", out}});
}

// A payment or expense amount: above 0, at most two decimals.
qint64 positiveAmount(const Request &req) {
    // The test is made on the whole paise, so it judges the very value that is stored: "0" and
    // "0.00" both give 0 and are refused, and "0.01" gives 1, the smallest amount accepted.
    const qint64 paise = hundredths(QStringLiteral("amount"), requiredText(req, QStringLiteral("amount")));
    if (paise <= 0)
        throw invalidField(QStringLiteral("The amount must be above 0."));
    return paise;
}

// Customer, amount and date are settled before the insert, and only the details may be left out.
// The user recorded is the signed-in one, not an id taken from the request body.
Reply addPayment(Request &req) {
    checkActingUser(req);
    const qint64 cusid = requireCustomer(req, QStringLiteral("cusid"));
    const qint64 amount = positiveAmount(req);
    const QString paydate = dateTimeValue(req, QStringLiteral("paydate"));
    const QString details = textField(req, QStringLiteral("details")).value_or(QString()).trimmed();
    const QString now = nowText();
    const qint64 id = req.ctx().store().insert(
        QStringLiteral("INSERT INTO customerpayment (cusid, amount_paise, paydate, details, created_at, created_by,"
                       " updated_at, updated_by) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {cusid, amount, paydate, details, now, req.user().id, now, req.user().id});
    return Reply::json({{"status", true}, {"message", "Payment added."}, {"id", id}});
}

// `requirePayment` proves only that the payment exists. That it belongs to the named customer is
// settled by the update itself, through `cusid` in its WHERE clause.
Reply updatePayment(Request &req) {
    checkActingUser(req);
    const qint64 cusid = requireCustomer(req, QStringLiteral("cusid"));
    const qint64 id = requirePayment(req);
    const qint64 amount = positiveAmount(req);
    const QString paydate = dateTimeValue(req, QStringLiteral("paydate"));
    const QString details = textField(req, QStringLiteral("details")).value_or(QString()).trimmed();
    const int changed = req.ctx().store().exec(
        QStringLiteral("UPDATE customerpayment SET amount_paise = ?, paydate = ?, details = ?, updated_at = ?,"
                       " updated_by = ? WHERE id = ? AND cusid = ?"),
        {amount, paydate, details, nowText(), req.user().id, id, cusid});
    // No row changed means the payment belongs to another customer, since its existence was
    // checked above. Without this test such a request would answer success with nothing written.
    if (changed == 0)
        throw ApiError(404, QStringLiteral("The payment %1 is not a payment of the customer %2.").arg(id).arg(cusid));
    return Reply::json({{"status", true}, {"message", "Payment updated."}});
}

// The row stays in the table with its amount; the stamp alone takes it out of the lists and makes
// later requests for this id answer 404.
Reply deletePayment(Request &req) {
    checkActingUser(req);
    const qint64 id = requirePayment(req);
    req.ctx().store().exec(QStringLiteral("UPDATE customerpayment SET deleted_at = ?, deleted_by = ? WHERE id = ?"),
                           {nowText(), req.user().id, id});
    return Reply::json({{"status", true}, {"message", "Payment deleted."}});
}

// ---- event expenses --------------------------------------------------------------------------

// Every value as text, as the service sends them.
QJsonObject asTexts(const QJsonObject &row) {
    QJsonObject out;
    for (auto it = row.begin(); it != row.end(); ++it) {
        const QJsonValue v = it.value();
        out.insert(it.key(), v.isNull() ? QJsonValue()
                                        : QJsonValue(v.isDouble() ? QString::number(v.toInteger()) : v.toString()));
    }
    return out;
}

// An event without expenses answers an empty list, while an event that is deleted, or whose
// customer is, answers 404 before any line is read.
Reply allEventPayments(Request &req) {
    const qint64 eventid = requireLiveEvent(req, QStringLiteral("eventid"));
    QJsonArray out;
    const QJsonArray rows = req.ctx().store().rows(
        QStringLiteral("SELECT p.id, p.amount_paise, p.tra_type, p.tra_details, p.notes, p.user_id,"
                       " u.name AS username, p.created_at FROM eventpayment p LEFT JOIN users u ON u.id = p.user_id"
                       " WHERE p.eventid = ? AND p.deleted_at IS NULL ORDER BY p.id"),
        {eventid});
    for (const QJsonValue &v : rows) {
        QJsonObject row = v.toObject();
        // Must come before `asTexts`: turned into text directly, 45050 paise would go out as
        // "45050" instead of "450.50".
        row.insert("amount", paiseText(row.take("amount_paise").toInteger()));
        out.append(asTexts(row));
    }
    return Reply::json({{"status", true}, {"data", out}});
}

// Pairs a checked expense id with the user who recorded it, so that the ownership test needs no
// second query.
struct ExpenseLine {
    qint64 id;
    qint64 owner;
};

// Only finds the line and its owner and does not judge who is asking, because reading is open to
// users who did not record it. Handlers that write must call `requireOwnExpense` next.
ExpenseLine requireExpense(const Request &req) {
    const qint64 id = requireWholeNumber(req, QStringLiteral("id"));
    const QVariant owner = req.ctx().store().scalar(
        QStringLiteral("SELECT user_id FROM eventpayment WHERE id = ? AND deleted_at IS NULL"), {id});
    if (!owner.isValid())
        throw ApiError(404, QStringLiteral("No expense line has the id %1.").arg(id));
    return {id, owner.toLongLong()};
}

// Compares the signed-in user with the line's `user_id` and looks at no role, so an administrator
// is refused on another user's line as well. `what` is the verb put into the message, such as
// "change" or "delete".
void requireOwnExpense(const Request &req, const ExpenseLine &line, const QString &what) {
    if (line.owner != req.user().id)
        throw ApiError(403, QStringLiteral("Only the user who recorded an expense line may %1 it.").arg(what));
}

// No ownership test is made, so any user who gets past the route may read a line. The second query
// need not filter on `deleted_at`, as `requireExpense` has just done so.
Reply singleEventPayment(Request &req) {
    const ExpenseLine line = requireExpense(req);
    QJsonArray out;
    const QJsonArray rows = req.ctx().store().rows(
        QStringLiteral("SELECT p.amount_paise, p.paydate, p.tra_type, p.tra_details, p.notes, p.payment_type,"
                       " u.name AS created_by_name, p.created_at FROM eventpayment p"
                       " LEFT JOIN users u ON u.id = p.user_id WHERE p.id = ?"),
        {line.id});
    for (const QJsonValue &v : rows) {
        QJsonObject row = v.toObject();
        row.insert("amount", paiseText(row.take("amount_paise").toInteger()));
        out.append(asTexts(row));
    }
    return Reply::json({{"status", true}, {"data", out}});
}

// The checked values of an expense line. The event and the owner are left out on purpose of use:
// they come from their own checks and an update does not alter them.
struct ExpenseValues {
    qint64 amount;
    QString paymentType, traType, details, notes, paydate;
};

ExpenseValues expenseValues(const Request &req) {
    ExpenseValues v;
    v.amount = positiveAmount(req);
    v.paymentType = bodyText(req, QStringLiteral("payment_type")).value_or(QString()).trimmed();
    v.traType = bodyText(req, QStringLiteral("tra_type")).value_or(QStringLiteral("0")).trimmed();
    // An empty `tra_type` is treated like a missing one. This must happen before the number check,
    // so that a form sending the field blank gets "0" and is not judged on an empty text.
    if (v.traType.isEmpty())
        v.traType = QStringLiteral("0");
    // Called only for its check and its result is dropped: a text that is not a whole number is
    // refused, while the column keeps the text itself.
    wholeNumber(QStringLiteral("tra_type"), v.traType);
    v.details = textField(req, QStringLiteral("tra_details")).value_or(QString()).trimmed();
    v.notes = textField(req, QStringLiteral("notes")).value_or(QString()).trimmed();
    v.paydate = dateTimeValue(req, QStringLiteral("paydate"));
    return v;
}

// The signed-in user is written both as `user_id` and as `created_by`; the first of them makes
// that user the only one who can change or delete the line later.
Reply addEventPayment(Request &req) {
    checkActingUser(req);
    const qint64 eventid = requireLiveEvent(req, QStringLiteral("eventid"));
    const ExpenseValues v = expenseValues(req);
    const QString now = nowText();
    const qint64 id = req.ctx().store().insert(
        QStringLiteral("INSERT INTO eventpayment (eventid, amount_paise, payment_type, tra_type, tra_details, notes,"
                       " user_id, paydate, created_at, created_by, updated_at, updated_by)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {eventid, v.amount, v.paymentType, v.traType, v.details, v.notes, req.user().id, v.paydate, now, req.user().id,
         now, req.user().id});
    return Reply::json({{"status", true}, {"message", "Expense added."}, {"id", id}});
}

Reply updateEventPayment(Request &req) {
    checkActingUser(req);
    const qint64 eventid = requireLiveEvent(req, QStringLiteral("eventid"));
    const ExpenseLine line = requireExpense(req);
    // Ownership is tested before the new values are read, so another user gets 403 whatever else
    // the request holds. The update leaves `user_id` alone, and so the line keeps its owner.
    requireOwnExpense(req, line, QStringLiteral("change"));
    const ExpenseValues v = expenseValues(req);
    const int changed = req.ctx().store().exec(
        QStringLiteral("UPDATE eventpayment SET amount_paise = ?, payment_type = ?, tra_type = ?, tra_details = ?,"
                       " notes = ?, paydate = ?, updated_at = ?, updated_by = ? WHERE id = ? AND eventid = ?"),
        {v.amount, v.paymentType, v.traType, v.details, v.notes, v.paydate, nowText(), req.user().id, line.id,
         eventid});
    // The line exists and belongs to the user by now, so an unchanged table means the request
    // named a different event from the line's own. A line cannot be moved to another event this
    // way.
    if (changed == 0)
        throw ApiError(404,
                       QStringLiteral("The expense line %1 is not a line of the event %2.").arg(line.id).arg(eventid));
    return Reply::json({{"status", true}, {"message", "Expense updated."}});
}

// Needs only the line's id, not its event, so an owner can delete a line even when the event
// itself is no longer live.
Reply deleteEventPayment(Request &req) {
    checkActingUser(req);
    const ExpenseLine line = requireExpense(req);
    requireOwnExpense(req, line, QStringLiteral("delete"));
    req.ctx().store().exec(QStringLiteral("UPDATE eventpayment SET deleted_at = ?, deleted_by = ? WHERE id = ?"),
                           {nowText(), req.user().id, line.id});
    return Reply::json({{"status", true}, {"message", "Expense deleted."}});
}

// ---- sample data -----------------------------------------------------------------------------

struct SampleExtra {
    const char *customer;
    const char *details;
    int qtyHundredths;
    int ratePaise;
};

const SampleExtra kExtras[] = {
    {"Ramesh Patel", "Extra sweets (मिठाई)", 50, 33333},
    {"Ramesh Patel", "Decoration", 100, 1500000},
    {"Priya Desai", "Live counter (લાઇવ કાઉન્ટર)", 200, 450050},
    {"Amit Shah", "Transport", 100, 250000},
};

// `daysBefore` counts back from the day of seeding, so the sample payments look recent whenever
// the data is made.
struct SamplePayment {
    const char *customer;
    int amountPaise;
    int daysBefore;
    const char *details;
};

const SamplePayment kPayments[] = {
    {"Ramesh Patel", 5000000, 20, "Advance by cheque"},
    {"Ramesh Patel", 2500050, 5, "નકદ (cash)"},
    {"Priya Desai", 10000000, 15, "अग्रिम भुगतान"},
};

// The event is found through the customer's name and the recording user through a role, since
// neither id is fixed.
struct SampleExpense {
    const char *customer;
    const char *role;  // who recorded it
    int amountPaise;
    const char *details;
    const char *notes;
};

const SampleExpense kExpenses[] = {
    {"Ramesh Patel", "admin", 1200000, "Vegetables", "Paid to the market"},
    {"Ramesh Patel", "staff", 45050, "ચા-નાસ્તો", ""},
    {"Priya Desai", "manager", 300000, "टेंट", "Half paid"},
};

// Customers, events and users must be in the store before this runs, because a sample whose
// customer, event or user is not found is left out silently. Nothing looks for rows added earlier,
// so a second run would add the samples again.
void seedSamples(Context &ctx) {
    Store &store = ctx.store();
    const QVariant admin = sampleAuthor(store);
    const QString now = nowText();
    const QDate today = QDate::currentDate();
    // `MIN(id)` picks one customer when several share a name. It also yields a row holding null
    // when none matches, which is why the callers test `isNull` and not `isValid`.
    const auto customerId = [&](const char *name) {
        return store.scalar(QStringLiteral("SELECT MIN(id) FROM customer WHERE name_eng = ? AND deleted_at IS NULL"),
                            {utf8(name)});
    };
    for (const SampleExtra &x : kExtras) {
        const QVariant customer = customerId(x.customer);
        if (customer.isNull())
            continue;
        store.insert(
            QStringLiteral("INSERT INTO estimate (cusid, type, details, qty_hundredths, rate_paise, cdate,"
                           " created_at, created_by) VALUES (?, 'extra', ?, ?, ?, ?, ?, ?)"),
            {customer, utf8(x.details), x.qtyHundredths, x.ratePaise, today.toString(Qt::ISODate), now, admin});
    }
    for (const SamplePayment &p : kPayments) {
        const QVariant customer = customerId(p.customer);
        if (customer.isNull())
            continue;
        // The time is appended by hand to give the same "yyyy-MM-dd HH:mm:ss" shape that
        // `dateTimeValue` stores, so sample and entered payments sort together.
        store.insert(QStringLiteral("INSERT INTO customerpayment (cusid, amount_paise, paydate, details, created_at,"
                                    " created_by) VALUES (?, ?, ?, ?, ?, ?)"),
                     {customer, p.amountPaise, today.addDays(-p.daysBefore).toString(Qt::ISODate) + " 00:00:00",
                      utf8(p.details), now, admin});
    }
    for (const SampleExpense &e : kExpenses) {
        const QVariant event =
            store.scalar(QStringLiteral("SELECT MIN(e.id) FROM eventlist e JOIN customer c ON c.id = e.customerid"
                                        " WHERE c.name_eng = ? AND e.deleted_at IS NULL"),
                         {utf8(e.customer)});
        // The recording user is the owner of the line, so only that user can change this sample,
        // not the sample author used for the other two tables.
        const QVariant user = store.scalar(
            QStringLiteral("SELECT MIN(id) FROM users WHERE role = ? AND deleted_at IS NULL"), {utf8(e.role)});
        if (event.isNull() || user.isNull())
            continue;
        store.insert(QStringLiteral("INSERT INTO eventpayment (eventid, amount_paise, payment_type, tra_type,"
                                    " tra_details, notes, user_id, paydate, created_at, created_by)"
                                    " VALUES (?, ?, '', '0', ?, ?, ?, ?, ?, ?)"),
                     {event, e.amountPaise, utf8(e.details), utf8(e.notes), user, now, now, user});
    }
}

}  // namespace

// Hands over the schema function, the seeding function and the routes together. Every route asks
// for a bearer sign-in; finer rules, such as who owns an expense line, are applied inside the
// handlers, so a new route gets none of them by being listed here.
Feature estimatesFeature() {
    return {QStringLiteral("estimates"), createEstimateSchema, seedSamples, {}, [](Router &r) {
                r.post(QStringLiteral("getsingleestimate"), Auth::Bearer, singleEstimate);
                r.post(QStringLiteral("addsingleestimate"), Auth::Bearer, addEstimate);
                r.post(QStringLiteral("updateestimate"), Auth::Bearer, updateEstimate);
                r.post(QStringLiteral("deleteestimate"), Auth::Bearer, deleteEstimate);
                r.post(QStringLiteral("getallpayment"), Auth::Bearer, allPayments);
                r.post(QStringLiteral("getsinglepayment"), Auth::Bearer, singlePayment);
                r.post(QStringLiteral("addpayment"), Auth::Bearer, addPayment);
                r.post(QStringLiteral("updatepayment"), Auth::Bearer, updatePayment);
                r.post(QStringLiteral("deletepayment"), Auth::Bearer, deletePayment);
                r.post(QStringLiteral("getalleventpayment"), Auth::Bearer, allEventPayments);
                r.post(QStringLiteral("getsingleeventpayment"), Auth::Bearer, singleEventPayment);
                r.post(QStringLiteral("addeventpayment"), Auth::Bearer, addEventPayment);
                r.post(QStringLiteral("updateeventpayment"), Auth::Bearer, updateEventPayment);
                r.post(QStringLiteral("deleteevnetpayment"), Auth::Bearer, deleteEventPayment);
            }};
}

}  // namespace standin
