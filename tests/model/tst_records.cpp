// Records declared by one field table: strict and lenient reads, a wrong kind failing the whole
// answer, amounts from numbers and numeric texts, keys read from another key or given a
// default, writing in the table's order or a given one with omissions, copies, nested records
// and shared entries; then the service's own records as the screens read them, among them the
// labour rows of an event, kept exactly as sent.

#include "model/current_manager.h"
#include "model/custo_labour.h"
#include "model/date_event_model.h"
#include "model/event_modal.h"
#include "model/item_list_model.h"
#include "model/menu_list_model.h"
#include "model/month_event_model.h"
#include "support/test_env.h"

#include <QJsonDocument>
#include <QTest>

using namespace zestiva;

namespace {

// Declares two small records, Sample and the Inner nested in it, so that field kinds and table
// options can be tried apart from the service's models. JSON goes through fromJson into the fields
// and back out through toJson; the tests compare values, exact bytes, or the JsonReadError that a
// wrong kind raises. The later slots take the same path with the item, menu, event, labour and
// calendar records. No slot leaves anything behind for another, and those with a _data partner run
// once for each of its rows.
struct Inner {
    std::optional<qint64> id;
    ZESTIVA_RECORD(Inner)
};
// The id is strict, so {"id":"4"} fails here and takes the surrounding Sample down with it.
ZESTIVA_RECORD_TABLE(Inner, field("id", &Inner::id))

struct Sample {
    // An empty optional stands for an absent key and for a null one alike; after reading, the two
    // cannot be told apart.
    std::optional<QString> name;
    std::optional<QString> code;  // lenient
    std::optional<qint64> count;
    std::optional<qint64> loose;  // lenient
    std::optional<bool> flag;
    std::optional<Amount> price;
    // Not an optional: an absent key reads as JSON null, and whatever is sent is held unconverted.
    QJsonValue raw;
    std::optional<qint64> itemid;  // or `id`
    QJsonValue kind;  // 0 when absent
    std::optional<Inner> inner;
    std::optional<QList<Inner>> list;  // omitted when none
    // Copying a Sample copies these pointers, not the records behind them, so both copies see a
    // change to an entry. The plain list above holds its entries by value.
    std::optional<QList<std::shared_ptr<Inner>>> shared;
    ZESTIVA_RECORD(Sample)
};
// The order of the fields here is the order in which toJson() writes the keys. absentAndNull
// compares exact bytes, so moving a field or adding one means changing the text expected there.
ZESTIVA_RECORD_TABLE(Sample, field("name", &Sample::name), field("code", &Sample::code, lenient),
                     field("count", &Sample::count), field("loose", &Sample::loose, lenient),
                     field("flag", &Sample::flag), field("price", &Sample::price), field("raw", &Sample::raw),
                     field("itemid", &Sample::itemid).orKey("id"), field("kind", &Sample::kind).orDefault(0),
                     field("inner", &Sample::inner), field("list", &Sample::list).omitWhenNull(),
                     field("shared", &Sample::shared))

QJsonObject parse(const char *json) { return QJsonDocument::fromJson(json).object(); }

}  // namespace

class TestRecords : public QObject {
    Q_OBJECT

private slots:
    // Each row puts one value under one key. When `reads` is false the read must throw, and
    // `written` is left empty because it is not looked at.
    void kinds_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<QString>("written");  // the value as written back, JSON

