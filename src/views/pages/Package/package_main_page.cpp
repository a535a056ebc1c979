/*
 * Puts the package list and the form side by side over one controller and one form state. A card
 * tap or "+" opens no other page: editPackage and newPackage change the state and the controller,
 * and the heading, the fields and the rows follow through their connections. The mode is kept
 * twice, as isAdd in the state for the submit and row code and as isAddMode in the controller for
 * the heading, so both must change together. The variant brings the texts and rules that tell set
 * menus from custom packages.
 */
#include "views/pages/Package/package_main_page.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "consts/glyphs.h"
#include "controllers/package/custompackage_controller.h"
#include "controllers/network_status_controller.h"
#include "controllers/package/package_controller.h"
#include "controllers/translation_controller.h"
#include "views/pages/Dashboard/dashboard.h"
#include "platform/async.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/translator.h"
#include "views/pages/screen_frame.h"
#include "views/themes/app_bar.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/global_dialogs.h"
#include "views/widget/material_icon.h"
#include "views/widget/record_list_view.h"
#include "views/widget/round_add_button.h"
#include "views/widget/rounded_card.h"
#include "views/widget/plain_label.h"
#include "views/widget/elided_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace zestiva {

namespace {

// The round blue "+" of the form's head.
bool matchesPackage(const PackageRecord &p, const QString &query) { return !searchPackages({p}, query).isEmpty(); }

}  // namespace

PackageMainPage::PackageMainPage(PackageControllerPtr controller, PackageVariant variant, const QString &routeName,
                                 QWidget *parent)
    : Page(parent), m_ctrl(std::move(controller)), m_variant(std::move(variant)) {
    setObjectName(routeName);
    // The result is not kept: the call makes sure that a translation controller is registered
    // before the form's fill buttons ask for one.
    Registry::put<TranslationController>();
    m_network = Registry::put<NetworkStatusController>();
}

PackageMainPage::~PackageMainPage() { deleteChildWidgets(this); }

bool PackageMainPage::canGoBack() {
    Navigator::instance().pushMain(new Dashboard());
    return false;
}

void PackageMainPage::build() {
    const auto [outer, bar] = screenFrame(this, trKey(m_variant.appTitle));
    auto *row = new QHBoxLayout;
    row->setContentsMargins(8, 0, 8, 8);
    row->setSpacing(10);
    // Equal stretch splits the row in half unless one pane needs more as its minimum. A row 1000
    // wide keeps 1000 - 8 - 8 - 10 = 974 for the panes, 487 each.
    row->addWidget(buildList(), 1);
    row->addWidget(buildFormPane(), 1);
    outer->addLayout(row, 1);
    installDrawer(this, bar);
}

// Unlike the narrow list, a card here calls back into the page, because tapping, deleting and
// printing all concern the form or the context beside it. Each callback tests the guarded page
// pointer before using it.
QWidget *PackageMainPage::buildList() {
    QPointer<PackageMainPage> self(this);
    auto *list = new RecordListView<PackageRecord>(
        m_ctrl->packageList,
        [self](const PackageRecord &p, const CardContext &at) -> QWidget * {
            if (!self)
                return nullptr;
            const QString id = packagerow::text(p, QStringLiteral("id"));
            const int position = at.position;
            return packageCard(
                p,
                [self, id] {
                    if (self)
                        self->editPackage(id);
                },
                [self, id, position] {
                    if (self)
                        self->askDelete(id, position);
                },
                [self, id] {
                    if (self)
                        self->showRadioDialogrecepenotadded(id);
                });
        },
        this);
    list->setObjectName(QStringLiteral("packageList"));
    auto ctrl = m_ctrl;
    // matchesPackage asks searchPackages about a list of one record, so the view filters by that
    // function's rule without a second copy of it.
    list->search(trKey(QStringLiteral("Search here (અહીં શોધો)")), matchesPackage)
        .online(m_network->isConnected)
        .loads(m_ctrl->listLoad)
        .onRefresh([ctrl] { spawn(ctrl->loadList()); });
    return list;
}

