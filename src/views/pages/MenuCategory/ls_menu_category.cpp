/*
 * Supplies what the menu-category screen adds to the shared master page: its settings, the form
 * pane and the loading of a tapped row. The form's fields are bound to the text controllers and
 * observable values of one CategoryController, so filling the controller fills the form. A tap
 * goes through openRow to the controller's fetch, and the loaded record then shows through those
 * bindings. The controller's isAdd decides whether the audit block is visible and whether the
 * submit button adds or updates.
 */
#include "views/pages/MenuCategory/ls_menu_category.h"
#include "base/json_reader.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "controllers/masters/category_controller.h"
#include "controllers/translation_controller.h"
#include "platform/async.h"
#include "platform/navigator.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "controllers/route_names.h"
#include "base/http_types.h"
#include "views/pages/master_form_parts.h"
#include "views/widget/expand_tile.h"
#include "views/pages/screen_frame.h"
#include "views/widget/global_text_field.h"
#include "views/widget/photo_box.h"
#include "views/widget/small_spinner.h"
#include "views/widget/plain_label.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zestiva {

namespace {

// Rows are dragged into order; only the roles "admin" and "staff" delete one.
MasterScreen categoryScreen() {
    MasterScreen s =
        MasterScreen::lines(QStringLiteral("CATEGORY"), QStringLiteral("category"), QStringLiteral("Category"),
                            QStringLiteral("Are you sure for delete this category?"));
    s.deleteRoles = MasterScreen::adminAndStaff();
    s.narrowFormStretch = 2;
    return s;
}

}  // namespace

// ---- the screen -------------------------------------------------------------------------------

LSMenuCategory::LSMenuCategory(QWidget *parent) : MasterPage(categoryScreen(), categoryController(), parent) {
    setObjectName(QStringLiteral("LSMenuCategory"));
    // The base class was handed its controller by an earlier call of the same function. Both calls
    // have to give the same shared object, or the list and the form would work on different data.
    // formPane reads m_ctrl, so it must be set before the form is built.
    m_ctrl = categoryController();
}

bool LSMenuCategory::isAddMode() const { return m_ctrl->isAdd(); }

QString LSMenuCategory::categoryId() const { return m_ctrl->editId(); }

// Navigates to the dashboard route itself and then answers false, so a caller that honours the
// answer does not take a second step back.
bool LSMenuCategory::canGoBack() {
    Navigator::instance().pushNamed(route::dashboard);
    return false;
}

// The row from the list is ignored on purpose: only the id counts, and the form is filled from a
// freshly fetched record.
void LSMenuCategory::openRow(const QString &id, const QJsonObject &row) {
    Q_UNUSED(row)
    // The form switches to the category only once its record is in: a failed load leaves the
    // form, its mode and the id it updates as they were.
    spawn([](QPointer<LSMenuCategory> page, std::shared_ptr<CategoryController> ctrl, QString id) -> QCoro::Task<> {
        // Page, controller and id come in as parameters because a coroutine's parameters live in
        // its own frame, while a lambda's captures would be gone after the statement. The page may
        // be closed during the wait, hence the check of the guarded pointer afterwards.
        const bool loaded = co_await ctrl->fetchSingalcategory(id);
        if (loaded && page)
            ctrl->isValidImage = true;
    }(QPointer<LSMenuCategory>(this), m_ctrl, id));
}

