// The form binder: a form's rows reset to their defaults, filled from a record whatever form its
// values come in, and written as a request body in the table's key order; a field bound to a
// row shows what the binder puts in it.

#include "support/test_env.h"
#include "platform/form_binder.h"
#include "views/widget/global_text_field.h"

#include <QJsonArray>
#include <QTest>

using namespace zestiva;

namespace {

// The holders of a cook form, as a controller keeps them.
struct CookForm {
    TextController nameEng, nameHin, nameOth, contact, createdBy;
    Rx<qint64> isdisable{1};
    Rx<bool> enabled{true};
    Rx<int> language{0};
    Rx<double> rate{0};
    QString userid = QStringLiteral("7");
    FormBinder form;

    CookForm() {
        form.computed("userid", [this] { return QJsonValue(userid); })
            .text("name_eng", nameEng)
            .text("name_hin", nameHin)
            .orKey("name_eng")
            .text("name_oth", nameOth)
            .orKey("name_eng")
            .value("isdisable", isdisable, 1)
            .asText()
            .value("language", language)
            .asText()
            .value("with_material", enabled, true)
            .from("enabled")
            .value("rate", rate, 450.5)
            .text("contact", contact, QStringLiteral("0"))
            .text("created_by", createdBy, QStringLiteral("N/A"))
            .from("created_by_name")
            .fillOnly();
    }
};

}  // namespace

class FormBinderTest : public QObject {
    Q_OBJECT

private slots:
    void bodyKeepsTheTableOrder() {
        CookForm f;
        f.form.reset();
        f.nameEng = QStringLiteral("Ramesh \"Cook\" & Sons");
        f.nameOth = QStringLiteral("રમેશ");
        QCOMPARE(f.form.keys(), (QStringList{"userid", "name_eng", "name_hin", "name_oth", "isdisable", "language",
                                             "with_material", "rate", "contact"}));
        QCOMPARE(f.form.body().toJson(),
                 QByteArray("{\"userid\":\"7\",\"name_eng\":\"Ramesh \\\"Cook\\\" & Sons\","
                            "\"name_hin\":\"Ramesh \\\"Cook\\\" & Sons\",\"name_oth\":\"રમેશ\","
                            "\"isdisable\":\"1\",\"language\":\"0\",\"with_material\":1,\"rate\":450.5,"
                            "\"contact\":\"0\"}"));
        QCOMPARE(
            f.form.body().toForm(),
            QByteArray("userid=7&name_eng=Ramesh%20%22Cook%22%20%26%20Sons&name_hin=Ramesh%20%22Cook%22%20%26%20Sons"
                       "&name_oth=%E0%AA%B0%E0%AA%AE%E0%AB%87%E0%AA%B6&isdisable=1&language=0&with_material=1"
                       "&rate=450.5&contact=0"));
        f.userid = QStringLiteral("9");  // worked out when the body is built
        QCOMPARE(f.form.body().value("userid"), QJsonValue("9"));
    }

    void fillReadsWhatTheServiceSends_data() {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("nameEng");
        QTest::addColumn<qint64>("isdisable");
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("contact");
        QTest::addColumn<QString>("createdBy");
        QTest::newRow("as sent") << QJsonObject{{"name_eng", "Ramesh"},     {"isdisable", 0}, {"language", 2},
                                                {"enabled", false},         {"rate", 300},    {"contact", "98250"},
                                                {"created_by_name", "Asha"}}
                                 << "Ramesh" << qint64(0) << 2 << false << 300.0 << "98250"
                                 << "Asha";
        QTest::newRow("numbers as text") << QJsonObject{{"name_eng", 12}, {"isdisable", "0"}, {"language", " 1 "},
                                                        {"enabled", "0"}, {"rate", "120.25"}, {"contact", 98250}}
                                         << "12" << qint64(0) << 1 << false << 120.25 << "98250"
                                         << "N/A";
        QTest::newRow("all absent") << QJsonObject{} << "" << qint64(1) << 0 << true << 450.5 << "0"
                                    << "N/A";
        QTest::newRow("nulls") << QJsonObject{{"name_eng", QJsonValue::Null},
                                              {"isdisable", QJsonValue::Null},
                                              {"created_by_name", QJsonValue::Null}}
                               << "" << qint64(1) << 0 << true << 450.5 << "0"
                               << "N/A";
        QTest::newRow("unreadable values") << QJsonObject{{"name_eng", QJsonArray{1}},
                                                          {"isdisable", "yes"},
                                                          {"language", 1.5},
                                                          {"enabled", 7},
                                                          {"rate", "cheap"}}
                                           << "" << qint64(1) << 0 << true << 450.5 << "0"
                                           << "N/A";
        QTest::newRow("flags in words") << QJsonObject{{"enabled", "false"}, {"isdisable", true}} << "" << qint64(1)
                                        << 0 << false << 450.5 << "0"
                                        << "N/A";
    }