QWidget *PackageMainPage::buildFormPane() {
    auto *card = new RoundedCard(12, color::White, this);
    card->setObjectName(QStringLiteral("formPane"));
    auto *column = new QVBoxLayout(card);
    const int m = RoundedCard::kShadowRoom;
    column->setContentsMargins(m + 8, m + 8, m + 8, m + 8);
    column->setSpacing(6);
    auto *head = new QHBoxLayout;
    auto *title = new ElidedLabel(card);
    title->setObjectName(QStringLiteral("formTitle"));
    boldTextStyle(18, color::TextBlack).applyTo(title);
    // Reads the mode at each call and so fits both the first showing and later switches. The
    // connection hangs on the title label, which the destructor deletes while the controller and
    // the variant still exist.
    const auto showTitle = [this, title] {
        title->setText(trKey(m_ctrl->isAddMode() ? m_variant.addTitle : m_variant.updateTitle));
    };
    connect(&m_ctrl->isAddMode, &RxNotifier::changed, title, showTitle);
    showTitle();
    head->addWidget(title, 1);
    QToolButton *plus =
        roundAddButton(QStringLiteral("newPackageButton"), m_variant.addTitle, card, 40, 24, palette::primary);
    connect(plus, &QToolButton::clicked, this, &PackageMainPage::newPackage);
    head->addWidget(plus);
    column->addLayout(head);

    auto *scroll = new QScrollArea(card);
    scroll->setFocusPolicy(Qt::NoFocus);  // Tab goes to the fields inside; the pane itself does nothing
    scroll->setObjectName(QStringLiteral("formScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The body is built once and stays when another package is opened. It shares m_state, so what
    // editPackage and newPackage write there reaches the callbacks inside it.
    scroll->setWidget(packageFormBody(m_ctrl, m_state, m_variant, PackageFormLook{}));
    column->addWidget(scroll, 1);
    return card;
}

// The state is set before isAddMode, because that change refreshes the load-status line, which
// reads the id and isAdd from the state. The load comes last, when the form already stands for the
// new package.
void PackageMainPage::editPackage(const QString &packageId) {
    m_state->packageId = packageId;
    m_state->isAdd = false;
    m_ctrl->isAddMode = false;
    spawn(m_ctrl->loadPackage(packageId));
}

void PackageMainPage::newPackage() {
    // Emptied first, so nothing refreshed by the following steps still asks about the package that
    // was open.
    m_state->packageId = QString();
    m_ctrl->startAdding();
    m_ctrl->isAddMode = true;
    m_state->isAdd = true;
}

// Nothing changes until the question is confirmed. Then the form goes back to adding, whichever
// package it showed, before the deletion starts, so it cannot keep editing a package that is on
// its way out. The callback works on the controller and the state and does not need the page.
void PackageMainPage::askDelete(const QString &packageId, int position) {
    auto ctrl = m_ctrl;
    auto state = m_state;
    confirmDialog(
        [ctrl, state, packageId, position] {
            ctrl->startAdding();
            state->isAdd = true;
            state->packageId = QString();
            ctrl->isAddMode = true;
            spawn(ctrl->deletePackage(packageId, position));
        },
        trKey(m_variant.deleteQuestion));
}

void PackageMainPage::showRadioDialogrecepenotadded(const QString &packageId) {
    // Only the custom package controller has this dialog state to clear. For the set-menu
    // controller the cast gives null and the step is skipped.
    if (auto custom = std::dynamic_pointer_cast<CustompackageController>(m_ctrl))
        custom->cleardialog();
    auto ctrl = m_ctrl;
    const QStringList languages = printLanguageChoices();
    // The document may arrive after the page has closed; the guarded pointer is then null instead
    // of dangling.
    QPointer<QWidget> context(this);
    openPrintDialog(ctrl, languages, [ctrl, packageId, languages, context](QWidget *) {
        spawn(viewDesktopDocument(ctrl, packageId, languages, context));
    });
}

}  // namespace zestiva
