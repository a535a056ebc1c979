// The readers of the service's date and time texts.

#include "platform/clock.h"
#include "utils/date_time_text.h"

#include <QTest>

using namespace zestiva;

class TestDateTimeText : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qputenv("TZ", "Asia/Kolkata"); }

    // A date and time: its local value, or invalid for none.
    void serviceDateTime_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        const QDateTime ten(QDate(2024, 5, 1), QTime(10, 0));
        QTest::newRow("service form") << QStringLiteral("2024-05-01 10:00:00") << ten;
        QTest::newRow("ISO with T") << QStringLiteral("2024-05-01T10:00:00") << ten;
        QTest::newRow("space and fraction") << QStringLiteral("2024-05-01 10:00:00.250") << ten.addMSecs(250);
        QTest::newRow("without seconds") << QStringLiteral("2024-05-01T10:00") << ten;
        QTest::newRow("spaces around") << QStringLiteral("  2024-05-01 10:00:00\n") << ten;
        QTest::newRow("bare day is its start") << QStringLiteral("2024-05-01") << QDate(2024, 5, 1).startOfDay();
        QTest::newRow("UTC turned local") << QStringLiteral("2024-05-01T04:30:00.000000Z") << ten;
        QTest::newRow("offset turned local") << QStringLiteral("2024-05-01T06:30:00+02:00") << ten;
        QTest::newRow("empty") << QString() << QDateTime();
        QTest::newRow("unreadable time") << QStringLiteral("2024-05-01 25:00:00") << QDateTime();
        QTest::newRow("day and other words") << QStringLiteral("2024-05-01 soon") << QDateTime();
        QTest::newRow("no date") << QStringLiteral("tomorrow") << QDateTime();
        QTest::newRow("screen form is not the service's") << QStringLiteral("01-05-2024") << QDateTime();
    }
    void serviceDateTime() {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const auto at = zestiva::serviceDateTime(text);
        QCOMPARE(at.has_value(), expected.isValid());
        if (at) {
            QCOMPARE(at->timeSpec(), Qt::LocalTime);
            QCOMPARE(*at, expected);
        }
        // The value form reads texts alike.
        QCOMPARE(zestiva::serviceDateTime(QJsonValue(text)), at);
    }

    void serviceDateTimeOfAValueIsTextOnly() {
        QCOMPARE(zestiva::serviceDateTime(QJsonValue(20240501)), std::nullopt);
        QCOMPARE(zestiva::serviceDateTime(QJsonValue()), std::nullopt);
        QCOMPARE(zestiva::serviceDateTime(QJsonValue(QJsonValue::Undefined)), std::nullopt);
    }

    // The day a text starts with, as written, and the readers built on it.
    void serviceDate_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QDateTime>("dateTimeOrDay");
        const QDate may1(2024, 5, 1);
        QTest::newRow("bare day") << QStringLiteral("2024-05-01") << may1 << may1.startOfDay();
        QTest::newRow("with time") << QStringLiteral("2024-05-01 10:00:00") << may1 << QDateTime(may1, QTime(10, 0));
        // The day as written, even where local time is already the next day.
        QTest::newRow("late UTC") << QStringLiteral("2024-05-01T22:00:00Z") << may1
                                  << QDateTime(QDate(2024, 5, 2), QTime(3, 30));
        QTest::newRow("unreadable time keeps the day")
            << QStringLiteral("2024-05-01 25:00:00") << may1 << may1.startOfDay();
        QTest::newRow("spaces around") << QStringLiteral(" 2024-05-01 ") << may1 << may1.startOfDay();
        QTest::newRow("zero day") << QStringLiteral("0000-00-00 00:00:00") << QDate() << QDateTime();
        QTest::newRow("no such day") << QStringLiteral("2024-02-30") << QDate() << QDateTime();
        QTest::newRow("screen form") << QStringLiteral("01-05-2024") << QDate() << QDateTime();
        QTest::newRow("empty") << QString() << QDate() << QDateTime();
    }
    void serviceDate() {
        QFETCH(QString, text);
        QFETCH(QDate, day);
        QFETCH(QDateTime, dateTimeOrDay);
        QCOMPARE(zestiva::serviceDate(text).value_or(QDate()), day);
        QCOMPARE(serviceDateTimeOrDay(text).value_or(QDateTime()), dateTimeOrDay);
        const QString shown = day.isValid() ? day.toString(QStringLiteral("dd-MM-yyyy")) : QString();
        QCOMPARE(serviceDayText(text).value_or(QString()), shown);
        QCOMPARE(serviceDayTextOrToday(text), day.isValid() ? shown : screenDate(Clock::today()));
    }

    void screenDateIsDayMonthYear() { QCOMPARE(screenDate(QDate(2025, 1, 31)), QStringLiteral("31-01-2025")); }
};

QTEST_GUILESS_MAIN(TestDateTimeText)
#include "tst_date_time_text.moc"
