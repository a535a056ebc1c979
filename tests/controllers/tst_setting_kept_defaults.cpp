// The labour defaults of the settings page when the agency list cannot be read while the
// settings row loads: a kind keeps its stored id for SUBMIT (never ""), until a choice or a
// later load with the list replaces it.

#include "controllers/setting_controller.h"
#include "platform/notices.h"
#include "support/signed_in.h"
#include "support/test_env.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

Q_DECLARE_METATYPE(zestiva::test::CannedAnswer)

namespace {

const QJsonObject kRow{{"waiter", 12}, {"wiping", "15"}, {"mt", ""}, {"kitchen", 31}};

QJsonObject agency(int id, const QString &eng) { return {{"id", id}, {"name_eng", eng}}; }

}  // namespace

class TestSettingKeptDefaults : public QObject {
    Q_OBJECT

    SignedIn f;

    QJsonObject submitted(settingcontroller &c) {
        f.svc.on(f.path("updatecaterersettings"), FakeService::json(200, {{"status", true}}));
        QCoro::waitFor(c.updatecaterersettings());
        const auto sent = f.svc.requests(f.path("updatecaterersettings"));
        return sent.isEmpty() ? QJsonObject() : sent.last().json;
    }

private slots:
    void init() {
        f.start();
        f.svc.on(f.path("getallcaterersettings"),
                 FakeService::json(200, {{"status", true}, {"labour", QJsonArray{kRow}}}));
    }
    void cleanup() { f.stop(); }

    void anUnreadAgencyListKeepsTheStoredIds_data() {
        QTest::addColumn<CannedAnswer>("list");
        QTest::newRow("dropped") << FakeService::dropped();
        QTest::newRow("500") << FakeService::json(500, {{"message", "down"}});
        QTest::newRow("not JSON") << FakeService::text(200, "<html>busy</html>", "text/html");
        QTest::newRow("empty list") << FakeService::json(200, {{"labour", QJsonArray{}}});
    }
    void anUnreadAgencyListKeepsTheStoredIds() {
        QFETCH(CannedAnswer, list);
        f.svc.on(f.path("getalllabour"), list);
        settingcontroller c;
        QCoro::waitFor(c.getallcaterersettings());
        QVERIFY(c.isLoaded());
        QVERIFY(c.waiterText().isEmpty());  // no name to show
        QCOMPARE(f.notices().texts(Notices::Kind::notice).size(), 1);
        // A choice made now replaces its kind's stored id; the others go as stored.
        c.chooseAgency(c.labourRows()[1], agency(44, "New Wiping"), "en");
        const QJsonObject sent = submitted(c);
        QCOMPARE(sent.value("waiter").toString(), QString("12"));
        QCOMPARE(sent.value("wiping").toString(), QString("44"));
        QCOMPARE(sent.value("kitchen").toString(), QString("31"));
        QCOMPARE(sent.value("mt").toString(), QString());  // none stored
        QCOMPARE(sent.value("loading").toString(), QString());
    }

    // With the list read, a stored id that no agency has names none (a deleted agency) and is
    // sent as "": also after an earlier load that could not read the list.
    void aReadListDecides() {
        f.svc.on(f.path("getalllabour"), FakeService::dropped());
        settingcontroller c;
        QCoro::waitFor(c.getallcaterersettings());
        QCOMPARE(submitted(c).value("kitchen").toString(), QString("31"));
        f.svc.on(f.path("getalllabour"), FakeService::json(200, {{"labour", QJsonArray{agency(12, "Shiv Labour")}}}));
        QCoro::waitFor(c.getallcaterersettings());
        QCOMPARE(c.waiterText(), QString("Shiv Labour"));
        const QJsonObject sent = submitted(c);
        QCOMPARE(sent.value("waiter").toString(), QString("12"));
        QCOMPARE(sent.value("kitchen").toString(), QString());
        QCOMPARE(sent.value("wiping").toString(), QString());
    }
};

ZESTIVA_TEST_MAIN(TestSettingKeptDefaults)
#include "tst_setting_kept_defaults.moc"
