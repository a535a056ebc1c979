// The dashboard: the account's settings (`dashboard`), the counters (`dashboarddetails`), the
// month summary of the calendars (`geteventsummarybymonth`) and the events of a day
// (`geteventsbydate`).

#include "account_settings.h"
#include "context.h"
#include "features/feature.h"
#include "router.h"
#include "store.h"

#include <QDate>
#include <QJsonArray>
#include <QRegularExpression>

namespace standin {

namespace {

// Keys of the dashboard answer's user object that come from the account's settings.
const char *const kAccountUserKeys[] = {
    "img_version",  "page_line",  "android",        "ios",          "windows",        "web",
    "notes_eng",    "notes_hin",  "notes_oth",      "cusnamecolor", "cusdetailcolor", "categorycolor",
    "catitemcolor", "notescolor", "catdetailcolor", "ingcolor",     "coverline",      "showcover",
    "shownotes",
};

// Both checks are needed: the pattern fixes the digits and their widths, and the date check
// refuses days that do not exist. "2024-02-30" fits the pattern but is refused with 422.
QDate requireDay(const Request &req, const QString &key) {
    const QString text = req.requireText(key);
    static const QRegularExpression pattern(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QDate day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!pattern.match(text).hasMatch() || !day.isValid())
        throw ApiError(422, QStringLiteral("The field %1 must be a date written yyyy-MM-dd.").arg(key));
    return day;
}

// Returns the first day of the month, the form monthSummary expects. Text that misses the pattern
// gives a null date, so the one validity check refuses both "2024-5" and "2024-13".
QDate requireMonth(const Request &req, const QString &key) {
    const QString text = req.requireText(key);
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{2})$"));
    const auto match = pattern.match(text);
    const QDate first = match.hasMatch() ? QDate(match.captured(1).toInt(), match.captured(2).toInt(), 1) : QDate();
    if (!first.isValid())
        throw ApiError(422, QStringLiteral("The field %1 must be a month written yyyy-MM.").arg(key));
    return first;
}

// One entry per day of the month that has events: event_date, total_events and, as texts, the
// numbers of events whose menu is confirmed and not confirmed.
QJsonArray monthSummary(Store &store, const QDate &firstDay) {
    // The range includes the first day and excludes the first of the next month, so no month
    // length is needed: December 2024 runs from 2024-12-01 to before 2025-01-01. Joining the
    // customer leaves out events whose customer is deleted. Each event falls in exactly one of the
    // two sums, so together they equal total_events.
    QJsonArray days = store.rows(QStringLiteral("SELECT e.event_date, COUNT(*) AS total_events,"
                                                " SUM(CASE WHEN e.menu_confirm = 1 THEN 1 ELSE 0 END) AS confirm_menu,"
                                                " SUM(CASE WHEN e.menu_confirm = 1 THEN 0 ELSE 1 END) AS not_confirm"
                                                " FROM eventlist e JOIN customer c ON c.id = e.customerid"
                                                " WHERE e.deleted_at IS NULL AND c.deleted_at IS NULL"
                                                " AND e.event_date >= ? AND e.event_date < ?"
                                                " GROUP BY e.event_date ORDER BY e.event_date"),
                                 {firstDay.toString(QStringLiteral("yyyy-MM-dd")),
                                  firstDay.addMonths(1).toString(QStringLiteral("yyyy-MM-dd"))});
    // toObject returns a copy, so the changed object has to be written back into the array. Only
    // the two menu counts become text; total_events stays a number.
    for (qsizetype i = 0; i < days.size(); ++i) {
        QJsonObject d = days[i].toObject();
        for (const char *key : {"confirm_menu", "not_confirm"})
            d.insert(QLatin1String(key), QString::number(d.value(QLatin1String(key)).toInteger()));
        days[i] = d;
    }
    return days;
}

qint64 count(Store &store, const QString &sql) { return store.scalar(sql).toLongLong(); }

// The user_id field is checked before any account data is read, and the profile is then looked up
// by the signed-in user's id, not by the value sent.
Reply dashboard(Request &req) {
    req.requireOwnUserId(QStringLiteral("user_id"));
    const Context &ctx = req.ctx();
    Store &store = ctx.store();
    QJsonObject user = signInProfile(ctx, req.user().id);
    // insert replaces an existing key, so an account setting wins over a profile value of the same
    // name.
    for (const char *key : kAccountUserKeys)
        user.insert(QLatin1String(key), accountSetting(store, QLatin1String(key)));
    // Profile pictures are served from here; `photo` is the file name under this address.
    user.insert(QStringLiteral("imageurl"), ctx.uploadUrl(QStringLiteral("profile/")));
    const QJsonObject about{
        {"title", accountSetting(store, QStringLiteral("about_title"))},
        {"content", accountSetting(store, QStringLiteral("about_content"))},
        {"email", accountSetting(store, QStringLiteral("about_email"))},
        {"mobile", accountSetting(store, QStringLiteral("about_mobile"))},
        {"website", ctx.origin()},
    };
    return Reply::json({{"status", true}, {"user", user}, {"about", about}});
}

// The two unconfirmed counts cover events of all dates, while events_per_day covers only the
// current month. With sample data seeded into another month, the counts still include those events
// but the day list does not.
Reply dashboardDetails(Request &req) {
    Store &store = req.ctx().store();
    // Ends in "AND " so that each caller can append a single condition. An event counts as live
    // only while neither it nor its customer is deleted.
    const QString liveEvents = QStringLiteral(
        "SELECT COUNT(*) FROM eventlist e JOIN customer c ON c.id = e.customerid"
        " WHERE e.deleted_at IS NULL AND c.deleted_at IS NULL AND ");
    // Taken from the server's local clock, so the server's time zone decides when the month
    // changes.
    const QDate today = QDate::currentDate();
    return Reply::json({
        {"status", true},
        {"event_not_confirm_count", count(store, liveEvents + QStringLiteral("e.event_confirm <> 1"))},
        {"menu_not_confirm_count", count(store, liveEvents + QStringLiteral("e.menu_confirm <> 1"))},
        {"active_item_count",
         count(store, QStringLiteral("SELECT COUNT(*) FROM item WHERE deleted_at IS NULL AND isdisable = 1"))},
        {"active_category_count",
         count(store, QStringLiteral("SELECT COUNT(*) FROM category WHERE deleted_at IS NULL AND isdisable = 1"))},
        {"events_per_day", monthSummary(store, QDate(today.year(), today.month(), 1))},
    });
}

// Shares monthSummary with dashboardDetails, so for the current month both answers give the same
// entries; change the entry format there and both follow.
Reply eventSummaryByMonth(Request &req) {
    const QDate first = requireMonth(req, QStringLiteral("month"));
    return Reply::json({{"status", true}, {"data", monthSummary(req.ctx().store(), first)}});
}

// The inner join drops events of deleted customers, while the LEFT JOIN keeps events without an
// event name, whose name fields are then null. Deletion of the event name is not tested, so an
// event still shows a name marked as deleted. Events at the same time are ordered by id, which
// keeps the order stable.
Reply eventsByDate(Request &req) {
    const QDate day = requireDay(req, QStringLiteral("date"));
    const QJsonArray events = req.ctx().store().rows(
        QStringLiteral("SELECT e.id, e.customerid,"
                       " c.name_eng AS customer_name_eng, c.name_hin AS customer_name_hin,"
                       " c.name_oth AS customer_name_oth, e.event AS event_id,"
                       " n.name_eng AS event_name_eng, n.name_hin AS event_name_hin,"
                       " n.name_oth AS event_name_oth, e.event_date, e.event_time, e.booked_dish,"
                       " e.final_dish, e.rate, e.menu_confirm, e.event_confirm, e.venue"
                       " FROM eventlist e JOIN customer c ON c.id = e.customerid"
                       " LEFT JOIN event n ON n.id = e.event"
                       " WHERE e.deleted_at IS NULL AND c.deleted_at IS NULL AND e.event_date = ?"
                       " ORDER BY e.event_time, e.id"),
        {day.toString(QStringLiteral("yyyy-MM-dd"))});
    return Reply::json({{"status", true}, {"data", events}});
}

}  // namespace

// Supplies routes only, with no schema or seeding step of its own, so the handlers rely on tables
// created elsewhere, among them those of cateringRecordsFeature. All four routes ask for a bearer
// token; dashboard depends on that for req.user().
Feature dashboardFeature() {
    return {QStringLiteral("dashboard"), {}, {}, {}, [](Router &r) {
                r.post(QStringLiteral("dashboard"), Auth::Bearer, dashboard);
                r.post(QStringLiteral("dashboarddetails"), Auth::Bearer, dashboardDetails);
                r.post(QStringLiteral("geteventsummarybymonth"), Auth::Bearer, eventSummaryByMonth);
                r.post(QStringLiteral("geteventsbydate"), Auth::Bearer, eventsByDate);
            }};
}

}  // namespace standin
