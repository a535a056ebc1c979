/*
 * Builds two time fields over a shared picker look. The bound field hands its value and callback
 * to BoundTimeField and supplies two answers of its own: which text a time shows as, and where the
 * dialog opens. The second field is a fixed snapshot that runs its own dialog, so a pick leaves
 * through the callback and its shown text does not change here.
 */
#include "views/widget/time_picker.h"

#include "consts/color.h"
#include "platform/clock.h"
#include "platform/translator.h"
#include "views/widget/picker_dialogs.h"

namespace zestiva {

namespace {

PickerLook timePickerLook() {
    PickerLook look;
    look.radius = 12;
    look.line = color::border;
    look.lineWidth = 1;
    look.height = 50;
    look.margin = QMargins(2, 2, 2, 4);
    look.labelLeft = 8;
    look.label = normalTextStyle(14, QColor::fromRgba(0xDD000000));
    look.value = normalTextStyle(16, QColor::fromRgba(0xDD000000));
    return look;
}

PickerLook timePickerTwoLook() {
    PickerLook look;
    look.radius = 12;
    look.shadow = BoxShadow{QColor::fromRgba(0x339E9E9E), 5, 2, QPointF(1, 2)};
    look.line = QColor::fromRgba(0xFFE0E0E0);
    look.lineWidth = 1;
    look.height = 50;
    look.margin = QMargins(2, 2, 2, 4);
    look.labelLeft = 12;
    look.label = normalTextStyle(14, QColor::fromRgba(0xDD000000));
    look.value = mediumTextStyle(14, color::TextGrey);
    return look;
}

}  // namespace

GlobalTimePicker::GlobalTimePicker(Rx<QDateTime> &time, const QString &label,
                                   std::function<void(const QDateTime &)> onChanged, QWidget *parent)
    : BoundTimeField(timePickerLook(), time, label, std::move(onChanged), parent) {
    setObjectName(QStringLiteral("GlobalTimePicker"));
    // By now the object is a GlobalTimePicker, so virtual calls reach its own shownText(); during
    // the base constructor they would not.
    refresh();
}

QString GlobalTimePicker::shownText(const QTime &t) const {
    // Validity is tested first because an invalid QTime reports hour -1, which would pass as set.
    // Seconds are ignored: 00:00:45 still counts as not set.
    const bool set = t.isValid() && (t.hour() != 0 || t.minute() != 0);
    return set ? timeOfDayText(t) : trKey(QStringLiteral("Select Time"));
}

QTime GlobalTimePicker::initialTime() const {
    const QTime t = currentTime();
    if (t.isValid() && t.hour() != 0)
        return QTime(t.hour(), t.minute());
    const QTime now = Clock::now().time();
    return QTime(now.hour(), now.minute());
}

GlobalTimePickerTwo::GlobalTimePickerTwo(bool enabled, std::optional<QDateTime> time, const QString &label,
                                         std::function<void(const QDateTime &)> onChanged, QWidget *parent)
    : PickerField(timePickerTwoLook(), label, parent),
      m_enabled(enabled),
      m_time(std::move(time)),
      m_onChanged(std::move(onChanged)) {
    setObjectName(QStringLiteral("GlobalTimePickerTwo"));
    if (!m_enabled)
        setCursor(Qt::ArrowCursor);
    setValueText(m_time ? timeOfDayText(m_time->time()) : QStringLiteral("Select Time"));
    connect(this, &PickerField::tapped, this, &GlobalTimePickerTwo::openPicker);
}

void GlobalTimePickerTwo::openPicker() {
    if (!m_enabled)
        return;
    const QTime now = Clock::now().time();
    const QTime initial =
        m_time ? QTime(m_time->time().hour(), m_time->time().minute()) : QTime(now.hour(), now.minute());
    // Copied so that the lambda does not touch this field, which the caller may have replaced
    // before the pick arrives.
    auto onChanged = m_onChanged;
    showTimePicker(initial, [onChanged](const QTime &picked) {
        // The day is read when the pick arrives, and the day of m_time is dropped: a field built
        // with 3 May 18:30, picked as 19:15 on 10 May, passes 10 May 19:15:00.
        if (onChanged)
            onChanged(QDateTime(Clock::today(), QTime(picked.hour(), picked.minute(), 0)));
    });
}

}  // namespace zestiva
