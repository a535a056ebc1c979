/*
 * Counts each message, then hands its text to the installed sink, or to the console when there is
 * none.
 */
#include "platform/notices.h"

#include "platform/console.h"
#include "platform/translator.h"

#include <QStringList>

namespace zestiva {

namespace {
Notices::Sink &sink() {
    static Notices::Sink s;
    return s;
}
int &shown() {
    static int count = 0;
    return count;
}
}  // namespace

int Notices::shownCount() { return shown(); }

void Notices::show(Kind kind, const QString &key) {
    // Counted before delivery, so a sink that reads shownCount() already sees this one.
    ++shown();
    const QString text = trKey(key);
    if (sink())
        sink()(kind, text);
    else
        Console::line(QStringLiteral("Notice: ") + text);
}

void Notices::titled(const QString &title, const QString &message) {
    ++shown();
    const QString text = title + QLatin1Char('\n') + message;
    if (sink())
        sink()(Kind::titled, text);
    else
        Console::line(QStringLiteral("Notice: ") + text);
}

Notices::Sink Notices::setSink(Sink s) {
    // Moving leaves the stored function unspecified, so it must be assigned again before use.
    auto previous = std::move(sink());
    sink() = std::move(s);
    return previous;
}

}  // namespace zestiva
