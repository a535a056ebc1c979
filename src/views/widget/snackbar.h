#pragma once
// The short red notice.

#include <QString>

namespace zestiva {

// Shows `message` for 1500 ms floating above the bottom of the window; returns at once.
void textfeildsnackbar(const QString &message);

}  // namespace zestiva
