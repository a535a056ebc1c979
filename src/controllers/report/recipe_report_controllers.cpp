/*
 * Builds two item reports, one with recipes and one of items lacking them, along the same path:
 * request the rows, insist on a data list, prepare the picture and options, then produce the HTML.
 * Neither report has a date range, so both start from the stored options and the controller's own
 * language index. Failures end with no report.
 */
#include "controllers/report/recipe_report_controllers.h"

#include "platform/console.h"
#include "platform/session.h"
#include "services/api_service.h"
#include "base/http_types.h"
#include "services/request_support.h"

namespace zestiva {

namespace {

// The answer's `data`, which must be a list.
QList<QJsonObject> requiredRows(const QJsonObject &answer) {
    // postReport lets an answer pass whose `data` is missing or null. Here that throws and ends
    // the report, while an empty list goes on and gives a report without items.
    if (!answer.value(QLatin1String("data")).isArray())
        throw std::runtime_error("the answer has no data list");
    return reportframe::dataRows(answer);
}

}  // namespace

QCoro::Task<std::optional<QString>> GetItemscontroller::getItemsreportPdfwindows(QString languageName) {
    auto self = shared_from_this();
    LoaderScope busy;
    try {
        const Fields body;
        QList<int> codes;
        // Status 200 alone is accepted here, and the `true` below makes the request plain; the
        // other report takes the whole 200 to 299 range and is not plain.
        codes.append(200);
        const std::optional<QJsonObject> answer =
            co_await reportframe::postReport(ApiService::getItemsWithRecipe(), body, codes, true);
        if (!answer)
            co_return std::nullopt;
        const QList<QJsonObject> items = requiredRows(*answer);
        std::optional<reports::ReportOptions> options = co_await reportframe::withPicture(
            QStringLiteral("reportimage"), reportframe::storedOptions(selectedLanguage(), languageName));
        if (!options)
            co_return std::nullopt;
        co_return reports::itemsWithRecipeHtml(items, *options);
    } catch (const std::exception &e) {
        // The text of the exception, such as the one thrown by requiredRows, goes to the console
        // only; the caller just sees no report.
        Console::line(QStringLiteral("Error generating PDF: ") + QString::fromUtf8(e.what()));
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<QString>> RecepiNotaddcontroller::recepinotaddedreportPdfwindows(QString languageName) {
    auto self = shared_from_this();
    LoaderScope busy;
    try {
        const Fields body;
        const QList<int> codes = reportframe::successCodes();
        const std::optional<QJsonObject> answer =
            co_await reportframe::postReport(ApiService::recepinotaddedreport(), body, codes, false);
        if (!answer)
            co_return std::nullopt;
        const QList<QJsonObject> items = requiredRows(*answer);
        std::optional<reports::ReportOptions> options = co_await reportframe::withPicture(
            QStringLiteral("reportimage"), reportframe::storedOptions(selectedLanguage(), languageName));
        if (!options)
            co_return std::nullopt;
        // Set only after the check above, since the options exist only once the `reportimage`
        // picture was accepted. This second picture does not go through withPicture.
        options->pagePicture = Session::middleImage();
        co_return reports::itemsWithoutRecipeHtml(items, *options);
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

}  // namespace zestiva
