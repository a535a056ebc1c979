/*
 * Works out the cut text from the current contents width at each paint and stores no copy, so a
 * resize cannot leave an outdated one.
 */
#include "views/widget/elided_label.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace zestiva {

QSize ElidedLabel::minimumSizeHint() const { return {10, QLabel::minimumSizeHint().height()}; }

QString ElidedLabel::shownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

bool ElidedLabel::event(QEvent *event) {
    // A label with a tool tip of its own, or with no text, leaves the event to the base class.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && !text().isEmpty()) {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), plainToolTip(text()), this);
        return true;
    }
    return PlainLabel::event(event);
}

void ElidedLabel::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(contentsRect(), Qt::AlignVCenter | Qt::AlignLeft, shownText());
}

}  // namespace zestiva
