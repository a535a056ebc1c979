/*
 * Builds the date and time pickers and reports the chosen value through a callback.
 * showDatePicker() and showTimePicker() create a dialog and hand it to presentDialog(); the row
 * made by actionRow() ends it through accept() or cancel(), which both remove it through the
 * Navigator. accept() reads the widgets and copies the callback before that removal and runs the
 * callback last, while cancel() reports nothing. The widgets hold the choice: the calendar's
 * selected day, or the two number fields together with m_pmOn on a 12-hour clock.
 */
#include "views/widget/picker_dialogs.h"
#include "views/widget/focus_ring.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "platform/clock.h"
#include "platform/navigator.h"
#include "platform/translator.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_dialogs.h"
#include "views/widget/plain_label.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

namespace zestiva {

namespace {

// A flat text button of the dialogs ("CANCEL", "OK").
QPushButton *textButton(const QString &objectName, const QString &text, const QColor &color, QWidget *parent) {
    auto *b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumSize(64, 36);
    // HexArgb keeps the alpha of 20 in the hover colour; plain name() drops it, and the hover fill
    // would hide the text, which has the same colour.
    b->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 0 12px; %2 }"
                                    "QPushButton:hover { background: %3; border-radius: 4px; }")
                         .arg(color.name(), mediumTextStyle(14).css(),
                              QColor(color.red(), color.green(), color.blue(), 20).name(QColor::HexArgb)));
    showFocusRing(b, 4, color);
    return b;
}

// The white rounded card the two dialogs are drawn on.
class Card : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(rect()), 4, 4);
    }
};

// A number field that shows two digits (05) when asked to.
class TimeSpin : public QSpinBox {
public:
    TimeSpin(bool twoDigits, QWidget *parent) : QSpinBox(parent), m_twoDigits(twoDigits) {}

protected:
    // Changes the display only: 5 reads as 05 with two digits and as 5 without, and value() is 5
    // in both cases.
    QString textFromValue(int value) const override {
        return m_twoDigits ? QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')) : QString::number(value);
    }

private:
    bool m_twoDigits;
};

// The coloured head of the date dialog, its top corners rounded like the card's.
class DialogHead : public QWidget {
public:
    DialogHead(const QColor &color, QWidget *parent) : QWidget(parent), m_color(color) {}

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        p.drawRoundedRect(QRectF(rect()), 4, 4);
        // The rounded rectangle rounds all four corners; this square lower half covers the bottom
        // two, so the head meets the card below in a straight edge.
        p.drawRect(QRectF(0, height() / 2.0, width(), height() / 2.0));
    }

private:
    QColor m_color;
};

// The "CANCEL" / "OK" row at the foot of a picker dialog.
template <typename Dialog>
QHBoxLayout *actionRow(Dialog *dialog, QWidget *card, const QColor &color) {
    // Created without a parent: the caller's addLayout() takes ownership of the row, while the
    // buttons already belong to the card.
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    auto *cancelButton = textButton(QStringLiteral("pickerCancel"), trKey(QStringLiteral("CANCEL")), color, card);
    auto *okButton = textButton(QStringLiteral("pickerOk"), trKey(QStringLiteral("OK")), color, card);
    okButton->setProperty(Navigator::defaultButtonProperty, true);
    row->addWidget(cancelButton);
    row->addWidget(okButton);
    // The two dialogs derive straight from QWidget and share no base with these slots, so the
    // template parameter supplies the class whose cancel() and accept() are connected.
    QObject::connect(cancelButton, &QPushButton::clicked, dialog, &Dialog::cancel);
    QObject::connect(okButton, &QPushButton::clicked, dialog, &Dialog::accept);
    return row;
}

// Callers treat the dialog as gone after this call and use nothing but their own locals.
void closeDialogOf(QWidget *w) { Navigator::instance().remove(w); }

}  // namespace

bool use24HourClock() { return Clock::twentyFourHours(); }

