#include "views/pages/MenuCategory/ls_menu_category.h"

#include "Language/otherlanguage.h"
#include "consts/color.h"
#include "consts/decoration.h"
#include "controllers/category_controller.h"
#include "controllers/network_status_controller.h"
#include "controllers/translation_controller.h"
#include "platform/async.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "routes.h"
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
#include "views/widget/photo_box.h"
#include "views/widget/small_spinner.h"
#include "views/widget/plain_label.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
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

QWidget *switchRow(Rx<bool> &flag, std::function<QString(bool)> text, std::function<void(bool)> set, QWidget *parent) {
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(6, 4, 6, 4);
    auto *label = new PlainLabel(row);
    label->setObjectName(QStringLiteral("enableText"));
    mediumTextStyle(15, color::TextBlack).applyTo(label);
    line->addWidget(label, 1);
    auto *s = rowSwitch(flag(), QStringLiteral("enableSwitch"), row);
    line->addWidget(s);
    const auto show = [label, s, &flag, text] {
        label->setText(text(flag()));
        s->setChecked(flag());
    };
    show();
    QObject::connect(&flag, &RxNotifier::changed, row, show);
    QObject::connect(s, &QCheckBox::clicked, row, [set](bool on) { set(on); });
    return row;
}

}  // namespace

// ---- rows -----------------------------------------------------------------------------------

MenuCategoryRows::MenuCategoryRows(std::shared_ptr<CategoryController> ctrl, QWidget *parent)
    : QListWidget(parent), m_ctrl(std::move(ctrl)) {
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
                QMetaObject::invokeMethod(this, &MenuCategoryRows::fill, Qt::QueuedConnection);
            });
    connect(&m_ctrl->categoryList, &RxNotifier::changed, this, &MenuCategoryRows::fill);
    fill();
}

