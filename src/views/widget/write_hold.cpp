#include "views/widget/write_hold.h"

#include "platform/async.h"
#include "services/writes_under_way.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace zestiva {

namespace {

// The hold's state, a child of its control.
class WriteHold : public QObject {
public:
    explicit WriteHold(QWidget *control) : QObject(control), m_control(control) {
        setObjectName(QStringLiteral("writeHold"));
    }

    static WriteHold *of(const QWidget *control) {
        return control ? control->findChild<WriteHold *>(QStringLiteral("writeHold"), Qt::FindDirectChildrenOnly)
                       : nullptr;
    }
    static WriteHold *made(QWidget *control) {
        WriteHold *hold = of(control);
        return hold ? hold : new WriteHold(control);
    }

    bool held() const { return m_holds > 0; }
    void hold() {
        ++m_holds;
        apply();
    }
    void release() {
        m_holds = qMax(0, m_holds - 1);
        apply();
    }
    void setSendable(bool sendable) {
        m_sendable = sendable;
        apply();
    }

private:
    void apply() { m_control->setEnabled(m_sendable && m_holds == 0); }

    QWidget *m_control;
    bool m_sendable = true;
    int m_holds = 0;  // the writes of the control that run
};

// Names the control that Enter in its field stands for, a child of the field.
class SendsThrough : public QObject {
public:
    SendsThrough(QWidget *field, QWidget *control) : QObject(field), m_control(control) {
        setObjectName(QStringLiteral("sendsThrough"));
    }
    static QWidget *of(const QObject *field) {
        const auto *link = field->findChild<SendsThrough *>(QStringLiteral("sendsThrough"), Qt::FindDirectChildrenOnly);
        return link ? link->m_control.data() : nullptr;
    }
    void setControl(QWidget *control) { m_control = control; }

private:
    QPointer<QWidget> m_control;
};

// Follows the button the user is pressing: the one a click is released on, or Enter or Space is
// pressed on, for as long as that input is handled (what its handler sends comes from it).
class PressedButton : public QObject {
public:
    static PressedButton &instance() {
        static auto *watch = new PressedButton;
        return *watch;
    }
    QWidget *button() const { return m_button; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            press(watched);
            break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (QWidget *control = SendsThrough::of(watched)) {
                    press(control);
                    break;
                }
            }
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
                press(watched);
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    void press(QObject *target) {
        QWidget *w = qobject_cast<QWidget *>(target);
        while (w && !qobject_cast<QAbstractButton *>(w) && !w->isWindow())
            w = w->parentWidget();
        if (!qobject_cast<QAbstractButton *>(w) || w == m_button)
            return;
        m_button = w;
        // The input's handlers run before anything queued now.
        QMetaObject::invokeMethod(
            this, [this] { m_button = nullptr; }, Qt::QueuedConnection);
    }

    QPointer<QWidget> m_button;
};

// A write that starts holds the button being pressed (else the focused button: Enter on it may
// have been taken by the window before it reached the button), until the requests that follow
// it end.
std::function<void()> holdPressedButton() {
    QPointer<QWidget> control = PressedButton::instance().button();
    if (!control)
        control = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
    if (!control)
        return {};
    WriteHold::made(control)->hold();
    return [control] {
        if (WriteHold *hold = WriteHold::of(control))
            hold->release();
    };
}

QCoro::Task<> runHeld(QPointer<QWidget> control, std::function<QCoro::Task<>()> task) {
    try {
        co_await task();
    } catch (...) {
        reportUncaught("write", std::current_exception());
    }
    if (WriteHold *hold = WriteHold::of(control))
        hold->release();
}

void watchPresses() {
    QCoreApplication::instance()->installEventFilter(&PressedButton::instance());
    WritesUnderWay::setControlHold(&holdPressedButton);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(watchPresses)

bool sendHeld(QWidget *control, std::function<QCoro::Task<>()> task) {
    WriteHold *hold = WriteHold::made(control);
    if (hold->held())
        return false;
    hold->hold();
    spawn(runHeld(QPointer<QWidget>(control), std::move(task)));
    return true;
}

void setSendable(QWidget *control, bool sendable) { WriteHold::made(control)->setSendable(sendable); }

void sendsThrough(QWidget *field, QWidget *control) {
    if (auto *link = field->findChild<SendsThrough *>(QStringLiteral("sendsThrough"), Qt::FindDirectChildrenOnly))
        link->setControl(control);
    else
        new SendsThrough(field, control);
}

}  // namespace zestiva
