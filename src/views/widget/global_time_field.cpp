/*
 * Fills in what the shared bound time field leaves to this event form variant: its outlined look,
 * the text shown for a time and the time the dialog opens at.
 */
#include "views/widget/global_time_field.h"

#include "views/widget/picker_dialogs.h"

namespace zestiva {

GlobalTimeField::GlobalTimeField(Rx<QDateTime> &time, const QString &label,
                                 std::function<void(const QDateTime &)> onChanged, QWidget *parent)
    : BoundTimeField(outlinedPickerLook(8, normalTextStyle(15, QColor::fromRgba(0xDD000000)),
                                        normalTextStyle(17, QColor::fromRgba(0xDD000000))),
                     time, label, std::move(onChanged), parent) {
    setObjectName(QStringLiteral("GlobalTimeField"));
    // While the base constructor runs, virtual calls do not reach this class's shownText, so the
    // text is refreshed here.
    refresh();
}

QString GlobalTimeField::shownText(const QTime &time) const {
    return timeOfDayText(time.isValid() ? time : QTime(0, 0));
}

QTime GlobalTimeField::initialTime() const {
    const QTime t = currentTime().isValid() ? currentTime() : QTime(0, 0);
    // Seconds are dropped: 14:35:20 opens the dialog at 14:35.
    return QTime(t.hour(), t.minute());
}

}  // namespace zestiva
