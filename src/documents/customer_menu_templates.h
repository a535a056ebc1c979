#pragma once
// The customer-wide menus in the with-ingredients and two-column templates: the menus of all of a
// customer's events, one after another, each event on pages of its own.
//
// The with-ingredients menu is the one-event template's body laid per event by composeCustomerMenu;
// the two-column menu lays one section per event through the one-event layout (TwoColumnDocument).
// In both, a Hindi or third-language name that is missing or blank prints the English one, in
// every member (rows, customer and event names alike).

#include "documents/customer_menu.h"

namespace zestiva::menu {

// The one-event bodies name a category without any name "Default Category Name"; over a
// customer's events it stays empty, like every other missing name: `rows` with such a
// category's name in `language` set to empty text.
QList<MenuRow> withNamelessCategoriesEmpty(QList<MenuRow> rows, const MenuLanguage &language);

// One event's rows with ingredients, and one event's simple rows; `allRows` are every event's, whose
// category headings print at one size. A category without any name prints an empty heading.
void writeCustomerSimpleBody(html::Element &content, const QList<MenuRow> &rows, const MenuLanguage &language,
                             const MenuColours &colours, const QList<MenuRow> &allRows);
void writeCustomerIngredientsBody(html::Element &content, const QList<MenuRow> &rows, const MenuLanguage &language,
                                  const MenuColours &colours, const QList<MenuRow> &allRows);

// Where the customer-wide members differ from the frame: notes directly in the end page; the
// desktop cover and end pages one screen high; the end page padded 20px at the sides except in the
// compact black-and-white member; black and white: no colours but grey ingredient lines.
void applyCustomerIngredientsMemberDifferences(MenuFrameOptions &options, bool compact, bool blackAndWhite);

QString composeCustomerIngredientsMenu(const CustomerMenu &menu, const MenuFrameOptions &options);

// The two-column menu of every event; `options` as the colour members read them, black and white
// applied here.
QString composeCustomerTwoColumnMenu(const CustomerMenu &menu, const MenuFrameOptions &options, bool compact,
                                     bool blackAndWhite);

}  // namespace zestiva::menu
