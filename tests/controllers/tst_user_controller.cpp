// The user controller against the fake service: each operation's outcomes, the form loaded only
// for the user chosen last, rows removed by id, and a list replaced only by a reload that
// succeeded.

#include "controllers/user_controller.h"
#include "platform/navigator.h"
#include "platform/store.h"
#include "support/signed_in.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

// Drives Usercontroller with scripted service answers and checks what each operation leaves
// behind: the form and list, the recorded requests, the notices shown and the console lines. Most
// tests build a controller with made(), script an answer by path on f.svc, run the coroutine to
// its end with QCoro::waitFor and then compare. The answer has to be scripted before the operation
// starts. All tests share the SignedIn fixture f, started and stopped around each one, so
// requests, notices and stored values are read through it. The metatype declared here lets a
// CannedAnswer travel through a QTest data column.
Q_DECLARE_METATYPE(zestiva::test::CannedAnswer)

namespace {

// The mobile number sits under the "email" key, and the form's mobile field is expected to be
// filled from there. The id is padded to two digits at its end, so user(5, ...) gets 98250000 + 05
// = 9825000005. Ids above 99 would make the number longer than ten digits.
QJsonObject user(int id, const QString &name, const QString &role = "staff") {
    return {{"id", id},
            {"name", name},
            {"email", QString("98250000%1").arg(id, 2, 10, QChar('0'))},
            {"role", role},
            {"lancode", "gu"},
            {"partnership", 0},
            {"created_at", "2025-03-04 10:20:30"},
            {"created_by_name", "Asha Mehta"}};
}

// Keeps the rows in the order given; the tests compare names in that order.
QJsonObject usersAnswer(std::initializer_list<QJsonObject> rows) {
    QJsonArray list;
    for (const auto &r : rows)
        list.append(r);
    return {{"status", true}, {"users", list}};
}

// Reduces a list to its names in order, so one comparison covers which rows are there, how many
// and where.
QStringList names(const RxList<QJsonObject> &rows) {
    QStringList out;
    for (const auto &r : rows)
        out << r.value("name").toString();
    return out;
}

}  // namespace

// Qt Test runs the private slots as tests and pairs a slot with the one of the same name ending in
// _data, so the two have to be renamed together. A slot with data runs once per row.
class TestUserController : public QObject {
    Q_OBJECT

    SignedIn f;

    // Seeds the list directly and stays out of the Registry, whose put() is what sets off the
    // first load in registrationLoadsTheListOnce. Requests counted later therefore come from the
    // operation under test alone.
    std::shared_ptr<Usercontroller> made(std::initializer_list<QJsonObject> rows) {
        auto c = std::make_shared<Usercontroller>();
        c->userList.assignAll(QList<QJsonObject>(rows));
        return c;
    }

    // A form that passes the checks. The space after the name is deliberate: the tests expect it
    // unchanged in the request and in the form. The password is a distinctive word so that the
    // console lines can be searched for it.
    void fillForm(Usercontroller &c) {
        c.nameController = "Ramesh Patel ";
        c.mobileController = "9825000001";
        c.passwordController = "secret77";
        c.rePasswordController = "secret77";
        c.selectedRole = "staff";
        c.selectedLancode = "gu";
    }

private slots:
    // Runs before each data row too, not just once per test function, so a row that signs the user
    // out does not affect the next.
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void registrationLoadsTheListOnce() {
        f.svc.on(f.path("getallusers"), FakeService::json(200, usersAnswer({user(1, "Ramesh"), user(2, "Bhavna")})));
        // Registration starts the load and returns before the answer is in, hence the QTRY_
        // comparison, which keeps the event loop running until both rows arrive or its time runs
        // out.
        auto c = Registry::put<Usercontroller>();
        QTRY_COMPARE(c->userList.size(), 2);
        // The signed-in user's id goes out as the string "7", not as a number; QJsonObject
        // equality tells the two apart.
        QCOMPARE(f.svc.requests(f.path("getallusers")).first().json, (QJsonObject{{"user_id", "7"}}));
        QCOMPARE(c->lancodeList, (QStringList{"en", "hi", "gu"}));
        QVERIFY(c->isAdd());
        // A fresh form has no language chosen, whereas the form reset after a successful add has
        // "en".
        QVERIFY(c->selectedRole().isEmpty());
        QVERIFY(c->selectedLancode().isEmpty());
    }

