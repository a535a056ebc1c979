/*
 * Puts a transparent child widget over a control and shows it only while the control has focus.
 * The child watches its parent through an event filter, so the control needs no subclass or
 * painting code of its own. It follows the control's focus, hide and resize events and passes all
 * of them on.
 */
#include "views/widget/focus_ring.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace zestiva {

namespace {

// Owned by the control it covers, so it is destroyed with it and callers keep no pointer to it.
class FocusRing : public QWidget {
public:
    FocusRing(QWidget *control, qreal radius, const QColor &color, int inset)
        : QWidget(control), m_radius(radius), m_color(color), m_inset(inset) {
        setObjectName(QStringLiteral("focusRing"));
        // The ring lies over the whole control, so without this it would take the clicks meant for
        // it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        auto *control = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::FocusIn:
            // The geometry is set afresh at each focus, and raise() then lifts the ring above
            // sibling widgets created after it.
            setGeometry(control->rect().adjusted(m_inset, m_inset, -m_inset, -m_inset));
            show();
            raise();
            break;
        case QEvent::FocusOut:
        case QEvent::Hide:
            hide();
            break;
        case QEvent::Resize:
            setGeometry(control->rect().adjusted(m_inset, m_inset, -m_inset, -m_inset));
            break;
        default:
            break;
        }
        // The filter only observes: returning true would keep the control from handling its own
        // focus and resize events.
        return false;
    }
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(m_color, 2));
        // A 2 px pen is centred on its path, so moving the path in by 1 keeps the whole stroke
        // inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), m_radius, m_radius);
        // A thin white line inside: the ring shows on a fill of its own colour too.
        p.setPen(QPen(Qt::white, 1));
        // The 1 px line centred at 2.5 covers 2 to 3, just inside the coloured stroke. Its radius
        // drops by the same 1.5 that it moves inward, 8 becoming 6.5, and stops at 0 for square
        // corners.
        p.drawRoundedRect(QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5), std::max<qreal>(0, m_radius - 1.5),
                          std::max<qreal>(0, m_radius - 1.5));
    }

private:
    qreal m_radius;
    QColor m_color;
    int m_inset;
};

}  // namespace

// A null control is ignored. The ring reacts to the next focus event, so call this before the
// control gains focus, and once per control, as each call adds another ring.
void showFocusRing(QWidget *control, qreal radius, const QColor &color, int inset) {
    if (control)
        new FocusRing(control, radius, color, inset);
}

}  // namespace zestiva
