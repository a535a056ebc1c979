#pragma once
// The wide page of the packages, in both variants: the package list on the left (search, pull to
// refresh, cards with "Delete" and "Pdf") and the add/update form on the right. A tap on a card
// loads that package for editing; "+" starts a new one. The set-menu page (LSpackageMain) and the
// custom package page (LSCustompackage) differ in their controller and texts only.

#include "platform/page.h"
#include "views/pages/Package/package_parts.h"

class QLabel;

namespace zestiva {

class NetworkStatusController;

class PackageMainPage : public Page {
    Q_OBJECT
public:
    PackageMainPage(PackageControllerPtr controller, PackageVariant variant, const QString &routeName,
                    QWidget *parent = nullptr);
    // The widgets go first, while the page still holds the controller that they watch.
    ~PackageMainPage() override;

    const PackageStatePtr &state() const { return m_state; }
    const PackageControllerPtr &controller() const { return m_ctrl; }

    // The back action shows the dashboard and keeps this page.
    bool canGoBack() override;

    // The card actions and "+", as the page runs them.
    void editPackage(const QString &packageId);
    void newPackage();
    void askDelete(const QString &packageId, int position);
    // The print dialog of a package (`showRadioDialogrecepenotadded`).
    void showRadioDialogrecepenotadded(const QString &packageId);

protected:
    void build() override;

private:
    QWidget *buildList();
    QWidget *buildFormPane();

    PackageControllerPtr m_ctrl;
    PackageVariant m_variant;
    PackageStatePtr m_state = std::make_shared<PackageFormState>();
    std::shared_ptr<NetworkStatusController> m_network;
};

}  // namespace zestiva
