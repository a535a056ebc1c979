// The address catalogue: every address follows the base current when it is read.

#include "services/api_service.h"
#include "support/test_env.h"

#include <QApplication>
#include <QSet>
#include <QTest>

using namespace zestiva;

// Checks the addresses ApiService builds from a base and a path word, which may differ from the
// operation's name. The tests compare the catalogue's names with their words, pin some words
// exactly, and change the static bases to see that the next call picks them up. The bases outlive
// a single test, so the order in which they are set and read matters.
class TestApiService : public QObject {
    Q_OBJECT

private slots:
    void init() { zestiva::test::resetState(); }

    void catalogueHoldsEveryOperationOnce() {
        const QStringList names = ApiService::operationNames();
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
        int differing = 0;
        // Adds 1 for a differing word and 0 otherwise, so a new operation whose word is not its
        // name changes the total below.
        for (const auto &n : names)
            differing += ApiService::pathWord(n) != n;
        QCOMPARE(differing, 20);
    }

    void pathWords_data() {
        // Qt Test fills this table before init() runs for its rows, so the addresses carry the
        // base of that moment; pathWords() reads baseurl later, and both must agree.
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("word");
        QTest::newRow("geteventmenuwtihing") << ApiService::geteventmenuwtihing() << "getevent_menu_wtihing";
        QTest::newRow("getcustomermenuwtihing") << ApiService::getcustomermenuwtihing() << "getcustomer_menu_withing";
        QTest::newRow("addUser") << ApiService::addUser() << "createuser";
        QTest::newRow("getalluser") << ApiService::getalluser() << "getallusers";
        QTest::newRow("getItemsWithRecipe") << ApiService::getItemsWithRecipe() << "getitemswithrecipe";
        QTest::newRow("reorder_category") << ApiService::reorder_category() << "reorder_category";
        QTest::newRow("addSubPackage") << ApiService::addSubPackage() << "addSubPackage";
    }

    void pathWords() {
        QFETCH(QString, address);
        QFETCH(QString, word);
        QCOMPARE(address, ApiService::baseurl + word);
    }

    void baseSwitchReachesEveryLaterAddress() {
        ApiService::loginbaseurl = "http://login.test/api/";
        ApiService::baseurl = "http://first.test/api/";
        QCOMPARE(ApiService::getallcustomer(), QStringLiteral("http://first.test/api/getallcustomer"));
        // Host and path both change, so an address that kept part of the first base would show.
        ApiService::baseurl = "http://account.test/v2/";
        QCOMPARE(ApiService::getallcustomer(), QStringLiteral("http://account.test/v2/getallcustomer"));
        QCOMPARE(ApiService::getallpackagename(), QStringLiteral("http://account.test/v2/getallpackage_name"));
        // Sign-in always goes to its own base.
        QCOMPARE(ApiService::login(), QStringLiteral("http://login.test/api/login"));
    }
};

ZESTIVA_TEST_MAIN(TestApiService)
#include "tst_api_service.moc"
