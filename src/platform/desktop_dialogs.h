#pragma once
// The desktop services with the interface's file dialogs, the file manager and the browser.

namespace zestiva {

// Makes the real services what Desktop::instance() gives when no other services are installed
// (done when the interface library is loaded, and again by the shell at start).
void installDesktopDialogs();

}  // namespace zestiva
