// The administration pages driven through their widgets: the users page (list, form, SUBMIT's
// tests, the mobile field's filter, editing a user), the settings page, the profile page and the
// About Us and Help pages with their links. Each page is also photographed, wide and narrow, in
// English and Gujarati, into $ZESTIVA_SHOTS (when set).

#include "Language/languages.h"
#include "controllers/setting_controller.h"
#include "controllers/update_profile_controller.h"
#include "controllers/user_controller.h"
#include "support/scripted_desktop.h"
#include "platform/store.h"
#include "platform/translator.h"
#include "support/signed_in.h"
#include "views/pages/AboutUs/about_us.h"
#include "views/pages/Crop/crop_page.h"
#include "views/pages/Help/help.h"
#include "views/pages/Setting/settingpage.h"
#include "views/pages/UpdateProfile/update_profile.h"
#include "views/pages/User/ls_user.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_text_field.h"
#include "views/widget/global_type_ahead.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/rounded_card.h"
#include "widget_fixture.h"

#include <QCoroTask>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QImage>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// The "email" value is a run of digits ending in the id, so id 2 gives "982500002". The creation
// time is the same for each record, and the form's date line is checked against it.
QJsonObject user(int id, const QString &name, const QString &role, const QString &lancode) {
    return {{"id", id},
            {"name", name},
            {"email", QString("98250000%1").arg(id)},
            {"role", role},
            {"lancode", lancode},
            {"created_at", "2025-01-05 09:00:00"},
            {"created_by_name", "Demo Admin"}};
}

// A link opener that refuses everything and remembers what it was asked.
class RefusingDesktop : public ScriptedDesktop {
public:
    // The address is noted before the refusal, so a test can tell an address that reached the
    // opener and was turned down from one that the page held back itself.
    bool openUrl(const QString &url) override {
        opened << url;
        return false;
    }
};

// Looks through all descendants of `root` by object name, but not at `root` itself. It returns
// null when nothing matches, and most callers use the result at once, so the warning names the
// widget that was missing before the test stops on the null pointer.
template <typename T>
T *child(QWidget *root, const QString &name) {
    T *w = root->findChild<T *>(name);
    if (!w)
        qWarning() << "no widget" << name;
    return w;
}

}  // namespace

// Each test sets the service's answers and the stored values first and opens its page afterwards,
// because a page starts its load, or reads the store, as it opens. `f` holds the signed-in session
// and the fake service, and lives through the whole run, started and stopped around each test.
class TestAdminPages : public QObject {
    Q_OBJECT

    SignedIn f;
    // Made anew in init() once the language is set, and dropped first in cleanup(), while the
    // service still runs.
    std::unique_ptr<WidgetHost> host;

    // Builds a page, puts it on the navigator's stack and returns once its widgets exist, so
    // callers can look them up by name at once. The answers to its requests may still be on their
    // way then, which is why tests wait with QTRY_ checks before they read loaded values.
    template <typename P>
    P *open() {
        auto *page = new P();
        Navigator::instance().push(page);
        page->ensureBuilt();
        settle();
        return page;
    }

    // Presses go through the window: while the busy overlay still covers the page (it hides a
    // frame after the load ends), it takes them.
    void waitForIdle() {
        // A QTRY_VERIFY that fails returns from this helper alone: the failure is recorded, but
        // the calling test goes on with its next line.
        settle();
        QTRY_VERIFY(!host->overlay->isVisible());
    }

