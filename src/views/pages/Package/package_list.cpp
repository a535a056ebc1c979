/*
 * Drives the narrow package list, whose cards lead to the edit form, the delete question or the
 * print dialog. Both ways into the form prepare the shared controller first, by loading a package
 * or by startAdding, and only then push PackageForm, which shows what the controller holds.
 * Printing runs in a free coroutine that holds the controller but not the page, so it does not
 * depend on the list staying open.
 */
#include "views/pages/Package/package_list.h"

#include "consts/color.h"
#include "controllers/network_status_controller.h"
#include "controllers/package/package_controller.h"
#include "views/pages/Dashboard/dashboard.h"
#include "platform/global_loader.h"
#include "platform/async.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/registry.h"
#include "platform/translator.h"
#include "views/pages/Package/package_form.h"
#include "views/pages/Package/package_parts.h"
#include "views/pages/screen_frame.h"
#include "views/themes/app_bar.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/global_dialogs.h"
#include "views/themes/global_viewpdf.h"
#include "views/widget/material_icon.h"
#include "views/widget/record_list_view.h"
#include "views/widget/round_add_button.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace zestiva {

PackageList::PackageList(QWidget *parent) : Page(parent) {
    setObjectName(QStringLiteral("PackageList"));
    m_ctrl = Registry::put<PackageController>();
    m_network = Registry::put<NetworkStatusController>();
}

PackageList::~PackageList() { deleteChildWidgets(this); }

// Makes a new dashboard the main screen and answers false, since the way back has already been
// taken.
bool PackageList::canGoBack() {
    Navigator::instance().pushMain(new Dashboard());
    return false;
}

void PackageList::build() {
    const auto [outer, bar] = screenFrame(this, trKey(QStringLiteral("PACKAGE")));
    QPointer<PackageList> self(this);
    auto *list = new RecordListView<PackageRecord>(
        m_ctrl->packageList,
        [self](const PackageRecord &p, const CardContext &at) -> QWidget * {
            // The list view keeps this builder, so it may not count on the page still being there.
            if (!self)
                return nullptr;
            // The card's callbacks run long after this call. They take copies of the texts,
            // because the record is only lent by reference.
            const QString id = packagerow::text(p, QStringLiteral("id"));
            const QString eng = packagerow::text(p, QStringLiteral("name_eng"));
            const QString oth = packagerow::text(p, QStringLiteral("name_oth"));
            const QString hin = packagerow::text(p, QStringLiteral("name_hin"));
            const QString shown = packageName(p);
            const int position = at.position;
            auto ctrl = self->m_ctrl;
            return packageCard(
                p,
                [self, id, eng, oth, hin] {
                    if (self)
                        spawn(self->openPackage(id, eng, oth, hin));
                },
                [ctrl, id, position] {
                    // The question holds the controller instead of the page, so a confirmed
                    // deletion does not need the page. The position is the one the card had when
                    // it was built.
                    confirmDialog([ctrl, id, position] { spawn(ctrl->deletePackage(id, position)); },
                                  trKey(QStringLiteral("Are you sure for delete this package?")));
                },
                [self, id, shown] {
                    if (self)
                        self->showRadioDialogrecepenotadded(id, shown);
                });
        },
        this);
    list->setObjectName(QStringLiteral("packageList"));
    list->layout()->setContentsMargins(8, 0, 8, 8);
    auto ctrl = m_ctrl;
    // The search runs in the controller over the full list (the shown list is its result).
    list->search(
            trKey(QStringLiteral("Search here (અહીં શોધો)")),
            [](const PackageRecord &, const QString &) { return true; }, &m_ctrl->searchText)
        .online(m_network->isConnected)
        .loads(m_ctrl->listLoad)
        .onRefresh([ctrl] { spawn(ctrl->fetchPackageData()); });
    // The match function above lets every record pass, so typing would change nothing without this
    // connection, which hands each new text to the controller's search.
    connect(&m_ctrl->searchText, &RxNotifier::changed, list, [ctrl] { ctrl->search(ctrl->searchText()); });
    outer->addWidget(list, 1);
    installDrawer(this, bar);

    m_fab = roundAddButton(QStringLiteral("addPackageFab"), trKey(QStringLiteral("Add Package")), this);
    connect(m_fab, &QToolButton::clicked, this, &PackageList::newPackage);
    addRoundButtonFoot(outer, m_fab);
}

// Waits for the load and then decides whether the form may still open. If package 7 is tapped and
// then package 9 before 7 has answered, the call for 7 finds the record's id at 9 and leaves, so
// only the form for 9 can open. The page pointer is tested first because the page may have closed
// during the wait.
QCoro::Task<> PackageList::openPackage(QString packageId, QString nameEng, QString nameOth, QString nameHin) {
    QPointer<PackageList> self(this);
    auto ctrl = m_ctrl;
    co_await ctrl->fetchSingalpackage(packageId);
    if (!self || ctrl->record.id() != packageId)
        co_return;  // a later tap or "+" went on to another package
    // The form opens only on the package's own values.
    if (!ctrl->record.holds(packageId))
        co_return;  // the load said why
    Navigator::instance().push(new PackageForm(packageId, false, nameEng, nameOth, nameHin));
}

// startAdding has to come before the push, since the new form shows the controller's values. The
// id and the names stay empty: in add mode the title is "Add Package" whatever they hold.
void PackageList::newPackage() {
    m_ctrl->startAdding();
    Navigator::instance().push(new PackageForm(QString(), true, QString(), QString(), QString()));
}

void PackageList::showRadioDialogrecepenotadded(const QString &packageId, const QString &name) {
    auto ctrl = m_ctrl;
    const QStringList languages = printLanguageChoices();
    openPrintDialog(ctrl, languages, [ctrl, packageId, name, languages](QWidget *) {
        spawn(viewCompactFromList(ctrl, packageId, name, languages));
    });
}

// Shows the loader before anything is checked, so each way out has to hide it: the early return
// does so itself, and success, a missing path and an exception all meet at the last line. The
// parameters are values because the coroutine outlives the call that started it.
QCoro::Task<> viewCompactFromList(std::shared_ptr<PackageController> ctrl, QString packageId, QString name,
                                  QStringList languages) {
    loader().show();
    if (!printCustomerNamePresent(ctrl)) {
        loader().hide();
        co_return;
    }
    // One reading serves both arguments below, so number and language name cannot disagree.
    const int index = ctrl->languageIndex();
    // The customer name is emptied only after the request has come back. An exception skips that
    // line, and the typed name is still there for another try.
    try {
        const std::optional<QString> path =
            co_await ctrl->ganeratefetchpackagePdf(QString::number(index), packageId, languages.value(index));
        // The dialog's name is emptied for the next document; the form is left as it is.
        ctrl->customerNameText = QString();
        if (path)
            Navigator::instance().push(new Globalviewpdf(*path, name));
    } catch (...) {
        reportUncaught("package document", std::current_exception());
    }
    loader().hide();
}

}  // namespace zestiva
