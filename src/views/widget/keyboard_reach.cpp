#include "views/widget/keyboard_reach.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>

namespace zestiva {

namespace {

// Room kept around a control scrolled into view: a field's floating label and its ring show too.
constexpr int kRoomAcross = 16;
constexpr int kRoomDown = 24;

class KeyboardReachFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Polish) {
            if (auto *area = qobject_cast<QScrollArea *>(widget))
                area->setFocusPolicy(Qt::NoFocus);
            else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget))
                plain->setTabChangesFocus(true);
            else if (auto *rich = qobject_cast<QTextEdit *>(widget))
                rich->setTabChangesFocus(true);
        } else if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
                showInPanes(widget);
        }
        return false;
    }

private:
    static bool isStop(const QWidget *w) {
        return (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && !w->focusProxy();
    }

    // The stop that Tab (`next`) or Shift+Tab goes to from `widget`.
    static QWidget *neighbourStop(QWidget *widget, bool next) {
        QWidget *w = widget;
        for (int guard = 0; guard < 100000; ++guard) {
            w = next ? w->nextInFocusChain() : w->previousInFocusChain();
            if (!w || w == widget)
                return nullptr;
            if (isStop(w) && w->window() == widget->window())
                return w;
        }
        return nullptr;
    }

    // Scrolls each scroll area that holds `widget`, innermost first, until it shows. The first
    // control of a pane shows the pane's top too, and its last one the bottom, as far as the
    // control stays in view: what the pane holds before its first control and after its last
    // one (a text, the counters under a calendar) is seen by keys as well.
    static void showInPanes(QWidget *widget) {
        for (QWidget *p = widget->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
            auto *area = qobject_cast<QScrollArea *>(p);
            QWidget *content = area ? area->widget() : nullptr;
            if (!content || !content->isAncestorOf(widget))
                continue;
            area->ensureWidgetVisible(widget, kRoomAcross, kRoomDown);
            QScrollBar *bar = area->verticalScrollBar();
            const int top = widget->mapTo(content, QPoint(0, 0)).y();
            const int bottom = top + widget->height();
            const QWidget *after = neighbourStop(widget, true);
            const QWidget *before = neighbourStop(widget, false);
            if (!after || !content->isAncestorOf(after))
                bar->setValue(qMax(bar->value(), qMin(bar->maximum(), top - kRoomDown)));
            if (!before || !content->isAncestorOf(before))
                bar->setValue(qMin(bar->value(), qMax(0, bottom + kRoomDown - area->viewport()->height())));
        }
    }
};

}  // namespace

void installKeyboardReach() {
    static QObject *filter = nullptr;
    if (filter || !QCoreApplication::instance())
        return;
    filter = new KeyboardReachFilter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

}  // namespace zestiva
