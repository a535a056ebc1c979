#pragma once
// The menu-confirmation report's screen: the date range, the language and the type choice ("All",
// "Confirm", "Not Confrim"), then SUBMIT.

#include "controllers/report/confirm_notmenu_controller.h"
#include "views/pages/Report/report_screen.h"

namespace zestiva {

class LSConfirmNotMenu : public ReportScreen {
    Q_OBJECT
public:
    explicit LSConfirmNotMenu(QWidget *parent = nullptr);
    ConfirmNotmenucontroller &controller() const { return *m_controller; }
    // The type choice, each entry in the interface language.
    static QStringList typeChoice();

protected:
    QWidget *reportChoice(QWidget *parent) override;
    QCoro::Task<std::optional<QString>> generate(QString languageName) override {
        return m_controller->menunotconfirmreportPdfwindows(languageName);
    }

private:
    explicit LSConfirmNotMenu(std::shared_ptr<ConfirmNotmenucontroller> controller, QWidget *parent);
    std::shared_ptr<ConfirmNotmenucontroller> m_controller;
};

}  // namespace zestiva