        QTest::newRow("text") << "name" << QJsonValue("Asha") << true << R"("Asha")";
        QTest::newRow("text given a number") << "name" << QJsonValue(12) << false << "";
        // Strictness belongs to the field, not to the type: 12 is refused for `name` but becomes
        // "12" for `code`, although both hold a QString.
        QTest::newRow("lenient text, a number") << "code" << QJsonValue(12) << true << R"("12")";
        QTest::newRow("lenient text, a fraction") << "code" << QJsonValue(2.5) << true << R"("2.5")";
        // Lenient text takes numbers, but a flag is still a wrong kind.
        QTest::newRow("lenient text, true") << "code" << QJsonValue(true) << false << "";
        QTest::newRow("whole") << "count" << QJsonValue(3) << true << "3";
        QTest::newRow("whole given a fraction") << "count" << QJsonValue(3.5) << false << "";
        QTest::newRow("whole given digits") << "count" << QJsonValue("3") << false << "";
        // The spaces around the digits are ignored, and the value goes back as the number 42, not
        // as the text that came.
        QTest::newRow("lenient whole, digits") << "loose" << QJsonValue(" 42 ") << true << "42";
        QTest::newRow("lenient whole, words") << "loose" << QJsonValue("four") << false << "";
        QTest::newRow("flag") << "flag" << QJsonValue(false) << true << "false";
        QTest::newRow("flag given 1") << "flag" << QJsonValue(1) << false << "";
        QTest::newRow("amount, a number") << "price" << QJsonValue(120.5) << true << "120.5";
        // An amount remembers the form it came in. Written as a number, this one would become
        // 120.5 and lose its last zero.
        QTest::newRow("amount, numeric text kept as text") << "price" << QJsonValue("120.50") << true << R"("120.50")";
        QTest::newRow("amount, words") << "price" << QJsonValue("a lot") << false << "";
        // Empty text counts neither as zero nor as an absent amount; it fails the read.
        QTest::newRow("amount, empty text") << "price" << QJsonValue("") << false << "";
        QTest::newRow("amount, an object") << "price" << QJsonValue(QJsonObject{}) << false << "";
        QTest::newRow("as sent, anything") << "raw" << QJsonValue(QJsonArray{1, "x"}) << true << R"([1,"x"])";
        QTest::newRow("nested record") << "inner" << QJsonValue(QJsonObject{{"id", 4}}) << true << R"({"id":4})";
        QTest::newRow("nested record of the wrong kind")
            << "inner" << QJsonValue(QJsonObject{{"id", "4"}}) << false << "";
        QTest::newRow("list of records") << "list" << QJsonValue(QJsonArray{QJsonObject{{"id", 1}}}) << true
                                         << R"([{"id":1}])";
        // One entry that is not an object fails the list; it is not skipped.
        QTest::newRow("list with a non-object") << "list" << QJsonValue(QJsonArray{1}) << false << "";
        QTest::newRow("list that is no list") << "list" << QJsonValue("x") << false << "";
    }

    void kinds() {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(bool, reads);
        QFETCH(QString, written);
        // The readable `name` beside the tested key shows that a bad value rejects the record
        // instead of leaving it half filled. In the rows that test `name` itself, the second pair
        // replaces "kept".
        const QJsonObject answer{{"name", "kept"}, {key, value}};
        if (!reads) {
            // A wrong kind anywhere fails the whole answer.
            QVERIFY_THROWS_EXCEPTION(JsonReadError, Sample::fromJson(answer));
            // Nothing was read, so there is no record to write back.
            return;
        }
        const Sample s = Sample::fromJson(answer);
        const QJsonValue out = s.toJson().value(key);
        // A QJsonDocument holds an array or an object at its top, so the bare value is wrapped in
        // an array and the brackets are cut off again: ["12"] loses its first and last character
        // and leaves "12" with its quotes.
        QCOMPARE(QString::fromUtf8(QJsonDocument(QJsonArray{out}).toJson(QJsonDocument::Compact)).mid(1).chopped(1),
                 written);
    }

    void absentAndNull() {
        // `name` is null and most other keys are absent, so both cases go through one read. The
        // `id` is there for `itemid` to fall back on.
        const Sample s = Sample::fromJson(parse(R"({"name": null, "id": 9})"));
        QVERIFY(!s.name && !s.count && !s.price && !s.inner && !s.list);
        QCOMPARE(s.raw, QJsonValue());
        QCOMPARE(s.itemid, std::optional<qint64>(9));  // read from `id`
        QCOMPARE(s.kind, QJsonValue(0));  // its default
        // Every key in the table's order, none as null, and the list left out.
        QCOMPARE(s.toJson().toJson(),
                 QByteArray(R"({"name":null,"code":null,"count":null,"loose":null,"flag":null,"price":null,)"
                            R"("raw":null,"itemid":9,"kind":0,"inner":null,"shared":null})"));
        // A body in the order it asks for, with only its keys.
        QCOMPARE(s.toJson({"kind", "itemid"}).toJson(), QByteArray(R"({"kind":0,"itemid":9})"));
        // The key itself wins over the one it falls back to.
        QCOMPARE(Sample::fromJson(parse(R"({"itemid": 7, "id": 3})")).itemid, std::optional<qint64>(7));
    }

    void amounts() {
        // Halves round away from zero: 12.345 is 1234.5 hundredths and gives 1235, and -2.675 on
        // the next line gives -268. The spaces around the text are ignored.
        QCOMPARE(Amount::from(QJsonValue(" 12.345 "))->paise(), 1235);
        QCOMPARE(Amount::from(QJsonValue(-2.675))->paise(), -268);
        // The sum of these doubles is slightly more than 0.3, and rounding to whole paise removes
        // the excess.
        QCOMPARE(Amount::from(QJsonValue(0.1 + 0.2))->paise(), 30);
        // text() keeps the form received: 450 gets no decimals added, and "450.00" keeps its own.
        QCOMPARE(Amount::from(QJsonValue(450))->text(), QString("450"));
        QCOMPARE(Amount::from(QJsonValue("450.00"))->text(), QString("450.00"));
        QCOMPARE(Amount::from(QJsonValue("450.00"))->value(), 450.0);
        // A comma is refused; it is taken neither as a decimal point nor as a thousands mark.
        QVERIFY(!Amount::from(QJsonValue("12,50")));
        // NaN has no whole number of paise, so it has to be turned away when read.
        QVERIFY(!Amount::from(QJsonValue("nan")));
        QVERIFY(!Amount::from(QJsonValue(true)));
        // In doubles 19.99 times 100 falls just short of 1999, so cutting off the fraction instead
        // of rounding would give 1998.
        QCOMPARE(Amount(19.99).paise(), 1999);
    }

    void copiesShareOnlyTheSharedEntries() {
        Sample s = Sample::fromJson(parse(R"({"name": "a", "list": [{"id": 1}], "shared": [{"id": 1}]})"));
        // copyWith takes the member to replace and its new value, and returns a new record; `s`
        // keeps its own name, as the checks below show.
        const Sample copy = copyWith(s, &Sample::name, std::optional<QString>("b"));
        QCOMPARE(copy.name, std::optional<QString>("b"));
        QCOMPARE(s.name, std::optional<QString>("a"));
        // Changing the entry in `s` leaves the copy at 1, because `list` holds values. The next
        // line changes a record that both lists point to, so the copy reads 2 there.
        s.list->first().id = 2;
        s.shared->first()->id = 2;
        QCOMPARE(copy.list->first().id, std::optional<qint64>(1));
        QCOMPARE(copy.shared->first()->id, std::optional<qint64>(2));
    }

    // The service's records, by the cases their screens meet.

    void items() {
        // Here `id` falls back to `itemid`, the reverse of Sample, so a lone `itemid` fills both
        // fields. When both keys are sent, each field keeps its own.
        const Items onlyItemid = Items::fromJson(parse(R"({"itemid": 7})"));
        QCOMPARE(onlyItemid.id, std::optional<qint64>(7));
        QCOMPARE(onlyItemid.itemid, std::optional<qint64>(7));
        const Items both = Items::fromJson(parse(R"({"id": 3, "itemid": 7, "onoroff": "1", "cook": "12"})"));
        QCOMPARE(both.id, std::optional<qint64>(3));
        QCOMPARE(both.itemid, std::optional<qint64>(7));
        QCOMPARE(both.onoroff, QJsonValue("1"));  // kept as the text it came as
        QCOMPARE(both.toJson().value("cook"), QJsonValue("12"));
        // Four keys came in and 29 go out, so absent keys are written too. A field added to or
        // removed from Items changes this count.
        QCOMPARE(both.toJson().size(), 29);
        QCOMPARE(Items::fromJson(parse(R"({"price": 120.5})")).price->paise(), 12050);
        QCOMPARE(Items::fromJson(parse(R"({"price": "120"})")).price->paise(), 12000);
        // The id is strict even though the price accepts numeric text.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, Items::fromJson(parse(R"({"id": "3"})")));
    }

    void menus() {
        const MenuListModel model = MenuListModel::fromJson(parse(
            R"({"status": true, "message": 5, "menulist": [{"catid": 1, "cat_eng": "Sweets", "items": [{"itemid": 4}]},
                                                            {"catid": 2}]})"));
        // The number 5 is read as text, so `message` is lenient, while `status` further down
        // refuses "yes".
        QCOMPARE(model.message, std::optional<QString>("5"));
        QCOMPARE(model.menulist->size(), 2);
        // The item was sent with `itemid` alone, so the fallback seen in items() works inside
        // nested lists as well.
        QCOMPARE(model.menulist->at(0).items->at(0)->id, std::optional<qint64>(4));
        QVERIFY(!model.menulist->at(1).items);  // no list, not an empty one
        QVERIFY(!model.menulist->at(1).toJson().toObject().contains("items"));
        // Two absent keys are treated differently: `message` is written as null, and `menulist` is
        // left out.
        QCOMPARE(MenuListModel::fromJson(parse(R"({"status": true})")).toJson().toJson(),
                 QByteArray(R"({"status":true,"message":null})"));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, MenuListModel::fromJson(parse(R"({"status": "yes"})")));
        // The bad entry sits two lists deep and still fails the whole answer.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, MenuListModel::fromJson(parse(R"({"menulist": [{"items": [3]}]})")));
    }

    void categoriesWithItems() {
        const ItemListModel model = ItemListModel::fromJson(parse(
            R"({"status": true, "category": [{"id": 1, "cat_eng": "Sweets", "items": [{"id": 4, "name_eng": "Jalebi"},
                                                                                       {"id": 5}]},
                                              {"id": 2, "items": []}]})"));
        const Categorytwo &sweets = model.category->at(0);
        // An empty list that was sent is written as an empty list; compare menus(), where a
        // missing one leaves no key.
        QCOMPARE(model.category->at(1).toJson().value("items"), QJsonValue(QJsonArray{}));
        QCOMPARE(sweets.toJson().items().first().first, QString("id"));
        // A filtered copy holds the same items: a change through one shows through the other.
        const Categorytwo filtered = sweets.copyWith({sweets.items->at(0)});
        QCOMPARE(filtered.cat_eng, sweets.cat_eng);
        QCOMPARE(filtered.items->size(), 1);
        // `filtered` is const, but its list holds pointers, and the item behind a pointer can
        // still be changed.
        filtered.items->at(0)->in_menulist = 1;
        QCOMPARE(sweets.items->at(0)->in_menulist, std::optional<qint64>(1));
        // An empty list given to copyWith means no items; it is not taken as a request to keep the
        // old ones.
        QVERIFY(sweets.copyWith({}).items->isEmpty());
        QVERIFY_THROWS_EXCEPTION(JsonReadError, ItemListModel::fromJson(parse(R"({"category": [{"id": "1"}]})")));
    }

    void eventChoicesAndManagers() {
        const AllEvent choice = AllEvent::fromJson(parse(R"({"id": 3, "name_eng": "Wedding"})"));
        QCOMPARE(choice.id, QJsonValue(3));
        QVERIFY(!choice.name_hin);
        // An empty object is a valid answer here: absent keys get 0 or empty text, and these
        // defaults are written out instead of null.
        const CurrentManager empty = CurrentManager::fromJson(QJsonObject{});
        QCOMPARE(empty.toJson().toJson(),
                 QByteArray(R"({"id":0,"cusid":0,"evtid":0,"manid":0,"name":"","ischecked":0})"));
        const CurrentManager sent =
            CurrentManager::fromJson(parse(R"({"id": "5", "manid": 4, "name": "Ravi", "ischecked": 1})"));
        QCOMPARE(sent.id, QJsonValue("5"));  // no value is converted
        QCOMPARE(sent.manid, QJsonValue(4));
    }

    // Both columns are raw bytes, so a row fixes the order of the keys and the kind of each value,
    // not just their meaning.
    void labourRows_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("written");  // toJson() of the row read from it

        // `qty` is sent first but written fifth, after `labourtype`. Its value stays the text
        // "12", while `pqty` stays the number 10.5.
        QTest::newRow("values kept as sent, in the table's order")
            << QByteArray(R"({"qty": "12", "id": 5, "pqty": 10.5, "labourtype": "waiter", "time": "18:30:00",)"
                          R"( "evtdate": "2025-03-14", "datatype": 1})")
            << QByteArray(R"({"id":5,"evtdate":"2025-03-14","time":"18:30:00","labourtype":"waiter","qty":"12",)"
                          R"("pqty":10.5,"datatype":1})");
        // Unlike Sample, which writes null for most absent keys, a labour row writes none of them.
        // With the null row below, this means that a row has to remember whether a key was sent.
        QTest::newRow("absent keys stay absent") << QByteArray(R"({"id": 5})") << QByteArray(R"({"id":5})");
        QTest::newRow("a null stays null")
            << QByteArray(R"({"id": 5, "qty": null})") << QByteArray(R"({"id":5,"qty":null})");
        QTest::newRow("numbers as texts, texts as numbers")
            << QByteArray(R"({"id": "5", "labourid": "3", "name_eng": 7})")
            << QByteArray(R"({"id":"5","labourid":"3","name_eng":7})");
        // `rate` and `extra` are dropped without an error, so an unknown key does not fail the
        // read.
        QTest::newRow("keys of no labour row dropped")
            << QByteArray(R"({"id": 1, "rate": 450, "extra": [1]})") << QByteArray(R"({"id":1})");
        QTest::newRow("nothing") << QByteArray("{}") << QByteArray("{}");
    }

    void labourRows() {
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, written);
        // QJsonObject keeps its keys sorted by name, so the order sent is already lost here; the
        // order in `written` must come from the record.
        const custoLabourdata row = custoLabourdata::fromJson(QJsonDocument::fromJson(answer).object());
        // The first toJson() gives the ordered object, the second its bytes.
        QCOMPARE(row.toJson().toJson(), written);
        // Written and read again, the row is the same.
        QCOMPARE(custoLabourdata::fromJson(row.toJson().toObject()), row);
    }

    void labourLists() {
        // An absent list and an empty one stay distinct: no value here, an empty list on the next
        // line.
        QVERIFY(!custoLabourListModel::fromJson(parse(R"({"status": true})")).labourdata);
        QVERIFY(custoLabourListModel::fromJson(parse(R"({"labourdata": []})")).labourdata->isEmpty());
        const custoLabourListModel model = custoLabourListModel::fromJson(
            parse(R"({"labourdata": [{"id": 1, "labourtype": "waiter", "qty": "10"}, {"id": 2, "pqty": 4}]})"));
        QCOMPARE(model.labourdata->size(), 2);
        QCOMPARE(model.labourdata->at(0).values.value("qty"), QJsonValue("10"));
        // `values` holds what was sent, so a key missing from the answer is missing here as well
        // and is not stored as null.
        QVERIFY(!model.labourdata->at(1).values.contains("qty"));
        // The list is strict: an entry that is no row, or a list that is no list, fails the answer.
        QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                 custoLabourListModel::fromJson(parse(R"({"labourdata": [{"id": 1}, 3]})")));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, custoLabourListModel::fromJson(parse(R"({"labourdata": "none"})")));
        // A single object is not taken as a list of one.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, custoLabourListModel::fromJson(parse(R"({"labourdata": {"id": 1}})")));
    }

    void daysOfTheCalendar() {
        const dateEventModel day = dateEventModel::fromJson(parse(
            R"({"status": true, "data": [{"id": 31, "booked_dish": "250", "rate": 450.5, "event_time": "19:30:00"}]})"));
        // The reference points into `day`, which must stay alive while `e` is used.
        const dateEvent &e = day.data->first();
        QCOMPARE(e.booked_dish->value(), 250.0);
        QCOMPARE(e.rate->paise(), 45050);
        // Comparing the start of the bytes fixes the order of the first keys and shows that the
        // absent `customerid` is written as null.
        QVERIFY(e.toJson().toJson().startsWith(R"({"id":31,"customerid":null,)"));
        // The dish count came as text and the rate as a number, and each goes back in its own
        // form, although value() and paise() read them both as numbers.
        QVERIFY(e.toJson().toJson().contains(R"("booked_dish":"250","final_dish":null,"rate":450.5,)"));
        QVERIFY(!dateEventModel::fromJson(parse(R"({"status": true})")).data);
        QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                 monthEventModel::fromJson(parse(R"({"data": [{"total_events": "two"}]})")));
        // Only two keys are sent; `confirm_menu` and `not_confirm` must come back as null. The
        // comparison is between JSON values, so the order of the keys is not checked here.
        const QJsonObject month = parse(R"({"data": [{"event_date": "2025-03-14", "total_events": 2}]})");
        QCOMPARE(monthEventModel::fromJson(month).toJson().value("data"),
                 QJsonValue(QJsonArray{QJsonObject{{"event_date", "2025-03-14"},
                                                   {"total_events", 2},
                                                   {"confirm_menu", QJsonValue()},
                                                   {"not_confirm", QJsonValue()}}}));
    }
};

ZESTIVA_TEST_MAIN(TestRecords)
#include "tst_records.moc"
