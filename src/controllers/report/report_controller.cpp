#include "controllers/report/report_controller.h"

#include "controllers/documents/document_frame.h"
#include "base/json_reader.h"
#include "platform/clock.h"
#include "platform/notices.h"
#include "platform/session.h"
#include "services/dio_client.h"
#include "services/list_read.h"
#include "services/request.h"
#include "services/picture_check.h"
#include "utils/date_time_text.h"

#include <QCoroNetworkReply>
#include <QJsonArray>
#include <stdexcept>

namespace zestiva {

namespace reportframe {

namespace {
// A report's answer, whose rows (`data`), when it has them, are a list: rows of another kind are an
// answer that can't be read, told as such, not an empty report.
QJsonObject reportAnswer(const QJsonObject &answer) {
    const QJsonValue data = answer.value(QLatin1String("data"));
    if (!data.isUndefined() && !data.isNull() && !data.isArray())
        throw JsonReadError(QStringLiteral("the report's data is not a list"));
    return answer;
}
int g_failuresTold = 0;
}  // namespace

int failuresTold() { return g_failuresTold; }

QDateTime defaultToDate(const QDateTime &now) {
    const QDate today = now.date();
    // The first of the next month, then the day number's days after it, as a calendar that
    // carries an overflowing day into the next month does.
    const QDate day = QDate(today.year(), today.month(), 1).addMonths(1).addDays(today.day() - 1);
    return QDateTime(day, QTime(0, 0));
}

QStringList languageChoice(const QString &missing) {
    return {QStringLiteral("English"), QStringLiteral("हिंदी"), Session::language(missing)};
}

int languageIndexOf(const QStringList &choice, const QString &text) {
    return std::max<int>(0, int(choice.indexOf(text)));
}

QCoro::Task<std::optional<QString>> validateImageUrl(QString url) { return checkedPicture(std::move(url)); }

QCoro::Task<std::optional<QJsonObject>> postReport(QString address, Fields body, QList<int> codes, bool plain) {
    Request request(address);
    request.form(body).withoutOverlay().without401Rule().success(Success::statusCode, codes);
    request.onAnyFailure(Report::call([](const Failure &failure) {
        ++g_failuresTold;
        Notices::notice(listFailureText(failure));
    }));
    if (plain)
        request.plain();
    // An answer that is no JSON object is a failure of the report, as a missing answer is.
    const auto reply = co_await request.read(&reportAnswer);
    if (!reply || !reply.value)
        co_return std::nullopt;
    co_return *reply.value;
}

QCoro::Task<std::optional<QJsonObject>> postReport(QString address, Fields body) {
    QList<int> codes;
    codes.append(200);
    return postReport(std::move(address), std::move(body), std::move(codes), false);
}

QList<int> successCodes() {
    QList<int> codes;
    for (int c = 200; c < 300; ++c)
        codes.append(c);
    return codes;
}

QList<QJsonObject> dataRows(const QJsonObject &answer) { return json::objects(answer, QStringLiteral("data")); }

reports::ReportOptions storedOptions(int languageIndex, const QString &languageName) {
    reports::ReportOptions o;
    o.languageIndex = languageIndex;
    o.languageName = languageName;
    o.fontUrl = Session::fontFamilyUrl();
    o.fontFamily = Session::fontFamily();
    return o;
}

QString requestDate(const QDateTime &date) { return serviceSecondsText(date); }

}  // namespace reportframe

void ReportController::onInit() {
    const QDateTime now = Clock::now();
    fromDate = now;
    toDate = reportframe::defaultToDate(now);
    selectedLanguage = 0;
}

reports::ReportOptions ReportController::datedOptions(const QString &languageName) const {
    reports::ReportOptions o = reportframe::storedOptions(selectedLanguage(), languageName);
    o.fromDate = fromDate();
    o.toDate = toDate();
    return o;
}

namespace reportframe {

QCoro::Task<std::optional<reports::ReportOptions>> withPicture(QString key, reports::ReportOptions options) {
    docframe::PictureRules rules;
    rules.absentEndsQuietly = true;
    const QList<docframe::PictureNeed> needs = {{key}};
    const auto pictures = co_await docframe::checkedPictures(needs, rules);
    if (!pictures)
        co_return std::nullopt;
    options.picture = pictures->address(0);
    co_return options;
}

}  // namespace reportframe

}  // namespace zestiva
