/*
 * Draws one month as a Sunday-first grid of days and handles the mouse and keyboard on it.
 * m_focused decides the month shown and, through rowCount, the height; m_selected is the chosen
 * day and m_keyDay the one the keyboard is on. Cells and clicks are both worked out from
 * firstShown and gridRect, so a change to either moves drawing and hit testing together. Clicks
 * and Enter or Space end in chooseDay, while the arrow keys only move the keyboard's day.
 * setFocusedDay emits nothing: page, moveKeyboardDay and chooseDay emit pageChanged themselves.
 */
#include "views/widget/month_calendar.h"

#include "consts/decoration.h"
#include "platform/clock.h"
#include "views/widget/focus_ring.h"
#include "views/widget/material_icon.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace zestiva {

namespace {

const QColor kTodayFill = QColor::fromRgba(0xFFFF9800);  // orange
const QColor kSelectedFill = QColor::fromRgba(0xFF2196F3);  // blue
const QColor kDayText = QColor::fromRgba(0xFF0D0D0D);
const QColor kOutsideText = QColor::fromRgba(0xFFAEAEAE);
const QColor kDisabledText = QColor::fromRgba(0xFFD6D6D6);
const QColor kWeekdayText = QColor::fromRgba(0xFF4F4F4F);
const QColor kGreenBadge = QColor::fromRgba(0xFF4CAF50);
const QColor kRedBadge = QColor::fromRgba(0xFFF44336);
const QColor kKeyRing = QColor(0x4F, 0x84, 0xE0);  // the focus ring's colour (focus_ring.h)

// The interface's typeface: medium for texts, semi-bold where the weight asks for more.
QFont pixelFont(const QFont &, int px, int weight) {
    // Only two faces are used: Normal and Medium both take the medium one, and DemiBold or heavier
    // takes the semi-bold.
    return styleFont(weight >= QFont::DemiBold ? fonts::semiBold : fonts::medium, weight, px);
}

}  // namespace

// An invalid day stands for today. The day is brought into the calendar's range before it is cut
// to the first of its month, so a day past the end gives the last month rather than one outside
// the range.
QDate firstOfMonthInRange(const QDate &day) {
    QDate d = day.isValid() ? day : Clock::today();
    d = qBound(MonthCalendar::firstDay(), d, MonthCalendar::lastDay());
    return QDate(d.year(), d.month(), 1);
}

MonthCalendar::MonthCalendar(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("monthCalendar"));
    setAttribute(Qt::WA_Hover);
    // The days take Tab (first, then the two arrows): the keyboard's day is ringed.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const QDate now = Clock::today();
    // The month shown is held within the range, but the selection is today as it is; outside the
    // range it would simply not be drawn.
    m_focused = qBound(firstDay(), now, lastDay());
    m_selected = now;
    auto makeArrow = [this](const QString &name, char16_t glyph) {
        auto *b = new QToolButton(this);
        b->setObjectName(name);
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        // Reached by Tab (the mouse leaves the focus where it is), ringed while focused.
        b->setFocusPolicy(Qt::TabFocus);
        b->setFixedSize(36, 36);
        b->setIconSize(QSize(26, 26));
        QIcon icon;
        icon.addPixmap(materialIconPixmap(glyph, 26, QColor::fromRgba(0xFF0D0D0D)), QIcon::Normal);
        // updateArrows disables an arrow at the end of the range, and Qt then picks this paler
        // symbol.
        icon.addPixmap(materialIconPixmap(glyph, 26, kDisabledText), QIcon::Disabled);
        b->setIcon(icon);
        b->setStyleSheet(
            QStringLiteral("QToolButton { border: none; border-radius: 18px; background: transparent; }"
                           "QToolButton:hover { background: rgba(79, 132, 224, 28); }"
                           "QToolButton:pressed { background: rgba(79, 132, 224, 56); }"));
        showFocusRing(b, 18);
        return b;
    };
    m_prev = makeArrow(QStringLiteral("calendarPrevious"), mi::chevron_left);
    m_next = makeArrow(QStringLiteral("calendarNext"), mi::chevron_right);
    connect(m_prev, &QToolButton::clicked, this, &MonthCalendar::previousMonth);
    connect(m_next, &QToolButton::clicked, this, &MonthCalendar::nextMonth);
    updateArrows();
}

