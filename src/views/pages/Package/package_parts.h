#pragma once
// The pieces of the package pages, shared by the set-menu package pages (wide and narrow) and
// the custom package page: the list card, the form with its rows, the row dialogs with the menu
// category picker, and the print dialog. Each works on a PackageControllerBase, so the variant
// (set menu or custom) comes from the controller and the texts below.

#include "controllers/package/package_controller_base.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;

namespace zestiva {

// The texts and inputs in which the set-menu and custom package pages differ.
struct PackageVariant {
    bool custom = false;
    QString appTitle;  // "PACKAGE"
    QString addTitle;  // "Add Package"
    QString updateTitle;  // "Update Package"
    QString deleteQuestion;  // "Are you sure for delete this package?"
    QString addQtyLabel;  // the ADD CATEGORY dialog's second field: "Menu Quantity"
    QString updateQtyLabel;  // the UPDATE CATEGORY dialog's: "Menu Quentity"
    QString updateQtyEmpty;  // Update with that field empty: "Please Enter Menu Quentity"
    bool numericQty = true;  // the second field takes an amount of dishes

    static PackageVariant setMenu();
    static PackageVariant customMenu();
};

// The package that a form adds or edits: `isAdd` with an empty id for a new package (its rows
// stay in the controller until SUBMIT), else the id of the package edited (every row change goes
// to the service at once).
struct PackageFormState {
    QString packageId;
    bool isAdd = true;
};

// How a form page differs: the wide form pane or the narrow form page.
struct PackageFormLook {
    bool narrow = false;
    // The row language of the narrow form (the interface language when it was made).
    QString rowLanguage;
};

using PackageControllerPtr = std::shared_ptr<PackageControllerBase>;
using PackageStatePtr = std::shared_ptr<PackageFormState>;

// Deletes the page's child widgets now (a page's destructor, before it lets go of its
// controller: a widget's action may hold the controller's last handle).
void deleteChildWidgets(QWidget *page);

// A list card: the name by the interface language, the rate with " Rs.", "Delete" and "Pdf".
QWidget *packageCard(const PackageRecord &record, std::function<void()> onTap, std::function<void()> onDelete,
                     std::function<void()> onPdf);

// The form's fields, rows and SUBMIT, in a column that the caller places in a scroll area.
QWidget *packageFormBody(const PackageControllerPtr &ctrl, const PackageStatePtr &state, const PackageVariant &variant,
                         const PackageFormLook &look);

// SUBMIT: the form's checks (a short red notice for the first that fails), then the add or the
// update. The narrow form needs no notes.
void submitPackageForm(const PackageControllerPtr &ctrl, const PackageStatePtr &state, bool narrow);

// The ADD CATEGORY dialog (no row) or the UPDATE CATEGORY dialog of the row at `row`.
void openRowDialog(const PackageControllerPtr &ctrl, const PackageStatePtr &state, const PackageVariant &variant,
                   int row = -1);
// The × of a row: an unsaved row leaves the form, a saved one is deleted on the service.
void removePackageRow(const PackageControllerPtr &ctrl, const PackageStatePtr &state, int row);

// The print dialog's language choices: "English", "हिंदी" and the stored third language's name.
QStringList printLanguageChoices();

// The print dialog for one package. `view` runs on VIEW once the customer name is there (it
// makes the document); the dialog stays open.
void openPrintDialog(const PackageControllerPtr &ctrl, const QStringList &languages,
                     std::function<void(QWidget *dialog)> view);
// VIEW's checks: true when the customer name is there; else the dialog's red text shows.
bool printCustomerNamePresent(const PackageControllerPtr &ctrl);

// The desktop path of VIEW on the wide pages: the busy overlay while the HTML is made, then the
// save dialog and conversion (not awaited), and the customer name emptied. The form is kept.
QCoro::Task<> viewDesktopDocument(PackageControllerPtr ctrl, QString packageId, QStringList languages,
                                  QPointer<QWidget> context);

}  // namespace zestiva
