/*
 * Keeps the state of a package form and moves it between the service's JSON and the fields.
 * fillForm loads the fields from an answer and addHeaderFields writes them into a request body.
 * The category rows in `subpackage` pass through holdsCategory before they are added or changed; a
 * clash leaves its text in `rowError` and the dialog open. Removing a package by position or by id
 * keeps `packageList` and `allPackages` in step. The remaining helpers build requests and failure
 * reports that name the operation they belong to.
 */
#include "controllers/package_controller_base.h"

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/navigator.h"
#include "platform/session.h"
#include "platform/store.h"

namespace zestiva {

namespace {

// A stored whole number (a number, or a text of digits); `fallback` for anything else, such as
// the empty text that sign-in writes for a setting the service does not send.
int storedWhole(const QString &key, int fallback) {
    const QJsonValue v = storage().read(key);
    // The round trip through qint64 lets only whole numbers pass: 10.0 gives 10, while 2.5 becomes
    // 2, differs, and ends at the fallback.
    if (v.isDouble() && v.toDouble() == double(qint64(v.toDouble())))
        return int(v.toDouble());
    if (v.isString()) {
        bool ok = false;
        // The `ok` flag separates a real zero from unreadable text: " 7 " gives 7 and "0" gives 0,
        // but "" and "ten" give the fallback.
        const int n = v.toString().trimmed().toInt(&ok);
        if (ok)
            return n;
    }
    return fallback;
}

// The fallback covers a key that is absent, null, a boolean, a list or an object. An empty text
// still counts as a value and does not bring in the fallback.
QString textOr(const QJsonObject &o, const QString &key, const QString &fallback) {
    const QJsonValue v = o.value(key);
    if (v.isString() || v.isDouble())
        return packagerow::text(o, key);
    return fallback;
}

}  // namespace

// A refusal that arrives with status 200 asks the user to try again; one with another status, a
// failed request and an unreadable answer share the "Some error" text. The texts are captured by
// value because the report runs after this function has returned.
Request packageRowRequest(const QString &address, const QString &operation, const Fields &body) {
    const QString tryAgain = operation + QStringLiteral(" Please try again");
    const QString someError = operation + QStringLiteral(" Some error");
    return Request(address)
        .plain()
        .form(body)
        .header("Accept", "application/json")
        .onRefusal(Report::dialog([tryAgain, someError](const Failure &f) { return f.status == 200 ? tryAgain : someError; }))
        .onFailure(Report::dialog(someError))
        .onUnreadable(Report::dialog(someError));
}

// Turns a service date into day-first text, for example "2024-03-05 18:30:00" into "05-03-2024".
// The day is taken as written, without conversion to local time, so a late UTC hour does not move
// it to the next day. Nothing is returned for a value that is not text, is blank or holds no valid
// day.
std::optional<QString> packageDateText(const QJsonValue &value) {
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    QDateTime when = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!when.isValid())
        when = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The last attempt reads the first ten characters alone, so a good day followed by an
    // unreadable time, as in "2024-03-05 noon", is still accepted.
    QDate day = when.isValid() ? when.date() : QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        return std::nullopt;
    return day.toString(QStringLiteral("dd-MM-yyyy"));
}

PackageControllerBase::PackageControllerBase()
    : showcover(storedWhole(QStringLiteral("showcover"), 1)),
      shownotes(storedWhole(QStringLiteral("shownotes"), 1)),
      coverline(storedWhole(QStringLiteral("coverline"), 10)),
      notesline(storedWhole(QStringLiteral("notesline"), 5)),
      packageDate(Clock::now()) {}

// Empties the form for a new package, with `isdisable` back at 1. The loaded package lists are
// left alone.
void PackageControllerBase::clear() {
    for (TextController *t : {&nameEngText, &nameHinText, &nameOthText, &rateText, &notesText, &menuQtyText,
                              &categoryText, &customerNameText})
        t->set(QString());
    isdisable = 1;
    selectedCategory.reset();
    subpackage.clear();
}

void PackageControllerBase::seterror(bool flag) { customerNameError = flag; }

void PackageControllerBase::removePackage(int index) {
    if (index < 0 || index >= packageList.size())
        return;
    // The id is read before the removal, since afterwards the index points at the next row or past
    // the end. `allPackages` is matched by id because the index holds for `packageList` only.
    const QString id = packagerow::text(packageList.at(index), QStringLiteral("id"));
    packageList.removeAt(index);
    allPackages.update([&id](QList<PackageRecord> &all) {
        all.removeIf([&id](const PackageRecord &p) { return packagerow::text(p, QStringLiteral("id")) == id; });
    });
}

// Works without a position, so it also suits a package that only one of the lists holds; an
// unknown id removes nothing.
void PackageControllerBase::removePackageById(const QString &id) {
    const auto gone = [&id](const PackageRecord &p) { return packagerow::text(p, QStringLiteral("id")) == id; };
    packageList.update([&](QList<PackageRecord> &list) { list.removeIf(gone); });
    allPackages.update([&](QList<PackageRecord> &list) { list.removeIf(gone); });
}