    // Photographs what the window shows at two widths, in English and Gujarati.
    void shoot(const QString &name) {
        // Without a picture folder nothing is rebuilt, so a test must hold both with and without
        // the rebuilds below.
        if (shots::folder().isEmpty())
            return;
        // Four pictures come out of each call, named by page, language and width: "users" gives
        // users_en_1000, users_en_600, users_gu_1000 and users_gu_600.
        for (const auto &[lang, country] : {std::pair{"en", "US"}, std::pair{"gu", "IN"}}) {
            Translator::instance().updateLocale(lang, country);
            // The pages are built anew so that their texts appear in the new language. Widget
            // pointers taken before shoot() may therefore be gone afterwards; look the widgets up
            // again by name.
            Navigator::instance().rebuildAll();
            for (const QSize size : {QSize(1000, 700), QSize(600, 800)}) {
                host->host->resize(size);
                shots::save(host->host, QStringLiteral("%1_%2_%3").arg(name, lang).arg(size.width()));
            }
        }
        // Back to English and the wide window, since the checks that follow a shoot() compare
        // English texts and click in the window.
        Translator::instance().updateLocale("en", "US");
        Navigator::instance().rebuildAll();
        host->host->resize(1000, 700);
        settle();
    }

private slots:
    void init() {
        f.start();
        // The tables are made once for the whole run and handed to the translator for each test;
        // the language is set back to English too, in case a test stopped halfway through shoot().
        static const TranslationTables tables = Languages::keys();
        Translator::instance().setTables(tables);
        Translator::instance().updateLocale("en", "US");
        host = std::make_unique<WidgetHost>();
    }
    void cleanup() {
        host.reset();
        // Takes away the link opener or file chooser that a test installed, so that the next test
        // does not meet it. Raw pointers to it, such as `links` in the tests below, end here.
        Desktop::install(nullptr);
        f.stop();
    }

    // Walks one form through its states in order: untouched, typed into, loaded from a card, and
    // emptied again. Each stage starts from what the one before left, so the steps cannot be
    // swapped freely.
    void usersPageKeepsTheForm() {
        f.svc.on(
            f.path("getallusers"),
            FakeService::json(200, {{"status", true},
                                    {"users", QJsonArray{user(1, "Ramesh Patel", "staff", "gu"),
                                                         user(2, QString::fromUtf8("राकेश शर्मा"), "manager", "hi")}}}));
        auto *page = open<LsUser>();
        auto c = page->controller();
        QTRY_COMPARE(c->userList.size(), 2);
        // Cards are numbered by their place in the list, from 0, and not by user id: userCard_1 is
        // the second record, whose id is 2.
        QTRY_VERIFY(page->findChild<RoundedCard *>("userCard_1"));
        waitForIdle();
        auto *title = child<QLabel>(page, "formTitle");
        QCOMPARE(title->text(), QString("Add User"));
        QVERIFY(!child<QPushButton>(page, "resetPassword")->isVisible());

        // SUBMIT on the untouched form: the first test only, nothing sent.
        NoticeCapture shown;
        host->click(child<FilledButton>(page, "submitUser"));
        // Comparing the whole list, not just looking for the text, shows that the checks stop at
        // the first one that fails: name, mobile and password are all empty here, yet one notice
        // appears.
        QCOMPARE(shown.texts(Notices::Kind::notice), QStringList{"Please Enter User Name"});
        QCOMPARE(f.svc.count(f.path("createuser")), 0);

        // The mobile field takes digits only, ten at most.
        auto *mobile = child<GlobalTextField>(page, "mobileField")->input();
        mobile->setFocus();
        // Without the letters, dots and dash the keys are 98250000012345, fourteen digits; the
        // first ten, 9825000001, stay and 2345 is dropped.
        QTest::keyClicks(mobile, "98a25.0-00x0012345");
        QCOMPARE(c->mobileController(), QString("9825000001"));
        QCOMPARE(child<GlobalTextField>(page, "passwordField")->input()->echoMode(), QLineEdit::Password);

        // A tap on a card loads that user into the form.
        f.svc.on(f.path("getsingleusers"),
                 FakeService::json(
                     200, {{"status", true}, {"user", QJsonArray{user(2, "Rakesh Sharma", "manager", "hi")}}}));
        host->click(page->findChild<RoundedCard *>("userCard_1"));
        // The list spells this user's name in Hindi script and the single-user answer in Latin
        // letters, so this name can only have come from the second request, not from the card's
        // own record.
        QTRY_COMPARE(c->nameController(), QString("Rakesh Sharma"));
        waitForIdle();
        QCOMPARE(title->text(), QString("Update User"));
        QVERIFY(child<QPushButton>(page, "resetPassword")->isVisible());
        // The stored form 2025-01-05 09:00:00 is shown day first and without its time.
        QCOMPARE(child<QLabel>(page, "createdAtLine")->text(), QString("Created at : 05-01-2025"));
        auto *role = child<TypeAheadBase>(page, "rolePicker");
        QCOMPARE(role->input()->text(), QString("manager"));

        // Both passwords are empty after a load: SUBMIT asks for one.
        shown.clear();
        // The form now has a name, a mobile number and a role from the loaded user, so the checks
        // get past those fields and reach the password.
        child<FilledButton>(page, "submitUser")->click();
        QCOMPARE(shown.texts(Notices::Kind::notice), QStringList{"Please Enter Password"});

        // The add button empties the form and returns to adding.
        host->click(child<QWidget>(page, "addUser"));
        QCOMPARE(title->text(), QString("Add User"));
        QVERIFY(c->nameController().isEmpty());
        // The loaded user had "hi", so "en" shows that the language choice is reset along with the
        // text fields.
        QCOMPARE(c->selectedLancode(), QString("en"));
        shoot("users");
    }

