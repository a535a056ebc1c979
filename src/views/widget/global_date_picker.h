#pragma once
// `GlobalDatePicker`: a date field ("Event Date : 5/3/2025") that opens the month calendar,
// limited to 1 January 1900 .. 1 January 2100. The picked day at 00:00 goes into `date` and is
// passed to `onChanged`; cancelling changes nothing. The field redraws whenever `date` changes,
// also when the caller changes it.

#include "platform/rx.h"
#include "views/widget/picker_field.h"

#include <QDateTime>
#include <QPointer>
#include <functional>

namespace zestiva {

class GlobalDatePicker : public PickerField {
    Q_OBJECT
public:
    GlobalDatePicker(Rx<QDateTime> &date, const QString &label, qreal fontSize = 16,
                     std::function<void(const QDateTime &)> onChanged = {}, QWidget *parent = nullptr);

    static QDate firstDate() { return QDate(1900, 1, 1); }
    static QDate lastDate() { return QDate(2100, 1, 1); }
    // "d/M/yyyy" without leading zeros.
    static QString dateText(const QDate &date);

    // Opens the calendar (as a tap does).
    void openPicker();

private:
    void refresh();
    QPointer<Rx<QDateTime>> m_date;
    std::function<void(const QDateTime &)> m_onChanged;
};

}  // namespace zestiva
