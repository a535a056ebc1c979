// What a few list loads and small writes put on the wire, against the fake service: the body
// kind and its keys, whether the request goes through the main client (its platform header and
// retries) or once through the plain interface, and whether a 401 ends the sign-in.

#include "controllers/masters/category_controller.h"
#include "controllers/masters/item_controller.h"
#include "controllers/masters/cook_egency_controller.h"
#include "controllers/masters/costmaster_controller.h"
#include "platform/store.h"
#include "services/request_support.h"
#include "support/signed_in.h"

#include <QCoroTask>
#include <QTest>
#include <functional>
#include <map>

using namespace zestiva;
using namespace zestiva::test;

namespace {

QStringList formKeys(const QByteArray &body) {
    QStringList keys;
    if (body.isEmpty())
        return keys;
    for (const QByteArray &pair : body.split('&'))
        keys << QString::fromUtf8(pair.left(pair.indexOf('=')));
    return keys;
}

}  // namespace

class TestRequestBodies : public QObject {
    Q_OBJECT

    SignedIn f;

    // Starts the operation named `op` and waits for it.
    void run(const QString &op) {
        const std::map<QString, std::function<void()>> calls{
            {"getallcategory", [] { QCoro::waitFor(std::make_shared<CategoryController>()->getallcategory()); }},
            {"item getallcook", [] { QCoro::waitFor(std::make_shared<ItemController>()->getallcook()); }},
            {"cook reorder", [] { QCoro::waitFor(std::make_shared<cookEgencyController>()->changePosition(3, 1)); }},
            {"cost status",
             [] { QCoro::waitFor(std::make_shared<Costmastercontroller>()->updatecostmasterstatus("4", 0, 0)); }},
        };
        calls.at(op)();
    }

private slots:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void bodies_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("kind");  // none, form or multipart
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("plain");  // once, without the platform header
        QTest::addColumn<bool>("ends401");  // a 401 ends the sign-in
        QTest::newRow("menu categories: an empty multipart form") << "getallcategory"
                                                                  << "getallcategory"
                                                                  << "multipart" << QStringList{} << false << true;
        QTest::newRow("the item form's cooks: no body") << "item getallcook"
                                                        << "getallcook"
                                                        << "none" << QStringList{} << false << false;
        QTest::newRow("cook reorder: plain, a 401 is an answer")
            << "cook reorder"
            << "reorder_cook"
            << "form" << QStringList{"oldIndex", "newIndex"} << true << false;
        QTest::newRow("cost-head status: plain, a 401 signs out")
            << "cost status"
            << "updatecostmasterstatus"
            << "form" << QStringList{"userid", "categoryid", "isdisable"} << true << true;
    }
    void bodies() {
        QFETCH(QString, op);
        QFETCH(QString, address);
        QFETCH(QString, kind);
        QFETCH(QStringList, keys);
        QFETCH(bool, plain);
        QFETCH(bool, ends401);

        f.svc.on(f.path(address), FakeService::json(200, {{"status", true}}));
        run(op);
        QCOMPARE(f.svc.count(f.path(address)), 1);
        const RecordedRequest sent = f.svc.requests(f.path(address)).first();
        const QByteArray type = sent.header("Content-Type");
        if (kind == "none") {
            QVERIFY2(sent.body.isEmpty(), sent.body.constData());
        } else if (kind == "multipart") {
            QVERIFY2(type.startsWith("multipart/form-data"), type.constData());
            QStringList names;
            for (const auto &part : sent.parts)
                names << part.name;
            QCOMPARE(names, keys);
        } else {
            QVERIFY2(type.startsWith("application/x-www-form-urlencoded"), type.constData());
            QCOMPARE(formKeys(sent.body), keys);
        }
        QVERIFY(sent.header("Authorization").startsWith("Bearer "));
        QCOMPARE(sent.header("X-Platform").isEmpty(), plain);

        // A dropped connection: the main client tries again, the plain interface does not.
        f.svc.clear();
        f.svc.on(f.path(address), FakeService::dropped());
        run(op);
        bool retried = false;
        for (const QString &line : f.console().lines())
            retried = retried || line.startsWith("Retrying " + f.path(address));
        QCOMPARE(retried, !plain);
        // (A write whose connection dropped has an unknown outcome, and its next send would ask
        // the user first: this one is answered.)
        WriteOutcome::instance().forgetAll();

        // A 401.
        f.svc.clear();
        f.svc.on(f.path(address), FakeService::json(401, {{"message", "Unauthenticated."}}));
        run(op);
        QCOMPARE(storage().readText("authToken").isEmpty(), ends401);
    }
};

#include "support/test_env.h"
ZESTIVA_TEST_MAIN(TestRequestBodies)
#include "tst_request_bodies.moc"