    // A card shows each value in its text form as sent (a number in all its digits), "N/A" for
    // one that is missing or null.
    void userCardsShowTheValuesAsSent() {
        // One record covers three cases: a name sent as a JSON number, a role sent as null and a
        // language code not sent at all. The number has seven digits because Qt's default
        // conversion of a double keeps six significant ones and would give 1.23457e+06.
        QJsonObject row = user(3, QString(), "staff", "gu");
        row.insert("name", 1234567);
        row.insert("role", QJsonValue());
        row.remove("lancode");
        f.svc.on(f.path("getallusers"), FakeService::json(200, {{"status", true}, {"users", QJsonArray{row}}}));
        auto *page = open<LsUser>();
        QTRY_VERIFY(page->findChild<RoundedCard *>("userCard_0"));
        auto *card = page->findChild<RoundedCard *>("userCard_0");
        QCOMPARE(child<QLabel>(card, "userName")->text(), QString("User Name : 1234567"));
        QCOMPARE(child<QLabel>(card, "userRole")->text(), QString("Role : N/A"));
        QCOMPARE(child<QLabel>(card, "userLancode")->text(), QString("Language code : N/A"));
    }

    // While the chosen user is being fetched, the form still holds other values than that user's,
    // so SUBMIT must do nothing until the answer is read. The single-user answer has to be
    // outstanding still when the checks right after the click run.
    void submitWaitsForTheChosenUser() {
        f.svc.on(
            f.path("getallusers"),
            FakeService::json(200, {{"status", true}, {"users", QJsonArray{user(1, "Ramesh Patel", "staff", "gu")}}}));
        f.svc.on(f.path("getsingleusers"),
                 FakeService::json(200, {{"user", QJsonArray{user(1, "Ramesh Patel", "staff", "gu")}}}, 400));
        auto *page = open<LsUser>();
        auto c = page->controller();
        QTRY_VERIFY(page->findChild<RoundedCard *>("userCard_0"));
        waitForIdle();
        host->click(page->findChild<RoundedCard *>("userCard_0"));
        QVERIFY(c->isLoadingUser());
        auto *submit = child<FilledButton>(page, "submitUser");
        QVERIFY(!submit->isEnabled());
        NoticeCapture shown;
        // Called directly because a disabled button would not pass a click on. This tests the
        // guard inside submit() itself, which must return without even a notice.
        page->submit();
        QVERIFY(shown.shown().isEmpty());
        QTRY_VERIFY(!c->isLoadingUser());
        QVERIFY(submit->isEnabled());
        QCOMPARE(c->selectedRole(), QString("staff"));
        // Checked after the load has ended, so it also shows that the early submit() was dropped
        // and not kept to be sent later.
        QCOMPARE(f.svc.count(f.path("updateuser")), 0);
    }

