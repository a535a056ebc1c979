/*
 * Builds a round plus button and the foot row that holds it; the short overload passes a 56 px
 * disc, a 28 px glyph and blue to the full one.
 */
#include "views/widget/round_add_button.h"

#include "consts/color.h"
#include "views/widget/glyph_button.h"
#include "views/widget/material_icon.h"

#include <QBoxLayout>

namespace zestiva {

QToolButton *roundAddButton(const QString &objectName, const QString &toolTip, QWidget *parent) {
    return roundAddButton(objectName, toolTip, parent, 56, 28, color::Blue);
}

QToolButton *roundAddButton(const QString &objectName, const QString &toolTip, QWidget *parent, int diameter,
                            int glyphSize, const QColor &fill) {
    auto *add = new GlyphButton(mi::add, Qt::white, glyphSize, GlyphButton::Disc{fill}, parent);
    add->setObjectName(objectName);
    add->setToolTip(toolTip);
    add->setFixedSize(diameter, diameter);
    // Tab reaches it; a click leaves the focus where it was.
    add->setFocusPolicy(Qt::TabFocus);
    return add;
}

void addRoundButtonFoot(QBoxLayout *column, QToolButton *button) {
    auto *foot = new QHBoxLayout;
    foot->setContentsMargins(0, 4, 16, 12);
    // Added before the button, the stretch takes the spare width and pushes the button right, up
    // to the 16 px margin.
    foot->addStretch();
    foot->addWidget(button);
    column->addLayout(foot);
}

}  // namespace zestiva
