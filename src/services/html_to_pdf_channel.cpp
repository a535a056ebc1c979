/*
 * Keeps one handler per channel name in a process-wide table. MethodChannel objects carry only a
 * name, so all those with the same name reach the same handler, looked up anew at each call.
 */
#include "services/html_to_pdf_channel.h"

#include <QHash>

namespace zestiva {

namespace {
QHash<QString, MethodChannel::Handler> &handlers() {
    static QHash<QString, MethodChannel::Handler> h;
    return h;
}
}  // namespace

void MethodChannel::setMethodCallHandler(const QString &name, Handler handler) {
    if (handler)
        handlers().insert(name, std::move(handler));
    else
        handlers().remove(name);
}

bool MethodChannel::hasMethodCallHandler(const QString &name) { return handlers().contains(name); }

QCoro::Task<QVariant> MethodChannel::invokeMethod(QString method, QVariantMap arguments) const {
    // A copy held in the coroutine's frame, so replacing the handler during the await does not
    // destroy the one running.
    const Handler handler = handlers().value(m_name);
    if (!handler)
        throw ChannelError(QStringLiteral("MissingPlugin"),
                           QStringLiteral("No implementation found for method %1 on channel %2").arg(method, m_name));
    co_return co_await handler(method, arguments);
}

}  // namespace zestiva
