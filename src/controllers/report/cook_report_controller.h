#pragma once
// The cook report: one cook agency's events of the date range with the dishes of their menus, on
// portrait pages behind a cover.

#include "controllers/report/report_controller.h"
#include "model/master_records.h"

namespace zestiva {

class CookReportcontroller : public ReportController {
    Q_OBJECT
public:
    TextController cookController;  // the text of the cook field
    std::optional<Cook> selectedCook;  // the agency chosen in the field

    void onInit() override;

    // The cook name the interface shows: "en" the English name, "hi" the Hindi one, the stored
    // `lancode` the third one, any other code the English one; "N/A" when that name is missing.
    static QString displayName(const Cook &cook, const QString &languageCode);

    // Every cook agency; an empty list when the request fails.
    QCoro::Task<QList<Cook>> getallcook();
    QCoro::Task<std::optional<QString>> generateCookPdfwindows(QString languageName);
};

}  // namespace zestiva
