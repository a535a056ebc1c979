// The stand-in's grocery over real HTTP, as the grocery screens send it: the masters, a customer's
// lists, the events of a list with their percentages, the quantities worked out from the events'
// menus and the dishes' recipes (checked to the gram), saving the corrected items and reading
// them back, and the refusals.

#include "support/standin_session.h"

#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

class TestStandinGrocery : public QObject {
    Q_OBJECT

private slots:
    // The seed month is fixed, and the events added below fall in that same month.
    void initTestCase() { QVERIFY(m_s.start({"--seed-month", "2025-03"})); }

    void mastersAreSeededInThreeLanguages() {
        const QJsonArray categories = m_s.list(m_s.form("getallgcategory"), "g_category");
        QVERIFY(categories.size() >= 8);
        // The first place matters as well as the text: the reorder further down moves this
        // category and expects to find it second.
        QCOMPARE(categories[0].toObject().value("cat_oth").toString(), QString("શાકભાજી"));
        const QJsonArray withItems = m_s.list(m_s.json("getcategorieswithgitems"), "category");
        const QJsonObject dairy = rowWith(withItems, "cat_eng", "Dairy");
        const QJsonObject paneer = rowWith(dairy.value("items").toArray(), "name_eng", "Paneer");
        QCOMPARE(paneer.value("name_hin").toString(), QString("पनीर"));
        // A JSON number never equals a JSON text, so this also checks that the price is sent as a
        // number.
        QCOMPARE(paneer.value("price"), QJsonValue(380));
        // One item through its life, as the item form sends it.
        const QJsonObject added = m_s.json("addgitem", {{"userid", m_s.admin.idText()},
                                                        {"category", idText(dairy)},
                                                        {"unit", QJsonValue()},
                                                        {"price", "12.50"},
                                                        {"name_eng", "Ghee Jar"},
                                                        {"name_hin", "Ghee Jar"},
                                                        {"name_oth", "Ghee Jar"},
                                                        {"isdisable", "1"}})
                                      .json();
        QCOMPARE(added.value("status"), QJsonValue(true));
        // The answer gives the id as a number, while the requests below send it as text.
        const QString id = QString::number(added.value("id").toInteger());
        // The price went in as the text "12.50" and has to come back as the number 12.5.
        QCOMPARE(m_s.list(m_s.form("getsinglegitem", {{"itemid", id}}), "item")[0].toObject().value("price"),
                 QJsonValue(12.5));
        QCOMPARE(m_s.json("deletegitem", {{"userid", m_s.admin.idText()}, {"itemid", id}}).statusCode, 200);
        // The reorder carries positions only, through a form without the acting user.
        QCOMPARE(m_s.form("reorder_gcategory", {{"oldIndex", "0"}, {"newIndex", "1"}}).statusCode, 200);
        // Positions count from zero: moving 0 to 1 puts the first category in second place.
        QCOMPARE(m_s.list(m_s.form("getallgcategory"), "g_category")[1].toObject().value("cat_eng").toString(),
                 QString("Vegetables"));
        // Moves it back, because the other tests share this store and its order.
        QCOMPARE(m_s.form("reorder_gcategory", {{"oldIndex", "1"}, {"newIndex", "0"}}).statusCode, 200);
    }

