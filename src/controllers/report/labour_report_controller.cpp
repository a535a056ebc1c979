/*
 * Supplies the labour agencies and builds the staffing report of the chosen one. `selectedLabour`
 * links the two: its id goes out with the date range, and the returned rows are combined with the
 * picture and options into HTML. Failures reach the caller as an empty list or as no report, not
 * as exceptions from the guarded steps.
 */
#include "controllers/report/labour_report_controller.h"

#include "services/api_service.h"
#include "base/json_reader.h"
#include "services/request_support.h"

namespace zestiva {

void LabourReportcontroller::onInit() {
    // Runs first so that the dates and language have their starting values before the agency
    // choice is cleared.
    ReportController::onInit();
    labourController = QString();
    selectedLabour.reset();
}

QString LabourReportcontroller::displayName(const labourData &agency, const QString &languageCode) {
    const QJsonValue name = languageCode == QLatin1String("en")   ? agency.name_eng
                            : languageCode == QLatin1String("hi") ? agency.name_hin
                                                                  : agency.name_oth;
    return name.isString() ? name.toString() : QString();
}

QCoro::Task<QList<labourData>> LabourReportcontroller::getalllabour() {
    auto self = shared_from_this();
    // Declared outside the try block so that the catch can empty it and the final return can reach
    // it.
    QList<labourData> agencies;
    try {
        const Fields body;
        // This form of postReport accepts status 200 only, unlike the summary below.
        const std::optional<QJsonObject> answer = co_await reportframe::postReport(ApiService::getalllabour(), body);
        if (answer)
            for (const QJsonObject &a : json::objects(*answer, QStringLiteral("labour")))
                agencies.append(labourData::fromJson(a));
    } catch (const std::exception &) {
        // Drops agencies read before the exception, so the caller gets a full list or an empty
        // one, never a part.
        agencies.clear();
    }
    co_return agencies;
}

QCoro::Task<std::optional<QString>> LabourReportcontroller::getlaboursummarypdfwindows(QString languageName) {
    auto self = shared_from_this();
    // With no agency chosen, `labourid` is sent empty rather than left out.
    const QString labour = selectedLabour ? reports::cellText(selectedLabour->id) : QString();
    const Fields body{{QStringLiteral("start_date"), reportframe::requestDate(fromDate())},
                      {QStringLiteral("end_date"), reportframe::requestDate(toDate())},
                      {QStringLiteral("labourid"), labour}};
    LoaderScope busy;
    try {
        // Accepts each status from 200 to 299; the `false` below leaves the request without its
        // plain() setting.
        const QList<int> codes = reportframe::successCodes();
        const std::optional<QJsonObject> answer =
            co_await reportframe::postReport(ApiService::getlaboursummary(), body, codes, false);
        if (!answer)
            co_return std::nullopt;
        const QList<QJsonObject> rows = reportframe::dataRows(*answer);
        std::optional<reports::ReportOptions> options =
            co_await reportframe::withPicture(QStringLiteral("horizontalimage"), datedOptions(languageName));
        if (!options)
            co_return std::nullopt;
        co_return reports::labourReportHtml(rows, *options);
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

}  // namespace zestiva
