/*
 * Offers the cook agencies for the report form and builds the chosen agency's report as HTML.
 * getallcook reads the agencies, and the one kept in `selectedCook` supplies the id that is sent
 * with the date range. The event rows are fetched first, then the picture and options, and both go
 * to the HTML builder. A step that yields nothing ends the run with no report.
 */
#include "controllers/report/cook_report_controller.h"

#include "platform/console.h"
#include "platform/session.h"
#include "services/api_service.h"
#include "base/json_reader.h"
#include "services/request.h"
#include "services/request_support.h"

namespace zestiva {

namespace {

QList<Cook> cooksOf(const QJsonObject &answer) {
    QList<Cook> cooks;
    for (const QJsonObject &c : json::objects(answer, QStringLiteral("cook")))
        cooks.append(Cook::fromJson(c));
    return cooks;
}

}  // namespace

void CookReportcontroller::onInit() {
    // The base sets the date range and language; only the cook choice is added here.
    ReportController::onInit();
    cookController = QString();
    selectedCook.reset();
}

QString CookReportcontroller::displayName(const Cook &cook, const QString &languageCode) {
    QJsonValue name = cook.name_eng;
    // The fixed codes are tested before the stored one, so "hi" means Hindi even if the third
    // language is stored as "hi".
    if (languageCode == QLatin1String("hi"))
        name = cook.name_hin;
    else if (languageCode != QLatin1String("en") && languageCode == Session::thirdLanguage())
        name = cook.name_oth;
    // Only a name that is not text becomes "N/A"; an empty text is shown empty.
    return name.isString() ? name.toString() : QStringLiteral("N/A");
}

QCoro::Task<QList<Cook>> CookReportcontroller::getallcook() {
    auto self = shared_from_this();
    const MultipartForm form;
    const auto request = Request(ApiService::getallcook())
                             .multipart(form)
                             .plain()
                             .withoutOverlay()
                             .without401Rule()
                             .success(Success::statusTrue);
    const auto reply = co_await request.read(&cooksOf);
    co_return reply ? *reply.value : QList<Cook>{};
}

QCoro::Task<std::optional<QString>> CookReportcontroller::generateCookPdfwindows(QString languageName) {
    auto self = shared_from_this();
    // Without a chosen agency the field is still sent, with an empty id.
    const QString cook = selectedCook ? reports::cellText(selectedCook->id) : QString();
    const Fields body{{QStringLiteral("start_date"), reportframe::requestDate(fromDate())},
                      {QStringLiteral("end_date"), reportframe::requestDate(toDate())},
                      {QStringLiteral("cook"), cook}};
    // Stands outside the try block, so the overlay also covers the catch path and ends with the
    // coroutine.
    LoaderScope busy;
    try {
        const std::optional<QJsonObject> answer = co_await reportframe::postReport(ApiService::cookEvents(), body);
        if (!answer)
            co_return std::nullopt;
        const QList<QJsonObject> events = reportframe::dataRows(*answer);
        std::optional<reports::ReportOptions> options =
            co_await reportframe::withPicture(QStringLiteral("reportimage"), datedOptions(languageName));
        if (!options)
            co_return std::nullopt;
        co_return reports::cookReportHtml(events, *options);
    } catch (const std::exception &) {
        Console::line(QStringLiteral("Error generating PDF"));
        co_return std::nullopt;
    }
}

}  // namespace zestiva
