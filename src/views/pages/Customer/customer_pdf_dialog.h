#pragma once
// The customer card's document dialogs: "Pdf" (template, language and colour of the menus of all
// the customer's events) and "Manager" (the language of the manager sheet). "OK" makes the
// document behind the busy overlay and hands it to the page's path: wide, the save dialog;
// narrow, the viewer.

#include "views/widget/document_dialog.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

namespace zestiva {

class customerpdfcontroller;

struct CustomerDocument {
    QString customerId;
    QString nameEng, nameHin, nameOth;
    bool wide = true;
};

class CustomerPdfDialog : public DocumentDialog {
    Q_OBJECT
public:
    enum class Kind { menus, managerSheet };
    CustomerPdfDialog(QWidget *page, Kind kind, CustomerDocument doc, std::shared_ptr<customerpdfcontroller> controller,
                      QWidget *parent = nullptr);

    static QStringList templateOptions();
    static QStringList languageOptions();
    static QStringList colourOptions();

    // What "OK" does once the dialog is closed. Reports every outcome.
    static QCoro::Task<> print(QPointer<QWidget> page, Kind kind, CustomerDocument doc,
                               std::shared_ptr<customerpdfcontroller> controller);

private:
    bool documentInProgress() const override;
    Job job() override;

    QPointer<QWidget> m_page;
    Kind m_kind;
    CustomerDocument m_doc;
    std::shared_ptr<customerpdfcontroller> m_controller;
};

void showCustomerPdfDialog(QWidget *page, const CustomerDocument &doc);
void showManagerSheetDialog(QWidget *page, const CustomerDocument &doc);

}  // namespace zestiva