    // The role is written to the store before the page opens, since the page decides then whether
    // to make its controller. For "staff" there is a note in place of the form, no controller in
    // the registry and no request for the list.
    void usersPageIsForAdminsOnly() {
        storage().write("role", "staff");
        auto *page = open<LsUser>();
        QVERIFY(!page->controller());
        QVERIFY(page->findChild<QLabel *>("adminOnlyNote"));
        QVERIFY(!Registry::isRegistered<Usercontroller>());
        // A short wait for the request that would show the fault.
        QVERIFY(!QTest::qWaitFor([this] { return f.svc.count(f.path("getallusers")) > 0; }, 50));
    }

    void settingsPageShowsBothTabs() {
        // The settings name an agency by id and the agency list gives the name to that id:
        // "waiter" is 12, and 12 is "Shiv Labour", the text the picker must show. The page needs
        // both answers for this.
        f.svc.on(f.path("getallcaterersettings"),
                 FakeService::json(200, {{"status", true},
                                         {"labour", QJsonArray{QJsonObject{{"waiter", 12}}}},
                                         {"settings", QJsonObject{{"categorycolor", "#B8860B"}, {"coverline", 10}}}}));
        f.svc.on(
            f.path("getalllabour"),
            FakeService::json(200, {{"labour", QJsonArray{QJsonObject{{"id", 12}, {"name_eng", "Shiv Labour"}}}}}));
        auto *page = open<settingpage>();
        auto c = page->controller();
        QTRY_COMPARE(c->waiterText(), QString("Shiv Labour"));
        QCOMPARE(c->categorycolor(), QString("#B8860B"));
        auto *waiter = child<TypeAheadBase>(page, "labour_waiter");
        QVERIFY(waiter->isReadOnly());
        QCOMPARE(waiter->input()->text(), QString("Shiv Labour"));
        shoot("settings_labour");
        page->tabs()->setCurrentIndex(1);
        settle();
        shoot("settings_document");
    }