// Shows the month of `day`, clamped to the range, with today used for an invalid day. The
// selection and the keyboard's day stay as they are, and no signal is sent, so a caller that sets
// the month from outside gets no pageChanged back.
void MonthCalendar::setFocusedDay(const QDate &day) {
    const QDate d = qBound(firstDay(), day.isValid() ? day : Clock::today(), lastDay());
    if (d == m_focused)
        return;
    const int oldRows = rowCount();
    m_focused = d;
    // The size hint depends on the number of weeks, so the layout has to ask for it again when a
    // month with five rows gives way to one with six.
    if (rowCount() != oldRows)
        updateGeometry();
    updateArrows();
    update();
}

// Neither turns to the month of `day` nor emits daySelected. An invalid day clears the selection,
// since it equals no day of the grid.
void MonthCalendar::setSelectedDay(const QDate &day) {
    m_selected = day;
    update();
}

QDate MonthCalendar::today() const { return Clock::today(); }

void MonthCalendar::setBadgeSource(BadgeSource source) {
    m_badges = std::move(source);
    update();
}

// Called for each visible day on every repaint, up to 42 times, so the source should answer
// quickly. Without a source no day has badges.
QList<CalendarBadgeRow> MonthCalendar::badgesOf(const QDate &day) const {
    return m_badges ? m_badges(day) : QList<CalendarBadgeRow>{};
}

QDate MonthCalendar::firstShown() const {
    const QDate first(m_focused.year(), m_focused.month(), 1);
    // Qt numbers Monday 1 to Sunday 7, so the remainder by 7 is the count of days since Sunday. A
    // month that starts on a Wednesday (3) begins its grid three days earlier; one that starts on
    // a Sunday (7, giving 0) begins on its own first day.
    return first.addDays(-(first.dayOfWeek() % 7));  // back to Sunday
}

int MonthCalendar::rowCount() const {
    const QDate first(m_focused.year(), m_focused.month(), 1);
    const int lead = first.dayOfWeek() % 7;
    // Adding 6 rounds up to whole weeks. A 31-day month starting on Saturday gives (6 + 31 + 6) /
    // 7 = 6 rows; a 28-day one starting on Sunday gives (0 + 28 + 6) / 7 = 4.
    return (lead + first.daysInMonth() + 6) / 7;
}

QList<QDate> MonthCalendar::visibleDays() const {
    QList<QDate> days;
    const QDate start = firstShown();
    for (int i = 0; i < rowCount() * 7; ++i)
        days.append(start.addDays(i));
    return days;
}

QString MonthCalendar::title() const {
    // The locale is fixed, so the title is in English whatever the system's language, like the
    // weekday names in paintEvent.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(m_focused, QStringLiteral("MMMM yyyy"));
}

QRect MonthCalendar::gridRect() const {
    const int top = kHeaderHeight + kWeekdayHeight;
    return QRect(8, top, width() - 16, rowCount() * kRowHeight);
}

// Returns an empty rectangle for a day that is not in the grid shown.
QRect MonthCalendar::dayRect(const QDate &day) const {
    const qint64 index = firstShown().daysTo(day);
    if (index < 0 || index >= rowCount() * 7)
        return {};
    const QRect grid = gridRect();
    const int col = int(index % 7);
    const int row = int(index / 7);
    // Both edges are computed from the full width, so neighbouring cells meet without gaps and the
    // rounding is spread over the row. At a widget width of 440 the grid is 424 wide: the first
    // cell runs from 8 to 68 (60 wide) and the second from 68 to 129 (61 wide).
    const int x0 = grid.left() + grid.width() * col / 7;
    const int x1 = grid.left() + grid.width() * (col + 1) / 7;
    return QRect(x0, grid.top() + row * kRowHeight, x1 - x0, kRowHeight);
}

