/*
 * Fetches one event's log into `logs` and turns raw entries into the texts and colour flag of a
 * row. The load records its event in `m_eventId` and checks it again after the wait, before the
 * list is touched. Entries are kept as received, so the static helpers deal with missing fields.
 */
#include "controllers/customer/eventlogs_controller.h"

#include "base/json_reader.h"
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

const QString kNA = QStringLiteral("N/A");

}  // namespace

QCoro::Task<> EventlogsController::geteventlogs(QString eventId) {
    // Keeps the controller alive across the `co_await`, since members are used after it.
    auto keep = weak_from_this().lock();
    if (eventId != m_eventId) {
        // Another event's log is no answer for this one.
        m_eventId = eventId;
        if (!logs.isEmpty())
            logs.clear();
        logsLoad.reset();
    }
    const Fields body{{QStringLiteral("eventid"), eventId}};
    ListRead read(logsLoad);
    const auto request =
        Request(ApiService::geteventlogs()).plain().without401Rule().form(body).onAnyFailure(read.report());
    const auto reply = co_await request.read([](const QJsonObject &answer) { return answer; });
    // `m_eventId` may have changed during the wait; writing then would put this log under another
    // event.
    if (!read.isCurrent() || eventId != m_eventId)
        co_return;
    // A failed request and an answer without "data" both give a non-array, so one branch clears
    // the list.
    const QJsonValue data = reply ? reply->value(QStringLiteral("data")) : QJsonValue();
    if (!data.isArray()) {
        // No log, or a malformed one: nothing of an earlier load stays, and the list says it
        // could not be loaded.
        logs.clear();
        if (reply) {
            Failure malformed;
            malformed.answer = *reply;
            read.fail(answerMessage(malformed, QStringLiteral("Network error. Please try again.")));
        } else
            read.end(false);
        co_return;
    }
    QList<QJsonObject> entries;
    // Elements that are not objects are skipped; an empty array still counts as a successful load.
    for (const QJsonValue &v : data.toArray()) {
        if (v.isObject())
            entries.append(v.toObject());
    }
    logs.assignAll(entries);
    read.end(true);
}

QString EventlogsController::itemName(const QJsonObject &entry) {
    // The interface language; English while none is chosen yet.
    const QString chosen = Translator::instance().languageCode();
    const QString code = chosen.isEmpty() ? QStringLiteral("en") : chosen;
    const char *key = "item_name_eng";
    // "hi" is tested first, so it wins even when it is also the third language.
    if (code == QLatin1String("hi"))
        key = "item_name_hin";
    else if (code != QLatin1String("en") && code == Session::thirdLanguage())
        key = "item_name_oth";
    return json::textForm(entry, QLatin1String(key), kNA);
}

QString EventlogsController::whenText(const QJsonValue &logTime) {
    const auto at = serviceDateTime(logTime);
    if (!at)
        return kNA;
    // The fixed locale keeps AM/PM independent of the interface language: 14:05 on 3 March 2024
    // gives "03-03-2024 . 2:05 PM".
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(*at, QStringLiteral("dd-MM-yyyy . h:mm AP"));
}

bool EventlogsController::isCreated(const QJsonObject &entry) {
    // A missing or non-string action reads as empty, hence false; the match is case-sensitive.
    return entry.value(QStringLiteral("action")).toString() == QLatin1String("created");
}

}  // namespace zestiva
