#pragma once
// `PackageController`: the set-menu packages. It holds the package list, the package form with
// its rows and the print dialog's fields (see PackageControllerBase) and performs every package
// request of the service; its menu-document operations make the package's menu on the desktop
// and the compact path. The item screens and the event-menu editor take their menu-category
// pickers from its `getallcategory` (through `packageController()`).

#include "controllers/package/package_controller_base.h"

#include <QJsonObject>
#include <memory>

namespace zestiva {

class PackageController : public PackageControllerBase {
    Q_OBJECT
public:
    PackageController() = default;

    // The search text of the narrow package list.
    TextController searchText;

    // Empties the form, then loads the package list.
    void onInit() override;

    QCoro::Task<> fetchPackageData();
    QCoro::Task<> fetchSingalpackage(QString packageId);
    QCoro::Task<> addPackage();
    QCoro::Task<> updatePackage(QString packageId);
    QCoro::Task<> deletePackage(QString packageId, int index) override;
    QCoro::Task<bool> addSubPackage(QString packageId) override;
    QCoro::Task<bool> updateSubPackage(QString rowId, QString menuid, QString packageId) override;
    QCoro::Task<bool> deleteSubPackage(QString rowId, QString packageId) override;
    QCoro::Task<std::optional<QList<PackageRow>>> readRows(QString packageId) override;
    // The form's rows in the package's single answer.
    static QList<PackageRow> rowsOf(const QJsonObject &answer);
    // The menu categories for the pickers, in the service's order; empty on any failure. No busy
    // overlay, no dialog.
    QCoro::Task<QList<categoryData>> getallcategory() override;
    // The same list; nothing when it could not be read.
    QCoro::Task<std::optional<QList<categoryData>>> readAllCategory();

    // The narrow list's search: the shown list takes the entries of the full list that match.
    void search(const QString &text);

    // The menu document (see documents/package_menu.h).
    // The single answer of the package as it came, or {success: false, message} on a failure.
    QCoro::Task<QJsonObject> ganeratefetchpackage(QString packageId);
    // The desktop document's HTML (the busy overlay is left shown for the caller to hide).
    QCoro::Task<std::optional<QString>> ganeratefetchpackagePdfwindows(QString language, QString packageId,
                                                                       QString languageName);
    // The compact document: the path of the written PDF file.
    QCoro::Task<std::optional<QString>> ganeratefetchpackagePdf(QString language, QString packageId,
                                                                QString languageName);

    QCoro::Task<> loadList() override { return fetchPackageData(); }
    QCoro::Task<> loadPackage(QString packageId) override { return fetchSingalpackage(std::move(packageId)); }
    QCoro::Task<> submitAdd() override { return addPackage(); }
    QCoro::Task<> submitUpdate(QString packageId) override { return updatePackage(std::move(packageId)); }
    QCoro::Task<std::optional<QString>> desktopDocument(QString language, QString packageId,
                                                        QString languageName) override {
        return ganeratefetchpackagePdfwindows(std::move(language), std::move(packageId), std::move(languageName));
    }
};

// The drawer's handle: registers a PackageController at its first use (or takes the registered
// one) and returns that same instance afterwards, also after the registry has removed it.
std::shared_ptr<PackageController> packageController();

// The menu categories of `getallcategory` as the item pickers hold them (one JSON map each).
QCoro::Task<QList<QJsonObject>> categoryPickerEntries();
// The same entries; nothing when the list could not be read.
QCoro::Task<std::optional<QList<QJsonObject>>> readCategoryPickerEntries();

}  // namespace zestiva
