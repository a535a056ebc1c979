// The item controller's operations on single items against the fake service: the load of one
// item into the form, the cook agencies, the add, the update, the deletion and the enable
// switch, with the package controller's category list they lean on.

#include "services/request.h"
#include "controllers/customer/customer_controller.h"
#include "controllers/masters/item_controller.h"
#include "controllers/package/package_controller.h"
#include "platform/global_loader.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "platform/store.h"
#include "platform/translator.h"
#include "services/api_service.h"
#include "support/signed_in.h"

#include <QCoroTask>
#include <QImage>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

// Runs the controller's coroutines to their end against canned answers and judges them by the
// controller's fields, the requests the service recorded, and the notices and console lines. Most
// tests start from controller(), which lets the load made on registration finish, so counts of
// getcategorieswithitems begin at 1. An answer has to be set before the call that needs it, and
// setting one again for the same path replaces it. The updates also need itemRecord to hold the
// item, either through a real load or by marking it directly. The metatype lets a CannedAnswer be
// a column of the data tables.
Q_DECLARE_METATYPE(zestiva::test::CannedAnswer)

namespace {

// The extra keys go in after the status, so a "status" among them would replace the true one.
QJsonObject ok(const QJsonObject &more = {}) {
    QJsonObject o{{"status", true}};
    for (auto it = more.begin(); it != more.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

// item() names cook 4, the second entry, so a lookup that just took the first cook would show the
// wrong name. The id 77 used further down is deliberately in neither entry.
QJsonArray cooks() {
    return QJsonArray{
        QJsonObject{{"id", 3}, {"name_eng", "Maharaj Ramesh"}, {"name_hin", "महाराज रमेश"}, {"name_oth", "મહારાજ રમેશ"}},
        QJsonObject{{"id", 4}, {"name_eng", "Annapurna"}, {"name_hin", "अन्नपूर्णा"}, {"name_oth", "અન્નપૂર્ણા"}}};
}

// The names sit under cat_eng, cat_hin and cat_oth here, where cooks and items use name_eng and so
// on. The loads ask for category 9, again the second entry and not the first.
QJsonArray categories() {
    return QJsonArray{QJsonObject{{"id", 8}, {"cat_eng", "Sweets"}, {"cat_hin", "मिठाई"}, {"cat_oth", "મીઠાઈ"}},
                      QJsonObject{{"id", 9}, {"cat_eng", "Farsan"}, {"cat_hin", "फरसाण"}, {"cat_oth", "ફરસાણ"}}};
}

// One stored item with its values in mixed shapes: price is a number and otherprice a text,
// with_eng is null and updated_at is empty. The load has to turn each of them into the form's
// text. Keys given in more replace the defaults, so item({{"cook", 77}}) is the same item with
// another cook.
QJsonObject item(const QJsonObject &more = {}) {
    QJsonObject o{{"id", 40},
                  {"name_eng", "Jalebi"},
                  {"name_hin", "जलेबी"},
                  {"name_oth", "જલેબી"},
                  {"ing_eng", "Maida"},
                  {"ing_hin", "मैदा"},
                  {"ing_oth", "મેંદો"},
                  {"with_eng", QJsonValue::Null},
                  {"price", 120},
                  {"otherprice", "15.50"},
                  {"costby", 1},
                  {"cook", 4},
                  {"defaultadd", 1},
                  {"isdisable", 0},
                  {"withmaterial", 1},
                  {"image", "uploads/jalebi.png"},
                  {"created_by_name", "Asha"},
                  {"updated_by_name", QJsonValue::Null},
                  {"created_at", "2025-02-01 09:30:00"},
                  {"updated_at", ""}};
    for (auto it = more.begin(); it != more.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

}  // namespace

// Each test gets a fresh signed-in session from init() and cleanup(). The writes are expected to
// carry userid 7 for that session.
class TestItemOperations : public QObject {
    Q_OBJECT

    SignedIn f;

    // Registers the controller and returns once its first load is over. The answer must be in
    // place before put, because put itself sends the request. Waiting for both the request and an
    // idle loader keeps that load from finishing later and overwriting rows or form texts that a
    // test has set in the meantime.
    std::shared_ptr<ItemController> controller() {
        f.svc.on(f.path("getcategorieswithitems"), FakeService::json(200, ok({{"category", QJsonArray{}}})));
        auto c = Registry::put<ItemController>();
        (void)QTest::qWaitFor(
            [&] { return f.svc.count(f.path("getcategorieswithitems")) == 1 && !loader().isLoading(); });
        return c;
    }

    // Sets the two lists that getsingleitem looks its cook and category up in, so it is called
    // before that load. The category answer carries no status on purpose: that list is taken
    // without one, while the cook list is given with status true.
    void answerPickers() {
        f.svc.on(f.path("getallcook"), FakeService::json(200, ok({{"cook", cooks()}})));
        f.svc.on(f.path("getallcategory"), FakeService::json(200, QJsonObject{{"category", categories()}}));
    }

private slots:
    void init() {
        f.start();
        // The fixed day is what an item without an update date shows, so the expected text can be
        // written out as 14-03-2025.
        Clock::fixNow(QDateTime(QDate(2025, 3, 14), QTime(10, 0)));
    }
    void cleanup() {
        // The locale and the fixed time live outside the fixture and would otherwise carry over
        // into the next test, so both are reset before the session stops.
        Translator::instance().clearLocale();
        Clock::fixNow(QDateTime());
        f.stop();
    }

    // ---- getsingleitem ----

    void getsingleitemFillsTheFormWithCookAndCategory() {
        auto c = controller();
        answerPickers();
        // The single item arrives as the first element of a list and without a status; it is the
        // presence of that element that makes the load succeed.
        f.svc.on(f.path("getsingleitem"), FakeService::json(200, QJsonObject{{"item", QJsonArray{item()}}}));
        QVERIFY(QCoro::waitFor(c->getsingleitem("40", "9")));
        // This request sends its id in a JSON body under itemid, unlike the writes below, which
        // are read back as form fields.
        QCOMPARE(f.svc.requests(f.path("getsingleitem")).first().json.value("itemid").toString(), QString("40"));
        QCOMPARE(c->nameHinController(), QString("जलेबी"));
        QCOMPARE(c->withEngController(), QString());  // null gives the empty text
        QCOMPARE(c->priceController(), QString("120"));
        QCOMPARE(c->otherPriceController(), QString("15.50"));
        QCOMPARE(c->costBy(), 1);
        // The stored path is relative and gets the service's image address in front. That full
        // address later tells the update that the picture is not a local file.
        QCOMPARE(c->imagePath(), ApiService::imagebaseurl + "uploads/jalebi.png");
        QCOMPARE(c->selectedCook->value("id").toInt(), 4);
        QCOMPARE(c->cookNameController(), QString("Annapurna"));
        QCOMPARE(c->selectedCategory->value("id").toInt(), 9);
        QCOMPARE(c->categoryNameController(), QString("Farsan"));
        // Only the day is kept and turned round: "2025-02-01 09:30:00" becomes 01-02-2025.
        QCOMPARE(c->createdDate(), QString("01-02-2025"));
        QCOMPARE(c->updatedDate(), QString("14-03-2025"));  // empty: today
        QCOMPARE(c->createdBy(), QString("Asha"));

        // Loaded and saved unchanged, the switches go as they came.
        const Fields sent = c->updateItemForm("40").fields;
        // The switches must be sent as text: QJsonValue::toString gives an empty string for a
        // number, so a numeric 1 would fail here. The values differ (1, 0, 1), which also catches
        // a swap of isdisable with a neighbour.
        QCOMPARE(sent.value("defaultadd").toString(), QString("1"));
        QCOMPARE(sent.value("isdisable").toString(), QString("0"));
        QCOMPARE(sent.value("withmaterial").toString(), QString("1"));
        QVERIFY(c->updateItemForm("40").files.isEmpty());  // the service's own picture is not sent back
    }

    // An item is updated only while the form holds it: not while another item's load fills
    // the form (its cook agencies still on their way), not for an item whose load failed; a
    // failed load leaves the item the form held before.
    void anItemIsUpdatedOnlyWhileTheFormHoldsIt() {
        auto c = controller();
        answerPickers();
        f.svc.on(f.path("updateitem"), FakeService::json(200, ok()));
        f.svc.on(f.path("getItemsbymenulist"), FakeService::json(200, ok()));
        // The category is set beforehand because an update without one is refused as well; the
        // refusals below must come from the item alone.
        c->selectedCategory = QJsonObject{{"id", 9}};
        // Item 41 differs from 40 only in its id and English name, so the name tells which item
        // the form is showing.
        QJsonObject other = item();
        other.insert("id", 41);
        other.insert("name_eng", "Gulab Jamun");
        f.svc.on(f.path("getsingleitem"), FakeService::json(200, QJsonObject{{"item", QJsonArray{item()}}}));
        QVERIFY(QCoro::waitFor(c->getsingleitem("40", "9")));
        f.svc.on(f.path("getsingleitem"), FakeService::json(200, QJsonObject{{"item", QJsonArray{other}}}));
        // The cook answer is held back to stretch the load of 41: the item's own texts arrive at
        // once, while the load as a whole stays open long enough to try an update.
        f.svc.on(f.path("getallcook"), FakeService::json(200, ok({{"cook", cooks()}}), 300));
        // The task starts running here without being waited for. It is kept in a variable because
        // the same load has to be finished further down.
        auto loading = c->getsingleitem("41", "9");
        QTRY_COMPARE(c->nameEngController(), QString("Gulab Jamun"));  // filled, the cooks still out
        // Item 40 was fully loaded before, yet it is refused now: starting the load of 41 already
        // ended its hold on the form. Both update paths must refuse without sending anything,
        // since the texts on screen belong to 41 by now.
        QVERIFY(!QCoro::waitFor(c->updateitemwindows("40")));
        QVERIFY(!QCoro::waitFor(c->updateitem("40")));
        QCOMPARE(f.svc.count(f.path("updateitem")), 0);
        QVERIFY(f.notices().texts(Notices::Kind::notice).contains("The item is still loading. Please wait"));
        QVERIFY(QCoro::waitFor(std::move(loading)));
        // The finished load does not bring 40 back. An update for 40 would write Gulab Jamun's
        // texts over Jalebi.
        QVERIFY(!QCoro::waitFor(c->updateitemwindows("40")));
        QCOMPARE(f.svc.count(f.path("updateitem")), 0);

        // Item 42 does not load: the form still holds 41, which alone can be updated.
        f.svc.on(f.path("getsingleitem"), FakeService::json(200, QJsonObject{{"item", QJsonArray{}}}));
        QVERIFY(!QCoro::waitFor(c->getsingleitem("42", "9")));
        QCOMPARE(c->nameEngController(), QString("Gulab Jamun"));
        QVERIFY(!QCoro::waitFor(c->updateitemwindows("42")));
        QCOMPARE(f.svc.count(f.path("updateitem")), 0);
        // The failed load of 42 gave the hold back to 41, so this update goes out and is the first
        // one the service counts.
        QVERIFY(QCoro::waitFor(c->updateitemwindows("41")));
        QCOMPARE(f.svc.count(f.path("updateitem")), 1);
    }

    void getsingleitemNamesByLanguage_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("cook");
        QTest::addColumn<QString>("category");
        QTest::newRow("hindi") << "hi_IN"
                               << "अन्नपूर्णा"
                               << "फरसाण";
        // Gujarati counts as the third language only because the test stores "gu" as the language
        // code; the name_oth and cat_oth texts are then the ones shown.
        QTest::newRow("third language") << "gu_IN"
                                        << "અન્નપૂર્ણા"
                                        << "ફરસાણ";
        // Marathi is neither Hindi nor the stored third language, so both names fall back to
        // English.
        QTest::newRow("another language") << "mr_IN"
                                          << "Annapurna"
                                          << "Farsan";
    }
    void getsingleitemNamesByLanguage() {
        QFETCH(QString, locale);
        QFETCH(QString, cook);
        QFETCH(QString, category);
        // The language code and the locale must both be set before the load, since the names are
        // chosen while the form is being filled.
        storage().write("lancode", QString("gu"));
        // The table's text is split at the underscore: "gu_IN" gives the language "gu" and the
        // country "IN".
        Translator::instance().updateLocale(locale.section('_', 0, 0), locale.section('_', 1));
        auto c = controller();
        answerPickers();
        f.svc.on(f.path("getsingleitem"), FakeService::json(200, QJsonObject{{"item", QJsonArray{item()}}}));
        QVERIFY(QCoro::waitFor(c->getsingleitem("40", "9")));
        QCOMPARE(c->cookNameController(), cook);
        QCOMPARE(c->categoryNameController(), category);
    }

    void getsingleitemCookChoice_data() {
        // The column holds a QJsonValue so that null, a number and a text can all be given as the
        // item's cook.
        QTest::addColumn<QJsonValue>("cook");
        QTest::addColumn<int>("chosen");  // -1: an empty record; 0: none (the earlier choice never stays)
        QTest::newRow("null chooses none") << QJsonValue(QJsonValue::Null) << 0;
        QTest::newRow("an unknown id gives an empty cook") << QJsonValue(77) << -1;
        // The item says "3" as text while the cook list has the number 3; the two must still
        // match.
        QTest::newRow("a known id as text") << QJsonValue("3") << 3;
    }
    void getsingleitemCookChoice() {
        QFETCH(QJsonValue, cook);
        QFETCH(int, chosen);
        auto c = controller();
        answerPickers();
        // Id 99 is in no list, so an earlier choice that survived the load would be noticed in
        // each of the rows.
        c->selectedCook = QJsonObject{{"id", 99}};
        c->cookNameController = "Earlier";
        f.svc.on(f.path("getsingleitem"),
                 FakeService::json(200, QJsonObject{{"item", QJsonArray{item({{"cook", cook}})}}}));
        QVERIFY(QCoro::waitFor(c->getsingleitem("40", "")));
        if (chosen == 0) {
            // No cook and an unknown cook are different states. With null, selectedCook holds
            // nothing at all; with id 77 it holds an empty record. The name is empty in both
            // cases, so code that reads the choice cannot rely on the name to tell them apart.
            QVERIFY(!c->selectedCook);
            QCOMPARE(c->cookNameController(), QString());
        } else if (chosen < 0) {
            QVERIFY(c->selectedCook->isEmpty());
            QCOMPARE(c->cookNameController(), QString());
        } else {
            QCOMPARE(c->selectedCook->value("id").toInt(), chosen);
        }
        QVERIFY(!c->selectedCategory);  // no category asked for: none chosen
    }

    void getsingleitemFailuresLeaveTheForm_data() {
        QTest::addColumn<CannedAnswer>("answer");
        // A 200 answer can still be a failure: what counts is an item in the list, so an empty
        // list and a missing one are treated like a server error or a lost connection.
        QTest::newRow("empty item list") << FakeService::json(200, QJsonObject{{"item", QJsonArray{}}});
        QTest::newRow("no item list") << FakeService::json(200, QJsonObject{{"status", false}});
        QTest::newRow("server error") << FakeService::json(500, QJsonObject{});
        QTest::newRow("dropped") << FakeService::dropped();
    }
    void getsingleitemFailuresLeaveTheForm() {
        QFETCH(CannedAnswer, answer);
        auto c = controller();
        answerPickers();
        // The marker text shows that nothing is cleared or half filled before the answer has
        // proved usable.
        c->nameEngController = "Before";
        f.svc.on(f.path("getsingleitem"), answer);
        QVERIFY(!QCoro::waitFor(c->getsingleitem("40", "9")));
        QCOMPARE(c->nameEngController(), QString("Before"));
        // All four failures give the same single notice, so the comparison is with the whole list
        // and a second notice would fail it.
        QCOMPARE(f.notices().notWell(), QStringList{QString::fromLatin1(kItemNotLoaded)});
    }

    // ---- getallcook, getallcategory ----

    void getallcookOutcomes_data() {
        QTest::addColumn<CannedAnswer>("answer");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("console");
        // An empty dialog means that no notice may appear. An empty console column only means that
        // the console is not checked.
        QTest::newRow("success") << FakeService::json(200, ok({{"cook", cooks()}})) << 2 << ""
                                 << "";
        QTest::newRow("success without cook") << FakeService::json(200, ok()) << 0 << ""
                                              << "";
        QTest::newRow("status false") << FakeService::json(200, QJsonObject{{"status", false}}) << 0 << ""
                                      << "";
        // A reply that cannot be parsed is logged and nothing more; the "Network error" dialog is
        // kept for the 401 and the dropped connection below.
        QTest::newRow("unreadable") << FakeService::text(200, "<html>") << 0 << ""
                                    << "Error fetching getallcook";
        QTest::newRow("401 is a failure like another") << FakeService::json(401, QJsonObject{}) << 0 << "Network error"
                                                       << "getallcook ";
        QTest::newRow("dropped") << FakeService::dropped() << 0 << "Network error"
                                 << "getallcook ";
    }
    void getallcookOutcomes() {
        QFETCH(CannedAnswer, answer);
        QFETCH(int, count);
        QFETCH(QString, dialog);
        QFETCH(QString, console);
        auto c = controller();
        f.svc.on(f.path("getallcook"), answer);
        // Each failure ends in an empty list and not in an error for the caller, so getsingleitem
        // can go on without cooks.
        QCOMPARE(QCoro::waitFor(c->getallcook()).size(), count);
        QCOMPARE(f.notices().notWell(), dialog.isEmpty() ? QStringList{} : QStringList{dialog});
        if (!console.isEmpty())
            QVERIFY(f.console().lines().join('\n').contains(console));
        QVERIFY(!storage().readText("authToken").isEmpty());  // no sign-out here
    }

    void getallcategoryReadsAnyOkAnswer() {
        // Only the package controller is needed here, so the item controller and its first load
        // are left out.
        auto p = Registry::put<PackageController>();
        // The answer says status false and its two categories are still taken: for this list the
        // HTTP code alone decides. The 500 further down sends the very same categories and gives
        // none.
        f.svc.on(f.path("getallcategory"),
                 FakeService::json(200, QJsonObject{{"status", false}, {"category", categories()}}));
        QCOMPARE(QCoro::waitFor(p->getallcategory()).size(), 2);
        QVERIFY(
            f.svc.requests(f.path("getallcategory")).first().header("content-type").startsWith("multipart/form-data"));
        f.svc.on(f.path("getallcategory"), FakeService::json(500, QJsonObject{{"category", categories()}}));
        QVERIFY(QCoro::waitFor(p->getallcategory()).isEmpty());
        // Unlike the cook list, a failed category load shows no notice; callers see only the empty
        // list.
        QVERIFY(f.notices().shown().isEmpty());
    }

    // ---- addItem ----

    // Every write of the item form as the service receives it: the parts in order, each with
    // its text (a picture as "image<-file"). The add and the update order their keys apart, and
    // the master's add sends the default-add switch as words.
    void theWritesSendTheFormInTheirOwnOrder_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("parts");
        // The expected texts include the fallback to English. The full form leaves the third name
        // and the Hindi ingredients empty, so they go out as "Kaju Katli" and "Cashew", while the
        // Gujarati ingredients keep their own text.
        const QStringList full{"name_eng=Kaju Katli", "name_hin=काजू कतली", "name_oth=Kaju Katli",
                               "ing_eng=Cashew",      "ing_hin=Cashew",    "ing_oth=કાજુ"};
        // slot2 is empty in the full form and so has no part at all. with_hin is filled from the
        // English "Milk" in the same way as the ingredients.
        const QStringList fullOptional{"slot1=1",       "slot3=3",     "with_eng=Milk",
                                       "with_hin=Milk", "with_oth=દૂધ", "price=120"};
        // Names and ingredients are always expected, even when empty ("ing_eng="), while slots,
        // prices and the with_ texts are dropped when empty.
        const QStringList sparse{"name_eng=Jalebi", "name_hin=Jalebi", "name_oth=Jalebi",
                                 "ing_eng=",        "ing_hin=",        "ing_oth="};
        // After clear() the slots and prices hold "0", which is not empty, so all five are sent as
        // zeros. This is the whole difference from the sparse form, where four of them are emptied
        // by hand and the other price is 15.
        const QStringList cleared{"slot1=0", "slot2=0", "slot3=0", "price=0", "otherprice=0"};
        // isdisable runs against its name: the full form calls setItemEnabled(false) and expects
        // 0, and the sparse form, left enabled by the reset, expects 1.
        const QStringList fullSwitches{"isdisable=0", "withmaterial=1"};
        const QStringList sparseSwitches{"isdisable=1", "withmaterial=0"};
        const QString picture = "image<-dish.png";

        // With an emptied other price the add leaves the key out, where the update below sends
        // "otherprice=" to go with the dish price of 120.
        QTest::newRow("add, full") << "addItem"
                                   << "full"
                                   << QStringList{"userid=7", "category=8"} + full + fullOptional +
                                          QStringList{"defaultadd=1"} + fullSwitches +
                                          QStringList{"costby=1", "cook=3", picture};
        QTest::newRow("master add, full")
            << "addItemwindows"
            << "full"
            << QStringList{"userid=7", "category=8"} + full + fullOptional + QStringList{"defaultadd=true"} +
                   fullSwitches + QStringList{"costby=1", "cook=3", picture};
        // The update places costby, the switches and the cook before the optional texts and
        // prices; the add places them after. The category is 9 here and 8 in the add because the
        // two read it from different places.
        QTest::newRow("update, full") << "updateitem"
                                      << "full"
                                      << QStringList{"userid=7", "category=9", "id=40"} + full +
                                             QStringList{"costby=1", "defaultadd=1"} + fullSwitches +
                                             QStringList{"cook=3"} + fullOptional + QStringList{"otherprice=", picture};
        QTest::newRow("master update, full")
            << "updateitemwindows"
            << "full"
            << QStringList{"userid=7", "category=9", "id=40"} + full + QStringList{"costby=1", "defaultadd=1"} +
                   fullSwitches + QStringList{"cook=3"} + fullOptional + QStringList{"otherprice=", picture};
        // An other price can go without a dish price: 15 is sent and no price key appears.
        QTest::newRow("add, sparse") << "addItem"
                                     << "sparse"
                                     << QStringList{"userid=7", "category=8"} + sparse +
                                            QStringList{"otherprice=15", "defaultadd=0"} + sparseSwitches +
                                            QStringList{"costby=0", "cook=4"};
        QTest::newRow("master add, sparse")
            << "addItemwindows"
            << "sparse"
            << QStringList{"userid=7", "category=8"} + sparse + QStringList{"otherprice=15", "defaultadd=false"} +
                   sparseSwitches + QStringList{"costby=0", "cook=4"};
        QTest::newRow("update, sparse") << "updateitem"
                                        << "sparse"
                                        << QStringList{"userid=7", "category=9", "id=40"} + sparse +
                                               QStringList{"costby=0", "defaultadd=0"} + sparseSwitches +
                                               QStringList{"cook=4", "otherprice=15"};
        QTest::newRow("add, cleared") << "addItem"
                                      << "cleared"
                                      << QStringList{"userid=7", "category=8"} + sparse + cleared +
                                             QStringList{"defaultadd=0"} + sparseSwitches +
                                             QStringList{"costby=0", "cook=4"};
        QTest::newRow("master update, cleared")
            << "updateitemwindows"
            << "cleared"
            << QStringList{"userid=7", "category=9", "id=40"} + sparse + QStringList{"costby=0", "defaultadd=0"} +
                   sparseSwitches + QStringList{"cook=4"} + cleared;
    }
    void theWritesSendTheFormInTheirOwnOrder() {
        QFETCH(QString, write);
        QFETCH(QString, form);
        QFETCH(QStringList, parts);
        auto c = controller();
        // The directory is removed with this object, so it is declared outside the branch to keep
        // the picture on disk until the write has read it.
        QTemporaryDir dir;
        // Starting from a reset form gives every row the same base, whatever it goes on to fill
        // in.
        c->clear();
        if (form == "full") {
            c->nameEngController = "Kaju Katli";
            c->nameHinController = "काजू कतली";
            c->ingEngController = "Cashew";
            c->ingOthController = "કાજુ";
            c->slot1Controller = "1";
            // This has to be emptied by hand, since the reset leaves "0" here and that would be
            // sent as slot2=0.
            c->slot2Controller = "";
            c->slot3Controller = "3";
            c->withEngController = "Milk";
            c->withOthController = "દૂધ";
            c->priceController = "120";
            c->otherPriceController = "";
            c->costBy = 1;
            c->setDefaultAdd(true);
            c->setItemEnabled(false);
            c->setWithMaterial(true);
            c->selectedCook = QJsonObject{{"id", 3}};
            const QString path = dir.filePath("dish.png");
            // A real image is written because the picture has to be read from disk to become a
            // part of the request.
            QImage(8, 8, QImage::Format_RGB32).save(path);
            c->imagePath = path;
        } else {
            c->nameEngController = "Jalebi";
            // The cook's id is a text here and a number in the full form; both must come out as
            // plain digits, cook=4 and cook=3.
            c->selectedCook = QJsonObject{{"id", "4"}};
            if (form == "sparse") {
                // Empties the texts that the reset set to "0". The loop goes through pointers so
                // that it changes the controller's own fields and not copies of them.
                for (Rx<QString> *t :
                     {&c->slot1Controller, &c->slot2Controller, &c->slot3Controller, &c->priceController})
                    t->set(QString());
                c->otherPriceController = "15";
            }
        }
        // The cook's name is set but appears in no expected part: the cook travels by id alone.
        c->cookNameController = "Maharaj";
        // The two category sources are given different ids to show which one a write uses. The
        // master's add takes no argument and sends 8 from selectedCategoryId; both updates send 9
        // from selectedCategory.
        c->selectedCategoryId = "8";
        c->selectedCategory = QJsonObject{{"id", 9}};
        f.svc.on(f.path("additem"), FakeService::json(200, ok()));
        f.svc.on(f.path("updateitem"), FakeService::json(200, ok()));
        f.svc.on(f.path("getItemsbymenulist"), FakeService::json(200, ok()));
        // Without this mark both updates would be refused before sending; the adds do not depend
        // on it.
        c->itemRecord.finish(c->itemRecord.start("40"), true);  // the form holds item 40, as after its load
        bool sent = false;
        if (write == "addItem")
            sent = QCoro::waitFor(c->addItem("8"));
        else if (write == "addItemwindows")
            sent = QCoro::waitFor(c->addItemwindows());
        else if (write == "updateitem")
            sent = QCoro::waitFor(c->updateitem("40"));
        else
            sent = QCoro::waitFor(c->updateitemwindows("40"));
        QVERIFY(sent);
        // Each master write shares its address with the plain one, so only the parts can tell the
        // two adds apart.
        const QString address = write.startsWith("add") ? "additem" : "updateitem";
        QStringList got;
        // The list of requests is kept alive for the loop (a temporary's member would not be).
        const QList<RecordedRequest> sentRequests = f.svc.requests(f.path(address));
        QVERIFY(!sentRequests.isEmpty());
        // A part with a file name is the picture and is written as name and file; any other is
        // written as name and text. Comparing the lists as a whole checks order, values and
        // unexpected parts at once.
        for (const MultipartPart &p : sentRequests.first().parts)
            got << (p.fileName.isEmpty() ? p.name + "=" + QString::fromUtf8(p.body) : p.name + "<-" + p.fileName);
        QCOMPARE(got, parts);
    }

    void addItemBody() {
        auto c = controller();
        c->nameEngController = "Kaju Katli";
        c->ingEngController = "Cashew";
        c->ingHinController = "काजू";
        c->withEngController = "Milk";
        // Three prices and slots are tried against the same rule: the emptied price and slot1
        // vanish from the keys, the other price stays because "0" counts as filled, and slot2 and
        // slot3 stay with the "0" left by the reset on registration.
        c->priceController = "";
        c->otherPriceController = "0";
        c->slot1Controller = "";
        c->selectedCook = QJsonObject{{"id", 3}};
        c->costBy = 1;
        c->setDefaultAdd(true);
        // The form is built without being sent, so keys and fallbacks are checked here apart from
        // any answer of the service.
        const Fields sent = c->addItemForm("8").fields;
        QStringList keys;
        for (const auto &kv : sent.items())
            keys << kv.first;
        QCOMPARE(keys, (QStringList{"userid", "category", "name_eng", "name_hin", "name_oth", "ing_eng", "ing_hin",
                                    "ing_oth", "slot2", "slot3", "with_eng", "with_hin", "with_oth", "otherprice",
                                    "defaultadd", "isdisable", "withmaterial", "costby", "cook"}));
        QCOMPARE(sent.value("userid").toString(), QString("7"));
        QCOMPARE(sent.value("name_hin").toString(), QString("Kaju Katli"));
        QCOMPARE(sent.value("name_oth").toString(), QString("Kaju Katli"));
        // The Hindi ingredients were typed and keep their own text; only the empty third language
        // takes the English one.
        QCOMPARE(sent.value("ing_hin").toString(), QString("काजू"));
        QCOMPARE(sent.value("ing_oth").toString(), QString("Cashew"));
        QCOMPARE(sent.value("with_oth").toString(), QString("Milk"));
        QCOMPARE(sent.value("otherprice").toString(), QString("0"));
        QCOMPARE(sent.value("cook").toString(), QString("3"));
        QCOMPARE(sent.value("costby").toString(), QString("1"));
        c->withEngController = "";
        // Undefined means that the key is missing. Without an English text there is nothing to
        // fall back on, so with_hin is left out and not sent empty.
        QVERIFY(c->addItemForm("8").fields.value("with_hin").isUndefined());
    }

    void addItemOutcomes_data() {
        QTest::addColumn<CannedAnswer>("answer");
        QTest::addColumn<bool>("added");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("success") << FakeService::json(200, ok()) << true << "Added Successfully";
        QTest::newRow("status false") << FakeService::json(200, QJsonObject{{"status", false}}) << false
                                      << "Please try again";
        // An unreadable answer to the add gives the same text as a dropped connection, though the
        // service did reply with 200.
        QTest::newRow("unreadable") << FakeService::text(200, "oops") << false << QString::fromLatin1(kNotSavedText);
        QTest::newRow("server error") << FakeService::json(500, QJsonObject{}) << false << "Something went wrong";
        QTest::newRow("dropped") << FakeService::dropped() << false << QString::fromLatin1(kNotSavedText);
    }
    void addItemOutcomes() {
        QFETCH(CannedAnswer, answer);
        QFETCH(bool, added);
        QFETCH(QString, dialog);
        auto c = controller();
        auto customers = Registry::put<CustomerController>();
        f.svc.on(f.path("getItemsbymenulist"), FakeService::json(200, ok({{"category", QJsonArray{}}})));
        // Opens event 57 before the add, because the add reads the event's categories again with
        // the id of this earlier call. It also makes that request's count start at 1.
        QCoro::waitFor(customers->getItemsbymenulist("57"));
        c->nameEngController = "Kaju Katli";
        f.svc.on(f.path("additem"), answer);
        QCOMPARE(QCoro::waitFor(c->addItem("8")), added);
        // Success and failure are shown as different kinds of notice, so the row's outcome chooses
        // which list must hold the one expected text.
        QCOMPARE(added ? f.notices().texts(Notices::Kind::success) : f.notices().notWell(), QStringList{dialog});
        // The form is emptied only after a successful add; on failure the typed text stays, so it
        // can be sent again.
        QCOMPARE(c->nameEngController(), added ? QString() : QString("Kaju Katli"));
        QCOMPARE(f.svc.requests(f.path("additem")).first().form.value("category"), QString("8"));
        if (added) {
            // The open event's categories are read again, with its id.
            QTRY_COMPARE(f.svc.count(f.path("getItemsbymenulist")), 2);
            QCOMPARE(f.svc.requests(f.path("getItemsbymenulist")).last().form.value("eventid"), QString("57"));
            // Loaded when the form opened, read once before the add, and loaded again after it.
            QCOMPARE(f.svc.count(f.path("getcategorieswithitems")), 3);
        }
    }

    void addItemSendsThePicture() {
        auto c = controller();
        QTemporaryDir dir;
        const QString path = dir.filePath("dish.png");
        QImage(8, 8, QImage::Format_RGB32).save(path);
        c->nameEngController = "Kaju Katli";
        c->imagePath = path;
        f.svc.on(f.path("additem"), FakeService::json(200, ok()));
        f.svc.on(f.path("getItemsbymenulist"), FakeService::json(200, ok()));
        QVERIFY(QCoro::waitFor(c->addItem("8")));
        const auto parts = f.svc.requests(f.path("additem")).first().parts;
        bool found = false;
        // The part must carry the bare file name and not the full path, and the body must hold
        // data: a part with a name but no content would not pass.
        for (const MultipartPart &p : parts)
            found = found || (p.name == "image" && p.fileName == "dish.png" && !p.body.isEmpty());
        QVERIFY(found);
    }

    // ---- updateitem ----

    void updateitemPrices_data() {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QJsonValue>("sentPrice");
        QTest::addColumn<QJsonValue>("sentOther");
        // Undefined stands for a key that is not sent at all, which must stay distinct from the
        // empty text, a key sent with nothing in it.
        const QJsonValue none(QJsonValue::Undefined);
        QTest::newRow("both") << "120"
                              << "15" << QJsonValue("120") << QJsonValue("15");
        // An emptied other price is sent as "" when a dish price goes with it. In the last row
        // both are empty and both keys are left out, so the empty text depends on the dish price
        // being filled.
        QTest::newRow("dish price, other emptied") << "120"
                                                   << "" << QJsonValue("120") << QJsonValue("");
        QTest::newRow("other price without dish price") << ""
                                                        << "15" << none << QJsonValue("15");
        QTest::newRow("neither") << ""
                                 << "" << none << none;
    }
    void updateitemPrices() {
        QFETCH(QString, price);
        QFETCH(QString, other);
        QFETCH(QJsonValue, sentPrice);
        QFETCH(QJsonValue, sentOther);
        auto c = controller();
        c->priceController = price;
        c->otherPriceController = other;
        const Fields sent = c->updateItemForm("40").fields;
        QCOMPARE(sent.value("price"), sentPrice);
        QCOMPARE(sent.value("otherprice"), sentOther);
    }

    void updateitemOutcomes_data() {
        QTest::addColumn<bool>("withCategory");
        QTest::addColumn<CannedAnswer>("answer");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("success") << true << FakeService::json(200, ok()) << true << "Updated Successfully";
        // The service stands ready to answer with success, so the failure can only come from the
        // check made before sending.
        QTest::newRow("no category: nothing sent")
            << false << FakeService::json(200, ok()) << false << "Something went wrong";
        QTest::newRow("status false") << true << FakeService::json(200, QJsonObject{{"status", false}}) << false
                                      << "Please try again";
        // A dropped update has a text of its own, kOutcomeUnknownNoListText, where a dropped add
        // shows kNotSavedText.
        QTest::newRow("dropped") << true << FakeService::dropped() << false
                                 << QString::fromLatin1(kOutcomeUnknownNoListText);
    }
    void updateitemOutcomes() {
        QFETCH(bool, withCategory);
        QFETCH(CannedAnswer, answer);
        QFETCH(bool, saved);
        QFETCH(QString, dialog);
        auto c = controller();
        auto customers = Registry::put<CustomerController>();
        f.svc.on(f.path("getItemsbymenulist"), FakeService::json(200, ok()));
        QCoro::waitFor(customers->getItemsbymenulist("57"));
        if (withCategory)
            c->selectedCategory = QJsonObject{{"id", 8}};
        c->nameEngController = "Jalebi";
        // The picture is a web address, as it is after a load, and not a local file; the check on
        // the parts below relies on this.
        c->imagePath = "http://127.0.0.1:1/uploads/jalebi.png";
        f.svc.on(f.path("updateitem"), answer);
        // Marks item 40 as held by the form, so the row without a category is stopped by the
        // category and not by the item check.
        c->itemRecord.finish(c->itemRecord.start("40"), true);
        QCOMPARE(QCoro::waitFor(c->updateitem("40", true)), saved);
        // The count must be above zero exactly when a category was chosen, which covers the
        // refused row and the sent ones in one line.
        QCOMPARE(f.svc.count(f.path("updateitem")) > 0, withCategory);
        QCOMPARE(saved ? f.notices().texts(Notices::Kind::success) : f.notices().notWell(), QStringList{dialog});
        QCOMPARE(c->nameEngController(), QString("Jalebi"));  // neither cleared nor lost
        if (withCategory) {
            const RecordedRequest r = f.svc.requests(f.path("updateitem")).first();
            QCOMPARE(r.form.value("id"), QString("40"));
            QCOMPARE(r.form.value("category"), QString("8"));
            // Every part has its entry among the form fields; a picture would add a part without
            // one and make the sizes differ.
            QVERIFY(r.parts.size() == r.form.size());  // no picture part
        }
        // The first of the two reads is the one made above for event 57; the second follows the
        // saved update.
        if (saved)
            QTRY_COMPARE(f.svc.count(f.path("getItemsbymenulist")), 2);
    }

    // ---- deleteItem ----

    void deleteItemOutcomes_data() {
        QTest::addColumn<CannedAnswer>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("success") << FakeService::json(200, ok()) << true << "Deleted Successfully";
        QTest::newRow("status false") << FakeService::json(200, QJsonObject{{"status", false}}) << false
                                      << "Please try again";
        QTest::newRow("dropped") << FakeService::dropped() << false << QString::fromLatin1(kOutcomeUnknownNoListText);
    }
    void deleteItemOutcomes() {
        QFETCH(CannedAnswer, answer);
        QFETCH(bool, deleted);
        QFETCH(QString, dialog);
        auto c = controller();
        f.svc.on(f.path("deleteitem"), answer);
        QCOMPARE(QCoro::waitFor(c->deleteItem("40")), deleted);
        QCOMPARE(deleted ? f.notices().texts(Notices::Kind::success) : f.notices().notWell(), QStringList{dialog});
        const RecordedRequest r = f.svc.requests(f.path("deleteitem")).first();
        // The deletion names its item itemid, where the update sends the same id as id.
        QCOMPARE(r.form.value("itemid"), QString("40"));
        QCOMPARE(r.form.value("userid"), QString("7"));
        // One load came from the registration, so 2 means that the deletion caused exactly one
        // more. It is waited for because the deletion can return before the reload has been sent.
        if (deleted)
            QTRY_COMPARE(f.svc.count(f.path("getcategorieswithitems")), 2);
        else
            QVERIFY(!deleted || f.console().lines().join('\n').contains("deleteItem error"));
    }

    // ---- updateitemstatus ----

    void updateitemstatusPatchesTheRowById_data() {
        QTest::addColumn<int>("categoryIndex");
        QTest::addColumn<int>("itemIndex");
        // Item 40 is the first item of the second category, so 1 and 0 are its true positions.
        QTest::newRow("positions right") << 1 << 0;
        // These positions point at item 2 in category 8, a row that exists and would be wrongly
        // switched off if the positions were trusted over the id.
        QTest::newRow("positions stale") << 0 << 1;
        // Positions beyond both lists must neither be used as an index nor keep the right row from
        // being found.
        QTest::newRow("positions outside the list") << 5 << 9;
    }
    void updateitemstatusPatchesTheRowById() {
        QFETCH(int, categoryIndex);
        QFETCH(int, itemIndex);
        auto c = controller();
        // All three items start with "1", so exactly one changed row can be told from none and
        // from the wrong one.
        c->categoriesWithItems.assignAll(
            {QJsonObject{{"id", 8},
                         {"items", QJsonArray{QJsonObject{{"id", 1}, {"isdisable", "1"}},
                                              QJsonObject{{"id", 2}, {"isdisable", "1"}}}}},
             QJsonObject{{"id", 9}, {"items", QJsonArray{QJsonObject{{"id", 40}, {"isdisable", "1"}}}}}});
        f.svc.on(f.path("updateitemstatus"), FakeService::json(200, ok()));
        f.svc.on(f.path("getcategorieswithitems"), FakeService::json(200, QJsonObject{{"status", false}}));
        QVERIFY(QCoro::waitFor(c->updateitemstatus(0, categoryIndex, itemIndex, "40")));
        // The rows are read before QTRY_COMPARE lets the event loop run again. The reload is
        // answered with status false, and such an answer empties the list, so checking after it
        // would find no rows. It also proves that the change came from the patch and not from the
        // reload.
        const auto &list = c->categoriesWithItems();
        // The new value must be stored as text like the old one, since toString gives an empty
        // string for a number.
        QCOMPARE(list.at(1)["items"].toArray().at(0).toObject().value("isdisable").toString(), QString("0"));
        QCOMPARE(list.at(0)["items"].toArray().at(1).toObject().value("isdisable").toString(), QString("1"));
        QCOMPARE(f.svc.requests(f.path("updateitemstatus")).first().form.value("isdisable"), QString("0"));
        QTRY_COMPARE(f.svc.count(f.path("getcategorieswithitems")), 2);
    }

    void updateitemstatusFailures_data() {
        QTest::addColumn<CannedAnswer>("answer");
        QTest::addColumn<QString>("console");
        QTest::addColumn<QString>("dialog");
        // A refusal by the service reaches only the console, along with its message; no dialog is
        // shown.
        QTest::newRow("status false") << FakeService::json(200, QJsonObject{{"status", false}, {"message", "locked"}})
                                      << "Update item status failed: locked"
                                      << "";
        // The body says status true, but only code 200 is accepted here, so a 202 ends as a
        // failure.
        QTest::newRow("another success status")
            << FakeService::json(202, ok()) << "Update item status failed with code: 202"
            << "";
        QTest::newRow("dropped") << FakeService::dropped() << "updateItemStatus "
                                 << QString::fromLatin1(kOutcomeUnknownNoListText);
    }
    void updateitemstatusFailures() {
        QFETCH(CannedAnswer, answer);
        QFETCH(QString, console);
        QFETCH(QString, dialog);
        auto c = controller();
        c->categoriesWithItems.assignAll(
            {QJsonObject{{"id", 9}, {"items", QJsonArray{QJsonObject{{"id", 40}, {"isdisable", "1"}}}}}});
        f.svc.on(f.path("updateitemstatus"), answer);
        QVERIFY(!QCoro::waitFor(c->updateitemstatus(0, 0, 0, "40")));
        // The console lines are given as the message, so a failing row prints what was logged in
        // place of the expected text.
        QVERIFY2(f.console().lines().join('\n').contains(console), qPrintable(f.console().lines().join('\n')));
        QCOMPARE(f.notices().notWell(), dialog.isEmpty() ? QStringList{} : QStringList{dialog});
        // The row is changed only after the service has agreed, so on each of these failures it
        // still holds "1".
        QCOMPARE(c->categoriesWithItems().at(0)["items"].toArray().at(0).toObject().value("isdisable").toString(),
                 QString("1"));
    }
};

#include "support/test_env.h"
// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
ZESTIVA_TEST_MAIN(TestItemOperations)
#include "tst_item_operations.moc"
