// The date, time and choice pickers.

#include "widget_fixture.h"

#include "Language/languages.h"
#include "platform/clock.h"
#include "platform/translator.h"
#include "views/widget/global_date_picker.h"
#include "views/widget/global_radio_button.h"
#include "views/widget/global_time_field.h"
#include "views/widget/picker_dialogs.h"
#include "views/widget/time_picker.h"
#include "support/clock_choice.h"

#include <QCalendarWidget>
#include <QDir>
#include <QLabel>
#include <QPushButton>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// Drives the date, time and radio pickers with clicks and key presses, then compares the text a
// field shows, the value in the caller's Rx and the changes the callback reported. The dialog
// tests put a picker in a WidgetHost, let the layout settle, click the picker, fetch the open
// dialog from the Navigator singleton, edit it and close it. A dialog can be fetched only after
// the click that opens it, and must be fetched anew for the next opening. The clock, the
// translator and the 12/24-hour setting are shared by the whole process, so they are reset around
// each test.
template <typename Dialog>
Dialog *openDialog() {
    // Gives null both when no dialog is open and when the top one is of another type, so a QVERIFY
    // on the result catches either case.
    return qobject_cast<Dialog *>(Navigator::instance().topDialog());
}

// Looks through all descendants by object name and gives null when no QPushButton bears it, so the
// names used here must match those set in the dialogs.
QPushButton *dialogButton(QWidget *dialog, const char *name) {
    return dialog->findChild<QPushButton *>(QString::fromLatin1(name));
}

}  // namespace

