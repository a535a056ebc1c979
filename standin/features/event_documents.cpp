// The menu of one event as the event documents read it: `data`, the rows in reading order
// (a "CATEGORY" heading, then its dishes as "item" rows; with ingredients each dish is followed
// by its "ing" row; with details each heading by its "catdetails" row), and `event`, the header
// values (customer and event names in three languages, date, time, venue, booked dishes, rate).
// The event is named by `evtid`; an event that is not there answers 404.

#include "context.h"
#include "features/feature.h"
#include "features/field_reading.h"
#include "router.h"
#include "store.h"

#include <QJsonArray>

namespace standin {

namespace {

enum class Shape { simple, withIngredients, withDetail };

QJsonObject eventHeader(Store &store, qint64 id) {
    const QJsonArray rows = store.rows(
        QStringLiteral("SELECT c.name_eng AS cus_eng, c.name_hin AS cus_hin, c.name_oth AS cus_oth,"
                       " n.name_eng AS evt_eng, n.name_hin AS evt_hin, n.name_oth AS evt_oth,"
                       " e.event_date, e.event_time, e.venue, e.booked_dish, e.rate"
                       " FROM eventlist e JOIN customer c ON c.id = e.customerid LEFT JOIN event n ON n.id = e.event"
                       " WHERE e.id = ? AND e.deleted_at IS NULL AND c.deleted_at IS NULL"),
        {id});
    if (rows.isEmpty())
        throw ApiError(404, QStringLiteral("No event has the id %1.").arg(id));
    return rows.first().toObject();
}

Reply eventMenu(Request &req, Shape shape) {
    const qint64 id = requireWholeNumber(req, QStringLiteral("evtid"));
    Store &store = req.ctx().store();
    const QJsonObject event = eventHeader(store, id);
    const QJsonArray dishes = store.rows(
        QStringLiteral("SELECT c.id AS catid, c.cat_eng, c.cat_hin, c.cat_oth, c.eng_details, c.hin_details,"
                       " c.oth_details, i.name_eng, i.name_hin, i.name_oth, i.ing_eng, i.ing_hin, i.ing_oth"
                       " FROM eventmenu m JOIN item i ON i.id = m.itemid JOIN category c ON c.id = i.category"
                       " WHERE m.eventid = ? AND m.deleted_at IS NULL"
                       " ORDER BY c.sort, c.id, m.sort, m.id"),
        {id});
    QJsonArray data;
    qint64 category = -1;
    for (const QJsonValue &v : dishes) {
        const QJsonObject d = v.toObject();
        const auto take = [&d](const char *from) { return d.value(QLatin1String(from)); };
        if (d.value(QStringLiteral("catid")).toInteger() != category) {
            category = d.value(QStringLiteral("catid")).toInteger();
            data.append(QJsonObject{{"type", "CATEGORY"},
                                    {"cat_eng", take("cat_eng")},
                                    {"cat_hin", take("cat_hin")},
                                    {"cat_oth", take("cat_oth")}});
            if (shape == Shape::withDetail)
                data.append(QJsonObject{{"type", "catdetails"},
                                        {"eng_details", take("eng_details")},
                                        {"hin_details", take("hin_details")},
                                        {"oth_details", take("oth_details")}});
        }
        data.append(QJsonObject{{"type", "item"},
                                {"item_eng", take("name_eng")},
                                {"item_hin", take("name_hin")},
                                {"item_oth", take("name_oth")}});
        if (shape != Shape::simple)
            data.append(QJsonObject{{"type", "ing"},
                                    {"ing_eng", take("ing_eng")},
                                    {"ing_hin", take("ing_hin")},
                                    {"ing_oth", take("ing_oth")}});
    }
    return Reply::json({{"status", true}, {"data", data}, {"event", event}});
}

}  // namespace

Feature eventDocumentsFeature() {
    return {QStringLiteral("event-documents"), {}, {}, {}, [](Router &r) {
                r.post(QStringLiteral("getevent_menu_simple"), Auth::Bearer,
                       [](Request &req) { return eventMenu(req, Shape::simple); });
                r.post(QStringLiteral("getevent_menu_wtihing"), Auth::Bearer,
                       [](Request &req) { return eventMenu(req, Shape::withIngredients); });
                r.post(QStringLiteral("getevent_menu_withdetail"), Auth::Bearer,
                       [](Request &req) { return eventMenu(req, Shape::withDetail); });
            }};
}

}  // namespace standin
