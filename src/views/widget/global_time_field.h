#pragma once
// `GlobalTimeField`: the event forms' time field. It always shows the time of `time` (midnight
// as 12:00 AM, or 00:00 on a 24-hour clock); the dialog opens at that time; the picked hour and
// minute go onto the value's own day, then `onChanged` runs. Redraws when `time` changes.

#include "platform/rx.h"
#include "views/widget/picker_field.h"

#include <QDateTime>
#include <QPointer>
#include <functional>

namespace zestiva {

class GlobalTimeField : public BoundTimeField {
    Q_OBJECT
public:
    GlobalTimeField(Rx<QDateTime> &time, const QString &label, std::function<void(const QDateTime &)> onChanged = {},
                    QWidget *parent = nullptr);
    QTime initialTime() const override;

protected:
    QString shownText(const QTime &time) const override;
};

}  // namespace zestiva