// An invalid time reads as midnight, 00:00 or 12:00 AM. A time of 13:05 gives 13:05 or 1:05 PM;
// the C locale keeps that form whatever the system language is.
QString timeOfDayText(const QTime &time) {
    const QTime t = time.isValid() ? time : QTime(0, 0);
    if (use24HourClock())
        return QLocale::c().toString(t, QStringLiteral("HH:mm"));
    return QLocale::c().toString(t, QStringLiteral("h:mm AP"));
}

DatePickerDialog::DatePickerDialog(const QDate &initial, const QDate &first, const QDate &last,
                                   std::function<void(const QDate &)> onPicked, QWidget *parent)
    : QWidget(parent), m_onPicked(std::move(onPicked)) {
    setObjectName(QStringLiteral("datePickerDialog"));
    const QColor red = palette::red;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new DialogHead(red, this);
    auto *headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(24, 16, 24, 16);
    auto *caption = new PlainLabel(trKey(QStringLiteral("SELECT DATE")), header);
    mediumTextStyle(12, QColor(255, 255, 255, 200)).applyTo(caption);
    m_headline = new PlainLabel(header);
    m_headline->setObjectName(QStringLiteral("datePickerHeadline"));
    normalTextStyle(30, color::White).applyTo(m_headline);
    headerColumn->addWidget(caption);
    headerColumn->addWidget(m_headline);
    column->addWidget(header);

    auto *card = new Card(this);
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(12, 8, 12, 8);
    m_calendar = new QCalendarWidget(card);
    m_calendar->setObjectName(QStringLiteral("datePickerCalendar"));
    m_calendar->setDateRange(first, last);
    // An initial day outside the range moves to the nearer bound: with 2020-01-01 to 2030-12-31,
    // 2035-05-01 opens on 2030-12-31. std::clamp requires that first is not after last.
    m_calendar->setSelectedDate(std::clamp(initial.isValid() ? initial : QDate::currentDate(), first, last));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setGridVisible(false);
    m_calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    m_calendar->setFirstDayOfWeek(Qt::Sunday);
    // QCalendarWidget draws Saturday and Sunday in red by default; this format replaces that
    // colour.
    QTextCharFormat weekend;
    weekend.setForeground(QColor::fromRgba(0xDD000000));
    m_calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
    m_calendar->setWeekdayTextFormat(Qt::Sunday, weekend);
    QTextCharFormat head;
    head.setForeground(QColor::fromRgba(0x99000000));
    m_calendar->setHeaderTextFormat(head);
    m_calendar->setFont(normalTextStyle(14).font);
    // The names beginning with qt_calendar_ are the ones Qt gives the calendar's inner widgets, so
    // these rules work only while they match Qt's own names.
    m_calendar->setStyleSheet(QStringLiteral(
        "QCalendarWidget QWidget#qt_calendar_navigationbar { background: white; }"
        "QCalendarWidget QToolButton { color: #DD000000; background: transparent; border: none;"
        "  font-weight: 600; padding: 4px 8px; }"
        "QCalendarWidget QToolButton::menu-indicator { image: none; }"
        "QCalendarWidget QToolButton#qt_calendar_prevmonth { qproperty-icon: url(:/assets/icons/chevron_left.svg); }"
        "QCalendarWidget QToolButton#qt_calendar_nextmonth { qproperty-icon: url(:/assets/icons/chevron_right.svg); }"
        "QCalendarWidget QAbstractItemView { selection-background-color: #F44336;"
        "  selection-color: white; background: white; outline: 0; }"
        "QCalendarWidget QAbstractItemView:disabled { color: #61000000; }"));
    m_calendar->setMinimumSize(320, 260);

    cardColumn->addWidget(m_calendar);
    cardColumn->addLayout(actionRow(this, card, red));
    column->addWidget(card);
    // The days take the keyboard: arrows move the day, Enter picks it, Esc cancels.
    setFocusProxy(m_calendar);
    // Qt emits activated for Enter and for a double click on a day, so both confirm without the OK
    // button. The date it carries is ignored because accept() reads the selected day.
    connect(m_calendar, &QCalendarWidget::activated, this, [this] { accept(); });
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, &DatePickerDialog::refreshHeader);
    // The initial day was selected before selectionChanged was connected, so the first headline
    // has to be set by hand.
    refreshHeader();
}

