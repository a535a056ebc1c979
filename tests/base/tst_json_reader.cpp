// The shared readers of service values.

#include "base/json_reader.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace zestiva;

class TestJsonReader : public QObject {
    Q_OBJECT
private slots:
    // Ids come as numbers from some answers and as texts from others; both must compare alike.
    void idText_data() {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole number") << QJsonValue(12) << QStringLiteral("12");
        // A whole double must read as "12", not "12.0", or it would not match the same id sent as
        // a text.
        QTest::newRow("whole number as a double") << QJsonValue(12.0) << QStringLiteral("12");
        // This is 2^53 - 1, near the end of the range where a double holds every whole number
        // exactly; all sixteen digits must come out, with no exponent or rounding.
        QTest::newRow("large id") << QJsonValue(qint64(9007199254740991)) << QStringLiteral("9007199254740991");
        QTest::newRow("zero") << QJsonValue(0) << QStringLiteral("0");
        QTest::newRow("minus one") << QJsonValue(-1) << QStringLiteral("-1");
        QTest::newRow("text") << QJsonValue(QStringLiteral("12")) << QStringLiteral("12");
        // The blanks stay, so " a7 " and "a7" are different ids. The whole number reads further
        // down do accept blanks around digits.
        QTest::newRow("text kept as it stands") << QJsonValue(QStringLiteral(" a7 ")) << QStringLiteral(" a7 ");
        QTest::newRow("fraction is no id") << QJsonValue(12.5) << QString();
        // 1e300 has no fraction, so a test for wholeness alone would let it through; it is far
        // beyond what a qint64 holds.
        QTest::newRow("out of range is no id") << QJsonValue(1e300) << QString();
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << QString();
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << QString();
        QTest::newRow("true") << QJsonValue(true) << QString();
        // A list holding a single id is not unwrapped to that id.
        QTest::newRow("list") << QJsonValue(QJsonArray{1}) << QString();
        QTest::newRow("object") << QJsonValue(QJsonObject{{QStringLiteral("id"), 1}}) << QString();
    }
    void idText() {
        QFETCH(QJsonValue, value);
        QFETCH(QString, expected);
        QCOMPARE(json::idText(value), expected);
    }

    void idTextOfAnIdThatMayBeMissing() {
        QCOMPARE(json::idText(std::optional<qint64>(42)), QStringLiteral("42"));
        QCOMPARE(json::idText(std::optional<qint64>(0), QStringLiteral("null")), QStringLiteral("0"));
        QCOMPARE(json::idText(std::optional<qint64>()), QString());
        QCOMPARE(json::idText(std::optional<qint64>(), QStringLiteral("null")), QStringLiteral("null"));
    }

    // The document rows' read of a field: text or number, and nothing (never a failure) else.
    void textOrNumber_data() {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<std::optional<QString>>("expected");
        QTest::newRow("text") << QJsonValue(QStringLiteral("Paneer"))
                              << std::optional<QString>(QStringLiteral("Paneer"));
        // An empty text is a found value, an optional holding "", and must stay distinct from the
        // empty optional that the absent and null rows expect.
        QTest::newRow("empty text") << QJsonValue(QString()) << std::optional<QString>(QString());
        QTest::newRow("whole number") << QJsonValue(12) << std::optional<QString>(QStringLiteral("12"));
        QTest::newRow("fraction") << QJsonValue(2.5) << std::optional<QString>(QStringLiteral("2.5"));
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << std::optional<QString>();
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << std::optional<QString>();
        QTest::newRow("true") << QJsonValue(true) << std::optional<QString>();
        QTest::newRow("list") << QJsonValue(QJsonArray{QStringLiteral("a")}) << std::optional<QString>();
    }
    void textOrNumber() {
        QFETCH(QJsonValue, value);
        QFETCH(std::optional<QString>, expected);
        QJsonObject row;
        // For the absent row the key is left out altogether, while the null row stores the key
        // with a null value; both must read as nothing.
        if (!value.isUndefined())
            row.insert(QStringLiteral("name"), value);
        QCOMPARE(json::textOrNumber(row, QStringLiteral("name")), expected);
    }