    // With the agency list unread, the pickers cannot show the saved defaults: the page says so
    // beside them, SUBMIT keeps those defaults, and its success names them instead of claiming
    // that the empty pickers were saved. A load that reads the list takes the message away.
    void settingsSayWhenTheAgenciesCouldNotBeLoaded() {
        // Only two jobs have a saved default here, 12 for the waiter and 31 for the kitchen. With
        // no agency list there are no names for these ids, so the pickers stay empty while the ids
        // must survive a SUBMIT.
        f.svc.on(f.path("getallcaterersettings"),
                 FakeService::json(
                     200, {{"status", true}, {"labour", QJsonArray{QJsonObject{{"waiter", 12}, {"kitchen", 31}}}}}));
        f.svc.on(f.path("getalllabour"), FakeService::json(500, {{"message", "down"}}));
        f.svc.on(f.path("updatecaterersettings"), FakeService::json(200, {{"status", true}}));
        auto *page = open<settingpage>();
        auto c = page->controller();
        QTRY_VERIFY(c->isLoaded());
        waitForIdle();
        auto *unread = child<QLabel>(page, "agenciesUnread");
        QVERIFY(unread);
        // isVisibleTo() asks whether the label would show if the page did, so the answer does not
        // hang on whether the window above the page is on screen.
        QTRY_VERIFY(unread->isVisibleTo(page));
        QVERIFY(unread->text().contains("could not be loaded"));
        QCOMPARE(child<TypeAheadBase>(page, "labour_waiter")->input()->text(), QString());
        shoot("settings_agencies_unread");
        // The button is looked up after shoot(), which may have rebuilt the page.
        // QTest::mouseClick delivers the press to the widget itself, so unlike host->click() it
        // does not pass through the window.
        QTest::mouseClick(child<QWidget>(page, "submitLabour"), Qt::LeftButton);
        QTRY_COMPARE(f.svc.count(f.path("updatecaterersettings")), 1);
        const QJsonObject sent = f.svc.requests(f.path("updatecaterersettings")).first().json;
        // The ids came as numbers and go back as text, "12" and "31", unchanged though both
        // pickers are empty.
        QCOMPARE(sent.value("waiter").toString(), QString("12"));
        QCOMPARE(sent.value("kitchen").toString(), QString("31"));
        QTRY_COMPARE(f.notices().texts(Notices::Kind::success).size(), 1);
        const QString said = f.notices().texts(Notices::Kind::success).first();
        // The message names the jobs whose defaults were kept, Waiter and Kitchen Staff. Wiping
        // had no saved default in the answer, so naming it would be wrong.
        QVERIFY2(said != "Updated Successfully" && said.contains("Waiter") && said.contains("Kitchen Staff") &&
                     !said.contains("Wiping"),
                 qPrintable(said));

        f.svc.on(f.path("getalllabour"),
                 FakeService::json(200, {{"labour", QJsonArray{QJsonObject{{"id", 12}, {"name_eng", "Shiv Labour"}},
                                                               QJsonObject{{"id", 31}, {"name_eng", "Rasoi"}}}}}));
        // waitFor() runs the event loop until the load's coroutine has finished, so the new agency
        // list has been asked for by the time the checks below start.
        QCoro::waitFor(c->getallcaterersettings());
        QTRY_VERIFY(child<QLabel>(page, "agenciesUnread")->isHidden());  // (shoot() builds the page anew)
        QCOMPARE(c->waiterText(), QString("Shiv Labour"));
        // As a user does: SUBMIT is pressed again once the first write and the loads after it
        // have let it go.
        QTRY_VERIFY_WITH_TIMEOUT(child<QWidget>(page, "submitLabour")->isEnabled(), 15000);
        QTest::mouseClick(child<QWidget>(page, "submitLabour"), Qt::LeftButton);
        // The session's notices add up over the test: the first success is still in the list, so
        // the second makes two and is the one read by last().
        QTRY_COMPARE_WITH_TIMEOUT(f.notices().texts(Notices::Kind::success).size(), 2, 15000);
        QCOMPARE(f.notices().texts(Notices::Kind::success).last(), QString("Updated Successfully"));
    }

    // Opened again while its load fails: the page says so just above SUBMIT, and SUBMIT writes
    // nothing back (the earlier load's agencies are not what the service holds now).
    void settingsSayWhenTheyCouldNotBeLoaded() {
        // The first load must succeed, so that the page holds an agency, "Shiv Labour", that a
        // careless SUBMIT could write back after the second load fails.
        f.svc.on(f.path("getallcaterersettings"),
                 FakeService::json(200, {{"status", true}, {"labour", QJsonArray{QJsonObject{{"waiter", 12}}}}}));
        f.svc.on(
            f.path("getalllabour"),
            FakeService::json(200, {{"labour", QJsonArray{QJsonObject{{"id", 12}, {"name_eng", "Shiv Labour"}}}}}));
        f.svc.on(f.path("updatecaterersettings"), FakeService::json(200, {{"status", true}}));
        auto *page = open<settingpage>();
        auto c = page->controller();
        QTRY_COMPARE(c->waiterText(), QString("Shiv Labour"));
        waitForIdle();
        auto *failed = child<QLabel>(page, "settingsNotLoaded");
        QVERIFY(failed);
        QVERIFY(failed->isHidden());

        // A later answer for the same path replaces the earlier one, so the next load gets the
        // 500.
        f.svc.on(f.path("getallcaterersettings"), FakeService::json(500, {{"message", "down"}}));
        QCoro::waitFor(c->getallcaterersettings());
        QTRY_VERIFY(failed->isVisibleTo(page));
        QCOMPARE(failed->text(), QString::fromLatin1(kSettingsNotLoaded));
        // Beside SUBMIT: just above it.
        auto *submit = child<QWidget>(page, "submitLabour");
        // Both points are in the page's coordinates: the label's lower edge and the button's upper
        // edge. With the label's lower edge at 520, the button may start anywhere from 520 to 559,
        // so it neither overlaps the label nor stands apart from it.
        const QPoint below = failed->mapTo(page, QPoint(0, failed->height()));
        const QPoint top = submit->mapTo(page, QPoint());
        QVERIFY(top.y() >= below.y() && top.y() - below.y() < 40);
        shoot("settings_not_loaded");
        QTest::mouseClick(child<QWidget>(page, "submitLabour"), Qt::LeftButton);
        // Waiting for the notice first proves that the press was handled; a count of 0 taken
        // straight after the click could merely be too early.
        QTRY_VERIFY(f.notices().texts(Notices::Kind::failure).contains(QString::fromLatin1(kSettingsNotLoaded)));
        QCOMPARE(f.svc.count(f.path("updatecaterersettings")), 0);
    }

