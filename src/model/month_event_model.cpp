#include "model/month_event_model.h"

#include "model/json_reader.h"

namespace zestiva {

monthEvent monthEvent::fromJson(const QJsonObject &json) {
    monthEvent e;
    e.event_date = json::text(json, QStringLiteral("event_date"));
    e.total_events = json::whole(json, QStringLiteral("total_events"));
    e.confirm_menu = json::text(json, QStringLiteral("confirm_menu"));
    e.not_confirm = json::text(json, QStringLiteral("not_confirm"));
    return e;
}

Fields monthEvent::toJson() const {
    return Fields{{QStringLiteral("event_date"), json::value(event_date)},
                  {QStringLiteral("total_events"), json::value(total_events)},
                  {QStringLiteral("confirm_menu"), json::value(confirm_menu)},
                  {QStringLiteral("not_confirm"), json::value(not_confirm)}};
}

}  // namespace zestiva
