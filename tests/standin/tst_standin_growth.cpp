// No table of the stand-in grows without bound, over real HTTP against its own declarations
// (table_growth.h, listMosts()): every table of its store is held by one of them; each write that
// replaces a list, saved a hundred times over as the application saves it, leaves as many rows
// as after its second save (no marked-deleted rows pile up); a log keeps its newest rows to its
// most (the menu's change log, a user's sign-ins, the oldest ending first) and its read stays
// well under the application's answer limit; the events of a day are held to their most, also
// when an event moves to that day; and a report over a range, a grocery list's events with every
// category, a customer's menus or the items with their recipes, too full for one answer, are
// refused before they are read. Every read of the catalogue declares how its answer is held: its
// longest answer, every list at its most and every text at its limit, is under the most a read
// answers, or the read is measured before it is read, and each measured read is filled past that
// most here, refused in words that say what to do, and answered once that is done.

#include "support/answer_limit.h"
#include "support/process_memory.h"
#include "body_limits.h"
#include "field_limits.h"
#include "list_mosts.h"
#include "roles.h"
#include "support/standin_session.h"
#include "table_growth.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <functional>

using namespace zestiva;
using namespace zestiva::test;

namespace {

constexpr int kSaves = 100;

// The measured reads that the tests above fill past the most a read answers, each in a test of
// its own; the others are filled by aReadTooFullForOneAnswerIsRefused.
const QStringList kFilledAbove{"eventreport",
                               "cookEvents",
                               "getlaboursummary",
                               "getcustomerevents_withcategory",
                               "getcustomer_menu_simple",
                               "getcustomer_menu_withing",
                               "getcustomer_menu_detail",
                               "getitemswithrecipe"};

// The name of a list as readBounds() names it.
QString listName(const char *table, const char *parentColumn) {
    return parentColumn ? QLatin1String(table) + QLatin1Char('.') + QLatin1String(parentColumn)
                        : QString::fromLatin1(table);
}

}  // namespace

class TestStandinGrowth : public QObject {
    Q_OBJECT

    StandinSession m_s;
    QSqlDatabase m_db;

    QSqlQuery run(const QString &sql, const QVariantList &binds = {}) {
        QSqlQuery q(m_db);
        q.prepare(sql);
        for (const QVariant &b : binds)
            q.addBindValue(b);
        if (!q.exec())
            qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return q;
    }
    QVariant scalar(const QString &sql, const QVariantList &binds = {}) {
        QSqlQuery q = run(sql, binds);
        return q.next() ? q.value(0) : QVariant();
    }
    QStringList ids(const QString &sql, const QVariantList &binds = {}) {
        QStringList out;
        QSqlQuery q = run(sql, binds);
        while (q.next())
            out.append(q.value(0).toString());
        return out;
    }
    QString me() const { return m_s.admin.idText(); }

    // A copy of the first live row of `table` with the texts of `full` at their limits (each
    // ending in `tag`, so that copies differ); its id.
    QString fullCopy(const char *table, std::initializer_list<const char *> full, const QString &tag) {
        const QString t = QLatin1String(table);
        run(QStringLiteral("DROP TABLE IF EXISTS temp.copied"));
        run(QStringLiteral("CREATE TEMP TABLE copied AS SELECT * FROM %1 WHERE deleted_at IS NULL ORDER BY id LIMIT 1")
                .arg(t));
        const QString id = scalar(QStringLiteral("SELECT MAX(id) + 1 FROM %1").arg(t)).toString();
        run(QStringLiteral("UPDATE temp.copied SET id = ?"), {id});
        for (const char *field : full)
            run(QStringLiteral("UPDATE temp.copied SET %1 = ?").arg(QLatin1String(field)),
                {textOf(standin::fieldLimit(table, field) - int(tag.size())) + tag});
        run(QStringLiteral("INSERT INTO %1 SELECT * FROM temp.copied").arg(t));
        run(QStringLiteral("DROP TABLE temp.copied"));
        return id;
    }

    // One save of a list as the application makes it, given the list's parent; true when every
    // request of it was answered 200.
    using Save = std::function<bool(const QString &parent)>;
    struct Case {
        std::function<QString()> parent;  // makes or finds the parent of the list
        Save save;
    };
    QHash<QString, Case> m_cases;

    static bool ok(const PlainResponse &r) {
        if (r.statusCode != 200)
            qWarning("%d %s", r.statusCode, r.body.left(300).constData());
        return r.statusCode == 200;
    }

    QString customerWithEvents() {
        return scalar(
                   "SELECT customerid FROM eventlist WHERE deleted_at IS NULL GROUP BY customerid"
                   " ORDER BY COUNT(*) DESC, customerid")
            .toString();
    }
    QString newGroceryList() {
        const PlainResponse list =
            m_s.form("addgrocerylist", {{"cusid", customerWithEvents()}, {"name", "Saved again"}, {"sort", "0"}});
        return ok(list) ? QString::number(list.json().value("id").toInteger()) : QString();
    }
    QString eventWithMenu() {
        return scalar("SELECT eventid FROM eventmenu WHERE deleted_at IS NULL GROUP BY eventid ORDER BY COUNT(*) DESC")
            .toString();
    }
    QString newEvent(const QString &day) {
        const PlainResponse added = m_s.json("addeventlist", eventBody(customerWithEvents(), day));
        return ok(added) ? QString::number(added.json().value("id").toInteger()) : QString();
    }
    QJsonObject eventBody(const QString &customer, const QString &day) {
        return {{"userid", me()},
                {"customerid", customer},
                {"event", scalar("SELECT MIN(id) FROM event WHERE deleted_at IS NULL").toString()},
                {"event_date", day},
                {"event_time", "12:00:00"},
                {"booked_dish", "100"},
                {"venue", "Town Hall"}};
    }