    void profilePageChecksThePassword() {
        storage().write("name", "Asha Mehta");
        storage().write("email", "9999999999");
        auto *page = open<UpdateProfile>();
        QCOMPARE(child<QLabel>(page, "detail_email")->text(), QString("9999999999"));
        shoot("profile_details");
        page->tabs()->setCurrentIndex(2);
        settle();
        auto c = page->controller();
        // The two entries are equal, so the check that they match cannot be what fails; at four
        // characters they are one short of the least length of five.
        c->passwordController = "abcd";
        c->rePasswordController = "abcd";
        NoticeCapture shown;
        host->click(child<FilledButton>(page, "savePassword"));
        QCOMPARE(shown.texts(Notices::Kind::notice), QStringList{"The password must be at least 5 characters"});
        QCOMPARE(f.svc.count(f.path("updatepassword")), 0);
        shoot("profile_password");
        page->tabs()->setCurrentIndex(1);
        settle();
        shoot("profile_image");
    }

    // Enter presses the focused button as Space does: Tab from the fields to SAVE, then Enter
    // (the main key and the keypad's) runs the password checks; a held key presses it once.
    void enterPressesTheFocusedButton() {
        auto *page = open<UpdateProfile>();
        page->tabs()->setCurrentIndex(2);
        waitForIdle();
        auto *password = child<GlobalTextField>(page, "newPasswordField");
        host->click(password->input());
        // Typing and Tab start from the focused widget, so the focus must have reached the
        // password field first.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(password->input()));
        QTest::keyClicks(password->input(), "abcd");
        auto *save = child<FilledButton>(page, "savePassword");
        // The bound of ten keeps a button that Tab cannot reach from looping forever; the
        // comparison below then fails instead.
        for (int presses = 0; QApplication::focusWidget() != save && presses < 10; ++presses)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(save));
        QSignalSpy pressed(save, &QAbstractButton::clicked);
        NoticeCapture shown;
        QTest::keyClick(save, Qt::Key_Return);
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(shown.texts(Notices::Kind::notice), QStringList{"The password must be at least 5 characters"});
        // Qt reports the keypad's key as Key_Enter with the keypad modifier, and the main one as
        // Key_Return, so each needs its own check.
        QTest::keyClick(save, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(pressed.count(), 2);
        // The event is built by hand to set its last argument, the auto-repeat flag, which marks
        // the presses sent while a key is held down. The count must stay at 2.
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        QApplication::sendEvent(save, &held);
        QCOMPARE(pressed.count(), 2);
        QCOMPARE(f.svc.count(f.path("updatepassword")), 0);
    }

