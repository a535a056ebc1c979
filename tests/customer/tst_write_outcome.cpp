// A write whose answer does not come is never sent again: the list is read back, and the user is
// told what it shows. An error page of a gateway
// between us and the service is such an answer too; the service's own refusals stay failures. The busy overlay's Cancel
// works while it waits. Reads still retry, and a write that never reached the service (the
// connection was refused) is sent again.

#include "controllers/customer/customer_controller.h"
#include "drawer/drawer_fixture.h"
#include "platform/global_loader.h"
#include "global_loader_overlay.h"
#include "platform/async.h"
#include "platform/clock.h"
#include "support/captures.h"
#include "services/dio_client.h"
#include "services/request.h"
#include "views/pages/Customer/ls_customer.h"
#include "views/pages/EventName/ls_event.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_text_field.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QTcpServer>

using namespace zestiva;
using namespace zestiva::test;

Q_DECLARE_METATYPE(zestiva::test::CannedAnswer)

namespace {

QJsonObject customers(const QStringList &names) {
    QJsonArray rows;
    int id = 0;
    for (const QString &name : names)
        rows.append(QJsonObject{{"id", ++id}, {"name_eng", name}, {"contact", ""}});
    return QJsonObject{{"status", true}, {"customer", rows}, {"total_pages", 1}};
}

QJsonObject events(const QStringList &names) {
    QJsonArray rows;
    int id = 0;
    for (const QString &name : names)
        rows.append(QJsonObject{{"id", ++id}, {"name_eng", name}, {"isdisable", 1}});
    return QJsonObject{{"status", true}, {"event", rows}};
}

}  // namespace

class TestWriteOutcome : public QObject {
    Q_OBJECT

    ScreenFixture f;
    std::unique_ptr<NoticeCapture> m_notices;

    template <typename W = QWidget>
    W *screen(const QString &name) const {
        QWidget *top = Navigator::instance().topScreen();
        return top ? top->findChild<W *>(name) : nullptr;
    }
    QWidget *card(int id) {
        drainEvents();
        return screen(QStringLiteral("customerCard_%1").arg(id));
    }

private slots:
    void init() {
        f.start();
        m_notices = std::make_unique<NoticeCapture>();
        // A short time-out of receiving: "does not answer" means no answer within 1.5 s here,
        // which an answer that comes at once keeps on a busy machine too.
        DioClient::instance().setTimeouts(10000, 10000, 1500);
        Registry::remove<CustomerController>();
    }
    void cleanup() {
        // The test's own requests end before the next one starts: the SUBMIT that sent its write
        // is held until that write and what followed it (the read-back, the reload) are done.
        if (QWidget *submit = screen("submitButton"))
            QTRY_VERIFY_WITH_TIMEOUT(submit->isEnabled(), 30000);
        DioClient::instance().setTimeouts(12000, 12000, 20000);
        m_notices.reset();
        f.stop();
    }

    void submitAgainstAStalledServiceCreatesOneRecord() {
        f.svc.on("/api/getallcustomer", FakeService::json(200, customers({"Mehta Family"})));
        // The service takes the customer but answers only after the client has given up.
        f.svc.handle("/api/addcustomer", [this](const RecordedRequest &) {
            f.svc.on("/api/getallcustomer", FakeService::json(200, customers({"Mehta Family", "Shah Traders"})));
            return FakeService::json(200, QJsonObject{{"status", true}}, 20000);
        });
        Navigator::instance().offAll(new LsCustomer());
        QTRY_VERIFY(card(1));
        auto *name = screen<GlobalTextField>("nameEngField")->input();
        name->setFocus();
        QTest::keyClicks(name, "Shah Traders");
        const int loadsBefore = f.svc.count("/api/getallcustomer");
        click(screen("submitButton"));

        // The overlay's Cancel works while the write waits; the write goes on.
        auto *overlay = f.root->findChild<GlobalLoaderOverlay *>();
        QTRY_VERIFY(overlay->isVisible());
        QTRY_COMPARE(f.svc.count("/api/addcustomer"), 1);
        QVERIFY(!screen("submitButton")->isEnabled());
        click(overlay->cancelButton());
        QTRY_VERIFY(!overlay->isVisible());

        // The outcome is found out: the list read back holds the customer, so it was saved.
        QTRY_VERIFY(m_notices->texts(Notices::Kind::success).contains(QString::fromUtf8(kFoundSavedText)));
        QVERIFY(m_notices->texts(Notices::Kind::failure).isEmpty());
        QTRY_VERIFY(f.svc.count("/api/getallcustomer") > loadsBefore);
        QTRY_VERIFY(card(2));
        // The service sees one SUBMIT: a retry would follow the given-up write at once, so half a
        // second without a second one shows there is none.
        QVERIFY(!QTest::qWaitFor([this] { return f.svc.count("/api/addcustomer") > 1; }, 500));
    }

