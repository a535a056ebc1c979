#pragma once
// The cook report's screen: the date range, the cook agency (a read-only field whose list offers
// every agency), the language, then SUBMIT.

#include "controllers/report/cook_report_controller.h"
#include "views/pages/Report/report_screen.h"

namespace zestiva {

class LSCookReport : public ReportScreen {
    Q_OBJECT
public:
    explicit LSCookReport(QWidget *parent = nullptr);
    CookReportcontroller &controller() const { return *m_controller; }

protected:
    QWidget *reportField(QWidget *parent) override;
    bool readyToSubmit() override;
    QCoro::Task<std::optional<QString>> generate(QString languageName) override {
        return m_controller->generateCookPdfwindows(languageName);
    }

private:
    explicit LSCookReport(std::shared_ptr<CookReportcontroller> controller, QWidget *parent);
    std::shared_ptr<CookReportcontroller> m_controller;
    QString m_languageCode;  // the interface language when the screen was made
};

}  // namespace zestiva
