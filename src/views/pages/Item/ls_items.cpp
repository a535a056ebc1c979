#include "views/pages/Item/ls_items.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "controllers/customer_controller.h"
#include "controllers/item_controller.h"
#include "controllers/network_status_controller.h"
#include "controllers/translation_controller.h"
#include "platform/async.h"
#include "platform/navigator.h"
#include "platform/translator.h"
#include "services/http_types.h"
#include "utils/name_by_language.h"
#include "views/pages/Item/item_form_pane.h"
#include "views/pages/Item/itemrecipe.h"
#include "views/pages/screen_frame.h"
#include "views/themes/app_bar.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_dialogs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zestiva {

namespace {

QString textForm(const QJsonObject &o, const char *key) {
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isNull() || v.isUndefined() ? QString() : Fields::textOf(v);
}

QScrollArea *scrolling(QWidget *content, QWidget *parent) {
    auto *scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    return scroll;
}

}  // namespace

LsItems::LsItems(QWidget *parent) : Page(parent) {
    setObjectName(QStringLiteral("LsItems"));
    m_ctrl = Registry::put<ItemController>();
    Registry::put<CustomerController>();
    Registry::put<TranslationController>();
}

void LsItems::build() {
    Registry::put<NetworkStatusController>();
    const auto [column, bar] = screenFrame(this, trKey(QStringLiteral("ITEM MASTER")));
    installDrawer(this, bar);

    auto *stripBox = new QWidget;
    stripBox->setObjectName(QStringLiteral("categoryStrip"));
    m_strip = new QHBoxLayout(stripBox);
    m_strip->setContentsMargins(8, 4, 8, 4);
    m_strip->setSpacing(8);
    auto *stripScroll = scrolling(stripBox, this);
    stripScroll->setFixedHeight(70);
    stripScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(stripScroll);

    auto *halves = new QHBoxLayout;
    halves->setContentsMargins(8, 0, 8, 8);
    halves->setSpacing(12);
    auto *left = new QFrame(this);
    left->setObjectName(QStringLiteral("itemsPane"));
    left->setStyleSheet(QStringLiteral("#itemsPane { background: white; border-radius: 12px; }"));
    auto *leftColumn = new QVBoxLayout(left);
    m_itemsTitle = new QLabel(left);
    m_itemsTitle->setObjectName(QStringLiteral("itemsTitle"));
    boldTextStyle(16, color::TextBlack).applyTo(m_itemsTitle);
    leftColumn->addWidget(m_itemsTitle);
    auto *itemsBox = new QWidget;
    m_items = new QVBoxLayout(itemsBox);
    m_items->setContentsMargins(0, 0, 0, 0);
    leftColumn->addWidget(scrolling(itemsBox, left), 1);
    halves->addWidget(left, 1);

    auto *right = new QFrame(this);
    right->setObjectName(QStringLiteral("formPane"));
    right->setStyleSheet(QStringLiteral("#formPane { background: white; border-radius: 12px; }"));
    auto *rightColumn = new QVBoxLayout(right);
    auto *head = new QHBoxLayout;
    m_formTitle = new QLabel(right);
    m_formTitle->setObjectName(QStringLiteral("formTitle"));
    boldTextStyle(18, color::TextBlack).applyTo(m_formTitle);
    head->addWidget(m_formTitle, 1);
    m_recipe = new QPushButton(trKey(QStringLiteral("Recipe")), right);
    m_recipe->setObjectName(QStringLiteral("recipeButton"));
    head->addWidget(m_recipe);
    auto *plus = new QPushButton(QStringLiteral("+"), right);
    plus->setObjectName(QStringLiteral("addModeButton"));
    plus->setToolTip(trKey(QStringLiteral("Add Item")));
    head->addWidget(plus);
    rightColumn->addLayout(head);
    auto *formBox = new QWidget;
    auto *fields = new QVBoxLayout(formBox);
    buildItemFields(m_ctrl, formBox, fields);
    auto *submitButton = new FilledButton(trKey(QStringLiteral("SUBMIT")), color::Submit, formBox);
    submitButton->setObjectName(QStringLiteral("submitButton"));
    submitButton->setLabelStyle(boldTextStyle(15, color::White));
    submitButton->setMinimumButtonSize({135, 42});
    fields->addWidget(submitButton, 0, Qt::AlignHCenter);
    fields->addStretch();
    rightColumn->addWidget(scrolling(formBox, right), 1);
    halves->addWidget(right, 1);
    column->addLayout(halves, 1);

    connect(plus, &QPushButton::clicked, this, [this] { startAdd(); });
    connect(submitButton, &QAbstractButton::clicked, this, [this] { submit(); });
    connect(m_recipe, &QPushButton::clicked, this, [this] { openRecipe(m_currentItemId, QString(), QString(), QString()); });
    connect(&m_ctrl->categoriesWithItems, &RxNotifier::changed, this, [this] {
        fillCategories();
        fillItems();
    });
    connect(&m_ctrl->selectedCategoryId, &RxNotifier::changed, this, [this] {
        fillCategories();
        fillItems();
    });
    connect(&m_ctrl->isAddItem, &RxNotifier::changed, this, [this] { showMode(); });
    fillCategories();
    fillItems();
    showMode();
}

