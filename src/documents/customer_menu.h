#pragma once
// The customer-wide menu: the menus of all of a customer's events in one document. It shares the
// menu frame (style sheet, cover page, header block, end page) with the one-event menus; each
// event after the first starts on a new page with its own three blank lines, header block and
// `content` block, and its template body restarts its line count.
//
// A template takes part through a body writer: the same function that writes one event's body in
// the event documents (writeSimpleBody for the simple template).

#include "documents/menu_frame.h"

#include <QJsonObject>
#include <QList>
#include <functional>

namespace zestiva::menu {

// The answer of a customer menu fetch: one group per event, in the order the service sent them.
struct CustomerMenu {
    QList<EventMenu> events;

    // `data` as a list of {event, menu}; a group without `event` is an empty record (its date
    // then does not read and MenuDataError is thrown), one without `menu` has no rows.
    static CustomerMenu fromJson(const QJsonObject &answer);
};

using BodyWriter = std::function<void(html::Element &content, const QList<MenuRow> &rows, const MenuLanguage &language,
                                      const MenuColours &colours, const QList<MenuRow> &allRows)>;

// The whole document over the frame; `body` writes each event's rows into its `content` block,
// with every event's rows (`allRows`), whose category headings print at one size.
QString composeCustomerMenu(const CustomerMenu &menu, const MenuFrameOptions &options, const BodyWriter &body);
QString composeCustomerSimpleMenu(const CustomerMenu &menu, const MenuFrameOptions &options);

}  // namespace zestiva::menu
