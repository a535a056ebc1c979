// The request helper: what each kind of body sends with which headers, the success tests and
// the outcome of every kind of answer, what each kind of failure shows, the 401 rule and the
// clean state it leaves, the busy overlay, readers that throw or await, and that nothing is
// ever thrown to the caller.

#include "Language/languages.h"
#include "controllers/dashboard_controller.h"
#include "platform/clock.h"
#include "platform/global_loader.h"
#include "platform/async.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/store.h"
#include "platform/translator.h"
#include "services/api_service.h"
#include "services/dio_client.h"
#include "services/request.h"
#include "services/request_support.h"
#include "support/request_limits.h"
#include "support/signed_in.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

Q_DECLARE_METATYPE(zestiva::test::CannedAnswer)
Q_DECLARE_METATYPE(zestiva::Success)
Q_DECLARE_METATYPE(zestiva::Outcome)

using namespace zestiva;
using namespace zestiva::test;

namespace {

// A reader that awaits: the answer's `n` after a turn of the event loop.
QCoro::Task<int> laterNumber(QJsonObject answer) {
    QTimer t;
    t.setSingleShot(true);
    t.start(1);
    co_await waitForSignal(&t, &QTimer::timeout, 1000);
    if (!answer.value(QStringLiteral("n")).isDouble())
        throw JsonReadError(QStringLiteral("'n' is not a number"));
    co_return answer.value(QStringLiteral("n")).toInt();
}

// A screen on top of the stack that shows a list: counts the reloads it is asked for, and runs
// `reload` for each.
class ListScreen : public QWidget {
public:
    explicit ListScreen(std::function<void()> reload = {}) {
        setObjectName(QStringLiteral("listScreen"));
        WriteOutcome::instance().addListReload(this, [this, reload] {
            ++reloads;
            if (reload)
                reload();
        });
        Navigator::instance().push(this);
    }
    int reloads = 0;
};

// How many reloads `screen` had once the queued ones ran.
int reloadsOf(const ListScreen &screen) {
    QCoreApplication::processEvents();
    return screen.reloads;
}

}  // namespace

class TestRequest : public QObject {
    Q_OBJECT

    SignedIn f;