    // The profile picture: the application's no-image picture while there is none; a chosen
    // picture is framed as a square on the crop page before it becomes the picture.
    void profilePictureIsFramedOnTheCropPage() {
        // Both stored picture values are emptied before the page opens, so that it starts with the
        // placeholder.
        storage().write("imageUrl", "");
        storage().write("userImage", "");
        auto *page = open<UpdateProfile>();
        page->tabs()->setCurrentIndex(1);
        settle();
        auto *avatar = child<ProfileAvatar>(page, "profilePicture");
        QVERIFY(avatar->showsPlaceholder());
        QTemporaryDir dir;
        const QString chosen = dir.filePath("me.png");
        QImage wide(600, 400, QImage::Format_RGB32);
        wide.fill(Qt::darkCyan);
        QVERIFY(wide.save(chosen));
        auto desktop = std::make_unique<ScriptedDesktop>();
        // The scripted desktop answers the file dialog with this path, so no real dialog opens. It
        // must be installed before the gallery button is clicked.
        desktop->openAnswers << chosen;
        Desktop::install(std::move(desktop));
        host->click(child<QWidget>(page, "galleryButton"));
        QTRY_VERIFY(qobject_cast<CropPage *>(Navigator::instance().topScreen()));
        auto *crop = qobject_cast<CropPage *>(Navigator::instance().topScreen());
        // The frame is the largest square that fits: a 600 by 400 picture gives 400 by 400,
        // bounded by its shorter side.
        QCOMPARE(crop->frame().size(), QSizeF(400, 400));
        // Choosing a file changes nothing yet; the avatar gets its picture once the crop button is
        // pressed.
        QVERIFY(avatar->showsPlaceholder());
        crop->findChild<QToolButton *>("cropButton")->click();
        QTRY_VERIFY(avatar->hasPicture());
        QCOMPARE(Navigator::instance().topScreen(), static_cast<QWidget *>(page));
        // The chosen file was a .png, so the .jpg ending shows that the profile took the cropped
        // picture and not the file as chosen.
        QVERIFY(page->controller()->profileImage().endsWith(".jpg"));
        shoot("profile_picture");
    }

    void aboutPagesOpenTheirLinks_data() {
        QTest::addColumn<bool>("help");
        QTest::newRow("About Us") << false;
        QTest::newRow("Help") << true;
    }
    void aboutPagesOpenTheirLinks() {
        QFETCH(bool, help);
        storage().write("aboutcontent",
                        "<h3>Zestiva Caterers</h3><p>Since <b>2005</b>. <a href=\"https://x.example\">site</a></p>");
        storage().write("aboutmobile", "9999999999");
        storage().write("aboutemail", "contact@zestiva.example");
        storage().write("aboutwebsite", "http://127.0.0.1:8931/");
        auto desktop = std::make_unique<ScriptedDesktop>();
        // Kept because install() takes over the ownership; the pointer is good until cleanup()
        // removes the desktop.
        ScriptedDesktop *links = desktop.get();
        Desktop::install(std::move(desktop));
        QWidget *page = help ? static_cast<QWidget *>(open<Help>()) : static_cast<QWidget *>(open<AboutUs>());
        QCOMPARE(child<QLabel>(page, "phoneRowText")->text(), QString("  9999999999"));
        host->click(child<QWidget>(page, "phoneRow"));
        host->click(child<QWidget>(page, "mailRow"));
        host->click(child<QWidget>(page, "websiteRow"));
        // The list checks the order of the clicks as well as the addresses. In the mail link the
        // text "Hi there!" is form-encoded: the space becomes "+" and the exclamation mark "%21".
        QCOMPARE(links->opened,
                 (QStringList{"tel:9999999999", "mailto:contact@zestiva.example?subject=Hello&body=Hi+there%21",
                              "http://127.0.0.1:8931/"}));
        shoot(help ? "help" : "about");
    }

