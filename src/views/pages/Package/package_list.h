#pragma once
// `PackageList`: the narrow list of the set-menu packages: a search over the three names, the
// cards with "Delete" and "Pdf", and a floating "+" that opens the narrow form. A successful add
// of a package puts this list in place of every screen.

#include "platform/page.h"

#include <QCoroTask>
#include <QPointer>
#include <memory>

class QToolButton;

namespace zestiva {

class NetworkStatusController;
class PackageController;

class PackageList : public Page {
    Q_OBJECT
public:
    explicit PackageList(QWidget *parent = nullptr);
    // The widgets go first, while the page still holds the controller that they watch.
    ~PackageList() override;

    bool canGoBack() override;

    // A card tap: loads the package, then opens the form on it.
    QCoro::Task<> openPackage(QString packageId, QString nameEng, QString nameOth, QString nameHin);
    void newPackage();
    // The list's print dialog for one package (`showRadioDialogrecepenotadded`).
    void showRadioDialogrecepenotadded(const QString &packageId, const QString &name);

protected:
    void build() override;

private:
    std::shared_ptr<PackageController> m_ctrl;
    std::shared_ptr<NetworkStatusController> m_network;
    QPointer<QToolButton> m_fab;
};

// VIEW of the list's print dialog: the compact document shown in the viewer titled `name`; the
// customer name is emptied afterwards.
QCoro::Task<> viewCompactFromList(std::shared_ptr<PackageController> ctrl, QString packageId, QString name,
                                  QStringList languages);

}  // namespace zestiva
