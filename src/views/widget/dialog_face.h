#pragma once
// The face every dialog of the application paints: white, its corners rounded by 10 px.

#include <QPainter>
#include <QWidget>

namespace zestiva {

inline void paintDialogFace(QWidget *dialog) {
    QPainter p(dialog);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(dialog->rect()), 10, 10);
}

}  // namespace zestiva
