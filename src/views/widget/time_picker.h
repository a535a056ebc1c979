#pragma once
// Two time fields that open the time dialog.
//
// `GlobalTimePicker` keeps its value in `time` (an observable date-time): it shows the time,
// or "Select Time" (translated) while the time is 00:00; the dialog opens at the value, or at
// the current time of day when the hour is 0; the picked hour and minute go onto the value's
// own day (seconds 0), then `onChanged` runs.
//
// `GlobalTimePickerTwo` keeps nothing: it shows the `time` it was built with (or "Select
// Time", untranslated), ignores taps unless `enabled`, and passes the picked time on today's
// date to `onChanged`; the caller stores it and builds the field again.

#include "platform/rx.h"
#include "views/widget/picker_field.h"

#include <QDateTime>
#include <QPointer>
#include <functional>
#include <optional>

namespace zestiva {

class GlobalTimePicker : public BoundTimeField {
    Q_OBJECT
public:
    GlobalTimePicker(Rx<QDateTime> &time, const QString &label, std::function<void(const QDateTime &)> onChanged = {},
                     QWidget *parent = nullptr);
    QTime initialTime() const override;

protected:
    QString shownText(const QTime &time) const override;
};

class GlobalTimePickerTwo : public PickerField {
    Q_OBJECT
public:
    GlobalTimePickerTwo(bool enabled, std::optional<QDateTime> time, const QString &label,
                        std::function<void(const QDateTime &)> onChanged = {}, QWidget *parent = nullptr);
    void openPicker();

private:
    bool m_enabled;
    std::optional<QDateTime> m_time;
    std::function<void(const QDateTime &)> m_onChanged;
};

}  // namespace zestiva
