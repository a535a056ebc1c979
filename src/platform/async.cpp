/*
 * Turns an exception that escaped a task into two console lines, its message and then the word
 * null.
 */
#include "platform/async.h"

#include "platform/console.h"

#include <stdexcept>

namespace zestiva {

void reportUncaught(const char *where, const std::exception_ptr &error) {
    // Stays as it is when the thrown object is no std::exception.
    QString text = QStringLiteral("unknown error");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
    }
    Console::line(QStringLiteral("Runtime error (%1): %2").arg(QString::fromLatin1(where), text));
    Console::line(QStringLiteral("null"));
}

}  // namespace zestiva
