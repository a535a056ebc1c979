// The stand-in of the generative-language service, over real HTTP: the application's fill
// operations against it (Hindi and Gujarati letters in the service's answer shape), and its
// refusal of a wrong key.

#include "controllers/translation_controller.h"
#include "platform/registry.h"
#include "platform/store.h"
#include "support/standin_http.h"
#include "support/standin_process.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {
const QByteArray kKey = "generative-test-key_0123456789";
}

class TestStandinGenerative : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared after m_dir, so it is destroyed first, while the folder it was started with still
    // exists.
    StandinProcess m_standin;

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // Must be set before start(); it is taken out of the test's own environment straight
        // after.
        qputenv("ZESTIVA_STANDIN_GENERATIVEKEY", kKey);
        QVERIFY(m_standin.start(m_dir.path()));
        qunsetenv("ZESTIVA_STANDIN_GENERATIVEKEY");
    }

    // Qt Test runs this before each test function and each data row, so no row sees the state or
    // key left by another.
    void init() {
        resetState();
        qputenv("ZESTIVA_GENERATIVEKEY", kKey);
        // The path is joined without a separator, so origin() has to end in a slash.
        qputenv("ZESTIVA_GENERATIVEURL", (m_standin.origin() + QStringLiteral("generative/")).toUtf8());
        storage().write(QStringLiteral("language"), QStringLiteral("Gujarati"));
    }

    void fills_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Hindi name") << "translateToHindi"
                                    << "Paneer"
                                    << "पनीर";
        QTest::newRow("Gujarati name") << "translateToGujarati"
                                       << "Paneer"
                                       << "પનીર";
        QTest::newRow("two words") << "translateToGujarati"
                                   << "Dal Bhaat"
                                   << "દલ ભાત";
        QTest::newRow("Hindi word") << "EnglishToHindi"
                                    << "Kheer"
                                    << "खीर";
        QTest::newRow("Gujarati word") << "EnglishToGujarati"
                                       << "Kheer"
                                       << "ખીર";
    }

    // The operation column selects the controller method; a name that matches none of the first
    // three runs EnglishToGujarati, so a new operation needs its own branch.
    void fills() {
        QFETCH(QString, operation);
        QFETCH(QString, english);
        QFETCH(QString, expected);
        auto c = Registry::put<TranslationController>();
        // The target starts with a text that no row expects, so a fill that does nothing cannot
        // pass.
        TextController source(english), target(QStringLiteral("typed"));
        if (operation == QLatin1String("translateToHindi"))
            QCoro::waitFor(c->translateToHindi(source, target));
        else if (operation == QLatin1String("translateToGujarati"))
            QCoro::waitFor(c->translateToGujarati(source, target));
        else if (operation == QLatin1String("EnglishToHindi"))
            QCoro::waitFor(c->EnglishToHindi(source, target));
        else
            QCoro::waitFor(c->EnglishToGujarati(source, target));
        // Compared before the value, so that a failed fill reports its message rather than just
        // the wrong text.
        QCOMPARE(c->status(target).text(), QString());
        QCOMPARE(target.value(), expected);
    }

    void refusals() {
        const QString address =
            m_standin.origin() + QStringLiteral("generative/models/gemini-2.5-flash-lite:generateContent");
        const QJsonObject body{
            {"contents",
             QJsonArray{QJsonObject{{"role", "user"},
                                    {"parts", QJsonArray{QJsonObject{{"text", "x \"Paneer\" into Hindi."}}}}}}}};
        const PlainResponse wrong = postJson(address, body, {Header("x-goog-api-key", "not-the-key")});
        QCOMPARE(wrong.statusCode, 403);
        QCOMPARE(wrong.json().value("error").toObject().value("status").toString(),
                 QStringLiteral("PERMISSION_DENIED"));
        // A missing key header is refused like a wrong key.
        QCOMPARE(postJson(address, body).statusCode, 403);
        const PlainResponse right = postJson(address, body, {Header("x-goog-api-key", kKey)});
        QCOMPARE(right.statusCode, 200);
        QCOMPARE(right.json()["candidates"][0]["content"]["parts"][0]["text"].toString(), QStringLiteral("पनीर"));
        // The key is right here, so the 400 comes from contents being a text instead of a list.
        QCOMPARE(postJson(address, QJsonObject{{"contents", "none"}}, {Header("x-goog-api-key", kKey)}).statusCode,
                 400);

        // Through the controller: a wrong key is a failure shown beside the field.
        qputenv("ZESTIVA_GENERATIVEKEY", "wrong-key");
        // Created after the key is changed, so the controller cannot have picked up the right one.
        auto c = Registry::put<TranslationController>();
        TextController source(QStringLiteral("Paneer")), target(QStringLiteral("typed"));
        QCoro::waitFor(c->translateToHindi(source, target));
        // A failed fill must leave what the user typed.
        QCOMPARE(target.value(), QStringLiteral("typed"));
        QCOMPARE(c->status(target).text(), QStringLiteral("Error:"));
    }
};

ZESTIVA_TEST_MAIN(TestStandinGenerative)
#include "tst_standin_generative.moc"
