/*
 * Reads a customer's menus from the service's answer and lays them out as one HTML document.
 * English fills the gaps in the names first, then the rows of all events are gathered, and the
 * given body writer runs once per event with both its own rows and the gathered ones.
 */
#include "documents/customer_menu.h"

#include "documents/customer_menu_templates.h"
#include "documents/simple_menu.h"

#include <QJsonArray>

namespace zestiva::menu {

CustomerMenu CustomerMenu::fromJson(const QJsonObject &answer) {
    CustomerMenu out;
    // A missing `data`, or one that is not a list, reads as an empty list; composeCustomerMenu
    // then returns an empty string.
    const QJsonArray data = answer.value(QStringLiteral("data")).toArray();
    out.events.reserve(data.size());
    for (const QJsonValue &group : data) {
        const QJsonObject g = group.toObject();
        EventMenu event;
        event.event = MenuEvent::fromJson(g.value(QStringLiteral("event")).toObject());
        const QJsonArray rows = g.value(QStringLiteral("menu")).toArray();
        event.rows.reserve(rows.size());
        for (const QJsonValue &row : rows)
            event.rows.append(MenuRow::fromJson(row.toObject()));
        out.events.append(std::move(event));
    }
    return out;
}

QString composeCustomerMenu(const CustomerMenu &menu, const MenuFrameOptions &options, const BodyWriter &body) {
    if (menu.events.isEmpty())
        return {};
    // A copy, because filling in names changes the rows. It is declared before the frame, whose
    // header callback refers to it.
    QList<EventMenu> events = menu.events;
    for (EventMenu &e : events)
        fillFromEnglish(e, options.language);
    // Gathered after the filling, so that it holds the names that print.
    QList<MenuRow> allRows;
    for (const EventMenu &e : std::as_const(events))
        allRows << e.rows;
    // The first event's header and content take the frame's own places.
    MenuFrame frame(options, [&events](html::Element &b, const MenuFrameOptions &o) {
        writeHeaderPage(b, events.first().event, o);
    });
    body(frame.content(), events.first().rows, options.language, options.colours, allRows);
    html::Element &documentBody = frame.document().body();
    // Starts at 1 because event 0 already fills the frame's header and content.
    for (qsizetype i = 1; i < events.size(); ++i) {
        documentBody.pageBreak();
        writeBlankLines(documentBody, 3);
        writeHeaderPage(documentBody, events[i].event, options);
        html::Element &content = documentBody.add(QStringLiteral("div")).cls(QStringLiteral("content"));
        body(content, events[i].rows, options.language, options.colours, allRows);
    }
    return frame.toHtml();
}

QString composeCustomerSimpleMenu(const CustomerMenu &menu, const MenuFrameOptions &options) {
    return composeCustomerMenu(menu, options, &writeCustomerSimpleBody);
}

}  // namespace zestiva::menu