void LsItems::showMode() {
    m_formTitle->setText(trKey(m_ctrl->isAddItem() ? QStringLiteral("Add Item") : QStringLiteral("Update Item")));
    // The recipe belongs to an item: nothing to open before one is.
    m_recipe->setEnabled(!m_ctrl->isAddItem() && !m_currentItemId.isEmpty());
}

void LsItems::fillCategories() {
    while (QLayoutItem *item = m_strip->takeAt(0)) {
        // Removed later: the press that asked for the refill may come from one of these rows.
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    for (const QJsonObject &c : m_ctrl->categoriesWithItems()) {
        const QString id = textForm(c, "id");
        auto *card = new QPushButton(nameByLanguage(c, QStringLiteral("cat"), QStringLiteral("N/A")));
        card->setObjectName(QStringLiteral("category_") + id);
        card->setCheckable(true);
        card->setChecked(id == m_ctrl->selectedCategoryId());
        card->setStyleSheet(QStringLiteral("QPushButton { background: white; border: 1px solid #E3E6EC; border-radius: 8px; padding: 8px 14px; }"
                                           "QPushButton:checked { background: #FFE0B2; border-color: #FB8C00; }"));
        connect(card, &QPushButton::clicked, this, [this, id] { m_ctrl->selectedCategoryId = id; });
        m_strip->addWidget(card);
    }
    m_strip->addStretch();
}

void LsItems::fillItems() {
    while (QLayoutItem *item = m_items->takeAt(0)) {
        // Removed later: the press that asked for the refill may come from one of these rows.
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    QJsonObject category;
    int categoryIndex = -1;
    const auto all = m_ctrl->categoriesWithItems();
    for (int i = 0; i < all.size(); ++i)
        if (textForm(all.at(i), "id") == m_ctrl->selectedCategoryId()) {
            category = all.at(i);
            categoryIndex = i;
        }
    m_itemsTitle->setText(categoryIndex < 0 ? trKey(QStringLiteral("Select Category"))
                                            : nameByLanguage(category, QStringLiteral("cat"), QStringLiteral("N/A")));
    const QJsonArray items = category.value(QStringLiteral("items")).toArray();
    for (int i = 0; i < items.size(); ++i) {
        const QJsonObject item = items.at(i).toObject();
        const QString id = textForm(item, "id"), categoryId = textForm(item, "category");
        auto *line = new QWidget;
        line->setObjectName(QStringLiteral("itemRow_") + id);
        auto *row = new QHBoxLayout(line);
        row->setContentsMargins(4, 2, 4, 2);
        auto *name = new QLabel(nameByLanguage(item, QStringLiteral("name"), QStringLiteral("N/A")), line);
        row->addWidget(name, 1);
        auto *on = new QCheckBox(line);
        on->setObjectName(QStringLiteral("itemSwitch_") + id);
        on->setChecked(textForm(item, "isdisable") == QLatin1String("1"));
        row->addWidget(on);
        auto *edit = new QPushButton(trKey(QStringLiteral("Edit Item")), line);
        edit->setObjectName(QStringLiteral("editItem_") + id);
        auto *recipe = new QPushButton(trKey(QStringLiteral("Recipe")), line);
        recipe->setObjectName(QStringLiteral("recipeItem_") + id);
        auto *remove = new QPushButton(trKey(QStringLiteral("Delete")), line);
        remove->setObjectName(QStringLiteral("deleteItem_") + id);
        row->addWidget(edit);
        row->addWidget(recipe);
        row->addWidget(remove);
        connect(on, &QCheckBox::clicked, this, [this, on, categoryIndex, i, id](bool wanted) {
            on->setChecked(!wanted);  // the switch follows the list once the service agreed
            spawn(m_ctrl->updateitemstatus(wanted ? 1 : 0, categoryIndex, i, id));
        });
        connect(edit, &QPushButton::clicked, this, [this, id, categoryId] { spawn(editItem(id, categoryId)); });
        connect(recipe, &QPushButton::clicked, this, [this, id, item] {
            openRecipe(id, textForm(item, "name_eng"), textForm(item, "name_oth"), textForm(item, "name_hin"));
        });
        connect(remove, &QPushButton::clicked, this, [this, id] {
            confirmDialog([c = m_ctrl, id] { spawn(c->deleteItem(id)); });
        });
        m_items->addWidget(line);
    }
    m_items->addStretch();
}

void LsItems::startAdd() {
    m_ctrl->clear();
    m_currentItemId.clear();
    m_ctrl->isAddItem = true;
    showMode();
}

QCoro::Task<> LsItems::editItem(QString itemId, QString categoryId) {
    QPointer<LsItems> self(this);
    auto ctrl = m_ctrl;
    // The form switches to the item only once it has loaded.
    const bool loaded = co_await ctrl->getsingleitem(itemId, categoryId);
    if (!self || !loaded)
        co_return;
    m_currentItemId = itemId;
    ctrl->isImageValid = true;
    ctrl->isAddItem = false;
    showMode();
}

void LsItems::submit() {
    if (m_ctrl->isAddItem())
        spawn(m_ctrl->addItemwindows());
    else
        spawn(m_ctrl->updateitemwindows(m_currentItemId));
}

void LsItems::openRecipe(QString itemId, QString nameEng, QString nameOth, QString nameHin) {
    if (itemId.isEmpty())
        return;
    m_ctrl->clearRecipe();
    spawn(m_ctrl->getallrecipe(itemId));
    Navigator::instance().push(new itemrecipe(itemId, nameEng, nameOth, nameHin));
}

}  // namespace zestiva