// Gives an invalid date outside the grid, which the mouse handlers take as "no day". Days of the
// neighbouring months that fill up the grid are returned like any other.
QDate MonthCalendar::dayAt(const QPoint &pos) const {
    const QRect grid = gridRect();
    if (!grid.contains(pos) || grid.width() <= 0)
        return {};
    const int col = qBound(0, (pos.x() - grid.left()) * 7 / grid.width(), 6);
    const int row = (pos.y() - grid.top()) / kRowHeight;
    return firstShown().addDays(row * 7 + col);
}

// Compares whole months: the first of the month shown must lie after the first allowed day, or
// there is nothing earlier to turn to.
bool MonthCalendar::canGoBack() const { return QDate(m_focused.year(), m_focused.month(), 1) > firstDay(); }

bool MonthCalendar::canGoForward() const {
    return QDate(m_focused.year(), m_focused.month(), 1).addMonths(1) <= lastDay();
}

void MonthCalendar::previousMonth() {
    if (canGoBack())
        page(-1);
}

void MonthCalendar::nextMonth() {
    if (canGoForward())
        page(1);
}

void MonthCalendar::page(int months) {
    // Read before the month changes, because keyboardDay only accepts days of the month shown.
    const QDate keyDay = keyboardDay();
    setFocusedDay(firstOfMonthInRange(QDate(m_focused.year(), m_focused.month(), 1).addMonths(months)));
    // The keyboard's day goes along, on the same date of the new month where it has one.
    const QDate first(m_focused.year(), m_focused.month(), 1);
    // Turning from 31 January to a February of 28 days takes min(31, 28) - 1 = 27 days from the
    // 1st, which is the 28th.
    m_keyDay = qBound(firstDay(), first.addDays(qMin(keyDay.day(), first.daysInMonth()) - 1), lastDay());
    emit pageChanged(m_focused);
}

// The day the keys act on and the ring surrounds: the last one reached by key or click, else the
// selected day, else today, each only if it is enabled and in the month shown. Otherwise it is the
// first of the month. A stale m_keyDay from another month therefore needs no resetting.
QDate MonthCalendar::keyboardDay() const {
    const auto inMonth = [this](const QDate &d) {
        return d.isValid() && d.year() == m_focused.year() && d.month() == m_focused.month() && isEnabledDay(d);
    };
    if (inMonth(m_keyDay))
        return m_keyDay;
    if (inMonth(m_selected))
        return m_selected;
    if (inMonth(today()))
        return today();
    return qBound(firstDay(), QDate(m_focused.year(), m_focused.month(), 1), lastDay());
}

// A step onto a disabled day is refused and the ring stays put. A step into another month turns
// the page, but selects nothing.
void MonthCalendar::moveKeyboardDay(const QDate &to) {
    if (!isEnabledDay(to))
        return;
    m_keyDay = to;
    if (to.year() != m_focused.year() || to.month() != m_focused.month()) {
        setFocusedDay(QDate(to.year(), to.month(), 1));
        emit pageChanged(m_focused);
    }
    update();
}

void MonthCalendar::chooseDay(const QDate &day) {
    if (!isEnabledDay(day))
        return;
    // Must be worked out before setFocusedDay, which changes the month it is compared with.
    const bool otherMonth = day.month() != m_focused.month() || day.year() != m_focused.year();
    m_selected = day;
    m_keyDay = day;
    setFocusedDay(day);
    // setFocusedDay returns early when `day` is already the focused one, yet the selection may
    // still have changed and needs drawing.
    update();
    // Sent after all the state is updated, so a handler that asks the calendar sees the new day.
    // For a day of another month daySelected comes first, then pageChanged.
    emit daySelected(day, day);
    if (otherMonth)
        emit pageChanged(day);
}

