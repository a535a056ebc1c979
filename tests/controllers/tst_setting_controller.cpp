// The settings controller against the fake service: the load that matches each labour kind's
// stored id to an agency, the save of the ten defaults, and the document settings, checked
// before they are sent and written to the store after the service took them.

#include "controllers/setting_controller.h"
#include "platform/notices.h"
#include "platform/store.h"
#include "platform/translator.h"
#include "support/signed_in.h"
#include "services/request.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

Q_DECLARE_METATYPE(zestiva::test::CannedAnswer)

namespace {

QJsonObject agency(const QJsonValue &id, const QString &eng, const QJsonValue &hin = QJsonValue::Undefined) {
    QJsonObject a{{"id", id}, {"name_eng", eng}, {"name_oth", eng + " (gu)"}};
    if (!hin.isUndefined())
        a.insert("name_hin", hin);
    return a;
}

const QJsonObject kAgencies{{"labour", QJsonArray{agency(12, "Shiv Labour", QString::fromUtf8("शिव")),
                                                  agency(15, "Om Staffing"), agency("20", "Text Id Agency")}}};

}  // namespace

class TestSettingController : public QObject {
    Q_OBJECT

    SignedIn f;

    void answerSettings(const QJsonObject &row) {
        f.svc.on(f.path("getallcaterersettings"),
                 FakeService::json(200, {{"status", true}, {"labour", QJsonArray{row}}}));
        f.svc.on(f.path("getalllabour"), FakeService::json(200, kAgencies));
    }

private slots:
    void init() {
        f.start();
        Translator::instance().updateLocale("en", "US");
    }
    void cleanup() { f.stop(); }

    void loadMatchesEachKindOnItsOwn() {
        answerSettings({{"waiter", "12"},
                        {"wiping", 15},
                        {"mt", ""},
                        {"proboys", QJsonValue::Null},
                        {"progirls", "abc"},
                        {"kitchen", 99},
                        {"loading", "20"}});
        settingcontroller c;
        c.mtText = "kept";
        QCoro::waitFor(c.getallcaterersettings());
        QCOMPARE(c.waiterText(), QString("Shiv Labour"));
        QCOMPARE(c.waiterLabour->value("id").toInt(), 12);
        QCOMPARE(c.wipingText(), QString("Om Staffing"));
        // Empty, null, not a number, no such agency, an agency whose id is a text: none (what
        // the form showed before is not what the service holds).
        QCOMPARE(c.mtText(), QString());
        QVERIFY(c.proboysText().isEmpty() && !c.proboysLabour);
        QVERIFY(!c.progirlsLabour && !c.kitchenLabour && !c.loadingLabour);
        QVERIFY(f.console().contains("start"));
        // The agency list went as an empty multipart form, without the overlay's client.
        QVERIFY(
            f.svc.requests(f.path("getalllabour")).first().header("content-type").startsWith("multipart/form-data"));
    }

    // A failed load changes nothing, says so, and leaves SUBMIT refusing with why; an empty
    // settings row is a load that worked.
    void loadFailuresChangeNothing_data() {
        QTest::addColumn<CannedAnswer>("answer");
        QTest::addColumn<bool>("start");
        QTest::addColumn<QString>("notice");
        QTest::newRow("status false") << FakeService::json(200, {{"status", false}}) << false << "Please try again";
        QTest::newRow("expired sign-in") << FakeService::json(401, {{"status", false}}) << false
                                         << "Network error. Please try again.";
        QTest::newRow("no connection") << FakeService::dropped() << false << "No internet connection.";
        QTest::newRow("empty labour list")
            << FakeService::json(200, {{"status", true}, {"labour", QJsonArray{}}}) << true << QString();
    }
    void loadFailuresChangeNothing() {
        QFETCH(CannedAnswer, answer);
        QFETCH(bool, start);
        QFETCH(QString, notice);
        f.svc.on(f.path("getallcaterersettings"), answer);
        f.svc.on(f.path("getalllabour"), FakeService::json(200, kAgencies));
        f.svc.on(f.path("updatecaterersettings"), FakeService::json(200, {{"status", true}}));
        settingcontroller c;
        c.waiterText = "Chosen";
        QCoro::waitFor(c.getallcaterersettings());
        // A failure changes nothing; a row that loaded decides (here: no default saved).
        QCOMPARE(c.waiterText(), start ? QString() : QString("Chosen"));
        QCOMPARE(f.console().contains("start"), start);
        QCOMPARE(c.isLoaded(), start);
        QCOMPARE(f.notices().texts(Notices::Kind::notice), notice.isEmpty() ? QStringList{} : QStringList{notice});
        QCOMPARE(storage().readText("authToken"), QString("tok-1"));
        // SUBMIT sends the defaults only after a load that worked.
        QCoro::waitFor(c.updatecaterersettings());
        QCOMPARE(f.svc.count(f.path("updatecaterersettings")), start ? 1 : 0);
        if (!start)
            QCOMPARE(f.notices().notWell(), QStringList{QString::fromLatin1(kSettingsNotLoaded)});
    }

