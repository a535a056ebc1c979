/*
 * Shows the edit page of one menu item, whose values live in ItemController and not in the page.
 * build() puts the shared item fields under an app bar with a recipe button and hands them to
 * UnsavedEdits, which canGoBack() asks before the page is left. submit() checks the required
 * fields, waits for name fills that are still running, saves, and then marks the edits as saved.
 * The item must already be loaded into the controller, as nothing here loads it.
 */
#include "views/pages/Item/item_form.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "controllers/masters/item_controller.h"
#include "controllers/translation_controller.h"
#include "platform/async.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "views/pages/Item/item_form_pane.h"
#include "views/pages/Item/itemrecipe.h"
#include "views/widget/expand_tile.h"
#include "views/pages/screen_frame.h"
#include "views/themes/app_bar.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/filled_button.h"
#include "views/widget/material_icon.h"
#include "views/widget/unsaved_edits.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace zestiva {

itemForm::itemForm(QString categoryId, QString itemId, QString nameEng, QString nameOth, QString nameHin,
                   bool ifeventmenu, QWidget *parent)
    : Page(parent),
      categoryId(std::move(categoryId)),
      itemId(std::move(itemId)),
      nameEng(std::move(nameEng)),
      nameOth(std::move(nameOth)),
      nameHin(std::move(nameHin)),
      ifeventmenu(ifeventmenu) {
    setObjectName(QStringLiteral("itemForm"));
    // The translation controller is registered before build() lays out the fields.
    Registry::put<TranslationController>();
}

void itemForm::build() {
    const auto ctrl = Registry::put<ItemController>();
    const QString code = WidgetDrawer::selectedLanguageCode();
    const QString lancode = Session::thirdLanguage();
    // The title follows the selected language: "hi" gives nameHin, the account's third language
    // gives nameOth, and anything else falls back to nameEng. The isEmpty test keeps an account
    // without a third language from matching an empty language code.
    const QString title = code == QLatin1String("en")               ? nameEng
                          : code == QLatin1String("hi")             ? nameHin
                          : (!lancode.isEmpty() && code == lancode) ? nameOth
                                                                    : nameEng;
    // The frame of the screens, with the recipe button at the app bar's right end.
    setAutoFillBackground(true);
    // The current palette is copied and only its window colour replaced, so the other colours stay
    // as inherited.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color::Bg);
    setPalette(pal);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The recipe button's tooltip shows as written, as on the item rows.
    QToolButton *recipe =
        symbolButton(mi::receipt, color::TextGrey, 26, QStringLiteral("recipeButton"), QStringLiteral("Recipe"));
    AppBar *bar = appBar(color::Bg, this, {recipe}, title);
    column->addWidget(bar);
    installDrawer(this, bar);
    connect(recipe, &QToolButton::clicked, this, [this] { openRecipe(); });

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The body is made without a parent because setWidget() below hands it to the scroll area,
    // which then owns it.
    auto *body = new QWidget;
    auto *fields = new QVBoxLayout(body);
    fields->setContentsMargins(16, 8, 16, 16);
    buildItemFields(ctrl, body, fields, ItemFormKind::page);
    auto *submitButton = new FilledButton(trKey(QStringLiteral("SUBMIT")), color::Submit, body);
    submitButton->setObjectName(QStringLiteral("submitButton"));
    submitButton->setLabelStyle(boldTextStyle(15, color::White));
    submitButton->setMinimumButtonSize({135, 42});
    fields->addWidget(submitButton, 0, Qt::AlignHCenter);
    fields->addStretch();
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    connect(submitButton, &QAbstractButton::clicked, this, [this] { submit(); });
    m_submitButton = submitButton;
    // Built again (a change of language), the form keeps what it knew was saved.
    if (m_edits)
        m_edits->setForm(body);
    else
        m_edits = new UnsavedEdits(this, body, [this] { submit(); });
}

// Before the first build() there is no UnsavedEdits, and leaving is allowed.
bool itemForm::canGoBack() { return !m_edits || m_edits->allowsLeaving(); }

void itemForm::submit() {
    const auto ctrl = Registry::put<ItemController>();
    // The name, the menu category and a chosen cook: an item is never saved without them.
    if (!ctrl->checkRequired(false))
        return;
    // The values are copied out of the page, as the save may still be running when the page is
    // gone.
    const QString id = itemId;
    const bool fromEventMenu = ifeventmenu;
    // The lambda captures nothing and takes what it needs as parameters. A coroutine keeps its
    // parameters in its own frame, while captures would die with this temporary lambda at the
    // first wait. `edits` is a guarded pointer: if the page closes during the save, markSaved() is
    // skipped, and so it is when the save fails.
    spawn([](std::shared_ptr<ItemController> c, QString id, bool fromEventMenu,
             QPointer<UnsavedEdits> edits) -> QCoro::Task<> {
        // The Hindi and third-language names may still be on their way. Saving before they arrive
        // would send the old or empty texts.
        co_await waitForItemFills(c);
        // The busy overlay keeps the fields as they were sent until the answer.
        if (co_await c->updateitem(id, fromEventMenu) && edits)
            edits->markSaved();
    }(ctrl, id, fromEventMenu, m_edits));
}

void itemForm::openRecipe() {
    const auto ctrl = Registry::put<ItemController>();
    // The old recipe is cleared before the load starts. The page is pushed without waiting for the
    // answer, so without this it could show the recipe of the item opened before.
    ctrl->clearRecipe();
    spawn(ctrl->getallrecipe(itemId));
    Navigator::instance().push(new itemrecipe(itemId, nameEng, nameOth, nameHin));
}

}  // namespace zestiva
