// The readers and writers of the service's date and time texts, and the date and time texts of
// the documents.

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

    // A record's audit date: a text that starts with a day, else none (or today).
    void recordDay_data() {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("shown");  // empty: none
        QTest::newRow("date-time") << QJsonValue("2024-05-01 10:00:00") << QStringLiteral("01-05-2024");
        QTest::newRow("ISO") << QJsonValue("2024-05-01T22:00:00.000Z") << QStringLiteral("01-05-2024");
        QTest::newRow("unreadable") << QJsonValue("yesterday") << QString();
        QTest::newRow("number") << QJsonValue(20240501) << QString();
        QTest::newRow("null") << QJsonValue() << QString();
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << QString();
    }
    void recordDay() {
        QFETCH(QJsonValue, value);
        QFETCH(QString, shown);
        QCOMPARE(recordDayText(value).value_or(QString()), shown);
        QCOMPARE(recordDayTextOrToday(value), shown.isEmpty() ? screenDate(Clock::today()) : shown);
    }

    // What requests carry, from the date's own parts (a year before 1000 keeps four digits).
    void requestTexts() {
        const QDateTime at(QDate(2024, 5, 1), QTime(9, 7, 3, 45));
        QCOMPARE(serviceDateTimeText(at), QStringLiteral("2024-05-01 09:07:03.045"));
        QCOMPARE(serviceSecondsText(at), QStringLiteral("2024-05-01 09:07:03"));
        QCOMPARE(serviceDateText(at.date()), QStringLiteral("2024-05-01"));
        QCOMPARE(serviceMonthText(at.date()), QStringLiteral("2024-05"));
        QCOMPARE(serviceDateText(QDate(987, 3, 4)), QStringLiteral("0987-03-04"));
    }

    // The documents' strict ISO day: "yyyy-MM-dd" in ASCII digits, then the end, a blank or "T".
    void isoDays_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("dayMonthYear");  // the text as it stands where no day reads
        QTest::addColumn<QString>("shortForm");
        QTest::newRow("day") << "2024-03-05"
                             << "05-03-2024"
                             << "05/03/24";
        QTest::newRow("with time") << "2024-03-05 18:30:00"
                                   << "05-03-2024"
                                   << "05/03/24";
        QTest::newRow("ISO") << "2024-03-05T18:30:00.000Z"
                             << "05-03-2024"
                             << "05/03/24";
        QTest::newRow("other words after") << "2024-03-05x"
                                           << "2024-03-05x"
                                           << "2024-03-05x";
        QTest::newRow("one-digit month") << "2024-3-05"
                                         << "2024-3-05"
                                         << "2024-3-05";
        QTest::newRow("no such day") << "2024-02-30"
                                     << "2024-02-30"
                                     << "2024-02-30";
        QTest::newRow("other digits") << "२०२४-०३-०५"
                                      << "२०२४-०३-०५"
                                      << "२०२४-०३-०५";
        QTest::newRow("screen form") << "05-03-2024"
                                     << "05-03-2024"
                                     << "05-03-2024";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void isoDays() {
        QFETCH(QString, text);
        QFETCH(QString, dayMonthYear);
        QFETCH(QString, shortForm);
        QCOMPARE(isoDayText(text, QStringLiteral("dd-MM-yyyy")), dayMonthYear);
        QCOMPARE(isoDayText(text, QStringLiteral("dd/MM/yy")), shortForm);
        QCOMPARE(isoDay(text).has_value(), dayMonthYear != text);
    }

    // "hh:mm a" of the service's times: leniently (the reports), strictly (the manager sheet) and
    // from an ISO date-time.
    void amPm_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lenient");  // empty: none
        QTest::addColumn<QString>("strict");
        QTest::addColumn<QString>("ofDateTime");
        QTest::newRow("afternoon") << "13:05:00"
                                   << "01:05 PM"
                                   << "01:05 PM"
                                   << "";
        QTest::newRow("after midnight") << "00:30:00"
                                        << "12:30 AM"
                                        << "12:30 AM"
                                        << "";
        QTest::newRow("noon") << "12:00:00"
                              << "12:00 PM"
                              << "12:00 PM"
                              << "";
        QTest::newRow("one-digit parts") << "9:5:0"
                                         << "09:05 AM"
                                         << ""
                                         << "";
        QTest::newRow("fraction after") << "13:05:00.000"
                                        << "01:05 PM"
                                        << ""
                                        << "";
        QTest::newRow("three-digit seconds") << "13:05:001"
                                             << "01:05 PM"
                                             << ""
                                             << "";
        QTest::newRow("out of range") << "24:00:00"
                                      << ""
                                      << ""
                                      << "";
        QTest::newRow("no seconds") << "13:05"
                                    << ""
                                    << ""
                                    << "";
        QTest::newRow("empty") << ""
                               << ""
                               << ""
                               << "";
        QTest::newRow("date-time") << "2024-03-05 18:30:00"
                                   << ""
                                   << ""
                                   << "06:30 PM";
        QTest::newRow("ISO date-time") << "2024-03-05T07:15:09Z"
                                       << ""
                                       << ""
                                       << "07:15 AM";
        QTest::newRow("date-time without seconds") << "2024-03-05 18:30"
                                                   << ""
                                                   << ""
                                                   << "";
        QTest::newRow("bare day") << "2024-03-05"
                                  << ""
                                  << ""
                                  << "";
    }
    void amPm() {
        QFETCH(QString, text);
        QFETCH(QString, lenient);
        QFETCH(QString, strict);
        QFETCH(QString, ofDateTime);
        QCOMPARE(amPmTime(text).value_or(QString()), lenient);
        QCOMPARE(strictAmPmTime(text).value_or(QString()), strict);
        QCOMPARE(isoDateTimeAmPm(text).value_or(QString()), ofDateTime);
    }
};

QTEST_GUILESS_MAIN(TestDateTimeText)
#include "tst_date_time_text.moc"
