/*
 * Keeps a picker field in step with an observable date owned by the caller. Each change of the
 * date redraws the text, and a tap opens the calendar, whose answer is written back to the same
 * date. The field therefore never sets its own text after a pick: the change signal does that
 * through refresh. Guarded pointers cover a field or date destroyed while the calendar is open.
 */
#include "views/widget/global_date_picker.h"

#include "consts/color.h"
#include "platform/clock.h"
#include "views/widget/picker_dialogs.h"

namespace zestiva {

GlobalDatePicker::GlobalDatePicker(Rx<QDateTime> &date, const QString &label, qreal fontSize,
                                   std::function<void(const QDateTime &)> onChanged, QWidget *parent)
    : PickerField(outlinedPickerLook(10, normalTextStyle(fontSize, QColor::fromRgba(0xDD000000)),
                                     normalTextStyle(fontSize, QColor::fromRgba(0xDD000000))),
                  label, parent),
      m_date(&date),
      m_onChanged(std::move(onChanged)) {
    setObjectName(QStringLiteral("GlobalDatePicker"));
    connect(&date, &RxNotifier::changed, this, &GlobalDatePicker::refresh);
    connect(this, &PickerField::tapped, this, &GlobalDatePicker::openPicker);
    // The signal reports later changes only, so the starting value has to be shown here.
    refresh();
}

// 5 March 2025 gives "5/3/2025"; an invalid date gives an empty text.
QString GlobalDatePicker::dateText(const QDate &date) {
    if (!date.isValid())
        return QString();
    return QStringLiteral("%1/%2/%3").arg(date.day()).arg(date.month()).arg(date.year());
}

void GlobalDatePicker::refresh() { setValueText(m_date ? dateText(m_date->value().date()) : QString()); }

void GlobalDatePicker::openPicker() {
    if (!m_date)
        return;
    const QDate current = m_date->value().date();
    // The calendar must open on a day within its limits. With no valid date it opens on today, and
    // a stored date in 1850 opens on 1 January 1900; the stored date itself changes only when a
    // day is picked.
    const QDate initial = std::clamp(current.isValid() ? current : Clock::today(), firstDate(), lastDate());
    // The callback may run after the field is gone, so it holds a guarded pointer instead of
    // `this`.
    QPointer<GlobalDatePicker> self(this);
    showDatePicker(initial, firstDate(), lastDate(), [self](const QDate &day) {
        if (!self || !self->m_date)
            return;
        const QDateTime picked(day, QTime(0, 0));
        // The date is set before the callback runs, so a handler that reads it finds the new
        // value.
        self->m_date->set(picked);
        if (self->m_onChanged)
            self->m_onChanged(picked);
    });
}

}  // namespace zestiva
