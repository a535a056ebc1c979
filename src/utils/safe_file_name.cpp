/*
 * Cleans a typed name in three passes: replace, collapse, trim.
 */
#include "utils/safe_file_name.h"

#include <QRegularExpression>

namespace zestiva {

QString safeFileName(const QString &name, const QString &fallback) {
    static const QRegularExpression reserved(QStringLiteral("[<>:\"/\\\\|?*\\x00-\\x1f\\x7f-\\x{9f}]"));
    static const QRegularExpression dots(QStringLiteral("\\.{2,}"));
    static const QRegularExpression edges(QStringLiteral("^[\\s.]+|[\\s.]+$"));
    QString safe = name;
    safe.replace(reserved, QStringLiteral("_"));
    safe.replace(dots, QStringLiteral("."));
    // Trimming comes last: ".../a" turns into "..._a", then "._a", and here into "_a".
    safe.remove(edges);
    return safe.isEmpty() ? fallback : safe;
}

}  // namespace zestiva
