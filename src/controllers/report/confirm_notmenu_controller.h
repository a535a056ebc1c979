#pragma once
// The menu-confirmation report: the event report's rows filtered by the menu's confirmation.

#include "controllers/report/report_controller.h"

namespace zestiva {

class ConfirmNotmenucontroller : public ReportController {
    Q_OBJECT
public:
    // 0 every row, 1 confirmed menus (`menu_confirm` the number 1), 2 unconfirmed (the number 0).
    Rx<int> selectedType{0};

    static bool keepsRow(const QJsonObject &row, int typeIndex);

    QCoro::Task<std::optional<QString>> menunotconfirmreportPdfwindows(QString languageName);
};

}  // namespace zestiva