// The C locale gives English names: 2024-03-05 reads "Tue, Mar 5".
void DatePickerDialog::refreshHeader() {
    m_headline->setText(QLocale::c().toString(m_calendar->selectedDate(), QStringLiteral("ddd, MMM d")));
}

// The day and the callback are copied first because the dialog must not be touched once it is
// removed. The callback runs after the removal, so whatever it opens comes after this dialog has
// been taken away.
void DatePickerDialog::accept() {
    const QDate day = m_calendar->selectedDate();
    auto onPicked = m_onPicked;
    closeDialogOf(this);
    if (onPicked && day.isValid())
        onPicked(day);
}

void DatePickerDialog::cancel() { closeDialogOf(this); }

// The clock format is read once into m_24h, so the hour range, the AM and PM buttons and the
// conversions in time() and setTime() agree for the life of the dialog.
TimePickerDialog::TimePickerDialog(const QTime &initial, std::function<void(const QTime &)> onPicked, QWidget *parent)
    : QWidget(parent), m_24h(use24HourClock()), m_onPicked(std::move(onPicked)) {
    setObjectName(QStringLiteral("timePickerDialog"));
    const QColor primary = palette::primary;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *card = new Card(this);
    column->addWidget(card);
    auto *inner = new QVBoxLayout(card);
    inner->setContentsMargins(24, 20, 16, 8);
    inner->setSpacing(12);
    auto *caption = new PlainLabel(trKey(QStringLiteral("SELECT TIME")), card);
    mediumTextStyle(12, QColor::fromRgba(0x99000000)).applyTo(caption);
    inner->addWidget(caption);

    auto makeSpin = [&](const QString &name, int lo, int hi, bool twoDigits) {
        auto *s = new TimeSpin(twoDigits, card);
        s->setObjectName(name);
        s->setRange(lo, hi);
        // Stepping past an end continues at the other, but nothing carries over: minute 59 steps
        // to 00 and leaves the hour alone, and hour 11 steps to 12 without switching between AM
        // and PM.
        s->setWrapping(true);
        s->setButtonSymbols(QAbstractSpinBox::NoButtons);
        s->setAlignment(Qt::AlignCenter);
        s->setFixedSize(96, 72);
        s->setFont(normalTextStyle(44).font);
        s->setStyleSheet(QStringLiteral("QSpinBox { background: %1; border: none; border-radius: 8px; color: %2; }"
                                        "QSpinBox:focus { background: %3; color: %4; }")
                             .arg(QColor::fromRgba(0xFFEEEEEE).name(),
                                  QColor::fromRgba(0xDD000000).name(QColor::HexArgb),
                                  QColor::fromRgba(0xFFE3F2FD).name(), primary.name()));
        return s;
    };
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    // The hour runs from 0 to 23 with two digits, or from 1 to 12 without a leading zero; the
    // minute has two digits in both formats.
    m_hour = makeSpin(QStringLiteral("timeHour"), m_24h ? 0 : 1, m_24h ? 23 : 12, m_24h);
    m_minute = makeSpin(QStringLiteral("timeMinute"), 0, 59, true);
    auto *colon = new PlainLabel(QStringLiteral(":"), card);
    normalTextStyle(44, QColor::fromRgba(0xDD000000)).applyTo(colon);
    row->addWidget(m_hour);
    row->addWidget(colon);
    row->addWidget(m_minute);
    if (!m_24h) {
        auto *period = new QVBoxLayout;
        period->setSpacing(4);
        m_am = new FilledButton(QStringLiteral("AM"), primary, card);
        m_am->setObjectName(QStringLiteral("timeAm"));
        m_pm = new FilledButton(QStringLiteral("PM"), primary, card);
        m_pm->setObjectName(QStringLiteral("timePm"));
        for (FilledButton *b : {m_am, m_pm}) {
            b->setRadius(6);
            b->setMinimumButtonSize(QSize(56, 34));
        }
        // AM and PM change only m_pmOn. The hour field keeps its number, so a 3 stays on screen
        // and time() reads it as 3 or as 15.
        connect(m_am, &QAbstractButton::clicked, this, [this] {
            m_pmOn = false;
            refreshPeriod();
        });
        connect(m_pm, &QAbstractButton::clicked, this, [this] {
            m_pmOn = true;
            refreshPeriod();
        });
        period->addWidget(m_am);
        period->addWidget(m_pm);
        row->addSpacing(10);
        row->addLayout(period);
    }
    row->addStretch(1);
    inner->addLayout(row);

    inner->addLayout(actionRow(this, card, primary));
    // Comes last because setTime() writes to the fields and, on a 12-hour clock, recolours the
    // buttons, which must exist by then.
    setTime(initial.isValid() ? initial : QTime(0, 0));
}

