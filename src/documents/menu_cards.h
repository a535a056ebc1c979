#pragma once
// Menu cards: one small card per dish of an event's menu, several to a 12 in x 18 in sheet. Each
// card shows the dish's name over the card picture, the logo at its top edge and a numbered badge
// in its lower right corner; the last sheet is filled up with empty numbered cards.
//
// A pure function of the names and options: no store, no network.

#include "documents/html_writer.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zestiva::menu {

enum class CardSize { mm150x50, mm120x60, mm180x70, mm190x75, in4x6 };

struct CardSizeEntry {
    CardSize size;
    QString label;  // "50x150 mm"
    int perSheet;  // cards on one sheet
};

// The sizes in the order they are offered.
const QList<CardSizeEntry> &menuCardSizes();
// The size of a label; nothing for an unknown label.
std::optional<CardSize> menuCardSize(const QString &label);

struct MenuCardOptions {
    html::Url fontSheet;
    html::CssValue fontFamily;
    html::CssValue textColour;  // the card text
    html::CssValue badgeColour;  // the number
    html::Url logo;
    html::Url background;
};

QString composeMenuCards(CardSize size, const QStringList &names, const MenuCardOptions &options);

}  // namespace zestiva::menu
