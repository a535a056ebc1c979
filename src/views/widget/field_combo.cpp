/*
 * Builds a combo box whose look comes from a style sheet filled in with the caller's
 * FieldComboLook, then adds what the sheet does not provide. A plain item delegate paints the open
 * list, a label laid out over the box serves as its arrow, and a focus ring marks keyboard focus.
 * These helpers belong to the box and go with it.
 */
#include "views/widget/field_combo.h"
#include "views/widget/focus_ring.h"

#include "consts/color.h"
#include "views/widget/material_icon.h"
#include "views/widget/plain_label.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QStyledItemDelegate>

namespace zestiva {

namespace {
constexpr char16_t kArrowDropDown = 0xe5c5;
}  // namespace

QComboBox *fieldComboBox(const QString &objectName, const FieldComboLook &look, QWidget *parent) {
    auto *box = new QComboBox(parent);
    box->setObjectName(objectName);
    box->setMinimumHeight(look.minimumHeight);
    // Each arg() fills the lowest marker still left, so the calls must keep the order of %1 to %5:
    // line colour, padding, margin, then the two list colours, which are each used more than once.
    box->setStyleSheet(QStringLiteral("QComboBox { background: white; border: 1px solid %1; border-radius: 8px;"
                                      " padding: 4px %2px; margin: 0px %3px; }"
                                      " QComboBox::drop-down { border: none; width: 28px; }"
                                      " QComboBox QAbstractItemView { background: white; color: %4; outline: 0;"
                                      " selection-background-color: %5; selection-color: white; }"
                                      " QComboBox QAbstractItemView::item { color: %4; background: white;"
                                      " padding: 4px 8px; }"
                                      " QComboBox QAbstractItemView::item:selected,"
                                      " QComboBox QAbstractItemView::item:hover { color: white; background: %5; }")
                           .arg(look.line.name())
                           .arg(look.sidePadding)
                           .arg(look.sideMargin)
                           .arg(color::TextBlack.name(), color::Blue.name()));
    // The open list draws its entries by the style sheet's item rules (the style's own menu
    // delegate would paint the highlighted entry in the box's white).
    box->setItemDelegate(new QStyledItemDelegate(box));
    // The style sheet takes the style's arrow away: draw the field's own.
    auto *arrow = new PlainLabel(box);
    arrow->setObjectName(objectName + QStringLiteral("Arrow"));
    arrow->setPixmap(materialIconPixmap(kArrowDropDown, 24, color::TextGrey));
    // Clicks on the arrow fall through to the box, which opens the list.
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *inside = new QHBoxLayout(box);
    // The right margin grows with the side margin, so the arrow stays 8 px inside the drawn line:
    // a sideMargin of 4 gives 12.
    inside->setContentsMargins(0, 0, 8 + look.sideMargin, 0);
    inside->addStretch(1);
    inside->addWidget(arrow);
    showFocusRing(box, 8, color::Blue);
    return box;
}

}  // namespace zestiva
