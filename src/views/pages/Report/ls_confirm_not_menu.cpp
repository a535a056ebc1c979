/*
 * Sets up the shared report screen for the menu report and adds a type choice, whose index is kept
 * in the controller's selectedType.
 */
#include "views/pages/Report/ls_confirm_not_menu.h"

#include "consts/color.h"
#include "platform/translator.h"
#include "views/widget/global_radio_button.h"

#include <QPointer>

namespace zestiva {

LSConfirmNotMenu::LSConfirmNotMenu(QWidget *parent)
    : LSConfirmNotMenu(Registry::put<ConfirmNotmenucontroller>(), parent) {}

// The base is initialised before m_controller, so it receives the pointer before the move empties
// it.
LSConfirmNotMenu::LSConfirmNotMenu(std::shared_ptr<ConfirmNotmenucontroller> controller, QWidget *parent)
    : ReportScreen({QStringLiteral("LSConfirmNotMenu"), QStringLiteral("Menu Report"), QStringLiteral("SUBMIT"),
                    QStringLiteral("Menu-report.pdf"), PageSetup::a4Landscape()},
                   controller, parent),
      m_controller(std::move(controller)) {}

QStringList LSConfirmNotMenu::typeChoice() {
    return {trKey(QStringLiteral("All")), trKey(QStringLiteral("Confirm")), trKey(QStringLiteral("Not Confrim"))};
}

QWidget *LSConfirmNotMenu::reportChoice(QWidget *parent) {
    const QStringList types = typeChoice();
    auto controller = m_controller;
    // The callback needs the button, which exists only after its constructor returns; this shared
    // slot is filled afterwards.
    auto handle = std::make_shared<QPointer<GlobalRadioButton>>();
    auto *choice = new GlobalRadioButton(
        types, types.value(controller->selectedType()),
        [controller, types, handle](const QString &text) {
            // A text not in the list gives -1, which becomes 0, "All". The button is then set from
            // the stored index, so both agree.
            controller->selectedType = std::max<int>(0, int(types.indexOf(text)));
            if (*handle)
                (*handle)->setSelected(types.value(controller->selectedType()));
        },
        color::white, parent);
    *handle = choice;
    choice->setObjectName(QStringLiteral("typeChoice"));
    return captioned(QStringLiteral("Select Type"), choice, parent);
}

}  // namespace zestiva
