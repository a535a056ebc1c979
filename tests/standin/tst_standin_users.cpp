// The stand-in's user accounts and account settings over real HTTP: an administrator keeps the
// users; every other role is refused whatever it sends; a user changes only their own password
// and picture; passwords are kept only as salted digests; the settings are written by an
// administrator and handed out by the dashboard.

#include "support/picture_bytes.h"
#include "support/standin_session.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// A small picture that really decodes. An upload of it that is refused must therefore be refused
// for some other reason, such as whose account it names.
QByteArray jpeg() { return pictureBytes(Qt::darkGreen, QSize(64, 64), "JPEG"); }

// Every text value of the users table.
QStringList userTableTexts(const QString &dbPath) {
    // Qt keeps connections in a global registry by name, and adding one under a name in use
    // replaces the older one. A fresh UUID keeps each call apart from any other connection.
    const QString name = QUuid::createUuid().toString();
    QStringList out;
    {
        // The handle and the query live in this inner scope so that both are destroyed before
        // removeDatabase runs. Qt warns that a connection is still in use if a copy of it is left
        // at that point.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dbPath);
        if (db.open()) {
            QSqlQuery q(db);
            // Selecting every column, with the count taken from the record, means a column added
            // to the table later is searched without a change here.
            q.exec(QStringLiteral("SELECT * FROM users"));
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    out << q.value(i).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return out;
}

}  // namespace

class TestStandinUsers : public QObject {
    Q_OBJECT

    StandinSession s;

    // Builds a complete createuser body. "user_id" is the administrator who asks, not the account
    // being made. No email is sent: the mobile number becomes the sign-in name, which is why the
    // tests look the row up under "email".
    QJsonObject newUser(const QString &mobile, const QString &role = "staff") const {
        return {{"user_id", s.admin.idText()}, {"name", "Nirav Shah"}, {"mobile", mobile},
                {"password", "s3cret-pass"},   {"role", role},         {"lancode", "hi"},
                {"partnership", "0"}};
    }
    // Asks the server again on each call, so the rows show the state after the latest change.
    QJsonArray users() const { return s.list(s.json("getallusers", {{"user_id", s.admin.idText()}}), "users"); }

private slots:
    // Qt Test runs this before the other slots and skips them all if it fails, so the tests can
    // rely on the sign-ins held in the session.
    void initTestCase() { QVERIFY2(s.start(), "the stand-in did not start"); }

    void sampleUsersInThreeLanguages() {
        const QJsonArray rows = users();
        const QStringList names = column(rows, "name");
        QVERIFY(names.contains("Ramesh Patel"));
        QVERIFY(names.contains(QString::fromUtf8("राकेश शर्मा")));
        QVERIFY(names.contains(QString::fromUtf8("ભાવના દેસાઈ")));
        // The key itself must be absent; a secret sent as an empty value would fail here too.
        for (const QJsonValue &row : rows) {
            for (const char *secret : {"password", "password_hash", "password_salt"})
                QVERIFY(!row.toObject().contains(QLatin1String(secret)));
        }
    }

    // One account's life in order: create, sign in, change, reset, delete, create again. Each step
    // needs the one before it, and the id read from the first listing is used through to the
    // deletion.
    void anAdminKeepsAUser() {
        const PlainResponse made = s.json("createuser", newUser("9090909090"));
        QCOMPARE(made.statusCode, 200);
        const QJsonObject row = rowWith(users(), "email", "9090909090");
        QCOMPARE(row.value("role").toString(), QString("staff"));
        QCOMPARE(row.value("lancode").toString(), QString("hi"));
        QCOMPARE(row.value("created_by_name").toString(), QString("Demo Admin"));
        const QString id = idText(row);

        // The new user signs in with the password the admin gave, in the language given.
        const QJsonObject answer =
            postJson(s.process().api("login"), {{"email", "9090909090"}, {"password", "s3cret-pass"}}).json();
        // The answer's user object is checked as well as the token, because it carries the
        // language and role given at creation.
        QVERIFY(!answer.value("token").toString().isEmpty());
        QCOMPARE(answer.value("user").toObject().value("lancode").toString(), QString("hi"));
        QCOMPARE(answer.value("user").toObject().value("role").toString(), QString("staff"));
        // The sample accounts keep the account's third language.
        QCOMPARE(postJson(s.process().api("login"), {{"email", "9999999999"}, {"password", "demo1234"}})
                     .json()
                     .value("user")
                     .toObject()
                     .value("lancode")
                     .toString(),
                 QString("gu"));

        // The same mobile number again is a conflict.
        checkRefusal(s.json("createuser", newUser("9090909090")), 409);

        // "id" is the user looked up and "user_id" the one asking. The answer holds a list under
        // "user" even for a single account.
        const QJsonArray single = s.list(s.json("getsingleusers", {{"id", id}, {"user_id", s.admin.idText()}}), "user");
        QCOMPARE(single.size(), 1);
        QCOMPARE(single[0].toObject().value("name").toString(), QString("Nirav Shah"));

        // The body repeats the account's own mobile number. The 200 shows that the conflict check
        // does not count the account against itself.
        QJsonObject change = newUser("9090909090", "manager");
        change.insert("id", id);
        change.insert("password", "");  // no new password: the old one stays
        QCOMPARE(s.json("updateuser", change).statusCode, 200);
        QCOMPARE(rowWith(users(), "email", "9090909090").value("role").toString(), QString("manager"));
        // Signing in with the first password shows that the empty one in the update was not stored
        // as a new password.
        QVERIFY(!s.signIn({"9090909090", "s3cret-pass"}).token.isEmpty());

        // A reset ends the user's sign-ins and the old password; its message tells the
        // administrator the temporary password, with which the user signs in.
        const PlainResponse reset =
            s.json("resetpassword", {{"user_id", s.admin.idText()}, {"target_user_id", id}, {"id", id}});
        QCOMPARE(reset.statusCode, 200);
        // A refused sign-in shows up as an empty token.
        QVERIFY(s.signIn({"9090909090", "s3cret-pass"}).token.isEmpty());
        const QString message = reset.json().value("message").toString();
        // The pattern runs to the end of the message, so the password must be its last word. A
        // full stop after it would be captured as well, and the sign-in below would fail.
        const auto told = QRegularExpression("temporary password is (\\S+)$").match(message);
        QVERIFY2(told.hasMatch(), qPrintable(message));
        QVERIFY(told.captured(1).size() >= 8);
        QVERIFY(!s.signIn({"9090909090", told.captured(1)}).token.isEmpty());
        // Each reset makes a new one.
        const QString again =
            s.json("resetpassword", {{"user_id", s.admin.idText()}, {"target_user_id", id}, {"id", id}})
                .json()
                .value("message")
                .toString();
        // The match above showed that the password ends the message, so comparing the endings is
        // enough to tell the two resets apart.
        QVERIFY(!again.endsWith(told.captured(1)));
        // The administrator's own password is not reset here (as the own account is not
        // deleted): the only admin would be locked out.
        const QByteArray before = s.footprint();
        checkRefusal(s.json("resetpassword", {{"user_id", s.admin.idText()}, {"target_user_id", s.admin.idText()}}),
                     422);
        checkRefusal(s.json("deleteuser", {{"user_id", s.admin.idText()}, {"id", s.admin.idText()}}), 422);
        QCOMPARE(s.footprint(), before);
        QCOMPARE(s.json("dashboarddetails").statusCode, 200);

        QCOMPARE(s.json("deleteuser", {{"user_id", s.admin.idText()}, {"id", id}}).statusCode, 200);
        QVERIFY(rowWith(users(), "email", "9090909090").isEmpty());
        // The number is free again.
        QCOMPARE(s.json("createuser", newUser("9090909090")).statusCode, 200);
    }

    void otherRolesAreRefused_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("who");
        // Two roles times seven operations give 14 rows, named like "staff getallusers".
        for (const char *who : {"staff", "manager"}) {
            for (const char *op : {"getallusers", "getsingleusers", "createuser", "updateuser", "deleteuser",
                                   "resetpassword", "updatecaterersettings"})
                QTest::newRow(qPrintable(QString("%1 %2").arg(who, op))) << QString(op) << QString(who);
        }
    }
    void otherRolesAreRefused() {
        QFETCH(QString, operation);
        QFETCH(QString, who);
        const SignedIn &user = who == "staff" ? s.staff : s.manager;
        const QByteArray before = s.footprint();
        // The body carries the fields of all seven operations at once. A 403 then comes from the
        // role and not from a missing field, which would hide whether the role was checked at all.
        QJsonObject body = newUser("9191919191", "admin");
        body.insert("user_id", user.idText());
        // The settings operation names the asking user "userid", the user operations "user_id";
        // both are filled.
        body.insert("userid", user.idText());
        body.insert("id", user.idText());  // even a change of one's own role
        body.insert("target_user_id", s.admin.idText());
        body.insert("categorycolor", "#000000");
        checkRefusal(s.json(operation, body, user), 403);
        QCOMPARE(s.footprint(), before);
    }

    void aUserChangesOnlyTheirOwnPassword() {
        const QByteArray before = s.footprint();
        // The form names the administrator while the token belongs to the staff user. The account
        // named must be the one signed in.
        checkRefusal(s.form("updatepassword", {{"user_id", s.admin.idText()}, {"new_password", "taken-over"}}, s.staff),
                     403);
        QCOMPARE(s.footprint(), before);
        // Too short and too long are refused naming the field; nothing changes.
        for (const QString &password : {QString(4, 'p'), QString(129, 'p')}) {
            const PlainResponse r =
                s.form("updatepassword", {{"user_id", s.manager.idText()}, {"new_password", password}}, s.manager);
            checkRefusal(r, 422);
            QVERIFY2(r.json().value("message").toString().contains("new_password"), r.body.constData());
        }
        // Compared with the footprint from the top of the test, so it covers all three refusals.
        QCOMPARE(s.footprint(), before);

        // Signs in anew, so the change is made with this account's own token.
        const SignedIn nirav = s.signIn({"7666666666", "manager1234"});
        QCOMPARE(
            s.form("updatepassword", {{"user_id", nirav.idText()}, {"new_password", "fresh-one"}}, nirav).statusCode,
            200);
        QVERIFY(s.signIn({"7666666666", "manager1234"}).token.isEmpty());
        QVERIFY(!s.signIn({"7666666666", "fresh-one"}).token.isEmpty());
        // Only digests are kept: no password appears in the users table.
        const QStringList texts = userTableTexts(s.dbPath());
        for (const char *password : {"fresh-one", "s3cret-pass", "demo1234", "staff1234"})
            QVERIFY2(!texts.contains(QLatin1String(password)), password);
    }

    void aPasswordChangeEndsTheOtherSignIns() {
        // Answers 200 while `who`'s token is good, 401 once it has ended.
        const auto status = [this](const SignedIn &who) {
            // The form names the token's own user, so the account check cannot refuse it and the
            // status depends on the token alone.
            return s.form("dashboard", {{"user_id", who.idText()}}, who).statusCode;
        };
        QJsonObject made = newUser("9292929292");
        made.insert("password", "first-pass");
        // toInteger gives 0 when the id is missing or not a number, so the check below stops the
        // test if the account was not made.
        const qint64 id = s.json("createuser", made).json().value("id").toInteger();
        QVERIFY(id > 0);
        const SampleAccount account{"9292929292", "first-pass"};

        // The user's own change: the sign-in that made it stays, the others end.
        const SignedIn here = s.signIn(account);
        const SignedIn elsewhere = s.signIn(account);
        const SignedIn third = s.signIn(account);
        // Shows that the token worked before the change, so the 401 further down is the change's
        // doing.
        QCOMPARE(status(elsewhere), 200);
        QCOMPARE(
            s.form("updatepassword", {{"user_id", here.idText()}, {"new_password", "second-pass"}}, here).statusCode,
            200);
        QCOMPARE(status(here), 200);
        checkRefusal(s.form("dashboard", {{"user_id", elsewhere.idText()}}, elsewhere), 401);
        QCOMPARE(status(third), 401);

        // An administrator's change ends all of the user's sign-ins and none of the administrator's;
        // a change that sets no password ends none.
        QJsonObject change = made;
        change.insert("id", QString::number(id));
        change.insert("password", "");
        // "here" and this sign-in are now the account's two live ones. Both must outlast the
        // update without a password and end with the one that sets it.
        const SignedIn before = s.signIn({"9292929292", "second-pass"});
        QCOMPARE(s.json("updateuser", change).statusCode, 200);
        QCOMPARE(status(before), 200);
        QCOMPARE(status(here), 200);
        change.insert("password", "third-pass");
        QCOMPARE(s.json("updateuser", change).statusCode, 200);
        QCOMPARE(status(before), 401);
        QCOMPARE(status(here), 401);
        QCOMPARE(status(s.admin), 200);
        QCOMPARE(status(s.signIn({"9292929292", "third-pass"})), 200);

        // An administrator who changes their own password there keeps the sign-in that did it.
        QJsonObject admin = newUser("9393939393", "admin");
        admin.insert("password", "admin-pass");
        const qint64 adminId = s.json("createuser", admin).json().value("id").toInteger();
        const SignedIn changer = s.signIn({"9393939393", "admin-pass"});
        const SignedIn other = s.signIn({"9393939393", "admin-pass"});
        admin.insert("id", QString::number(adminId));
        // The account now acts on itself: "user_id" and "id" name the same user, and the request
        // goes out with that user's token instead of the session administrator's.
        admin.insert("user_id", changer.idText());
        admin.insert("password", "admin-pass-2");
        QCOMPARE(s.json("updateuser", admin, changer).statusCode, 200);
        QCOMPARE(status(changer), 200);
        QCOMPARE(status(other), 401);
        // Another administrator's sign-in is untouched, so only the changed account's tokens end.
        QCOMPARE(status(s.admin), 200);
    }

    void profilePictureIsChecked() {
        MultipartForm bad;
        bad.fields.add("user_id", s.staff.idText());
        // The name says JPEG but the bytes are HTML, so the refusal has to come from the content.
        bad.files.append({"photo", "me.jpg", {}, QByteArray("<html><script>alert(1)</script>"), {}});
        const QByteArray before = s.footprint();
        checkRefusal(s.multipart("updateprofilepicture", bad, s.staff), 422);
        QCOMPARE(s.footprint(), before);

        MultipartForm other;
        other.fields.add("user_id", s.admin.idText());
        other.files.append({"photo", "me.jpg", {}, jpeg(), {}});
        checkRefusal(s.multipart("updateprofilepicture", other, s.staff), 403);

        MultipartForm good;
        good.fields.add("user_id", s.staff.idText());
        // The name sent tries to climb out of the folder. The checks below show that the stored
        // name is built from the user id instead, such as "7_" and more for id 7, with no slash in
        // it.
        good.files.append({"photo", "../../me.jpg", {}, jpeg(), {}});
        const PlainResponse r = s.multipart("updateprofilepicture", good, s.staff);
        QCOMPARE(r.statusCode, 200);
        const QString photo = r.json().value("photo_path").toString();
        QVERIFY(photo.startsWith(s.staff.idText() + "_") && photo.endsWith(".jpg") && !photo.contains('/'));
        QCOMPARE(s.get("uploads/profile/" + photo).statusCode, 200);
        const QJsonObject dashboard = s.form("dashboard", {{"user_id", s.staff.idText()}}, s.staff).json();
        QCOMPARE(dashboard.value("user").toObject().value("photo").toString(), photo);

        // A new picture replaces the file of the old one; a refused one leaves the picture there is.
        const QDir folder(s.uploadsPath() + "/profile");
        // The underscore keeps ids apart: "3_*" does not match a file of user 31.
        const QStringList ownFiles{s.staff.idText() + "_*"};
        QCOMPARE(folder.entryList(ownFiles, QDir::Files), QStringList{photo});
        checkRefusal(s.multipart("updateprofilepicture", bad, s.staff), 422);
        QCOMPARE(folder.entryList(ownFiles, QDir::Files), QStringList{photo});
        const PlainResponse again = s.multipart("updateprofilepicture", good, s.staff);
        QCOMPARE(again.statusCode, 200);
        const QString replaced = again.json().value("photo_path").toString();
        // The same bytes get a new name on each upload, so the old address can be seen to stop
        // working.
        QVERIFY(replaced != photo);
        QCOMPARE(folder.entryList(ownFiles, QDir::Files), QStringList{replaced});
        QCOMPARE(s.get("uploads/profile/" + photo).statusCode, 404);
        QCOMPARE(s.get("uploads/profile/" + replaced).statusCode, 200);

        // A small file that unpacks to a huge picture is refused by its size in pixels.
        MultipartForm huge;
        huge.fields.add("user_id", s.staff.idText());
        huge.files.append({"photo", "me.png", {}, sparsePng(QSize(5000, 5000)), {}});
        // Checks the test's own picture: 25,000,000 pixels in under 204,800 bytes. If it were
        // large in bytes, a limit on file size could explain the refusal.
        QVERIFY(huge.files.first().bytes.size() < 200 * 1024);
        // Taken afresh, because the replaced picture has changed the state since the first
        // footprint.
        const QByteArray kept = s.footprint();
        const PlainResponse refused = s.multipart("updateprofilepicture", huge, s.staff);
        checkRefusal(refused, 422);
        QVERIFY2(refused.json().value("message").toString().contains("pixels"), refused.body.constData());
        QCOMPARE(s.footprint(), kept);
    }

    void settingsRoundTrip() {
        // One flat body is read back in two parts: "waiter" under "labour" and the colour under
        // "settings". The empty "kitchen" is accepted as a value.
        QJsonObject save{{"userid", s.admin.idText()},
                         {"waiter", "12"},
                         {"kitchen", ""},
                         {"categorycolor", "#0A5C36"},
                         {"notes_eng", "Plates are counted at the door."},
                         {"coverline", "12"},
                         {"showcover", "0"}};
        QCOMPARE(s.json("updatecaterersettings", save).statusCode, 200);
        const QJsonObject got = s.json("getallcaterersettings", {}).json();
        QCOMPARE(got.value("labour").toArray().at(0).toObject().value("waiter").toString(), QString("12"));
        QCOMPARE(got.value("settings").toObject().value("categorycolor").toString(), QString("#0A5C36"));
        // The dashboard hands the new values to every signed-in user.
        const QJsonObject user =
            s.form("dashboard", {{"user_id", s.staff.idText()}}, s.staff).json().value("user").toObject();
        QCOMPARE(user.value("categorycolor").toString(), QString("#0A5C36"));
        QCOMPARE(user.value("notes_eng").toString(), QString("Plates are counted at the door."));
        // Sent as the text "12" but handed out as a JSON number; toInt would give 0 for a string.
        QCOMPARE(user.value("coverline").toInt(), 12);
        QCOMPARE(user.value("showcover").toInt(), 0);
    }

    void settingsAreChecked_data() {
        QTest::addColumn<QString>("key");
        // The column holds a QJsonValue because the last rows need a list or an object, which a
        // QString could not carry.
        QTest::addColumn<QJsonValue>("value");
        QTest::newRow("colour that leaves its rule") << "catitemcolor" << QJsonValue("red;}body{display:none");
        QTest::newRow("colour name") << "ingcolor" << QJsonValue("red");
        // Begins with a valid number, so reading just the leading digits would wrongly accept it
        // as 12.
        QTest::newRow("agency that is no id") << "waiter" << QJsonValue("12 OR 1=1");
        QTest::newRow("cover lines") << "coverline" << QJsonValue("500");
        QTest::newRow("cover flag") << "showcover" << QJsonValue("2");
        // A list or an object where one value belongs is refused, not passed over.
        QTest::newRow("cover lines in a list") << "coverline" << QJsonValue(QJsonArray{5});
        QTest::newRow("notes lines in an object") << "notesline" << QJsonValue(QJsonObject{{"n", 5}});
        QTest::newRow("notes in a list") << "notes_eng" << QJsonValue(QJsonArray{"Plates"});
        QTest::newRow("agency in a list") << "waiter" << QJsonValue(QJsonArray{12});
    }
    void settingsAreChecked() {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        const QByteArray before = s.footprint();
        // A valid colour travels with each bad value. The unchanged footprint then shows that one
        // bad field refuses the whole request and the good one is not saved on its own.
        const PlainResponse refused =
            s.json("updatecaterersettings", {{"userid", s.admin.idText()}, {"categorycolor", "#111111"}, {key, value}});
        checkRefusal(refused, 422);
        // The space after the key makes the whole field name match, not just the start of a longer
        // one.
        QVERIFY2(refused.json().value("message").toString().startsWith("The field " + key + " "),
                 refused.body.constData());
        QCOMPARE(s.footprint(), before);
    }
};

#include "support/test_env.h"
ZESTIVA_TEST_MAIN(TestStandinUsers)
#include "tst_standin_users.moc"
