#include "views/pages/GroceryCatmaster/ls_category_masterlist.h"

#include "Language/otherlanguage.h"
#include "consts/color.h"
#include "consts/decoration.h"
#include "controllers/grocery_master_controllers.h"
#include "controllers/network_status_controller.h"
#include "controllers/translation_controller.h"
#include "platform/async.h"
#include "platform/notices.h"
#include "platform/navigator.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "services/http_types.h"
#include "views/pages/GroceryCatmaster/master_form_parts.h"
#include "views/pages/GroceryList/grocery_widgets.h"
#include "views/pages/screen_frame.h"
#include "views/themes/app_bar.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_dialogs.h"
#include "views/widget/global_nodata.h"
#include "views/widget/global_text_field.h"
#include "views/widget/snackbar.h"
#include "views/widget/plain_label.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace zestiva {

namespace {

QString textForm(const QJsonObject &o, const char *key) {
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isNull() || v.isUndefined() ? QString() : Fields::textOf(v);
}

QString languageName() { return Session::language(QStringLiteral("Other")); }

// The list, or the off-line or empty page in its place.
QWidget *listPane(const std::shared_ptr<GroceryCategorycontroller> &ctrl, CategoryRows *rows, QWidget *parent) {
    auto *stack = new QStackedWidget(parent);
    stack->setObjectName(QStringLiteral("categoryPane"));
    auto *offline = new InternetLost(stack);
    auto *empty = new GlobalNodata(color::Bg, stack);
    stack->addWidget(rows);
    stack->addWidget(empty);
    stack->addWidget(offline);
    auto network = Registry::put<NetworkStatusController>();
    const auto pick = [stack, rows, empty, offline, ctrl, network] {
        if (!network->isConnected())
            stack->setCurrentWidget(offline);
        else if (ctrl->categoryList.isEmpty())
            stack->setCurrentWidget(empty);
        else
            stack->setCurrentWidget(rows);
    };
    pick();
    QObject::connect(&ctrl->categoryList, &RxNotifier::changed, stack, pick);
    QObject::connect(&network->isConnected, &RxNotifier::changed, stack, pick);
    return stack;
}

QWidget *categoryForm(const std::shared_ptr<GroceryCategorycontroller> &ctrl, const QString &englishLabel,
                      std::function<void()> submit, QWidget *parent) {
    auto *form = new QWidget(parent);
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(masterNameField(ctrl->nameEng, nullptr, FillKind::hindi, false, QStringLiteral("Enter Category Name"),
                                      englishLabel, QStringLiteral("nameEng")));
    column->addWidget(masterNameField(ctrl->nameHin, &ctrl->nameEng, FillKind::hindi, true,
                                      QStringLiteral("केटेगरी का नाम दर्ज करें"), QStringLiteral("केटेगरी का नाम"),
                                      QStringLiteral("nameHin")));
    const QString language = languageName();
    column->addWidget(masterNameField(ctrl->nameOth, &ctrl->nameEng, FillKind::other, true,
                                      Otherlanguage::getText(QStringLiteral("menucategory_name_dialoge"), language),
                                      Otherlanguage::getText(QStringLiteral("menucategory_name"), language),
                                      QStringLiteral("nameOth")));
    column->addWidget(enableRow(ctrl->isEnabled, QStringLiteral("Grocery Category"), QStringLiteral("enableSwitch")));
    auto *button = new FilledButton(trKey(QStringLiteral("SUBMIT")), color::Submit, form);
    button->setObjectName(QStringLiteral("submitButton"));
    button->setLabelStyle(boldTextStyle(15, color::White));
    button->setMinimumButtonSize({135, 42});
    QObject::connect(button, &QAbstractButton::clicked, form, [ctrl, submit] {
        if (ctrl->nameEng().isEmpty()) {
            Notices::notice(QStringLiteral("Please Enter Category Name"));
            return;
        }
        submit();
    });
    column->addSpacing(10);
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch();
    return form;
}

GlobalTextField *searchBox(TextController &text, std::function<void(const QString &)> changed, std::function<void()> cleared) {
    TextFieldOptions options;
    options.height = 50;
    options.onChanged = std::move(changed);
    options.onPressed = std::move(cleared);
    auto *field = globalTextFormField(text, trKey(QStringLiteral("Search here (અહીં શોધો)")), QString(), options);
    field->setObjectName(QStringLiteral("searchField"));
    return field;
}

}  // namespace