    // The service takes the customer, but its answer can't be read: the same as no answer, and
    // never "Network error" (SUBMIT again would add the customer twice).
    void submitWithAnUnreadableAnswerReloads_data() {
        QTest::addColumn<CannedAnswer>("answer");
        CannedAnswer cut = FakeService::json(200, QJsonObject{{"status", true}, {"message", "Customer added."}});
        cut.truncate = true;
        QTest::newRow("cut") << cut;
        QTest::newRow("half JSON") << FakeService::text(200, "{\"status\":true,\"message\":\"Cust", "application/json");
        QTest::newRow("web page") << FakeService::text(200, "<html>Saved</html>", "text/html");
        QTest::newRow("status as text") << FakeService::json(200, QJsonObject{{"status", "true"}});
        QTest::newRow("status as number") << FakeService::json(200, QJsonObject{{"status", 1}});
    }
    void submitWithAnUnreadableAnswerReloads() {
        QFETCH(CannedAnswer, answer);
        Clock::setDelayScale(0.01);
        f.svc.on("/api/getallcustomer", FakeService::json(200, customers({"Mehta Family"})));
        f.svc.handle("/api/addcustomer", [this, answer](const RecordedRequest &) {
            f.svc.on("/api/getallcustomer", FakeService::json(200, customers({"Mehta Family", "Shah Traders"})));
            // What a retry would get.
            const bool first = f.svc.count("/api/addcustomer") == 1;
            return first ? answer : FakeService::json(200, QJsonObject{{"status", true}});
        });
        Navigator::instance().offAll(new LsCustomer());
        QTRY_VERIFY(card(1));
        auto *name = screen<GlobalTextField>("nameEngField")->input();
        name->setFocus();
        QTest::keyClicks(name, "Shah Traders");
        click(screen("submitButton"));

        QTRY_VERIFY(m_notices->texts(Notices::Kind::success).contains(QString::fromUtf8(kFoundSavedText)));
        QVERIFY(m_notices->texts(Notices::Kind::failure).isEmpty());
        QTRY_VERIFY(card(2));
        QCOMPARE(f.svc.count("/api/addcustomer"), 1);
    }