    void fillReadsWhatTheServiceSends() {
        QFETCH(QJsonObject, record);
        CookForm f;
        f.nameEng = QStringLiteral("left from the last record");
        f.createdBy = QStringLiteral("someone");
        f.form.fill(record);
        QTEST(f.nameEng(), "nameEng");
        QTEST(f.isdisable(), "isdisable");
        QTEST(f.language(), "language");
        QTEST(f.enabled(), "enabled");
        QTEST(f.rate(), "rate");
        QTEST(f.contact(), "contact");
        QTEST(f.createdBy(), "createdBy");
    }

    void resetGivesEveryDefaultAndTheFieldsShowIt() {
        CookForm f;
        GlobalTextField *field = globalTextFormField(f.nameEng, "Enter Name", "Name *");
        field->show();
        f.form.fill(QJsonObject{{"name_eng", "Ramesh"}, {"isdisable", 0}, {"enabled", 0}, {"contact", "1"}});
        QCOMPARE(field->input()->text(), QStringLiteral("Ramesh"));
        f.form.reset();
        QCOMPARE(field->input()->text(), QString());
        QCOMPARE(f.isdisable(), qint64(1));
        QCOMPARE(f.enabled(), true);
        QCOMPARE(f.contact(), QStringLiteral("0"));
        QCOMPARE(f.createdBy(), QStringLiteral("N/A"));
        QTest::keyClicks(field->input(), "Suresh");
        QCOMPARE(f.form.body().value("name_eng"), QJsonValue("Suresh"));
        delete field;
    }

    // An update carries the record's id where an add has none; a password is sent but never shown
    // from a record; a row with a reader of its own keeps a value the record can't give.
    void givenRowsAndRowsOfTheirOwnReading() {
        TextController name, password;
        Rx<qint64> state{1};
        FormBinder form;
        form.computed("userid", [] { return QJsonValue("7"); })
            .given("cookid")
            .text("name_eng", name)
            .text("password", password)
            .sendOnly()
            .value("isdisable", state, 1)
            .asText()
            .fillWith([&state](const QJsonValue &v) {
                if (v == QJsonValue(0) || v == QJsonValue(1))
                    state = qint64(v.toInt());
            })
            .given("rows")
            .asText();
        QCOMPARE(form.keys(), (QStringList{"userid", "cookid", "name_eng", "password", "isdisable", "rows"}));
        name = QStringLiteral("Asha");
        password = QStringLiteral("secret");
        QCOMPARE(form.body().toJson(),
                 QByteArray("{\"userid\":\"7\",\"name_eng\":\"Asha\",\"password\":\"secret\",\"isdisable\":\"1\"}"));
        QCOMPARE(form.body({{"rows", 3}, {"cookid", "12"}, {"other", "x"}}).toJson(),
                 QByteArray("{\"userid\":\"7\",\"cookid\":\"12\",\"name_eng\":\"Asha\",\"password\":\"secret\","
                            "\"isdisable\":\"1\",\"rows\":\"3\"}"));
        // A value handed for a row of the table goes in place of the row's own, where the row stands.
        QCOMPARE(form.body({{"isdisable", 0}}).toJson(),
                 QByteArray("{\"userid\":\"7\",\"name_eng\":\"Asha\",\"password\":\"secret\",\"isdisable\":\"0\"}"));
        QCOMPARE(state(), qint64(1));
        form.fill(QJsonObject{{"name_eng", "Ravi"}, {"password", "leaked"}, {"isdisable", 0}});
        QCOMPARE(password(), QStringLiteral("secret"));
        QCOMPARE(state(), qint64(0));
        form.fill(QJsonObject{{"isdisable", "maybe"}});
        QCOMPARE(state(), qint64(0));  // kept: the reader took nothing from it
        QCOMPARE(name(), QString());  // missing: the default
        form.reset();
        QCOMPARE(password(), QString());
        QCOMPARE(state(), qint64(1));
    }