    // Follows one list from its events to its saved items. Since the customer is new, the two
    // events added here are the only ones that can add to the quantities, and the expected figures
    // can be exact.
    void aListIsWorkedOutToTheGram() {
        // A customer of its own with two events and known menus.
        const QJsonObject customer = m_s.json("addcustomer", {{"userid", m_s.admin.idText()},
                                                              {"name_eng", "Grocery Test"},
                                                              {"name_hin", "ग्रोसरी"},
                                                              {"name_oth", "ગ્રોસરી"},
                                                              {"contact", "9000000001"}})
                                         .json();
        const QString cus = QString::number(customer.value("id").toInteger());
        // toInteger() gives 0 when the answer has no id, so this catches a customer that was not
        // added.
        QVERIFY(cus != "0");
        // Both events have a final count of 0, and the expected quantities follow the booked
        // counts, 250 and 120. Paneer Tikka is on both menus, so its ingredients are summed over
        // the events; each of the other dishes is on one menu only.
        const QString first = addEvent(cus, "2025-03-10", "250", "0", {"Paneer Tikka", "Kaju Katli"});
        const QString second = addEvent(cus, "2025-03-11", "120", "0", {"Paneer Tikka", "Gulab Jamun"});

        const QJsonObject list =
            m_s.form("addgrocerylist",
                     {{"cusid", cus}, {"name", "Main"}, {"sort", "0"}, {"created_by", m_s.admin.idText()}})
                .json();
        QCOMPARE(list.value("success"), QJsonValue(true));
        const QJsonArray lists = m_s.form("getallgrocerylist", {{"cusid", cus}}).json().value("data").toArray();
        QCOMPARE(lists.size(), 1);
        // The field must be present and null: a missing field reads as undefined, which does not
        // equal a null value.
        QCOMPARE(lists[0].toObject().value("deleted_at"), QJsonValue());
        const QString listId = idText(lists[0].toObject());

        // Tick both events; the second gives Dairy 50 %.
        QJsonArray events = m_s.form("getcustomerevents_withcategory", {{"glistid", listId}, {"cusid", cus}})
                                .json()
                                .value("data")
                                .toArray();
        // A new list is offered every event of its customer, not yet ticked.
        QCOMPARE(events.size(), 2);
        for (qsizetype i = 0; i < events.size(); ++i) {
            QJsonObject e = events[i].toObject();
            QCOMPARE(e.value("isselected"), QJsonValue(0));
            e.insert("isselected", 1);
            // The row's eventid names the event; its id is a different value, used for the reset
            // below.
            if (QString::number(e.value("eventid").toInteger()) == second) {
                QJsonArray subs = e.value("subcategory").toArray();
                for (qsizetype s = 0; s < subs.size(); ++s) {
                    QJsonObject sub = subs[s].toObject();
                    QCOMPARE(sub.value("catper"), QJsonValue(100));
                    if (sub.value("cat_eng").toString() == "Dairy")
                        sub.insert("catper", "50");
                    // toObject() and toArray() return copies, so each change has to be written
                    // back level by level: the category into subs, subs into the event, the event
                    // into events. Without one of these steps the request would carry the old
                    // values.
                    subs[s] = sub;
                }
                e.insert("subcategory", subs);
            }
            events[i] = e;
        }
        QCOMPARE(m_s.json("updatecustomerevents", {{"data", events}}).json().value("status"), QJsonValue(true));

        // Paneer shows how the shares work: the first event needs 20.0 for 250 guests, so the
        // second would need 20.0 * 120 / 250 = 9.6 for its 120, and at 50 % of Dairy it needs 4.8;
        // together 24.8. Capsicum is not halved, as only Dairy was changed.
        const QHash<QString, double> expected{{"Paneer", 24.8},        {"Capsicum", 11.1}, {"Curd", 6.2},
                                              {"Groundnut Oil", 1.85}, {"Cashew", 7.5},    {"Sugar", 9.75},
                                              {"Silver Leaf", 50},     {"Khoya", 2.4},     {"Ghee", 2.4}};
        const QJsonArray computed = m_s.form("getgrocerylistdata", {{"listid", listId}}).json().value("data").toArray();
        // Comparing two hashes uses plain equality, without the tolerance QCOMPARE has for two
        // doubles. The quantities must therefore arrive already rounded, and an item too many or
        // too few fails as well.
        QCOMPARE(quantities(computed), expected);
        // Until something is saved, the saved items are the worked-out ones.
        QCOMPARE(quantities(m_s.form("getsavedgroceryitem", {{"listid", listId}}).json().value("data").toArray()),
                 expected);
        for (const QJsonValue &v : computed) {
            const QJsonObject o = v.toObject();
            QVERIFY(o.value("gqty").isDouble() && o.value("price").isDouble());
            QVERIFY(!o.value("cat_oth").toString().isEmpty());
        }

        // Saving corrected items; the saved ones come back.
        QJsonArray save;
        // The save uses other field names than the read: the item arrives as gitem_id and is sent
        // as gitem. Every row goes back as it came, except Paneer, which is corrected from 24.8 to
        // 30.
        for (const QJsonValue &v : computed) {
            const QJsonObject o = v.toObject();
            save.append(
                QJsonObject{{"gitem", o.value("gitem_id")},
                            {"gcat", o.value("gcat")},
                            {"gunit", o.value("gunit")},
                            {"listid", o.value("listid")},
                            {"cusid", o.value("cusid")},
                            {"gqty", o.value("name_eng").toString() == "Paneer" ? 30.0 : o.value("gqty").toDouble()}});
        }
        const QJsonObject saveBody{{"glistid", listId}, {"data", save}};
        // This operation answers with the text "success", where the others here answer with true.
        QCOMPARE(m_s.json("savegroceryitem", saveBody).json().value("status"), QJsonValue("success"));
        // Only Paneer may differ from the worked-out quantities, so a save that disturbs another
        // item fails.
        QHash<QString, double> saved = expected;
        saved.insert("Paneer", 30);
        QCOMPARE(quantities(m_s.form("getsavedgroceryitem", {{"listid", listId}}).json().value("data").toArray()),
                 saved);

        // The events come back ticked with their percentages; a reset takes one out.
        events = m_s.form("getcustomerevents_withcategory", {{"glistid", listId}, {"cusid", cus}})
                     .json()
                     .value("data")
                     .toArray();
        // Here eventid is a JSON number, so the id kept as text is converted before the search.
        const QJsonObject secondRow = rowWith(events, "eventid", second.toLongLong());
        QCOMPARE(secondRow.value("isselected"), QJsonValue(1));
        // Sent as the text "50", read back as the number 50.
        QCOMPARE(rowWith(secondRow.value("subcategory").toArray(), "cat_eng", "Dairy").value("catper"), QJsonValue(50));
        // Despite its name, evtid takes the id of the event's row in this list, not the id of the
        // event.
        QCOMPARE(m_s.json("resetgroceryevent", {{"evtid", idText(secondRow)}}).json().value("status"),
                 QJsonValue(true));
        const QJsonArray onlyFirst =
            m_s.form("getgrocerylistdata", {{"listid", listId}}).json().value("data").toArray();
        // With the second event out, only the first event's 20.0 is left. It is neither 24.8 nor
        // the saved 30, so this read works from the ticked events and not from the saved items.
        QCOMPARE(quantities(onlyFirst).value("Paneer"), 20.0);
        // Khoya came only from Gulab Jamun, which is on the second event's menu alone.
        QVERIFY(!quantities(onlyFirst).contains("Khoya"));
        Q_UNUSED(first);
    }