    // An add the service saved, answered with an error status from something between us and
    // the service: its outcome is unknown, and the reloaded list shows the saved row, so the user
    // has no reason to send it twice. The service's own refusals (its JSON answer) stay failures
    // that the user can try again, and the second SUBMIT stores the one row.
    void errorStatusesOfAnAdd_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<CannedAnswer>("answer");
        QTest::addColumn<bool>("saved");  // the service stored the row before the answer
        struct Case {
            const char *name;
            CannedAnswer answer;
            bool saved;
        };
        const QList<Case> cases{
            {"502 gateway page", FakeService::text(502, "<html><h1>502 Bad Gateway</h1></html>", "text/html"), true},
            {"504 gateway page", FakeService::text(504, "<html><h1>504 Gateway Time-out</h1></html>", "text/html"),
             true},
            {"500 empty", FakeService::text(500, "", "text/plain"), true},
            {"502 JSON list", FakeService::text(502, "[]", "application/json"), true},
            {"503 service refusal",
             FakeService::json(503, QJsonObject{{"status", false}, {"message", "Too many connections; try again."}}),
             false},
            {"500 service error",
             FakeService::json(500, QJsonObject{{"status", false}, {"message", "Internal error."}}), false},
        };
        for (const char *form : {"customer", "event"})
            for (const Case &c : cases)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(form, c.name)))
                    << QString(form) << c.answer << c.saved;
    }
    void errorStatusesOfAnAdd() {
        QFETCH(QString, form);
        QFETCH(CannedAnswer, answer);
        QFETCH(bool, saved);
        Clock::setDelayScale(0.01);
        const bool customer = form == "customer";
        const QString list = customer ? "/api/getallcustomer" : "/api/getallevent";
        const QString add = customer ? "/api/addcustomer" : "/api/addevent";
        const QString first = customer ? "Mehta Family" : "Wedding";
        const QString typed = customer ? "Shah Traders" : "Reception";
        auto stored = std::make_shared<QStringList>(QStringList{first});
        f.svc.handle(list, [stored, customer](const RecordedRequest &) {
            return FakeService::json(200, customer ? customers(*stored) : events(*stored));
        });
        f.svc.handle(add, [this, stored, answer, saved, add](const RecordedRequest &req) {
            const QString name =
                req.json.isEmpty() ? req.form.value("name_eng") : req.json.value("name_eng").toString();
            // The first answer is the one under test; the user's second SUBMIT is answered as usual.
            const bool firstSubmit = f.svc.count(add) == 1;
            if (!firstSubmit || saved)
                stored->append(name);
            return firstSubmit ? answer : FakeService::json(200, QJsonObject{{"status", true}});
        });
        Navigator::instance().offAll(customer ? static_cast<QWidget *>(new LsCustomer()) : new LsEvent());
        const auto rowShown = [this, customer](int n) {
            drainEvents();
            return customer ? bool(card(n)) : bool(screen(QStringLiteral("eventCard_%1").arg(n - 1)));
        };
        QTRY_VERIFY(rowShown(1));
        QVERIFY(waitForLoads());
        auto *name = screen<GlobalTextField>("nameEngField")->input();
        name->setFocus();
        QTest::keyClicks(name, typed);
        click(screen("submitButton"));
        QTRY_COMPARE(f.svc.count(add), 1);
        QTRY_VERIFY(!m_notices->shown().isEmpty());
        QVERIFY(waitForLoads());
        drainEvents();
        const QStringList failures = m_notices->texts(Notices::Kind::failure);
        if (saved) {
            // Found saved by reading the list back, never told as "try again"; the list shows the
            // saved row.
            QVERIFY(failures.isEmpty());
            QVERIFY(m_notices->texts(Notices::Kind::success).contains(QString::fromUtf8(kFoundSavedText)));
            QTRY_VERIFY(rowShown(2));
        } else {
            QVERIFY(m_notices->texts(Notices::Kind::success).isEmpty());
            // A failure the user may try again: they do, and the second SUBMIT saves it.
            QCOMPARE(failures.size(), 1);
            QVERIFY(!failures.contains(QString::fromUtf8(kOutcomeUnknownText)));
            while (QWidget *dialog = Navigator::instance().topDialog())
                Navigator::instance().remove(dialog);
            QCOMPARE(screen<GlobalTextField>("nameEngField")->input()->text(), typed);
            click(screen("submitButton"));
            QTRY_COMPARE(f.svc.count(add), 2);
            QTRY_VERIFY(!m_notices->texts(Notices::Kind::success).isEmpty());
            QTRY_VERIFY(rowShown(2));
        }
        QCOMPARE(*stored, (QStringList{first, typed}));
    }

    // Through the request helper: a stalled read is asked again, and the overlay's Cancel
    // works between its attempts; a write sent to a port that refuses is sent again and
    // reported as the failure it is, not as an unknown outcome.
    void readsRetryAndRefusedWritesAreSentAgain() {
        // Answered long after the 1.5 s receive time-out, so that every attempt runs out of time.
        f.svc.on("/api/getallcustomer", FakeService::json(200, customers({"Mehta Family"}), 20000));
        Clock::setDelayScale(0.01);  // back-off of 1, 2 and 4 s in 70 ms
        auto *overlay = f.root->findChild<GlobalLoaderOverlay *>();
        bool done = false;
        bool failed = false;
        QElapsedTimer waited;
        waited.start();
        auto read = [&]() -> QCoro::Task<> {
            const auto request = Request(f.svc.url("api/getallcustomer")).json({});
            const auto reply = co_await request.send();
            failed = !reply;
            done = true;
        };
        spawn(read());
        QTRY_VERIFY(overlay->isVisible());
        QTRY_COMPARE(f.svc.count("/api/getallcustomer"), 2);
        click(overlay->cancelButton());
        QTRY_VERIFY(!overlay->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
        QVERIFY(failed);
        QCOMPARE(f.svc.count("/api/getallcustomer"), 4);
        // At full scale the same steps are 4 x the receive time-out plus 7 s of back-off.
        qInfo("a stalled read gave up after %lld ms (receive time-out 1.5 s, back-off scaled 1/100)", waited.elapsed());

        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        const QString refused = QStringLiteral("http://127.0.0.1:%1/api/addcustomer").arg(closed.serverPort());
        closed.close();
        ConsoleCapture console;
        const auto write = Request(refused).json({}).onFailure(Report::dialog(FailureText(&clientFailureText)));
        QVERIFY(!QCoro::waitFor(write.send()));
        int retries = 0;
        for (const QString &line : console.lines())
            retries += line.startsWith(QStringLiteral("Retrying /api/addcustomer")) ? 1 : 0;
        QCOMPARE(retries, 3);
        QCOMPARE(m_notices->texts(Notices::Kind::failure), QStringList{"No internet connection."});
    }
};

#include "support/test_env.h"
ZESTIVA_TEST_MAIN(TestWriteOutcome)
#include "tst_write_outcome.moc"
