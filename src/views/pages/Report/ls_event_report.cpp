/*
 * Sets up the shared report screen for events, on landscape A4, and keeps the typed controller, to
 * which the base gets a pointer before the move empties it.
 */
#include "views/pages/Report/ls_event_report.h"

namespace zestiva {

LSEventReport::LSEventReport(QWidget *parent) : LSEventReport(Registry::put<EventReportcontroller>(), parent) {}

LSEventReport::LSEventReport(std::shared_ptr<EventReportcontroller> controller, QWidget *parent)
    : ReportScreen({QStringLiteral("LSEventReport"), QStringLiteral("Event Report"), QStringLiteral("SUBMIT"),
                    QStringLiteral("Event-report.pdf"), PageSetup::a4Landscape()},
                   controller, parent),
      m_controller(std::move(controller)) {}

}  // namespace zestiva