void MenuCategoryRows::fill() {
    clear();
    setDragDropMode(m_ctrl->isFiltered() ? QAbstractItemView::NoDragDrop : QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    for (int i = 0; i < m_ctrl->categoryList.size(); ++i) {
        auto *item = new QListWidgetItem(this);
        item->setSizeHint(QSize(0, 52));
        setItemWidget(item, rowWidget(i));
    }
    fitRows();
}

void MenuCategoryRows::fitRows() {
    const int width = std::max(0, viewport()->width() - 2 * spacing());
    for (int i = 0; i < count(); ++i) {
        if (QWidget *row = itemWidget(item(i))) {
            row->setFixedSize(width, 48);
            item(i)->setSizeHint(QSize(width, 48));
        }
    }
}

void MenuCategoryRows::resizeEvent(QResizeEvent *event) {
    QListWidget::resizeEvent(event);
    fitRows();
}

QWidget *MenuCategoryRows::rowWidget(int index) {
    const QJsonObject c = m_ctrl->categoryList.at(index);
    const QString id = textForm(c, "id");
    QFrame *card = rowCard();
    card->setObjectName(QStringLiteral("categoryRow_") + id);
    card->setStyleSheet(QStringLiteral("#categoryRow_%1 { background: white; border: 1px solid #E3E6EC; border-radius: 10px; }").arg(id));
    auto *line = new QHBoxLayout(card);
    line->setContentsMargins(12, 4, 8, 4);
    auto *open = new QPushButton(shownName(textForm(c, "cat_eng"), textForm(c, "cat_hin"), textForm(c, "cat_oth"), QStringLiteral("N/A")), card);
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
    const Role role = Session::role();
    if (role == Role::admin || role == Role::staff) {
        auto *remove = symbolButton(glyph::remove, color::Delete, 22, QStringLiteral("deleteCategory_") + id, QString(), card);
        line->addWidget(remove);
        connect(remove, &QToolButton::clicked, this, [this, id, index] {
            auto ctrl = m_ctrl;
            confirmDialog([ctrl, id, index] { spawn(ctrl->deleteCategory(id, index)); },
                          trKey(QStringLiteral("Are you sure for delete this category?")));
        });
    }
    connect(open, &QPushButton::clicked, this, [this, index] { emit rowTapped(index); });
    connect(s, &QCheckBox::clicked, this, [this, s, id, index](bool wanted) {
        s->setChecked(!wanted);  // the switch shows the row's state until the service accepts
        spawn(m_ctrl->updatecategorystatus(id, wanted, index));
    });
    return card;
}

// ---- the screen -------------------------------------------------------------------------------

LSMenuCategory::LSMenuCategory(QWidget *parent) : Page(parent) {
    setObjectName(QStringLiteral("LSMenuCategory"));
    m_ctrl = categoryController();
    Registry::put<TranslationController>();
}

bool LSMenuCategory::canGoBack() {
    Navigator::instance().pushNamed(route::dashboard);
    return false;
}

void LSMenuCategory::openRow(int index) {
    if (index < 0 || index >= m_ctrl->categoryList.size())
        return;
    const QString id = textForm(m_ctrl->categoryList.at(index), "id");
    // The form switches to the category only once its record is in: a failed load leaves the
    // form, its mode and the id it updates as they were.
    spawn([](QPointer<LSMenuCategory> page, std::shared_ptr<CategoryController> ctrl, QString id) -> QCoro::Task<> {
        const bool loaded = co_await ctrl->fetchSingalcategory(id);
        if (!loaded || !page)
            co_return;
        page->m_isAddMode = false;
        page->m_categoryId = id;
        ctrl->isAdd = false;
        ctrl->isValidImage = true;
    }(QPointer<LSMenuCategory>(this), m_ctrl, id));
}

QWidget *LSMenuCategory::formCard() {
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("categoryFormScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    paintOnBackground(scroll);
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("categoryFormCard"));
    card->setStyleSheet(QStringLiteral("#categoryFormCard { background: white; border-radius: 12px; }"));
    auto *form = new QVBoxLayout(card);
    form->setContentsMargins(16, 12, 16, 16);
    auto *head = new QHBoxLayout;
    auto *title = new PlainLabel(card);
    title->setObjectName(QStringLiteral("formTitle"));
    boldTextStyle(20, color::TextBlack).applyTo(title);
    const auto setTitle = [title, ctrl = m_ctrl] {
        title->setText(trKey(ctrl->isAdd() ? QStringLiteral("Add Category") : QStringLiteral("Update Category")));
    };
    setTitle();
    connect(&m_ctrl->isAdd, &RxNotifier::changed, title, setTitle);
    head->addWidget(title, 1);
    auto *add = symbolButton(glyph::add, color::White, 24, QStringLiteral("addCategoryButton"), trKey(QStringLiteral("Add Category")), card);
    add->setStyleSheet(QStringLiteral("QToolButton { background: %1; border-radius: 18px; }").arg(color::Blue.name()));
    add->setFixedSize(36, 36);
    connect(add, &QToolButton::clicked, this, [this] {
        m_ctrl->clear();
        m_ctrl->isAdd = true;
        m_ctrl->isValidImage = true;
        m_isAddMode = true;
        m_categoryId.clear();
    });
    head->addWidget(add);
    form->addLayout(head);

    const QString language = languageName();
    form->addWidget(masterNameField(m_ctrl->catEng, nullptr, FillKind::hindi, false, QStringLiteral("Enter Category Name"),
                                    QStringLiteral("Category Name"), QStringLiteral("catEng")));
    form->addWidget(masterNameField(m_ctrl->catHin, &m_ctrl->catEng, FillKind::hindiName, true, QStringLiteral("केटेगरी का नाम दर्ज करें"),
                                    QStringLiteral("केटेगरी का नाम"), QStringLiteral("catHin")));
    form->addWidget(masterNameField(m_ctrl->catOth, &m_ctrl->catEng, FillKind::otherName, true,
                                    Otherlanguage::getText(QStringLiteral("menucategory_name_dialoge"), language),
                                    Otherlanguage::getText(QStringLiteral("menucategory_name"), language), QStringLiteral("catOth")));
    const auto c = m_ctrl;
    PhotoBox::Source photo{[c] { return c->photoPath(); },
                           [c] { return c->isPicking(); },
                           [c] { return c->isValidImage(); },
                           [c] { c->photoPath = QString(); },
                           [c] {
                               c->isPicking = false;
                               spawn(c->catImagemobilewindows());
                           },
                           {&c->photoPath, &c->isPicking, &c->isValidImage}};
    form->addWidget(new PhotoBox(std::move(photo), PhotoBox::Look{170, QStringLiteral("#EEF0F3"), 8,
                                                                  QStringLiteral("photoPicture"), QStringLiteral("photoRemove")},
                                 card));
    form->addWidget(masterNameField(m_ctrl->engDetails, nullptr, FillKind::hindi, false, QStringLiteral("Enter Category Details"),
                                    QStringLiteral("Category Details"), QStringLiteral("engDetails")));
    form->addWidget(masterNameField(m_ctrl->hinDetails, &m_ctrl->engDetails, FillKind::hindiName, true,
                                    QStringLiteral("केटेगरी की विगत दर्ज करें"), QStringLiteral("केटेगरी की विगत"),
                                    QStringLiteral("hinDetails")));
    form->addWidget(masterNameField(m_ctrl->othDetails, &m_ctrl->engDetails, FillKind::otherName, true,
                                    Otherlanguage::getText(QStringLiteral("enter_category_details"), language),
                                    Otherlanguage::getText(QStringLiteral("category_details"), language), QStringLiteral("othDetails")));
    auto ctrl = m_ctrl;
    form->addWidget(switchRow(
        m_ctrl->isEnabled,
        [](bool on) { return trKey(on ? QStringLiteral("Category is Enable") : QStringLiteral("Category is Disable")); },
        [ctrl](bool on) { ctrl->setEnabled(on); }, card));

    auto *audit = new QWidget(card);
    audit->setObjectName(QStringLiteral("auditRows"));
    auto *auditColumn = new QVBoxLayout(audit);
    auditColumn->setContentsMargins(6, 4, 6, 4);
    auditColumn->setSpacing(10);
    const QList<std::pair<QString, Rx<QString> *>> lines{{QStringLiteral("Created at"), &m_ctrl->createdDate},
                                                         {QStringLiteral("Created by"), &m_ctrl->createdBy},
                                                         {QStringLiteral("Updated at"), &m_ctrl->updatedDate},
                                                         {QStringLiteral("Updated by"), &m_ctrl->updatedBy}};
    for (const auto &[key, value] : lines) {
        auto *label = new PlainLabel(audit);
        mediumTextStyle(14, color::TextBlack).applyTo(label);
        const auto show = [label, key = key, value = value] {
            label->setText(trKey(key) + QStringLiteral(" : ") + (value->value().isEmpty() ? QStringLiteral("N/A") : value->value()));
        };
        show();
        connect(value, &RxNotifier::changed, label, show);
        auditColumn->addWidget(label);
    }
    const auto showAudit = [audit, ctrl] { audit->setVisible(!ctrl->isAdd()); };
    showAudit();
    connect(&m_ctrl->isAdd, &RxNotifier::changed, audit, showAudit);
    form->addWidget(audit);

    auto *button = new FilledButton(trKey(QStringLiteral("SUBMIT")), color::Submit, card);
    button->setObjectName(QStringLiteral("submitButton"));
    button->setLabelStyle(boldTextStyle(15, color::White));
    button->setMinimumButtonSize({135, 42});
    connect(button, &QAbstractButton::clicked, this, [this] {
        if (m_ctrl->catEng().isEmpty()) {
            Notices::notice(QStringLiteral("Please Enter Category Name"));
            return;
        }
        if (m_isAddMode)
            spawn(m_ctrl->addCategory());
        else
            spawn(m_ctrl->updateCategory(m_categoryId));
    });
    form->addSpacing(10);
    form->addWidget(button, 0, Qt::AlignHCenter);
    form->addStretch();
    scroll->setWidget(card);
    return scroll;
}

void LSMenuCategory::build() {
    const auto [column, bar] = screenFrame(this, trKey(QStringLiteral("CATEGORY")));
    installDrawer(this, bar);
    // The window decides: the page is laid out before it gets its size.
    QWidget *window = Navigator::instance().host() ? Navigator::instance().host() : this;
    const bool narrow = window->width() > 0 && window->width() < 768;
    auto *row = new QBoxLayout(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    row->setContentsMargins(8, 0, 8, 8);
    row->setSpacing(12);
    auto *left = new QVBoxLayout;
    TextFieldOptions options;
    options.height = 50;
    options.onChanged = [ctrl = m_ctrl](const QString &t) { ctrl->search(t); };
    options.onPressed = [ctrl = m_ctrl] {
        ctrl->searchText.set(QString());
        ctrl->search(QString());
    };
    auto *search = globalTextFormField(m_ctrl->searchText, trKey(QStringLiteral("Search here (અહીં શોધો)")), QString(), options);
    search->setObjectName(QStringLiteral("searchField"));
    left->addWidget(search);

    auto *rows = new MenuCategoryRows(m_ctrl, this);
    connect(rows, &MenuCategoryRows::rowTapped, this, &LSMenuCategory::openRow);
    auto *stack = new QStackedWidget(this);
    stack->setObjectName(QStringLiteral("categoryPane"));
    auto *offline = new InternetLost(stack);
    auto *empty = new GlobalNodata(color::Bg, stack);
    stack->addWidget(rows);
    stack->addWidget(empty);
    stack->addWidget(offline);
    auto network = Registry::put<NetworkStatusController>();
    const auto pick = [stack, rows, empty, offline, ctrl = m_ctrl, network] {
        if (!network->isConnected())
            stack->setCurrentWidget(offline);
        else if (ctrl->categoryList.isEmpty())
            stack->setCurrentWidget(empty);
        else
            stack->setCurrentWidget(rows);
    };
    pick();
    connect(&m_ctrl->categoryList, &RxNotifier::changed, stack, pick);
    connect(&network->isConnected, &RxNotifier::changed, stack, pick);
    left->addWidget(stack, 1);
    row->addLayout(left, 1);
    row->addWidget(formCard(), narrow ? 2 : 1);
    column->addLayout(row, 1);
}

}  // namespace zestiva
