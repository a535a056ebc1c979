/*
 * Sets up the grocery category screens from one shared screen description and one form builder. On
 * the wide page a chosen row is loaded into the controller, and the form beside the list takes its
 * mode and id from there. On the narrow pages the list loads the row first and then opens a form
 * page that carries its own mode and id. The name fields and the enable switch are bound to the
 * controller in both cases, so starting a new category must clear them.
 */
#include "views/pages/GroceryCatmaster/ls_category_masterlist.h"
#include "base/json_reader.h"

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
#include "views/pages/master_form_parts.h"
#include "views/widget/expand_tile.h"
#include "views/pages/screen_frame.h"
#include "views/widget/global_text_field.h"
#include "views/widget/snackbar.h"
#include "views/widget/plain_label.h"
#include "views/widget/elided_label.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zestiva {

namespace {

using json::textForm;

// The English field is the source for the other two, so it gets no source and no fill. The Hindi
// and third names both point to nameEng. The caller supplies the label and the submit action,
// where the wide and narrow forms differ.
QWidget *categoryForm(const std::shared_ptr<GroceryCategorycontroller> &ctrl, const QString &englishLabel,
                      std::function<QCoro::Task<bool>()> submit, QWidget *parent) {
    auto *form = new QWidget(parent);
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(masterNameField(ctrl->nameEng, nullptr, FillKind::hindi, false,
                                      QStringLiteral("Enter Category Name"), englishLabel, QStringLiteral("nameEng")));
    column->addWidget(masterNameField(ctrl->nameHin, &ctrl->nameEng, FillKind::hindi, true,
                                      QStringLiteral("केटेगरी का नाम दर्ज करें"), QStringLiteral("केटेगरी का नाम"),
                                      QStringLiteral("nameHin")));
    column->addWidget(masterNameField(ctrl->nameOth, &ctrl->nameEng, FillKind::other, true,
                                      thirdNameText("menucategory_name_dialoge"), thirdNameText("menucategory_name"),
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
MasterScreen categoryScreen() {
    // The wide page takes this description as it is, while the narrow list and form derive theirs
    // with listAlone() and formAlone(). A change here therefore reaches all three pages.
    MasterScreen s =
        MasterScreen::lines(QStringLiteral("Grocery Category Master"), QStringLiteral("category"),
                            QStringLiteral("Category"), QStringLiteral("Are you sure for delete this category?"));
    s.addTitle = QStringLiteral("Add Grocery Category");
    s.clearFormOnDelete = true;
    // The wide page keeps the form beside the list in any window.
    s.narrowStacks = false;
    return s;
}

}  // namespace

// ---- wide -----------------------------------------------------------------------------------

LSCategoryMasterlist::LSCategoryMasterlist(QWidget *parent)
    : MasterPage(categoryScreen(), groceryCategorycontroller(), parent) {
    setObjectName(QStringLiteral("LSCategoryMasterlist"));
    // The base class is constructed before this member exists, so it gets its controller from a
    // separate call. formPane() and the other overrides use m_ctrl and must not run before this
    // line.
    m_ctrl = groceryCategorycontroller();
}

QString LSCategoryMasterlist::editId() const { return m_ctrl->editId(); }

bool LSCategoryMasterlist::isAdd() const { return m_ctrl->isAdd(); }

// The form switches to the category only once its record is in.
void LSCategoryMasterlist::openRow(const QString &id, const QJsonObject &row) {
    // The list row is not used to fill the form; the controller loads the record by its id.
    Q_UNUSED(row)
    spawn(m_ctrl->getsinglegcategory(id));
}

QWidget *LSCategoryMasterlist::formPane(QWidget *parent) {
    QFrame *card = masterFormCard(QStringLiteral("categoryFormCard"), parent);
    // The cast is unchecked and relies on masterFormCard() giving the card a vertical box layout;
    // with another layout type the calls below would be undefined.
    auto *form = static_cast<QVBoxLayout *>(card->layout());
    auto *head = new QHBoxLayout;
    auto *title = new ElidedLabel(card);
    title->setObjectName(QStringLiteral("formTitle"));
    boldTextStyle(20, color::TextBlack).applyTo(title);
    // The title is set once directly, because the signal reports later changes only. It is also
    // the connection's context, so the updates end with it.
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
            // The mode and id are read from the controller at the press, since this one form stays
            // in place while rows are chosen.
            auto ctrl = m_ctrl;
            return ctrl->isAdd() ? ctrl->addgcategory() : ctrl->updategcategory(ctrl->editId());
        },
        card));
    return card;
}

// ---- narrow ---------------------------------------------------------------------------------

CategoryMasterlist::CategoryMasterlist(QWidget *parent)
    : MasterPage(categoryScreen().listAlone(QStringLiteral("addCategoryButton")), groceryCategorycontroller(), parent) {
    setObjectName(QStringLiteral("CategoryMasterlist"));
    m_ctrl = groceryCategorycontroller();
}

// The form opens only on the loaded category, never on another category's values.
void CategoryMasterlist::openRow(const QString &id, const QJsonObject &row) {
    // The lambda runs after the load, so it keeps its own copies of id and row. The names go in
    // the order English, other, Hindi that the form's constructor expects; a swap would still
    // compile and show the wrong title.
    openAfterLoad(m_ctrl->getsinglegcategory(id), [id, row] {
        return new CategoryMasterForm(id, false, textForm(row, "cat_eng"), textForm(row, "cat_oth"),
                                      textForm(row, "cat_hin"));
    });
}

void CategoryMasterlist::addTapped() {
    // The controller is shared with the update form, so values left from an earlier category would
    // otherwise appear in the new one.
    m_ctrl->clear();
    Navigator::instance().push(new CategoryMasterForm(QString(), true, QString(), QString(), QString()));
}

CategoryMasterForm::CategoryMasterForm(QString id, bool adds, QString nameEng, QString nameOth, QString nameHin,
                                       QWidget *parent)
    : MasterFormPage(categoryScreen().formAlone(), groceryCategorycontroller(), std::move(id), adds, std::move(nameEng),
                     std::move(nameOth), std::move(nameHin), parent) {
    setObjectName(QStringLiteral("CategoryMasterForm"));
    m_ctrl = groceryCategorycontroller();
}

QString CategoryMasterForm::pageTitle() const {
    // An update page takes its title from the names it was opened with, not from the fields being
    // edited, so typing does not change it. The argument order here is English, Hindi, other,
    // unlike the constructor's.
    return m_isAdd ? trKey(screen().addTitle) : shownName(m_eng, m_hin, m_oth, QStringLiteral("N/A"));
}

QWidget *CategoryMasterForm::formPane(QWidget *parent) {
    return categoryForm(
        m_ctrl, QStringLiteral("Category name *"),
        [this] {
            auto ctrl = m_ctrl;
            // Unlike the wide form, the mode and id come from this page's own members, which stay
            // as given at opening whatever mode the controller is in.
            return m_isAdd ? ctrl->addgcategory() : ctrl->updategcategory(m_id);
        },
        parent);
}

}  // namespace zestiva