    void getalluser_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<bool>("refresh");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("console");
        QTest::addColumn<QString>("failure");  // why the list could not be loaded ("" when it loaded)
        // The controller starts with Ramesh and the answer holds Kalpesh alone: with refresh only
        // Kalpesh is left, without it Kalpesh is added after Ramesh.
        QTest::newRow("refresh replaces")
            << 200 << usersAnswer({user(3, "Kalpesh")}) << true << QStringList{"Kalpesh"} << "Fetched Users Success"
            << "";
        QTest::newRow("without refresh appends") << 200 << usersAnswer({user(3, "Kalpesh")}) << false
                                                 << QStringList{"Ramesh", "Kalpesh"} << "Fetched Users Success"
                                                 << "";
        // A failed load keeps no user of the load before, and says why.
        QTest::newRow("status false") << 200 << QJsonObject{{"status", false}, {"message", "no access"}} << true
                                      << QStringList{} << "Failed to fetch users: no access"
                                      << "no access";
        // When the HTTP status itself is an error, the user reads a general text and the console
        // gets a different line; the words of the service are used in the row above, where the
        // answer is a 200 with status false.
        QTest::newRow("server error") << 500 << QJsonObject{} << true << QStringList{} << "getalluser error"
                                      << "Network error. Please try again.";
        // A 401 while reading the list is an ordinary failed load and the stored token stays. A
        // 401 during a write ends the sign-in, as expiredSignInDuringAWriteEndsIt checks.
        QTest::newRow("expired sign-in, stays signed in")
            << 401 << QJsonObject{{"status", false}} << true << QStringList{} << "getalluser error"
            << "Network error. Please try again.";
    }
    void getalluser() {
        QFETCH(int, status);
        QFETCH(QJsonObject, answer);
        QFETCH(bool, refresh);
        QFETCH(QStringList, names);
        QFETCH(QString, console);
        QFETCH(QString, failure);
        auto c = made({user(1, "Ramesh")});
        f.svc.on(f.path("getallusers"), FakeService::json(status, answer));
        QCoro::waitFor(c->getalluser(refresh));
        // The fetched variable called names hides the helper, so the helper needs the leading ::.
        QCOMPARE(::names(c->userList), names);
        QCOMPARE(c->userListLoad.hasFailed(), !failure.isEmpty());
        QCOMPARE(c->userListLoad.failureText(), failure);
        QVERIFY2(f.console().contains(console), qPrintable(f.console().lines().join('\n')));
        // A failed load is told through userListLoad only; no dialog or notice goes with it,
        // whatever the row.
        QVERIFY(f.notices().shown().isEmpty());
        QCOMPARE(storage().readText("authToken"), QString("tok-1"));
    }

    void addUser_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("failure");
        // For 409, 404 and 403 the controller has its own words, chosen by the status code, since
        // these answers carry no text.
        QTest::newRow("taken mobile") << 409 << QJsonObject{{"status", false}}
                                      << "This mobile is already registered. Please use another number.";
        QTest::newRow("acting user unknown") << 404 << QJsonObject{{"status", false}} << "Current user not found";
        QTest::newRow("not an admin") << 403 << QJsonObject{{"status", false}} << "Only admins can create new users";
        // HTTP 200 alone is not success: the status field in the body decides.
        QTest::newRow("refused with status false") << 200 << QJsonObject{{"status", false}} << "Please try again";
        // For other error codes the text comes from the answer's "message" or "error" field, and
        // the general network text is used when the answer has neither.
        QTest::newRow("server error with message")
            << 500 << QJsonObject{{"message", "Database busy"}} << "Database busy";
        QTest::newRow("server error with error") << 422 << QJsonObject{{"error", "Bad mobile"}} << "Bad mobile";
        QTest::newRow("server error bare") << 500 << QJsonObject{} << "Network error. Please try again.";
    }
    void addUser() {
        QFETCH(int, status);
        QFETCH(QJsonObject, answer);
        QFETCH(QString, failure);
        auto c = made({user(1, "Ramesh")});
        fillForm(*c);
        f.svc.on(f.path("createuser"), FakeService::json(status, answer));
        // The result is false for every row, so the caller can tell a refused add from one that
        // went through.
        QVERIFY(!QCoro::waitFor(c->addUser()));
        QCOMPARE(f.notices().texts(Notices::Kind::failure), QStringList{failure});
        // The form keeps what was typed, the list what it showed.
        QCOMPARE(c->nameController(), QString("Ramesh Patel "));
        QCOMPARE(::names(c->userList), QStringList{"Ramesh"});
        // The list is read only before the add (what a lost answer would be read back against).
        QCOMPARE(f.svc.count(f.path("getallusers")), 1);
    }

    void addUserSendsTheFormAndReloads() {
        auto c = made({user(1, "Ramesh")});
        fillForm(*c);
        f.svc.on(f.path("createuser"), FakeService::json(200, {{"status", true}}));
        // This answer serves the read before the add as well as the reload after it. The seeded
        // list lacks the second user, so seeing both names below shows that the list was taken
        // from the service.
        f.svc.on(f.path("getallusers"),
                 FakeService::json(200, usersAnswer({user(1, "Ramesh"), user(2, "Ramesh Patel")})));
        QVERIFY(QCoro::waitFor(c->addUser()));
        const RecordedRequest sent = f.svc.requests(f.path("createuser")).first();
        QCOMPARE(sent.json.keys().size(), 7);
        // The text runs to the closing brace, so it fixes the whole object including the key
        // order, which a QJsonObject comparison would not notice. The retyped password is not
        // sent, and partnership goes as the string "0" although fillForm leaves it alone.
        QVERIFY(sent.body.startsWith(
            R"({"user_id":"7","name":"Ramesh Patel ","mobile":"9825000001","password":"secret77","role":"staff","lancode":"gu","partnership":"0"})"));
        QCOMPARE(sent.header("authorization"), QByteArray("Bearer tok-1"));
        QCOMPARE(f.notices().texts(Notices::Kind::success), QStringList{"added Successfully"});
        QCOMPARE(::names(c->userList), (QStringList{"Ramesh", "Ramesh Patel"}));
        // A successful add empties the form for the next user and stays in adding mode, unlike an
        // update, which keeps what was typed.
        QVERIFY(c->nameController().isEmpty());
        QVERIFY(c->passwordController().isEmpty());
        QCOMPARE(c->selectedLancode(), QString("en"));
        QVERIFY(c->isAdd());
        // The password went to the service only.
        for (const QString &line : f.console().lines())
            QVERIFY2(!line.contains("secret77"), qPrintable(line));
    }

    // The add stands; the list whose reload failed says so and keeps no row of the load before.
    void aReloadThatFailsIsToldNotKept() {
        auto c = made({user(1, "Ramesh")});
        fillForm(*c);
        f.svc.on(f.path("createuser"), FakeService::json(200, {{"status", true}}));
        // The 500 meets the read before the add too, and that must not stop the add.
        f.svc.on(f.path("getallusers"), FakeService::json(500, {}));
        // The result speaks for the add alone, so it is true even though the reload failed.
        // Returning false here would invite the user to add the same person again.
        QVERIFY(QCoro::waitFor(c->addUser()));
        QVERIFY(c->userList.isEmpty());
        QVERIFY(c->userListLoad.hasFailed());
    }

    void expiredSignInDuringAWriteEndsIt() {
        auto c = made({user(1, "Ramesh")});
        fillForm(*c);
        f.svc.on(f.path("createuser"), FakeService::json(401, {{"status", false}}));
        QVERIFY(!QCoro::waitFor(c->addUser()));
        // The token is gone from the store, and no failure dialog is shown on top of the sign-out.
        QVERIFY(storage().readText("authToken").isEmpty());
        QVERIFY(f.notices().texts(Notices::Kind::failure).isEmpty());
    }

    void updateUser_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("failure");
        QTest::newRow("status false") << 200 << QJsonObject{{"status", false}} << "Please try again";
        // Where the service explains its refusal, its own sentence is shown word for word; the
        // rows without a message fall back to "Please try again".
        QTest::newRow("refused by the service")
            << 422 << QJsonObject{{"status", false}, {"message", "The mobile number must be 1 to 15 digits."}}
            << "The mobile number must be 1 to 15 digits.";
        // A bare 500 reads "Please try again" here, while the same answer to an add reads "Network
        // error. Please try again."
        QTest::newRow("server error") << 500 << QJsonObject{} << "Please try again";
    }
    void updateUser() {
        QFETCH(int, status);
        QFETCH(QJsonObject, answer);
        QFETCH(QString, failure);
        auto c = made({user(1, "Ramesh")});
        fillForm(*c);
        f.svc.on(f.path("updateuser"), FakeService::json(status, answer));
        QVERIFY(!QCoro::waitFor(c->updateUser("1")));
        // A failed update is reported, never passed over in silence.
        QCOMPARE(f.notices().texts(Notices::Kind::failure), QStringList{failure});
        QVERIFY(f.notices().texts(Notices::Kind::success).isEmpty());
    }

    void updateUserKeepsTheForm() {
        auto c = made({user(1, "Ramesh")});
        fillForm(*c);
        // Puts the controller in editing mode by hand, as editUser would, without needing a
        // scripted getsingleusers answer.
        c->isAdd = false;
        c->editId = "1";
        f.svc.on(f.path("updateuser"), FakeService::json(200, {{"status", true}}));
        f.svc.on(f.path("getallusers"), FakeService::json(200, usersAnswer({user(1, "Ramesh Patel")})));
        QVERIFY(QCoro::waitFor(c->updateUser("1")));
        QCOMPARE(f.svc.requests(f.path("updateuser")).first().json.value("id").toString(), QString("1"));
        // Compared as bytes because the order counts: the edited user's id comes first, then the
        // id of the signed-in user.
        QVERIFY(f.svc.requests(f.path("updateuser")).first().body.startsWith(R"({"id":"1","user_id":"7",)"));
        QCOMPARE(::names(c->userList), QStringList{"Ramesh Patel"});
        // The form keeps the typed name with its trailing space, not the name from the reloaded
        // list, and editing mode stays on.
        QCOMPARE(c->nameController(), QString("Ramesh Patel "));
        QVERIFY(!c->isAdd());
    }

    void getsingleusers_data() {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("lancode");
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<QString>("partnership");
        QTest::newRow("known values") << user(5, "Bhavna") << "staff"
                                      << "gu"
                                      << "04-03-2025"
                                      << "0";
        // Each value the form cannot use gets a fallback: role "owner" becomes no role, language
        // "fr" becomes "en", a missing date becomes today and a missing partnership becomes "0".
        QJsonObject odd = user(5, "Bhavna");
        odd["role"] = "owner";
        odd["lancode"] = "fr";
        odd.remove("created_at");
        odd.remove("partnership");
        // An unknown role is no role (never "admin"), so SUBMIT asks for one.
        QTest::newRow("unknown role and code, no date") << odd << ""
                                                        << "en" << QDate::currentDate().toString("dd-MM-yyyy") << "0";
        // The partnership arrives as the number 35 and must reach the text field as "35". The date
        // has a T between day and time where the other rows have a space, and 2024-12-31T08:00:00
        // still has to show as 31-12-2024.
        QJsonObject partner = user(5, "Bhavna", "manager");
        partner["partnership"] = 35;
        partner["created_at"] = "2024-12-31T08:00:00";
        QTest::newRow("number partnership, ISO date") << partner << "manager"
                                                      << "gu"
                                                      << "31-12-2024"
                                                      << "35";
    }
    void getsingleusers() {
        QFETCH(QJsonObject, row);
        QFETCH(QString, role);
        QFETCH(QString, lancode);
        QFETCH(QString, createdAt);
        QFETCH(QString, partnership);
        auto c = made({});
        // Typed before the load so that the check below proves something: loading a user must
        // clear a password left in the form, or it could be submitted for that user.
        c->passwordController = "typed";
        // The service wraps even a single user in an array.
        f.svc.on(f.path("getsingleusers"), FakeService::json(200, {{"status", true}, {"user", QJsonArray{row}}}));
        QVERIFY(QCoro::waitFor(c->editUser("5")));
        QCOMPARE(f.svc.requests(f.path("getsingleusers")).first().json, (QJsonObject{{"id", "5"}, {"user_id", "7"}}));
        QVERIFY(!c->isAdd());
        QCOMPARE(c->editId(), QString("5"));
        QCOMPARE(c->nameController(), QString("Bhavna"));
        QCOMPARE(c->mobileController(), QString("9825000005"));
        QCOMPARE(c->selectedRole(), role);
        QCOMPARE(c->selectedLancode(), lancode);
        QCOMPARE(c->createdAt(), createdAt);
        QCOMPARE(c->createdBy(), QString("Asha Mehta"));
        QCOMPARE(c->partnershipController(), partnership);
        QVERIFY(c->passwordController().isEmpty());
        QVERIFY(!c->isLoadingUser());
    }

    void aFailedLoadLeavesNoEditForm_data() {
        QTest::addColumn<CannedAnswer>("answer");
        QTest::newRow("no user") << FakeService::json(200, {{"status", true}, {"user", QJsonArray{}}});
        QTest::newRow("server error") << FakeService::json(500, {});
        QTest::newRow("dropped") << FakeService::dropped();
        // User 6 is answered when 5 was asked for, and the id makes it fail. The missing status
        // field is not the cause, as onlyTheLastChosenUserFillsTheForm loads users from answers
        // without one.
        QTest::newRow("another user") << FakeService::json(200, {{"user", QJsonArray{user(6, "Other", "admin")}}});
    }
    void aFailedLoadLeavesNoEditForm() {
        QFETCH(CannedAnswer, answer);
        auto c = made({});
        f.svc.on(f.path("getsingleusers"), answer);
        QVERIFY(!QCoro::waitFor(c->editUser("5")));
        // After a failed load the controller is back in adding mode with no edit id, so no
        // half-loaded user can be taken for one being edited.
        QVERIFY(c->isAdd());
        QVERIFY(c->editId().isEmpty());
        QVERIFY(c->selectedRole().isEmpty());
        QVERIFY(c->nameController().isEmpty());
        QVERIFY(!c->isLoadingUser());
        QVERIFY(f.console().contains("getsingleusers error"));
    }

    void onlyTheLastChosenUserFillsTheForm() {
        auto c = made({});
        // Queued answers go out in the order of the requests: the slow one to user 5, the quick
        // one to user 6, so the older request is answered last.
        f.svc.queue(f.path("getsingleusers"), FakeService::json(200, {{"user", QJsonArray{user(5, "Slow")}}}, 300));
        f.svc.queue(f.path("getsingleusers"), FakeService::json(200, {{"user", QJsonArray{user(6, "Fast")}}}));
        // The coroutine runs up to its first wait as soon as it is called, so the loading flag is
        // already set on the next line.
        auto first = c->editUser("5");
        QVERIFY(c->isLoadingUser());
        QVERIFY(QCoro::waitFor(c->editUser("6")));
        // The overtaken load ends with false and must not touch the form. The task is moved in
        // because a QCoro task cannot be copied.
        QVERIFY(!QCoro::waitFor(std::move(first)));
        QCOMPARE(c->nameController(), QString("Fast"));
        QCOMPARE(c->editId(), QString("6"));
        // The add button while a load runs: the late answer fills nothing.
        f.svc.queue(f.path("getsingleusers"), FakeService::json(200, {{"user", QJsonArray{user(5, "Late")}}}, 200));
        auto late = c->editUser("5");
        // Starting an add counts as a newer choice, just like picking another user, so the load
        // still running loses its claim on the form.
        c->startAdding();
        QVERIFY(!QCoro::waitFor(std::move(late)));
        QVERIFY(c->isAdd());
        QVERIFY(c->nameController().isEmpty());
    }

    void deleteRemovesTheRowById() {
        auto c = made({user(1, "Ramesh"), user(2, "Bhavna"), user(3, "Kalpesh")});
        f.svc.on(f.path("deleteuser"), FakeService::json(200, {{"status", true}}));
        // The card was shown at index 2; a reload moved the user to index 1 since.
        c->userList.removeAt(0);
        // The list goes from 1, 2, 3 to 2, 3 and then to 2, 3, 4. The index 2 passed below now
        // points at Nirav, while id 3 is Kalpesh at index 1; removing by index would take the
        // wrong row.
        c->userList.append(user(4, "Nirav"));
        QVERIFY(QCoro::waitFor(c->deleteUser("3", 2)));
        QCOMPARE(::names(c->userList), (QStringList{"Bhavna", "Nirav"}));
        QCOMPARE(f.svc.requests(f.path("deleteuser")).first().json, (QJsonObject{{"user_id", "7"}, {"id", "3"}}));
        QCOMPARE(f.notices().texts(Notices::Kind::success), QStringList{"Deleted Successfully"});
        // A user that left the list meanwhile removes nothing else.
        QVERIFY(QCoro::waitFor(c->deleteUser("9", 0)));
        QCOMPARE(::names(c->userList), (QStringList{"Bhavna", "Nirav"}));
    }

    // The operation column is both the service path and the choice of method in the test. A 200
    // with status false carries the service's message into the console line and the dialog; a 500
    // gives a fixed console line and the general words.
    void deleteAndResetRefusals_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("console");
        QTest::addColumn<QString>("failure");  // the failure dialog's words
        QTest::newRow("delete refused") << "deleteuser" << 200 << QJsonObject{{"status", false}, {"message", "in use"}}
                                        << "Failed to delete user: in use"
                                        << "in use";
        QTest::newRow("delete fails") << "deleteuser" << 500 << QJsonObject{} << "deleteUser error"
                                      << "Please try again";
        QTest::newRow("reset refused") << "resetpassword" << 200 << QJsonObject{{"status", false}, {"message", "no"}}
                                       << "Failed to reset password: no"
                                       << "no";
        QTest::newRow("reset fails") << "resetpassword" << 500 << QJsonObject{} << "resetpassword error"
                                     << "Please try again";
    }
    void deleteAndResetRefusals() {
        QFETCH(QString, operation);
        QFETCH(int, status);
        QFETCH(QJsonObject, answer);
        QFETCH(QString, console);
        QFETCH(QString, failure);
        auto c = made({user(1, "Ramesh")});
        f.svc.on(f.path(operation), FakeService::json(status, answer));
        // Both branches give a bool, so the checks after it hold for either operation: a refusal
        // returns false, leaves the row in place and shows exactly one failure.
        const bool done =
            operation == "deleteuser" ? QCoro::waitFor(c->deleteUser("1", 0)) : QCoro::waitFor(c->resetpassword("1"));
        QVERIFY(!done);
        QCOMPARE(::names(c->userList), QStringList{"Ramesh"});
        QVERIFY2(f.console().contains(console), qPrintable(f.console().lines().join('\n')));
        QCOMPARE(f.notices().texts(Notices::Kind::failure), QStringList{failure});
        QVERIFY(f.notices().texts(Notices::Kind::success).isEmpty());
    }

    void resetSendsTheTargetTwice() {
        auto c = made({user(1, "Ramesh")});
        f.svc.on(f.path("resetpassword"), FakeService::json(200, {{"status", true}}));
        QVERIFY(QCoro::waitFor(c->resetpassword("1")));
        // The whole body is compared as bytes. The user to reset appears under both target_user_id
        // and id, while user_id is the signed-in administrator.
        QVERIFY(f.svc.requests(f.path("resetpassword")).first().body ==
                R"({"user_id":"7","target_user_id":"1","id":"1"})");
        // Without a message in the answer the dialog holds the fixed words alone.
        QCOMPARE(f.notices().texts(Notices::Kind::success), QStringList{"Password Reset Successfully"});
    }

    // The service tells the new temporary password in its message: the administrator reads it in
    // the success dialog, and no console line carries it.
    void resetShowsTheTemporaryPassword() {
        auto c = made({user(1, "Ramesh")});
        f.svc.on(f.path("resetpassword"),
                 FakeService::json(
                     200, {{"status", true}, {"message", "Password reset. The temporary password is k7mq2xw9ra"}}));
        QVERIFY(QCoro::waitFor(c->resetpassword("1")));
        const QStringList shown = f.notices().texts(Notices::Kind::success);
        QCOMPARE(shown.size(), 1);
        // Only the beginning and the end are checked, which leaves the wording and separator
        // between them free to change.
        QVERIFY(shown[0].startsWith("Password Reset Successfully"));
        QVERIFY(shown[0].endsWith("The temporary password is k7mq2xw9ra"));
        QVERIFY2(!f.console().lines().join('\n').contains("k7mq2xw9ra"), qPrintable(f.console().lines().join('\n')));
    }

    // The rows fill the form from the first field on, so each one shows which problem is reported
    // first when several remain. An empty problem means that the form may be submitted.
    void submitTests_data() {
        QTest::addColumn<QStringList>("form");  // name, mobile, password, retyped, role, lancode
        QTest::addColumn<QString>("problem");
        QTest::newRow("untouched") << QStringList{"", "", "", "", "", ""} << "Please Enter User Name";
        // A single space counts as a name: the field is tested for being empty, not trimmed first.
        QTest::newRow("blank name is text") << QStringList{" ", "", "", "", "", ""} << "Please Enter Contact Number";
        QTest::newRow("no password") << QStringList{"A", "9", "", "", "", ""} << "Please Enter Password";
        QTest::newRow("no retyped") << QStringList{"A", "9", "abcdef", "", "", ""} << "Please Enter Re-type Password";
        // Six characters are the least for a new user, so abcde fails and abcdef in the next row
        // passes on to the comparison. Both fields match here, which leaves the length as the only
        // fault in the password.
        QTest::newRow("five characters") << QStringList{"A", "9", "abcde", "abcde", "", ""}
                                         << "The password must be at least 6 characters";
        QTest::newRow("mismatch") << QStringList{"A", "9", "abcdef", "abcdeg", "", ""} << "Password mismatch";
        QTest::newRow("no role") << QStringList{"A", "9", "abcdef", "abcdef", "", ""} << "Please Select Role";
        QTest::newRow("no language") << QStringList{"A", "9", "abcdef", "abcdef", "staff", ""}
                                     << "Please Select Language";
        QTest::newRow("good") << QStringList{"A", "9", "abcdef", "abcdef", "staff", "en"} << "";
    }
    void submitTests() {
        QFETCH(QStringList, form);
        QFETCH(QString, problem);
        // submitProblem() only looks at the fields and answers at once, so a plain local
        // controller will do, with no scripted answer and no waiting.
        Usercontroller c;
        c.nameController = form[0];
        c.mobileController = form[1];
        c.passwordController = form[2];
        c.rePasswordController = form[3];
        c.selectedRole = form[4];
        c.selectedLancode = form[5];
        QCOMPARE(c.submitProblem(), problem);
    }
};

#include "support/test_env.h"
// The class has Q_OBJECT in a .cpp file, so its moc output has to be included after it; without
// that the test would not link.
ZESTIVA_TEST_MAIN(TestUserController)
#include "tst_user_controller.moc"
