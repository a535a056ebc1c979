/*
 * Defines four masters on top of the shared controller. Each has a function that fills a config,
 * which the constructor passes to the base before it binds the form rows in the order of that
 * master's body. The base then runs the requests and calls hooks such as those for a cleared or
 * filled form, a finished update or a delete, where a master adds its own effect: language state,
 * a follow-up reload or a patched row.
 */
#include "controllers/masters_controllers.h"

#include "platform/async.h"
#include "platform/navigator.h"
#include "platform/session.h"
#include "routes.h"
#include "services/api_service.h"

namespace zestiva {

namespace {

// Short names for the static makers, so that a config line reads as body kind, then address.
constexpr auto json = &MasterOperation::json;
constexpr auto form = &MasterOperation::form;
constexpr auto multipart = &MasterOperation::multipart;
// `op` arrives by value, so `once()` marks this copy alone and the marked copy is returned.
MasterOperation plain(MasterOperation op, bool rule401) { return op.once(rule401); }

// A refusal with status 200 ("Please try again") and one with another success status.
FailureText refusedBy(const QString &otherStatus) {
    // `otherStatus` is captured by value because the config keeps this function long after the
    // call ends. A refusal with status 200 gives `Please try again`; one with 201 gives the
    // caller's text.
    return [otherStatus](const Failure &f) { return f.status == 200 ? QStringLiteral("Please try again") : otherStatus; };
}

MasterConfig cookConfig() {
    MasterConfig c;
    c.name = QStringLiteral("cook");
    c.listKey = QStringLiteral("cook");
    c.idKey = QStringLiteral("cookid");
    c.list = multipart(ApiService::getallcook());
    c.single = json(ApiService::getsinglecook());
    c.add = form(ApiService::addcook());
    c.update = form(ApiService::updatecook());
    c.remove = json(ApiService::deletecook());
    c.status = json(ApiService::updatecookstatus());
    // A reorder goes out once, and a 401 on it does not end the sign-in.
    c.reorder = plain(form(ApiService::reorder_cook()), false);
    c.needsContact = true;
    c.nameProblem = QStringLiteral("Please Enter Cook Name");
    // Together with `auditNeedsDate`, this means a cook without a readable `created_at` shows
    // neither today's date nor a creator.
    c.todayForMissingDate = false;
    c.auditNeedsDate = true;
    c.missingAuthor = QStringLiteral("0");
    c.listRefusal = QStringLiteral("Something went wrong");
    // Only the add changes its refusal text; a refused cook update keeps the default `Please try
    // again`.
    c.addTexts.refused = QStringLiteral("Some detail method wrong");
    c.removeTexts.unreadable = QStringLiteral("Some detail method wrong");
    return c;
}

MasterConfig labourConfig() {
    MasterConfig c;
    c.name = QStringLiteral("labour");
    c.listKey = QStringLiteral("labour");
    c.idKey = QStringLiteral("labourid");
    c.list = form(ApiService::getalllabour());
    c.single = json(ApiService::getsinglelabour());
    c.add = form(ApiService::addlabour());
    c.update = form(ApiService::updatelabour());
    c.remove = form(ApiService::deletelabour());
    c.status = form(ApiService::updatelabourstatus());
    c.reorder = json(ApiService::reorder_labour());
    c.needsContact = true;
    c.nameProblem = QStringLiteral("Please Enter Labour Name");
    c.addTexts.refused = c.updateTexts.refused = refusedBy(QStringLiteral("Some detail method wrong"));
    c.addTexts.unreadable = c.updateTexts.unreadable = QStringLiteral("Some error");
    // Since the default for an unreadable delete is `Some Problem` too, a failed delete says that
    // in each case but one: a refusal with status 200 says `Please try again`.
    c.removeTexts.refused = refusedBy(QStringLiteral("Some Problem"));
    c.removeTexts.failed = QStringLiteral("Some Problem");
    c.missingAuthor = QStringLiteral("0");
    c.statusOverlay = true;
    // The line is built from `name`, so a time-out here reads `getalllabour Exception`.
    c.listFailureKindLine = true;
    return c;
}

MasterConfig eventConfig() {
    MasterConfig c;
    c.name = QStringLiteral("event");
    c.listKey = QStringLiteral("event");
    c.idKey = QStringLiteral("eventid");
    // The list request carries the user under this key; the other configs here leave it empty and
    // so send an empty body.
    c.listUserKey = QStringLiteral("user_id");
    c.list = form(ApiService::getallevent());
    c.single = json(ApiService::getsingleevent());
    c.add = json(ApiService::addevent());
    c.update = json(ApiService::updateevent());
    c.remove = json(ApiService::deleteevent());
    c.status = json(ApiService::updateeventstatus());
    c.reorder = json(ApiService::reorder_event());
    c.nameProblem = QStringLiteral("Please Enter Event Name");
    c.listRefusal = QStringLiteral("Failed to fetch events");
    c.listFailureKindLine = true;
    return c;
}

MasterConfig costConfig() {
    MasterConfig c;
    c.name = QStringLiteral("costmaster");
    c.listKey = QStringLiteral("category");
    c.idKey = QStringLiteral("categoryid");
    c.nameKeys = {QStringLiteral("cat_eng"), QStringLiteral("cat_hin"), QStringLiteral("cat_oth")};
    c.list = multipart(ApiService::getallcostmaster());
    c.single = json(ApiService::getsinglecostmaster());
    c.add = multipart(ApiService::addcostmaster());
    c.update = multipart(ApiService::updatecostmaster());
    c.remove = multipart(ApiService::deletecostmaster());
    // A status change goes out once (a 401 still ends the sign-in).
    c.status = plain(form(ApiService::updatecostmasterstatus()), true);
    // No reorder: the service has no reorder operation for cost heads, and the menu categories'
    // one would move menu categories by the cost-head list's positions.
    c.nameProblem = QStringLiteral("Please Enter Category Name");
    c.listByStatusCode = true;
    // The loop goes over pointers so that it writes into `c` itself and not into copies. `refused`
    // is left alone, so a refused write still says `Please try again`.
    for (WriteTexts *texts : {&c.addTexts, &c.updateTexts, &c.removeTexts})
        texts->failed = texts->unreadable = QStringLiteral("Something went wrong");
    return c;
}

}  // namespace

// --- cook agencies

cookEgencyController::cookEgencyController() : MasterController(cookConfig()) {
    // The position is the language code: 0 English, 1 Hindi, 2 the session's language, read once
    // here. `languageOf()`, `afterFill()` and the bound index all rely on this order.
    languages = {QStringLiteral("English"), QStringLiteral("हिंदी"), Session::language()};
    bindNames();
    bindStatus();
    m_form.value(QStringLiteral("language"), languageIndex, 0).asText();
    m_form.computed(QStringLiteral("with_material"), [] { return QJsonValue(QStringLiteral("0")); });
    bindContact();
}

void cookEgencyController::setSelected(const QString &name) {
    languageName = name;
    // `indexOf` gives -1 for a name outside the list and `qMax` lifts it to 0, while
    // `languageName` keeps the name as passed. The second entry gives 1.
    languageIndex = int(qMax<qsizetype>(0, languages.indexOf(name)));
}

QString cookEgencyController::languageOf(const QJsonObject &row) const {
    // Going through a variant lets the number 1 and the text `1` both match. A missing field
    // becomes an empty text and ends at `No Language`.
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
    // An index outside the list changes nothing. `allRows` keeps the removed row, and the service
    // is not told.
    if (index >= 0 && index < rows.size())
        rows.removeAt(index);
}

void cookEgencyController::afterClear() {
    // Index and name are two halves of one choice; resetting only one would leave the name and the
    // bound index apart.
    languageIndex = 0;
    languageName = languages.at(0);
}

void cookEgencyController::afterFill(const QJsonObject &record) {
    const QString code = record.value(QStringLiteral("language")).toVariant().toString();
    // Any code other than `0` and `1`, a missing one included, selects the third language.
    // `setSelected()` keeps name and index in step.
    setSelected(code == QLatin1String("0") ? languages.at(0) : code == QLatin1String("1") ? languages.at(1) : languages.at(2));
}

// This hook follows the reload, so a listener acts on the fresh rows.
void cookEgencyController::afterUpdate() { emit scrollRequested(10); }

void cookEgencyController::afterRemove() {
    // The service's list after the delete, without holding up the delete's own end.
    spawn(getAll());
}

// --- labour agencies

const QList<LabourKind> &LabourController::kinds() {
    // The row order is a contract: `rate()` and the constructor pair their member arrays with this
    // table by index, so a kind added or moved here must be added or moved there too. The last
    // number is only the place on the form: Pro couple is sixth here but has position 8.
    static const QList<LabourKind> k{
        {"waiter", "waiterprice", "Waiter", "Waiter Rate", 1},
        {"wiping", "wipingprice", "Wiping", "Wiping Rate", 2},
        {"mt", "mtprice", "MT", "MT Rate", 3},
        {"proboys", "proboysprice", "Pro boys", "Pro boys Rate", 4},
        {"progirls", "progirlsprice", "Pro girls", "Pro girls Rate", 5},
        {"procouple", "procoupleprice", "Pro couple", "Pro couple Rate", 8},
        {"localstaff", "localstaffprice", "Local Staff", "Local Staff Rate", 6},
        {"kitchenstaff", "kitchenstaffprice", "Kitchen Staff", "Kitchen Staff Rate", 7},
        {"ghati", "ghatiprice", "Ghati", "Ghati Rate", 9},
        {"loading", "loadingprice", "Loading", "Loading Rate", 10},
    };
    return k;
}

QList<LabourKind> LabourController::formKinds() {
    QList<LabourKind> k = kinds();
    // Sorts a copy, so the shared table keeps its order. Local Staff (6) and Kitchen Staff (7)
    // move ahead of Pro couple (8); the positions are distinct, so no tie is left to the sort.
    std::sort(k.begin(), k.end(), [](const LabourKind &a, const LabourKind &b) { return a.formPosition < b.formPosition; });
    return k;
}

TextController &LabourController::rate(const QString &rateKey) {
    // Must list the rate fields in the order of `kinds()`: `mtprice` is found at index 2 and
    // returns `mtPrice`. An unknown key falls back to `waiterPrice`, so a misspelt key would edit
    // the waiter rate.
    TextController *all[] = {&waiterPrice,     &wipingPrice,       &mtPrice,    &proboysPrice, &progirlsPrice,
                             &procouplePrice,  &localstaffPrice,   &kitchenstaffPrice, &ghatiPrice, &loadingPrice};
    for (int i = 0; i < kinds().size(); ++i) {
        if (rateKey == QLatin1String(kinds().at(i).rateKey))
            return *all[i];
    }
    return waiterPrice;
}

LabourController::LabourController() : MasterController(labourConfig()) {
    bindNames();
    bindContact();
    // Same order as `kinds()` again; a swapped pair would fill one kind's flag from another kind's
    // key.
    Rx<int> *flags[] = {&waiter, &wiping, &mt, &proboys, &progirls, &procouple, &localstaff, &kitchenstaff, &ghati, &loading};
    for (int i = 0; i < kinds().size(); ++i) {
        const LabourKind &k = kinds().at(i);
        m_form.computed(QString::fromLatin1(k.flagKey), [] { return QJsonValue(QStringLiteral("0")); });
        m_form.text(QString::fromLatin1(k.rateKey), rate(QString::fromLatin1(k.rateKey)), QStringLiteral("0"));
        // The flag is kept (reset to 0) but never sent as anything but "0".
        m_form.value(QString::fromLatin1(k.flagKey), *flags[i], 0).fillOnly();
    }
    bindStatus();
}

void LabourController::afterAdd() {
    // Whichever screen the add came from, the work goes on on the narrow list of agencies.
    Navigator::instance().offAllNamed(route::labourMain);
}

// --- event names

EventController::EventController() : MasterController(eventConfig()) {
    bindNames();
    bindStatus();
}

void EventController::updated(const QString &id) {
    // Built afresh from the form, so the patched row holds just the names, the state and the id;
    // other fields the old row had are gone until the list reloads. `isdisable` is stored as text,
    // as in other patched rows.
    QJsonObject row;
    row.insert(QStringLiteral("name_eng"), nameEng());
    row.insert(QStringLiteral("name_hin"), nameHin());
    row.insert(QStringLiteral("name_oth"), nameOth());
    row.insert(QStringLiteral("isdisable"), QString::number(isdisable()));
    auto replace = [&](QList<QJsonObject> &list) {
        for (QJsonObject &o : list) {
            // Compares ids in text form, and goes on after a match, so each row with this id is
            // replaced.
            if (idText(o.value(QStringLiteral("id"))) == id) {
                const QJsonValue keptId = o.value(QStringLiteral("id"));  // the id as the service sent it
                o = row;
                o.insert(QStringLiteral("id"), keptId);
            }
        }
    };
    // Both lists are patched, so the full copy does not bring back the old names before the
    // reload.
    rows.update(replace);
    allRows.update(replace);
}

// --- cost heads

Costmastercontroller::Costmastercontroller() : MasterController(costConfig()) {
    bindNames();
    m_form.text(QStringLiteral("eng_details"), engDetails)
        .text(QStringLiteral("hin_details"), hinDetails).orKey(QStringLiteral("eng_details"))
        .text(QStringLiteral("oth_details"), othDetails).orKey(QStringLiteral("eng_details"));
    bindStatus();
    // The slot fields come from functions that ignore the form, so nothing typed or loaded reaches
    // them.
    m_form.computed(QStringLiteral("slot1"), [] { return QJsonValue(QString()); });
    m_form.computed(QStringLiteral("slot2"), [] { return QJsonValue(QString()); });
    m_form.computed(QStringLiteral("slot3"), [] { return QJsonValue(QString()); });
}

}  // namespace zestiva
