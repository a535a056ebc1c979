/*
 * Draws a one-pixel line across the widget at half its height and centres a pill on it; the pill
 * is a child widget, so Qt paints it after its parent and it lies over the line, not under it.
 */
#include "views/widget/global_divider.h"

#include "consts/color.h"
#include "views/widget/pill_label.h"

#include <QHBoxLayout>
#include <QPainter>

namespace zestiva {

GlobalDivider::GlobalDivider(const QString &text, QWidget *parent) : QWidget(parent) {
    m_label = new PillLabel(text, color::lightGray, 12, QMargins(15, 8, 15, 8), this);
    m_label->setObjectName(QStringLiteral("dividerLabel"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label, 0, Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString GlobalDivider::text() const { return m_label->text(); }

void GlobalDivider::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const int y = height() / 2;
    p.fillRect(QRect(0, y, width(), 1), QColor::fromRgba(0x1F000000));
}

}  // namespace zestiva
