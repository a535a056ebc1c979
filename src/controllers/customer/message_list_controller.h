#pragma once
// `messageListcontroller`: the message thread of one event and its composer. The event page
// registers one for all of its cards; the thread it holds belongs to the event of the last load
// (`eventId()`), and a load for another event empties it first, so one event's screen never shows
// another event's messages. Loads and sends report nothing to the user.

#include "services/request.h"
#include "platform/list_load.h"
#include "platform/registry.h"
#include "platform/rx.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <memory>
#include <optional>

namespace zestiva {

class messageListcontroller : public Controller, public std::enable_shared_from_this<messageListcontroller> {
    Q_OBJECT
public:
    // The thread as last loaded, in the service's order (the screen draws the first at the bottom).
    RxList<QJsonObject> messages;
    // Where the load of `messages` stands: a failed load empties it and says why.
    ListLoad messagesLoad;
    // The composer's text.
    TextController messageText;

    // Loads the thread of the event; a success replaces `messages`. The reload after a send also
    // clears the composer of the text it sent; a text typed meanwhile, or before a load that
    // follows no send, stays.
    QCoro::Task<> getmessage(QString eventId);
    // Sends the composer's text as a new message of the event, then reloads the thread. A text
    // that is empty or only blanks is not sent; a failed send keeps the text in the composer.
    // Held where every write is: the same message is not sent again while it is on its way, and
    // the send button waits for it and for the reload.
    QCoro::Task<> addmessage(QString eventId);

    // The event whose thread `messages` holds (or is loading); empty before the first load.
    const QString &eventId() const { return m_eventId; }

    // The message is the signed-in user's own: its sender `userid` names the stored "userid"
    // (the service may send the id as a number or as text).
    static bool isOwn(const QJsonObject &message);
    // `created_at` as "dd-MM-yy | " and the time of day in the interface's short form; empty when
    // missing, the text as it came when it is not a date.
    static QString whenText(const QJsonValue &createdAt);

private:
    // The text of the send whose reload is on its way.
    std::optional<QString> m_sent;
    // Switches the controller to `eventId`; the thread of another event goes.
    void selectEvent(const QString &eventId);

    QString m_eventId;
};

}  // namespace zestiva
