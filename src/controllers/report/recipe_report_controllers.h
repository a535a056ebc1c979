#pragma once
// The two recipe reports that the drawer starts from its language dialogs: the items with their
// recipes, and the items that have no recipe yet. Each controller is made once, at the drawer's
// first use of it, and keeps the language chosen last.

#include "controllers/report/report_controller.h"

namespace zestiva {

class GetItemscontroller : public Controller, public std::enable_shared_from_this<GetItemscontroller> {
    Q_OBJECT
public:
    Rx<int> selectedLanguage{0};
    Rx<bool> isLoading{true};

    void onInit() override { isLoading = false; }
    QCoro::Task<std::optional<QString>> validateImageUrl(QString url) { return reportframe::validateImageUrl(url); }
    QCoro::Task<std::optional<QString>> getItemsreportPdfwindows(QString languageName);
};

class RecepiNotaddcontroller : public Controller, public std::enable_shared_from_this<RecepiNotaddcontroller> {
    Q_OBJECT
public:
    Rx<int> selectedLanguage{0};
    Rx<bool> isLoading{true};

    void onInit() override { isLoading = false; }
    QCoro::Task<std::optional<QString>> validateImageUrl(QString url) { return reportframe::validateImageUrl(url); }
    QCoro::Task<std::optional<QString>> recepinotaddedreportPdfwindows(QString languageName);
};

}  // namespace zestiva
