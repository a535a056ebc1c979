#include "views/pages/Report/ls_cook_report.h"

#include "platform/notices.h"
#include "platform/translator.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/global_type_ahead.h"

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

QWidget *LSCookReport::reportField(QWidget *parent) {
    auto controller = m_controller;
    const QString code = m_languageCode;
    GlobalTypeAheadField<Cook>::Args args;
    args.controller = &controller->cookController;
    args.suggestionsCallback = [controller, code](QString text) -> QCoro::Task<QList<Cook>> {
        return cookSuggestions(controller, code, std::move(text));
    };
    args.itemBuilder = [code](const Cook &c) {
        return reportSuggestionRow(CookReportcontroller::displayName(c, code));
    };
    args.onSelected = [controller](const Cook &c) { controller->selectedCook = c; };
    args.displayText = [code](const Cook &c) { return CookReportcontroller::displayName(c, code); };
    args.labelText = trKey(QStringLiteral("Select Cook"));
    args.readOnly = true;
    auto *field = new GlobalTypeAheadField<Cook>(std::move(args), parent);
    field->setObjectName(QStringLiteral("cookField"));
    return field;
}

bool LSCookReport::readyToSubmit() {
    if (!m_controller->cookController().isEmpty())
        return true;
    Notices::notice(QStringLiteral("Please Select Cook"));
    return false;
}

}  // namespace zestiva
