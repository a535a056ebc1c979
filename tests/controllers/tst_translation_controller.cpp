// Filling a name field from the English one: the four prompts, what each kind of answer leaves
// in the target field and in its fill state, the empty source, a missing key, a field that goes
// away while its request is out, and that the service key never reaches a console line.

#include "controllers/translation_controller.h"
#include "controllers/masters/cook_egency_controller.h"
#include "platform/async.h"
#include "platform/registry.h"
#include "platform/store.h"
#include "services/generative_model.h"
#include "support/signed_in.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTest>
#include <memory>

Q_DECLARE_METATYPE(zestiva::test::CannedAnswer)

using namespace zestiva;
using namespace zestiva::test;

namespace {

const QByteArray kKey = "AIzaTest-key_0123456789abcdefghijklmnop";
const QString kPath = QStringLiteral("/gen/models/gemini-2.5-flash-lite:generateContent");

QJsonObject answerWith(const QJsonArray &parts, const QString &finishReason = QStringLiteral("STOP")) {
    QJsonObject content{{"role", "model"}, {"parts", parts}};
    QJsonObject candidate{{"content", content}, {"finishReason", finishReason}, {"index", 0}};
    return QJsonObject{{"candidates", QJsonArray{candidate}}};
}

QJsonObject answerText(const QString &text) { return answerWith(QJsonArray{QJsonObject{{"text", text}}}); }

using Operation = QCoro::Task<> (TranslationController::*)(TextController &, TextController &);

Operation operationNamed(const QString &name) {
    if (name == QLatin1String("translateToHindi"))
        return &TranslationController::translateToHindi;
    if (name == QLatin1String("translateToGujarati"))
        return &TranslationController::translateToGujarati;
    if (name == QLatin1String("EnglishToHindi"))
        return &TranslationController::EnglishToHindi;
    return &TranslationController::EnglishToGujarati;
}

}  // namespace

class TestTranslationController : public QObject {
    Q_OBJECT

    SignedIn f;

    std::shared_ptr<TranslationController> controller() { return Registry::put<TranslationController>(); }

    void run(const QString &operation, TextController &source, TextController &target) {
        auto c = controller();
        QCoro::waitFor(((*c).*operationNamed(operation))(source, target));
    }

private slots:
    void init() {
        f.start();
        qputenv("ZESTIVA_GENERATIVEKEY", kKey);
        qputenv("ZESTIVA_GENERATIVEURL", f.svc.url(QStringLiteral("/gen/")).toUtf8());
    }
    void cleanup() {
        f.stop();
        qunsetenv("ZESTIVA_GENERATIVEKEY");
        qunsetenv("ZESTIVA_GENERATIVEURL");
    }

