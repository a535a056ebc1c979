#pragma once
// The labour report's screen: the date range, the labour agency (a read-only field whose list
// offers every named agency), the language, then VIEW REPORT.

#include "controllers/report/labour_report_controller.h"
#include "views/pages/Report/report_screen.h"

namespace zestiva {

class LSLabourReport : public ReportScreen {
    Q_OBJECT
public:
    explicit LSLabourReport(QWidget *parent = nullptr);
    LabourReportcontroller &controller() const { return *m_controller; }

protected:
    QWidget *reportField(QWidget *parent) override;
    bool readyToSubmit() override;
    QCoro::Task<std::optional<QString>> generate(QString languageName) override {
        return m_controller->getlaboursummarypdfwindows(languageName);
    }

private:
    explicit LSLabourReport(std::shared_ptr<LabourReportcontroller> controller, QWidget *parent);
    std::shared_ptr<LabourReportcontroller> m_controller;
    QString m_languageCode;
};

}  // namespace zestiva