    // SUBMIT pressed while the load is still out waits for it and sends what it loaded; a
    // second load asked for meanwhile is the same load.
    void submitWaitsForTheLoad() {
        f.svc.on(f.path("getallcaterersettings"),
                 FakeService::json(200, {{"status", true}, {"labour", QJsonArray{QJsonObject{{"waiter", 12}}}}}, 300));
        f.svc.on(f.path("getalllabour"), FakeService::json(200, kAgencies));
        f.svc.on(f.path("updatecaterersettings"), FakeService::json(200, {{"status", true}}));
        auto c = std::make_shared<settingcontroller>();
        QCoro::Task<> load = c->getallcaterersettings();
        QCoro::Task<> again = c->getallcaterersettings();
        QCoro::waitFor(c->updatecaterersettings());
        QCOMPARE(f.svc.count(f.path("getallcaterersettings")), 1);
        QCOMPARE(f.svc.count(f.path("updatecaterersettings")), 1);
        QCOMPARE(f.svc.requests(f.path("updatecaterersettings")).first().json.value("waiter").toString(),
                 QString("12"));
        QCoro::waitFor(std::move(load));
        QCoro::waitFor(std::move(again));
    }

    void shownNames_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("shown");
        QTest::newRow("english") << "en"
                                 << "Om Staffing";
        QTest::newRow("hindi missing") << "hi"
                                       << "N/A";
        QTest::newRow("third language") << "gu"
                                        << "Om Staffing (gu)";
        QTest::newRow("other") << "mr"
                               << "Om Staffing";
    }
    void shownNames() {
        QFETCH(QString, lang);
        QFETCH(QString, shown);
        QCOMPARE(settingcontroller::shownName(agency(15, "Om Staffing"), lang), shown);
        // A row showing "N/A" offers the agencies without a Hindi name, in any case.
        const QList<QJsonObject> all{agency(12, "Shiv", "शिव"), agency(15, "Om")};
        QCOMPARE(settingcontroller::matchingAgencies(all, "n/a", "hi").size(), 1);
        QCOMPARE(settingcontroller::matchingAgencies(all, "", "en").size(), 2);
    }

    void saveSendsTheTenKindsInTheirOrder() {
        answerSettings({});
        settingcontroller c;
        QCoro::waitFor(c.getallcaterersettings());
        c.chooseAgency(c.labourRows()[0], agency(12, "Shiv"), "en");
        c.chooseAgency(c.labourRows()[6], agency("31", "Kitchen Co"), "en");  // kitchen
        f.svc.on(f.path("updatecaterersettings"), FakeService::json(200, {{"status", true}}));
        QCoro::waitFor(c.updatecaterersettings());
        const RecordedRequest sent = f.svc.requests(f.path("updatecaterersettings")).first();
        QCOMPARE(sent.body, QByteArray(R"({"userid":"7","waiter":"12","wiping":"","mt":"","proboys":"","progirls":"",)"
                                       R"("procouple":"","localstaff":"","kitchen":"31","ghati":"","loading":""})"));
        QCOMPARE(sent.header("content-type"), QByteArray("application/json"));
        QCOMPARE(f.notices().texts(Notices::Kind::success), QStringList{"Updated Successfully"});
        QCOMPARE(c.waiterText(), QString("Shiv"));
    }

    void saveFailures_data() {
        QTest::addColumn<CannedAnswer>("answer");
        QTest::addColumn<QString>("failure");
        QTest::newRow("status false") << FakeService::json(200, {{"status", false}}) << "Please try again";
        QTest::newRow("expired sign-in with JSON") << FakeService::json(401, {{"status", false}}) << "Please try again";
        // A gateway's page, not the service's answer: the service may have saved the settings.
        QTest::newRow("HTML error page") << FakeService::text(500, "<html>oops</html>", "text/html")
                                         << QString::fromLatin1(kOutcomeUnknownNoListText);
        QTest::newRow("no connection") << FakeService::dropped() << QString::fromLatin1(kOutcomeUnknownNoListText);
    }
    void saveFailures() {
        QFETCH(CannedAnswer, answer);
        QFETCH(QString, failure);
        answerSettings({});
        settingcontroller c;
        QCoro::waitFor(c.getallcaterersettings());
        f.svc.on(f.path("updatecaterersettings"), answer);
        QCoro::waitFor(c.updatecaterersettings());
        QCOMPARE(f.notices().notWell(), QStringList{failure});
        QCOMPARE(storage().readText("authToken"), QString("tok-1"));
    }

    void documentSettingsAreCheckedWhereTyped_data() {
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("problem");
        QTest::newRow("script in a colour") << "red;}</style><script>"
                                            << "10"
                                            << "Please enter each colour as #RRGGBB";
        QTest::newRow("colour name") << "red"
                                     << "10"
                                     << "Please enter each colour as #RRGGBB";
        QTest::newRow("short colour") << "#abc"
                                      << "10"
                                      << "Please enter each colour as #RRGGBB";
        QTest::newRow("too many lines") << "#7B1E1E"
                                        << "41"
                                        << "Cover lines must be a number from 0 to 40";
        QTest::newRow("no lines") << "#7B1E1E"
                                  << ""
                                  << "Cover lines must be a number from 0 to 40";
    }
    void documentSettingsAreCheckedWhereTyped() {
        QFETCH(QString, colour);
        QFETCH(QString, lines);
        QFETCH(QString, problem);
        settingcontroller c;
        for (const auto &dc : c.documentColours())
            dc.text->set("#102030");
        c.categorycolor = colour;
        c.coverline = lines;
        QVERIFY(!QCoro::waitFor(c.updatedocumentsettings()));
        QCOMPARE(f.notices().texts(Notices::Kind::notice), QStringList{problem});
        QCOMPARE(f.svc.count(f.path("updatecaterersettings")), 0);
    }

    void savedDocumentSettingsReachTheStore() {
        storage().write("categorycolor", "#B8860B");
        settingcontroller c;
        QCOMPARE(c.categorycolor(), QString("#B8860B"));  // the form starts from the store
        for (const auto &dc : c.documentColours())
            if (dc.text->value().isEmpty())
                dc.text->set("#102030");
        c.categorycolor = " #0a5c36 ";
        c.notesEng = "Rates are per plate.";
        c.coverline = "12";
        c.showcover = false;
        f.svc.on(f.path("updatecaterersettings"), FakeService::json(200, {{"status", true}}));
        QVERIFY(QCoro::waitFor(c.updatedocumentsettings()));
        const QJsonObject sent = f.svc.requests(f.path("updatecaterersettings")).first().json;
        QCOMPARE(sent.value("categorycolor").toString(), QString("#0A5C36"));
        QCOMPARE(sent.value("coverline").toString(), QString("12"));
        QCOMPARE(sent.value("showcover").toString(), QString("0"));
        QCOMPARE(storage().readText("categorycolor"), QString("#0A5C36"));
        QCOMPARE(storage().read("coverline").toInt(), 12);
        QCOMPARE(storage().read("showcover").toInt(), 0);
        QCOMPARE(storage().readText("notes_eng"), QString("Rates are per plate."));
    }

    void aRefusedDocumentSaveLeavesTheStore() {
        storage().write("categorycolor", "#B8860B");
        settingcontroller c;
        for (const auto &dc : c.documentColours())
            dc.text->set("#102030");
        f.svc.on(
            f.path("updatecaterersettings"),
            FakeService::json(403, {{"status", false}, {"message", "Only admins can change the account's settings."}}));
        QVERIFY(!QCoro::waitFor(c.updatedocumentsettings()));
        QCOMPARE(f.notices().notWell(), QStringList{"Only admins can change the account's settings."});
        QCOMPARE(storage().readText("categorycolor"), QString("#B8860B"));
    }
};

#include "support/test_env.h"
ZESTIVA_TEST_MAIN(TestSettingController)
#include "tst_setting_controller.moc"
