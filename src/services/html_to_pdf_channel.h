#pragma once
// A named method channel: the caller invokes a method with a map of arguments and awaits one
// answer; the answering side is installed per channel name. A call on a channel without an
// answering side, or one the answering side refuses, fails with ChannelError.

#include <QCoroTask>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <stdexcept>

namespace zestiva {

class ChannelError : public std::runtime_error {
public:
    ChannelError(const QString &code, const QString &message)
        : std::runtime_error(QStringLiteral("%1: %2").arg(code, message).toStdString()), m_code(code) {}
    QString code() const { return m_code; }

private:
    QString m_code;
};

class MethodChannel {
public:
    using Handler = std::function<QCoro::Task<QVariant>(QString method, QVariantMap arguments)>;

    explicit MethodChannel(QString name) : m_name(std::move(name)) {}
    const QString &name() const { return m_name; }

    QCoro::Task<QVariant> invokeMethod(QString method, QVariantMap arguments) const;

    // Installs the answering side of the channel `name`; an empty handler removes it.
    static void setMethodCallHandler(const QString &name, Handler handler);
    static bool hasMethodCallHandler(const QString &name);

private:
    QString m_name;
};

}  // namespace zestiva
