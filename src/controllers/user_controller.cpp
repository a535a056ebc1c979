/*
 * Keeps the list of users and drives one form that serves both adding and editing. The binder made
 * in the constructor ties the form's fields to JSON names, so one description resets the form,
 * fills it from a loaded user and builds the bodies sent. Adding and updating reload the list once
 * the service agrees, while deleting takes the row out locally. isAdd and editId hold the form's
 * mode, and m_loadSerial lets a newer load, or a switch to adding, overrule one still waiting.
 */
#include "controllers/user_controller.h"

#include <algorithm>

#include "base/json_reader.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/form_binder.h"
#include "platform/notices.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "services/api_service.h"
#include "services/list_read.h"
#include "services/request.h"
#include "utils/date_time_text.h"

#include <QDateTime>
#include <QJsonArray>

namespace zestiva {

namespace {

// What a failed creation shows: the statuses the service names, else the client's failure.
QString creationFailureText(const Failure &f) {
    // These three statuses win over any text in the answer. For other non-zero statuses "message"
    // is tried before "error": a 500 with {"error": "busy"} shows "busy", and one with neither
    // shows the network text.
    switch (f.status) {
    case 409:
        return QStringLiteral("This mobile is already registered. Please use another number.");
    case 404:
        return QStringLiteral("Current user not found");
    case 403:
        return QStringLiteral("Only admins can create new users");
    default:
        break;
    }
    if (f.status == 0)
        return clientFailureText(f);
    QString text = f.answer.value(QStringLiteral("message")).toString();
    if (text.isEmpty())
        text = f.answer.value(QStringLiteral("error")).toString();
    return text.isEmpty() ? QStringLiteral("Network error. Please try again.") : text;
}

// What a write that the service turned away shows: its own words (a refusal such as "You
// cannot delete your own account." is told as the service put it), else the client's failure.
QString userRefusalText(const Failure &f) {
    return f.status == 0 ? clientFailureText(f) : answerMessage(f, QStringLiteral("Please try again"));
}

}  // namespace

Usercontroller::Usercontroller() {
    // Filled before the form is built and never left empty, because loading an unknown language
    // falls back on lancodeList.first(), here "en".
    lancodeList = {QStringLiteral("en"), QStringLiteral("hi"), Session::thirdLanguage()};
    // A loaded value that is no text shows as empty; the sign-in name is kept as `email`; a role
    // the form does not offer loads as none, a language it does not offer as the first one.
    const auto plain = [](TextController &holder) { return [&holder](const QJsonValue &v) { holder = v.toString(); }; };
    auto form = std::make_shared<FormBinder>();
    form->given(QStringLiteral("id"))
        .computed(QStringLiteral("user_id"), [] { return QJsonValue(Session::userId()); })
        .text(QStringLiteral("name"), nameController)
        .fillWith(plain(nameController))
        .text(QStringLiteral("mobile"), mobileController)
        .from(QStringLiteral("email"))
        .fillWith(plain(mobileController))
        .text(QStringLiteral("password"), passwordController)
        .sendOnly()
        .text(QStringLiteral("role"), selectedRole)
        .fillWith([this](const QJsonValue &v) {
            // A loaded role such as "owner" becomes empty, and submitProblem() then refuses the
            // form until a role from roleList is picked.
            const QString role = v.toString();
            selectedRole = roleList.contains(role) ? role : QString();
        })
        .text(QStringLiteral("lancode"), selectedLancode, QStringLiteral("en"))
        .fillWith([this](const QJsonValue &v) {
            const QString lancode = v.toString();
            selectedLancode = lancodeList.contains(lancode) ? lancode : lancodeList.first();
        })
        .text(QStringLiteral("partnership"), partnershipController, QStringLiteral("0"))
        .fillWith([this](const QJsonValue &v) { partnershipController = json::textForm(v, QStringLiteral("0")); });
    m_form = form;
}

// The task is not awaited: a QCoro task starts at once and goes on after its Task object is
// dropped, so the list fills in later.
void Usercontroller::onInit() { getalluser(true); }

void Usercontroller::onRefresh() { getalluser(true); }

int Usercontroller::indexOfUser(const QString &id) const {
    for (qsizetype i = 0; i < userList.size(); ++i) {
        if (json::idText(userList.at(i).value(QStringLiteral("id"))) == id)
            return int(i);
    }
    return -1;
}

// Either flag makes the answer replace the list; a call with neither appends, so 3 rows held and 4
// received give 7. The reload after an add or update passes ifaddedit, which also leaves out the
// overlay.
QCoro::Task<> Usercontroller::getalluser(bool isRefresh, bool ifaddedit) {
    auto keep = self().lock();
    const Fields body{{QStringLiteral("user_id"), Session::userId()}};
    ListRead read(userListLoad);
    auto request = Request(ApiService::getalluser())
                       .json(body)
                       .without401Rule()
                       .success(Success::statusCode)
                       .onAnyFailure(read.report())
                       .onFailure(read.report(Report::console(QStringLiteral("getalluser error"))))
                       .onUnreadable(read.report(Report::console(QStringLiteral("getalluser error "))));
    if (ifaddedit)
        request.withoutOverlay();
    QString refusal;  // the service's words when it said no
    // The result has two levels: no outer value means the request failed or its answer was
    // unreadable, no inner one that the service answered but said no. refusal lives in the
    // coroutine's frame, so the reference stays valid across the wait.
    const auto users =
        co_await request.read([&refusal](const QJsonObject &answer) -> std::optional<QList<QJsonObject>> {
            // The JSON value true is required: 1 or the text "true" counts as a refusal.
            if (answer.value(QStringLiteral("status")) != QJsonValue(true)) {
                refusal = answer.value(QStringLiteral("message")).toString();
                Console::line(QStringLiteral("Failed to fetch users: ") + refusal);
                return std::nullopt;
            }
            const QJsonValue rows = answer.value(QStringLiteral("users"));
            if (!rows.isArray())
                throw JsonReadError(QStringLiteral("'users' is absent, not a list"));
            // One bad row rejects the whole answer, so a partly read list is not shown. An empty
            // array is a valid list of no users.
            QList<QJsonObject> out;
            for (const QJsonValue &row : rows.toArray()) {
                if (!row.isObject())
                    throw JsonReadError(QStringLiteral("a user row is not an object"));
                out.append(row.toObject());
            }
            return out;
        });
    // Tested before the list or its load state is touched, so a read that is no longer current
    // changes neither.
    if (!read.isCurrent())
        co_return;
    if (!users || !users->has_value()) {
        // No user of an earlier load stays as if it were current.
        userList.clear();
        // A refusal shows the service's words, or the network text when they are blank. A failed
        // request was already reported through read.report(), so here the load is merely ended as
        // failed.
        if (users && refusal.trimmed().isEmpty())
            read.fail(QStringLiteral("Network error. Please try again."));
        else if (users)
            read.fail(refusal.trimmed());
        else
            read.end(false);
        co_return;
    }
    // A reload replaces the list only now that it succeeded.
    if (isRefresh || ifaddedit) {
        userList.assignAll(**users);
    } else {
        for (const QJsonObject &row : **users)
            userList.append(row);
    }
    read.end(true);
    Console::line(QStringLiteral("Fetched Users Success"));
}

// The first failure wins: "abc" with an empty second field asks for the re-typed password before
// the length is mentioned. isAdd is not looked at, so an edit needs a password typed too.
QString Usercontroller::submitProblem() const {
    if (nameController().isEmpty())
        return QStringLiteral("Please Enter User Name");
    if (mobileController().isEmpty())
        return QStringLiteral("Please Enter Contact Number");
    if (passwordController().isEmpty())
        return QStringLiteral("Please Enter Password");
    if (rePasswordController().isEmpty())
        return QStringLiteral("Please Enter Re-type Password");
    if (passwordController().size() < 6)
        return QStringLiteral("The password must be at least 6 characters");
    if (passwordController() != rePasswordController())
        return QStringLiteral("Password mismatch");
    if (selectedRole().isEmpty())
        return QStringLiteral("Please Select Role");
    if (selectedLancode().isEmpty())
        return QStringLiteral("Please Select Language");
    return {};
}

QCoro::Task<bool> Usercontroller::addUser() {
    auto keep = self().lock();
    const Fields body = m_form->body();
    auto request = Request(ApiService::addUser())
                       .json(body)
                       .onFailure(Report::dialog(FailureText(creationFailureText)))
                       .onRefusal(Report::dialog(QStringLiteral("Please try again")))
                       .onUnreadable(Report::dialog(QStringLiteral("Please try again")));
    const auto reply = co_await request.send();
    if (!reply)
        co_return false;
    m_form->clearKeepingEdits([this] { clear(); });  // what was typed since the send stays
    Notices::success(QStringLiteral("added Successfully"));
    // The reload's outcome does not change the result: true means the user was created, even if
    // the list could not be read again.
    co_await getalluser(false, true);
    co_return true;
}

QCoro::Task<bool> Usercontroller::updateUser(QString id) {
    auto keep = self().lock();
    // Supplies the value for the field declared with given("id"), which addUser() leaves out.
    const Fields body = m_form->body({{QStringLiteral("id"), id}});
    // A refused update is reported whatever the client calls it.
    const auto request = Request(ApiService::updateUser())
                             .json(body)
                             .onFailure(Report::dialog(&userRefusalText))
                             .onRefusal(Report::dialog(QStringLiteral("Please try again")))
                             .onUnreadable(Report::dialog(QStringLiteral("Some detail method wrong")));
    const auto reply = co_await request.send();
    if (!reply)
        co_return false;
    Notices::success(QStringLiteral("Updated Successfully"));
    co_await getalluser(false, true);
    co_return true;
}

void Usercontroller::startAdding() {
    ++m_loadSerial;  // a load still under way no longer fills the form
    // The overtaken load returns before it resets this flag, so it is cleared here; otherwise
    // SUBMIT would go on waiting. editId keeps its old value, which is why deleteUser() tests
    // isAdd as well.
    isLoadingUser = false;
    clear();
    isAdd = true;
}

QCoro::Task<bool> Usercontroller::editUser(QString id) {
    // The form is emptied first, so nothing typed for another user remains while the load runs.
    // getsingleusers() sets isLoadingUser before its first wait and, if the load fails, undoes the
    // mode and id set here.
    clear();
    isAdd = false;
    editId = id;
    co_return co_await getsingleusers(id);
}

QCoro::Task<bool> Usercontroller::getsingleusers(QString id) {
    auto keep = self().lock();
    // If tap A gets 1 and tap B gets 2, A's answer finds 1 != 2 and returns, leaving the form and
    // isLoadingUser to B.
    const quint64 serial = ++m_loadSerial;
    isLoadingUser = true;
    const Fields body{{QStringLiteral("id"), id}, {QStringLiteral("user_id"), Session::userId()}};
    const auto request = Request(ApiService::getsingleusers())
                             .json(body)
                             .without401Rule()
                             .success(Success::statusCode)
                             .onAnyFailure(Report::console(QStringLiteral("getsingleusers error")));
    const auto reply = co_await request.read([](const QJsonObject &answer) {
        // A missing or non-list "user" reads as an empty array, so it ends in the same exception
        // as an empty list.
        const QJsonArray users = answer.value(QStringLiteral("user")).toArray();
        if (users.isEmpty() || !users.first().isObject())
            throw JsonReadError(QStringLiteral("'user' holds no user"));
        return users.first().toObject();
    });
    // A later tap (or the add button) owns the form now.
    if (serial != m_loadSerial)
        co_return false;
    isLoadingUser = false;
    // An answer carrying another id counts as a failure although the request succeeded; it is
    // logged here because onAnyFailure() reports failed requests.
    if (!reply || json::idText(reply->value(QStringLiteral("id"))) != id) {
        if (reply)
            Console::line(QStringLiteral("getsingleusers error"));
        // Nothing was loaded: the form goes back to adding a new user.
        clear();
        isAdd = true;
        editId = QString();
        Notices::notice(QStringLiteral("Please try again"));
        co_return false;
    }
    const QJsonObject &u = *reply;
    m_form->fill(u);
    createdBy = u.value(QStringLiteral("created_by_name")).toString();
    createdAt = recordDayTextOrToday(u.value(QStringLiteral("created_at")));
    co_return true;
}

QCoro::Task<bool> Usercontroller::deleteUser(QString id, int index) {
    Q_UNUSED(index)  // the row is found by its id: the list may have changed since it was shown
    auto keep = self().lock();
    const Fields body{{QStringLiteral("user_id"), Session::userId()}, {QStringLiteral("id"), id}};
    const auto request =
        Request(ApiService::deleteUser())
            .json(body)
            .onRefusal(Report::dialog([](const Failure &f) {
                const QString message = f.answer.value(QStringLiteral("message")).toString();
                Console::line(QStringLiteral("Failed to delete user: ") + message);
                return answerMessage(f, QStringLiteral("Please try again"));
            }))
            .onFailure(Report::console(QStringLiteral("deleteUser error")).also(Report::dialog(&userRefusalText)))
            .onUnreadable(Report::console(QStringLiteral("deleteUser error"))
                              .also(Report::dialog(QStringLiteral("Please try again"))));
    const auto reply = co_await request.send();
    if (!reply)
        co_return false;
    Notices::success(QStringLiteral("Deleted Successfully"));
    userList.removeAt(indexOfUser(id));
    // If the deleted user was open in the form, editing ends, since an update would address a user
    // who no longer exists. startAdding() also overrules a load of that user still on its way.
    if (!isAdd() && editId() == id)
        startAdding();
    co_return true;
}

QCoro::Task<bool> Usercontroller::resetpassword(QString id) {
    auto keep = self().lock();
    const Fields body{{QStringLiteral("user_id"), Session::userId()},
                      {QStringLiteral("target_user_id"), id},
                      {QStringLiteral("id"), id}};
    const auto request =
        Request(ApiService::resetpassword())
            .json(body)
            .onRefusal(Report::dialog([](const Failure &f) {
                const QString message = f.answer.value(QStringLiteral("message")).toString();
                Console::line(QStringLiteral("Failed to reset password: ") + message);
                return answerMessage(f, QStringLiteral("Please try again"));
            }))
            .onFailure(Report::console(QStringLiteral("resetpassword error")).also(Report::dialog(&userRefusalText)))
            .onUnreadable(Report::console(QStringLiteral("resetpassword error"))
                              .also(Report::dialog(QStringLiteral("Please try again"))));
    const auto reply = co_await request.send();
    if (!reply)
        co_return false;
    // The service's message tells the administrator the user's temporary password: it is shown
    // in the success dialog only, never written to the console.
    const QString told = reply->value(QStringLiteral("message")).toString().trimmed();
    // The heading is translated before joining; the service's own text follows as it came, after a
    // blank line.
    const QString done = trKey(QStringLiteral("Password Reset Successfully"));
    Notices::success(told.isEmpty() ? done : done + QStringLiteral("\n\n") + told);
    co_return true;
}

// rePasswordController is not bound to the form, so reset() does not reach it; a leftover would
// fail the match against the next password. isAdd and editId are left to the caller.
void Usercontroller::clear() {
    m_form->reset();
    rePasswordController = QString();
}

}  // namespace zestiva
