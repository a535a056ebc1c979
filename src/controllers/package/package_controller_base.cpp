/*
 * Moves package data between the form's fields, its rows and the service. A load begins with
 * startLoad, whose ticket later tells whether its outcome still counts; fillForm then writes the
 * answer through the same binder from which packageBody makes the body to send. Rows of an unsaved
 * package are edited in place in subpackage, while changes to a saved package's rows go through
 * changeRow, which asks mayWrite, sends, drops the rows and reloads. The list read checks after
 * its wait whether it is still the current one before it touches either list.
 */
#include "controllers/package/package_controller_base.h"

#include <algorithm>

#include "controllers/documents/document_frame.h"
#include "platform/async.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/form_binder.h"
#include "platform/notices.h"
#include "platform/session.h"
#include "utils/date_time_text.h"

namespace zestiva {

namespace {

// Makes the fill step of one text field. A loaded value that is neither text nor a number becomes
// the fallback, so a null rate shows "0" and a null name shows "". The holder is captured by
// reference and must outlive the returned function; here the holders are members of the controller
// that keeps the binder.
std::function<void(const QJsonValue &)> loadedText(TextController &holder, const QString &fallback = {}) {
    return [&holder, fallback](const QJsonValue &v) { holder = json::textOrNumber(v).value_or(fallback); };
}

}  // namespace

// A refusal can arrive with HTTP status 200, when the service answered but did not accept the
// change, and only then is the user asked to try again. For "addSubPackage", a refusal with 200
// shows "addSubPackage Please try again" and one with 500 shows "addSubPackage Some error".
Request packageRowRequest(const QString &address, const QString &operation, const Fields &body) {
    const QString tryAgain = operation + QStringLiteral(" Please try again");
    const QString someError = operation + QStringLiteral(" Some error");
    return Request(address)
        .plain()
        .form(body)
        .header("Accept", "application/json")
        .onRefusal(
            Report::dialog([tryAgain, someError](const Failure &f) { return f.status == 200 ? tryAgain : someError; }))
        .onFailure(Report::dialog(someError))
        .onUnreadable(Report::dialog(someError));
}

PackageControllerBase::PackageControllerBase()
    : showcover(docframe::showCover()),
      shownotes(docframe::showNotes()),
      coverline(docframe::coverLine(10)),
      notesline(docframe::notesLine(5)),
      packageDate(Clock::now()) {
    // Each orKey, asText and fillWith belongs to the field named just before it, so a field must
    // be moved together with the calls that follow it. The order of the fields is also the order
    // in which the service receives them.
    const QString eng = QStringLiteral("name_eng");
    auto form = std::make_shared<FormBinder>();
    form->computed(QStringLiteral("userid"), [] { return QJsonValue(userId()); })
        .given(QStringLiteral("packageid"))
        .text(eng, nameEngText)
        .fillWith(loadedText(nameEngText))
        .text(QStringLiteral("name_hin"), nameHinText)
        .orKey(eng)
        .fillWith(loadedText(nameHinText))
        .text(QStringLiteral("name_oth"), nameOthText)
        .orKey(eng)
        .fillWith(loadedText(nameOthText))
        .text(QStringLiteral("rate"), rateText)
        .fillWith(loadedText(rateText, QStringLiteral("0")))
        .text(QStringLiteral("notes"), notesText)
        .fillWith(loadedText(notesText))
        // The package keeps its own enabled state when it is sent back by an update.
        .value(QStringLiteral("isdisable"), isdisable, 1)
        .asText()
        .fillWith([this](const QJsonValue &v) {
            // Only "0" and "1" are taken over, after trimming: " 1 " sets 1, while "2", an empty
            // text or null leaves the present value alone. An odd answer therefore can't put a
            // third state into the next update.
            const QString state = json::textOrNumber(v).value_or(QString()).trimmed();
            if (state == QLatin1String("0") || state == QLatin1String("1"))
                isdisable = state.toInt();
        })
        .given(QStringLiteral("subpackage"));
    m_form = form;
}

void PackageControllerBase::clear() {
    // The reset reaches only the fields bound to the form. The dialog texts, the customer name,
    // the picked category and the rows are not bound as holders, so they are emptied one by one
    // below.
    m_form->reset();
    for (TextController *t : {&menuQtyText, &categoryText, &customerNameText})
        t->set(QString());
    selectedCategory.reset();
    subpackage.clear();
}

void PackageControllerBase::seterror(bool flag) { customerNameError = flag; }

void PackageControllerBase::removePackage(int index) {
    if (index < 0 || index >= packageList.size())
        return;
    // The id is read before the entry goes, because the index counts in the shown list only. After
    // a search, entry 0 there may be entry 7 of the full list, so the full list is matched by id.
    const QString id = packagerow::text(packageList.at(index), QStringLiteral("id"));
    packageList.removeAt(index);
    allPackages.update([&id](QList<PackageRecord> &all) {
        all.removeIf([&id](const PackageRecord &p) { return packagerow::text(p, QStringLiteral("id")) == id; });
    });
}

void PackageControllerBase::removePackageById(const QString &id) {
    const auto gone = [&id](const PackageRecord &p) { return packagerow::text(p, QStringLiteral("id")) == id; };
    packageList.update([&](QList<PackageRecord> &list) { list.removeIf(gone); });
    allPackages.update([&](QList<PackageRecord> &list) { list.removeIf(gone); });
}

// With a category id only the ids are compared, otherwise only the texts, which must match
// exactly. With rows holding ids "3" and "5", changing row 1 (`except` 1) to "3" is a duplicate,
// while keeping "5" is not, since the row does not count against itself. The default of -1 skips
// no row.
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
    // Without a picked category the id stays unset, and the duplicate check falls back to the
    // category text.
    std::optional<QString> menuid;
    if (selectedCategory)
        menuid = selectedCategory->idText();
    if (holdsCategory(menuid, category)) {
        rowError = QStringLiteral("Category already added! (Select another)");
        return false;
    }
    subpackage.append(packagerow::local(category, menuid, quantity));
    return true;
}