// Tells whether a row other than `except` already uses the category. With a non-empty menu id only
// ids are compared, so two categories of the same name but different ids can stand together;
// without one the name decides. For rows with ids 4 and 7, asking for 7 gives true, but with
// `except` 1 it gives false, since that row is passed over.
bool PackageControllerBase::holdsCategory(const std::optional<QString> &menuid, const QString &category,
                                          int except) const {
    for (int i = 0; i < subpackage.size(); ++i) {
        if (i == except)
            continue;
        const PackageRow &row = subpackage.at(i);
        if (menuid && !menuid->isEmpty()) {
            if (packagerow::text(row, QStringLiteral("menuid")) == *menuid)
                return true;
        } else if (packagerow::text(row, QStringLiteral("category")) == category) {
            return true;
        }
    }
    return false;
}

bool PackageControllerBase::addRowmaterial(const QString &category, const QString &quantity) {
    std::optional<QString> menuid;
    if (selectedCategory)
        menuid = selectedCategory->idText();
    // Checked before the append, so a refused category changes no row. Without a chosen category
    // `menuid` is empty and the check falls back to the typed name.
    if (holdsCategory(menuid, category)) {
        rowError = QStringLiteral("Category already added! (Select another)");
        return false;
    }
    subpackage.append(packagerow::local(category, menuid, quantity));
    closeTopDialog();
    return true;
}

// Changes the quantity of a row and, only when a category has been chosen, its category as well;
// otherwise the `category` argument is ignored and the row keeps its own. An index out of range
// returns false without setting `rowError`.
bool PackageControllerBase::updateRowmaterial(int index, const QString &category, const QString &quantity) {
    if (index < 0 || index >= subpackage.size())
        return false;
    PackageRow row = subpackage.at(index);
    if (selectedCategory) {
        const QString menuid = selectedCategory->idText();
        // The row's own index is left out, or saving it with its category unchanged would count as
        // a duplicate.
        if (holdsCategory(menuid, category, index)) {
            rowError = QStringLiteral("Category already added! (Select another)");
            return false;
        }
        row.insert(QStringLiteral("category"), category);
        row.insert(QStringLiteral("menuid"), menuid);
        // These names belong to the former category and would contradict the new one.
        row.remove(QStringLiteral("category_hin"));
        row.remove(QStringLiteral("category_oth"));
    }
    row.insert(QStringLiteral("menuqty"), quantity);
    // The edits were made on a copy, so the list takes them in one step and only after the checks
    // have passed.
    subpackage.replace(index, row);
    closeTopDialog();
    return true;
}

void PackageControllerBase::removeCategory(int index) { subpackage.removeAt(index); }

bool PackageControllerBase::fillForm(const QJsonObject &answer) {
    const QJsonArray packages = answer.value(QStringLiteral("package")).toArray();
    // Tested before the first assignment, so an unusable answer leaves the whole form as it was.
    // Only the first package of the list is read.
    if (packages.isEmpty() || !packages.first().isObject())
        return false;
    const QJsonObject p = packages.first().toObject();
    nameEngText = textOr(p, QStringLiteral("name_eng"), QString());
    nameHinText = textOr(p, QStringLiteral("name_hin"), QString());
    nameOthText = textOr(p, QStringLiteral("name_oth"), QString());
    notesText = textOr(p, QStringLiteral("notes"), QString());
    rateText = textOr(p, QStringLiteral("rate"), QStringLiteral("0"));
    createdByName = textOr(p, QStringLiteral("created_by_name"), QString());
    updatedByName = textOr(p, QStringLiteral("updated_by_name"), QString());
    if (const auto day = packageDateText(p.value(QStringLiteral("created_at"))))
        createdAt = *day;
    if (const auto day = packageDateText(p.value(QStringLiteral("updated_at"))))
        updatedAt = *day;
    // The package keeps its own enabled state when it is sent back by an update.
    const QString state = textOr(p, QStringLiteral("isdisable"), QString()).trimmed();
    // Other values leave `isdisable` unchanged, so toInt() only ever meets a digit.
    if (state == QLatin1String("0") || state == QLatin1String("1"))
        isdisable = state.toInt();
    return true;
}

void PackageControllerBase::closeTopDialog() {
    if (QWidget *dialog = Navigator::instance().topDialog())
        Navigator::instance().remove(dialog);
}

QString PackageControllerBase::userId() { return Session::userId(); }

// Gives the error's type when the failure carries one, and a general word when it does not.
QString PackageControllerBase::failureWord(const Failure &failure) {
    if (failure.error)
        return toString(failure.error->type());
    return QStringLiteral("Exception");
}

Report PackageControllerBase::dialogAndConsole(const QString &operation, const QString &text) {
    // The operation is copied into the lambda, which may run long after the caller's string is
    // gone.
    return Report::call([operation](const Failure &f) { Console::line(operation + QLatin1Char(' ') + failureWord(f)); })
        .also(Report::dialog(text));
}

Report PackageControllerBase::consoleWord(const QString &operation) {
    return Report::call([operation](const Failure &f) { Console::line(operation + QLatin1Char(' ') + failureWord(f)); });
}

// An empty Hindi or third name is sent as the English one: "Lunch" with both others empty goes out
// as "Lunch" three times. The form fields themselves are not changed.
void PackageControllerBase::addHeaderFields(Fields &body) const {
    const QString eng = nameEngText();
    body.add(QStringLiteral("name_eng"), eng);
    body.add(QStringLiteral("name_hin"), nameHinText().isEmpty() ? eng : nameHinText());
    body.add(QStringLiteral("name_oth"), nameOthText().isEmpty() ? eng : nameOthText());
    body.add(QStringLiteral("rate"), rateText());
    body.add(QStringLiteral("notes"), notesText());
    body.add(QStringLiteral("isdisable"), QString::number(isdisable()));
}

}  // namespace zestiva
