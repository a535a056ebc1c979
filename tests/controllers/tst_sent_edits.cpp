// The forms that empty themselves after a successful add, when the user typed while the add
// waited for its answer (the busy overlay closed): what was sent is emptied, what was changed
// since keeps the new text.

#include "controllers/customer/custoestimate_controller.h"
#include "controllers/customer/customer_controller.h"
#include "controllers/customer/grocery_list_controller.h"
#include "controllers/customer/payment_controller.h"
#include "controllers/masters/cook_egency_controller.h"
#include "controllers/masters/item_controller.h"
#include "controllers/user_controller.h"
#include "platform/global_loader.h"
#include "platform/registry.h"
#include "platform/sent_values.h"
#include "support/signed_in.h"
#include "support/test_env.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QTest>
#include <functional>

using namespace zestiva;
using namespace zestiva::test;

namespace {

QJsonObject ok() { return {{"status", true}, {"message", "done"}}; }

// One form: its add operation, how it is filled and sent, and two of its texts: `typed` is
// changed while the add waits, `sent` is not.
struct Form {
    QString operation;
    std::function<void()> fill;
    std::function<QCoro::Task<>()> send;
    Rx<QString> *typed = nullptr;
    Rx<QString> *sent = nullptr;
    std::shared_ptr<void> keep;  // the controller
};

}  // namespace

Q_DECLARE_METATYPE(std::function<Form()>)

class TestSentEdits : public QObject {
    Q_OBJECT

    SignedIn f;

private slots:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void theClearKeepsWhatChangedSinceTheSend() {
        Rx<QString> name, notes;
        Rx<int> kind{0};
        name = "Ravi";
        notes = "Sent";
        kind = 2;
        const SentValues sent = SentValues::of(name, notes, kind);
        notes = "Typed since";
        sent.clearKeepingEdits([&] {
            name = QString();
            notes = QString();
            kind = 0;
        });
        QCOMPARE(name(), QString());
        QCOMPARE(kind(), 0);
        QCOMPARE(notes(), QString("Typed since"));
    }

    void everyFormKeepsTheTextTypedWhileItsAddWaited_data() {
        QTest::addColumn<std::function<Form()>>("make");
        QTest::newRow("master (cook agency)") << std::function<Form()>([] {
            auto c = std::make_shared<cookEgencyController>();
            return Form{"addcook",
                        [c] {
                            c->nameEng = "Ganesh";
                            c->contact = "9800000001";
                        },
                        [c]() -> QCoro::Task<> { co_await c->add(); },
                        &c->contact,
                        &c->nameEng,
                        c};
        });
        QTest::newRow("item") << std::function<Form()>([] {
            auto c = Registry::put<ItemController>();
            return Form{"additem",
                        [c] {
                            c->nameEngController = "Jalebi";
                            c->priceController = "120";
                            c->selectedCategoryId = QStringLiteral("8");
                            c->selectedCook = QJsonObject{{"id", 4}, {"name_eng", "Annapurna"}};
                            c->cookNameController = QStringLiteral("Annapurna");
                        },
                        [c]() -> QCoro::Task<> { co_await c->addItemwindows(); },
                        &c->priceController,
                        &c->nameEngController,
                        c};
        });
        QTest::newRow("user") << std::function<Form()>([] {
            auto c = Registry::put<Usercontroller>();
            return Form{"createuser",
                        [c] {
                            c->nameController = "Meena";
                            c->mobileController = "9800000002";
                        },
                        [c]() -> QCoro::Task<> { co_await c->addUser(); },
                        &c->nameController,
                        &c->mobileController,
                        c};
        });
        QTest::newRow("customer") << std::function<Form()>([] {
            auto c = Registry::put<CustomerController>();
            return Form{"addcustomer",
                        [c] {
                            c->nameEng = "Keyur";
                            c->contact = "9800000003";
                        },
                        [c]() -> QCoro::Task<> { co_await c->addCustomer(); },
                        &c->address,
                        &c->nameEng,
                        c};
        });
        QTest::newRow("payment") << std::function<Form()>([] {
            auto c = Registry::put<paymentController>();
            return Form{"addpayment",
                        [c] {
                            c->showCustomer("5");  // the page shows the customer first
                            c->amount = "500";
                            c->details = "Advance";
                        },
                        [c]() -> QCoro::Task<> { co_await c->addpayment("5"); },
                        &c->details,
                        &c->amount,
                        c};
        });
        QTest::newRow("event expense") << std::function<Form()>([] {
            auto c = Registry::put<CustomerController>();
            return Form{"addeventpayment",
                        [c] {
                            c->amount = "700";
                            c->details = "Flowers";
                        },
                        [c]() -> QCoro::Task<> { co_await c->addeventpayment("57"); },
                        &c->details,
                        &c->amount,
                        c};
        });
        QTest::newRow("estimate") << std::function<Form()>([] {
            auto c = Registry::put<CustoestimateController>();
            return Form{"addsingleestimate",
                        [c] {
                            c->details = "Tent";
                            c->rate = "900";
                        },
                        [c]() -> QCoro::Task<> { co_await c->addsingleestimate("5"); },
                        &c->details,
                        &c->rate,
                        c};
        });
    }
    void everyFormKeepsTheTextTypedWhileItsAddWaited() {
        QFETCH(std::function<Form()>, make);
        const Form form = make();
        (void)QTest::qWaitFor([] { return !loader().isLoading(); }, 2000);
        f.svc.on(f.path(form.operation), FakeService::json(200, ok(), 1500));
        form.fill();
        const QString sentText = form.sent->value();
        QVERIFY(!sentText.isEmpty());
        auto write = form.send();
        QTRY_COMPARE_WITH_TIMEOUT(f.svc.count(f.path(form.operation)), 1, 20000);
        form.typed->set(QStringLiteral("Typed while it waited"));
        QCoro::waitFor(std::move(write));
        QVERIFY2(
            f.notices().texts(Notices::Kind::success).size() == 1,
            qPrintable(f.notices().shown().isEmpty() ? QString("nothing shown") : f.notices().shown().last().second));
        QCOMPARE(form.typed->value(), QString("Typed while it waited"));
        QVERIFY(form.sent->value() != sentText);  // emptied (or back at its starting value)
    }
};

ZESTIVA_TEST_MAIN(TestSentEdits)
#include "tst_sent_edits.moc"
