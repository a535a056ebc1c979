#include "model/date_event_model.h"

#include "model/json_reader.h"

namespace zestiva {

dateEvent dateEvent::fromJson(const QJsonObject &j) {
    dateEvent e;
    e.id = json::whole(j, QStringLiteral("id"));
    e.customerid = json::whole(j, QStringLiteral("customerid"));
    e.customer_name_eng = json::text(j, QStringLiteral("customer_name_eng"));
    e.customer_name_hin = json::text(j, QStringLiteral("customer_name_hin"));
    e.customer_name_oth = json::text(j, QStringLiteral("customer_name_oth"));
    e.event_id = json::whole(j, QStringLiteral("event_id"));
    e.event_name_eng = json::text(j, QStringLiteral("event_name_eng"));
    e.event_name_hin = json::text(j, QStringLiteral("event_name_hin"));
    e.event_name_oth = json::text(j, QStringLiteral("event_name_oth"));
    e.event_date = json::text(j, QStringLiteral("event_date"));
    e.event_time = json::text(j, QStringLiteral("event_time"));
    e.booked_dish = json::whole(j, QStringLiteral("booked_dish"));
    e.final_dish = json::whole(j, QStringLiteral("final_dish"));
    e.rate = json::whole(j, QStringLiteral("rate"));
    e.menu_confirm = json::whole(j, QStringLiteral("menu_confirm"));
    e.event_confirm = json::whole(j, QStringLiteral("event_confirm"));
    e.venue = json::text(j, QStringLiteral("venue"));
    return e;
}

Fields dateEvent::toJson() const {
    return Fields{
        {QStringLiteral("id"), json::value(id)},
        {QStringLiteral("customerid"), json::value(customerid)},
        {QStringLiteral("customer_name_eng"), json::value(customer_name_eng)},
        {QStringLiteral("customer_name_hin"), json::value(customer_name_hin)},
        {QStringLiteral("customer_name_oth"), json::value(customer_name_oth)},
        {QStringLiteral("event_id"), json::value(event_id)},
        {QStringLiteral("event_name_eng"), json::value(event_name_eng)},
        {QStringLiteral("event_name_hin"), json::value(event_name_hin)},
        {QStringLiteral("event_name_oth"), json::value(event_name_oth)},
        {QStringLiteral("event_date"), json::value(event_date)},
        {QStringLiteral("event_time"), json::value(event_time)},
        {QStringLiteral("booked_dish"), json::value(booked_dish)},
        {QStringLiteral("final_dish"), json::value(final_dish)},
        {QStringLiteral("rate"), json::value(rate)},
        {QStringLiteral("menu_confirm"), json::value(menu_confirm)},
        {QStringLiteral("event_confirm"), json::value(event_confirm)},
        {QStringLiteral("venue"), json::value(venue)},
    };
}

}  // namespace zestiva
