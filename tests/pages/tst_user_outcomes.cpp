// How the users page tells the outcome of a deletion or a password reset: the signed-in user's
// own row offers no bin (wide and narrow), and a refusal of the service is shown in the failure
// dialog in the service's words, whatever status carried it.

#include "Language/languages.h"
#include "controllers/user_controller.h"
#include "platform/translator.h"
#include "support/shots.h"
#include "support/signed_in.h"
#include "support/test_env.h"
#include "views/pages/User/ls_user.h"
#include "views/widget/global_dialogs.h"
#include "views/widget/rounded_card.h"
#include "widget/widget_fixture.h"

#include <QJsonArray>
#include <QLabel>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

Q_DECLARE_METATYPE(zestiva::test::CannedAnswer)

namespace {

QJsonObject user(int id, const QString &name, const QString &role) {
    return {{"id", id}, {"name", name}, {"email", QString("98250000%1").arg(id)}, {"role", role}, {"lancode", "en"}};
}

}  // namespace

class TestUserOutcomes : public QObject {
    Q_OBJECT

    SignedIn f;
    std::unique_ptr<WidgetHost> host;

    LsUser *open() {
        // The signed-in user (7) comes second, between two others.
        f.svc.on(f.path("getallusers"),
                 FakeService::json(
                     200, {{"status", true},
                           {"users", QJsonArray{user(3, "Ramesh Patel", "staff"), user(7, "Asha Mehta", "admin"),
                                                user(9, "Nita Shah", "manager")}}}));
        auto *page = new LsUser();
        Navigator::instance().push(page);
        page->ensureBuilt();
        [&] { QTRY_VERIFY(page->findChild<RoundedCard *>("userCard_2")); }();
        settle();
        [&] { QTRY_VERIFY(!host->overlay->isVisible()); }();
        return page;
    }
    QWidget *dialogButton(const QString &name) const {
        QWidget *top = Navigator::instance().topDialog();
        return top ? top->findChild<QWidget *>(name) : nullptr;
    }

private slots:
    void init() {
        f.start();
        static const TranslationTables tables = Languages::keys();
        Translator::instance().setTables(tables);
        Translator::instance().updateLocale("en", "US");
        host = std::make_unique<WidgetHost>();
    }
    void cleanup() {
        host.reset();
        f.stop();
    }

    void noBinOnTheOwnRow_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 1000;
        QTest::newRow("narrow") << 600;
    }
    void noBinOnTheOwnRow() {
        QFETCH(int, width);
        host->host->resize(width, 800);
        auto *page = open();
        const auto bins = [&](int position) {
            return page->findChild<RoundedCard *>(QStringLiteral("userCard_%1").arg(position))
                ->findChildren<QWidget *>("deleteUser")
                .size();
        };
        QCOMPARE(bins(0), 1);
        QCOMPARE(bins(1), 0);  // Asha Mehta, signed in
        QCOMPARE(bins(2), 1);
        shots::save(host->host, QStringLiteral("users-own-row-%1").arg(width));
    }

    // Yes on a bin: the service's refusal is the failure dialog's message; the row stays.
    void aRefusalIsShown_data() {
        QTest::addColumn<CannedAnswer>("answer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("422 with a message")
            << FakeService::json(422, {{"status", false}, {"message", "This user still has open events."}})
            << "This user still has open events.";
        QTest::newRow("200, status false")
            << FakeService::json(200, {{"status", false}, {"message", "The user is locked."}}) << "The user is locked.";
        QTest::newRow("409 without a message") << FakeService::json(409, {{"status", false}}) << "Please try again";
    }
    void aRefusalIsShown() {
        QFETCH(CannedAnswer, answer);
        QFETCH(QString, shown);
        auto *page = open();
        f.svc.on(f.path("deleteuser"), answer);
        host->click(page->findChild<RoundedCard *>("userCard_2")->findChild<QWidget *>("deleteUser"));
        settle();
        QTRY_VERIFY(dialogButton("confirmYes"));
        host->click(dialogButton("confirmYes"));
        QTRY_VERIFY(Navigator::instance().topDialog() &&
                    Navigator::instance().topDialog()->objectName() == QLatin1String("errorDialog"));
        QCOMPARE(Navigator::instance().topDialog()->findChild<QLabel *>("dialogMessage")->text(), shown);
        QCOMPARE(page->controller()->userList.size(), 3);
    }

    // The controller's other write that the page starts with a confirmation, and the deletion
    // of one's own account (which the page no longer offers) as the service answers it.
    void theControllerShowsTheServicesWords_data() {
        QTest::addColumn<QString>("operation");
        QTest::newRow("deleteuser") << "deleteuser";
        QTest::newRow("resetpassword") << "resetpassword";
    }
    void theControllerShowsTheServicesWords() {
        QFETCH(QString, operation);
        f.svc.on(f.path("getallusers"), FakeService::json(200, {{"status", true}, {"users", QJsonArray{}}}));
        f.svc.on(f.path(operation),
                 FakeService::json(422, {{"status", false}, {"message", "You cannot delete your own account."}}));
        auto c = Registry::put<Usercontroller>();
        const bool done =
            operation == "deleteuser" ? QCoro::waitFor(c->deleteUser("7", 0)) : QCoro::waitFor(c->resetpassword("7"));
        QVERIFY(!done);
        QCOMPARE(f.notices().texts(Notices::Kind::failure), QStringList{"You cannot delete your own account."});
        QVERIFY(f.notices().texts(Notices::Kind::success).isEmpty());
    }
};

ZESTIVA_TEST_MAIN(TestUserOutcomes)
#include "tst_user_outcomes.moc"
