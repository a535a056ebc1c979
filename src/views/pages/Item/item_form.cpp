#include "views/pages/Item/item_form.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "controllers/item_controller.h"
#include "controllers/translation_controller.h"
#include "platform/async.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/store.h"
#include "platform/translator.h"
#include "views/pages/Item/item_form_pane.h"
#include "views/pages/Item/itemrecipe.h"
#include "views/pages/screen_frame.h"
#include "views/themes/app_bar.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/filled_button.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zestiva {

itemForm::itemForm(QString categoryId, QString itemId, QString nameEng, QString nameOth, QString nameHin, bool ifeventmenu,
                   QWidget *parent)
    : Page(parent), categoryId(std::move(categoryId)), itemId(std::move(itemId)), nameEng(std::move(nameEng)),
      nameOth(std::move(nameOth)), nameHin(std::move(nameHin)), ifeventmenu(ifeventmenu) {
    setObjectName(QStringLiteral("itemForm"));
    Registry::put<TranslationController>();
}

void itemForm::build() {
    const auto ctrl = Registry::put<ItemController>();
    const QString code = WidgetDrawer::selectedLocale();
    const QString lancode = storage().readText(QStringLiteral("lancode"));
    const QString title = code == QLatin1String("en")   ? nameEng
                          : code == QLatin1String("hi") ? nameHin
                          : (!lancode.isEmpty() && code == lancode) ? nameOth
                                                                     : nameEng;
    const auto [column, bar] = screenFrame(this, title);
    installDrawer(this, bar);
    auto *top = new QHBoxLayout;
    top->addStretch();
    auto *recipe = new QPushButton(trKey(QStringLiteral("Recipe")), this);
    recipe->setObjectName(QStringLiteral("recipeButton"));
    top->addWidget(recipe);
    top->setContentsMargins(12, 4, 12, 0);
    column->addLayout(top);
    connect(recipe, &QPushButton::clicked, this, [this] { openRecipe(); });

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget;
    auto *fields = new QVBoxLayout(body);
    fields->setContentsMargins(16, 8, 16, 16);
    buildItemFields(ctrl, body, fields);
    auto *submitButton = new FilledButton(trKey(QStringLiteral("SUBMIT")), color::Submit, body);
    submitButton->setObjectName(QStringLiteral("submitButton"));
    submitButton->setLabelStyle(boldTextStyle(15, color::White));
    submitButton->setMinimumButtonSize({135, 42});
    fields->addWidget(submitButton, 0, Qt::AlignHCenter);
    fields->addStretch();
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    connect(submitButton, &QAbstractButton::clicked, this, [this] { submit(); });
}

void itemForm::submit() {
    const auto ctrl = Registry::put<ItemController>();
    if (ctrl->nameEngController().isEmpty()) {
        Notices::notice(QStringLiteral("Please Enter Item Name"));
        return;
    }
    if (ctrl->cookNameController().isEmpty() || !ctrl->selectedCook) {
        Notices::notice(QStringLiteral("Please Select Cook"));
        return;
    }
    spawn(ctrl->updateitem(itemId, ifeventmenu));
}

void itemForm::openRecipe() {
    const auto ctrl = Registry::put<ItemController>();
    ctrl->clearRecipe();
    spawn(ctrl->getallrecipe(itemId));
    Navigator::instance().push(new itemrecipe(itemId, nameEng, nameOth, nameHin));
}

}  // namespace zestiva
