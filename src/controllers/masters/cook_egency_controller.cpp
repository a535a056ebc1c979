/*
 * Binds the shared master controller to the cook addresses and keys, and adds a working language
 * to the form. The position of a name in the language list doubles as the code that rows carry, so
 * choosing a name, filling the form from a record and labelling a row all depend on that one
 * order. Clearing the form goes back to the first language. Removing a cook starts a fresh load of
 * the list, while an update asks the list pane to scroll.
 */
#include "controllers/masters/cook_egency_controller.h"

#include "platform/async.h"
#include "platform/session.h"
#include "services/api_service.h"

namespace zestiva {

namespace {

MasterConfig cookConfig() {
    MasterConfig c;
    c.name = QStringLiteral("cook");
    c.listKey = QStringLiteral("cook");
    c.idKey = QStringLiteral("cookid");
    c.list = MasterOperation::multipart(ApiService::getallcook());
    c.single = MasterOperation::json(ApiService::getsinglecook());
    c.add = MasterOperation::form(ApiService::addcook());
    c.update = MasterOperation::form(ApiService::updatecook());
    c.remove = MasterOperation::json(ApiService::deletecook());
    c.status = MasterOperation::json(ApiService::updatecookstatus());
    // A reorder goes out once, and a 401 on it does not end the sign-in.
    c.reorder = MasterOperation::form(ApiService::reorder_cook()).once(false);
    c.needsContact = true;
    c.nameProblem = QStringLiteral("Please Enter Cook Name");
    c.todayForMissingDate = false;
    c.auditNeedsDate = true;
    c.missingAuthor = QStringLiteral("0");
    c.listRefusal = QStringLiteral("Something went wrong");
    c.addTexts.refused = QStringLiteral("Some detail method wrong");
    c.removeTexts.unreadable = QStringLiteral("Some detail method wrong");
    return c;
}

}  // namespace

cookEgencyController::cookEgencyController() : MasterController(cookConfig()) {
    // The order is fixed by the codes: index 0 is "0", 1 is "1" and 2 is "2". The third name is
    // read from the session once, here.
    languages = {QStringLiteral("English"), QStringLiteral("हिंदी"), Session::language()};
    bindNames();
    bindStatus();
    m_form.value(QStringLiteral("language"), languageIndex, 0).asText();
    m_form.computed(QStringLiteral("with_material"), [] { return QJsonValue(QStringLiteral("0")); });
    bindContact();
}

void cookEgencyController::setSelected(const QString &name) {
    languageName = name;
    // A name that is not in the list makes indexOf() return -1, which is raised to 0, the first
    // language.
    languageIndex = int(qMax<qsizetype>(0, languages.indexOf(name)));
}

QString cookEgencyController::languageOf(const QJsonObject &row) const {
    // Going through QVariant accepts the code as a JSON number or as text: 1 and "1" both give
    // "1".
    const QString code = row.value(QStringLiteral("language")).toVariant().toString();
    if (code == QLatin1String("0"))
        return languages.at(0);
    if (code == QLatin1String("1"))
        return languages.at(1);
    if (code == QLatin1String("2"))
        return languages.at(2);
    return QStringLiteral("No Language");
}

void cookEgencyController::removeCook(int index) {
    if (index >= 0 && index < rows.size())
        rows.removeAt(index);
}

void cookEgencyController::afterClear() {
    languageIndex = 0;
    languageName = languages.at(0);
}

// Any code but "0" and "1", a missing one included, selects the third language here, whereas
// languageOf() answers "No Language" for it.
void cookEgencyController::afterFill(const QJsonObject &record) {
    const QString code = record.value(QStringLiteral("language")).toVariant().toString();
    setSelected(code == QLatin1String("0")   ? languages.at(0)
                : code == QLatin1String("1") ? languages.at(1)
                                             : languages.at(2));
}

void cookEgencyController::afterUpdate() { emit scrollRequested(10); }

void cookEgencyController::afterRemove() {
    // The service's list after the delete, without holding up the delete's own end.
    spawn(getAll());
}

}  // namespace zestiva
