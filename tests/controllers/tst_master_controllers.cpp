// The four small masters' controllers against the fake service: each write's outcomes, the bodies
// in the service's key order, the form loaded only once the chosen record arrived, rows found by
// id, the status switch that patches only the status, the reorder positions, and search by name
// in any language.

#include "controllers/masters/cook_egency_controller.h"
#include "controllers/masters/labour_controller.h"
#include "controllers/masters/event_controller.h"
#include "controllers/masters/costmaster_controller.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/translator.h"
#include "support/signed_in.h"

#include <QCoroTask>
#include <QJsonArray>
#include <functional>
#include <map>
#include <QSignalSpy>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// Hands each master back through the common MasterController pointer, so that one test body can
// run against all four; tests that need a master's own operations cast it down again. A name that
// matches none of the three tests below gets the cost heads' controller, so a misspelt data row
// would run quietly against that one.
std::shared_ptr<MasterController> makeMaster(const QString &which) {
    if (which == "cook")
        return std::make_shared<cookEgencyController>();
    if (which == "labour")
        return std::make_shared<LabourController>();
    if (which == "event")
        return std::make_shared<EventController>();
    return std::make_shared<Costmastercontroller>();
}

// The operation names of a master, in the order add, update, delete, single, status.
QStringList ops(const QString &which) {
    if (which == "costmaster")
        return {"addcostmaster", "updatecostmaster", "deletecostmaster", "getsinglecostmaster",
                "updatecostmasterstatus"};
    // For "cook" this gives addcook, updatecook, deletecook, getsinglecook and updatecookstatus.
    // The position in the list is part of the contract: writes() picks its address with its op
    // column (0 to 2), so a new name belongs at the end.
    return {"add" + which, "update" + which, "delete" + which, "getsingle" + which, "update" + which + "status"};
}

// Builds a record as the service returns it, with the id as a number. Despite the key's name,
// isdisable 1 stands for an enabled record and 0 for a disabled one, hence the default of 1.
QJsonObject row(const QString &which, int id, const QString &eng, const QString &hin, const QString &oth,
                int enabled = 1) {
    // The cost heads keep their three names under cat_ keys and the other masters under name_
    // keys; a record built with the wrong prefix would show no name and match no search.
    const bool cost = which == "costmaster";
    QJsonObject o{{"id", id},
                  {cost ? "cat_eng" : "name_eng", eng},
                  {cost ? "cat_hin" : "name_hin", hin},
                  {cost ? "cat_oth" : "name_oth", oth},
                  {"isdisable", enabled}};
    // Only these two masters have a contact. Adding the id to 10000 keeps the number at ten digits
    // and different for each record: id 9 gives 9825010009.
    if (which == "cook" || which == "labour")
        o.insert("contact", "98250" + QString::number(10000 + id));
    return o;
}

// The same shape serves a whole list and a single record, since the single-record operations also
// answer with an array under the master's key. A test that wants a refusal overwrites status
// afterwards.
QJsonObject listAnswer(const QString &key, const QList<QJsonObject> &rows) {
    QJsonArray a;
    for (const auto &r : rows)
        a.append(r);
    return {{"status", true}, {key, a}};
}

// Reads the keys from the raw body, because a parsed map would lose the order in which they were
// sent. Keys are not percent-decoded, which is enough for the plain names used here. An empty body
// still splits into one empty piece and so gives one empty key; callers that expect no keys must
// test for an empty body first.
QStringList formKeys(const QByteArray &body) {
    QStringList keys;
    for (const QByteArray &pair : body.split('&'))
        keys << QString::fromUtf8(pair.left(pair.indexOf('=')));
    return keys;
}

// Reduces a list to its ids in display order, as text, so one comparison covers which rows are
// there, how many, and their order.
QStringList ids(const RxList<QJsonObject> &rows) {
    QStringList out;
    for (const auto &r : rows)
        out << json::idText(r.value("id"));
    return out;
}

}  // namespace

// Each test puts canned answers on the fake service, drives a controller until its coroutine ends,
// then looks at three things: the requests recorded, the notices shown, and the controller's own
// form and rows. A later answer registered for the same path takes over from the earlier one,
// which is how a test changes the service's behaviour halfway.
class TestMasterControllers : public QObject {
    Q_OBJECT

    SignedIn f;

private slots:
    // Qt Test calls this before every data row, not just once per test function, so each row works
    // on a freshly started fixture. Checks such as a request count of 1, or first() on the
    // requests, depend on that.
    void init() { f.start(); }
    void cleanup() {
        // The translator is one instance for the whole process, so a language set by a test would
        // otherwise carry over into the next one and change which names its rows show.
        Translator::instance().clearLocale();
        f.stop();
    }