    void declareCases() {
        // A grocery list's quantities, sent whole.
        m_cases.insert("savegroceryitem",
                       {[this] { return newGroceryList(); },
                        [this](const QString &list) {
                            QJsonArray items;
                            for (const QString &g : ids("SELECT id FROM gitem WHERE deleted_at IS"
                                                        " NULL ORDER BY id LIMIT 20"))
                                items.append(QJsonObject{{"gitem", g}, {"gqty", 2}});
                            return ok(m_s.json("savegroceryitem", {{"glistid", list}, {"data", items}}));
                        }});
        // The events of a grocery list and each category's share: one event taken out of the
        // list (its tick undone) and every event saved again with its shares.
        const Save events = [this](const QString &list) {
            const PlainResponse read = m_s.form("getcustomerevents_withcategory", {{"glistid", list}});
            if (!ok(read))
                return false;
            QJsonArray data;
            for (const QJsonValue &v : read.json().value("data").toArray()) {
                QJsonObject e = v.toObject();
                QJsonArray shares;
                for (const QJsonValue &c : e.value("subcategory").toArray())
                    shares.append(QJsonObject{{"catid", c.toObject().value("catid")}, {"catper", 50}});
                data.append(QJsonObject{
                    {"glistid", list}, {"eventid", e.value("eventid")}, {"isselected", 1}, {"subcategory", shares}});
            }
            const QJsonObject first = read.json().value("data").toArray().first().toObject();
            if (first.value("id").toInteger() > 0 && !ok(m_s.form("resetgroceryevent", {{"evtid", idText(first)}})))
                return false;
            return ok(m_s.json("updatecustomerevents", {{"data", data}}));
        };
        m_cases.insert("updatecustomerevents", {[this] { return newGroceryList(); }, events});
        // An event's labour rows: one row deleted, the others sent back with their ids and a new
        // row with id 0.
        m_cases.insert(
            "insertupdatelabour",
            {[this] { return newEvent("2025-05-02"); },
             [this](const QString &event) {
                 const QJsonArray rows = m_s.list(m_s.json("getLabourData", {{"eventid", event}}), "labourdata");
                 QJsonArray list;
                 for (qsizetype i = 0; i < rows.size(); ++i) {
                     const QJsonObject r = rows[i].toObject();
                     if (i == 0) {
                         if (!ok(m_s.json("deleteLabourlist", {{"id", idText(r)}, {"userid", me()}})))
                             return false;
                         continue;
                     }
                     list.append(r);
                 }
                 while (list.size() < 3)
                     list.append(QJsonObject{{"id", 0},
                                             {"cusid", customerWithEvents()},
                                             {"eventid", event},
                                             {"labourtype", "waiter"},
                                             {"evtdate", "2025-05-02"},
                                             {"time", "12:00:00"},
                                             {"qty", 4},
                                             {"pqty", 3}});
                 return ok(m_s.json("insertupdatelabour", {{"labourlist", list}}));
             }});
        // An event's menu: the dishes taken out one by one and the same dishes put in again.
        m_cases.insert(
            "additemsinmenu",
            {[this] { return newEvent("2025-05-03"); },
             [this](const QString &event) {
                 const QJsonArray menu = m_s.list(m_s.json("getmenulist", {{"eventid", event}}), "menulist");
                 for (const QJsonValue &c : menu)
                     for (const QJsonValue &d : c.toObject().value("items").toArray())
                         if (!ok(m_s.json("deletemenuitem",
                                          {{"menuid", idText(d.toObject(), "menuid")}, {"userid", me()}})))
                             return false;
                 QJsonArray list;
                 for (const QString &item : ids("SELECT id FROM item WHERE deleted_at IS"
                                                " NULL ORDER BY id LIMIT 10"))
                     list.append(QJsonObject{{"itemid", item}, {"onoroff", "1"}});
                 return ok(m_s.json(
                     "additemsinmenu",
                     {{"evtid", event}, {"cusid", customerWithEvents()}, {"userid", me()}, {"menulist", list}}));
             }});
        // The cooks of an event's dishes.
        m_cases.insert("updatecooklist",
                       {[this] { return eventWithMenu(); },
                        [this](const QString &event) {
                            const QJsonArray menu = m_s.list(m_s.json("getmenulist", {{"eventid", event}}), "menulist");
                            const QString cook = scalar("SELECT MIN(id) FROM cook WHERE deleted_at IS NULL").toString();
                            QJsonArray list;
                            for (const QJsonValue &c : menu) {
                                QJsonArray items;
                                for (const QJsonValue &d : c.toObject().value("items").toArray())
                                    items.append(QJsonObject{
                                        {"menuid", d.toObject().value("menuid")}, {"cook", cook}, {"withmaterial", 1}});
                                list.append(QJsonObject{{"items", items}});
                            }
                            return ok(m_s.json("updatecooklist", {{"menulist", list}}));
                        }});
        // An event's managers: the assignment taken away (a manager unticked) and given again.
        m_cases.insert(
            "updateeventlist",
            {[this] { return newEvent("2025-05-04"); },
             [this](const QString &event) {
                 const QJsonArray managers =
                     m_s.list(m_s.json("getsingleeventlist", {{"eventlistid", event}}), "current_manager");
                 QJsonArray assign;
                 for (const QJsonValue &v : managers) {
                     const QJsonObject m = v.toObject();
                     if (m.value("id").toInteger() > 0 && !ok(m_s.json("deletemanager", {{"id", idText(m)}})))
                         return false;
                     assign.append(QJsonObject{{"id", 0},
                                               {"manager_id", m.value("manid")},
                                               {"evtid", event},
                                               {"cusid", customerWithEvents()}});
                 }
                 QJsonObject body = eventBody(customerWithEvents(), "2025-05-04");
                 body.insert("eventlistid", event);
                 body.insert("current_manager", assign);
                 return ok(m_s.json("updateeventlist", body));
             }});
        // A package's rows: one taken out and put in again, another changed.
        for (const QString &suffix : {QString(), QStringLiteral("_name")}) {
            const QString table = suffix.isEmpty() ? QStringLiteral("package") : QStringLiteral("package_name");
            const auto firstPackage = [this, table] {
                return scalar(QStringLiteral("SELECT packageid FROM %1_row WHERE deleted_at IS NULL GROUP BY packageid"
                                             " HAVING COUNT(*) >= 2 ORDER BY packageid")
                                  .arg(table))
                    .toString();
            };
            const Save rows = [this, suffix, table](const QString &package) {
                QSqlQuery q = run(QStringLiteral("SELECT id, menuid, menuqty FROM %1_row WHERE packageid = ?"
                                                 " AND deleted_at IS NULL ORDER BY id")
                                      .arg(table),
                                  {package});
                QList<QStringList> found;
                while (q.next())
                    found.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
                if (found.size() < 2)
                    return false;
                return ok(m_s.form("deleteSubPackage" + suffix, {{"id", found[0][0]}})) &&
                       ok(m_s.form("addSubPackage" + suffix, {{"userid", me()},
                                                              {"packageid", package},
                                                              {"menuid", found[0][1]},
                                                              {"menuqty", found[0][2]}})) &&
                       ok(m_s.form(
                           "updateSubPackage" + suffix,
                           {{"userid", me()}, {"id", found[1][0]}, {"menuid", found[1][1]}, {"menuqty", found[1][2]}}));
            };
            m_cases.insert("updateSubPackage" + suffix, {firstPackage, rows});
            m_cases.insert(
                "updatepackage" + suffix,
                {[] { return QString(); },
                 [this, table, suffix](const QString &) {
                     const QString id = scalar(QStringLiteral("SELECT MIN(id) FROM %1 WHERE"
                                                              " deleted_at IS NULL")
                                                   .arg(table))
                                            .toString();
                     return ok(m_s.json(
                         "updatepackage" + suffix,
                         {{"userid", me()}, {"packageid", id}, {"name_eng", "Saved again " + id}, {"rate", "420"}}));
                 }});
        }
        // A master's order: the first record moved to the second place.
        for (const standin::ReplaceWrite &w : standin::replaceWrites()) {
            const QString op = QLatin1String(w.operation);
            if (op.startsWith("reorder_"))
                m_cases.insert(op, {[] { return QString(); },
                                    [this, op](const QString &) {
                                        return ok(m_s.json(op, {{"oldIndex", 0}, {"newIndex", 1}, {"userid", me()}}));
                                    }});
        }
    }

