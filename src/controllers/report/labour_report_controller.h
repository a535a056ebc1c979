#pragma once
// The labour report: one labour agency's staffing per event of the date range, a column for
// each labour kind, 25 rows to a landscape page behind a cover.

#include "controllers/report/report_controller.h"
#include "model/master_records.h"

namespace zestiva {

class LabourReportcontroller : public ReportController {
    Q_OBJECT
public:
    TextController labourController;  // the text of the agency field
    std::optional<labourData> selectedLabour;  // the agency chosen in the field

    void onInit() override;

    // "en" the English name, "hi" the Hindi one, any other code the third one; "" when missing.
    static QString displayName(const labourData &agency, const QString &languageCode);

    QCoro::Task<QList<labourData>> getalllabour();
    QCoro::Task<std::optional<QString>> getlaboursummarypdfwindows(QString languageName);
};

}  // namespace zestiva
