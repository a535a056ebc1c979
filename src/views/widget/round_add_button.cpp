#include "views/widget/round_add_button.h"

#include "consts/color.h"
#include "views/widget/material_icon.h"

#include <QBoxLayout>
#include <QIcon>
#include <QToolButton>

namespace zestiva {

QToolButton *roundAddButton(const QString &objectName, const QString &toolTip, QWidget *parent) {
    auto *add = new QToolButton(parent);
    add->setObjectName(objectName);
    add->setToolTip(toolTip);
    add->setIcon(QIcon(materialIconPixmap(mi::add, 28, Qt::white)));
    add->setIconSize(QSize(28, 28));
    add->setFixedSize(56, 56);
    add->setCursor(Qt::PointingHandCursor);
    add->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: 28px; }"
                                      "QToolButton:hover { background: %2; }")
                           .arg(color::Blue.name(), color::Blue.darker(112).name()));
    return add;
}

void addRoundButtonFoot(QBoxLayout *column, QToolButton *button) {
    auto *foot = new QHBoxLayout;
    foot->setContentsMargins(0, 4, 16, 12);
    foot->addStretch();
    foot->addWidget(button);
    column->addLayout(foot);
}

}  // namespace zestiva