// Qt Test runs the private slots as tests; a slot ending in _data supplies the rows for the slot
// of the same name without the ending. Q_OBJECT in a .cpp file is why the .moc file is included at
// the end.
class TstPickers : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and each data row. The expected texts with AM and PM rely on the
    // 12-hour clock whatever the machine's own setting.
    void init() { setUse24HourClock(false); }
    // A failed QCOMPARE or QVERIFY returns from the test at once, so shared state is reset here,
    // where it happens after a failure too, and not at the end of the tests.
    void cleanup() {
        clearUse24HourClock();
        Clock::fixNow(QDateTime());
        Translator::instance().clearLocale();
        Translator::instance().setTables({});
    }

    void datePickerKeepsToItsRangeAndGivesMidnight() {
        WidgetHost w;
        // The time of day is deliberately not midnight: picking a date below must turn 15:30 into
        // 00:00.
        Rx<QDateTime> date(QDateTime(QDate(2025, 5, 10), QTime(15, 30)));
        QList<QDateTime> changes;
        auto *picker =
            new GlobalDatePicker(date, QStringLiteral("Event Date :"), 16, [&](const QDateTime &d) { changes << d; });
        w.layout()->addWidget(picker);
        w.layout()->addStretch();
        settle();
        // Day first and no leading zeros: 10 May gives 10/5/2025.
        QCOMPARE(picker->valueText(), QStringLiteral("10/5/2025"));

        w.click(picker);
        auto *dialog = openDialog<DatePickerDialog>();
        QVERIFY(dialog);
        QCalendarWidget *calendar = dialog->calendar();
        QCOMPARE(calendar->minimumDate(), QDate(1900, 1, 1));
        QCOMPARE(calendar->maximumDate(), QDate(2100, 1, 1));
        QCOMPARE(calendar->selectedDate(), QDate(2025, 5, 10));
        // One day outside each end of the range: the calendar moves the selection to the nearest
        // allowed day instead of ignoring the call.
        calendar->setSelectedDate(QDate(1899, 12, 31));
        QCOMPARE(calendar->selectedDate(), QDate(1900, 1, 1));
        calendar->setSelectedDate(QDate(2100, 1, 2));
        QCOMPARE(calendar->selectedDate(), QDate(2100, 1, 1));

        calendar->setSelectedDate(QDate(2025, 3, 7));
        settle();
        shots::save(w.host, QStringLiteral("date_dialog"));
        w.click(dialogButton(dialog, "pickerOk"));
        QCOMPARE(Navigator::instance().dialogCount(), 0);
        QCOMPARE(date.value(), QDateTime(QDate(2025, 3, 7), QTime(0, 0)));
        // Exactly one report. The selections made above while trying the range stayed inside the
        // dialog, since only OK passes a date on.
        QCOMPARE(changes, QList<QDateTime>({QDateTime(QDate(2025, 3, 7), QTime(0, 0))}));
        settle();
        QCOMPARE(picker->valueText(), QStringLiteral("7/3/2025"));

        // Cancelling, or a tap outside, changes nothing.
        w.click(picker);
        openDialog<DatePickerDialog>()->calendar()->setSelectedDate(QDate(2030, 1, 1));
        w.click(dialogButton(openDialog<DatePickerDialog>(), "pickerCancel"));
        w.click(picker);
        settle();
        openDialog<DatePickerDialog>()->calendar()->setSelectedDate(QDate(2031, 1, 1));
        w.clickAt(QPoint(3, 3));
        QCOMPARE(Navigator::instance().dialogCount(), 0);
        QCOMPARE(date.value().date(), QDate(2025, 3, 7));
        QCOMPARE(changes.size(), 1);

        // The caller's own change shows at once.
        date.set(QDateTime(QDate(2024, 12, 25), QTime(0, 0)));
        // There is no settle() after the set, so the text has to follow the Rx within the call
        // itself.
        QCOMPARE(picker->valueText(), QStringLiteral("25/12/2024"));
    }

    // The date picker from the keyboard alone: the days have the focus when it opens, arrows move
    // the day, Enter picks it, Esc leaves the date as it was.
    void datePickerWorksFromTheKeyboard() {
        WidgetHost w;
        Rx<QDateTime> date(QDateTime(QDate(2025, 5, 10), QTime(0, 0)));
        // No callback is given here; the picked date must reach the Rx without one.
        auto *picker = new GlobalDatePicker(date, QStringLiteral("Event Date :"), 16, {});
        w.layout()->addWidget(picker);
        w.layout()->addStretch();
        settle();

        w.click(picker);
        settle();
        auto *dialog = openDialog<DatePickerDialog>();
        QVERIFY(dialog);
        QWidget *focused = QApplication::focusWidget();
        // The focus sits on a widget inside the calendar, which is why ancestry is tested and why
        // the keys are sent to that inner widget.
        QVERIFY(focused && dialog->calendar()->isAncestorOf(focused));
        QTest::keyClick(focused, Qt::Key_Right);
        QTest::keyClick(focused, Qt::Key_Down);
        // Right moves one day and Down one week: 10 + 1 + 7 = 18.
        QCOMPARE(dialog->calendar()->selectedDate(), QDate(2025, 5, 18));
        QTest::keyClick(focused, Qt::Key_Return);
        settle();
        QCOMPARE(Navigator::instance().dialogCount(), 0);
        QCOMPARE(date.value().date(), QDate(2025, 5, 18));

        w.click(picker);
        settle();
        // The first dialog has closed, so its focus widget must not be used again.
        focused = QApplication::focusWidget();
        QVERIFY(focused && openDialog<DatePickerDialog>()->isAncestorOf(focused));
        // The selection moves to the 17th, so that Esc has a change to drop; the date must still
        // be the 18th.
        QTest::keyClick(focused, Qt::Key_Left);
        QTest::keyClick(focused, Qt::Key_Escape);
        settle();
        QCOMPARE(Navigator::instance().dialogCount(), 0);
        QCOMPARE(date.value().date(), QDate(2025, 5, 18));
    }

    void timePickerShowsSelectTimeAtMidnightAndKeepsTheDay() {
        WidgetHost w;
        // The clock's date differs from the picker's, to show which day a picked time lands on,
        // and its 42 seconds show that the dialog works in whole minutes.
        Clock::fixNow(QDateTime(QDate(2025, 1, 1), QTime(10, 15, 42)));
        TranslationTables tables;
        // The key joins the language and country codes passed to updateLocale() below with an
        // underscore.
        tables[QStringLiteral("gu_IN")] = {{QStringLiteral("Select Time"), QStringLiteral("સમય પસંદ કરો")}};
        Translator::instance().setTables(tables);
        Translator::instance().updateLocale(QStringLiteral("gu"), QStringLiteral("IN"));

        // Exactly midnight counts as no time chosen in this picker, so the prompt is shown; 00:30
        // below already shows as a time.
        Rx<QDateTime> time(QDateTime(QDate(2025, 5, 10), QTime(0, 0)));
        QList<QDateTime> changes;
        auto *picker = new GlobalTimePicker(time, QStringLiteral("Time"), [&](const QDateTime &t) { changes << t; });
        w.layout()->addWidget(picker);
        w.layout()->addStretch();
        settle();
        QCOMPARE(picker->valueText(), QStringLiteral("સમય પસંદ કરો"));

        time.set(QDateTime(QDate(2025, 5, 10), QTime(0, 30)));
        QCOMPARE(picker->valueText(), QStringLiteral("12:30 AM"));
        // The hour is 0: the dialog opens at the current time of day, not at 00:30.
        w.click(picker);
        auto *dialog = openDialog<TimePickerDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->time(), QTime(10, 15));

        dialog->setTime(QTime(14, 5));
        settle();
        shots::save(w.host, QStringLiteral("time_dialog"));
        w.click(dialogButton(dialog, "pickerOk"));
        // The day stays 10 May, the value's own, and is not taken from the fixed clock's 1
        // January.
        QCOMPARE(time.value(), QDateTime(QDate(2025, 5, 10), QTime(14, 5, 0)));
        QCOMPARE(changes.size(), 1);
        QCOMPARE(picker->valueText(), QStringLiteral("2:05 PM"));

        // Now the dialog opens at the value; cancelling keeps it.
        w.click(picker);
        QCOMPARE(openDialog<TimePickerDialog>()->time(), QTime(14, 5));
        w.click(dialogButton(openDialog<TimePickerDialog>(), "pickerCancel"));
        QCOMPARE(changes.size(), 1);
    }

    // The picker dialogs' captions and buttons are in the interface language, and whole.
    void pickerDialogsSpeakTheInterfaceLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("gu") << "gu";
        QTest::newRow("hi") << "hi";
        QTest::newRow("mr") << "mr";
    }
    void pickerDialogsSpeakTheInterfaceLanguage() {
        QFETCH(QString, language);
        // Static, so the tables are built once for the three rows. They are handed to the
        // translator for each row because cleanup() empties it in between.
        static const TranslationTables tables = Languages::keys();
        Translator::instance().setTables(tables);
        Translator::instance().updateLocale(language, QStringLiteral("IN"));
        WidgetHost w;
        // Both pickers share this value. Its hour is not 0, so the time dialog opens at 9:30 and
        // not at the current time, which this test leaves unfixed.
        Rx<QDateTime> when(QDateTime(QDate(2025, 5, 10), QTime(9, 30)));
        auto *date = new GlobalDatePicker(when, QStringLiteral("Event Date :"), 16, [](const QDateTime &) {});
        auto *time = new GlobalTimePicker(when, QStringLiteral("Time"), [](const QDateTime &) {});
        w.layout()->addWidget(date);
        w.layout()->addWidget(time);
        w.layout()->addStretch();
        settle();
        const QList<std::pair<QWidget *, QString>> pickers = {{date, "SELECT DATE"}, {time, "SELECT TIME"}};
        for (const auto &[picker, caption] : pickers) {
            w.click(picker);
            QWidget *dialog = Navigator::instance().topDialog();
            QVERIFY(dialog);
            QVERIFY(settled(dialog));
            const QStringList texts = {trKey(caption), trKey("CANCEL"), trKey("OK")};
            // OK is not in this list, so a language may keep it as it is.
            for (const QString english : {"SELECT DATE", "SELECT TIME", "CANCEL"})
                QVERIFY2(!texts.contains(english), qPrintable(english));
            QVERIFY2(screenProblems(dialog, texts).isEmpty(), qPrintable(screenProblems(dialog, texts)));
            // The part after the first space names the picture: "SELECT DATE" in Gujarati gives
            // date_dialog_gu.
            shots::save(w.host, QStringLiteral("%1_dialog_%2").arg(caption.section(' ', 1).toLower(), language));
            // Closes this dialog so that the next picker's becomes the top one, and leaves the
            // shared value alone.
            w.click(dialogButton(dialog, "pickerCancel"));
            QCOMPARE(Navigator::instance().dialogCount(), 0);
        }
    }

    void timePickerTwoKeepsNothingAndObeysEnabled() {
        WidgetHost w;
        Clock::fixNow(QDateTime(QDate(2025, 6, 2), QTime(8, 0)));
        TranslationTables tables;
        tables[QStringLiteral("hi_IN")] = {{QStringLiteral("Select Time"), QStringLiteral("समय चुनें")}};
        Translator::instance().setTables(tables);
        Translator::instance().updateLocale(QStringLiteral("hi"), QStringLiteral("IN"));

        // Both fields report into this one list, so a report from the disabled field would show up
        // in the final comparison too.
        QList<QDateTime> changes;
        auto *off = new GlobalTimePickerTwo(false, std::nullopt, QStringLiteral("Time"),
                                            [&](const QDateTime &t) { changes << t; });
        // The 2020 date differs from the fixed clock's 2 June 2025, so the reported value tells
        // which day was used.
        auto *on = new GlobalTimePickerTwo(true, QDateTime(QDate(2020, 1, 1), QTime(9, 5)), QStringLiteral("Time"),
                                           [&](const QDateTime &t) { changes << t; });
        w.layout()->addWidget(off);
        w.layout()->addWidget(on);
        w.layout()->addStretch();
        settle();
        QCOMPARE(off->valueText(), QStringLiteral("Select Time"));  // never translated
        QCOMPARE(on->valueText(), QStringLiteral("9:05 AM"));
        w.click(off);
        QCOMPARE(Navigator::instance().dialogCount(), 0);

        w.click(on);
        auto *dialog = openDialog<TimePickerDialog>();
        QCOMPARE(dialog->time(), QTime(9, 5));
        dialog->setTime(QTime(18, 40));
        w.click(dialogButton(dialog, "pickerOk"));
        // Today's date at the picked time; the field itself shows what it was built with.
        QCOMPARE(changes, QList<QDateTime>({QDateTime(QDate(2025, 6, 2), QTime(18, 40))}));
        QCOMPARE(on->valueText(), QStringLiteral("9:05 AM"));
    }

    void timeFieldAlwaysShowsATime() {
        WidgetHost w;
        Rx<QDateTime> time(QDateTime(QDate(2025, 2, 14), QTime(0, 0)));
        auto *field = new GlobalTimeField(time, QStringLiteral("Event Time"));
        w.layout()->addWidget(field);
        w.layout()->addStretch();
        settle();
        // Midnight is an ordinary time here, unlike in GlobalTimePicker, which shows its prompt
        // for it.
        QCOMPARE(field->valueText(), QStringLiteral("12:00 AM"));
        // Switched before the new value is set, so the text for 9:05 is expected in 24-hour form,
        // with its leading zero.
        setUse24HourClock(true);
        time.set(QDateTime(QDate(2025, 2, 14), QTime(9, 5)));
        QCOMPARE(field->valueText(), QStringLiteral("09:05"));
        setUse24HourClock(false);
        w.click(field);
        auto *dialog = openDialog<TimePickerDialog>();
        QCOMPARE(dialog->time(), QTime(9, 5));
        dialog->setTime(QTime(12, 30));
        // Accepts without pressing OK, so the time must be handed over by accept() itself.
        dialog->accept();
        QCOMPARE(time.value(), QDateTime(QDate(2025, 2, 14), QTime(12, 30)));
        QCOMPARE(field->valueText(), QStringLiteral("12:30 PM"));
    }

    void timeOfDayText_data() {
        // Each row below must give its values in the order and types of these columns.
        QTest::addColumn<QTime>("time");
        QTest::addColumn<bool>("h24");
        QTest::addColumn<QString>("shown");
        QTest::newRow("morning") << QTime(9, 5) << false << "9:05 AM";
        // The 12-hour edges: hour 12 stays 12 and is PM, hour 0 becomes 12 and is AM, and 23
        // becomes 23 - 12 = 11 PM.
        QTest::newRow("noon") << QTime(12, 30) << false << "12:30 PM";
        QTest::newRow("midnight") << QTime(0, 0) << false << "12:00 AM";
        QTest::newRow("evening") << QTime(23, 59) << false << "11:59 PM";
        QTest::newRow("24-hour morning") << QTime(9, 5) << true << "09:05";
        QTest::newRow("24-hour midnight") << QTime(0, 0) << true << "00:00";
    }

    void timeOfDayText() {
        QFETCH(QTime, time);
        QFETCH(bool, h24);
        QFETCH(QString, shown);
        setUse24HourClock(h24);
        // Qualified because this slot has the same name and would hide the function under test.
        QCOMPARE(zestiva::timeOfDayText(time), shown);
    }

    // A date field too narrow for its label and value on one line (a two-pane form at 700 px)
    // shows the label above the value rather than cutting the value.
    void narrowPickerFieldPutsTheLabelAboveTheValue() {
        // Two-digit day and month make the value as long as a date gets in this format.
        Rx<QDateTime> date(QDateTime(QDate(2026, 12, 15), QTime(0, 0)));
        GlobalDatePicker picker(date, QStringLiteral("Event Date :"), 16);
        picker.resize(420, picker.sizeHint().height());
        QVERIFY(!picker.stacked());
        picker.resize(150, picker.sizeHint().height());
        QVERIFY(picker.stacked());
        shots::save(&picker, QStringLiteral("date-field-narrow"));
    }

    // The radios keep their own mark, so a caller that only stores the choice still shows it; a
    // caller that refuses puts the old mark back.
    void radioMovesItsMarkAndReportsTheTap() {
        WidgetHost w;
        QStringList reported;
        const QStringList languages = {"English", "हिंदी", "ગુજરાતી"};
        // Declared ahead of its creation because the callback captures the pointer by reference
        // and uses it once the widget exists.
        GlobalRadioButton *radio = nullptr;
        bool refuse = false;
        radio = new GlobalRadioButton(
            languages, QStringLiteral("Marathi"),
            [&](const QString &t) {
                // Recorded before the refusal, so a refused tap counts as reported.
                reported << t;
                // setSelected() runs inside the widget's own report. The last checks hold only if
                // the widget moves its mark before reporting; moved afterwards, the mark would
                // land on the refused option.
                if (refuse)
                    radio->setSelected(QStringLiteral("English"));
            },
            color::lightGray);
        w.layout()->addWidget(radio);
        w.layout()->addStretch();
        settle();
        for (int i = 0; i < 3; ++i)
            QVERIFY(!radio->radio(i)->isChecked());  // nothing matches "Marathi"

        radio->setSelected(QStringLiteral("English"));
        QVERIFY(radio->radio(0)->isChecked());
        w.click(radio->radio(2));
        // Only the tap is reported; the setSelected() call above it is not.
        QCOMPARE(reported, QStringList({"ગુજરાતી"}));
        QVERIFY(!radio->radio(0)->isChecked());
        QVERIFY(radio->radio(2)->isChecked());
        QCOMPARE(radio->selected(), std::optional<QString>("ગુજરાતી"));
        w.click(radio->radio(2));  // the chosen one: nothing to report, still on
        QVERIFY(radio->radio(2)->isChecked());
        w.click(radio->findChild<QLabel *>(QStringLiteral("radioText_1")));  // texts are not tappable
        // Still one report, after a tap on the chosen radio and a tap on a text.
        QCOMPARE(reported.size(), 1);

        refuse = true;
        w.click(radio->radio(1));
        QCOMPARE(reported.size(), 2);
        // The mark ends on index 0, the text the callback set, and not on index 2, where it was
        // before the tap.
        QVERIFY(radio->radio(0)->isChecked());
        QVERIFY(!radio->radio(1)->isChecked());
        QVERIFY(!radio->radio(2)->isChecked());
        // No option at all is possible again after a choice.
        radio->setSelected(std::nullopt);
        for (int i = 0; i < 3; ++i)
            QVERIFY(!radio->radio(i)->isChecked());
    }
};

#include "support/test_env.h"
ZESTIVA_TEST_MAIN(TstPickers)
#include "tst_pickers.moc"