    template <typename T>
    static Reply<T> run(QCoro::Task<Reply<T>> task) {
        return QCoro::waitFor(std::move(task));
    }

private slots:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    // A plain write that stalls may have arrived: the user is told its outcome is unknown and
    // the lists on screen load again; a stalled plain read is an ordinary failure.
    void aStalledPlainWriteHasAnUnknownOutcome_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("unknown");
        QTest::newRow("write") << "updatecostmasterstatus" << true;
        QTest::newRow("read") << "getalllabour" << false;
    }
    void aStalledPlainWriteHasAnUnknownOutcome() {
        QFETCH(QString, operation);
        QFETCH(bool, unknown);
        DioClient::instance().setTimeouts(10000, 10000, 300);
        f.svc.on(f.path(operation), FakeService::json(200, {{"status", true}}, 30000));
        auto *screen = new ListScreen;
        Request request(ApiService::baseurl + operation);
        request.form(Fields{{"id", "3"}}).plain();
        const auto reply = run(request.send());
        QVERIFY(!reply);
        QCOMPARE(reply.outcome, Outcome::failed);
        const QStringList told = f.notices().texts(Notices::Kind::uncertain);
        QCOMPARE(told.contains(QString::fromUtf8(kOutcomeUnknownText)), unknown);
        QCOMPARE(reloadsOf(*screen), unknown ? 1 : 0);
    }

    // No read ever has an unknown outcome, through either client, whatever its failure: its
    // failure shows what the caller asked for and no list loads again. Every operation the
    // catalogue marks as a read is walked.
    void noReadHasAnUnknownOutcome_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("plain");
        QTest::addColumn<CannedAnswer>("answer");
        const QList<QPair<const char *, CannedAnswer>> answers = {
            {"not JSON", FakeService::text(200, "<html>Bad gateway</html>", "text/html")},
            {"reset", FakeService::dropped()}};
        int reads = 0;
        for (const QString &operation : ApiService::operationNames()) {
            // Those marked as reads, and every one named as a read whatever its mark says.
            const bool namedRead = operation.startsWith("get") || operation.startsWith("fetch");
            if (ApiService::changesData(operation) && !namedRead)
                continue;
            ++reads;
            for (const bool plain : {false, true})
                for (const auto &[name, answer] : answers)
                    QTest::addRow("%s, %s, %s", qPrintable(operation), plain ? "plain" : "main", name)
                        << operation << plain << answer;
        }
        QVERIFY(reads > 60);
    }
    void noReadHasAnUnknownOutcome() {
        QFETCH(QString, operation);
        QFETCH(bool, plain);
        QFETCH(CannedAnswer, answer);
        const QString path = QUrl(ApiService::baseurl + ApiService::pathWord(operation)).path();
        f.svc.on(path, answer);
        auto *screen = new ListScreen;
        Request request(ApiService::baseurl + ApiService::pathWord(operation));
        request.onAnyFailure(Report::dialog(QStringLiteral("Could not load")));
        if (plain)
            request.plain();
        const auto reply = run(request.send());
        QVERIFY(!reply);
        QCOMPARE(f.notices().texts(Notices::Kind::failure), QStringList{"Could not load"});
        QCOMPARE(reloadsOf(*screen), 0);
    }

    // A write whose outcome is unknown has the lists load again, once: the reload is a read, so
    // a service that keeps failing gives one dialog and one reload, never a storm of them.
    void aReloadAfterAnUnknownOutcomeEnds() {
        const QByteArray broken = "<html>Bad gateway</html>";
        f.svc.on(f.path("getallcostmaster"), FakeService::text(200, broken, "text/html"));
        f.svc.on(f.path("updatecostmasterstatus"), FakeService::text(200, broken, "text/html"));
        // What a list of cost heads on screen does when a write's outcome is unknown.
        new ListScreen([] {
            MultipartForm none;
            Request reload(ApiService::getallcostmaster());
            reload.multipart(none).plain();
            spawn(reload.send());
        });
        // A write that reads nothing back (a switch's state).
        MultipartForm form;
        form.fields.add("categoryid", "3").add("isdisable", "0");
        Request write(ApiService::updatecostmasterstatus());
        write.multipart(form).plain().onAnyFailure(Report::dialog(QStringLiteral("Please try again")));
        QVERIFY(!run(write.send()));
        QTRY_COMPARE(f.svc.count(f.path("getallcostmaster")), 1);
        QVERIFY(!QTest::qWaitFor([&] { return f.svc.count(f.path("getallcostmaster")) > 1; }, 500));
        QCOMPARE(f.notices().texts(Notices::Kind::uncertain), QStringList{QString::fromUtf8(kOutcomeUnknownText)});
        QVERIFY(f.notices().texts(Notices::Kind::failure).isEmpty());
    }

    // A request given up at its deadline (an answer that trickles in), through either client: a
    // write may have arrived, so the user is told that its outcome is unknown, the lists load
    // again and it is not sent again; a read tells the user to try again.
    void anAnswerTooSlowToWaitFor_data() {
        QTest::addColumn<bool>("plain");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("shown");
        for (const bool plain : {false, true}) {
            const char *client = plain ? "plain" : "main";
            QTest::addRow("%s, write", client)
                << plain << "updatecaterersettings" << QString::fromUtf8(kOutcomeUnknownText);
            QTest::addRow("%s, read", client) << plain << "getallcustomer" << QString::fromUtf8(kTooSlowText);
        }
    }
    void anAnswerTooSlowToWaitFor() {
        QFETCH(bool, plain);
        QFETCH(QString, operation);
        QFETCH(QString, shown);
        ShortLimits limits(5000, 1500);
        const QString path = f.path(operation);
        f.svc.on(path, FakeService::trickled({{"status", true}}, 400, 20));
        auto *screen = new ListScreen;
        Request request(ApiService::baseurl + operation);
        request.onFailure(Report::dialog(FailureText(&clientFailureText)));
        if (plain)
            request.plain();
        const auto reply = run(request.send());
        QCOMPARE(reply.outcome, Outcome::failed);
        const bool unknown = shown == QString::fromUtf8(kOutcomeUnknownText);
        QCOMPARE(f.notices().texts(unknown ? Notices::Kind::uncertain : Notices::Kind::failure), QStringList{shown});
        QCOMPARE(reloadsOf(*screen), unknown ? 1 : 0);
        QTRY_VERIFY_WITH_TIMEOUT(!loader().isLoading(), 10000);
        QVERIFY(!QTest::qWaitFor([&] { return f.svc.count(path) > 1; }, 200));
        QCOMPARE(f.svc.count(path), 1);
    }

    void bodiesAndHeaders_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("plain");
        QTest::addColumn<bool>("token");
        QTest::addColumn<QByteArray>("contentType");
        QTest::newRow("json") << "json" << false << true << QByteArray("application/json");
        QTest::newRow("json without token") << "json" << false << false << QByteArray("application/json");
        QTest::newRow("form") << "form" << false << true << QByteArray("application/x-www-form-urlencoded");
        QTest::newRow("multipart") << "multipart" << false << true << QByteArray("multipart/form-data");
        QTest::newRow("plain json") << "json" << true << true << QByteArray("application/json");
        QTest::newRow("plain form") << "form" << true << true << QByteArray("application/x-www-form-urlencoded");
        QTest::newRow("plain multipart") << "multipart" << true << false << QByteArray("multipart/form-data");
    }

    void bodiesAndHeaders() {
        QFETCH(QString, kind);
        QFETCH(bool, plain);
        QFETCH(bool, token);
        QFETCH(QByteArray, contentType);
        f.svc.on(f.path("op"), FakeService::json(200, {{"status", true}, {"n", 1}}));
        const Fields fields{{"b", "2"}, {"a", 1}, {"name", "Mehta & Sons"}};
        Request request(ApiService::baseurl + "op");
        if (kind == "json")
            request.json(fields);
        else if (kind == "form")
            request.form(fields);
        else
            request.multipart(MultipartForm{fields, {MultipartFile{"photo", "p.png", {}, "PNG", "image/png"}}});
        if (!token)
            request.withoutToken();
        if (plain)
            request.plain();
        request.header("X-Extra", "yes");
        const auto reply = run(request.send());

        QVERIFY(reply);
        QCOMPARE(reply->value("n"), QJsonValue(1));
        const RecordedRequest sent = f.svc.requests(f.path("op")).first();
        QVERIFY(sent.header("content-type").startsWith(contentType));
        QCOMPARE(sent.header("authorization"), token ? QByteArray("Bearer tok-1") : QByteArray());
        QCOMPARE(sent.header("x-extra"), QByteArray("yes"));
        // The main client marks its requests; the plain interface adds nothing of its own.
        QCOMPARE(sent.header("x-platform"), plain ? QByteArray() : QByteArray("windows"));
        if (kind == "json") {
            QCOMPARE(sent.body, QByteArray(R"({"b":"2","a":1,"name":"Mehta & Sons"})"));
        } else {
            QCOMPARE(sent.form.value("b"), QString("2"));
            QCOMPARE(sent.form.value("a"), QString("1"));
            QCOMPARE(sent.form.value("name"), QString("Mehta & Sons"));
        }
        if (kind == "multipart") {
            QCOMPARE(sent.parts.size(), 4);
            QCOMPARE(sent.parts.last().fileName, QString("p.png"));
            QCOMPARE(sent.parts.last().body, QByteArray("PNG"));
        }
    }

    void outcomes_data() {
        QTest::addColumn<Success>("test");
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<CannedAnswer>("answer");
        QTest::addColumn<bool>("needsObject");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("console");  // the report that fired, "" for none

        const QList<int> ok{200};
        const auto json = [](int status, const QJsonObject &o) { return FakeService::json(status, o); };
        QTest::newRow("status true") << Success::statusTrue << ok << json(200, {{"status", true}}) << true
                                     << Outcome::success << "";
        QTest::newRow("status false") << Success::statusTrue << ok << json(200, {{"status", false}}) << true
                                      << Outcome::refused << "refused status 200";
        // A success field of another kind can't be read; an absent one is a refusal.
        QTest::newRow("status \"true\" is no true")
            << Success::statusTrue << ok << json(200, {{"status", "true"}}) << true << Outcome::unreadable
            << "unreadable 'status' is a text, not a true/false value";
        QTest::newRow("no status") << Success::statusTrue << ok << json(200, {{"message", "done"}}) << true
                                   << Outcome::refused << "refused status 200";
        QTest::newRow("status true with 201") << Success::statusTrue << ok << json(201, {{"status", true}}) << true
                                              << Outcome::refused << "refused status 201";
        QTest::newRow("201 accepted") << Success::statusTrue << QList<int>{200, 201} << json(201, {{"status", true}})
                                      << true << Outcome::success << "";
        QTest::newRow("a body test needs an object")
            << Success::statusTrue << ok << FakeService::text(200, "busy", "text/html") << false << Outcome::unreadable
            << "unreadable the answer is a text, not an object";
        QTest::newRow("a list is no object")
            << Success::statusTrue << ok << FakeService::text(200, "[1]", "application/json") << false
            << Outcome::unreadable << "unreadable the answer is a list, not an object";
        QTest::newRow("status success") << Success::statusSuccess << ok << json(200, {{"status", "success"}}) << true
                                        << Outcome::success << "";
        QTest::newRow("status success wanted, true given")
            << Success::statusSuccess << ok << json(200, {{"status", true}}) << true << Outcome::unreadable
            << "unreadable 'status' is a true/false value, not a text";
        QTest::newRow("status success wanted, failed given")
            << Success::statusSuccess << ok << json(200, {{"status", "failed"}}) << true << Outcome::refused
            << "refused status 200";
        QTest::newRow("success true") << Success::successTrue << ok << json(200, {{"success", true}}) << true
                                      << Outcome::success << "";
        QTest::newRow("success false") << Success::successTrue << ok << json(200, {{"success", false}}) << true
                                       << Outcome::refused << "refused status 200";
        QTest::newRow("success 1") << Success::successTrue << ok << json(200, {{"success", 1}}) << true
                                   << Outcome::unreadable << "unreadable 'success' is a number, not a true/false value";
        // Of a status that is no success, only the status counts.
        QTest::newRow("status \"true\" with 201") << Success::statusTrue << ok << json(201, {{"status", "true"}})
                                                  << true << Outcome::refused << "refused status 201";
        QTest::newRow("code alone, no object needed")
            << Success::statusCode << ok << FakeService::text(200, "done", "text/plain") << false << Outcome::success
            << "";
        QTest::newRow("code alone, object needed")
            << Success::statusCode << ok << FakeService::text(200, "done", "text/plain") << true << Outcome::unreadable
            << "unreadable the answer is a text, not an object";
        // The code is tested first: an answer of another success status is refused unread.
        QTest::newRow("code alone, other success status") << Success::statusCode << ok << FakeService::text(204, "")
                                                          << true << Outcome::refused << "refused status 204";
        QTest::newRow("error status") << Success::statusTrue << ok << json(422, {{"message", "bad"}}) << true
                                      << Outcome::failed << "failed status 422";
        QTest::newRow("no answer") << Success::statusTrue << ok << FakeService::dropped() << true << Outcome::failed
                                   << "failed status 0";
    }

    void outcomes() {
        QFETCH(Success, test);
        QFETCH(QList<int>, codes);
        QFETCH(CannedAnswer, answer);
        QFETCH(bool, needsObject);
        QFETCH(Outcome, outcome);
        QFETCH(QString, console);
        // A read: its failures are reported as they are (a write without an answer is told
        // apart, see tst_write_outcome).
        f.svc.on(f.path("getallunit"), answer);
        auto report = [](const char *what) {
            return Report::console(QString(), Report::withDetail).also(Report::notice([what](const Failure &fl) {
                return QString("%1 status %2").arg(what).arg(fl.status);
            }));
        };
        const auto request = Request(ApiService::getallunit())
                                 .success(test, codes)
                                 .onFailure(report("failed"))
                                 .onRefusal(report("refused"))
                                 .onUnreadable(Report::console(QStringLiteral("unreadable "), Report::withDetail));
        const Reply<QJsonObject> reply =
            needsObject ? run(request.read([](const QJsonObject &o) { return o; })) : run(request.send());

        QCOMPARE(reply.outcome, outcome);
        QCOMPARE(bool(reply), outcome == Outcome::success);
        const QStringList shown = f.notices().texts(Notices::Kind::notice) + f.console().lines().filter("unreadable");
        QCOMPARE(shown, console.isEmpty() ? QStringList() : QStringList{console});
        QCOMPARE(reply.status, answer.drop ? 0 : answer.status);
    }

    // Every write of the catalogue, sent again while it waits for its answer: the second send
    // returns at once as a failure that shows nothing, and the service gets one request.
    void aWriteRunsOnce_data() {
        QTest::addColumn<QString>("operation");
        for (const QString &name : ApiService::operationNames())
            if (ApiService::changesData(name))
                QTest::newRow(qPrintable(name)) << ApiService::pathWord(name);
    }
    void aWriteRunsOnce() {
        QFETCH(QString, operation);
        DioClient::instance().setTimeouts(12000, 12000, 20000);
        f.svc.on(f.path(operation), FakeService::json(200, {{"status", true}}, 400));
        const auto request = Request(ApiService::baseurl + operation)
                                 .json(Fields{{"id", "3"}, {"name_eng", "Jalebi"}})
                                 .onAnyFailure(Report::dialog(QStringLiteral("Some error")));
        auto first = request.send();
        QTRY_COMPARE_WITH_TIMEOUT(f.svc.count(f.path(operation)), 1, 10000);
        const auto again = run(request.send());
        QCOMPARE(again.outcome, Outcome::failed);
        QCOMPARE(again.status, 0);
        QVERIFY(f.notices().shown().isEmpty());
        QVERIFY(run(std::move(first)));
        QCOMPARE(f.svc.count(f.path(operation)), 1);
    }

    // Only the same write waits for its first: another body, a read sent twice and the same write
    // once the first has its answer all go out.
    void onlyTheSameWriteWaits() {
        DioClient::instance().setTimeouts(12000, 12000, 20000);
        f.svc.on(f.path("updateunit"), FakeService::json(200, {{"status", true}}, 400));
        f.svc.on(f.path("getallunit"), FakeService::json(200, {{"status", true}}, 400));
        const auto unit = [](const char *id) {
            return Request(ApiService::updateunit()).json(Fields{{"id", QString::fromLatin1(id)}});
        };
        auto first = unit("3").send();
        auto other = unit("4").send();
        auto read1 = Request(ApiService::getallunit()).send();
        auto read2 = Request(ApiService::getallunit()).send();
        auto asForm = Request(ApiService::updateunit()).form(Fields{{"id", "3"}, {"x", "1"}}).send();
        QVERIFY(run(std::move(first)));
        QVERIFY(run(std::move(other)));
        QVERIFY(run(std::move(read1)));
        QVERIFY(run(std::move(read2)));
        QVERIFY(run(std::move(asForm)));
        QVERIFY(run(unit("3").send()));
        QCOMPARE(f.svc.count(f.path("updateunit")), 4);
        QCOMPARE(f.svc.count(f.path("getallunit")), 2);
    }

    // A write that reads its answer holds until its reader is done, and a write that failed can
    // be sent again at once.
    void theHoldEndsWithTheWrite() {
        DioClient::instance().setTimeouts(12000, 12000, 20000);
        // The service's own refusal: a plain failure (a lost answer would make the next send ask
        // first).
        f.svc.on(f.path("addunit"), FakeService::json(500, {{"status", false}}));
        const auto request = Request(ApiService::addunit()).json(Fields{{"unit_eng", "Kilogram"}});
        QVERIFY(!run(request.send()));
        f.svc.on(f.path("addunit"), FakeService::json(200, {{"status", true}, {"n", 2}}, 200));
        auto reading = request.read([](const QJsonObject &answer) { return laterNumber(answer); });
        QTRY_COMPARE_WITH_TIMEOUT(f.svc.count(f.path("addunit")), 2, 10000);
        QVERIFY(!run(request.send()));
        const auto read = run(std::move(reading));
        QVERIFY(read);
        QCOMPARE(*read, 2);
        QVERIFY(run(request.send()));
        QCOMPARE(f.svc.count(f.path("addunit")), 3);
    }

    // What a write without a readable answer tells is in the interface language.
    // It says that the list loads again only where one does: the write's screen holds a list
    // (not one without a list, nor a request that asks for no reload).
    void theUnknownOutcomeIsToldInTheInterfaceLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("screenList");
        QTest::addColumn<bool>("reload");
        for (const char *language : {"en", "gu", "hi", "mr"}) {
            QTest::addRow("%s with a list", language) << language << true << true;
            QTest::addRow("%s, no list on the screen", language) << language << false << true;
            QTest::addRow("%s, no reload asked", language) << language << true << false;
        }
    }
    void theUnknownOutcomeIsToldInTheInterfaceLanguage() {
        QFETCH(QString, language);
        QFETCH(bool, screenList);
        QFETCH(bool, reload);
        ListScreen *screen = nullptr;
        if (screenList)
            screen = new ListScreen;
        else
            Navigator::instance().push(new QWidget);
        const bool list = screenList && reload;
        static const TranslationTables tables = Languages::keys();
        Translator::instance().setTables(tables);
        Translator::instance().updateLocale(language, language == "en" ? "US" : "IN");
        f.svc.on(f.path("updateunitstatus"), FakeService::text(502, "<html>Bad Gateway</html>", "text/html"));
        auto request = Request(ApiService::updateunitstatus()).json(Fields{{"unitid", "3"}, {"isdisable", "0"}});
        if (!reload)
            request.withoutListReload();
        QVERIFY(!run(request.send()));
        const QString key = QString::fromUtf8(list ? kOutcomeUnknownText : kOutcomeUnknownNoListText);
        const QString expected = tables.value(language + (language == "en" ? "_US" : "_IN")).value(key);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(f.notices().texts(Notices::Kind::uncertain), QStringList{expected});
        QVERIFY(f.notices().texts(Notices::Kind::failure).isEmpty());
        if (screen)
            QCOMPARE(reloadsOf(*screen), list ? 1 : 0);
        Translator::instance().clearLocale();
    }

    void failureTexts() {
        Failure timeout;
        timeout.error = DioException(DioExceptionType::receiveTimeout, "slow");
        Failure noConnection;
        noConnection.error = DioException(DioExceptionType::connectionError, "refused");
        Failure refused;
        refused.error = DioException(DioExceptionType::badResponse, "status 500");
        refused.status = 500;
        refused.detail = "status 500 on /api/op";
        QCOMPARE(clientFailureText(timeout), QString("Connection timeout. Retried multiple times."));
        QCOMPARE(clientFailureText(noConnection), QString("No internet connection."));
        QCOMPARE(clientFailureText(refused), QString("Network error. Please try again."));

        // A dialog shows its text translated; a console line may carry the failure's text.
        Translator::instance().updateLocale("gu", "IN");
        Report::console("op error: ", Report::withDetail).also(Report::dialog("Please try again"))(refused);
        QCOMPARE(f.notices().texts(Notices::Kind::failure), QStringList{trKey("Please try again")});
        QVERIFY(trKey("Please try again") != "Please try again");
        QVERIFY(f.console().lines().contains("op error: status 500 on /api/op"));
    }

    // A write that may have reached the service and got back nothing it can read, through either
    // client: the user is told that its outcome is unknown in place of what its reports show,
    // the lists on screen load again, and it is not sent again. A read with the same answer
    // keeps its own reports.
    void aWriteWithoutAReadableAnswerHasAnUnknownOutcome_data() {
        QTest::addColumn<bool>("plain");
        QTest::addColumn<CannedAnswer>("answer");
        QTest::addColumn<Outcome>("outcome");
        CannedAnswer cut = FakeService::json(200, {{"status", true}, {"message", "Customer added."}});
        cut.truncate = true;
        // Half of the JSON, with a length that matches what is sent.
        const CannedAnswer half = FakeService::text(200, "{\"status\":true,\"mess", "application/json");
        const CannedAnswer page = FakeService::text(200, "<html><body>Saved</body></html>", "text/html");
        const CannedAnswer list = FakeService::text(200, "[true]", "application/json");
        const CannedAnswer wrongKind = FakeService::json(200, {{"status", "true"}});
        for (const bool plain : {false, true}) {
            const char *client = plain ? "plain, " : "main, ";
            QTest::addRow("%scut", client) << plain << cut << Outcome::failed;
            QTest::addRow("%shalf JSON", client) << plain << half << Outcome::unreadable;
            QTest::addRow("%sweb page", client) << plain << page << Outcome::unreadable;
            QTest::addRow("%sa list", client) << plain << list << Outcome::unreadable;
            QTest::addRow("%sstatus as text", client) << plain << wrongKind << Outcome::unreadable;
            QTest::addRow("%sno answer", client) << plain << FakeService::dropped() << Outcome::failed;
        }
    }
    void aWriteWithoutAReadableAnswerHasAnUnknownOutcome() {
        QFETCH(bool, plain);
        QFETCH(CannedAnswer, answer);
        QFETCH(Outcome, outcome);
        Clock::setDelayScale(0.01);
        auto *screen = new ListScreen;
        // A retry would find this answer.
        const CannedAnswer sentinel = FakeService::json(200, {{"status", true}});
        const auto run = [&](const QString &operation) {
            f.svc.queue(f.path(operation), answer);
            f.svc.on(f.path(operation), sentinel);
            Request request(ApiService::baseurl + operation);
            request.onAnyFailure(Report::console(operation + " error").also(Report::dialog("Please try again")));
            if (plain)
                request.plain();
            return QCoro::waitFor(request.send());
        };

        // A write that reads nothing back (the settings form).
        const auto write = run(QStringLiteral("updatecaterersettings"));
        QCOMPARE(write.outcome, outcome);
        QCOMPARE(f.svc.count(f.path("updatecaterersettings")), 1);
        QCOMPARE(f.notices().texts(Notices::Kind::uncertain), QStringList{QString::fromUtf8(kOutcomeUnknownText)});
        QVERIFY(f.notices().texts(Notices::Kind::failure).isEmpty());
        QVERIFY(f.console().contains("updatecaterersettings error"));
        QCOMPARE(reloadsOf(*screen), 1);

        // A read is asked again where the table says so, and else reported as it is.
        const auto read = run(QStringLiteral("getallcustomer"));
        const QStringList readFailures = f.notices().texts(Notices::Kind::failure);
        QCOMPARE(readFailures, read ? QStringList() : QStringList{"Please try again"});
        QCOMPARE(reloadsOf(*screen), 1);
    }

    void the401RuleEndsTheSignIn_data() {
        QTest::addColumn<bool>("plain");
        QTest::newRow("main client") << false;
        QTest::newRow("plain interface") << true;
    }

    void the401RuleEndsTheSignIn() {
        QFETCH(bool, plain);
        f.svc.on(f.path("op"), FakeService::json(401, {{"message", "expired"}}));
        storage().write("baseurl", ApiService::baseurl);
        QDir().mkpath(templatePictureFolder());
        QFile picture(templatePictureFolder() + "/temp1_1");
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.close();
        auto dashboard = Registry::put<Dashboardcontroller>();
        dashboard->isDashboardLoaded = true;
        Navigator::instance().offAll(new QWidget);

        Request request(ApiService::baseurl + "op");
        request.onAnyFailure(Report::console("reported"));
        if (plain)
            request.plain();
        const auto reply = run(request.send());

        QVERIFY(reply.endedSignIn());
        QCOMPARE(reply.status, 401);
        QVERIFY(!f.console().contains("reported"));
        // The same clean state as sign-out: nothing stored, no picture, no controller of the
        // user (the next lookup makes a new one that loads again), the sign-in screen alone.
        QVERIFY(storage().all().isEmpty());
        QVERIFY(!QFile::exists(templatePictureFolder() + "/temp1_1"));
        QVERIFY(Registry::put<Dashboardcontroller>() != dashboard);
        QVERIFY(!Registry::put<Dashboardcontroller>()->isDashboardLoaded);
        QVERIFY(Registry::isRegistered<GlobalLoader>());
        QCOMPARE(Navigator::instance().routeNames(), QStringList{"LoginScreen"});

        // Without the rule a 401 is a failure like any other.
        f.start();
        f.svc.on(f.path("op"), FakeService::json(401, {}));
        const auto kept =
            run(Request(ApiService::baseurl + "op").without401Rule().onFailure(Report::console("reported")).send());
        QVERIFY(kept.failed());
        QCOMPARE(storage().readText("authToken"), QString("tok-1"));
        QVERIFY(f.console().contains("reported"));
    }

    void theOverlayCoversTheWholeOperation() {
        f.svc.on(f.path("op"), FakeService::json(200, {{"status", true}, {"n", 5}}, 150));
        QSignalSpy changes(&loader().isLoading, &RxNotifier::changed);
        bool shownWhileReading = false;
        auto task = Request(ApiService::baseurl + "op").read([&shownWhileReading](const QJsonObject &o) {
            shownWhileReading = loader().isLoading();
            return o.value("n").toInt();
        });
        QTRY_VERIFY(loader().isLoading());
        const auto reply = run(std::move(task));
        QCOMPARE(*reply, 5);
        QVERIFY(shownWhileReading);
        QTRY_VERIFY(!loader().isLoading());

        changes.clear();
        QVERIFY(run(Request(ApiService::baseurl + "op").withoutOverlay().send()));
        // The flag would change after the current frame: a short wait for that.
        QVERIFY(!QTest::qWaitFor([&] { return changes.count() > 0; }, 10));
    }

    void readers() {
        f.svc.on(f.path("op"), FakeService::json(200, {{"status", true}, {"n", 7}}));
        const auto request = Request(ApiService::baseurl + "op").onUnreadable(Report::console("unreadable: ", true));

        // A reader that awaits.
        const auto later = run(request.read([](const QJsonObject &o) { return laterNumber(o); }));
        QCOMPARE(*later, 7);

        // Whatever a reader throws, before or after it awaited, makes the reply unreadable.
        const auto thrown = run(request.read(
            [](const QJsonObject &) -> int { throw JsonReadError(QStringLiteral("'x' is a text, not a number")); }));
        QVERIFY(thrown.unreadable());
        QCOMPARE(thrown.status, 200);
        QVERIFY(f.console().lines().contains("unreadable: 'x' is a text, not a number"));
        f.svc.on(f.path("op"), FakeService::json(200, {{"status", true}, {"n", "seven"}}));
        QVERIFY(run(request.read([](const QJsonObject &o) { return laterNumber(o); })).unreadable());
        QVERIFY(f.console().lines().contains("unreadable: 'n' is not a number"));
    }

    // The text a field's value is sent and compared as: numbers in their shortest form, so a
    // price of 0.1 never goes out as 0.10000000000000001.
    void fieldTexts_data() {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << QJsonValue(12.0) << "12";
        QTest::newRow("tenth") << QJsonValue(0.1) << "0.1";
        QTest::newRow("quarter") << QJsonValue(0.25) << "0.25";
        QTest::newRow("sum") << QJsonValue(0.1 + 0.2) << "0.30000000000000004";
        QTest::newRow("negative") << QJsonValue(-2.5) << "-2.5";
        QTest::newRow("text") << QJsonValue("0.10") << "0.10";
        QTest::newRow("null") << QJsonValue() << "";
    }
    void fieldTexts() {
        QFETCH(QJsonValue, value);
        QFETCH(QString, text);
        QCOMPARE(Fields::textOf(value), text);
    }

    void nothingIsThrownToTheCaller() {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        const QString nowhere = QString("http://127.0.0.1:%1/api/op").arg(closed.serverPort());
        closed.close();
        Failure seen;
        const auto reply = run(Request(nowhere)
                                   .onFailure(Report::notice([&seen](const Failure &fl) {
                                       seen = fl;
                                       return clientFailureText(fl);
                                   }))
                                   .send());
        QVERIFY(reply.failed());
        QVERIFY(seen.error);
        QVERIFY(seen.error->type() == DioExceptionType::connectionError);
        QCOMPARE(f.notices().texts(Notices::Kind::notice), QStringList{"No internet connection."});
    }
};

ZESTIVA_TEST_MAIN(TestRequest)
#include "tst_request.moc"
