/*
 * Sets up the shared master controller for labour agencies: labourConfig hands the base class its
 * addresses, keys and texts, and the constructor binds names, contact, the rates with their flags,
 * and the status to m_form. From then on loading, saving and deleting run in the base class, which
 * calls back here through afterAdd. The table in kinds() and the member arrays in rate() and the
 * constructor are matched by index, so the three must keep the same order and length.
 */
#include "controllers/masters/labour_controller.h"

#include "platform/route_stack.h"
#include "controllers/route_names.h"
#include "services/api_service.h"

namespace zestiva {

namespace {

// A refusal with status 200 ("Please try again") and one with another success status.
FailureText refusedBy(const QString &otherStatus) {
    // otherStatus is captured by value because the returned function runs after refusedBy has
    // ended. For the add, status 200 gives "Please try again" and 201 gives "Some detail method
    // wrong".
    return
        [otherStatus](const Failure &f) { return f.status == 200 ? QStringLiteral("Please try again") : otherStatus; };
}

MasterConfig labourConfig() {
    MasterConfig c;
    c.name = QStringLiteral("labour");
    c.listKey = QStringLiteral("labour");
    c.idKey = QStringLiteral("labourid");
    c.list = MasterOperation::form(ApiService::getalllabour());
    c.single = MasterOperation::json(ApiService::getsinglelabour());
    c.add = MasterOperation::form(ApiService::addlabour());
    c.update = MasterOperation::form(ApiService::updatelabour());
    c.remove = MasterOperation::form(ApiService::deletelabour());
    c.status = MasterOperation::form(ApiService::updatelabourstatus());
    c.reorder = MasterOperation::json(ApiService::reorder_labour());
    c.needsContact = true;
    c.nameProblem = QStringLiteral("Please Enter Labour Name");
    c.addTexts.refused = c.updateTexts.refused = refusedBy(QStringLiteral("Some detail method wrong"));
    c.addTexts.unreadable = c.updateTexts.unreadable = QStringLiteral("Some error");
    c.removeTexts.refused = refusedBy(QStringLiteral("Some Problem"));
    c.removeTexts.failed = QStringLiteral("Some Problem");
    c.missingAuthor = QStringLiteral("0");
    c.statusOverlay = true;
    c.listFailureKindLine = true;
    return c;
}

}  // namespace

const QList<LabourKind> &LabourController::kinds() {
    // Built once, on the first call. The row order and formPosition differ: procouple is at index
    // 5 here, yet its 8 places it eighth on the form.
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
    // Sorts a copy, so the order of kinds() and the index matching stay intact.
    QList<LabourKind> k = kinds();
    std::sort(k.begin(), k.end(),
              [](const LabourKind &a, const LabourKind &b) { return a.formPosition < b.formPosition; });
    return k;
}

TextController &LabourController::rate(const QString &rateKey) {
    TextController *all[] = {&waiterPrice,    &wipingPrice,     &mtPrice,           &proboysPrice, &progirlsPrice,
                             &procouplePrice, &localstaffPrice, &kitchenstaffPrice, &ghatiPrice,   &loadingPrice};
    for (int i = 0; i < kinds().size(); ++i) {
        if (rateKey == QLatin1String(kinds().at(i).rateKey))
            return *all[i];
    }
    // A key outside the table ends up at the waiter's rate, since a reference has to name some
    // controller.
    return waiterPrice;
}

LabourController::LabourController() : MasterController(labourConfig()) {
    bindNames();
    bindContact();
    Rx<int> *flags[] = {&waiter,    &wiping,     &mt,           &proboys, &progirls,
                        &procouple, &localstaff, &kitchenstaff, &ghati,   &loading};
    for (int i = 0; i < kinds().size(); ++i) {
        const LabourKind &k = kinds().at(i);
        m_form.computed(QString::fromLatin1(k.flagKey), [] { return QJsonValue(QStringLiteral("0")); });
        // A rate is a number: one left empty goes as 0, as the field's × makes it.
        TextController *r = &rate(QString::fromLatin1(k.rateKey));
        // The lambdas hold r by value: the loop variable is gone when the form calls them, while
        // the text controller it points to is a member of this object.
        m_form.field(
            QString::fromLatin1(k.rateKey), [r] { r->set(QStringLiteral("0")); },
            [r](const QJsonValue &v) {
                // The null pointer carries no data; its type picks the text overload of read. A
                // value that gives no text becomes "0".
                r->set(formvalue::read(v, static_cast<const QString *>(nullptr)).value_or(QStringLiteral("0")));
            },
            [r] { return QJsonValue(r->value().isEmpty() ? QStringLiteral("0") : r->value()); });
        // The flag is kept (reset to 0) but never sent as anything but "0".
        m_form.value(QString::fromLatin1(k.flagKey), *flags[i], 0).fillOnly();
    }
    bindStatus();
}

// The base class calls this after the list reload, with the place it noted before the request was
// sent.
void LabourController::afterAdd(const RoutePlace &sentFrom) {
    // Whichever screen the add came from, the work goes on on the narrow list of agencies.
    RouteStack::instance().offAllNamedFrom(sentFrom, route::labourMain);
}

}  // namespace zestiva