    void prompts_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("storedLanguage");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("prompt");
        const QString gu = QStringLiteral("ગુજરાતી");
        QTest::newRow("transliterate to Hindi")
            << "translateToHindi" << true << "Paneer Tikka"
            << "Transliterate the English name \"Paneer Tikka\" into Hindi. Do not add extra text.";
        QTest::newRow("transliterate to the third language")
            << "translateToGujarati" << true << "Paneer Tikka"
            << "Transliterate the English name \"Paneer Tikka\" into " + gu + ". Do not give description.";
        QTest::newRow("translate to Hindi")
            << "EnglishToHindi" << true << "Kilogram"
            << "Translate the English word \"Kilogram\" into Hindi.\n"
               "Give only the translated word without any explanation or punctuation.\n";
        QTest::newRow("translate to the third language")
            << "EnglishToGujarati" << true << "Kilogram"
            << "Translate the English word \"Kilogram\" into " + gu +
                   ".\nGive only the translated word without any explanation or punctuation.\n";
        QTest::newRow("no stored language: English")
            << "translateToGujarati" << false << "Dal"
            << "Transliterate the English name \"Dal\" into English. Do not give description.";
        QTest::newRow("text as typed, blanks and quotes kept")
            << "translateToHindi" << true << "  Aloo \"Dum\" "
            << "Transliterate the English name \"  Aloo \"Dum\" \" into Hindi. Do not add extra text.";
    }

    void prompts() {
        QFETCH(QString, operation);
        QFETCH(bool, storedLanguage);
        QFETCH(QString, english);
        QFETCH(QString, prompt);
        if (!storedLanguage)
            storage().write(QStringLiteral("language"), QJsonValue::Null);
        f.svc.on(kPath, FakeService::json(200, answerText(QStringLiteral("x"))));
        TextController source(english), target;
        run(operation, source, target);

        const auto requests = f.svc.requests(kPath);
        QCOMPARE(requests.size(), 1);
        const RecordedRequest &r = requests.first();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.header("x-goog-api-key"), kKey);
        QVERIFY2(r.header("authorization").isEmpty(), "the business service's token must not go to this host");
        QVERIFY(r.header("content-type").startsWith("application/json"));
        const QJsonObject expected{
            {"contents",
             QJsonArray{QJsonObject{{"role", "user"}, {"parts", QJsonArray{QJsonObject{{"text", prompt}}}}}}}};
        QCOMPARE(r.json, expected);
        QCOMPARE(source.value(), english);
        QCOMPARE(target.value(), QStringLiteral("x"));
    }

    void answers_data() {
        QTest::addColumn<CannedAnswer>("answer");
        QTest::addColumn<QString>("text");  // in the target field afterwards
        QTest::addColumn<QString>("status");  // the fill state's text afterwards
        const QString typed = QStringLiteral("typed by hand");
        const QString error = QStringLiteral("Error:");
        QTest::newRow("one part") << FakeService::json(200, answerText(QStringLiteral("पनीर"))) << "पनीर"
                                  << "";
        QTest::newRow("parts joined, other parts skipped")
            << FakeService::json(200, answerWith(QJsonArray{QJsonObject{{"text", "पनी"}},
                                                            QJsonObject{{"inlineData", QJsonObject{{"data", "AA=="}}}},
                                                            QJsonObject{{"text", "र"}}}))
            << "पनीर"
            << "";
        QTest::newRow("blank lines trimmed")
            << FakeService::json(200, answerText(QStringLiteral("\n\n  पनीर टिक्का \n"))) << "पनीर टिक्का"
            << "";
        QTest::newRow("quotes and full stop kept")
            << FakeService::json(200, answerText(QStringLiteral("\"पनीर\"."))) << "\"पनीर\"."
            << "";
        QTest::newRow("white space only empties") << FakeService::json(200, answerText(QStringLiteral(" \n\t "))) << ""
                                                  << "";
        QTest::newRow("no candidates") << FakeService::json(200, QJsonObject{}) << ""
                                       << "";
        QTest::newRow("empty candidate list") << FakeService::json(200, QJsonObject{{"candidates", QJsonArray{}}}) << ""
                                              << "";
        QTest::newRow("no text part") << FakeService::json(
                                             200, answerWith(QJsonArray{QJsonObject{{"functionCall", QJsonObject{}}}}))
                                      << ""
                                      << "";
        QTest::newRow("blocked prompt") << FakeService::json(200, QJsonObject{{"promptFeedback",
                                                                               QJsonObject{{"blockReason", "SAFETY"}}}})
                                        << typed << error;
        QTest::newRow("stopped for safety")
            << FakeService::json(200, answerWith(QJsonArray{QJsonObject{{"text", "x"}}}, QStringLiteral("SAFETY")))
            << typed << error;
        QTest::newRow("stopped for recitation")
            << FakeService::json(200, answerWith(QJsonArray{}, QStringLiteral("RECITATION"))) << typed << error;
        QTest::newRow("candidates of the wrong kind")
            << FakeService::json(200, QJsonObject{{"candidates", "none"}}) << typed << error;
        QTest::newRow("status 400") << FakeService::json(
                                           400, QJsonObject{{"error", QJsonObject{{"code", 400},
                                                                                  {"message", "API key not valid"}}}})
                                    << typed << error;
        QTest::newRow("status 500") << FakeService::text(500, "Internal error") << typed << error;
        QTest::newRow("status 401 does not end the sign-in")
            << FakeService::json(401, QJsonObject{{"error", QJsonObject{{"code", 401}}}}) << typed << error;
        QTest::newRow("not JSON") << FakeService::text(200, "<html>pardon</html>", "text/html") << typed << error;
        QTest::newRow("connection dropped") << FakeService::dropped() << typed << error;
        CannedAnswer slow = FakeService::json(200, answerText(QStringLiteral("late")));
        slow.delayMs = 3000;  // far beyond the shrunk time-out
        QTest::newRow("no answer in time") << slow << typed << error;
    }

    void answers() {
        QFETCH(CannedAnswer, answer);
        QFETCH(QString, text);
        QFETCH(QString, status);
        f.svc.on(kPath, answer);
        TextController source(QStringLiteral("Paneer")), target(QStringLiteral("typed by hand"));
        auto c = controller();
        FillState &state = c->status(target);
        QStringList seen;
        connect(&state, &FillState::changed, this, [&] { seen << state.text(); });
        QStringList fieldTexts;
        connect(&target, &RxNotifier::changed, this, [&] { fieldTexts << target.value(); });

        run(QStringLiteral("translateToHindi"), source, target);

        QCOMPARE(target.value(), text);
        QCOMPARE(state.text(), status);
        QVERIFY(!state.pending());
        QCOMPARE(seen.value(0), QStringLiteral("Transliterating..."));
        for (const QString &t : fieldTexts)
            QVERIFY2(t != QLatin1String("Transliterating...") && t != QLatin1String("Error:"),
                     "a status text was written into the field");
        QCOMPARE(source.value(), QStringLiteral("Paneer"));
        QVERIFY(f.notices().shown().isEmpty());
        QCOMPARE(storage().readText(QStringLiteral("authToken")), QStringLiteral("tok-1"));
    }

    void unreachableService() {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        qputenv("ZESTIVA_GENERATIVEURL", QStringLiteral("http://127.0.0.1:%1/gen/").arg(port).toUtf8());
        TextController source(QStringLiteral("Paneer")), target(QStringLiteral("typed by hand"));
        run(QStringLiteral("translateToGujarati"), source, target);
        QCOMPARE(target.value(), QStringLiteral("typed by hand"));
        QCOMPARE(controller()->status(target).text(), QStringLiteral("Error:"));
    }

    // "Error:" under a field stays only until the field or its English name changes: a
    // correction by hand, a new English name, or the form emptied (a reset, a saved record).
    void aFailureGoesWithTheNextChange_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("the field typed into") << "target";
        QTest::newRow("the English name changed") << "source";
        QTest::newRow("the record saved and the form emptied") << "saved";
    }
    void aFailureGoesWithTheNextChange() {
        QFETCH(QString, change);
        f.svc.on(kPath, FakeService::json(500, QJsonObject{{"error", QJsonObject{{"message", "busy"}}}}));
        auto cook = std::make_shared<cookEgencyController>();
        cook->nameEng = QStringLiteral("Ramesh");
        cook->contact = QStringLiteral("9825011111");
        run(QStringLiteral("translateToHindi"), cook->nameEng, cook->nameHin);
        FillState &state = controller()->status(cook->nameHin);
        QCOMPARE(state.text(), QStringLiteral("Error:"));
        QCOMPARE(cook->nameHin(), QString());
        if (change == "target") {
            cook->nameHin = QStringLiteral("रमेश");
        } else if (change == "source") {
            cook->nameEng = QStringLiteral("Ramesh Bhai");
        } else {
            f.svc.on(f.path("addcook"), FakeService::json(200, QJsonObject{{"status", true}}));
            f.svc.on(f.path("getallcook"),
                     FakeService::json(200, QJsonObject{{"status", true}, {"cook", QJsonArray{}}}));
            QVERIFY(QCoro::waitFor(cook->addCook()));
        }
        QCOMPARE(state.text(), QString());
        QVERIFY(!state.failed());
    }

    // An empty English field: nothing changes and nothing is sent. Blanks count as a name.
    void emptySource() {
        f.svc.on(kPath, FakeService::json(200, answerText(QStringLiteral("x"))));
        TextController source, target(QStringLiteral("kept"));
        run(QStringLiteral("EnglishToGujarati"), source, target);
        QCOMPARE(target.value(), QStringLiteral("kept"));
        QCOMPARE(f.svc.count(kPath), 0);
        QCOMPARE(controller()->status(target).text(), QString());

        source.set(QStringLiteral("  "));
        run(QStringLiteral("EnglishToGujarati"), source, target);
        QCOMPARE(f.svc.count(kPath), 1);
        QCOMPARE(target.value(), QStringLiteral("x"));
    }

    void keyMissingOrMalformed_data() {
        QTest::addColumn<QByteArray>("key");
        QTest::newRow("no key") << QByteArray();
        QTest::newRow("header break in the key") << QByteArray("abc\r\nX-Other: 1");
    }

    // No usable key: a failure like any other, without a request.
    void keyMissingOrMalformed() {
        QFETCH(QByteArray, key);
        qputenv("ZESTIVA_GENERATIVEKEY", key);
        f.svc.on(kPath, FakeService::json(200, answerText(QStringLiteral("x"))));
        TextController source(QStringLiteral("Paneer")), target(QStringLiteral("typed by hand"));
        run(QStringLiteral("translateToHindi"), source, target);
        QCOMPARE(f.svc.count(kPath), 0);
        QCOMPARE(target.value(), QStringLiteral("typed by hand"));
        QCOMPARE(controller()->status(target).text(), QStringLiteral("Error:"));
    }

    // While the request is out the field keeps its text and the state says so; a form can wait.
    void pendingWhileOut() {
        CannedAnswer slow = FakeService::json(200, answerText(QStringLiteral("पनीर")));
        slow.delayMs = 150;
        f.svc.on(kPath, slow);
        TextController source(QStringLiteral("Paneer")), target(QStringLiteral("typed by hand"));
        auto c = controller();
        QCoro::Task<> task = c->translateToHindi(source, target);
        QVERIFY(c->isPending(target));
        QCOMPARE(c->status(target).text(), QStringLiteral("Transliterating..."));
        QCOMPARE(target.value(), QStringLiteral("typed by hand"));
        QCoro::waitFor(std::move(task));
        QVERIFY(!c->isPending(target));
        QCOMPARE(target.value(), QStringLiteral("पनीर"));

        // A failure after an earlier failure, then a success, clears the error.
        f.svc.on(kPath, FakeService::json(500, QJsonObject{}));
        run(QStringLiteral("translateToHindi"), source, target);
        QCOMPARE(c->status(target).text(), QStringLiteral("Error:"));
        f.svc.on(kPath, FakeService::json(200, answerText(QStringLiteral("पनीर"))));
        run(QStringLiteral("translateToHindi"), source, target);
        QCOMPARE(c->status(target).text(), QString());
    }

    // The form (and its fields) goes away while the request is out: nothing is written, no crash.
    void fieldDestroyedWhileOut() {
        CannedAnswer slow = FakeService::json(200, answerText(QStringLiteral("पनीर")));
        slow.delayMs = 100;
        f.svc.on(kPath, slow);
        auto source = std::make_unique<TextController>(QStringLiteral("Paneer"));
        auto target = std::make_unique<TextController>();
        QCoro::Task<> task = controller()->translateToGujarati(*source, *target);
        source.reset();
        target.reset();
        QCoro::waitFor(std::move(task));
        QCOMPARE(f.svc.count(kPath), 1);

        // The controller too: the request still ends cleanly.
        auto target2 = std::make_unique<TextController>();
        TextController source2(QStringLiteral("Dal"));
        QCoro::Task<> task2 = controller()->EnglishToHindi(source2, *target2);
        Registry::remove<TranslationController>();
        QCoro::waitFor(std::move(task2));
        QCOMPARE(target2->value(), QStringLiteral("पनीर"));
    }

    void keyNeverInConsole() {
        f.svc.queue(kPath, FakeService::json(200, answerText(QStringLiteral("पनीर"))));
        f.svc.queue(
            kPath, FakeService::json(400, QJsonObject{{"error", QJsonObject{{"message", QString::fromLatin1(kKey)}}}}));
        f.svc.queue(kPath, FakeService::dropped());
        TextController source(QStringLiteral("Paneer")), target;
        for (int i = 0; i < 3; ++i)
            run(QStringLiteral("translateToHindi"), source, target);
        qputenv("ZESTIVA_GENERATIVEURL", "not a web address");
        Registry::remove<TranslationController>();
        run(QStringLiteral("translateToHindi"), source, target);
        const QStringList lines = f.console().lines();
        QVERIFY2(lines.size() >= 3, qPrintable(lines.join('\n')));  // the failures were written
        for (const QString &line : lines)
            QVERIFY2(!line.contains(QString::fromLatin1(kKey)), qPrintable(line));
    }

    // Registered once; the third language's name is read at initialisation only.
    void registration() {
        auto first = Registry::put<TranslationController>();
        QCOMPARE(first->otherlangname, QStringLiteral("ગુજરાતી"));
        storage().write(QStringLiteral("language"), QStringLiteral("मराठी"));
        auto second = Registry::put<TranslationController>();
        QCOMPARE(second.get(), first.get());
        QCOMPARE(second->otherlangname, QStringLiteral("ગુજરાતી"));
        QCOMPARE(first->model()->model(), QStringLiteral("gemini-2.5-flash-lite"));
        Registry::remove<TranslationController>();
        QCOMPARE(Registry::put<TranslationController>()->otherlangname, QStringLiteral("मराठी"));
        storage().write(QStringLiteral("language"), QString());
        Registry::remove<TranslationController>();
        QCOMPARE(Registry::put<TranslationController>()->otherlangname, QStringLiteral("English"));
    }
};

ZESTIVA_TEST_MAIN(TestTranslationController)
#include "tst_translation_controller.moc"
