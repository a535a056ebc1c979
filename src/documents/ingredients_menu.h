#pragma once
// The menu with ingredients: each category a heading, each dish a line with its ingredient lines
// in smaller type under it. Pages break at the same line numbers as the simple menu (a category
// takes two lines, a dish or an ingredient with text one, a blank ingredient none).

#include "documents/menu_frame.h"

#include <QList>
#include <QString>

namespace zestiva::menu {

// The body: the rows in order, into the frame's `content` block, each row's text as the rows carry
// it in the chosen language (a category without one: its English name, then "Default Category
// Name"). composeIngredientsMenu gives it rows named by fillFromEnglish.
// `sizeRows`, when given, are the rows of the whole document (a customer's events): their
// category headings set the one size every heading prints at.
void writeIngredientsBody(html::Element &content, const QList<MenuRow> &rows, const MenuLanguage &language,
                          const MenuColours &colours, const QList<MenuRow> &sizeRows = {});

// Where the members differ from the frame: every member writes its notes directly in the end
// page; the desktop colour member's cover and end pages are one screen high; the black-and-white
// members write no colours but grey ingredient lines.
void applyIngredientsMemberDifferences(MenuFrameOptions &options, bool compact, bool blackAndWhite);

QString composeIngredientsMenu(const EventMenu &menu, const MenuFrameOptions &options);

}  // namespace zestiva::menu
