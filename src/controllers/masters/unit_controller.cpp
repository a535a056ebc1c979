/*
 * Turns the shared master into the unit master by data alone: a config function gives the
 * addresses, JSON bodies, record keys and messages, and the constructor hands it to the base
 * before it binds the form rows. The requests themselves run in the base, so a changed key or
 * message here alters what is sent or shown without touching the flow.
 */
#include "controllers/masters/unit_controller.h"

#include "services/api_service.h"

namespace zestiva {

namespace {

MasterConfig unitConfig() {
    MasterConfig c;
    c.name = QStringLiteral("unit");
    c.listKey = QStringLiteral("unit");
    c.idKey = QStringLiteral("unitid");
    c.nameKeys = {QStringLiteral("unit_eng"), QStringLiteral("unit_hin"), QStringLiteral("unit_oth")};
    c.list = MasterOperation::json(ApiService::getallunit());
    c.list.failure = Report::console(QStringLiteral("getallunit error"));
    // An unreadable list answer stays silent, while a transport failure leaves a console line;
    // neither opens a dialog.
    c.list.unreadable = Report::nothing();
    c.single = MasterOperation::json(ApiService::getsingleunit());
    c.single.overlay = false;
    c.single.refusal = c.single.unreadable = Report::nothing();
    c.single.failure = Report::console(QStringLiteral("getsingleunit error"));
    c.add = MasterOperation::json(ApiService::addunit());
    c.add.failure =
        Report::dialog(QStringLiteral("Network error")).also(Report::console(QStringLiteral("addunit error")));
    c.update = MasterOperation::json(ApiService::updateunit());
    // Takes the place of the default `Some error` from `updateTexts.failed`; a refused update
    // still says `Please try again`.
    c.update.failure = Report::dialog(QStringLiteral("Some detail method wrong"));
    c.remove = MasterOperation::json(ApiService::deleteunit());
    c.remove.failure = Report::dialog(QStringLiteral("Some detail method wrong"));
    c.removeTexts.unreadable = QStringLiteral("Some detail method wrong");
    c.status = MasterOperation::json(ApiService::updateunitstatus());
    c.status.refusal = c.status.unreadable = Report::nothing();
    c.status.failure = Report::console(QStringLiteral("updateunitstatus error"));
    // Units are not reordered.
    c.nameProblem = QStringLiteral("Please Enter Unit Name");
    c.addedText = QStringLiteral("UnitList added Successfully");
    c.updatedText = QStringLiteral("Unit Updated Successfully");
    c.removedText = QStringLiteral("delete Successfully");
    return c;
}

}  // namespace

std::shared_ptr<UnitController> unitController() { return Registry::put<UnitController>(); }

UnitController::UnitController() : MasterController(unitConfig()) {
    bindNames();
    bindStatus();
}

// Only `rows` loses the entry: `allRows` keeps it, and no request goes out.
void UnitController::removeRow(int index) {
    if (index >= 0 && index < rows.size())
        rows.removeAt(index);
}

}  // namespace zestiva