void MonthCalendar::keyPressEvent(QKeyEvent *event) {
    const QDate day = keyboardDay();
    switch (event->key()) {
    case Qt::Key_Left:
        moveKeyboardDay(day.addDays(-1));
        break;
    case Qt::Key_Right:
        moveKeyboardDay(day.addDays(1));
        break;
    case Qt::Key_Up:
        moveKeyboardDay(day.addDays(-7));
        break;
    case Qt::Key_Down:
        moveKeyboardDay(day.addDays(7));
        break;
    case Qt::Key_PageUp:
        previousMonth();
        break;
    case Qt::Key_PageDown:
        nextMonth();
        break;
    case Qt::Key_Home:
        moveKeyboardDay(QDate(day.year(), day.month(), 1));
        break;
    case Qt::Key_End:
        moveKeyboardDay(QDate(day.year(), day.month(), day.daysInMonth()));
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        chooseDay(day);
        break;
    default:
        // Other keys go to the base class, which leaves them to the parent. The keys handled above
        // are accepted even when they change nothing, such as Page Up in the first month.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void MonthCalendar::focusInEvent(QFocusEvent *event) {
    update();
    QWidget::focusInEvent(event);
}

void MonthCalendar::focusOutEvent(QFocusEvent *event) {
    update();
    QWidget::focusOutEvent(event);
}

void MonthCalendar::updateArrows() {
    m_prev->setEnabled(canGoBack());
    m_next->setEnabled(canGoForward());
}

// The height follows the number of weeks, with 8 left free below the grid; the fixed vertical size
// policy makes layouts keep to it.
QSize MonthCalendar::sizeHint() const { return {440, kHeaderHeight + kWeekdayHeight + rowCount() * kRowHeight + 8}; }

QSize MonthCalendar::minimumSizeHint() const {
    return {300, kHeaderHeight + kWeekdayHeight + rowCount() * kRowHeight + 8};
}

void MonthCalendar::resizeEvent(QResizeEvent *) {
    // The arrows are in no layout, so they are placed by hand at each resize, centred in the
    // header and 12 from the sides.
    const int y = (kHeaderHeight - m_prev->height()) / 2;
    m_prev->move(12, y);
    m_next->move(width() - 12 - m_next->width(), y);
}

void MonthCalendar::mousePressEvent(QMouseEvent *event) {
    const QDate day = dayAt(event->position().toPoint());
    if (!day.isValid()) {
        event->ignore();  // not a control of the calendar: the parent may take it
        return;
    }
    // Only the day is noted here; whether the button was the left one and the day is enabled is
    // checked on release.
    m_pressedDay = day;
    event->accept();
}

void MonthCalendar::mouseReleaseEvent(QMouseEvent *event) {
    const QDate day = dayAt(event->position().toPoint());
    const QDate pressed = m_pressedDay;
    // Cleared whatever follows, so that one press can choose at most one day.
    m_pressedDay = {};
    if (!pressed.isValid()) {
        event->ignore();
        return;
    }
    event->accept();
    // Moving to another day or off the grid before letting go cancels the click.
    if (day != pressed || event->button() != Qt::LeftButton)
        return;
    chooseDay(day);
}

void MonthCalendar::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Header: the month's title between the arrows.
    p.setFont(pixelFont(font(), 17, QFont::DemiBold));
    p.setPen(kDayText);
    // Each arrow takes 12 + 36 = 48 at its side, so starting at 56 leaves 8 between it and the
    // title.
    p.drawText(QRect(56, 0, width() - 112, kHeaderHeight), Qt::AlignCenter, title());

    // Weekday names, Sunday first.
    const QRect grid = gridRect();
    p.setFont(pixelFont(font(), 13, QFont::Medium));
    p.setPen(kWeekdayText);
    static const char *names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int c = 0; c < 7; ++c) {
        const int x0 = grid.left() + grid.width() * c / 7;
        const int x1 = grid.left() + grid.width() * (c + 1) / 7;
        p.drawText(QRect(x0, kHeaderHeight, x1 - x0, kWeekdayHeight), Qt::AlignCenter, QString::fromLatin1(names[c]));
    }

    for (const QDate &day : visibleDays())
        paintDay(p, day, dayRect(day));

    if (hasFocus()) {
        // Drawn after all the days, so that no neighbouring cell's circle or badges cover the
        // ring.
        const QRect cell = dayRect(keyboardDay());
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kKeyRing, 2));
        p.drawRoundedRect(QRectF(cell).adjusted(2, 1, -2, -1), 8, 8);
    }
}

