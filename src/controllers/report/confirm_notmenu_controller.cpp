#include "controllers/report/confirm_notmenu_controller.h"

#include "services/api_service.h"
#include "base/http_types.h"
#include "services/request_support.h"

namespace zestiva {

bool ConfirmNotmenucontroller::keepsRow(const QJsonObject &row, int typeIndex) {
    // A menu is confirmed when `menu_confirm` is the number 1, as the event cards show it
    // ("Menu : Yes"); "Confirm" keeps those and "Not Confrim" the number 0. A flag sent as text
    // is no number, and only "All" prints its row.
    const QJsonValue flag = row.value(QLatin1String("menu_confirm"));
    switch (typeIndex) {
    case 1:
        return flag.isDouble() && flag.toDouble() == 1;
    case 2:
        return flag.isDouble() && flag.toDouble() == 0;
    default:
        return true;
    }
}

QCoro::Task<std::optional<QString>> ConfirmNotmenucontroller::menunotconfirmreportPdfwindows(QString languageName) {
    auto self = shared_from_this();
    const Fields body{{QStringLiteral("start_date"), reportframe::requestDate(fromDate())},
                      {QStringLiteral("end_date"), reportframe::requestDate(toDate())}};
    LoaderScope busy;
    try {
        const std::optional<QJsonObject> answer = co_await reportframe::postReport(ApiService::eventreport(), body);
        if (!answer)
            co_return std::nullopt;
        QList<QJsonObject> rows = reportframe::dataRows(*answer);
        const int type = selectedType();
        rows.removeIf([type](const QJsonObject &row) { return !keepsRow(row, type); });
        std::optional<reports::ReportOptions> options =
            co_await reportframe::withPicture(QStringLiteral("horizontalimage"), datedOptions(languageName));
        if (!options)
            co_return std::nullopt;
        co_return reports::eventReportHtml(rows, *options, QStringLiteral("menuReport"));
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

}  // namespace zestiva