    // The ids "1" in the last two rows are placeholders that refusals() replaces with real ones;
    // "9999" is sent as it stands and must name no list.
    void refusals_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("events that are no list") << "updatecustomerevents" << QJsonObject{{"data", "x"}} << 422;
        QTest::newRow("items of no list") << "getgrocerylistdata" << QJsonObject{{"listid", "9999"}} << 404;
        QTest::newRow("saving a quantity in words")
            << "savegroceryitem"
            << QJsonObject{{"glistid", "1"}, {"data", QJsonArray{QJsonObject{{"gitem", 1}, {"gqty", "abc"}}}}} << 422;
        QTest::newRow("a list without a name")
            << "addgrocerylist" << QJsonObject{{"cusid", "1"}, {"name", "  "}} << 422;
    }
    void refusals() {
        QFETCH(QString, operation);
        QFETCH(QJsonObject, body);
        QFETCH(int, status);
        // These two operations get a real list or customer, so that the refusal can come only from
        // the bad quantity or the blank name, and not from an unknown id.
        if (operation == "savegroceryitem" || operation == "addgrocerylist") {
            const QString cus = idText(m_s.list(m_s.form("getallcustomer"), "customer")[0].toObject());
            const QJsonObject made =
                m_s.form("addgrocerylist", {{"cusid", cus}, {"name", "R"}, {"created_by", m_s.admin.idText()}}).json();
            const QString id = QString::number(made.value("id").toInteger());
            // insert() replaces the value already held under the key, so the placeholder is gone
            // before the request is sent.
            body.insert(operation == "savegroceryitem" ? "glistid" : "cusid",
                        operation == "savegroceryitem" ? id : cus);
        }
        checkRefusal(m_s.json(operation, body), status);
    }

    void aPercentageOutsideTheRangeIsRefused() {
        const auto [cus, id] = newListOfFirstCustomer("P");
        QJsonArray events = eventsOf(cus, id);
        QVERIFY(!events.isEmpty());
        QJsonObject e = events[0].toObject();
        QJsonArray subs = e.value("subcategory").toArray();
        QJsonObject sub = subs[0].toObject();
        // More than the whole share is a plan (120 % of the vegetables); ten times it is not.
        sub.insert("catper", "150");
        subs[0] = sub;
        e.insert("subcategory", subs);
        const PlainResponse taken = m_s.json("updatecustomerevents", {{"data", QJsonArray{e}}});
        QVERIFY2(taken.statusCode == 200, taken.body.constData());
        // Going through QVariant reads the share whether it comes as a number or as a numeric
        // text.
        QCOMPARE(eventsOf(cus, id)[0]
                     .toObject()
                     .value("subcategory")
                     .toArray()[0]
                     .toObject()
                     .value("catper")
                     .toVariant()
                     .toDouble(),
                 150.0);
        // The same event is sent again with only this share changed, so the refusal is due to the
        // 1500 alone.
        sub.insert("catper", "1500");
        subs[0] = sub;
        e.insert("subcategory", subs);
        const PlainResponse refused = m_s.json("updatecustomerevents", {{"data", QJsonArray{e}}});
        checkRefusal(refused, 422);
        // The refusal names the field: the category and the event.
        const QString message = refused.json().value("message").toString();
        QVERIFY2(message.contains(sub.value("cat_eng").toString()), qPrintable(message));
        // Only the part of the name before " (" is looked for: "Wedding (Evening)" would be
        // searched as "Wedding".
        QVERIFY2(message.contains(e.value("name_eng").toString().section(" (", 0, 0)), qPrintable(message));
    }

    // The event pages send a percentage left empty as the empty text, as they show a missing
    // one: the category takes its default share again (100 %).
    void anEmptyPercentageTakesTheDefaultShare() {
        const auto made = newListOfFirstCustomer("E");
        // Plain variables, because the lambdas below capture them, and structured bindings can be
        // captured only from C++20 on.
        const QString cus = made.first;
        const QString id = made.second;
        const auto events = [&] { return eventsOf(cus, id); };
        // Every event ticked, every category at `percent`; gives the quantities worked out.
        const auto save = [&](const QJsonValue &percent) {
            QJsonArray data = events();
            for (qsizetype i = 0; i < data.size(); ++i) {
                QJsonObject e = data[i].toObject();
                e.insert("isselected", 1);
                QJsonArray subs = e.value("subcategory").toArray();
                for (qsizetype c = 0; c < subs.size(); ++c) {
                    QJsonObject sub = subs[c].toObject();
                    sub.insert("catper", percent);
                    subs[c] = sub;
                }
                e.insert("subcategory", subs);
                data[i] = e;
            }
            const PlainResponse r = m_s.json("updatecustomerevents", {{"data", data}});
            // On failure QVERIFY2 returns without a value, which a lambda that gives back a hash
            // cannot do, so it sits in one of its own. A failure marks the test as failed but
            // leaves only this inner lambda; save goes on.
            [&] { QVERIFY2(r.statusCode == 200, r.body.constData()); }();
            return quantities(m_s.form("getgrocerylistdata", {{"listid", id}}).json().value("data").toArray());
        };
        const QHash<QString, double> whole = save("100");
        // Without this, two empty answers would count as equal below.
        QVERIFY(!whole.isEmpty());
        QVERIFY(save("50") != whole);
        QCOMPARE(save(""), whole);
        for (const QJsonValue &e : events())
            for (const QJsonValue &sub : e.toObject().value("subcategory").toArray())
                QCOMPARE(sub.toObject().value("catper"), QJsonValue(100));
    }

