#pragma once
// The card of one event of the open customer, in the wide events page and in the narrow event
// list: date and time, venue, type, dishes and rate, the two confirmation switches, the buttons
// of the signed-in role and, on a tap elsewhere, the event's menu editor.

#include "controllers/customer/customer_records.h"

#include <QString>

class QWidget;

namespace zestiva {

// The customer that an events page was opened for.
struct EventPageCustomer {
    QString id;
    QString nameEng, nameHin, nameOth;
};

// "dd-MM-yyyy" of an event date (a date or date-time text); "N/A" when it is missing or not a
// date.
QString eventCardDate(const QJsonValue &value);
// "hh:mm AM" of an "HH:mm:ss" time; "N/A" when it is missing or not such a time.
QString eventCardTime(const QJsonValue &value);
// True when the value, as text, is "1".
bool eventFlagOn(const QJsonValue &value);

// The card of `record` at `position`. `page` is the events page the card lies on; the
// document dialogs report to it.
QWidget *eventCard(const CustomerEventRecord &record, int position, bool wide, const EventPageCustomer &customer,
                   QWidget *page);

}  // namespace zestiva
