#pragma once
// `CustompackageController`: the custom packages, whose rows pair a menu category with a dish
// name written by the user (held in `menuqty`). It repeats the package controller on the service's
// `_name` operations; a loaded custom package gives one row per dish.

#include "controllers/package/package_controller_base.h"

#include <QJsonObject>

namespace zestiva {

class CustompackageController : public PackageControllerBase {
    Q_OBJECT
public:
    CustompackageController() = default;

    // Empties the form, then loads the custom package list.
    void onInit() override;

    QCoro::Task<> fetchcustomenuData();
    QCoro::Task<> fetchSingalcustommenu(QString packageId);
    QCoro::Task<> addCustommenu();
    QCoro::Task<> updateCustommenu(QString packageId);
    QCoro::Task<> deletePackage(QString packageId, int index) override;
    QCoro::Task<bool> addSubPackage(QString packageId) override;
    QCoro::Task<bool> updateSubPackage(QString rowId, QString menuid, QString packageId) override;
    QCoro::Task<bool> deleteSubPackage(QString rowId, QString packageId) override;
    QCoro::Task<std::optional<QList<PackageRow>>> readRows(QString packageId) override;
    // The form's rows in the package's single answer.
    static QList<PackageRow> rowsOf(const QJsonObject &answer);
    QCoro::Task<QList<categoryData>> getallcategory() override;
    // Empties the print dialog's customer name.
    void cleardialog();

    QCoro::Task<QJsonObject> ganeratefetchpcustomenu(QString packageId);
    // The desktop document's HTML; hides the busy overlay when it is made.
    QCoro::Task<std::optional<QString>> ganeratefetchcustomePdfwindows(QString language, QString packageId,
                                                                       QString languageName);

    QCoro::Task<> loadList() override { return fetchcustomenuData(); }
    QCoro::Task<> loadPackage(QString packageId) override { return fetchSingalcustommenu(std::move(packageId)); }
    QCoro::Task<> submitAdd() override { return addCustommenu(); }
    QCoro::Task<> submitUpdate(QString packageId) override { return updateCustommenu(std::move(packageId)); }
    QCoro::Task<std::optional<QString>> desktopDocument(QString language, QString packageId,
                                                        QString languageName) override {
        return ganeratefetchcustomePdfwindows(std::move(language), std::move(packageId), std::move(languageName));
    }
};

}  // namespace zestiva