private:
    // A new grocery list `name` of the first customer: the customer's id and the list's.
    std::pair<QString, QString> newListOfFirstCustomer(const QString &name) {
        // Relies on the seed having at least one customer; that customer's seeded events are the
        // ones the list offers.
        const QString cus = idText(m_s.list(m_s.form("getallcustomer"), "customer")[0].toObject());
        const QString id = QString::number(
            m_s.form("addgrocerylist", {{"cusid", cus}, {"name", name}, {"created_by", m_s.admin.idText()}})
                .json()
                .value("id")
                .toInteger());
        return {cus, id};
    }
    QJsonArray eventsOf(const QString &cus, const QString &list) {
        return m_s.form("getcustomerevents_withcategory", {{"glistid", list}, {"cusid", cus}})
            .json()
            .value("data")
            .toArray();
    }

    // Adds a wedding with the given dishes as its menu and returns the event's id. The counts are
    // passed as text, as they are sent.
    QString addEvent(const QString &cus, const QString &date, const QString &booked, const QString &final,
                     const QStringList &dishes) {
        const QString wedding = idText(rowWith(m_s.list(m_s.json("getallevent"), "event"), "name_eng", "Wedding"));
        const QJsonObject added = m_s.json("addeventlist", {{"userid", m_s.admin.idText()},
                                                            {"customerid", cus},
                                                            {"event", wedding},
                                                            {"event_date", date + " 00:00:00.000"},
                                                            {"event_time", "19:00:00"},
                                                            {"booked_dish", booked},
                                                            {"final_dish", final}})
                                      .json();
        const QString event = QString::number(added.value("id").toInteger());
        QJsonArray menu;
        // The menu needs item ids, so the dishes are looked up by their English name over all
        // categories. A name that is not found gives an empty id, so spell the dishes as the seed
        // does.
        QHash<QString, QString> ids;
        for (const QJsonValue &c : m_s.list(m_s.form("getcategorieswithitems"), "category"))
            for (const QJsonValue &i : c.toObject().value("items").toArray())
                ids.insert(i.toObject().value("name_eng").toString(), idText(i.toObject()));
        for (const QString &d : dishes)
            menu.append(QJsonObject{{"itemid", ids.value(d)}, {"onoroff", "0"}});
        const PlainResponse r = m_s.json(
            "additemsinmenu", {{"evtid", event}, {"cusid", cus}, {"userid", m_s.admin.idText()}, {"menulist", menu}});
        // The function returns an id and cannot use QVERIFY, so a refused menu is only logged; the
        // test goes on and fails later at its quantities.
        if (r.statusCode != 200)
            qWarning() << r.text();
        return event;
    }

    // Keyed by English name: of two rows with the same name the later one stays, they are not
    // added up. A quantity missing or sent as text counts as 0.
    static QHash<QString, double> quantities(const QJsonArray &items) {
        QHash<QString, double> out;
        for (const QJsonValue &v : items)
            out.insert(v.toObject().value("name_eng").toString(), v.toObject().value("gqty").toDouble());
        return out;
    }

    // Started once in initTestCase() and shared by every test; nothing resets its store between
    // them.
    StandinSession m_s;
};

#include "support/test_env.h"
ZESTIVA_TEST_MAIN(TestStandinGrocery)
#include "tst_standin_grocery.moc"