void MonthCalendar::paintDay(QPainter &p, const QDate &day, const QRect &cell) const {
    const bool inMonth = day.month() == m_focused.month() && day.year() == m_focused.year();
    const bool selected = day == m_selected;
    const bool isToday = day == today();
    // At most 34 across, less in a small cell: a cell 30 wide and at least 32 high gives a circle
    // of 24.
    const int d = qMin(34, qMin(cell.width() - 6, cell.height() - 8));
    const QRectF circle(cell.center().x() - d / 2.0 + 0.5, cell.top() + 4, d, d);

    QColor text = inMonth ? kDayText : kOutsideText;
    if (!isEnabledDay(day))
        text = kDisabledText;
    // A selected day is blue even when it is today. White replaces the grey of outside or disabled
    // days here, to be read on the fill.
    if (selected || isToday) {
        p.setPen(Qt::NoPen);
        p.setBrush(selected ? kSelectedFill : kTodayFill);
        p.drawEllipse(circle);
        text = Qt::white;
    }
    p.setPen(text);
    p.setFont(pixelFont(font(), 15, (selected || isToday) ? QFont::DemiBold : QFont::Normal));
    p.drawText(circle, Qt::AlignCenter, QString::number(day.day()));

    const QList<CalendarBadgeRow> rows = badgesOf(day);
    if (!rows.isEmpty())
        paintBadges(p, rows, cell);
}

void MonthCalendar::paintBadges(QPainter &p, const QList<CalendarBadgeRow> &rows, const QRect &cell) const {
    QFont f = pixelFont(font(), 9, QFont::DemiBold);
    p.setFont(f);
    const QFontMetricsF fm(f);
    const qreal h = fm.height() + 2;  // 1 above and 1 below the text
    p.save();
    // Rows that do not fit are cut off at the cell's edge instead of running into the day above.
    // The save and restore around this keep the clip from affecting the next day painted.
    p.setClipRect(cell);
    // The column of rows sits 1 above the cell's lower edge; the last entry is the lowest row.
    qreal bottom = cell.bottom() - 1;
    // Rows are stacked upwards from the last, so when there are too many it is the first ones that
    // get cut off.
    for (int i = int(rows.size()) - 1; i >= 0; --i) {
        const CalendarBadgeRow &row = rows[i];
        // A row is [green] gap-of-3 [red], centred; the gap stays when a badge is left out.
        const qreal greenWidth = row.confirmed ? fm.horizontalAdvance(*row.confirmed) + 8 : 0;
        const qreal redWidth = row.notConfirmed ? fm.horizontalAdvance(*row.notConfirmed) + 8 : 0;
        const qreal rowHeight = h + (row.confirmed ? 1 : 0);  // the green badge keeps 1 below
        const qreal top = bottom - rowHeight;
        // Half a pixel makes up for QRect::center being rounded down from the last pixel. With
        // both badges 20 wide the row takes 43, so it starts 21.5 left of the middle; a red badge
        // alone sits 1.5 right of it because of the gap kept.
        const qreal left = cell.center().x() + 0.5 - (greenWidth + 3 + redWidth) / 2.0;
        auto badge = [&](const QRectF &r, const QString &text, const QColor &fill) {
            QPainterPath path;
            path.addRoundedRect(r, 4, 4);
            p.fillPath(path, fill);
            p.setPen(Qt::white);
            p.drawText(r, Qt::AlignCenter, text);
        };
        if (row.confirmed)
            badge(QRectF(left, top, greenWidth, h), *row.confirmed, kGreenBadge);
        if (row.notConfirmed)
            badge(QRectF(left + greenWidth + 3, top, redWidth, h), *row.notConfirmed, kRedBadge);
        bottom = top;
    }
    p.restore();
}

}  // namespace zestiva
