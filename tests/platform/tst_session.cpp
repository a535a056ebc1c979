// The typed view of the signed-in account: role parsing, the language keys and the name shown
// in the interface language, read from the real store.

#include "platform/session.h"
#include "platform/store.h"
#include "platform/translator.h"
#include "support/test_env.h"

#include <QApplication>
#include <QJsonObject>
#include <QTest>

using namespace zestiva;

// Runs the account accessors against values placed in the real store. Most tests are table driven:
// a _data slot lists what is stored and what must come back, and the slot of the same name runs
// once per row, writes the row's values through store() and compares the results. The rows share
// one store and one translator, so each run depends on init() having reset them first. Role is
// declared as a meta type because the role table carries it in a column, which QtTest keeps by
// type.
Q_DECLARE_METATYPE(zestiva::Role)

namespace {
// Absent from the store, as opposed to stored empty.
const QJsonValue kAbsent = QJsonValue(QJsonValue::Undefined);

// Skipping undefined is what makes a row with kAbsent test a missing key. A null or empty text is
// still written, so those rows test a key that exists.
void store(const char *key, const QJsonValue &value) {
    if (!value.isUndefined())
        storage().write(QLatin1String(key), value);
}
}  // namespace

// QtTest finds the tests through the private slots, so a new test has to be declared there to run,
// and its table must be named after it with _data added.
class TestSession : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this before each row as well as each test function, so a value stored by one
    // row can't turn up in the next row that expects the key to be absent.
    void init() { zestiva::test::resetState(); }

    // The document settings' counts, stored as numbers or as texts by the settings load.
    void storedWhole_data() {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<int>("read");
        QTest::newRow("number") << QJsonValue(12) << 12;
        // A stored zero is a real count and must not be taken for a missing one, which would read
        // as 7.
        QTest::newRow("zero") << QJsonValue(0) << 0;
        QTest::newRow("negative") << QJsonValue(-3) << -3;
        QTest::newRow("digits") << QJsonValue(" 12 ") << 12;
        QTest::newRow("absent") << kAbsent << 7;
        QTest::newRow("empty text") << QJsonValue("") << 7;
        QTest::newRow("words") << QJsonValue("ten") << 7;
        // A fraction is refused, not cut down to 2.
        QTest::newRow("fraction") << QJsonValue(2.5) << 7;
        // This is 2 to the power 32, one of the values that would wrap to 0 if narrowed to 32 bits
        // unchecked.
        QTest::newRow("beyond int") << QJsonValue(4294967296.0) << 7;
        QTest::newRow("true") << QJsonValue(true) << 7;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << 7;
    }
    void storedWhole() {
        QFETCH(QJsonValue, stored);
        QFETCH(int, read);
        store("coverline", stored);
        // The 7 is the fallback, and no row stores it, so a result of 7 shows that the stored
        // value was refused. The call is qualified because the slot's own name hides the function
        // inside the class.
        QCOMPARE(zestiva::storedWhole("coverline", 7), read);
    }

    void role_data() {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<Role>("role");
        QTest::addColumn<QString>("name");
        QTest::newRow("admin") << QJsonValue("admin") << Role::admin << "admin";
        QTest::newRow("manager") << QJsonValue("manager") << Role::manager << "manager";
        QTest::newRow("staff") << QJsonValue("staff") << Role::staff << "staff";
        QTest::newRow("absent") << kAbsent << Role::none << "";
        QTest::newRow("empty") << QJsonValue("") << Role::none << "";
        // A default QJsonValue is null, not undefined, so this row does write the key.
        QTest::newRow("null") << QJsonValue() << Role::none << "";
        // Role checks compare exactly: another spelling is an unknown role.
        QTest::newRow("capitalised") << QJsonValue("Admin") << Role::none << "";
        QTest::newRow("padded") << QJsonValue(" staff") << Role::none << "";
        QTest::newRow("unknown") << QJsonValue("cook") << Role::none << "";
        QTest::newRow("number") << QJsonValue(1) << Role::none << "";
    }
    void role() {
        QFETCH(QJsonValue, stored);
        QFETCH(Role, role);
        QFETCH(QString, name);
        store("role", stored);
        QCOMPARE(Session::role(), role);
        // An unknown role gives an empty name, not the stored text: "cook" reads back as "".
        QCOMPARE(Session::roleName(), name);
        // Name and role must convert both ways, including none, whose empty name parses to none
        // again.
        QCOMPARE(Session::parseRole(Session::roleName(role)), role);
    }

    void textKeys_data() {
        QTest::addColumn<QJsonValue>("userid");
        QTest::addColumn<QJsonValue>("language");
        QTest::addColumn<QString>("shownUserId");
        QTest::addColumn<QString>("userIdOrNull");
        QTest::addColumn<QString>("languageOrOther");
        QTest::addColumn<QString>("languagePlain");
        QTest::newRow("absent") << kAbsent << kAbsent << ""
                                << "null"
                                << "Other"
                                << "";
        // Stored empty is what was stored: the fallback is for an absent key only.
        QTest::newRow("stored empty") << QJsonValue("") << QJsonValue("") << ""
                                      << ""
                                      << ""
                                      << "";
        // A numeric id is shown as its plain digits, and a language name outside ASCII comes back
        // unchanged.
        QTest::newRow("number id") << QJsonValue(42) << QJsonValue("ગુજરાતી") << "42"
                                   << "42"
                                   << "ગુજરાતી"
                                   << "ગુજરાતી";
        QTest::newRow("text id") << QJsonValue("7") << QJsonValue("Marathi") << "7"
                                 << "7"
                                 << "Marathi"
                                 << "Marathi";
    }
    void textKeys() {
        QFETCH(QJsonValue, userid);
        QFETCH(QJsonValue, language);
        store("userid", userid);
        store("language", language);
        // QTEST compares with the named column of the current row, so these names must match those
        // added in textKeys_data.
        QTEST(Session::userId(), "shownUserId");
        QTEST(Session::userId(QStringLiteral("null")), "userIdOrNull");
        QTEST(Session::language(QStringLiteral("Other")), "languageOrOther");
        QTEST(Session::language(), "languagePlain");
    }

    // Each accessor reads its own key, spelled as the store keeps it.
    void keysAsStored() {
        const QList<std::pair<const char *, QString (*)()>> keys{
            {"lancode", &Session::thirdLanguage},   {"name", &Session::userName},
            {"authToken", &Session::authToken},     {"baseurl", &Session::baseUrl},
            {"imageUrl", &Session::imageUrl},       {"userImage", &Session::userImage},
            {"fontfamily", &Session::fontFamily},   {"fontfamilyUrl", &Session::fontFamilyUrl},
            {"middleimage", &Session::middleImage}, {"coverimage", &Session::coverImage}};
        // Every key is written before the first read, each with a value that contains its own
        // name. An accessor that read a neighbour's key would therefore return the wrong text
        // instead of an empty one.
        for (const auto &[key, read] : keys)
            storage().write(QLatin1String(key), QStringLiteral("value of ") + QLatin1String(key));
        for (const auto &[key, read] : keys)
            QCOMPARE(read(), QStringLiteral("value of ") + QLatin1String(key));
        // The fallback is returned even though lancode is already stored, so this accessor depends
        // on othlang alone.
        QCOMPARE(Session::otherLocaleLanguage(QStringLiteral("en")), QStringLiteral("en"));
        storage().write(QStringLiteral("othlang"), QStringLiteral("gu"));
        QCOMPARE(Session::otherLocaleLanguage(QStringLiteral("en")), QStringLiteral("gu"));
    }

    void shownName_data() {
        QTest::addColumn<QString>("locale");  // empty: none chosen yet
        QTest::addColumn<QJsonValue>("lancode");
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("shown");
        // False when the chosen language is neither English, Hindi nor the stored third one, and
        // the English name stands in.
        QTest::addColumn<bool>("nameLanguage");
        const QJsonObject all{{"name_eng", "Rice"}, {"name_hin", "चावल"}, {"name_oth", "ચોખા"}};
        QTest::newRow("none chosen") << "" << QJsonValue("gu") << all << "Rice" << true;
        QTest::newRow("english") << "en_US" << QJsonValue("gu") << all << "Rice" << true;
        QTest::newRow("hindi") << "hi_IN" << QJsonValue("gu") << all << "चावल" << true;
        // The language part of the locale, gu, equals lancode, so the name comes from name_oth.
        QTest::newRow("third") << "gu_IN" << QJsonValue("gu") << all << "ચોખા" << true;
        QTest::newRow("other language") << "mr_IN" << QJsonValue("gu") << all << "Rice" << false;
        // With no lancode stored, gu matches nothing: name_oth is ignored although the record has
        // it.
        QTest::newRow("no third language") << "gu_IN" << kAbsent << all << "Rice" << false;
        // Hindi as the third language still shows the Hindi name.
        QTest::newRow("third is hindi") << "hi_IN" << QJsonValue("hi") << all << "चावल" << true;
        // Once the language is matched, a missing name gives N/A and does not fall back to Rice.
        QTest::newRow("third missing") << "gu_IN" << QJsonValue("gu")
                                       << QJsonObject{{"name_eng", "Rice"}, {"name_hin", "चावल"}} << "N/A" << true;
        QTest::newRow("third null") << "gu_IN" << QJsonValue("gu")
                                    << QJsonObject{{"name_eng", "Rice"}, {"name_oth", QJsonValue()}} << "N/A" << true;
        // Only text counts as a name: the 5 is not turned into "5", unlike a numeric user id.
        QTest::newRow("hindi a number") << "hi_IN" << QJsonValue("gu")
                                        << QJsonObject{{"name_eng", "Rice"}, {"name_hin", 5}} << "N/A" << true;
        QTest::newRow("english missing") << "en_US" << QJsonValue("gu") << QJsonObject{{"name_hin", "चावल"}} << "N/A"
                                         << true;
        // An empty name is present, so it is shown as it is and not replaced by N/A.
        QTest::newRow("english empty") << "en_US" << QJsonValue("gu") << QJsonObject{{"name_eng", ""}} << "" << true;
    }
    void shownName() {
        QFETCH(QString, locale);
        QFETCH(QJsonValue, lancode);
        QFETCH(QJsonObject, record);
        QFETCH(QString, shown);
        QFETCH(bool, nameLanguage);
        store("lancode", lancode);
        // For gu_IN the two sections are gu and IN. An empty locale skips the call, which leaves
        // the translator as init() set it.
        if (!locale.isEmpty())
            Translator::instance().updateLocale(locale.section('_', 0, 0), locale.section('_', 1));
        QCOMPARE(Session::shownName(record, QStringLiteral("name")), shown);
        // The third argument replaces N/A only where a name is missing, so rows with a name, even
        // an empty one, expect the same text as before.
        QCOMPARE(Session::shownName(record, QStringLiteral("name"), QStringLiteral("-")),
                 shown == QLatin1String("N/A") ? QStringLiteral("-") : shown);
        QCOMPARE(Session::isNameLanguage(), nameLanguage);
        // Another prefix reads its own fields only.
        QCOMPARE(Session::shownName(record, QStringLiteral("cat")), QStringLiteral("N/A"));
    }
};

ZESTIVA_TEST_MAIN(TestSession)
#include "tst_session.moc"