// On a 12-hour clock the remainder turns 12 into 0 before the afternoon's 12 hours are added: 12
// AM gives 0, 12 PM gives 12 and 7 PM gives 7 + 12 = 19. Seconds are zero.
QTime TimePickerDialog::time() const {
    int h = m_hour->value();
    if (!m_24h)
        h = (h % 12) + (m_pmOn ? 12 : 0);
    return QTime(h, m_minute->value());
}

// The reverse of time(), for a valid time; the constructor replaces an invalid one with midnight
// before calling.
void TimePickerDialog::setTime(const QTime &time) {
    if (m_24h) {
        m_hour->setValue(time.hour());
    } else {
        // Hours 0 and 12 both leave 0 here and are shown as 12, told apart by m_pmOn; hour 15 is
        // shown as 3 with PM on.
        const int h12 = time.hour() % 12;
        m_hour->setValue(h12 == 0 ? 12 : h12);
        m_pmOn = time.hour() >= 12;
        refreshPeriod();
    }
    m_minute->setValue(time.minute());
}

// Recolours both buttons from m_pmOn, so it has to follow each change of that flag. The active
// half gets the primary fill with white text, the other a grey fill with darker text.
void TimePickerDialog::refreshPeriod() {
    if (!m_am)
        return;
    const QColor on = palette::primary;
    const QColor off = QColor::fromRgba(0xFFEEEEEE);
    m_am->setFill(m_pmOn ? off : on);
    m_pm->setFill(m_pmOn ? on : off);
    m_am->setLabelStyle(mediumTextStyle(14, m_pmOn ? QColor::fromRgba(0x99000000) : QColor(Qt::white)));
    m_pm->setLabelStyle(mediumTextStyle(14, m_pmOn ? QColor(Qt::white) : QColor::fromRgba(0x99000000)));
}

// Same order as in the date dialog: read, copy, remove, report. No validity check is needed, since
// the field ranges keep the hour within 0 to 23 and the minute within 0 to 59.
void TimePickerDialog::accept() {
    const QTime picked = time();
    auto onPicked = m_onPicked;
    closeDialogOf(this);
    if (onPicked)
        onPicked(picked);
}

void TimePickerDialog::cancel() { closeDialogOf(this); }

// Keeps the day of value and replaces its time, with seconds set to zero: 2024-03-05 08:15:42 with
// 09:30 picked gives 2024-03-05 09:30:00. A value without a valid date falls on today. The result
// is built as local time.
QDateTime timeOnDayOf(const QDateTime &value, const QTime &picked) {
    const QDate day = value.date().isValid() ? value.date() : Clock::today();
    return QDateTime(day, QTime(picked.hour(), picked.minute(), 0));
}

// The answer comes only through onPicked, which a cancelled dialog does not call.
void showDatePicker(const QDate &initial, const QDate &first, const QDate &last,
                    std::function<void(const QDate &)> onPicked) {
    presentDialog(new DatePickerDialog(initial, first, last, std::move(onPicked)));
}

// An invalid initial time opens the dialog at midnight.
void showTimePicker(const QTime &initial, std::function<void(const QTime &)> onPicked) {
    presentDialog(new TimePickerDialog(initial, std::move(onPicked)));
}

}  // namespace zestiva