bool PackageControllerBase::updateRowmaterial(int index, const QString &category, const QString &quantity) {
    if (index < 0 || index >= subpackage.size())
        return false;
    // This is a copy, so a refused change leaves the stored row as it was; the list sees the edit
    // only at the replace below.
    PackageRow row = subpackage.at(index);
    // Without a picked category only the quantity changes and the `category` argument is ignored.
    if (selectedCategory) {
        const QString menuid = selectedCategory->idText();
        if (holdsCategory(menuid, category, index)) {
            rowError = QStringLiteral("Category already added! (Select another)");
            return false;
        }
        row.insert(QStringLiteral("category"), category);
        row.insert(QStringLiteral("menuid"), menuid);
        // The translated names belong to the former category and would otherwise stay beside the
        // new one.
        row.remove(QStringLiteral("category_hin"));
        row.remove(QStringLiteral("category_oth"));
    }
    row.insert(QStringLiteral("menuqty"), quantity);
    subpackage.replace(index, row);
    return true;
}

void PackageControllerBase::removeCategory(int index) { subpackage.removeAt(index); }

bool PackageControllerBase::fillForm(const QJsonObject &answer) {
    // Checked before anything is written, so an answer without a package leaves the form
    // untouched.
    const QJsonArray packages = answer.value(QStringLiteral("package")).toArray();
    if (packages.isEmpty() || !packages.first().isObject())
        return false;
    const QJsonObject p = packages.first().toObject();
    m_form->fill(p);
    createdByName = json::textOrNumber(p, QStringLiteral("created_by_name")).value_or(QString());
    updatedByName = json::textOrNumber(p, QStringLiteral("updated_by_name")).value_or(QString());
    // A date that can't be read keeps the text already shown, unlike the two names above, which
    // become empty. For another package that text is empty, because startLoad cleared it.
    if (const auto day = recordDayText(p.value(QStringLiteral("created_at"))))
        createdAt = *day;
    if (const auto day = recordDayText(p.value(QStringLiteral("updated_at"))))
        updatedAt = *day;
    return true;
}

RecordLoad::Ticket PackageControllerBase::startLoad(const QString &packageId) {
    // Reloading the package already held skips the clearing, so its values stay visible until the
    // answer comes. The audit texts are emptied separately because clear() leaves them alone.
    if (!record.holds(packageId)) {
        clear();
        for (Rx<QString> *audit : {&createdAt, &createdByName, &updatedAt, &updatedByName})
            audit->set(QString());
    }
    return record.start(packageId);
}

void PackageControllerBase::clearKeepingEdits() {
    // clear() is handed over as a callback because it also empties the rows and the dialog fields,
    // while the binder looks after the edits made in its own fields.
    m_form->clearKeepingEdits([this] { clear(); });
}

