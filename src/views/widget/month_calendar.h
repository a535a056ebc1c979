#pragma once
// The month calendar of the dashboard and the calendar lists: one month at a time between
// 2020-01-01 and 2030-12-31, Sunday first, the days of the neighbouring months in the first and
// last rows, today on an orange circle, the selected day white on a blue circle, and under each
// day that has events one row of badges per entry (green: menus confirmed, red: not confirmed).
//
// A tap on a day cell selects it; the arrows of the header page the month and stop at the
// bounds. By keyboard, Tab reaches the two arrows and then the days: the arrow keys move a
// ringed day (into the neighbouring months too), Page Up and Page Down page the month, and Enter
// or Space choose the ringed day as a tap does. Presses that hit neither (the title, the weekday row, the margins) are left to the
// parent, so a card around the calendar can react to them.

#include <QDate>
#include <QList>
#include <QString>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <optional>

namespace zestiva {

// One row of badges under a day: either text may be absent, which hides its badge.
struct CalendarBadgeRow {
    std::optional<QString> confirmed;
    std::optional<QString> notConfirmed;
    bool operator==(const CalendarBadgeRow &) const = default;
};

class MonthCalendar : public QWidget {
    Q_OBJECT
public:
    using BadgeSource = std::function<QList<CalendarBadgeRow>(const QDate &)>;

    explicit MonthCalendar(QWidget *parent = nullptr);

    static QDate firstDay() { return {2020, 1, 1}; }
    static QDate lastDay() { return {2030, 12, 31}; }

    // The month shown is the month of the focused day (kept inside the bounds).
    void setFocusedDay(const QDate &day);
    QDate focusedDay() const { return m_focused; }
    void setSelectedDay(const QDate &day);
    QDate selectedDay() const { return m_selected; }
    // Today as the calendar draws it: the clock's date (Clock fixes it in tests).
    QDate today() const;
    void setBadgeSource(BadgeSource source);
    QList<CalendarBadgeRow> badgesOf(const QDate &day) const;

    // The days on screen, Sunday of the first row to Saturday of the last.
    QList<QDate> visibleDays() const;
    int rowCount() const;
    // Where a day's cell lies (empty when the day is not on screen).
    QRect dayRect(const QDate &day) const;
    QDate dayAt(const QPoint &pos) const;
    bool isEnabledDay(const QDate &day) const { return day >= firstDay() && day <= lastDay(); }
    QString title() const;

    bool canGoBack() const;
    bool canGoForward() const;
    // Pages one month back or forward (nothing at a bound) and reports the new focused day.
    void previousMonth();
    void nextMonth();

    // The day the keyboard is on: ringed while the calendar has the focus; Enter chooses it.
    QDate keyboardDay() const;

    QToolButton *previousButton() const { return m_prev; }
    QToolButton *nextButton() const { return m_next; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int kHeaderHeight = 52;
    static constexpr int kWeekdayHeight = 28;
    static constexpr int kRowHeight = 62;

signals:
    // A day cell was tapped: the day and the day the calendar now focuses (the same day).
    void daySelected(const QDate &day, const QDate &focused);
    // The month changed (arrows, or a tapped day of a neighbouring month): its focused day.
    void pageChanged(const QDate &focused);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void page(int months);
    void chooseDay(const QDate &day);
    void moveKeyboardDay(const QDate &to);
    void updateArrows();
    void paintDay(class QPainter &p, const QDate &day, const QRect &cell) const;
    void paintBadges(class QPainter &p, const QList<CalendarBadgeRow> &rows, const QRect &cell) const;
    QDate firstShown() const;
    QRect gridRect() const;

    QDate m_focused;
    QDate m_selected;
    BadgeSource m_badges;
    QToolButton *m_prev;
    QToolButton *m_next;
    QDate m_pressedDay;
    QDate m_keyDay;  // invalid: the default (the selected day, today or the 1st of the month shown)
};

// The first day of `day`'s month, kept inside the calendar's bounds.
QDate firstOfMonthInRange(const QDate &day);

}  // namespace zestiva