    // The service's text is shown formatted, but a picture it names on this computer is never read.
    void aboutContentReadsNoLocalFile() {
        // The same file is named in two ways, as a file URL and as a bare path, because a text
        // document may resolve each differently. The file really exists and can be read, so its
        // absence from the page is the page's doing.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("secret.png"));
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(path));
        storage().write("aboutcontent", QStringLiteral("<h3>Zestiva</h3><img src=\"%1\"><img src=\"%2\">")
                                            .arg(QUrl::fromLocalFile(path).toString(), path));
        QWidget *page = open<AboutUs>();
        auto *browser = child<QTextBrowser>(page, "aboutContent");
        QVERIFY(browser->toPlainText().contains(QStringLiteral("Zestiva")));
        for (const QUrl &url : {QUrl::fromLocalFile(path), QUrl(path)}) {
            const QVariant loaded = browser->document()->resource(QTextDocument::ImageResource, url);
            QVERIFY2(loaded.typeId() != QMetaType::QByteArray, qPrintable(url.toString()));
            const QImage shown = qvariant_cast<QImage>(loaded);
            QVERIFY2(shown.size() != picture.size(), qPrintable(url.toString()));
        }
        // Nothing of the file reached the screen either.
        const QImage screen = browser->viewport()->grab().toImage();
        // The file is pure red throughout, so one pixel of exactly that colour means it was drawn.
        // This holds as long as the page itself uses no pure red.
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                QVERIFY(screen.pixelColor(x, y) != QColor(Qt::red));
    }

    void refusedLinksSayWhy_data() {
        QTest::addColumn<bool>("help");
        QTest::addColumn<QString>("mailNotice");
        QTest::newRow("About Us") << false << "No email app found";
        QTest::newRow("Help") << true << "Could not launch Please Try Again";
    }
    // The two pages share the launch methods but differ when no mail program answers: About Us has
    // its own notice, while Help shows the general one and also writes a console line.
    void refusedLinksSayWhy() {
        QFETCH(bool, help);
        QFETCH(QString, mailNotice);
        storage().write("aboutwebsite", "javascript:alert(1)");
        Desktop::install(std::make_unique<RefusingDesktop>());
        // The cast holds because the line above has just installed a desktop of this type.
        auto *links = static_cast<RefusingDesktop *>(&Desktop::instance());
        AboutPage *page = help ? static_cast<AboutPage *>(open<Help>()) : static_cast<AboutPage *>(open<AboutUs>());
        NoticeCapture shown;
        page->launchMail();
        QCOMPARE(shown.texts(Notices::Kind::notice), QStringList{mailNotice});
        // Compared with `help`, not with true: the console line must appear for Help and must be
        // absent for About Us.
        QCOMPARE(f.console().contains("Could not launch mailto:"), help);
        shown.clear();
        // A script address from the service is never handed to the opener.
        page->launchWebsite();
        QCOMPARE(shown.texts(Notices::Kind::notice), QStringList{"Could not launch Please Try Again"});
        QVERIFY(!links->opened.contains("javascript:alert(1)"));
        // A text that is no address: a console line only.
        storage().write("aboutwebsite", "http://exa mple.com/%zz");
        shown.clear();
        // The store was changed after the page opened, so this passes only if the address is read
        // at each launch. The space in the host and the "%zz", which is no percent code, make it
        // invalid.
        page->launchWebsite();
        QVERIFY(shown.shown().isEmpty());
        QVERIFY(f.console().contains("Error launching website: "));
    }

    // With nothing stored, each row keeps the two spaces that stand before its value, as in "
    // 9999999999" above, and the page still opens.
    void emptyStoreShowsTheRowsAnyway() {
        auto *page = open<AboutUs>();
        for (const char *row : {"phoneRowText", "mailRowText", "websiteRowText"})
            QCOMPARE(child<QLabel>(page, row)->text(), QString("  "));
    }
};

#include "support/test_env.h"
// The class is declared with Q_OBJECT in a .cpp file, so its generated meta-object code has to be
// included below; without it the test would not link.
ZESTIVA_TEST_MAIN(TestAdminPages)
#include "tst_admin_pages.moc"
