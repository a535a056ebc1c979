#include "views/pages/GroceryCatmaster/ls_category_masterlist.h"
#include "base/json_reader.h"

#include "Language/otherlanguage.h"
#include "consts/color.h"
#include "consts/decoration.h"
#include "controllers/masters/grocery_category_controller.h"
#include "controllers/network_status_controller.h"
#include "controllers/translation_controller.h"
#include "platform/async.h"
#include "platform/navigator.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "base/http_types.h"
#include "views/widget/master_form_parts.h"
#include "views/pages/master_rows.h"
#include "views/widget/expand_tile.h"
#include "views/pages/screen_frame.h"
#include "views/themes/app_bar.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/global_text_field.h"
#include "views/widget/snackbar.h"
#include "views/widget/plain_label.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zestiva {

namespace {

using json::textForm;

QString languageName() { return Session::language(QStringLiteral("Other")); }

QWidget *categoryForm(const std::shared_ptr<GroceryCategorycontroller> &ctrl, const QString &englishLabel,
                      std::function<void()> submit, QWidget *parent) {
    auto *form = new QWidget(parent);
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(masterNameField(ctrl->nameEng, nullptr, FillKind::hindi, false,
                                      QStringLiteral("Enter Category Name"), englishLabel, QStringLiteral("nameEng")));
    column->addWidget(masterNameField(ctrl->nameHin, &ctrl->nameEng, FillKind::hindi, true,
                                      QStringLiteral("केटेगरी का नाम दर्ज करें"), QStringLiteral("केटेगरी का नाम"),
                                      QStringLiteral("nameHin")));
    const QString language = languageName();
    column->addWidget(masterNameField(ctrl->nameOth, &ctrl->nameEng, FillKind::other, true,
                                      Otherlanguage::getText(QStringLiteral("menucategory_name_dialoge"), language),
                                      Otherlanguage::getText(QStringLiteral("menucategory_name"), language),
                                      QStringLiteral("nameOth")));
    column->addWidget(enableRow(ctrl->isEnabled, QStringLiteral("Grocery Category"), QStringLiteral("enableSwitch")));
    QWidget *button = masterSubmitButton(ctrl, std::move(submit), form);
    column->addSpacing(10);
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch();
    return form;
}

// Rows are dragged into order and every role may delete one; the wide list's delete empties the
// form.
MasterRowsLook categoryRows(bool narrow) {
    MasterRowsLook look = MasterRowsLook::of(QStringLiteral("category"), QStringLiteral("Category"),
                                             QStringLiteral("Are you sure for delete this category?"));
    look.reorder = true;
    look.clearFormOnDelete = !narrow;
    return look;
}

}  // namespace

// ---- wide -----------------------------------------------------------------------------------

LSCategoryMasterlist::LSCategoryMasterlist(QWidget *parent) : Page(parent) {
    setObjectName(QStringLiteral("LSCategoryMasterlist"));
    Registry::put<NetworkStatusController>();
    Registry::put<TranslationController>();
    m_ctrl = groceryCategorycontroller();
}

QString LSCategoryMasterlist::editId() const { return m_ctrl->editId(); }

bool LSCategoryMasterlist::isAdd() const { return m_ctrl->isAdd(); }

void LSCategoryMasterlist::build() {
    const auto [column, bar] = screenFrame(this, trKey(QStringLiteral("Grocery Category Master")));
    installDrawer(this, bar);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(8, 0, 8, 8);
    row->setSpacing(12);
    auto *left = new QVBoxLayout;
    left->addWidget(masterSearchBox(m_ctrl));
    auto *rows = new MasterRows(m_ctrl, categoryRows(false), this);
    connect(rows, &MasterRows::rowTapped, this, [this](int index) {
        if (index < 0 || index >= m_ctrl->categoryList.size())
            return;
        // The form switches to the category only once its record is in.
        spawn(m_ctrl->getsinglegcategory(textForm(m_ctrl->categoryList.at(index), "id")));
    });
    left->addWidget(masterListPane(m_ctrl, rows, QStringLiteral("categoryPane"), this), 1);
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
        title->setText(trKey(ctrl->isAddMode() ? QStringLiteral("Add Grocery Category")
                                               : QStringLiteral("Update Grocery Category")));
    };
    setTitle();
    connect(&m_ctrl->isAddMode, &RxNotifier::changed, title, setTitle);
    head->addWidget(title, 1);
    auto *add = symbolButton(glyph::add, color::Blue, 26, QStringLiteral("addCategoryButton"),
                             QStringLiteral("Add Grocery Category"), card);
    connect(add, &QToolButton::clicked, this, [this] { m_ctrl->startAdding(); });
    head->addWidget(add);
    form->addLayout(head);
    form->addWidget(categoryForm(
        m_ctrl, QStringLiteral("Category Name"),
        [this] {
            auto ctrl = m_ctrl;
            if (ctrl->isAdd())
                spawn(ctrl->addgcategory());
            else
                spawn(ctrl->updategcategory(ctrl->editId()));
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
    inner->addWidget(masterSearchBox(m_ctrl));
    auto *rows = new MasterRows(m_ctrl, categoryRows(true), this);
    connect(rows, &MasterRows::rowTapped, this, [ctrl = m_ctrl](int index) {
        if (index < 0 || index >= ctrl->categoryList.size())
            return;
        const QJsonObject c = ctrl->categoryList.at(index);
        spawn([](std::shared_ptr<GroceryCategorycontroller> k, QJsonObject row) -> QCoro::Task<> {
            const QString id = textForm(row, "id");
            co_await k->getsinglegcategory(id);
            Navigator::instance().push(new CategoryMasterForm(id, false, textForm(row, "cat_eng"),
                                                              textForm(row, "cat_oth"), textForm(row, "cat_hin")));
        }(ctrl, c));
    });
    inner->addWidget(masterListPane(m_ctrl, rows, QStringLiteral("categoryPane"), this), 1);
    inner->addLayout(masterListFoot(
        QStringLiteral("addCategoryButton"),
        [ctrl = m_ctrl] {
            ctrl->clear();
            Navigator::instance().push(new CategoryMasterForm(QString(), true, QString(), QString(), QString()));
        },
        this));
    column->addLayout(inner, 1);
    // An add leaves this list as the only screen: the drawer is the way on (and out).
    installDrawer(this, bar);
}

CategoryMasterForm::CategoryMasterForm(QString id, bool adds, QString nameEng, QString nameOth, QString nameHin,
                                       QWidget *parent)
    : Page(parent),
      m_id(std::move(id)),
      m_adds(adds),
      m_eng(std::move(nameEng)),
      m_oth(std::move(nameOth)),
      m_hin(std::move(nameHin)) {
    setObjectName(QStringLiteral("CategoryMasterForm"));
    m_ctrl = groceryCategorycontroller();
    Registry::put<TranslationController>();
}

void CategoryMasterForm::build() {
    const QString title =
        m_adds ? trKey(QStringLiteral("Add Grocery Category")) : shownName(m_eng, m_hin, m_oth, QStringLiteral("N/A"));
    const auto [column, bar] = screenFrame(this, title);
    Q_UNUSED(bar);
    auto *inner = new QVBoxLayout;
    inner->setContentsMargins(16, 0, 16, 16);
    inner->addWidget(categoryForm(
        m_ctrl, QStringLiteral("Category name *"),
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
