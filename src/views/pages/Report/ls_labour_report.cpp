#include "views/pages/Report/ls_labour_report.h"

#include "platform/notices.h"
#include "platform/translator.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/global_type_ahead.h"

namespace zestiva {

namespace {

// The suggestions of the agency field: the agencies with a name under `code` that holds `text`.
QCoro::Task<QList<labourData>> labourSuggestions(std::shared_ptr<LabourReportcontroller> controller, QString code,
                                                 QString text) {
    const QList<labourData> all = co_await controller->getalllabour();
    QList<labourData> named;
    for (const labourData &l : all) {
        const QJsonValue name = code == QLatin1String("en")   ? l.name_eng
                                : code == QLatin1String("hi") ? l.name_hin
                                                              : l.name_oth;
        if (code == QLatin1String("en") || name.isString())
            named.append(l);
    }
    co_return suggestionsMatching(
        named, text, [&code](const labourData &l) { return LabourReportcontroller::displayName(l, code); });
}

}  // namespace

LSLabourReport::LSLabourReport(QWidget *parent) : LSLabourReport(Registry::put<LabourReportcontroller>(), parent) {}

LSLabourReport::LSLabourReport(std::shared_ptr<LabourReportcontroller> controller, QWidget *parent)
    : ReportScreen({QStringLiteral("LSLabourReport"), QStringLiteral("Labour Report"), QStringLiteral("VIEW REPORT"),
                    QStringLiteral("Labour-report.pdf"), PageSetup::a4Landscape()},
                   controller, parent),
      m_controller(std::move(controller)),
      m_languageCode(WidgetDrawer::selectedLanguageCode()) {}

QWidget *LSLabourReport::reportField(QWidget *parent) {
    auto controller = m_controller;
    const QString code = m_languageCode;
    GlobalTypeAheadField<labourData>::Args args;
    args.controller = &controller->labourController;
    args.suggestionsCallback = [controller, code](QString text) -> QCoro::Task<QList<labourData>> {
        return labourSuggestions(controller, code, std::move(text));
    };
    args.itemBuilder = [code](const labourData &l) {
        return reportSuggestionRow(LabourReportcontroller::displayName(l, code));
    };
    args.onSelected = [controller](const labourData &l) { controller->selectedLabour = l; };
    args.displayText = [code](const labourData &l) { return LabourReportcontroller::displayName(l, code); };
    args.labelText = trKey(QStringLiteral("Select Labour"));
    args.readOnly = true;
    auto *field = new GlobalTypeAheadField<labourData>(std::move(args), parent);
    field->setObjectName(QStringLiteral("labourField"));
    return field;
}

bool LSLabourReport::readyToSubmit() {
    if (!m_controller->labourController().isEmpty())
        return true;
    Notices::notice(QStringLiteral("Please Select Labour"));
    return false;
}

}  // namespace zestiva