    // What a cell or a search shows of a field, and a value's text form with its stand-in for
    // a missing value: they part only on lists and objects.
    void scalarTextAndTextForm_data() {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("scalar");
        QTest::addColumn<QString>("form");
        QTest::newRow("text") << QJsonValue(QStringLiteral("Jalebi")) << QStringLiteral("Jalebi")
                              << QStringLiteral("Jalebi");
        // Seven digits are one more than QString::number prints for a double by default, which
        // would turn this into 1.23457e+06.
        QTest::newRow("whole number") << QJsonValue(1234567) << QStringLiteral("1234567") << QStringLiteral("1234567");
        QTest::newRow("fraction as sent")
            << QJsonValue(1234567.125) << QStringLiteral("1234567.125") << QStringLiteral("1234567.125");
        QTest::newRow("true") << QJsonValue(true) << QStringLiteral("true") << QStringLiteral("true");
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << QString() << QStringLiteral("N/A");
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << QString() << QStringLiteral("N/A");
        // Only here do the two columns differ for a value that is present: the scalar text is
        // empty, while the text form is the list as compact JSON without spaces.
        QTest::newRow("list") << QJsonValue(QJsonArray{1, 2}) << QString() << QStringLiteral("[1,2]");
    }
    void scalarTextAndTextForm() {
        QFETCH(QJsonValue, value);
        QFETCH(QString, scalar);
        QFETCH(QString, form);
        QCOMPARE(json::scalarText(value), scalar);
        QCOMPARE(json::textForm(value, QStringLiteral("N/A")), form);
        QJsonObject row;
        if (!value.isUndefined())
            row.insert(QStringLiteral("v"), value);
        // The overload that looks the field up in a row must agree with the one given the value
        // itself, so a missing key also ends as "N/A".
        QCOMPARE(json::textForm(row, QStringLiteral("v"), QStringLiteral("N/A")), form);
    }

    // Whole numbers sent as numbers or as texts of digits. The lenient read fails the answer on
    // anything else it finds; the value read never fails and gives nothing instead.
    void wholeNumbers_data() {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<std::optional<qint64>>("whole");
        // A column of its own is needed because an empty result does not imply a failure: 1.5 and
        // null both give no whole number, but only 1.5 makes the lenient read throw.
        QTest::addColumn<bool>("answerFails");
        QTest::newRow("number") << QJsonValue(12) << std::optional<qint64>(12) << false;
        QTest::newRow("negative") << QJsonValue(-3) << std::optional<qint64>(-3) << false;
        QTest::newRow("digits") << QJsonValue(QStringLiteral("12")) << std::optional<qint64>(12) << false;
        QTest::newRow("digits with blanks") << QJsonValue(QStringLiteral(" 12 ")) << std::optional<qint64>(12) << false;
        QTest::newRow("signed digits") << QJsonValue(QStringLiteral("+7")) << std::optional<qint64>(7) << false;
        QTest::newRow("fraction") << QJsonValue(1.5) << std::optional<qint64>() << true;
        QTest::newRow("decimal text") << QJsonValue(QStringLiteral("1.5")) << std::optional<qint64>() << true;
        QTest::newRow("other text") << QJsonValue(QStringLiteral("12a")) << std::optional<qint64>() << true;
        // 1e20 is whole but above the qint64 maximum of about 9.2e18, so it counts as unreadable
        // instead of being cut to fit.
        QTest::newRow("huge") << QJsonValue(1e20) << std::optional<qint64>() << true;
        QTest::newRow("true") << QJsonValue(true) << std::optional<qint64>() << true;
        // Null counts as a value not given: both reads return an empty optional and nothing is
        // thrown.
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << std::optional<qint64>() << false;
    }
    void wholeNumbers() {
        QFETCH(QJsonValue, value);
        QFETCH(std::optional<qint64>, whole);
        QFETCH(bool, answerFails);
        QCOMPARE(json::wholeValue(value), whole);
        // The lenient read takes a row and a key, so the value is wrapped under "n"; the value
        // read above gets it bare.
        const QJsonObject row{{QStringLiteral("n"), value}};
        if (answerFails)
            QVERIFY_THROWS_EXCEPTION(JsonReadError, json::lenientWhole(row, QStringLiteral("n")));
        else
            QCOMPARE(json::lenientWhole(row, QStringLiteral("n")), whole);
    }

    // The rows of an answer: none when the list is missing; a list that is something else, or
    // holds something else than rows, makes the answer unreadable.
    void objectRows() {
        const QJsonObject row{{QStringLiteral("id"), 1}};
        QCOMPARE(json::objects(QJsonObject{}, QStringLiteral("data")), QList<QJsonObject>{});
        // A default QJsonValue is null, so this key is present without a list and is treated like
        // the missing key above.
        QCOMPARE(json::objects(QJsonObject{{QStringLiteral("data"), QJsonValue()}}, QStringLiteral("data")),
                 QList<QJsonObject>{});
        // Equal rows are both kept, in order. The parentheses around the expected list stop the
        // macro from splitting it at its comma.
        QCOMPARE(json::objects(QJsonObject{{QStringLiteral("data"), QJsonArray{row, row}}}, QStringLiteral("data")),
                 (QList<QJsonObject>{row, row}));
        // One wrong element fails the whole read: the good row before the 2 is not returned as a
        // partial list.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, json::objects(QJsonObject{{QStringLiteral("data"), QJsonArray{row, 2}}},
                                                              QStringLiteral("data")));
        // The text "[]" looks like an empty list but is not parsed as one.
        QVERIFY_THROWS_EXCEPTION(
            JsonReadError,
            json::objects(QJsonObject{{QStringLiteral("data"), QStringLiteral("[]")}}, QStringLiteral("data")));
    }
};

// The guiless main creates a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestJsonReader)
#include "tst_json_reader.moc"
