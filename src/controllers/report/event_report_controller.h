#pragma once
// The event report: the events of the date range, 25 to a landscape page behind a cover.

#include "controllers/report/report_controller.h"

namespace zestiva {

class EventReportcontroller : public ReportController {
    Q_OBJECT
public:
    // The report as HTML text, or nothing (failed request, status other than 200, unusable
    // background picture). Shows the busy overlay for its whole run.
    QCoro::Task<std::optional<QString>> generateEventPdfwindows(QString languageName);
};

}  // namespace zestiva
