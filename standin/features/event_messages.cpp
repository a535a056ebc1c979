// Event messages and the menu change log.
//
// Every event has a thread of short notes by the account's staff: `getmessage` answers the thread
// of `eventid` newest first ({id, eventid, userid, username, message, created_at}), `addmessage`
// adds one (multipart or form fields `message`, `eventid` and `userid`, the signed-in user's own
// id). `geteventlogs` answers the change log of an event's menu newest first ({id, eventid, itemid,
// item_name_eng, item_name_hin, item_name_oth, action, userid, username, log_time}); the menu
// operations write it (features/menu.cpp through logMenuChange) and keep each event's newest rows
// up to their most (newestKept() of table_growth.h).
//
// Sample data: a short thread in English, Hindi and Gujarati for the first sample events, and a
// "created" row for every item of the seeded menus.

#include "features/event_messages.h"

#include "accounts.h"
#include "context.h"
#include "features/feature.h"
#include "features/field_reading.h"
#include "features/sample_records.h"
#include "router.h"
#include "store.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

namespace standin {

namespace {

void createMessageSchema(Store &store) {
    store.exec(
        QStringLiteral("CREATE TABLE IF NOT EXISTS eventmessage ("
                       " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                       " eventid INTEGER NOT NULL REFERENCES eventlist(id),"
                       " userid INTEGER REFERENCES users(id),"
                       " message TEXT NOT NULL,"
                       " created_at TEXT NOT NULL)"));
    store.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS eventmessage_event ON eventmessage (eventid)"));
    store.exec(
        QStringLiteral("CREATE TABLE IF NOT EXISTS eventlog ("
                       " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                       " eventid INTEGER NOT NULL REFERENCES eventlist(id),"
                       " itemid INTEGER REFERENCES item(id),"
                       " item_name_eng TEXT, item_name_hin TEXT, item_name_oth TEXT,"
                       " action TEXT NOT NULL,"
                       " userid INTEGER REFERENCES users(id),"
                       " log_time TEXT NOT NULL)"));
    store.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS eventlog_event ON eventlog (eventid)"));
}

// The live event that `eventid` names; 404 when there is none.
qint64 requireLiveEvent(const Request &req) {
    const qint64 id = requireWholeNumber(req, QStringLiteral("eventid"));
    if (!req.ctx()
             .store()
             .scalar(QStringLiteral("SELECT id FROM eventlist WHERE id = ? AND deleted_at IS NULL"), {id})
             .isValid())
        throw ApiError(404, QStringLiteral("No event has the id %1.").arg(id));
    return id;
}

Reply messagesOfEvent(Request &req) {
    const qint64 event = requireLiveEvent(req);
    const QJsonArray rows = req.ctx().store().rows(
        QStringLiteral("SELECT m.id, m.eventid, m.userid, u.name AS username, m.message, m.created_at"
                       " FROM eventmessage m LEFT JOIN users u ON u.id = m.userid"
                       " WHERE m.eventid = ? ORDER BY m.created_at DESC, m.id DESC"),
        {event});
    return Reply::json({{"status", true}, {"data", rows}});
}

Reply addMessage(Request &req) {
    req.requireOwnUserId(QStringLiteral("userid"));
    const qint64 event = requireLiveEvent(req);
    const QString message = textField(req, QStringLiteral("message")).value_or(QString());
    if (message.trimmed().isEmpty())
        throw invalidField(QStringLiteral("The field message must not be empty."));
    const qint64 id = req.ctx().store().insert(
        QStringLiteral("INSERT INTO eventmessage (eventid, userid, message, created_at) VALUES (?, ?, ?, ?)"),
        {event, req.user().id, message, nowText()});
    return Reply::json({{"status", true}, {"message", "Message sent."}, {"id", id}});
}

Reply logsOfEvent(Request &req) {
    const qint64 event = requireLiveEvent(req);
    const QJsonArray rows = req.ctx().store().rows(
        QStringLiteral("SELECT l.id, l.eventid, l.itemid, l.item_name_eng, l.item_name_hin, l.item_name_oth, l.action,"
                       " l.userid, u.name AS username, l.log_time"
                       " FROM eventlog l LEFT JOIN users u ON u.id = l.userid"
                       " WHERE l.eventid = ? ORDER BY l.log_time DESC, l.id DESC"),
        {event});
    return Reply::json({{"status", true}, {"data", rows}});
}

struct SampleMessage {
    const char *text;
    int minutesAgo;
    bool byStaff;
};

void seedMessages(Context &ctx) {
    Store &store = ctx.store();
    const QVariant admin = sampleAuthor(store);
    const QVariant staff =
        store.scalar(QStringLiteral("SELECT id FROM users WHERE role = 'staff' ORDER BY id LIMIT 1"));
    const QJsonArray events =
        store.rows(QStringLiteral("SELECT id FROM eventlist WHERE deleted_at IS NULL ORDER BY event_date, id LIMIT 3"));
    const SampleMessage thread[] = {
        {"Guests are now 350; please plan the buffet for that.", 2 * 24 * 60, false},
        {"ठीक है, रसोई को बता दिया है।", 2 * 24 * 60 - 45, true},
        {"મીઠાઈમાં કાજુ કતરી ઉમેરો.", 24 * 60, false},
        {"Stage decoration confirmed for 6 PM.", 90, true},
    };
    const QDateTime now = QDateTime::currentDateTime();
    for (const QJsonValue &e : events) {
        const qint64 event = e.toObject().value(QStringLiteral("id")).toInteger();
        for (const SampleMessage &m : thread) {
            const QVariant author = m.byStaff && staff.isValid() ? staff : admin;
            store.insert(
                QStringLiteral("INSERT INTO eventmessage (eventid, userid, message, created_at) VALUES (?, ?, ?, ?)"),
                {event, author, utf8(m.text),
                 now.addSecs(-60LL * m.minutesAgo).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
        }
    }
    // The seeded menus were made by the first administrator.
    const QJsonArray menu = store.rows(
        QStringLiteral("SELECT m.eventid, m.itemid, i.name_eng, i.name_hin, i.name_oth, m.created_at FROM eventmenu m"
                       " JOIN item i ON i.id = m.itemid WHERE m.deleted_at IS NULL ORDER BY m.eventid, m.sort, m.id"));
    for (const QJsonValue &v : menu) {
        const QJsonObject r = v.toObject();
        store.insert(
            QStringLiteral("INSERT INTO eventlog (eventid, itemid, item_name_eng, item_name_hin, item_name_oth,"
                           " action, userid, log_time) VALUES (?, ?, ?, ?, ?, 'created', ?, ?)"),
            {r.value(QStringLiteral("eventid")).toVariant(), r.value(QStringLiteral("itemid")).toVariant(),
             r.value(QStringLiteral("name_eng")).toVariant(), r.value(QStringLiteral("name_hin")).toVariant(),
             r.value(QStringLiteral("name_oth")).toVariant(), admin,
             r.value(QStringLiteral("created_at")).toString(nowText())});
    }
}

}  // namespace

void logMenuChange(Store &store, qint64 eventId, qint64 itemId, const QString &action, qint64 userId) {
    store.insert(QStringLiteral("INSERT INTO eventlog (eventid, itemid, item_name_eng, item_name_hin, item_name_oth,"
                                " action, userid, log_time)"
                                " SELECT ?, id, name_eng, name_hin, name_oth, ?, ?, ? FROM item WHERE id = ?"),
                 {eventId, action, userId, nowText(), itemId});
}

Feature eventMessagesFeature() {
    return {QStringLiteral("event-messages"), createMessageSchema, seedMessages, {}, [](Router &r) {
                r.post(QStringLiteral("getmessage"), Auth::Bearer, messagesOfEvent);
                r.post(QStringLiteral("addmessage"), Auth::Bearer, addMessage);
                r.post(QStringLiteral("geteventlogs"), Auth::Bearer, logsOfEvent);
            }};
}

}  // namespace standin
