#include "views/widget/snackbar.h"

#include "platform/console.h"

namespace zestiva {

// Stand-in until the notice area exists: the notice goes to the console.
void textfeildsnackbar(const QString &message) { Console::line(QStringLiteral("[notice] ") + message); }

}  // namespace zestiva