// Builds the form from top to bottom. The card starts without a parent and gets its place at the
// end, when scrolled() puts it into the scroll area that is returned.
QWidget *LSMenuCategory::formPane(QWidget *parent) {
    QFrame *card = masterFormCard(QStringLiteral("categoryFormCard"), nullptr);
    // The cast is unchecked: it holds only as long as masterFormCard gives its card a QVBoxLayout.
    auto *form = static_cast<QVBoxLayout *>(card->layout());
    form->addLayout(masterFormHead(
        m_ctrl, QStringLiteral("Add Category"), QStringLiteral("Update Category"), QStringLiteral("addCategoryButton"),
        QStringLiteral("Add Category"),
        [ctrl = m_ctrl] {
            ctrl->startAdding();
            ctrl->isValidImage = true;
        },
        card));

    // The English field has a null source, while the Hindi and third-language fields both point at
    // catEng. A filled name therefore comes from the English text, not from the other translation.
    form->addWidget(masterNameField(m_ctrl->catEng, nullptr, FillKind::hindi, false,
                                    QStringLiteral("Enter Category Name"), QStringLiteral("Category Name"),
                                    QStringLiteral("catEng")));
    form->addWidget(masterNameField(m_ctrl->catHin, &m_ctrl->catEng, FillKind::hindiName, true,
                                    QStringLiteral("केटेगरी का नाम दर्ज करें"), QStringLiteral("केटेगरी का नाम"),
                                    QStringLiteral("catHin")));
    form->addWidget(masterNameField(m_ctrl->catOth, &m_ctrl->catEng, FillKind::otherName, true,
                                    thirdNameText("menucategory_name_dialoge"), thirdNameText("menucategory_name"),
                                    QStringLiteral("catOth")));
    // The photo box keeps no picture state of its own. It reads, clears and picks through these
    // functions, and the last list names the values it watches. The functions hold the controller
    // shared, which keeps the three addresses in that list valid.
    const auto c = m_ctrl;
    PhotoBox::Source photo{[c] { return c->photoPath(); },
                           [c] { return c->isPicking(); },
                           [c] { return c->isValidImage(); },
                           [c] { c->photoPath = QString(); },
                           [c] {
                               // Cleared first, so that a new pick starts from the same state even
                               // when an earlier one left the flag set.
                               c->isPicking = false;
                               spawn(c->catImagemobilewindows());
                           },
                           {&c->photoPath, &c->isPicking, &c->isValidImage}};
    form->addWidget(new PhotoBox(std::move(photo),
                                 PhotoBox::Look{170, QStringLiteral("#EEF0F3"), 8, QStringLiteral("photoPicture"),
                                                QStringLiteral("photoRemove")},
                                 card));
    // The details follow the pattern of the names, but their fill source is engDetails.
    form->addWidget(masterNameField(m_ctrl->engDetails, nullptr, FillKind::hindi, false,
                                    QStringLiteral("Enter Category Details"), QStringLiteral("Category Details"),
                                    QStringLiteral("engDetails")));
    form->addWidget(masterNameField(m_ctrl->hinDetails, &m_ctrl->engDetails, FillKind::hindiName, true,
                                    QStringLiteral("केटेगरी की विगत दर्ज करें"), QStringLiteral("केटेगरी की विगत"),
                                    QStringLiteral("hinDetails")));
    form->addWidget(masterNameField(m_ctrl->othDetails, &m_ctrl->engDetails, FillKind::otherName, true,
                                    thirdNameText("enter_category_details"), thirdNameText("category_details"),
                                    QStringLiteral("othDetails")));
    auto ctrl = m_ctrl;
    form->addWidget(masterSwitchRow(
        m_ctrl->isEnabled,
        [](bool on) {
            return trKey(on ? QStringLiteral("Category is Enable") : QStringLiteral("Category is Disable"));
        },
        [ctrl](bool on) { ctrl->setEnabled(on); }, card));

    auto *audit = new QWidget(card);
    audit->setObjectName(QStringLiteral("auditRows"));
    auto *auditColumn = new QVBoxLayout(audit);
    auditColumn->setContentsMargins(6, 4, 6, 4);
    auditColumn->setSpacing(10);
    // Each pair joins a translation key to the address of a value inside the controller. The
    // addresses stay good because the page holds the controller.
    const QList<std::pair<QString, Rx<QString> *>> lines{{QStringLiteral("Created at"), &m_ctrl->createdDate},
                                                         {QStringLiteral("Created by"), &m_ctrl->createdBy},
                                                         {QStringLiteral("Updated at"), &m_ctrl->updatedDate},
                                                         {QStringLiteral("Updated by"), &m_ctrl->updatedBy}};
    for (const auto &[key, value] : lines) {
        auto *label = new PlainLabel(audit);
        mediumTextStyle(14, color::TextBlack).applyTo(label);
        // The bindings of the loop are copied into named captures, since the function runs long
        // after the loop has ended. An empty createdBy gives "Created by : N/A".
        const auto show = [label, key = key, value = value] {
            label->setText(trKey(key) + QStringLiteral(" : ") +
                           (value->value().isEmpty() ? QStringLiteral("N/A") : value->value()));
        };
        // The signal reports later changes only, so the first text is set by hand.
        show();
        connect(value, &RxNotifier::changed, label, show);
        auditColumn->addWidget(label);
    }
    // A category that is being added has no maker or change date yet, so the whole block hides in
    // add mode.
    const auto showAudit = [audit, ctrl] { audit->setVisible(!ctrl->isAdd()); };
    showAudit();
    connect(&m_ctrl->isAdd, &RxNotifier::changed, audit, showAudit);
    form->addWidget(audit);

    // The mode and the id are read when the button runs, not when the form is built, so one button
    // serves both adding and updating.
    QWidget *button = masterSubmitButton(
        m_ctrl, [this] { return m_ctrl->isAdd() ? m_ctrl->addCategory() : m_ctrl->updateCategory(m_ctrl->editId()); },
        card);
    form->addSpacing(10);
    form->addWidget(button, 0, Qt::AlignHCenter);
    form->addStretch();
    QWidget *scroll = scrolled(card, parent);
    scroll->setObjectName(QStringLiteral("categoryFormScroll"));
    return scroll;
}

}  // namespace zestiva