    // Menu categories and items at their mosts and full texts, a customer of full names whose
    // events are at their most with their venues and notes at full texts, the first of them with
    // every such item in its menu; grocery items of full names, recipes of ten of the items naming
    // each of them, and two grocery lists of the customer: one with the first event ticked, one
    // with a full list of items saved. What the measured reads of menus, grocery lists and the
    // manager sheet are filled with; written into the store in one transaction and removed again
    // after each case.
    struct FullRecords {
        QMap<QString, qint64> last;  // the highest id of each table before
        QString event;  // the event of the full menu
        QString customer;  // the customer of the full events
        QString workedOutList;  // the grocery list whose items are worked out from its event
        QString tick;  // the row of that list that ticks the event
        QString savedList;  // the grocery list with its items saved
    };
    FullRecords m_full;

    static constexpr int kFullCategories = 500;
    static constexpr int kFullItems = 700;
    static constexpr int kFullGroceryItems = 1800;
    static constexpr int kRecipeItems = 10;
    static constexpr int kSavedItems = 2000;
    static inline const QStringList kFilledTables{"category",  "item",  "customer",   "eventlist",
                                                  "eventmenu", "unit",  "gcategory",  "gitem",
                                                  "recipe",    "glist", "glistevent", "glistitem"};

    // A copy of the row `id` of `table` (every column but the id); its id.
    QString copyOf(const QString &table, const QString &id) {
        QStringList columns;
        QSqlQuery info = run(QStringLiteral("PRAGMA table_info(%1)").arg(table));
        while (info.next())
            if (info.value(1).toString() != QLatin1String("id"))
                columns.append(info.value(1).toString());
        const QString list = columns.join(QLatin1Char(','));
        return run(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %1 WHERE id = ?").arg(table, list), {id})
            .lastInsertId()
            .toString();
    }

    bool fillFullRecords() {
        FullRecords f;
        for (const QString &table : kFilledTables)
            f.last.insert(table, scalar(QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM %1").arg(table)).toLongLong());
        const QString category = fullCopy(
            "category",
            {"cat_eng", "cat_hin", "cat_oth", "eng_details", "hin_details", "oth_details", "slot1", "slot2", "slot3"},
            "full");
        const QString item = fullCopy("item",
                                      {"name_eng", "name_hin", "name_oth", "ing_eng", "ing_hin", "ing_oth", "slot1",
                                       "slot2", "slot3", "with_eng", "with_hin", "with_oth"},
                                      "full");
        const QString unit = fullCopy("unit", {"unit_eng", "unit_hin", "unit_oth"}, "full");
        const QString groceryCategory = fullCopy("gcategory", {"cat_eng", "cat_hin", "cat_oth"}, "full");
        const QString groceryItem = fullCopy("gitem", {"name_eng", "name_hin", "name_oth"}, "full");
        const QString customer = fullCopy("customer", {"name_eng", "name_hin", "name_oth"}, "full");
        run("UPDATE category SET isdisable = 1 WHERE id = ?", {category});
        run("UPDATE item SET isdisable = 1, category = ? WHERE id = ?", {category, item});
        run("UPDATE gitem SET category = ?, unit = ? WHERE id = ?", {groceryCategory, unit, groceryItem});
        m_db.transaction();
        QStringList categories{category};
        while (categories.size() < kFullCategories)
            categories.append(copyOf("category", category));
        QStringList items{item};
        while (items.size() < kFullItems) {
            items.append(copyOf("item", item));
            run("UPDATE item SET category = ? WHERE id = ?",
                {categories.at(items.size() % kFullCategories), items.last()});
        }
        f.customer = customer;
        const QString event = scalar("SELECT MIN(id) FROM event WHERE deleted_at IS NULL").toString();
        QSqlQuery insert(m_db);
        insert.prepare(
            "INSERT INTO eventlist (customerid, event, event_date, event_time, venue, cook_note, labour_note,"
            " booked_dish, created_at) VALUES (?, ?, '2025-12-01', '12:00:00', ?, ?, ?, 100, '2025-01-01 00:00:00')");
        for (int i = 0; i < 200; ++i) {
            insert.addBindValue(f.customer);
            insert.addBindValue(event);
            for (const char *field : {"venue", "cook_note", "labour_note"})
                insert.addBindValue(textOf(standin::fieldLimit("eventlist", field)));
            if (!insert.exec())
                return false;
            if (i == 0)
                f.event = insert.lastInsertId().toString();
        }
        for (const QString &dish : items)
            run("INSERT INTO eventmenu (eventid, customerid, itemid, created_at) VALUES (?, ?, ?, '2025-01-01 00:00:00')",
                {f.event, f.customer, dish});
        QStringList groceryItems{groceryItem};
        while (groceryItems.size() < kFullGroceryItems)
            groceryItems.append(copyOf("gitem", groceryItem));
        for (int i = 0; i < kFullGroceryItems; ++i)
            run("INSERT INTO recipe (itemcode, catitem, qty, unit, created_at) VALUES (?, ?, 1, ?, '2025-01-01 00:00:00')",
                {items.at(i % kRecipeItems), groceryItems.at(i), unit});
        const auto list = [this, &f](const char *name) {
            return run("INSERT INTO glist (cusid, name, created_at) VALUES (?, ?, '2025-01-01 00:00:00')",
                       {f.customer, QLatin1String(name)})
                .lastInsertId()
                .toString();
        };
        f.workedOutList = list("Worked out");
        f.tick = run("INSERT INTO glistevent (cusid, glistid, evtid, isselected, created_at)"
                     " VALUES (?, ?, ?, 1, '2025-01-01 00:00:00')",
                     {f.customer, f.workedOutList, f.event})
                     .lastInsertId()
                     .toString();
        f.savedList = list("Saved");
        for (int i = 0; i < kSavedItems; ++i)
            run("INSERT INTO glistitem (glistid, cusid, gitem, gqty, sort, created_at)"
                " VALUES (?, ?, ?, 1, ?, '2025-01-01 00:00:00')",
                {f.savedList, f.customer, groceryItem, i});
        m_full = f;
        return m_db.commit();
    }

    void removeFullRecords() {
        m_db.transaction();
        for (auto it = m_full.last.cbegin(); it != m_full.last.cend(); ++it)
            run(QStringLiteral("DELETE FROM %1 WHERE id > ?").arg(it.key()), {it.value()});
        m_db.commit();
    }

    qint64 count(const QString &sql) { return scalar(sql).toLongLong(); }

    // A measured read filled past the most a read answers: the read, its refusal, and what its
    // refusal advises done, with the read that is then answered.
    struct TooFull {
        std::function<PlainResponse()> read;
        std::function<QString()> refusal;
        std::function<PlainResponse()> afterTheAdvice;
    };
    QHash<QString, TooFull> m_tooFull;

    void declareTooFull() {
        m_tooFull.insert("getcategorieswithitems",
                         {[this] { return m_s.form("getcategorieswithitems", {}); },
                          [this] {
                              return QStringLiteral(
                                         "The %1 menu categories with their %2 items hold too much for one answer:"
                                         " delete the items that are no longer used.")
                                  .arg(count("SELECT COUNT(*) FROM category WHERE deleted_at IS NULL"))
                                  .arg(count("SELECT COUNT(*) FROM item WHERE deleted_at IS NULL AND category IN"
                                             " (SELECT id FROM category WHERE deleted_at IS NULL)"));
                          },
                          [this] {
                              run("UPDATE item SET deleted_at = '2025-01-02 00:00:00' WHERE id > ?",
                                  {m_full.last.value("item")});
                              return m_s.form("getcategorieswithitems", {});
                          }});
        m_tooFull.insert(
            "getItemsbymenulist",
            {[this] {
                 return m_s.form("getItemsbymenulist", {{"eventid", m_full.event}});
             },
             [this] {
                 return QStringLiteral(
                            "The %1 enabled menu categories with their %2 items hold too much for one"
                            " answer: disable the categories and items the menus do not need.")
                     .arg(count("SELECT COUNT(*) FROM category WHERE deleted_at IS NULL AND isdisable = 1"))
                     .arg(count("SELECT COUNT(*) FROM item WHERE deleted_at IS NULL AND isdisable = 1 AND category IN"
                                " (SELECT id FROM category WHERE deleted_at IS NULL AND isdisable = 1)"));
             },
             [this] {
                 run("UPDATE category SET isdisable = 0 WHERE id > ?", {m_full.last.value("category")});
                 return m_s.form("getItemsbymenulist", {{"eventid", m_full.event}});
             }});
        m_tooFull.insert("getevent_menu_withdetail",
                         {[this] {
                              return m_s.form("getevent_menu_withdetail", {{"evtid", m_full.event}});
                          },
                          [] {
                              return QStringLiteral(
                                  "The menu of the event with its details holds too much for one"
                                  " answer: print it simple or with ingredients.");
                          },
                          [this] {
                              return m_s.form("getevent_menu_wtihing", {{"evtid", m_full.event}});
                          }});
        m_tooFull.insert(
            "getgrocerylistdata",
            {[this] {
                 return m_s.form("getgrocerylistdata", {{"listid", m_full.workedOutList}});
             },
             [] {
                 return QStringLiteral(
                            "The %1 grocery items that the list's events need hold too much for one answer:"
                            " take events out of the list.")
                     .arg(kFullGroceryItems);
             },
             [this] {
                 const PlainResponse untick = m_s.form("resetgroceryevent", {{"evtid", m_full.tick}});
                 return untick.statusCode == 200 ? m_s.form("getgrocerylistdata", {{"listid", m_full.workedOutList}})
                                                 : untick;
             }});
        m_tooFull.insert(
            "getsavedgroceryitem",
            {[this] {
                 return m_s.form("getsavedgroceryitem", {{"listid", m_full.savedList}});
             },
             [] {
                 return QStringLiteral(
                            "The %1 items saved with the grocery list hold too much for one answer: shorten"
                            " the names of its grocery items.")
                     .arg(kSavedItems);
             },
             [this] {
                 run("UPDATE gitem SET name_eng = 'Rice', name_hin = 'Rice', name_oth = 'Rice' WHERE id > ?",
                     {m_full.last.value("gitem")});
                 return m_s.form("getsavedgroceryitem", {{"listid", m_full.savedList}});
             }});
        m_tooFull.insert("getmanagerpdfdata",
                         {[this] {
                              return m_s.form("getmanagerpdfdata", {{"cusid", m_full.customer}});
                          },
                          [] {
                              return QStringLiteral(
                                  "The manager sheet of the customer's 200 events holds too much for one answer:"
                                  " shorten the events' notes or take dishes out of their menus.");
                          },
                          [this] {
                              run("UPDATE eventlist SET cook_note = '', labour_note = '' WHERE customerid = ?",
                                  {m_full.customer});
                              return m_s.form("getmanagerpdfdata", {{"cusid", m_full.customer}});
                          }});
    }

    qint64 rowsOf(const standin::ReplaceWrite &w, const QString &parent) {
        if (!w.parentColumn)
            return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(w.table)).toLongLong();
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(w.table, w.parentColumn), {parent})
            .toLongLong();
    }

private slots:
    void initTestCase() {
        QVERIFY(m_s.start());
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("growth"));
        m_db.setDatabaseName(m_s.dbPath());
        QVERIFY(m_db.open());
        run(QStringLiteral("PRAGMA busy_timeout = 10000"));
        declareCases();
        declareTooFull();
    }
    void cleanupTestCase() {
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("growth"));
    }

    // Every table of the store is held by a declaration; every write of the catalogue that sends
    // a list in place of one it keeps (a list-sized body, not an add) and every new order of a
    // master is declared as replacing, and this test saves each of those.
    void everyTableAndReplacingWriteIsDeclared() {
        QSet<QString> held;
        for (const standin::ListMost &l : standin::listMosts())
            held.insert(l.table);
        for (const standin::NewestKept &n : standin::newestKept())
            held.insert(n.table);
        for (const standin::TableHeld &t : standin::tablesHeld())
            held.insert(t.table);
        const QStringList tables =
            ids("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
        QVERIFY(tables.size() > 20);
        for (const QString &t : tables)
            QVERIFY2(held.contains(t), qPrintable("no most holds the table " + t));

        QSet<QString> replacing;
        for (const standin::ReplaceWrite &w : standin::replaceWrites()) {
            replacing.insert(w.operation);
            QVERIFY2(m_cases.contains(w.operation), w.operation);
        }
        for (const QString &op : standin::operationsWithRoles()) {
            if (op.startsWith("reorder_test"))  // the masters of the stand-in's own tests
                continue;
            const bool list = standin::bodyLimitOf(op) == standin::kListBodyBytes && !op.startsWith("add");
            if (list || op.startsWith("reorder_"))
                QVERIFY2(replacing.contains(op), qPrintable(op + " replaces a list and is not declared"));
        }
    }

    // Each replacing write, saved a hundred times over, holds no more rows than after its
    // second save: what it replaces is changed in place or removed, never left marked.
    void theHundredthSaveLeavesNoMoreRowsThanTheSecond_data() {
        QTest::addColumn<int>("entry");
        for (int i = 0; i < standin::replaceWrites().size(); ++i) {
            const standin::ReplaceWrite &w = standin::replaceWrites().at(i);
            QTest::addRow("%s: %s", w.operation, w.table) << i;
        }
    }
    void theHundredthSaveLeavesNoMoreRowsThanTheSecond() {
        QFETCH(int, entry);
        const standin::ReplaceWrite &w = standin::replaceWrites().at(entry);
        const Case c = m_cases.value(w.operation);
        const QString parent = c.parent();
        QVERIFY(!w.parentColumn || !parent.isEmpty());
        QVERIFY(c.save(parent));
        QVERIFY(c.save(parent));
        const qint64 second = rowsOf(w, parent);
        QVERIFY(second > 0);
        for (int i = 2; i < kSaves; ++i)
            QVERIFY2(c.save(parent), qPrintable(QString::number(i)));
        QCOMPARE(rowsOf(w, parent), second);
        const auto &removed = standin::tablesWithoutDeletedRows();
        if (std::any_of(removed.begin(), removed.end(), [&](const char *t) { return qstrcmp(t, w.table) == 0; }))
            QCOMPARE(
                scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE deleted_at IS NOT NULL").arg(w.table)).toInt(), 0);
    }

    // A log filled to its most keeps its newest rows when its write adds one more: the oldest
    // goes, and the read of the whole log stays well under the answer limit.
    void aLogKeepsItsNewestRows_data() {
        QTest::addColumn<int>("entry");
        for (int i = 0; i < standin::newestKept().size(); ++i)
            QTest::addRow("%s", standin::newestKept().at(i).what) << i;
    }
    void aLogKeepsItsNewestRows() {
        QFETCH(int, entry);
        const standin::NewestKept &n = standin::newestKept().at(entry);
        const QString table = QLatin1String(n.table);
        QString parent;
        std::function<bool()> addOne;
        std::function<bool()> oldestStillWorks;
        if (table == "eventlog") {
            parent = newEvent("2025-05-06");
            const QString item = scalar("SELECT MIN(id) FROM item WHERE deleted_at IS NULL").toString();
            // The item's names at their limits, as the log copies them.
            QVERIFY(
                run("UPDATE item SET name_eng = ?, name_hin = ?, name_oth = ? WHERE id = ?",
                    {textOf(standin::fieldLimit("item", "name_eng")), textOf(standin::fieldLimit("item", "name_hin")),
                     textOf(standin::fieldLimit("item", "name_oth")), item})
                    .numRowsAffected() == 1);
            m_db.transaction();
            QSqlQuery insert(m_db);
            insert.prepare(
                "INSERT INTO eventlog (eventid, itemid, item_name_eng, item_name_hin, item_name_oth, action,"
                " userid, log_time) SELECT ?, id, name_eng, name_hin, name_oth, 'created', ?,"
                " '2025-01-01 00:00:00' FROM item WHERE id = ?");
            for (int i = 0; i < n.most; ++i) {
                insert.addBindValue(parent);
                insert.addBindValue(me());
                insert.addBindValue(item);
                QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
            }
            m_db.commit();
            addOne = [this, parent, item] {
                return ok(m_s.json("additemsinmenu",
                                   {{"evtid", parent},
                                    {"userid", me()},
                                    {"menulist", QJsonArray{QJsonObject{{"itemid", item}, {"onoroff", "1"}}}}}));
            };
        } else {
            QCOMPARE(table, QStringLiteral("tokens"));
            // The oldest sign-in of the user is the sample session's; the others are written
            // straight into the store.
            parent = m_s.manager.idText();
            const QVariant oldest = scalar("SELECT MIN(rowid) FROM tokens WHERE user_id = ?", {parent});
            QCOMPARE(scalar("SELECT MAX(rowid) FROM tokens WHERE user_id = ?", {parent}), oldest);
            m_db.transaction();
            QSqlQuery insert(m_db);
            insert.prepare("INSERT INTO tokens (digest, user_id, created_at, expires_at) VALUES (?, ?, ?, ?)");
            for (int i = 1; i < n.most; ++i) {
                insert.addBindValue(QStringLiteral("filled-%1").arg(i));
                insert.addBindValue(parent);
                insert.addBindValue("2025-01-01 00:00:00");
                insert.addBindValue(QDateTime::currentMSecsSinceEpoch() + 3600000);
                QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
            }
            m_db.commit();
            QCOMPARE(m_s.json("getallunit", {}, m_s.manager).statusCode, 200);
            addOne = [this] { return !m_s.signIn(kManagerAccount).token.isEmpty(); };
            oldestStillWorks = [this] { return m_s.json("getallunit", {}, m_s.manager).statusCode == 200; };
        }
        const QString count = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, n.parentColumn);
        const QString oldest = QStringLiteral("SELECT MIN(rowid) FROM %1 WHERE %2 = ?").arg(table, n.parentColumn);
        QVERIFY(scalar(count, {parent}).toLongLong() >= n.most);
        const qint64 oldestBefore = scalar(oldest, {parent}).toLongLong();
        QVERIFY(addOne());
        QCOMPARE(scalar(count, {parent}).toLongLong(), qint64(n.most));
        QVERIFY(scalar(oldest, {parent}).toLongLong() > oldestBefore);
        if (oldestStillWorks) {
            QVERIFY(!oldestStillWorks());
            m_s.manager = m_s.signIn(kManagerAccount);
        }
        if (n.read) {
            const PlainResponse read = m_s.json(QLatin1String(n.read), {{QLatin1String(n.readKey), parent}});
            QVERIFY2(read.statusCode == 200, qPrintable(read.text().left(300)));
            QCOMPARE(read.json().value("data").toArray().size(), n.most);
            QVERIFY2(read.body.size() < kWellUnder, qPrintable(QString::number(read.body.size())));
        }
    }

    // The events of a day are held to their most whether an event is added to the day or moved
    // there from another; a refused move changes nothing.
    void theEventsOfADayAreHeld() {
        const standin::ListMost *most = nullptr;
        for (const standin::ListMost &l : standin::listMosts())
            if (qstrcmp(l.parentColumn, "event_date") == 0)
                most = &l;
        QVERIFY(most);
        const QString day = QStringLiteral("2025-06-10");
        const QString moved = newEvent("2025-06-11");
        QVERIFY(!moved.isEmpty());
        const QString customer = customerWithEvents();
        m_db.transaction();
        QSqlQuery insert(m_db);
        insert.prepare(
            "INSERT INTO eventlist (customerid, event, event_date, event_time, venue, booked_dish, created_at)"
            " VALUES (?, ?, ?, '12:00:00', ?, 100, '2025-01-01 00:00:00')");
        const QString event = scalar("SELECT MIN(id) FROM event").toString();
        for (int i = 0; i < most->most; ++i) {
            insert.addBindValue(customer);
            insert.addBindValue(event);
            insert.addBindValue(day);
            insert.addBindValue(textOf(standin::fieldLimit("eventlist", "venue")));
            QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
        }
        m_db.commit();
        const PlainResponse read = m_s.json("geteventsbydate", {{"date", day}}, m_s.staff);
        QCOMPARE(read.statusCode, 200);
        QCOMPARE(read.json().value("data").toArray().size(), most->most);
        QVERIFY2(read.body.size() < kWellUnder, qPrintable(QString::number(read.body.size())));

        const QString full =
            QStringLiteral("The list of events of the day is full: it holds at most %1.").arg(most->most);
        // Another customer, whose own list of events has room.
        const QString other = scalar(
                                  "SELECT id FROM customer c WHERE deleted_at IS NULL ORDER BY"
                                  " (SELECT COUNT(*) FROM eventlist e WHERE e.customerid = c.id), id")
                                  .toString();
        const QByteArray before = m_s.footprint();
        PlainResponse refused = m_s.json("addeventlist", eventBody(other, day));
        checkRefusal(refused, 422);
        QCOMPARE(refused.json().value("message").toString(), full);
        QJsonObject move = eventBody(customer, day);
        move.insert("eventlistid", moved);
        refused = m_s.json("updateeventlist", move);
        checkRefusal(refused, 422);
        QCOMPARE(refused.json().value("message").toString(), full);
        QCOMPARE(m_s.footprint(), before);
        // Changed on its own day, the event is saved; so is one of a day that holds more than
        // its most (as a data folder of an earlier version may).
        move.insert("event_date", "2025-06-11");
        QCOMPARE(m_s.json("updateeventlist", move).statusCode, 200);
        const QVariant over = run("INSERT INTO eventlist (customerid, event, event_date, event_time, created_at)"
                                  " VALUES (?, ?, ?, '12:00:00', '2025-01-01 00:00:00')",
                                  {customer, event, day})
                                  .lastInsertId();
        QJsonObject stay = eventBody(customer, day);
        stay.insert("eventlistid", over.toString());
        QCOMPARE(m_s.json("updateeventlist", stay).statusCode, 200);
    }

    // A report over a range of days whose events would answer more than a quarter of the
    // answer limit is refused before it is read; one of those days alone is answered.
    void aReportOverTooFullARangeIsRefused_data() {
        QTest::addColumn<QString>("operation");
        QTest::newRow("event report") << "eventreport";
        QTest::newRow("cook report") << "cookEvents";
        QTest::newRow("labour report") << "getlaboursummary";
    }
    void aReportOverTooFullARangeIsRefused() {
        QFETCH(QString, operation);
        const QStringList days{"2025-08-01", "2025-08-02", "2025-08-03", "2025-08-04"};
        const QString cook = scalar("SELECT MIN(id) FROM cook WHERE deleted_at IS NULL").toString();
        const QString agency = scalar("SELECT MIN(id) FROM labour WHERE deleted_at IS NULL").toString();
        if (scalar("SELECT COUNT(*) FROM eventlist WHERE event_date = ?", {days[0]}).toInt() == 0) {
            // Every day full, every event with a dish of the cook and a row of the agency.
            const QString customer = customerWithEvents();
            const QString item = scalar("SELECT MIN(id) FROM item WHERE deleted_at IS NULL").toString();
            const QString venue = textOf(standin::fieldLimit("eventlist", "venue"));
            m_db.transaction();
            for (const QString &day : days) {
                for (int i = 0; i < 400; ++i) {
                    QSqlQuery e =
                        run("INSERT INTO eventlist (customerid, event, event_date, event_time, venue,"
                            " booked_dish, created_at) VALUES (?, (SELECT MIN(id) FROM event), ?, '12:00:00',"
                            " ?, 100, '2025-01-01 00:00:00')",
                            {customer, day, venue});
                    const QVariant id = e.lastInsertId();
                    run("INSERT INTO eventmenu (eventid, customerid, itemid, cook, created_at) VALUES (?, ?, ?, ?,"
                        " '2025-01-01 00:00:00')",
                        {id, customer, item, cook});
                    run("INSERT INTO eventlabour (cusid, eventid, evtdate, time, labourid, labourtype, qty, pqty,"
                        " created_at) VALUES (?, ?, ?, '12:00:00', ?, 'waiter', 2, 2, '2025-01-01 00:00:00')",
                        {customer, id, day + " 00:00:00", agency});
                }
            }
            m_db.commit();
        }
        const QByteArray before = m_s.footprint();
        const PlainResponse refused =
            m_s.form(operation,
                     {{"start_date", "2025-08-01"}, {"end_date", "2025-08-04"}, {"cook", cook}, {"labourid", agency}});
        checkRefusal(refused, 422);
        QCOMPARE(refused.json().value("message").toString(),
                 QStringLiteral("The report from 01-08-2025 to 04-08-2025 holds too much for one answer: choose a"
                                " shorter range."));
        QCOMPARE(m_s.footprint(), before);
        const PlainResponse one =
            m_s.form(operation,
                     {{"start_date", "2025-08-02"}, {"end_date", "2025-08-02"}, {"cook", cook}, {"labourid", agency}});
        QCOMPARE(one.statusCode, 200);
        QCOMPARE(one.json().value("data").toArray().size(), 400);
        QVERIFY2(one.body.size() < kWellUnder, qPrintable(QString::number(one.body.size())));
    }

    // A text of control characters takes six bytes a character in an answer (each a \u escape),
    // one in the store: a report over days whose venues are such texts is measured as it would be
    // answered, and refused past the most, not answered at more than it.
    void aTextOfControlCharactersIsMeasuredAsItIsAnswered() {
        const QStringList days{"2025-09-01", "2025-09-02", "2025-09-03", "2025-09-04"};
        const QString customer = customerWithEvents();
        const QString venue(standin::fieldLimit("eventlist", "venue"), QChar(0x01));
        m_db.transaction();
        for (const QString &day : days) {
            for (int i = 0; i < 400; ++i)
                run("INSERT INTO eventlist (customerid, event, event_date, event_time, venue, booked_dish, created_at)"
                    " VALUES (?, (SELECT MIN(id) FROM event), ?, '12:00:00', ?, 100, '2025-01-01 00:00:00')",
                    {customer, day, venue});
        }
        m_db.commit();
        const auto cleanup = qScopeGuard([&] {
            for (const QString &day : days)
                run("DELETE FROM eventlist WHERE event_date = ? AND venue = ?", {day, venue});
        });
        const PlainResponse refused =
            m_s.form("eventreport", {{"start_date", "2025-09-01"}, {"end_date", "2025-09-04"}});
        QVERIFY2(refused.statusCode == 422,
                 qPrintable(QStringLiteral("%1, %2 bytes").arg(refused.statusCode).arg(refused.body.size())));
        QCOMPARE(refused.json().value("message").toString(),
                 QStringLiteral("The report from 01-09-2025 to 04-09-2025 holds too much for one answer: choose a"
                                " shorter range."));
        const PlainResponse one = m_s.form("eventreport", {{"start_date", "2025-09-02"}, {"end_date", "2025-09-02"}});
        QCOMPARE(one.statusCode, 200);
        QCOMPARE(one.json().value("data").toArray().size(), 400);
        QVERIFY2(one.body.size() < standin::kMostReadBytes, qPrintable(QString::number(one.body.size())));
    }

    // A grocery list's items are worked out from every (event, dish, recipe row) of its ticked
    // events, which at the mosts are millions: they are summed as they are read, never held all at
    // once (a list of them in memory took hundreds of MiB for the 600,000 here), and each item's
    // quantity is what its parts add up to.
    void aGroceryListsItemsAreWorkedOutWithoutHoldingEveryPart() {
        const QString customer = customerWithEvents();
        const QStringList items = ids("SELECT id FROM item WHERE deleted_at IS NULL ORDER BY id LIMIT 30");
        const QStringList groceries = ids("SELECT id FROM gitem WHERE deleted_at IS NULL ORDER BY id LIMIT 100");
        QVERIFY(!items.isEmpty() && !groceries.isEmpty());
        constexpr int kEvents = 200;
        const QString list = newGroceryList();
        QVERIFY(!list.isEmpty());
        // What the other cases find is put back afterwards.
        run("CREATE TEMP TABLE kept_recipe AS SELECT * FROM recipe");
        run("CREATE TEMP TABLE kept_unit AS SELECT id, unit FROM gitem");
        const auto cleanup = qScopeGuard([&] {
            run("DELETE FROM glistevent WHERE glistid = ?", {list});
            run("DELETE FROM eventmenu WHERE eventid IN (SELECT id FROM eventlist WHERE event_date = '2031-01-01')");
            run("DELETE FROM eventlist WHERE event_date = '2031-01-01'");
            run("DELETE FROM recipe");
            run("INSERT INTO recipe SELECT * FROM temp.kept_recipe");
            run("UPDATE gitem SET unit = (SELECT k.unit FROM temp.kept_unit k WHERE k.id = gitem.id)");
            run("DROP TABLE temp.kept_recipe");
            run("DROP TABLE temp.kept_unit");
        });
        m_db.transaction();
        // The items' recipes: about 100 rows each, `rows` of one unit of each grocery item, none of
        // another unit.
        const int rows = int((100 + groceries.size() - 1) / groceries.size());
        run("DELETE FROM recipe");
        for (const QString &item : items) {
            for (const QString &grocery : groceries) {
                for (int r = 0; r < rows; ++r)
                    run("INSERT INTO recipe (itemcode, catitem, qty, created_at) VALUES (?, ?, 1,"
                        " '2025-01-01 00:00:00')",
                        {item, grocery});
            }
        }
        run("UPDATE gitem SET unit = NULL");
        // The customer's events, each of 100 dishes with every item, all ticked in the list.
        for (int e = 0; e < kEvents; ++e) {
            const QVariant event =
                run("INSERT INTO eventlist (customerid, event, event_date, event_time, venue, booked_dish, created_at)"
                    " VALUES (?, (SELECT MIN(id) FROM event), '2031-01-01', '12:00:00', '', 100,"
                    " '2025-01-01 00:00:00')",
                    {customer})
                    .lastInsertId();
            for (const QString &item : items)
                run("INSERT INTO eventmenu (eventid, customerid, itemid, created_at) VALUES (?, ?, ?,"
                    " '2025-01-01 00:00:00')",
                    {event, customer, item});
            run("INSERT INTO glistevent (cusid, glistid, evtid, isselected, created_at) VALUES (?, ?, ?, 1,"
                " '2025-01-01 00:00:00')",
                {customer, list, event});
        }
        QVERIFY(m_db.commit());
        const qint64 parts = scalar(
                                 "SELECT COUNT(*) FROM glistevent le JOIN eventmenu m ON m.eventid = le.evtid"
                                 " AND m.deleted_at IS NULL JOIN recipe r ON r.itemcode = m.itemid"
                                 " WHERE le.glistid = ? AND le.isselected = 1",
                                 {list})
                                 .toLongLong();
        QVERIFY2(parts >= 300000, qPrintable(QString::number(parts)));
        const qint64 pid = m_s.process().processId();
        const qint64 before = memoryKb(pid, "VmRSS");
        const PlainResponse answered = m_s.form("getgrocerylistdata", {{"listid", list}});
        QVERIFY2(answered.statusCode == 200, answered.body.left(300).constData());
        // Each grocery item: `rows` units for every 100 dishes of each of its dishes' events.
        const QJsonArray data = answered.json().value("data").toArray();
        QCOMPARE(data.size(), groceries.size());
        for (const QJsonValue &row : data)
            QCOMPARE(row.toObject().value("gqty").toDouble(), double(kEvents * items.size() * rows));
        if (!underAddressSanitizer) {
            const qint64 grewKb = memoryKb(pid, "VmHWM") - before;
            QVERIFY2(
                grewKb < 48 * 1024,
                qPrintable(QStringLiteral("the stand-in grew by %1 MiB for %2 parts").arg(grewKb / 1024).arg(parts)));
        }
    }

    // A grocery list's events each carry every enabled grocery category: a customer's events
    // at their most with the categories at theirs would answer far past the answer limit, and
    // are refused before they are read; with the categories the list needs, they are answered.
    void aGroceryListTooFullForOneAnswerIsRefused() {
        const PlainResponse added =
            m_s.json("addcustomer",
                     {{"userid", me()}, {"created_by", me()}, {"name_eng", "Every Event"}, {"contact", "9000000001"}});
        QVERIFY2(ok(added), added.body.constData());
        const QString customer = idText(added.json());
        const QString list =
            idText(m_s.form("addgrocerylist", {{"cusid", customer}, {"name", "Everything"}, {"sort", "0"}}).json());
        m_db.transaction();
        for (int i = 0; i < 200; ++i)
            run("INSERT INTO eventlist (customerid, event, event_date, event_time, created_at)"
                " VALUES (?, (SELECT MIN(id) FROM event), '2025-10-01', '12:00:00', '2025-01-01 00:00:00')",
                {customer});
        const qint64 have = scalar("SELECT COUNT(*) FROM gcategory WHERE deleted_at IS NULL").toLongLong();
        for (qint64 i = have; i < 500; ++i) {
            QVariantList names;
            for (const char *field : {"cat_eng", "cat_hin", "cat_oth"})
                names.append(textOf(standin::fieldLimit("gcategory", field) - 8) +
                             QString::number(i).rightJustified(8, '0'));
            run("INSERT INTO gcategory (cat_eng, cat_hin, cat_oth, isdisable, sort, created_at)"
                " VALUES (?, ?, ?, 1, ?, '2025-01-01 00:00:00')",
                names + QVariantList{i});
        }
        m_db.commit();
        const PlainResponse refused = m_s.form("getcustomerevents_withcategory", {{"glistid", list}});
        checkRefusal(refused, 422);
        QCOMPARE(refused.json().value("message").toString(),
                 QStringLiteral("The customer's 200 events with the 500 grocery categories are too many for one answer:"
                                " disable the categories the list does not need."));
        run("UPDATE gcategory SET isdisable = 0 WHERE id NOT IN (SELECT id FROM gcategory WHERE deleted_at IS NULL"
            " ORDER BY id DESC LIMIT 20)");
        const PlainResponse read = m_s.form("getcustomerevents_withcategory", {{"glistid", list}});
        QCOMPARE(read.statusCode, 200);
        QCOMPARE(read.json().value("data").toArray().size(), 200);
        QCOMPARE(read.json().value("data").toArray().first().toObject().value("subcategory").toArray().size(), 20);
        QVERIFY2(read.body.size() < kWellUnder, qPrintable(QString::number(read.body.size())));
    }

    // A customer's menus, every event's dishes in one answer, at full texts would answer far past
    // the answer limit: they are refused before they are read in every shape, and the menu of
    // each event on its own is answered.
    void aCustomerMenuTooFullForOneAnswerIsRefused_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("eventOperation");
        QTest::newRow("simple") << "getcustomer_menu_simple"
                                << "getevent_menu_simple";
        QTest::newRow("with ingredients") << "getcustomer_menu_withing"
                                          << "getevent_menu_wtihing";
        QTest::newRow("with details") << "getcustomer_menu_detail"
                                      << "getevent_menu_withdetail";
    }
    void aCustomerMenuTooFullForOneAnswerIsRefused() {
        QFETCH(QString, operation);
        QFETCH(QString, eventOperation);
        static QString customer;
        if (customer.isEmpty()) {
            const PlainResponse added = m_s.json(
                "addcustomer",
                {{"userid", me()}, {"created_by", me()}, {"name_eng", "Many Menus"}, {"contact", "9000000002"}});
            QVERIFY2(ok(added), added.body.constData());
            customer = idText(added.json());
            const QString item =
                fullCopy("item", {"name_eng", "name_hin", "name_oth", "ing_eng", "ing_hin", "ing_oth"}, "menus");
            m_db.transaction();
            for (int e = 0; e < 200; ++e) {
                const QVariant id = run("INSERT INTO eventlist (customerid, event, event_date, event_time, created_at)"
                                        " VALUES (?, (SELECT MIN(id) FROM event), '2025-11-01', '12:00:00',"
                                        " '2025-01-01 00:00:00')",
                                        {customer})
                                        .lastInsertId();
                for (int d = 0; d < 40; ++d)
                    run("INSERT INTO eventmenu (eventid, customerid, itemid, created_at)"
                        " VALUES (?, ?, ?, '2025-01-01 00:00:00')",
                        {id, customer, item});
            }
            m_db.commit();
        }
        const QByteArray before = m_s.footprint();
        const PlainResponse refused = m_s.form(operation, {{"customerid", customer}});
        checkRefusal(refused, 422);
        QCOMPARE(refused.json().value("message").toString(),
                 QStringLiteral("The menus of the customer's 200 events hold too much for one answer: print the menu"
                                " of each event on its own."));
        QCOMPARE(m_s.footprint(), before);
        const QString event =
            scalar("SELECT MIN(id) FROM eventlist WHERE customerid = ? AND deleted_at IS NULL", {customer}).toString();
        const PlainResponse one = m_s.form(eventOperation, {{"evtid", event}});
        QCOMPARE(one.statusCode, 200);
        QVERIFY2(one.body.size() < kWellUnder, qPrintable(QString::number(one.body.size())));
    }

    // The items with a recipe, each with its lines, at full texts would answer past a quarter of
    // the answer limit: refused before they are read; each item's recipe on its own is answered.
    void theItemsWithRecipeTooFullForOneAnswerAreRefused() {
        const QString gitem = fullCopy("gitem", {"name_eng", "name_hin", "name_oth"}, "recipes");
        const QString unit = fullCopy("unit", {"unit_eng", "unit_hin", "unit_oth"}, "recipes");
        QStringList items;
        m_db.transaction();
        for (int i = 0; i < 20; ++i) {
            items.append(fullCopy("item", {"name_eng", "name_hin", "name_oth"}, QStringLiteral("recipe%1").arg(i)));
            for (int r = 0; r < 200; ++r)
                run("INSERT INTO recipe (itemcode, catitem, qty, unit, created_at)"
                    " VALUES (?, ?, 1, ?, '2025-01-01 00:00:00')",
                    {items.last(), gitem, unit});
        }
        m_db.commit();
        const QString all = scalar(QStringLiteral("SELECT COUNT(DISTINCT r.itemcode) FROM recipe r JOIN item i"
                                                  " ON i.id = r.itemcode JOIN gitem g ON g.id = r.catitem"
                                                  " WHERE r.deleted_at IS NULL AND i.deleted_at IS NULL"
                                                  " AND g.deleted_at IS NULL"))
                                .toString();
        const QByteArray before = m_s.footprint();
        const PlainResponse refused = m_s.form("getitemswithrecipe", {});
        checkRefusal(refused, 422);
        QCOMPARE(refused.json().value("message").toString(),
                 QStringLiteral("The recipes of the %1 items that have one hold too much for one answer: open the"
                                " recipe of each item on its own.")
                     .arg(all));
        QCOMPARE(m_s.footprint(), before);
        const PlainResponse one = m_s.form("getallrecipe", {{"itemcode", items.first()}});
        QCOMPARE(one.statusCode, 200);
        QVERIFY2(one.body.size() < kWellUnder, qPrintable(QString::number(one.body.size())));
        run("DELETE FROM recipe WHERE catitem = ?", {gitem});
        QCOMPARE(m_s.form("getitemswithrecipe", {}).statusCode, 200);
    }
    // Every read of the catalogue declares how its answer is held, and the lists a most names as
    // read by it are among the rows it declares: one of lists held by their mosts answers under
    // the most a read answers with every list full and every text at its limit; a measured one
    // would answer past it unmeasured, and a test here fills it past it; a small one answers no
    // list.
    void everyReadIsHeldUnderTheMost_data() {
        QTest::addColumn<QString>("operation");
        for (const QString &op : standin::operationsWithRoles())
            if (standin::isRead(op))
                QTest::newRow(qPrintable(op)) << op;
    }
    void everyReadIsHeldUnderTheMost() {
        QFETCH(QString, operation);
        const standin::ReadBounds *read = standin::readBoundsOf(operation);
        QVERIFY2(read, "no bound of its answer is declared");
        QSet<QString> declared;
        for (const standin::AnswerRows &rows : read->rows)
            for (const char *list : rows.lists)
                declared.insert(QLatin1String(list));
        QStringList answered;
        for (const standin::ListMost &l : standin::listMosts())
            if (operation == QLatin1String(l.read))
                answered.append(listName(l.table, l.parentColumn));
        for (const standin::NewestKept &n : standin::newestKept())
            if (n.read && operation == QLatin1String(n.read))
                answered.append(listName(n.table, n.parentColumn));
        for (const QString &list : answered)
            QVERIFY2(declared.contains(list), qPrintable(list + " is read here and not declared"));
        const qint64 longest = standin::longestAnswerBytes(*read);
        const QString figure = QStringLiteral("%1 MiB").arg(double(longest) / (1 << 20), 0, 'f', 2);
        switch (read->bound) {
        case standin::ReadBound::Small:
            QVERIFY2(read->rows.isEmpty() && answered.isEmpty(), "a small answer reads no list");
            break;
        case standin::ReadBound::Rows:
            QVERIFY2(longest <= standin::kMostReadBytes, qPrintable(figure));
            break;
        case standin::ReadBound::Measured:
            QVERIFY2(longest > standin::kMostReadBytes, qPrintable(figure + ": its lists hold it, no need to measure"));
            QVERIFY2(kFilledAbove.contains(operation) || m_tooFull.contains(operation),
                     "no test fills it past the most a read answers");
            break;
        case standin::ReadBound::TestsOnly:
            QVERIFY(operation.contains(QLatin1String("test")));
            break;
        }
    }

    // A measured read filled past the most a read answers is refused in words that say what to do,
    // changing nothing; done as they say, it (or the read they name) is answered.
    void aReadTooFullForOneAnswerIsRefused_data() {
        QTest::addColumn<QString>("operation");
        QStringList operations = m_tooFull.keys();
        operations.sort();
        for (const QString &op : operations)
            QTest::newRow(qPrintable(op)) << op;
    }
    void aReadTooFullForOneAnswerIsRefused() {
        QFETCH(QString, operation);
        const TooFull c = m_tooFull.value(operation);
        QVERIFY(fillFullRecords());
        const auto cleanup = qScopeGuard([this] { removeFullRecords(); });
        const QByteArray before = m_s.footprint();
        const PlainResponse refused = c.read();
        checkRefusal(refused, 422);
        QCOMPARE(refused.json().value("message").toString(), c.refusal());
        QCOMPARE(m_s.footprint(), before);
        const PlainResponse answered = c.afterTheAdvice();
        QVERIFY2(answered.statusCode == 200, answered.body.left(300).constData());
        QVERIFY2(answered.body.size() < kWellUnder, qPrintable(QString::number(answered.body.size())));
    }
};

QTEST_GUILESS_MAIN(TestStandinGrowth)
#include "tst_standin_growth.moc"
