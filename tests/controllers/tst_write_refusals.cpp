// A write or a deletion that the service turns away with an error status and its own words is
// told in the failure dialog in those words: the event writes and confirmation switches, the
// manager removal, the estimate's lines and the settings' saves. Without words each keeps its
// usual text.

#include "controllers/customer/custoestimate_controller.h"
#include "controllers/customer/customer_controller.h"
#include "controllers/masters/cook_egency_controller.h"
#include "controllers/masters/event_controller.h"
#include "controllers/package/package_controller.h"
#include "controllers/setting_controller.h"
#include "platform/notices.h"
#include "support/signed_in.h"
#include "services/api_service.h"
#include "services/request.h"
#include "support/test_env.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

// Each test puts a canned answer into the fake service, runs the write through its controller or a
// bare request to the end with QCoro::waitFor, then reads the failure and success notices the
// fixture recorded. Qt Test calls init and cleanup around every data row, so a request count of 1
// and an exact list of notices hold for that row alone. The answer must be registered before the
// write runs, since the write has finished by the time write() returns.
class TestWriteRefusals : public QObject {
    Q_OBJECT

    SignedIn f;

    // Runs `op` of its controller once its form or list is loaded.
    void write(const QString &op) {
        // Both settings saves go to the address updatecaterersettings, so the op name, not the
        // address, chooses which of the two methods is called.
        if (op == "updatecaterersettings" || op == "documentsettings") {
            f.svc.on(f.path("getallcaterersettings"),
                     FakeService::json(200, {{"status", true}, {"labour", QJsonArray{QJsonObject{}}}}));
            f.svc.on(f.path("getalllabour"), FakeService::json(200, {{"labour", QJsonArray{}}}));
            auto c = std::make_shared<settingcontroller>();
            QCoro::waitFor(c->getallcaterersettings());
            // The settings answer above carries no colours, so well-formed values are filled in
            // here and the save does not depend on what the load left in those fields.
            c->cusnamecolor = "#112233";
            for (const auto &colour : c->documentColours())
                colour.text->set("#112233");
            if (op == "updatecaterersettings")
                QCoro::waitFor(c->updatecaterersettings());
            else
                QCoro::waitFor(c->updatedocumentsettings());
            return;
        }
        // The estimate's operations start from a bare controller with a quantity and a rate; no
        // list has to be loaded first.
        if (op == "deleteestimate" || op == "addsingleestimate") {
            auto c = Registry::put<CustoestimateController>();
            c->qty = "1";
            c->rate = "100";
            if (op == "deleteestimate")
                QCoro::waitFor(c->deleteestimate("4", "12", 0));
            else
                QCoro::waitFor(c->addsingleestimate("12"));
            return;
        }
        // Any op not handled above comes here. A misspelt one would load the event, match no
        // branch below and send nothing, and the caller's count of 1 would then fail.
        f.svc.on(f.path("getallcustomer"),
                 FakeService::json(200, {{"status", true}, {"customer", QJsonArray{QJsonObject{{"id", 1}}}}}));
        f.svc.on(f.path("getallevent"),
                 FakeService::json(200, {{"event", QJsonArray{QJsonObject{{"id", 3}, {"name_eng", "Wedding"}}}}}));
        f.svc.on(f.path("getalleventlist"), FakeService::json(200, {{"status", true}, {"eventlist", QJsonArray{}}}));
        // The manager row has id 5 but manid 4, and toggleManager below is given the 4. Because
        // the row is already ticked, the toggle is a removal and reaches deletemanager.
        f.svc.on(f.path("getsingleeventlist"),
                 FakeService::json(
                     200, {{"eventlist", QJsonArray{QJsonObject{{"event", 3}}}},
                           {"current_manager", QJsonArray{QJsonObject{{"id", 5}, {"manid", 4}, {"ischecked", 1}}}}}));
        auto c = Registry::put<CustomerController>();
        // When this check fails, QVERIFY leaves write() but not the test that called it. The
        // failure is recorded and the caller goes on to its own checks.
        QVERIFY(QCoro::waitFor(c->fetchSingalCustoEvent("57")));
        if (op == "updateeventlist")
            QCoro::waitFor(c->updateCustoEvent("12", "57"));
        else if (op == "deleteeventlist")
            QCoro::waitFor(c->deleteCustomerEvent("57", 0));
        else if (op == "eventconfirmstatus")
            QCoro::waitFor(c->eventconfirmstatus("57", 1, 0));
        else if (op == "deletemanager")
            QCoro::waitFor(c->toggleManager(4));
    }

private slots:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    // `op` picks the branch in write(), `address` is the path that is answered and counted,
    // `words` says whether the answer has a message, and `shown` is the expected dialog text.
    void theServicesWordsAreShown_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("words");
        QTest::addColumn<QString>("shown");
        const QString network = "Network error. Please try again.";
        // The third value is the text expected when the service gives no words. The null string of
        // deleteestimate means that no failure dialog is expected at all.
        const QList<std::tuple<QString, QString, QString>> ops{
            {"updateeventlist", "updateeventlist", network},
            {"deleteeventlist", "deleteeventlist", network},
            {"eventconfirmstatus", "eventconfirmstatus", network},
            {"deletemanager", "deletemanager", network},
            {"deleteestimate", "deleteestimate", QString()},
            {"addsingleestimate", "addsingleestimate", "Please try again"},
            {"updatecaterersettings", "updatecaterersettings", "Please try again"},
            {"documentsettings", "updatecaterersettings", "Please try again"},
        };
        // Every operation gives two rows, so the eight of them make sixteen. The worded rows all
        // expect the same sentence, the one the test puts into its answer.
        for (const auto &[op, address, usual] : ops) {
            QTest::newRow(qPrintable(op + ", with words")) << op << address << true << "The event is locked.";
            QTest::newRow(qPrintable(op + ", without")) << op << address << false << usual;
        }
    }
    void theServicesWordsAreShown() {
        QFETCH(QString, op);
        QFETCH(QString, address);
        QFETCH(bool, words);
        QFETCH(QString, shown);
        QJsonObject answer{{"status", false}};
        if (words)
            answer.insert("message", "The event is locked.");
        f.svc.on(f.path(address), FakeService::json(422, answer));
        write(op);
        // The count shows that the write really went out, and went out once. Without it the
        // deleteestimate row that expects no dialog would also pass if nothing had been sent.
        QCOMPARE(f.svc.count(f.path(address)), 1);
        // An empty `shown` becomes an empty list, not a list holding one empty string, which would
        // stand for a dialog without text.
        QCOMPARE(f.notices().texts(Notices::Kind::failure), shown.isEmpty() ? QStringList{} : QStringList{shown});
        QVERIFY(f.notices().texts(Notices::Kind::success).isEmpty());
    }

    // A refusal naming a field of the event form names it by the form's label: "Book Dish", not
    // the body key the service reads.
    void theEventFormsFieldIsNamedAsTheFormNamesIt() {
        // The message holds the bare key booked_dish. The dialog must show it replaced by the
        // label in quotes, with the rest of the sentence unchanged.
        f.svc.on(f.path("updateeventlist"),
                 FakeService::json(422, {{"status", false},
                                         {"message", "The field booked_dish must be a number from 0 to 1000000."}}));
        write("updateeventlist");
        QCOMPARE(f.notices().texts(Notices::Kind::failure),
                 QStringList{"The field \"Book Dish\" must be a number from 0 to 1000000."});
    }

    // A duplicate that the service turns away with 422 and its words: an event name, a cook, a
    // package. The dialog says what the service said, not a text of the client's own.
    void aDuplicateIsToldInTheServicesWords_data() {
        QTest::addColumn<QString>("op");
        QTest::newRow("event name") << "addevent";
        QTest::newRow("cook") << "addcook";
        QTest::newRow("package") << "addpackage";
    }
    void aDuplicateIsToldInTheServicesWords() {
        QFETCH(QString, op);
        const QString words = "This name is already there.";
        // Here the op is also the last word of the path, so one column serves for the answer, the
        // branch below and the count.
        f.svc.on(f.path(op), FakeService::json(422, {{"status", false}, {"message", words}}));
        if (op == "addpackage") {
            auto c = Registry::put<PackageController>();
            c->nameEngText = "Royal Thali";
            c->rateText = "450";
            QCoro::waitFor(c->addPackage());
        } else {
            // Event names and cooks are both added through the base class's add(), so one pointer
            // and one set of fields serve both. The package controller has its own fields and its
            // own method.
            std::shared_ptr<MasterController> c;
            if (op == "addevent")
                c = std::make_shared<EventController>();
            else
                c = std::make_shared<cookEgencyController>();
            c->nameEng = "Reception";
            c->contact = "9825011111";
            QVERIFY(!QCoro::waitFor(c->add()));
        }
        QCOMPARE(f.svc.count(f.path(op)), 1);
        QCOMPARE(f.notices().texts(Notices::Kind::failure), QStringList{words});
        QVERIFY(f.notices().texts(Notices::Kind::success).isEmpty());
    }

    // Every write of the catalogue, turned away in the service's words (with an error status or
    // with `status` false), shows those words where its report shows a text; an answer without
    // words keeps the report's own text.
    void everyWriteShowsTheServicesWords_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("words");
        // The rows come from the service's own table of operations, so a write added there is
        // covered without an edit here. Each write gives four rows: status 200 and 422, both with
        // and without words.
        for (const QString &name : ApiService::operationNames()) {
            if (!ApiService::changesData(name))
                continue;
            // The row is named after the operation, but the request needs its word in the path,
            // and the two may differ.
            const QString word = ApiService::pathWord(name);
            for (const int status : {200, 422})
                for (const bool words : {true, false})
                    QTest::newRow(qPrintable(QString("%1 %2%3").arg(name).arg(status).arg(words ? " worded" : "")))
                        << word << status << words;
        }
    }
    void everyWriteShowsTheServicesWords() {
        QFETCH(QString, operation);
        QFETCH(int, status);
        QFETCH(bool, words);
        QJsonObject answer{{"status", false}};
        if (words)
            answer.insert("message", "Refused: already there");
        f.svc.on(f.path(operation), FakeService::json(status, answer));
        // The request is built directly, without a controller, so one test body can cover all
        // writes. The two reports have different texts, which lets the check below tell which of
        // them was used.
        const auto request = Request(ApiService::baseurl + operation)
                                 .json(Fields{{"id", "3"}})
                                 .onFailure(Report::dialog(QStringLiteral("Network error. Please try again.")))
                                 .onRefusal(Report::dialog(QStringLiteral("Some error")));
        QVERIFY(!QCoro::waitFor(request.send()));
        // A 200 with `status` false goes to onRefusal and shows "Some error"; a 422 goes to
        // onFailure and shows the network text. When the answer has words, both routes show those
        // instead.
        const QString usual = status == 200 ? "Some error" : "Network error. Please try again.";
        QCOMPARE(f.notices().texts(Notices::Kind::failure), QStringList{words ? "Refused: already there" : usual});
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so its moc output has to be included here,
// after the class, for the test to link.
ZESTIVA_TEST_MAIN(TestWriteRefusals)
#include "tst_write_refusals.moc"