QCoro::Task<> PackageControllerBase::readPackageList(
    Request request, ListRead read, std::function<QList<PackageRecord>(const QList<PackageRecord> &)> shown) {
    const auto reply = co_await request.read([](const QJsonObject &answer) { return packageListOf(answer); });
    // An overtaken read leaves both lists and the load state to the newer one.
    if (!read.isCurrent())
        co_return;
    if (!reply) {
        packageList.clear();
        allPackages.clear();
        read.end(false);
        co_return;
    }
    read.end(true);
    // `shown` narrows the visible list only: if it keeps 3 of 12 packages, the full list still
    // gets all 12 for later searches.
    packageList.assignAll(shown ? shown(*reply) : *reply);
    allPackages.assignAll(*reply);
}

void PackageControllerBase::failLoad(RecordLoad::Ticket load) {
    // finish() tells whether this load was still the current one, so an overtaken load fails
    // without a notice.
    if (record.finish(load, false))
        Notices::notice(QString::fromLatin1(kPackageNotLoaded));
}

void PackageControllerBase::startAdding() {
    record.reset();
    clear();
}

bool PackageControllerBase::mayWrite(bool adding, const QString &packageId) const {
    // Adding needs no loaded record, so the check on `record` and its notices apply to saved
    // packages only.
    return adding || record.mayWrite(packageId, QStringLiteral("The package is still loading. Please wait"),
                                     QString::fromLatin1(kPackageNotLoaded));
}

QString PackageControllerBase::userId() { return Session::userId(); }

QString PackageControllerBase::failureWord(const Failure &failure) {
    if (failure.error)
        return toString(failure.error->type());
    return QStringLiteral("Exception");
}

Report PackageControllerBase::dialogAndConsole(const QString &operation, const QString &text) {
    return Report::call([operation](const Failure &f) { Console::line(operation + QLatin1Char(' ') + failureWord(f)); })
        .also(Report::dialog(text));
}

Report PackageControllerBase::consoleWord(const QString &operation) {
    return Report::call(
        [operation](const Failure &f) { Console::line(operation + QLatin1Char(' ') + failureWord(f)); });
}

Fields PackageControllerBase::packageBody(const Fields &given) const { return m_form->body(given); }

QCoro::Task<bool> PackageControllerBase::addRow(QString address, QString packageId) {
    // Without a picked category `menuid` is sent as an empty text.
    Fields body{{QStringLiteral("userid"), userId()},
                {QStringLiteral("packageid"), packageId},
                {QStringLiteral("menuqty"), menuQtyText()},
                {QStringLiteral("menuid"), selectedCategory ? selectedCategory->idText() : QString()}};
    return changeRow(std::move(address), QStringLiteral("addSubPackage"), std::move(body), std::move(packageId),
                     QStringLiteral("Category added successfully"), true);
}

// The package id is not part of the body; it serves the write check and the reload. The category
// comes from the `menuid` argument, not from the dialog's picked category.
QCoro::Task<bool> PackageControllerBase::updateRow(QString address, QString rowId, QString menuid, QString packageId) {
    Fields body{{QStringLiteral("userid"), userId()},
                {QStringLiteral("id"), rowId},
                {QStringLiteral("menuqty"), menuQtyText()},
                {QStringLiteral("menuid"), menuid}};
    return changeRow(std::move(address), QStringLiteral("updateSubPackage"), std::move(body), std::move(packageId),
                     QStringLiteral("Category updated successfully"));
}

QCoro::Task<bool> PackageControllerBase::deleteRow(QString address, QString rowId, QString packageId) {
    Fields body{{QStringLiteral("id"), rowId}};
    return changeRow(std::move(address), QStringLiteral("deleteSubPackage"), std::move(body), std::move(packageId),
                     QStringLiteral("Category deleted successfully"));
}

QCoro::Task<bool> PackageControllerBase::changeRow(QString address, QString operation, Fields body, QString packageId,
                                                   QString done, bool adding) {
    // Holds the controller until the coroutine ends, since its members are used again after the
    // wait.
    auto keep = weak_from_this().lock();
    // Passes false even when a row is being added: the package itself is already saved and must
    // have loaded first.
    if (!mayWrite(false, packageId))
        co_return false;
    auto request = packageRowRequest(address, operation, body);
    if (adding) {
    }
    const auto reply = co_await request.send();
    // The rows stay as they were, and the request's own reports have told the user.
    if (!reply)
        co_return false;
    subpackage.clear();
    // The reload is started but not awaited, so true is returned, and the dialog can close, before
    // the new rows are in. A failed reload does not turn the accepted change into a failure.
    spawn(loadPackage(packageId));
    Notices::success(done);
    co_return true;
}

}  // namespace zestiva
