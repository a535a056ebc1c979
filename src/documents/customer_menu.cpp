#include "documents/customer_menu.h"

#include "documents/simple_menu.h"

#include <QJsonArray>

namespace zestiva::menu {

CustomerMenu CustomerMenu::fromJson(const QJsonObject &answer) {
    CustomerMenu out;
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

namespace {

bool blank(const QString &text) { return text.trimmed().isEmpty(); }

void fill(QString &other, const QString &eng) {
    if (blank(other))
        other = eng;
}

void fill(std::optional<QString> &other, const std::optional<QString> &eng) {
    if (!other || blank(*other))
        other = eng;
}

}  // namespace

void fillFromEnglish(EventMenu &menu, const MenuLanguage &language) {
    const MenuLanguage::Field field = language.field();
    if (field == MenuLanguage::Field::eng)
        return;
    const bool hin = field == MenuLanguage::Field::hin;
    MenuEvent &e = menu.event;
    fill(hin ? e.cusHin : e.cusOth, e.cusEng);
    fill(hin ? e.evtHin : e.evtOth, e.evtEng);
    for (MenuRow &row : menu.rows)
        fill(hin ? row.hin : row.oth, row.eng);
}

QString composeCustomerMenu(const CustomerMenu &menu, const MenuFrameOptions &options, const BodyWriter &body) {
    if (menu.events.isEmpty())
        return {};
    QList<EventMenu> events = menu.events;
    for (EventMenu &e : events)
        fillFromEnglish(e, options.language);
    // The first event's header and content take the frame's own places.
    MenuFrame frame(options, [&events](html::Element &b, const MenuFrameOptions &o) {
        writeHeaderBlock(b, events.first().event, o);
    });
    body(frame.content(), events.first().rows, options.language, options.colours);
    html::Element &documentBody = frame.document().body();
    for (qsizetype i = 1; i < events.size(); ++i) {
        documentBody.pageBreak();
        writeBlankLines(documentBody, 3);
        writeHeaderBlock(documentBody, events[i].event, options);
        html::Element &content = documentBody.add(QStringLiteral("div")).cls(QStringLiteral("content"));
        body(content, events[i].rows, options.language, options.colours);
    }
    return frame.toHtml();
}

QString composeCustomerSimpleMenu(const CustomerMenu &menu, const MenuFrameOptions &options) {
    return composeCustomerMenu(menu, options, &writeSimpleBody);
}

}  // namespace zestiva::menu
