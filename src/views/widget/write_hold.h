#pragma once
// The control that sends a form's write (its SUBMIT) held for the whole of that write.
//
//     connect(submit, &QAbstractButton::clicked, this, [this, submit] {
//         sendHeld(submit, [c = m_ctrl] { return c->add(); });
//     });
//
// `sendHeld` runs the write and keeps the control disabled until the write has its answer and
// whatever follows it in the task (a reload, the form emptied) is done, however the busy overlay
// was closed meanwhile: its Cancel only uncovers the window, so a click or an Enter on the control
// sends nothing more. While the control is held, a second `sendHeld` for it starts nothing (a
// form's submit function reached another way, say). The page's own reasons to keep the control
// disabled (a record still loading) go through `setSendable`, so that they and the hold never
// undo each other: the control is enabled when it is sendable and not held.
//
// Every write is held this way without `sendHeld` too: the request helper refuses a second send
// of a write that runs (WritesUnderWay), and the button the user pressed (a click, Enter or Space
// on it) when a write starts is held until that write and the requests that follow it are done.

#include <QCoroTask>
#include <functional>

class QWidget;

namespace zestiva {

// Runs `write` with `control` held; false (and nothing started) while a write of `control` runs.
// `control` may go away before the write ends.
bool sendHeld(QWidget *control, std::function<QCoro::Task<>()> write);
// The same for a write whose task gives a result (which is dropped).
bool sendHeld(QWidget *control, std::function<QCoro::Task<bool>()> write);

// The task of a write whose result is not needed.
QCoro::Task<> ended(QCoro::Task<bool> write);

// Whether the page lets `control` send (true unless said otherwise); it is enabled while it is
// sendable and no write of it runs.
void setSendable(QWidget *control, bool sendable);

// A write of `control` runs.
bool isHeld(const QWidget *control);

}  // namespace zestiva
