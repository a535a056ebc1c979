#pragma once
// The date and time dialogs the picker fields open (as dialog routes: they never block; a tap
// outside or "CANCEL" closes them without an answer).
//
//   showDatePicker: a month calendar limited to [first, last], drawn in red (0xFFF44336)
//   showTimePicker: hour and minute (with AM/PM on a 12-hour clock)
//
// `onPicked` runs only when the user confirms with "OK".

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QWidget>
#include <functional>

class QCalendarWidget;
class QLabel;
class QSpinBox;

namespace zestiva {

class FilledButton;

// True when times are shown on a 24-hour clock (Clock::twentyFourHours).
bool use24HourClock();
// The interface's time of day: "9:05 AM", "12:30 PM", or "09:05" on a 24-hour clock.
QString timeOfDayText(const QTime &time);

// `picked` (hour and minute, seconds 0) on the calendar day of `value` (today when it has none).
QDateTime timeOnDayOf(const QDateTime &value, const QTime &picked);

class DatePickerDialog : public QWidget {
    Q_OBJECT
public:
    DatePickerDialog(const QDate &initial, const QDate &first, const QDate &last,
                     std::function<void(const QDate &)> onPicked, QWidget *parent = nullptr);
    QCalendarWidget *calendar() const { return m_calendar; }
    // Confirms the selected day ("OK").
    void accept();
    void cancel();

private:
    void refreshHeader();
    QCalendarWidget *m_calendar;
    QLabel *m_headline;
    std::function<void(const QDate &)> m_onPicked;
};

class TimePickerDialog : public QWidget {
    Q_OBJECT
public:
    TimePickerDialog(const QTime &initial, std::function<void(const QTime &)> onPicked, QWidget *parent = nullptr);
    QTime time() const;
    void setTime(const QTime &time);
    void accept();
    void cancel();

private:
    void refreshPeriod();
    QSpinBox *m_hour;
    QSpinBox *m_minute;
    FilledButton *m_am = nullptr;
    FilledButton *m_pm = nullptr;
    bool m_pmOn = false;
    bool m_24h;
    std::function<void(const QTime &)> m_onPicked;
};

void showDatePicker(const QDate &initial, const QDate &first, const QDate &last,
                    std::function<void(const QDate &)> onPicked);
void showTimePicker(const QTime &initial, std::function<void(const QTime &)> onPicked);

}  // namespace zestiva