// ---- rows -----------------------------------------------------------------------------------

CategoryRows::CategoryRows(std::shared_ptr<GroceryCategorycontroller> ctrl, bool narrow, QWidget *parent)
    : QListWidget(parent), m_ctrl(std::move(ctrl)), m_narrow(narrow) {
    setObjectName(QStringLiteral("categoryRows"));
    setFrameShape(QFrame::NoFrame);
    setSpacing(4);
    setStyleSheet(QStringLiteral("QListWidget { background: transparent; } QListWidget::item { border: none; }"
                                 "QListWidget::item:selected { background: transparent; }"));
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setResizeMode(QListView::Adjust);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(model(), &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex &, int start, int, const QModelIndex &, int row) {
                spawn(m_ctrl->changePosition(row, start));
                // The order shown stays the service's until its new order arrives.
                QMetaObject::invokeMethod(this, &CategoryRows::fill, Qt::QueuedConnection);
            });
    connect(&m_ctrl->categoryList, &RxNotifier::changed, this, &CategoryRows::fill);
    fill();
}

void CategoryRows::fill() {
    clear();
    // Positions of a filtered list are not the service's: no reorder while a search is typed.
    setDragDropMode(m_ctrl->isFiltered() ? QAbstractItemView::NoDragDrop : QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    for (int i = 0; i < m_ctrl->categoryList.size(); ++i) {
        auto *item = new QListWidgetItem(this);
        QWidget *row = rowWidget(i);
        item->setSizeHint(QSize(0, 52));
        setItemWidget(item, row);
    }
    fitRows();
}

// Every row as wide as the list shows it (an item widget keeps its first width otherwise).
void CategoryRows::fitRows() {
    const int width = std::max(0, viewport()->width() - 2 * spacing());
    for (int i = 0; i < count(); ++i) {
        if (QWidget *row = itemWidget(item(i))) {
            row->setFixedSize(width, 48);
            item(i)->setSizeHint(QSize(width, 48));
        }
    }
}

void CategoryRows::resizeEvent(QResizeEvent *event) {
    QListWidget::resizeEvent(event);
    fitRows();
}

QWidget *CategoryRows::rowWidget(int index) {
    const QJsonObject c = m_ctrl->categoryList.at(index);
    const QString id = textForm(c, "id");
    QFrame *card = rowCard();
    card->setObjectName(QStringLiteral("categoryRow_") + id);
    card->setStyleSheet(QStringLiteral("#categoryRow_%1 { background: white; border: 1px solid #E3E6EC; border-radius: 10px; }").arg(id));
    auto *line = new QHBoxLayout(card);
    line->setContentsMargins(12, 4, 8, 4);
    auto *open = new QPushButton(shownName(textForm(c, "cat_eng"), textForm(c, "cat_hin"), textForm(c, "cat_oth"),
                                           QStringLiteral("N/A")),
                                 card);
    open->setObjectName(QStringLiteral("openCategory_") + id);
    open->setFlat(true);
    open->setStyleSheet(QStringLiteral("QPushButton { text-align: left; border: none; font-size: 15px; color: #0D0D0D; }"));
    open->setCursor(Qt::PointingHandCursor);
    open->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    line->addWidget(open, 1);
    const bool on = textForm(c, "isdisable") == QLatin1String("1");
    auto *state = new PlainLabel(trKey(on ? QStringLiteral("Enable") : QStringLiteral("Disable")), card);
    normalTextStyle(12, color::TextGrey).applyTo(state);
    line->addWidget(state);
    auto *s = rowSwitch(on, QStringLiteral("statusSwitch_") + id, card);
    line->addWidget(s);
    auto *remove = symbolButton(glyph::remove, color::Delete, 22, QStringLiteral("deleteCategory_") + id, QString(), card);
    line->addWidget(remove);
    connect(open, &QPushButton::clicked, this, [this, index] { emit rowTapped(index); });
    connect(s, &QCheckBox::clicked, this, [this, s, id, index](bool wanted) {
        s->setChecked(!wanted);  // the switch shows the row's flag until the service accepts
        spawn(m_ctrl->updategcategorystatus(id, wanted ? QStringLiteral("1") : QStringLiteral("0"), index));
    });
    connect(remove, &QToolButton::clicked, this, [this, id, index] {
        if (!m_narrow)
            m_ctrl->clear();
        auto ctrl = m_ctrl;
        confirmDialog([ctrl, id, index] { spawn(ctrl->deletegcategory(id, index)); },
                      trKey(QStringLiteral("Are you sure for delete this category?")));
    });
    return card;
}

// ---- wide -----------------------------------------------------------------------------------

LSCategoryMasterlist::LSCategoryMasterlist(QWidget *parent) : Page(parent) {
    setObjectName(QStringLiteral("LSCategoryMasterlist"));
    Registry::put<NetworkStatusController>();
    Registry::put<TranslationController>();
    m_ctrl = groceryCategorycontroller();
}

void LSCategoryMasterlist::build() {
    const auto [column, bar] = screenFrame(this, trKey(QStringLiteral("Grocery Category Master")));
    installDrawer(this, bar);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(8, 0, 8, 8);
    row->setSpacing(12);
    auto *left = new QVBoxLayout;
    left->addWidget(searchBox(
        m_ctrl->searchText, [ctrl = m_ctrl](const QString &t) { ctrl->search(t); },
        [ctrl = m_ctrl] {
            ctrl->searchText.set(QString());
            ctrl->search(QString());
        }));
    auto *rows = new CategoryRows(m_ctrl, false, this);
    connect(rows, &CategoryRows::rowTapped, this, [this](int index) {
        if (index < 0 || index >= m_ctrl->categoryList.size())
            return;
        m_editId = textForm(m_ctrl->categoryList.at(index), "id");
        m_ctrl->isAddMode = false;
        m_isAdd = false;
        spawn(m_ctrl->getsinglegcategory(m_editId));
    });
    left->addWidget(listPane(m_ctrl, rows, this), 1);
    row->addLayout(left, 1);

    auto *card = new QFrame(this);
    card->setObjectName(QStringLiteral("categoryFormCard"));
    card->setStyleSheet(QStringLiteral("#categoryFormCard { background: white; border-radius: 12px; }"));
    auto *form = new QVBoxLayout(card);
    form->setContentsMargins(16, 12, 16, 16);
    auto *head = new QHBoxLayout;
    auto *title = new PlainLabel(card);
    title->setObjectName(QStringLiteral("formTitle"));
    boldTextStyle(20, color::TextBlack).applyTo(title);
    const auto setTitle = [title, ctrl = m_ctrl] {
        title->setText(trKey(ctrl->isAddMode() ? QStringLiteral("Add Grocery Category") : QStringLiteral("Update Grocery Category")));
    };
    setTitle();
    connect(&m_ctrl->isAddMode, &RxNotifier::changed, title, setTitle);
    head->addWidget(title, 1);
    auto *add = symbolButton(glyph::add, color::Blue, 26, QStringLiteral("addCategoryButton"), QStringLiteral("Add Grocery Category"), card);
    connect(add, &QToolButton::clicked, this, [this] {
        m_ctrl->clear();
        m_ctrl->isAddMode = true;
        m_isAdd = true;
    });
    head->addWidget(add);
    form->addLayout(head);
    form->addWidget(categoryForm(m_ctrl, QStringLiteral("Category Name"),
                                 [this] {
                                     auto ctrl = m_ctrl;
                                     if (m_isAdd)
                                         spawn(ctrl->addgcategory());
                                     else
                                         spawn(ctrl->updategcategory(m_editId));
                                 },
                                 card));
    row->addWidget(card, 1);
    column->addLayout(row, 1);
}

// ---- narrow ---------------------------------------------------------------------------------

CategoryMasterlist::CategoryMasterlist(QWidget *parent) : Page(parent) {
    setObjectName(QStringLiteral("CategoryMasterlist"));
    Registry::put<NetworkStatusController>();
    m_ctrl = groceryCategorycontroller();
}

void CategoryMasterlist::build() {
    const auto [column, bar] = screenFrame(this, trKey(QStringLiteral("Grocery Category Master")));
    auto *inner = new QVBoxLayout;
    inner->setContentsMargins(8, 0, 8, 8);
    inner->addWidget(searchBox(
        m_ctrl->searchText, [ctrl = m_ctrl](const QString &t) { ctrl->search(t); },
        [ctrl = m_ctrl] {
            ctrl->searchText.set(QString());
            ctrl->search(QString());
        }));
    auto *rows = new CategoryRows(m_ctrl, true, this);
    connect(rows, &CategoryRows::rowTapped, this, [ctrl = m_ctrl](int index) {
        if (index < 0 || index >= ctrl->categoryList.size())
            return;
        const QJsonObject c = ctrl->categoryList.at(index);
        spawn([](std::shared_ptr<GroceryCategorycontroller> k, QJsonObject row) -> QCoro::Task<> {
            const QString id = textForm(row, "id");
            co_await k->getsinglegcategory(id);
            Navigator::instance().push(new CategoryMasterForm(id, false, textForm(row, "cat_eng"), textForm(row, "cat_oth"),
                                                              textForm(row, "cat_hin")));
        }(ctrl, c));
    });
    inner->addWidget(listPane(m_ctrl, rows, this), 1);
    auto *add = symbolButton(glyph::add, color::White, 28, QStringLiteral("addCategoryButton"), QString(), this);
    add->setStyleSheet(QStringLiteral("QToolButton { background: %1; border-radius: 26px; }").arg(color::Submit.name()));
    add->setFixedSize(52, 52);
    connect(add, &QToolButton::clicked, this, [ctrl = m_ctrl] {
        ctrl->clear();
        Navigator::instance().push(new CategoryMasterForm(QString(), true, QString(), QString(), QString()));
    });
    auto *foot = new QHBoxLayout;
    foot->addStretch();
    foot->addWidget(add);
    inner->addLayout(foot);
    column->addLayout(inner, 1);
    // An add leaves this list as the only screen: the drawer is the way on (and out).
    installDrawer(this, bar);
}

CategoryMasterForm::CategoryMasterForm(QString id, bool adds, QString nameEng, QString nameOth, QString nameHin, QWidget *parent)
    : Page(parent), m_id(std::move(id)), m_adds(adds), m_eng(std::move(nameEng)), m_oth(std::move(nameOth)),
      m_hin(std::move(nameHin)) {
    setObjectName(QStringLiteral("CategoryMasterForm"));
    m_ctrl = groceryCategorycontroller();
    Registry::put<TranslationController>();
}

void CategoryMasterForm::build() {
    const QString title = m_adds ? trKey(QStringLiteral("Add Grocery Category")) : shownName(m_eng, m_hin, m_oth, QStringLiteral("N/A"));
    const auto [column, bar] = screenFrame(this, title);
    Q_UNUSED(bar);
    auto *inner = new QVBoxLayout;
    inner->setContentsMargins(16, 0, 16, 16);
    inner->addWidget(categoryForm(m_ctrl, QStringLiteral("Category name *"),
                                  [this] {
                                      auto ctrl = m_ctrl;
                                      if (m_adds)
                                          spawn(ctrl->addgcategory());
                                      else
                                          spawn(ctrl->updategcategory(m_id));
                                  },
                                  this));
    column->addLayout(inner, 1);
}

}  // namespace zestiva
