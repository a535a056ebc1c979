/*
 * Sets up the shared report screen for labour agencies, with a field that must be filled before
 * submitting. Suggestions are fetched, reduced to agencies named in the screen's language and then
 * matched against the text; the choice lands in the controller's selectedLabour.
 */
#include "views/pages/Report/ls_labour_report.h"

#include "views/themes/widget_drawer.h"

namespace zestiva {

namespace {

// The suggestions of the agency field: the agencies with a name under `code` that holds `text`.
QCoro::Task<QList<labourData>> labourSuggestions(std::shared_ptr<LabourReportcontroller> controller, QString code,
                                                 QString text) {
    const QList<labourData> all = co_await controller->getalllabour();
    QList<labourData> named;
    for (const labourData &l : all) {
        // "en" reads name_eng, "hi" reads name_hin, and any other code reads name_oth.
        const QJsonValue name = code == QLatin1String("en")   ? l.name_eng
                                : code == QLatin1String("hi") ? l.name_hin
                                                              : l.name_oth;
        // Under "hi" an agency whose name_hin is null is left out. Under "en" it stays whatever
        // name_eng holds, and only the text match decides.
        if (code == QLatin1String("en") || name.isString())
            named.append(l);
    }
    co_return suggestionsMatching(
        named, text, [&code](const labourData &l) { return LabourReportcontroller::displayName(l, code); });
}

}  // namespace

LSLabourReport::LSLabourReport(QWidget *parent) : LSLabourReport(Registry::put<LabourReportcontroller>(), parent) {}

// The language code is read once here, so filtering and display names keep using the same language
// while the screen lives.
LSLabourReport::LSLabourReport(std::shared_ptr<LabourReportcontroller> controller, QWidget *parent)
    : ReportScreen({QStringLiteral("LSLabourReport"), QStringLiteral("Labour Report"), QStringLiteral("VIEW REPORT"),
                    QStringLiteral("Labour-report.pdf"), PageSetup::a4Landscape()},
                   controller, parent),
      m_controller(std::move(controller)),
      m_languageCode(WidgetDrawer::selectedLanguageCode()) {}

QWidget *LSLabourReport::reportField(QWidget *parent) {
    auto controller = m_controller;
    const QString code = m_languageCode;
    return reportChoiceField<labourData>(
        &controller->labourController,
        [controller, code](QString text) { return labourSuggestions(controller, code, std::move(text)); },
        [code](const labourData &l) { return LabourReportcontroller::displayName(l, code); },
        [controller](const labourData &l) { controller->selectedLabour = l; }, QStringLiteral("Select Labour"),
        QStringLiteral("labourField"), parent);
}

// The test looks at the field's text, not at selectedLabour.
bool LSLabourReport::readyToSubmit() {
    return chosenOrSaid(m_controller->labourController(), QStringLiteral("Please Select Labour"));
}

}  // namespace zestiva
