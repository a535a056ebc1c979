/*
 * Builds the event report in one run: the rows of the date range are requested, then the cover
 * picture and options are prepared, and both are turned into HTML.
 */
#include "controllers/report/event_report_controller.h"

#include "services/api_service.h"
#include "base/http_types.h"
#include "services/request_support.h"

namespace zestiva {

QCoro::Task<std::optional<QString>> EventReportcontroller::generateEventPdfwindows(QString languageName) {
    // Keeps the controller alive while the coroutine is suspended, as its dates and language are
    // read again after the first wait.
    auto self = shared_from_this();
    const Fields body{{QStringLiteral("start_date"), reportframe::requestDate(fromDate())},
                      {QStringLiteral("end_date"), reportframe::requestDate(toDate())}};
    LoaderScope busy;
    try {
        const std::optional<QJsonObject> answer = co_await reportframe::postReport(ApiService::eventreport(), body);
        if (!answer)
            co_return std::nullopt;
        const QList<QJsonObject> rows = reportframe::dataRows(*answer);
        std::optional<reports::ReportOptions> options =
            co_await reportframe::withPicture(QStringLiteral("horizontalimage"), datedOptions(languageName));
        if (!options)
            co_return std::nullopt;
        co_return reports::eventReportHtml(rows, *options);
    } catch (const std::exception &) {
        // An exception from a step above ends like a failed request, with no report.
        co_return std::nullopt;
    }
}

}  // namespace zestiva
