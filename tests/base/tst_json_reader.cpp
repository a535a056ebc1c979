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
        QTest::newRow("whole number as a double") << QJsonValue(12.0) << QStringLiteral("12");
        QTest::newRow("large id") << QJsonValue(qint64(9007199254740991)) << QStringLiteral("9007199254740991");
        QTest::newRow("zero") << QJsonValue(0) << QStringLiteral("0");
        QTest::newRow("minus one") << QJsonValue(-1) << QStringLiteral("-1");
        QTest::newRow("text") << QJsonValue(QStringLiteral("12")) << QStringLiteral("12");
        QTest::newRow("text kept as it stands") << QJsonValue(QStringLiteral(" a7 ")) << QStringLiteral(" a7 ");
        QTest::newRow("fraction is no id") << QJsonValue(12.5) << QString();
        QTest::newRow("out of range is no id") << QJsonValue(1e300) << QString();
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << QString();
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << QString();
        QTest::newRow("true") << QJsonValue(true) << QString();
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
        if (!value.isUndefined())
            row.insert(QStringLiteral("name"), value);
        QCOMPARE(json::textOrNumber(row, QStringLiteral("name")), expected);
    }
};

QTEST_GUILESS_MAIN(TestJsonReader)
#include "tst_json_reader.moc"
