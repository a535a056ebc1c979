#include "views/widget/write_hold.h"

#include "platform/async.h"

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

    bool held() const { return m_held; }
    void setHeld(bool held) {
        m_held = held;
        apply();
    }
    void setSendable(bool sendable) {
        m_sendable = sendable;
        apply();
    }

private:
    void apply() { m_control->setEnabled(m_sendable && !m_held); }

    QWidget *m_control;
    bool m_sendable = true;
    bool m_held = false;
};

QCoro::Task<> runHeld(QPointer<QWidget> control, std::function<QCoro::Task<>()> write) {
    try {
        co_await write();
    } catch (...) {
        reportUncaught("write", std::current_exception());
    }
    if (WriteHold *hold = WriteHold::of(control))
        hold->setHeld(false);
}

}  // namespace

bool sendHeld(QWidget *control, std::function<QCoro::Task<>()> write) {
    WriteHold *hold = WriteHold::made(control);
    if (hold->held())
        return false;
    hold->setHeld(true);
    spawn(runHeld(QPointer<QWidget>(control), std::move(write)));
    return true;
}

QCoro::Task<> ended(QCoro::Task<bool> write) { static_cast<void>(co_await std::move(write)); }

bool sendHeld(QWidget *control, std::function<QCoro::Task<bool>()> write) {
    return sendHeld(control, std::function<QCoro::Task<>()>([write = std::move(write)] { return ended(write()); }));
}

void setSendable(QWidget *control, bool sendable) { WriteHold::made(control)->setSendable(sendable); }

bool isHeld(const QWidget *control) {
    const WriteHold *hold = WriteHold::of(control);
    return hold && hold->held();
}

}  // namespace zestiva
