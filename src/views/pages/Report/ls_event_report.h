#pragma once
// The event report's screen: the date range and the language, then SUBMIT.

#include "controllers/report/event_report_controller.h"
#include "views/pages/Report/report_screen.h"

namespace zestiva {

class LSEventReport : public ReportScreen {
    Q_OBJECT
public:
    explicit LSEventReport(QWidget *parent = nullptr);
    EventReportcontroller &controller() const { return *m_controller; }

protected:
    QCoro::Task<std::optional<QString>> generate(QString languageName) override {
        return m_controller->generateEventPdfwindows(languageName);
    }

private:
    explicit LSEventReport(std::shared_ptr<EventReportcontroller> controller, QWidget *parent);
    std::shared_ptr<EventReportcontroller> m_controller;
};

}  // namespace zestiva
