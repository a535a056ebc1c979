#pragma once
// The manager sheet: a cover with the customer, the menu section (each event's header line and
// its dishes two to a row with their cooks, then the cook's note), the labour section (each
// event's hired labour with its note) and a sign-off table of the events to fill in by hand.
// Every page block is one A4 sheet; pages break at the line counts below, not by the layout. A
// long dish, address, agency, event name or note shrinks, then wraps, and a row of more lines than
// its line holds counts as the lines it takes. A note or a labour row longer than the room its page
// has left goes on at the top of the next page (a labour row's venue in a row of its own).

#include "documents/html_writer.h"

#include <QJsonObject>
#include <QString>

namespace zestiva::manager {

struct SheetOptions {
    int language = 0;  // 0 English, 1 Hindi, anything else Gujarati labels
    bool compact = false;
    html::Url fontSheet;
    html::CssValue fontFamily;
    html::CssValue nameColour;  // the customer's name on the cover
    html::CssValue itemColour;  // the dish rows (compact: also notes, labour and sign-off rows)
    html::Url pagePicture;
    html::Url coverPicture;
};

// "HH:mm:ss" as "hh:mm a"; a text that does not read comes back unchanged.
QString formatTimeToAmPm(const QString &time);

// The sheet for the answer of getmanagerpdfdata.
QString composeManagerSheet(const QJsonObject &answer, const SheetOptions &options);

}  // namespace zestiva::manager
