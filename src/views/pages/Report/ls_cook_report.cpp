/*
 * Sets up the shared report screen for cooks, with a field that must be filled before submitting.
 * The field's suggestions come from the controller and a choice goes back into its selectedCook.
 * Names follow the language code read once, at construction.
 */
#include "views/pages/Report/ls_cook_report.h"

#include "views/themes/widget_drawer.h"

namespace zestiva {

namespace {

// The suggestions of the cook field: every cook (fetched anew) whose display name holds `text`.
QCoro::Task<QList<Cook>> cookSuggestions(std::shared_ptr<CookReportcontroller> controller, QString code, QString text) {
    const QList<Cook> all = co_await controller->getallcook();
    co_return suggestionsMatching(all, text,
                                  [&code](const Cook &c) { return CookReportcontroller::displayName(c, code); });
}

}  // namespace

LSCookReport::LSCookReport(QWidget *parent) : LSCookReport(Registry::put<CookReportcontroller>(), parent) {}

LSCookReport::LSCookReport(std::shared_ptr<CookReportcontroller> controller, QWidget *parent)
    : ReportScreen({QStringLiteral("LSCookReport"), QStringLiteral("Cook Report"), QStringLiteral("SUBMIT"),
                    QStringLiteral("Cook-report.pdf"), PageSetup::a4()},
                   controller, parent),
      m_controller(std::move(controller)),
      m_languageCode(WidgetDrawer::selectedLanguageCode()) {}

// The callbacks capture the controller's shared pointer and a copy of the code, not the screen, so
// a running suggestion request does not depend on the screen.
QWidget *LSCookReport::reportField(QWidget *parent) {
    auto controller = m_controller;
    const QString code = m_languageCode;
    return reportChoiceField<Cook>(
        &controller->cookController,
        [controller, code](QString text) { return cookSuggestions(controller, code, std::move(text)); },
        [code](const Cook &c) { return CookReportcontroller::displayName(c, code); },
        [controller](const Cook &c) { controller->selectedCook = c; }, QStringLiteral("Select Cook"),
        QStringLiteral("cookField"), parent);
}

// The test looks at the field's text, not at selectedCook.
bool LSCookReport::readyToSubmit() {
    return chosenOrSaid(m_controller->cookController(), QStringLiteral("Please Select Cook"));
}

}  // namespace zestiva
