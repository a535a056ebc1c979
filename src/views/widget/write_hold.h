#pragma once
// The face of the write hold on the control that sent the write.
//
// Every write is held at the request helper: while it runs, the same write is not sent again
// (WritesUnderWay), and the button the user pressed (a click, Enter or Space on it; else the
// focused button) when a write starts is disabled until that write and the requests that follow
// it (a reload, the form emptied) are done, however the busy overlay was closed meanwhile: its
// Cancel only uncovers the window, so a click or an Enter on the control sends nothing more.
//
// A SUBMIT whose write follows a read of its own (a check against the service's lists) is not
// held by the request helper while that read runs: `sendHeld` holds it from the press to the end
// of its task, so a second press meanwhile starts no second read and no second write.
//
// A page's own reasons to keep such a control disabled (a record still loading) go through
// `setSendable`, so that they and the hold never undo each other: the control is enabled when it
// is sendable and no write of it runs.

#include <QCoroTask>
#include <functional>

class QWidget;

namespace zestiva {

// Runs `task` with `control` held; false (and nothing started) while a task of `control` runs.
// `control` may go away before the task ends.
bool sendHeld(QWidget *control, std::function<QCoro::Task<>()> task);

// Whether the page lets `control` send (true unless said otherwise).
void setSendable(QWidget *control, bool sendable);

// Enter in `field` stands for a press of `control` (a composer and its send button): a write
// that Enter starts holds `control` as a press of it would.
void sendsThrough(QWidget *field, QWidget *control);

}  // namespace zestiva
