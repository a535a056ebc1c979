#pragma once
// The short red notice.

#include <QString>

namespace zestiva {

void textfeildsnackbar(const QString &message);

}  // namespace zestiva
