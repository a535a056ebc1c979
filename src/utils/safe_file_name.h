#pragma once
// File names made from names that users and the service typed (customers, packages).

#include <QString>

namespace zestiva {

// A base name that stays one file in the folder it is put into: path separators, reserved
// characters (< > : " / \ | ? *) and control characters become "_", runs of dots shrink to
// one, leading and trailing dots and spaces go. When nothing is left, `fallback`.
QString safeFileName(const QString &name, const QString &fallback = QStringLiteral("document"));

}  // namespace zestiva