    // Every write of every master: success, refusal, a server error and a dropped connection; a
    // failure always shows the failure dialog and keeps the form as typed.
    void writes_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("listKey");
        // The number does double duty: it selects the call to make and is the index into the list
        // that ops() returns.
        QTest::addColumn<int>("op");  // 0 add, 1 update, 2 delete
        QTest::addColumn<int>("outcome");  // 0 success, 1 status false, 2 server error 500, 3 dropped
        // The second value is the key under which the list answer holds its rows. It equals the
        // master's name except for the cost heads, whose rows come under "category".
        const QList<QPair<QString, QString>> all{
            {"cook", "cook"}, {"labour", "labour"}, {"event", "event"}, {"costmaster", "category"}};
        const char *opNames[] = {"add", "update", "delete"};
        const char *outcomes[] = {"success", "refused", "server error", "dropped"};
        // Four masters, three writes and four outcomes give 48 rows, named like "cook add
        // refused", so a failure names its exact combination.
        for (const auto &[which, key] : all)
            for (int op = 0; op < 3; ++op)
                for (int outcome = 0; outcome < 4; ++outcome)
                    QTest::addRow("%s %s %s", qPrintable(which), opNames[op], outcomes[outcome])
                        << which << key << op << outcome;
    }
    // Starts with records 1 and 2 on screen and a service list that holds only record 2. That
    // difference shows what happened: rows of 1 and 2 mean nothing was taken over, while 2 alone
    // means the list was reloaded or record 1 was dropped.
    void writes() {
        QFETCH(QString, which);
        QFETCH(QString, listKey);
        QFETCH(int, op);
        QFETCH(int, outcome);
        auto c = makeMaster(which);
        const QString address = ops(which).at(op);
        const QList<QJsonObject> rows{row(which, 1, "Wedding", "विवाह", "લગ્ન"),
                                      row(which, 2, "Reception", "रिसेप्शन", "રિસેપ્શન")};
        // The rows are set directly rather than loaded, so no list request is recorded before the
        // write; the cook branch below counts on this when it expects exactly one.
        c->rows.assignAll(rows);
        f.svc.on(f.path("getall" + which), FakeService::json(200, listAnswer(listKey, {rows.at(1)})));
        // Only the write's own address varies with the outcome. The list address keeps answering
        // well in all four cases, so a read-back after a lost answer can succeed.
        switch (outcome) {
        case 0:
            f.svc.on(f.path(address), FakeService::json(200, {{"status", true}}));
            break;
        case 1:
            f.svc.on(f.path(address), FakeService::json(200, {{"status", false}}));
            break;
        case 2:
            f.svc.on(f.path(address), FakeService::json(500, {{"message", "boom"}}));
            break;
        default:
            f.svc.on(f.path(address), FakeService::dropped());
            break;
        }
        // These values differ from both records, so finding them afterwards proves the form was
        // kept, and finding an empty name proves it was cleared.
        c->nameEng = "Typed name";
        c->contact = "9825099999";
        // The spy must exist before the write starts, or the first change of the list would go
        // uncounted. It watches allRows, the full list, not the rows on screen.
        QSignalSpy listChanged(&c->allRows, &RxNotifier::changed);
        bool ok = false;
        // The update and the delete both aim at record 1, the one that the service's list lacks.
        if (op == 0)
            ok = QCoro::waitFor(c->add());
        else if (op == 1)
            ok = QCoro::waitFor(c->update("1"));
        else
            ok = QCoro::waitFor(c->remove("1", 0));
        // A delete whose answer was lost is read back: the list (which lacks record 1) shows it gone.
        const bool deleteFoundGone = op == 2 && outcome == 3;
        // A lost answer therefore ends differently by operation. The list without record 1
        // confirms a delete, so it counts as done, but it confirms neither an add of "Typed name"
        // nor an update of record 1, so those report failure.
        QCOMPARE(ok, outcome == 0 || deleteFoundGone);
        const QStringList failures = f.notices().texts(Notices::Kind::failure);
        const QStringList successes = f.notices().texts(Notices::Kind::success);
        if (deleteFoundGone) {
            QVERIFY(failures.isEmpty());
            // The order matters: first the notice that the lost change was found on the service,
            // then the usual success text.
            QCOMPARE(successes, (QStringList{QString::fromUtf8(kFoundSavedText), "Deleted Successfully"}));
            QCOMPARE(ids(c->rows), QStringList{"2"});
        } else if (outcome == 0) {
            QVERIFY(failures.isEmpty());
            QCOMPARE(successes, QStringList{op == 0   ? "added Successfully"
                                            : op == 1 ? "Updated Successfully"
                                                      : "Deleted Successfully"});
            // One expectation fits all three writes: after an add or an update the rows come from
            // the reloaded list, which holds only record 2, and after a delete record 2 is what
            // remains.
            QCOMPARE(ids(c->rows), QStringList{"2"});
            // An add empties the form, and so does an event name's update; other updates and a
            // delete of another record keep it.
            const bool emptied = op == 0 || (op == 1 && which == "event");
            // For example, a labour update leaves "Typed name" in place while an event update
            // leaves an empty name. The form was in adding mode throughout, so the deleted record
            // 1 was never the one in it.
            QCOMPARE(c->nameEng(), emptied ? QString() : QString("Typed name"));
            if (which == "cook" && op == 2) {
                // The cook list reloads after a delete without holding the delete up.
                QTRY_COMPARE(f.svc.count(f.path("getallcook")), 1);
                // The row dropped, then the list loaded again.
                QTRY_COMPARE(listChanged.count(), 2);
            }
        } else {
            // Exactly one dialog: the read-back that follows a lost answer must not add a failure
            // of its own.
            QCOMPARE(failures.size(), 1);
            QVERIFY(successes.isEmpty());
            QCOMPARE(c->nameEng(), QString("Typed name"));
            QCOMPARE(c->contact(), QString("9825099999"));
            // Only an add or an update gets here with outcome 3, since a delete with a lost answer
            // was handled in the first branch.
            if (outcome == 3) {
                // An add or an update whose answer was lost reads the list back: no new record of
                // the typed name, no record 1 holding it. The rows on screen stay until the page
                // loads its list again.
                QCOMPARE(failures, QStringList{QString::fromUtf8(kNotSavedText)});
                QCOMPARE(ids(c->rows), (QStringList{"1", "2"}));
            } else {
                // After a refusal or a server error the list is not taken over; had it been,
                // record 1 would be missing here.
                QCOMPARE(ids(c->rows), (QStringList{"1", "2"}));
            }
        }
    }

    // Compares the encoded text as a whole, so a changed key order, a missing key or a different
    // encoding each fail.
    void cookBodyInTheServiceOrder() {
        cookEgencyController c;
        c.nameEng = "Maharaj Ramesh";
        // An empty Hindi name is sent as the English one, while the two blanks of the third name
        // go out as typed (%20%20). Only a name with no characters at all is replaced in this
        // body.
        c.nameHin = "";
        c.nameOth = "  ";
        c.contact = "9825011111";
        c.setSelected(QStringLiteral("હિંદી"));  // not a choice: the first one
        // This second choice is the one that reaches the body, as language=2, because the language
        // is sent as its position in the list and not as its text.
        c.setSelected(c.languages.at(2));
        c.setEnabledState(false);
        const Fields add = c.body();
        // The userid 7 comes from the signed-in fixture. Blanks are encoded as %20 and not as a
        // plus sign, and the disabled state gives isdisable=0.
        QCOMPARE(add.toForm(), QByteArray("userid=7&name_eng=Maharaj%20Ramesh&name_hin=Maharaj%20Ramesh&name_oth=%20%20"
                                          "&isdisable=0&language=2&with_material=0&contact=9825011111"));
        // Given an id, the same builder makes the update's body: cookid goes in second place,
        // straight after userid, and the rest follows.
        const Fields update = c.body("12");
        QCOMPARE(update.items().at(1).first, QString("cookid"));
        QCOMPARE(update.value("cookid").toString(), QString("12"));
        QCOMPARE(c.languages, (QStringList{"English", "हिंदी", "ગુજરાતી"}));
    }

    void cookLanguageOfRowsAndForm_data() {
        // The column holds a JSON value and not a string because the language may arrive as text
        // or as a number, and both must be understood.
        QTest::addColumn<QJsonValue>("language");
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("formIndex");
        QTest::newRow("english") << QJsonValue("0") << "English" << 0;
        QTest::newRow("hindi") << QJsonValue("1") << "हिंदी" << 1;
        QTest::newRow("third as number") << QJsonValue(2) << "ગુજરાતી" << 2;
        // The row and the form treat an unknown language differently: the row says "No Language",
        // while the form, which has to stand on one of its choices, stands on index 2.
        QTest::newRow("unknown") << QJsonValue("5") << "No Language" << 2;
    }
    void cookLanguageOfRowsAndForm() {
        QFETCH(QJsonValue, language);
        QFETCH(QString, row);
        QFETCH(int, formIndex);
        auto c = std::make_shared<cookEgencyController>();
        // The leading :: is needed: the fetched column named row hides the helper function of the
        // same name inside this body.
        QJsonObject rec = ::row("cook", 4, "Ganesh", "गणेश", "ગણેશ");
        rec.insert("language", language);
        // Reads the language straight from the record, before anything is loaded into the form, so
        // the row's text does not depend on the form's state.
        QCOMPARE(c->languageOf(rec), row);
        f.svc.on(f.path("getsinglecook"), FakeService::json(200, listAnswer("cook", {rec})));
        QVERIFY(QCoro::waitFor(c->edit("4")));
        QCOMPARE(c->languageIndex(), formIndex);
        // Saved untouched, the agency keeps its language and enabled state.
        QCOMPARE(c->body("4").value("language").toString(), QString::number(formIndex));
        // The record carried isdisable as the number 1, and the body sends it as the text "1".
        QCOMPARE(c->body("4").value("isdisable").toString(), QString("1"));
    }

    // The labour body: the names, the contact, then each kind's flag ("0") and rate in the
    // request order (Pro couple sixth), then the status; a missing rate loads as "0" and an
    // empty one is sent as "0".
    void labourRateTable() {
        auto c = std::make_shared<LabourController>();
        // The last argument makes this agency disabled, so the state has to travel from the record
        // into the form and back out in the update.
        QJsonObject rec = row("labour", 9, "Shiv Shakti", "शिव शक्ति", "શિવ શક્તિ", 0);
        rec.insert("waiter", 1);
        // One rate is a number and the next a text. Both end as text in the form, and "1200.50"
        // keeps its final zero, which a conversion to a number would lose.
        rec.insert("waiterprice", 450);
        rec.insert("procoupleprice", "1200.50");
        rec.insert("created_by_name", "Asha");
        f.svc.on(f.path("getsinglelabour"), FakeService::json(200, listAnswer("labour", {rec})));
        QVERIFY(QCoro::waitFor(c->edit("9")));
        QCOMPARE(c->waiterPrice(), QString("450"));
        QCOMPARE(c->procouplePrice(), QString("1200.50"));
        // The record has no ghatiprice at all, which is the missing-rate case.
        QCOMPARE(c->ghatiPrice(), QString("0"));
        QVERIFY(!c->isEnabled());
        QCOMPARE(c->createdBy(), QString("Asha"));
        c->mtPrice = "75.25";
        c->progirlsPrice = "";  // an emptied rate goes as 0, never as nothing
        f.svc.on(f.path("updatelabour"), FakeService::json(200, {{"status", true}}));
        // A successful update loads the list again, so that address needs an answer too.
        f.svc.on(f.path("getalllabour"), FakeService::json(200, listAnswer("labour", {rec})));
        // Takes the id from the form, where the edit above stored it, just as a save of the loaded
        // record does.
        QVERIFY(QCoro::waitFor(c->update(c->editId())));
        const RecordedRequest sent = f.svc.requests(f.path("updatelabour")).first();
        // Checks the order on the raw body; the parsed form used below can only answer for values.
        // The ten kinds give twenty keys between contact and isdisable.
        QCOMPARE(formKeys(sent.body), (QStringList{"userid",       "labourid",          "name_eng",   "name_hin",
                                                   "name_oth",     "contact",           "waiter",     "waiterprice",
                                                   "wiping",       "wipingprice",       "mt",         "mtprice",
                                                   "proboys",      "proboysprice",      "progirls",   "progirlsprice",
                                                   "procouple",    "procoupleprice",    "localstaff", "localstaffprice",
                                                   "kitchenstaff", "kitchenstaffprice", "ghati",      "ghatiprice",
                                                   "loading",      "loadingprice",      "isdisable"}));
        // The record had waiter 1, yet the flag goes out as "0": the flags are not carried over
        // from the loaded record.
        QCOMPARE(sent.form.value("waiter"), QString("0"));
        QCOMPARE(sent.form.value("mtprice"), QString("75.25"));
        QCOMPARE(sent.form.value("procoupleprice"), QString("1200.50"));
        QCOMPARE(sent.form.value("progirlsprice"), QString("0"));
        QCOMPARE(sent.form.value("isdisable"), QString("0"));
        QCOMPARE(sent.header("content-type"), QByteArray("application/x-www-form-urlencoded"));
        // The form's order differs: Pro couple eighth.
        QStringList headings;
        // The kinds come in two orders, one for the request and one for the form. Here the form's
        // order is read through its headings, and Local Staff takes the sixth place that Pro
        // couple has in the request.
        for (const LabourKind &k : LabourController::formKinds())
            headings << k.heading;
        QCOMPARE(headings.at(7), QString("Pro couple"));
        QCOMPARE(headings.at(5), QString("Local Staff"));
        // clear: every rate back to "0".
        c->clear();
        // One rate that was loaded (450) and one that was typed (75.25) are both reset, so
        // clearing covers either source.
        QCOMPARE(c->waiterPrice(), QString("0"));
        QCOMPARE(c->mtPrice(), QString("0"));
    }

    void costBodyKeepsDetailsAndSlots() {
        auto c = std::make_shared<Costmastercontroller>();
        // The empty Hindi name and, below, the empty hin_details are set up to show that both fall
        // back to the English text when the form is sent.
        QJsonObject rec = row("costmaster", 3, "Tent", "", "ટેન્ટ");
        rec.insert("eng_details", "big tent");
        rec.insert("hin_details", "");
        // The record comes under "category", the same key as in the cost heads' list, although the
        // address says costmaster.
        f.svc.on(f.path("getsinglecostmaster"), FakeService::json(200, listAnswer("category", {rec})));
        QVERIFY(QCoro::waitFor(c->edit("3")));
        f.svc.on(f.path("updatecostmaster"), FakeService::json(200, {{"status", true}}));
        f.svc.on(f.path("getallcostmaster"), FakeService::json(200, listAnswer("category", {rec})));
        QVERIFY(QCoro::waitFor(c->update("3")));
        const RecordedRequest sent = f.svc.requests(f.path("updatecostmaster")).first();
        QStringList partNames;
        // The body is multipart, so the order of the keys is read from the parts and not from a
        // form-encoded text.
        for (const auto &p : sent.parts)
            partNames << p.name;
        QCOMPARE(partNames, (QStringList{"userid", "categoryid", "cat_eng", "cat_hin", "cat_oth", "eng_details",
                                         "hin_details", "oth_details", "isdisable", "slot1", "slot2", "slot3"}));
        QCOMPARE(sent.form.value("cat_hin"), QString("Tent"));
        // The details follow the same rule as the names: the empty Hindi details go out as the
        // English "big tent".
        QCOMPARE(sent.form.value("hin_details"), QString("big tent"));
        // The slot is empty but still sent. Looking up a value cannot tell an empty part from an
        // absent one, so the list of part names above is what proves it is there.
        QCOMPARE(sent.form.value("slot2"), QString());
        // No reorder: the menu categories' operation would move menu categories.
        QVERIFY(!c->canReorder());
        // The call itself must refuse, returning false without a request; hiding the handle on
        // screen would not be enough.
        QVERIFY(!QCoro::waitFor(c->changePosition(3, 0)));
        QVERIFY(f.svc.requests(f.path("reorder_category")).isEmpty());
    }

    // The form enters update mode only once the record loaded; a failed load leaves the form
    // and the mode; an answer for an earlier tap never fills the form of a later one.
    void staleForm() {
        // One controller goes through all the steps below, and each step starts from the state the
        // one before left behind, so they cannot be reordered.
        auto c = std::make_shared<EventController>();
        c->nameEng = "Half typed";
        f.svc.on(f.path("getsingleevent"), FakeService::json(500, {}));
        QVERIFY(!QCoro::waitFor(c->edit("1")));
        QVERIFY(c->isAdd());
        QCOMPARE(c->nameEng(), QString("Half typed"));
        // The loading mark must come down on a failure as well, or the form would look busy for
        // good.
        QVERIFY(!c->isLoadingRecord());

        // This answer is held back, so the steps after the call run while the load is still under
        // way.
        f.svc.on(f.path("getsingleevent"),
                 FakeService::json(200, listAnswer("event", {row("event", 1, "Wedding", "विवाह", "લગ્ન", 0)}), 300));
        // The coroutine runs at once up to its first wait, so the loading mark is already set on
        // the next line without the event loop turning.
        auto slow = c->edit("1");
        QVERIFY(c->isLoadingRecord());
        QVERIFY(c->isAdd());  // not before the record is there
        // The user moves on to a new record while the old load is pending. This empties the form
        // and makes the awaited answer stale.
        c->startAdding();
        // Waits until the late answer has been dealt with; without this the checks below would
        // pass simply because it had not arrived yet. The task can only be moved, not copied.
        QCoro::waitFor(std::move(slow));
        QVERIFY(c->isAdd());
        // Empty, and neither "Half typed", which starting to add removed, nor "Wedding", which the
        // stale answer carried.
        QCOMPARE(c->nameEng(), QString());
        QVERIFY(!c->isLoadingRecord());

        f.svc.on(f.path("getsingleevent"),
                 FakeService::json(200, listAnswer("event", {row("event", 1, "Wedding", "विवाह", "લગ્ન", 0)})));
        // The same record, now without an interruption: only here do the mode, the id and the
        // fields change, and they change together.
        QVERIFY(QCoro::waitFor(c->edit("1")));
        QVERIFY(!c->isAdd());
        QCOMPARE(c->editId(), QString("1"));
        QCOMPARE(c->nameHin(), QString("विवाह"));
        QVERIFY(!c->isEnabled());
        // A failed update keeps what the user typed.
        c->nameEng = "Wedding Day";
        // The service refuses with status false on a 200 answer, so success has to be judged by
        // the status in the body and not by the HTTP code.
        f.svc.on(f.path("updateevent"), FakeService::json(200, {{"status", false}}));
        QVERIFY(!QCoro::waitFor(c->update("1")));
        QCOMPARE(c->nameEng(), QString("Wedding Day"));
        QCOMPARE(c->nameHin(), QString("विवाह"));
        QVERIFY(!c->isAdd());
        // Deleting the record in the form returns the form to adding.
        c->rows.assignAll({row("event", 1, "Wedding", "विवाह", "લગ્ન"), row("event", 2, "Reception", "", "")});
        f.svc.on(f.path("deleteevent"), FakeService::json(200, {{"status", true}}));
        // Position 5 lies outside the list of two rows; using it as an index would drop the wrong
        // row or run past the end.
        QVERIFY(QCoro::waitFor(c->remove("1", 5)));  // a stale position: the row is found by id
        QCOMPARE(ids(c->rows), QStringList{"2"});
        // The deleted id equals the form's editId, which is what resets the form. In writes() the
        // form held no such record, and there the typed name stayed.
        QVERIFY(c->isAdd());
        QCOMPARE(c->nameEng(), QString());
    }

    // An updated event name: the form empties but stays on the same record; the reload that
    // then fails leaves the list saying so, with no row of the load before (the row patched with
    // what was typed among them).
    void eventUpdateShowsTheTypedRow() {
        auto c = std::make_shared<EventController>();
        QJsonObject first = row("event", 1, "Wedding", "विवाह", "લગ્ન");
        first.insert("sort", 4);
        c->rows.assignAll({first, row("event", 2, "Reception", "", "")});
        // Puts the form into update mode by hand, with no load, so the only requests are the
        // update and the reload after it.
        c->isAdd = false;
        c->editId = "1";
        c->nameEng = "Wedding Day";
        c->nameOth = QString::fromUtf8("લગ્ન દિવસ");
        c->setEnabledState(false);
        f.svc.on(f.path("updateevent"), FakeService::json(200, {{"status", true}}));
        // The list is refused on purpose, to separate the result of the update from the result of
        // the reload.
        f.svc.on(f.path("getallevent"), FakeService::json(200, {{"status", false}}));
        // Still true: the result tells whether the event was saved, and a failed reload does not
        // turn a saved event into a failure.
        QVERIFY(QCoro::waitFor(c->updateEvent("1", 0)));
        QVERIFY(c->rows.isEmpty());
        QVERIFY(c->rowsLoad.hasFailed());
        // nameHin was never filled, so the English name is sent in its place, in the JSON body as
        // in the other masters' bodies.
        QCOMPARE(f.svc.requests(f.path("updateevent")).first().json.value("name_hin").toString(),
                 QString("Wedding Day"));
        QCOMPARE(c->nameEng(), QString());
        QCOMPARE(c->nameOth(), QString());
        // The enabled switch goes back to on together with the emptied names, although the user
        // had turned it off.
        QVERIFY(c->isEnabled());
        // Emptying the fields does not end update mode, so the next save from this form would
        // again go to record 1.
        QVERIFY(!c->isAdd());
        QCOMPARE(c->editId(), QString("1"));
    }

    // A deleted cook agency's row goes at once; the reload then shows the service's list.
    void cookDeleteReloads() {
        auto c = std::make_shared<cookEgencyController>();
        c->rows.assignAll({row("cook", 1, "A", "", ""), row("cook", 2, "B", "", ""), row("cook", 3, "C", "", "")});
        f.svc.on(f.path("deletecook"), FakeService::json(200, {{"status", true}}));
        // The list is held back so that the state between the delete and the reload can be seen.
        f.svc.on(f.path("getallcook"),
                 FakeService::json(200, listAnswer("cook", {row("cook", 2, "B", "", ""), row("cook", 7, "D", "", "")}),
                                   100));
        QVERIFY(QCoro::waitFor(c->deleteCook("1", 0)));
        // This must be checked straight after the delete returns, before the event loop delivers
        // the list: row 1 is gone, and row 3 is still there from the old list.
        QCOMPARE(ids(c->rows), (QStringList{"2", "3"}));
        // Row 3 disappears and row 7 appears because the service's list replaces the local one
        // instead of being merged into it.
        QTRY_COMPARE(ids(c->rows), (QStringList{"2", "7"}));
    }

    // A transport failure of the labour and event lists names its kind on the console, then
    // the client's failure type.
    void listFailureLines_data() {
        // The two kinds of failure give different texts: a server that answers with 500 is a
        // network error, while a dropped connection is no internet connection.
        QTest::addColumn<QString>("which");
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<QString>("kindLine");
        QTest::newRow("labour server error") << "labour" << false << "Network error. Please try again.";
        QTest::newRow("labour dropped") << "labour" << true << "No internet connection.";
        QTest::newRow("event dropped") << "event" << true << "No internet connection.";
    }
    void listFailureLines() {
        QFETCH(QString, which);
        QFETCH(bool, dropped);
        QFETCH(QString, kindLine);
        auto c = makeMaster(which);
        c->rows.assignAll({row(which, 1, "Old", "", "")});
        f.svc.on(f.path("getall" + which), dropped ? FakeService::dropped() : FakeService::json(500, {}));
        QVERIFY(!QCoro::waitFor(c->getAll()));
        const QStringList lines = f.console().lines();
        // The index is needed and not just a contains(), because the failure type has to stand on
        // the very next line.
        const qsizetype at = lines.indexOf(kindLine);
        // Must come before the next check, which uses the index. Both print all console lines when
        // they fail.
        QVERIFY2(at >= 0, qPrintable(lines.join('|')));
        QVERIFY2(at + 1 < lines.size() && lines.at(at + 1).startsWith("getall" + which + " DioExceptionType."),
                 qPrintable(lines.join('|')));
        // The list says why it could not be loaded and keeps no row of the load before.
        QVERIFY(c->rows.isEmpty());
        // The list carries the same sentence as the console line, so the page can show the reason
        // in place of its rows.
        QCOMPARE(c->rowsLoad.failureText(), kindLine);
    }

    // The switch of a row patches only that row's status; its contact and other fields stay.
    void statusPatchesOnlyTheStatus() {
        auto c = std::make_shared<cookEgencyController>();
        QJsonObject a = row("cook", 1, "Maharaj", "महाराज", "મહારાજ");
        a.insert("language", "2");
        c->rows.assignAll({a, row("cook", 2, "Annapurna", "", "")});
        // Fills the full list as well as the rows on screen, the state that a finished load leaves
        // (listLoad shows both filled).
        c->allRows.assignAll(c->rows());
        f.svc.on(f.path("updatecookstatus"), FakeService::json(200, {{"status", true}}));
        // The arguments are the id, the new status and the position. Position 1 holds record 2, so
        // going by position would have switched the wrong agency.
        QVERIFY(QCoro::waitFor(c->setStatus("1", 0, 1)));  // position out of date: found by id
        const QJsonObject patched = c->rows.at(0);
        // The patched status is text while the untouched row below still holds a number, so each
        // is read with the matching conversion; toString() on a JSON number gives an empty text.
        QCOMPARE(patched.value("isdisable").toString(), QString("0"));
        QCOMPARE(patched.value("contact").toString(), a.value("contact").toString());
        QCOMPARE(patched.value("language").toString(), QString("2"));
        QCOMPARE(c->rows.at(1).value("isdisable").toInt(), 1);
        QCOMPARE(f.svc.requests(f.path("updatecookstatus")).first().json,
                 (QJsonObject{{"userid", "7"}, {"cookid", "1"}, {"isdisable", "0"}}));
        f.svc.on(f.path("updatecookstatus"), FakeService::json(200, {{"status", false}}));
        // A refused switch returns false and leaves the row as it was, so the screen does not show
        // a status the service did not accept.
        QVERIFY(!QCoro::waitFor(c->setStatus("2", 0, 1)));
        QCOMPARE(c->rows.at(1).value("isdisable").toInt(), 1);
        // Neither the accepted nor the refused switch shows a notice; the caller learns the
        // outcome from the result alone.
        QVERIFY(f.notices().shown().isEmpty());
    }

    void reorderPositions_data() {
        QTest::addColumn<int>("newIndex");
        QTest::addColumn<int>("oldIndex");
        QTest::addColumn<QString>("sentOld");
        QTest::addColumn<QString>("sentNew");
        // The new index is the gap where the row is dropped, counted while the row is still in its
        // old place. Moving down therefore takes one off: from 0 to gap 5 is sent as 4.
        QTest::newRow("first to after the last") << 5 << 0 << "0"
                                                 << "4";
        // Moving up needs no correction, since the rows before the target do not shift: from 4 to
        // 0 is sent as 0.
        QTest::newRow("last to the top") << 0 << 4 << "4"
                                         << "0";
        // Again one less when moving down: from 1 to gap 4 is sent as 3.
        QTest::newRow("down by one slot") << 4 << 1 << "1"
                                          << "3";
        // With equal indexes nothing is taken off, so the correction applies only when the new
        // index is greater than the old one.
        QTest::newRow("unchanged") << 2 << 2 << "2"
                                   << "2";
    }
    void reorderPositions() {
        QFETCH(int, newIndex);
        QFETCH(int, oldIndex);
        QFETCH(QString, sentOld);
        QFETCH(QString, sentNew);
        auto c = std::make_shared<LabourController>();
        // The answer has no status, and the reorder still counts as done.
        f.svc.on(f.path("reorder_labour"), FakeService::json(200, {}));
        f.svc.on(f.path("getalllabour"), FakeService::json(200, listAnswer("labour", {row("labour", 1, "A", "", "")})));
        QVERIFY(QCoro::waitFor(c->changePosition(newIndex, oldIndex)));
        // Both positions go out as text, not as JSON numbers.
        QCOMPARE(f.svc.requests(f.path("reorder_labour")).first().json,
                 (QJsonObject{{"oldIndex", sentOld}, {"newIndex", sentNew}}));
        // The list was empty before, so the one row can only come from the load that follows the
        // reorder.
        QCOMPARE(c->rows.size(), 1);  // reloaded
    }

    // Search finds a record by any of its three names; rows show the interface language's name.
    void searchByLanguage_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("found");
        // Matching ignores case and takes a part of the name: "WEDD" is found in "Wedding".
        QTest::newRow("english, other case") << "WEDD" << true;
        QTest::newRow("hindi") << "विवा" << true;
        QTest::newRow("gujarati") << "લગ" << true;
        QTest::newRow("none") << "Mehendi" << false;
    }
    void searchByLanguage() {
        QFETCH(QString, query);
        QFETCH(bool, found);
        auto c = std::make_shared<Costmastercontroller>();
        // No locale is set here, so a name is found whatever language the interface shows. The
        // record uses the cat_ keys, which the cost heads' search has to read.
        QCOMPARE(c->matches(row("costmaster", 1, "Wedding", "विवाह", "લગ્ન"), query), found);
    }

    void displayNameByLocale_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("shown");
        const QJsonObject full = row("event", 1, "Wedding", "विवाह", "લગ્ન");
        QTest::newRow("english") << "en" << full << "Wedding";
        QTest::newRow("hindi") << "hi" << full << "विवाह";
        QTest::newRow("third language") << "gu" << full << "લગ્ન";
        // The third name is a single blank, not an empty text, so a name of blanks alone also
        // counts as missing when shown. The request bodies differ here: they send blanks as typed.
        QTest::newRow("blank third falls back") << "gu" << row("event", 1, "Wedding", "विवाह", " ") << "Wedding";
        // With no name in any language there is nothing left to fall back on, and the row shows a
        // fixed text instead of staying blank.
        QTest::newRow("missing english") << "en" << QJsonObject{{"id", 1}} << "N/A";
        // A language for which the records hold no name of their own shows the English one.
        QTest::newRow("another language") << "mr" << full << "Wedding";
    }
    void displayNameByLocale() {
        QFETCH(QString, language);
        QFETCH(QJsonObject, record);
        QFETCH(QString, shown);
        // Sets the language for the whole process; cleanup() takes it back after each row.
        Translator::instance().updateLocale(language, "IN");
        auto c = std::make_shared<EventController>();
        QCOMPARE(c->displayName(record), shown);
    }

    // Each operation under its own name reaches its own address with the body kind and the keys,
    // in order, that the service reads.
    void namedOperationsSendWhatTheServiceReads_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("op");
        // Operation and address are separate columns because they differ in case (addCook,
        // addcook) or altogether (fetchSingalCook, getsinglecook).
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("kind");  // json, form or multipart
        QTest::addColumn<QStringList>("keys");
        const QStringList cookForm{"name_eng", "name_hin",      "name_oth", "isdisable",
                                   "language", "with_material", "contact"};
        // The labour keys are built up as ten pairs of flag and rate after the four opening keys,
        // with isdisable last: 25 keys, and 27 once userid and labourid come before them in an
        // update.
        QStringList labourForm{"name_eng", "name_hin", "name_oth", "contact"};
        for (const char *k : {"waiter", "wiping", "mt", "proboys", "progirls", "procouple", "localstaff",
                              "kitchenstaff", "ghati", "loading"})
            labourForm << k << QString(k) + "price";
        labourForm << "isdisable";
        const QStringList names{"name_eng", "name_hin", "name_oth", "isdisable"};
        const QStringList costForm{"cat_eng",     "cat_hin",   "cat_oth", "eng_details", "hin_details",
                                   "oth_details", "isdisable", "slot1",   "slot2",       "slot3"};
        // An empty key list means that the request must carry no fields at all, but its content
        // type is still checked.
        QTest::newRow("getallcook") << "cook"
                                    << "getallcook"
                                    << "getallcook"
                                    << "multipart" << QStringList{};
        QTest::newRow("addCook") << "cook"
                                 << "addCook"
                                 << "addcook"
                                 << "form" << QStringList{"userid"} + cookForm;
        QTest::newRow("updateCook") << "cook"
                                    << "updateCook"
                                    << "updatecook"
                                    << "form" << QStringList{"userid", "cookid"} + cookForm;
        QTest::newRow("fetchSingalCook") << "cook"
                                         << "fetchSingalCook"
                                         << "getsinglecook"
                                         << "json" << QStringList{"cookid"};
        QTest::newRow("deleteCook") << "cook"
                                    << "deleteCook"
                                    << "deletecook"
                                    << "json" << QStringList{"userid", "cookid"};
        QTest::newRow("updatecookstatus") << "cook"
                                          << "updatecookstatus"
                                          << "updatecookstatus"
                                          << "json" << QStringList{"userid", "cookid", "isdisable"};
        // The kind of body is not uniform across the masters: this reorder goes as a form, while
        // those of labour and events go as JSON.
        QTest::newRow("cook changePosition") << "cook"
                                             << "changePosition"
                                             << "reorder_cook"
                                             << "form" << QStringList{"oldIndex", "newIndex"};
        QTest::newRow("getalllabour") << "labour"
                                      << "getalllabour"
                                      << "getalllabour"
                                      << "form" << QStringList{};
        QTest::newRow("addLabour") << "labour"
                                   << "addLabour"
                                   << "addlabour"
                                   << "form" << QStringList{"userid"} + labourForm;
        QTest::newRow("updateLabour") << "labour"
                                      << "updateLabour"
                                      << "updatelabour"
                                      << "form" << QStringList{"userid", "labourid"} + labourForm;
        QTest::newRow("fetchSingallabour") << "labour"
                                           << "fetchSingallabour"
                                           << "getsinglelabour"
                                           << "json" << QStringList{"labourid"};
        // The labour delete is a form and the cost heads' is multipart, while the cook and event
        // deletes are JSON.
        QTest::newRow("deleteLabour") << "labour"
                                      << "deleteLabour"
                                      << "deletelabour"
                                      << "form" << QStringList{"userid", "labourid"};
        QTest::newRow("updatelabourstatus") << "labour"
                                            << "updatelabourstatus"
                                            << "updatelabourstatus"
                                            << "form" << QStringList{"userid", "labourid", "isdisable"};
        QTest::newRow("labour changePosition") << "labour"
                                               << "changePosition"
                                               << "reorder_labour"
                                               << "json" << QStringList{"oldIndex", "newIndex"};
        // This key is spelt user_id, unlike the userid of the writes.
        QTest::newRow("getallevent") << "event"
                                     << "getallevent"
                                     << "getallevent"
                                     << "form" << QStringList{"user_id"};
        QTest::newRow("addEvent") << "event"
                                  << "addEvent"
                                  << "addevent"
                                  << "json" << QStringList{"userid"} + names;
        QTest::newRow("updateEvent") << "event"
                                     << "updateEvent"
                                     << "updateevent"
                                     << "json" << QStringList{"userid", "eventid"} + names;
        QTest::newRow("fetchSingalevent") << "event"
                                          << "fetchSingalevent"
                                          << "getsingleevent"
                                          << "json" << QStringList{"eventid"};
        QTest::newRow("deleteEvent") << "event"
                                     << "deleteEvent"
                                     << "deleteevent"
                                     << "json" << QStringList{"userid", "eventid"};
        QTest::newRow("updateeventstatus") << "event"
                                           << "updateeventstatus"
                                           << "updateeventstatus"
                                           << "json" << QStringList{"userid", "eventid", "isdisable"};
        QTest::newRow("event changePosition") << "event"
                                              << "changePosition"
                                              << "reorder_event"
                                              << "json" << QStringList{"oldIndex", "newIndex"};
        QTest::newRow("getallcostmaster") << "costmaster"
                                          << "getallcostmaster"
                                          << "getallcostmaster"
                                          << "multipart" << QStringList{};
        QTest::newRow("addcostmaster") << "costmaster"
                                       << "addcostmaster"
                                       << "addcostmaster"
                                       << "multipart" << QStringList{"userid"} + costForm;
        QTest::newRow("updatecostmaster") << "costmaster"
                                          << "updatecostmaster"
                                          << "updatecostmaster"
                                          << "multipart" << QStringList{"userid", "categoryid"} + costForm;
        QTest::newRow("getsinglecostmaster") << "costmaster"
                                             << "getsinglecostmaster"
                                             << "getsinglecostmaster"
                                             << "json" << QStringList{"categoryid"};
        QTest::newRow("deletecostmaster") << "costmaster"
                                          << "deletecostmaster"
                                          << "deletecostmaster"
                                          << "multipart" << QStringList{"userid", "categoryid"};
        // The cost heads have no reorder row here, because their controller refuses to reorder.
        QTest::newRow("updatecostmasterstatus") << "costmaster"
                                                << "updatecostmasterstatus"
                                                << "updatecostmasterstatus"
                                                << "form" << QStringList{"userid", "categoryid", "isdisable"};
    }
    void namedOperationsSendWhatTheServiceReads() {
        QFETCH(QString, which);
        QFETCH(QString, op);
        QFETCH(QString, address);
        QFETCH(QString, kind);
        QFETCH(QStringList, keys);
        // The bare success carries no list and no record, so a load may well find nothing to show.
        // That is why the result of the call is not checked, only what was sent.
        f.svc.on(f.path(address), FakeService::json(200, {{"status", true}}));
        auto c = makeMaster(which);
        // Gives the adds and updates a name and a contact to send; the operations that send only
        // ids are unaffected.
        c->nameEng = "Wedding";
        c->contact = "9825011111";
        // Building the map runs none of the calls. Only the entry picked by name is run, so the
        // unchecked downcasts to the other masters' types never take place. changePosition needs
        // no cast, since it belongs to the common base, and so one entry serves three masters.
        const std::map<QString, std::function<QCoro::Task<bool>()>> calls{
            {"getallcook", [&] { return std::static_pointer_cast<cookEgencyController>(c)->getallcook(); }},
            {"addCook", [&] { return std::static_pointer_cast<cookEgencyController>(c)->addCook(); }},
            {"updateCook", [&] { return std::static_pointer_cast<cookEgencyController>(c)->updateCook("4"); }},
            {"fetchSingalCook",
             [&] { return std::static_pointer_cast<cookEgencyController>(c)->fetchSingalCook("4"); }},
            {"deleteCook", [&] { return std::static_pointer_cast<cookEgencyController>(c)->deleteCook("4", 0); }},
            {"updatecookstatus",
             [&] { return std::static_pointer_cast<cookEgencyController>(c)->updatecookstatus("4", 0, 0); }},
            {"changePosition", [&] { return c->changePosition(3, 1); }},
            {"getalllabour", [&] { return std::static_pointer_cast<LabourController>(c)->getalllabour(); }},
            {"addLabour", [&] { return std::static_pointer_cast<LabourController>(c)->addLabour(); }},
            {"updateLabour", [&] { return std::static_pointer_cast<LabourController>(c)->updateLabour("4"); }},
            {"fetchSingallabour",
             [&] { return std::static_pointer_cast<LabourController>(c)->fetchSingallabour("4"); }},
            {"deleteLabour", [&] { return std::static_pointer_cast<LabourController>(c)->deleteLabour("4", 0); }},
            {"updatelabourstatus",
             [&] { return std::static_pointer_cast<LabourController>(c)->updatelabourstatus("4", false, 0); }},
            {"getallevent", [&] { return std::static_pointer_cast<EventController>(c)->getallevent(); }},
            {"addEvent", [&] { return std::static_pointer_cast<EventController>(c)->addEvent(); }},
            {"updateEvent", [&] { return std::static_pointer_cast<EventController>(c)->updateEvent("4", 0); }},
            {"fetchSingalevent", [&] { return std::static_pointer_cast<EventController>(c)->fetchSingalevent("4"); }},
            {"deleteEvent", [&] { return std::static_pointer_cast<EventController>(c)->deleteEvent("4", 0); }},
            {"updateeventstatus",
             [&] { return std::static_pointer_cast<EventController>(c)->updateeventstatus("4", 0, 0); }},
            {"getallcostmaster", [&] { return std::static_pointer_cast<Costmastercontroller>(c)->getallcostmaster(); }},
            {"addcostmaster", [&] { return std::static_pointer_cast<Costmastercontroller>(c)->addcostmaster(); }},
            {"updatecostmaster",
             [&] { return std::static_pointer_cast<Costmastercontroller>(c)->updatecostmaster("4"); }},
            {"getsinglecostmaster",
             [&] { return std::static_pointer_cast<Costmastercontroller>(c)->getsinglecostmaster("4"); }},
            {"deletecostmaster",
             [&] { return std::static_pointer_cast<Costmastercontroller>(c)->deletecostmaster("4", 0); }},
            {"updatecostmasterstatus",
             [&] { return std::static_pointer_cast<Costmastercontroller>(c)->updatecostmasterstatus("4", 0, 0); }},
        };
        // at() throws for a name that has no entry, so a data row without a matching call fails
        // instead of passing untested.
        QCoro::waitFor(calls.at(op)());
        QVERIFY(f.svc.count(f.path(address)) >= 1);
        const RecordedRequest sent = f.svc.requests(f.path(address)).first();
        const QByteArray type = sent.header("Content-Type");
        QStringList sentKeys;
        if (kind == "json") {
            QVERIFY2(type.startsWith("application/json"), type.constData());
            // The keys come back sorted, so the expected list is sorted too: userid, cookid
            // becomes cookid, userid. For JSON bodies this compares which keys are sent, not their
            // order.
            sentKeys = sent.json.keys();
            std::sort(keys.begin(), keys.end());  // a JSON object does not keep its key order
        } else if (kind == "form") {
            QVERIFY2(type.startsWith("application/x-www-form-urlencoded"), type.constData());
            // Without this guard an empty body would give one empty key and never equal the empty
            // list expected of getalllabour.
            if (!sent.body.isEmpty())
                sentKeys = formKeys(sent.body);
        } else {
            QVERIFY2(type.startsWith("multipart/form-data"), type.constData());
            for (const auto &part : sent.parts)
                sentKeys << part.name;
        }
        QCOMPARE(sentKeys, keys);
        // Every operation in the table must send the signed-in user's token, reads included.
        QCOMPARE(QString::fromUtf8(sent.header("Authorization")).startsWith("Bearer "), true);
    }

    // What a refused list answer shows, master by master (the titled notice "Error" above its
    // message); the cost heads' list is read on the status code alone.
    void listRefusals_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("listKey");
        QTest::addColumn<QStringList>("notices");
        QTest::addColumn<bool>("rowsTaken");
        QTest::newRow("cook") << "cook"
                              << "cook" << QStringList{"Error\nSomething went wrong"} << false;
        // The labour list shows no notice when it is refused; its failure can still be seen in
        // rowsLoad.
        QTest::newRow("labour: silent") << "labour"
                                        << "labour" << QStringList{} << false;
        QTest::newRow("event") << "event"
                               << "event" << QStringList{"Error\nFailed to fetch events"} << false;
        // Here the rows are taken although status is false, because a 200 answer is enough for
        // this list.
        QTest::newRow("cost: no status test") << "costmaster"
                                              << "category" << QStringList{} << true;
    }
    void listRefusals() {
        QFETCH(QString, which);
        QFETCH(QString, listKey);
        QFETCH(QStringList, notices);
        QFETCH(bool, rowsTaken);
        auto c = makeMaster(which);
        c->rows.assignAll({row(which, 1, "Old", "", "")});
        // The refused answer still carries a row. With an empty one, taking the rows and dropping
        // them would look the same.
        QJsonObject refused = listAnswer(listKey, {row(which, 5, "New", "", "")});
        refused.insert("status", false);
        f.svc.on(f.path("getall" + which), FakeService::json(200, refused));
        QCoro::waitFor(c->getAll());
        // A titled notice is recorded as its title and its message with a line break between them.
        QCOMPARE(f.notices().texts(Notices::Kind::titled), notices);
        QVERIFY(f.notices().texts(Notices::Kind::notice).isEmpty());
        // A refused list keeps no row of the load before.
        QCOMPARE(ids(c->rows), rowsTaken ? QStringList{"5"} : QStringList{});
        // Whether the load failed must agree with whether the rows were taken: the cost heads'
        // list counts as loaded, the other three as failed.
        QCOMPARE(c->rowsLoad.hasFailed(), !rowsTaken);
    }

    // A labour agency added from any screen continues on the narrow list, the only screen on the
    // stack, with the add's notice open above it.
    void labourAddOpensTheNarrowList() {
        auto *form = new QWidget;  // the screen the add is sent from
        form->setObjectName("LSLabour");
        // Makes the form the only screen on the stack, so its absence at the end shows that the
        // add replaced it.
        Navigator::instance().offAll(form);
        auto c = std::make_shared<LabourController>();
        f.svc.on(f.path("addlabour"), FakeService::json(200, {{"status", true}}));
        // The narrow list may load when it opens, so its address has an empty but valid list
        // ready.
        f.svc.on(f.path("getalllabour"), FakeService::json(200, listAnswer("labour", {})));
        c->nameEng = "Om Sai";
        c->contact = "9825011111";
        QVERIFY(QCoro::waitFor(c->addLabour()));
        // The names run from the bottom of the stack to the top. LSLabour is gone, and the dialog
        // lies over the list and not over the form the add came from.
        QCOMPARE(Navigator::instance().routeNames(), (QStringList{"LabourMain", "showSuccessDialog"}));
    }

    void listLoad() {
        auto c = std::make_shared<cookEgencyController>();
        c->rows.assignAll({row("cook", 1, "Old", "", "")});
        // A success without a list is a third case beside a list and a refusal: the load counts as
        // done, and the rows are left alone.
        f.svc.on(f.path("getallcook"), FakeService::json(200, {{"status", true}}));
        QVERIFY(QCoro::waitFor(c->getAll()));
        QCOMPARE(ids(c->rows), QStringList{"1"});  // no list: kept
        f.svc.on(f.path("getallcook"), FakeService::json(200, {{"status", false}}));
        // Only the status differs from the load before, and that is enough to turn the result into
        // a failure with a notice.
        QVERIFY(!QCoro::waitFor(c->getAll()));
        QCOMPARE(f.notices().texts(Notices::Kind::titled), QStringList{"Error\nSomething went wrong"});
        f.svc.on(f.path("getallcook"), FakeService::json(200, listAnswer("cook", {row("cook", 5, "New", "", "")})));
        QVERIFY(QCoro::waitFor(c->getAll()));
        // A good list replaces both the rows on screen and the full list, and does so after a
        // failed load just as well.
        QCOMPARE(ids(c->rows), QStringList{"5"});
        QCOMPARE(ids(c->allRows), QStringList{"5"});
        // The event names' list names the user.
        auto e = std::make_shared<EventController>();
        f.svc.on(f.path("getallevent"), FakeService::json(200, listAnswer("event", {})));
        QVERIFY(QCoro::waitFor(e->getAll()));
        // The id is that of the signed-in fixture user, the same 7 that the write bodies send.
        QCOMPARE(f.svc.requests(f.path("getallevent")).first().form.value("user_id"), QString("7"));
    }
};

#include "support/test_env.h"
// The moc include that follows is needed because the test class, with its Q_OBJECT, is declared in
// a source file and not in a header; without it the class's meta-object code would be missing at
// link time.
ZESTIVA_TEST_MAIN(TestMasterControllers)
#include "tst_master_controllers.moc"
