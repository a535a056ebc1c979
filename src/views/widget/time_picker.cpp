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
    : PickerField(timePickerLook(), label, parent), m_time(&time), m_onChanged(std::move(onChanged)) {
    setObjectName(QStringLiteral("GlobalTimePicker"));
    connect(&time, &RxNotifier::changed, this, &GlobalTimePicker::refresh);
    connect(this, &PickerField::tapped, this, &GlobalTimePicker::openPicker);
    refresh();
}

void GlobalTimePicker::refresh() {
    const QTime t = m_time ? m_time->value().time() : QTime();
    const bool set = t.isValid() && (t.hour() != 0 || t.minute() != 0);
    setValueText(set ? timeOfDayText(t) : trKey(QStringLiteral("Select Time")));
}

QTime GlobalTimePicker::initialTime() const {
    const QTime t = m_time ? m_time->value().time() : QTime();
    if (t.isValid() && t.hour() != 0)
        return QTime(t.hour(), t.minute());
    const QTime now = Clock::now().time();
    return QTime(now.hour(), now.minute());
}

void GlobalTimePicker::openPicker() {
    if (!m_time)
        return;
    QPointer<GlobalTimePicker> self(this);
    showTimePicker(initialTime(), [self](const QTime &picked) {
        if (!self || !self->m_time)
            return;
        const QDateTime value = timeOnDayOf(self->m_time->value(), picked);
        self->m_time->set(value);
        if (self->m_onChanged)
            self->m_onChanged(value);
    });
}

GlobalTimePickerTwo::GlobalTimePickerTwo(bool enabled, std::optional<QDateTime> time, const QString &label,
                                         std::function<void(const QDateTime &)> onChanged, QWidget *parent)
    : PickerField(timePickerTwoLook(), label, parent), m_enabled(enabled), m_time(std::move(time)),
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
    const QTime initial = m_time ? QTime(m_time->time().hour(), m_time->time().minute()) : QTime(now.hour(), now.minute());
    auto onChanged = m_onChanged;
    showTimePicker(initial, [onChanged](const QTime &picked) {
        if (onChanged)
            onChanged(QDateTime(Clock::today(), QTime(picked.hour(), picked.minute(), 0)));
    });
}

}  // namespace zestiva
