#include "views/widget/global_time_field.h"

#include "consts/color.h"
#include "views/widget/picker_dialogs.h"

namespace zestiva {

namespace {

PickerLook timeFieldLook() {
    PickerLook look;
    look.radius = 10;
    look.line = QColor::fromRgba(0xB2CACFD6);
    look.lineWidth = 1.5;
    look.height = 55;
    look.margin = QMargins(2, 2, 2, 4);
    look.labelLeft = 8;
    look.label = normalTextStyle(15, QColor::fromRgba(0xDD000000));
    look.value = normalTextStyle(17, QColor::fromRgba(0xDD000000));
    return look;
}

}  // namespace

GlobalTimeField::GlobalTimeField(Rx<QDateTime> &time, const QString &label,
                                 std::function<void(const QDateTime &)> onChanged, QWidget *parent)
    : PickerField(timeFieldLook(), label, parent), m_time(&time), m_onChanged(std::move(onChanged)) {
    setObjectName(QStringLiteral("GlobalTimeField"));
    connect(&time, &RxNotifier::changed, this, &GlobalTimeField::refresh);
    connect(this, &PickerField::tapped, this, &GlobalTimeField::openPicker);
    refresh();
}

void GlobalTimeField::refresh() { setValueText(timeOfDayText(m_time ? m_time->value().time() : QTime(0, 0))); }

void GlobalTimeField::openPicker() {
    if (!m_time)
        return;
    const QTime t = m_time->value().time().isValid() ? m_time->value().time() : QTime(0, 0);
    QPointer<GlobalTimeField> self(this);
    showTimePicker(QTime(t.hour(), t.minute()), [self](const QTime &picked) {
        if (!self || !self->m_time)
            return;
        const QDateTime value = timeOnDayOf(self->m_time->value(), picked);
        self->m_time->set(value);
        if (self->m_onChanged)
            self->m_onChanged(value);
    });
}

}  // namespace zestiva
