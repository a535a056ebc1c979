/*
 * Loads and sends the messages of one event at a time and prepares their sender and time for
 * display. The selected event's id decides whether an answer still counts: it is set when a load
 * starts and compared after each wait. Sending does not add the message locally; it starts a new
 * load, and that load empties the input field once the messages have arrived.
 */
#include "controllers/customer/message_list_controller.h"

#include "platform/async.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "services/api_service.h"
#include "services/list_read.h"
#include "services/request.h"
#include "utils/date_time_text.h"

#include <QJsonArray>
#include <QLocale>
#include <stdexcept>

namespace zestiva {

namespace {

// `data` as a list of message maps (an entry that is no map is left out); a `data` that is no list
// fails the whole answer.
QList<QJsonObject> messagesOf(const QJsonObject &answer) {
    const QJsonValue data = answer.value(QStringLiteral("data"));
    if (!data.isArray())
        throw std::runtime_error("data is not a list");
    QList<QJsonObject> out;
    for (const QJsonValue &v : data.toArray()) {
        if (v.isObject())
            out.append(v.toObject());
    }
    return out;
}

}  // namespace

// Selecting the same event again changes nothing, so a reload keeps the messages and the
// half-typed text. A different event drops both, along with the memory of what was sent.
void messageListcontroller::selectEvent(const QString &eventId) {
    if (eventId == m_eventId)
        return;
    m_eventId = eventId;
    m_sent.reset();
    messagesLoad.reset();
    if (!messages.isEmpty())
        messages.clear();
    messageText.set(QString());
}

QCoro::Task<> messageListcontroller::getmessage(QString eventId) {
    // Keeps the controller alive during the wait. Unlike shared_from_this, this gives null instead
    // of throwing when no shared pointer owns the object.
    auto keep = weak_from_this().lock();
    selectEvent(eventId);
    const Fields body{{QStringLiteral("eventid"), eventId}};
    ListRead read(messagesLoad);
    const auto request =
        Request(ApiService::getmessage()).plain().without401Rule().form(body).onAnyFailure(read.report());
    const auto reply = co_await request.read([](const QJsonObject &answer) { return messagesOf(answer); });
    // An answer for an event whose page has given way to another one is dropped.
    if (!read.isCurrent() || eventId != m_eventId)
        co_return;
    if (!reply) {
        messages.clear();  // no message of an earlier load stays as if it were current
        read.end(false);
        co_return;
    }
    // Empties the field only if it still holds the sent text: after sending "Hi", a field with
    // "Hi" is cleared, while "Hi there" stays. A failed load returns earlier and keeps `m_sent`,
    // so the next successful one can still do this.
    if (m_sent && messageText() == *m_sent)
        messageText.set(QString());
    m_sent.reset();
    messages.assignAll(*reply);
    read.end(true);
}

QCoro::Task<> messageListcontroller::addmessage(QString eventId) {
    auto keep = weak_from_this().lock();
    // Captured before the wait, since the field can change while the request runs and `m_sent`
    // must hold what really went out.
    const QString text = messageText();
    if (text.trimmed().isEmpty())
        co_return;
    MultipartForm form;
    form.fields.add(QStringLiteral("message"), text);
    form.fields.add(QStringLiteral("eventid"), eventId);
    form.fields.add(QStringLiteral("userid"), Session::userId());
    auto request = Request(ApiService::addmessage()).plain().without401Rule().withoutOverlay().multipart(form);
    const auto reply = co_await request.send();
    if (!reply || eventId != m_eventId)
        co_return;
    messages.clear();
    m_sent = text;
    // Started without waiting, so this task ends before the reload does.
    spawn(getmessage(eventId));
}

bool messageListcontroller::isOwn(const QJsonObject &message) {
    const QJsonValue sender = message.value(QStringLiteral("userid"));
    // The id may come as a number or as text, and both are compared as text: 7 matches "7".
    // Without a user id in the session no message counts as own.
    if (!sender.isString() && !sender.isDouble())
        return false;
    const QString own = Session::userId();
    return !own.isEmpty() && Fields::textOf(sender).trimmed() == own.trimmed();
}

QString messageListcontroller::whenText(const QJsonValue &createdAt) {
    const auto at = serviceDateTime(createdAt);
    // A value that can't be read as a time is shown as it came if it is text, otherwise as
    // nothing. A readable one becomes, for example, "05-03-24 | 2:30 PM" under en_US, which also
    // stands in when no locale is set.
    if (!at)
        return createdAt.isString() ? createdAt.toString() : QString();
    const QString locale = Translator::instance().locale();
    const QLocale interface(locale.isEmpty() ? QStringLiteral("en_US") : locale);
    return at->toString(QStringLiteral("dd-MM-yy")) + QStringLiteral(" | ") +
           interface.toString(at->time(), QLocale::ShortFormat);
}

}  // namespace zestiva