    // Rows the service wants only with a value are left out while empty (after falling back to
    // another row); a value handed for one goes as handed. A write may move some keys to its end.
    void leftOutRowsAndAWritesOwnOrder() {
        TextController name, slot, withEng, withHin;
        Rx<int> flag{1};
        FormBinder form;
        form.computed("userid", [] { return QJsonValue("7"); })
            .given("id")
            .text("name_eng", name)
            .value("flag", flag, 1)
            .asText()
            .text("slot", slot, QStringLiteral("0"))
            .leftOutWhenEmpty()
            .text("with_eng", withEng)
            .leftOutWhenEmpty()
            .text("with_hin", withHin)
            .orKey("with_eng")
            .leftOutWhenEmpty();
        form.reset();
        name = QStringLiteral("Jalebi");
        QCOMPARE(form.body().toForm(), QByteArray("userid=7&name_eng=Jalebi&flag=1&slot=0"));
        slot = QString();
        withEng = QStringLiteral("Milk");
        QCOMPARE(form.body().toForm(), QByteArray("userid=7&name_eng=Jalebi&flag=1&with_eng=Milk&with_hin=Milk"));
        QCOMPARE(form.body({{"slot", ""}, {"id", "40"}}).toForm(),
                 QByteArray("userid=7&id=40&name_eng=Jalebi&flag=1&slot=&with_eng=Milk&with_hin=Milk"));
        // The moved keys go last in the order named; a given row among them only when handed, and
        // a key no row has adds nothing.
        QCOMPARE(form.body({}, {"flag", "id", "userid", "nothing"}).toForm(),
                 QByteArray("name_eng=Jalebi&with_eng=Milk&with_hin=Milk&flag=1&userid=7"));
        QCOMPARE(form.body({{"id", "40"}}, {"id", "name_eng"}).toForm(),
                 QByteArray("userid=7&flag=1&with_eng=Milk&with_hin=Milk&id=40&name_eng=Jalebi"));
        QCOMPARE(form.keys(), (QStringList{"userid", "id", "name_eng", "flag", "slot", "with_eng", "with_hin"}));
    }

    // A text row filled as text takes any value in its written form, and its own stand-in for a
    // missing one, which need not be its reset default.
    void fillAsTextTakesAnyValue_data() {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("text") << QJsonValue("15.50") << "15.50";
        QTest::newRow("whole number") << QJsonValue(120) << "120";
        QTest::newRow("fraction") << QJsonValue(0.5) << "0.5";
        QTest::newRow("flag") << QJsonValue(true) << "true";
        QTest::newRow("list") << QJsonValue(QJsonArray{1, 2}) << "[1,2]";
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "";
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "";
    }
    void fillAsTextTakesAnyValue() {
        QFETCH(QJsonValue, value);
        QFETCH(QString, shown);
        TextController price;
        FormBinder form;
        form.text("price", price, QStringLiteral("0")).fillAsText();
        form.reset();
        QCOMPARE(price(), QStringLiteral("0"));
        QJsonObject record;
        if (!value.isUndefined())
            record.insert("price", value);
        form.fill(record);
        QCOMPARE(price(), shown);
    }

    // A holder that went away (its controller was removed) is skipped, not read.
    // A newer copy of the record (a change made beside the form) reaches the rows the user left
    // as filled; a row the user changed keeps what they typed; a row the newer copy lacks stays;
    // a form emptied since takes nothing.
    void refillKeepsTheUsersChanges() {
        CookForm f;
        f.form.fill(QJsonObject{{"name_eng", "Ramesh"}, {"contact", "98"}, {"isdisable", 1}, {"rate", 10}});
        f.contact = QStringLiteral("99");  // typed
        f.form.refill(QJsonObject{{"name_eng", "Ramesh Caterers"}, {"contact", "77"}, {"isdisable", "0"}});
        QCOMPARE(f.nameEng(), QStringLiteral("Ramesh Caterers"));
        QCOMPARE(f.contact(), QStringLiteral("99"));
        QCOMPARE(f.isdisable(), qint64(0));
        QCOMPARE(f.rate(), 10.0);
        // The refilled row is the new starting point: a later newer copy reaches it again.
        f.form.refill(QJsonObject{{"name_eng", "R. Caterers"}});
        QCOMPARE(f.nameEng(), QStringLiteral("R. Caterers"));

        f.form.reset();
        f.form.refill(QJsonObject{{"name_eng", "Someone Else"}});
        QCOMPARE(f.nameEng(), QString());
    }

    void aHolderThatWentAwayIsSkipped() {
        FormBinder form;
        auto name = std::make_unique<TextController>();
        form.text("name_eng", *name).text("name_hin", *name).orKey("name_eng");
        *name = QStringLiteral("Asha");
        name.reset();
        form.reset();
        form.fill(QJsonObject{{"name_eng", "x"}});
        QCOMPARE(form.body().toJson(), QByteArray("{\"name_eng\":\"\",\"name_hin\":\"\"}"));
    }
};

ZESTIVA_TEST_MAIN(FormBinderTest)
#include "tst_form_binder.moc"
