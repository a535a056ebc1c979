// Every hand-made dialog answers the keyboard as a desktop dialog does: it opens with the focus on
// its first control (not on its dark veil), Enter presses its default button, Esc closes it.
// Each row opens one dialog the way its screen does.

#include "controllers/customer/customer_controller.h"
#include "controllers/masters/item_controller.h"
#include "controllers/network_status_controller.h"
#include "controllers/package/package_controller.h"
#include "drawer/drawer_fixture.h"
#include "platform/global_loader.h"
#include "model/items.h"
#include "platform/registry.h"
#include "platform/translator.h"
#include "views/pages/Customer/CustoEvent/Button/labour_list.h"
#include "views/pages/Customer/CustoEvent/EventMenu/menu_item_picker.h"
#include "views/pages/Estimate/estimate_page.h"
#include "views/pages/GroceryList/ls_event_grocery.h"
#include "views/pages/Package/package_parts.h"
#include "views/pages/Payment/payment_page.h"
#include "views/themes/recipe_report_dialog.h"
#include "views/themes/widget_drawer.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

using Opener = std::function<void()>;

// Opens `page` as the screen the dialog belongs to.
template <typename P>
P *show(P *page) {
    Navigator::instance().push(page);
    QTest::qWait(20);
    return page;
}

QHash<QString, Opener> openers() {
    QHash<QString, Opener> o;
    o.insert("recipe report", [] { showRadioDialogrecepeGetitem(nullptr); });
    o.insert("grocery language", [] { show(new LsEventGroceryList(QStringLiteral("5")))->openLanguageDialog(); });
    o.insert("payment", [] {
        show(new PaymentPage(QStringLiteral("PaymentPage"), false, "5", "Mehta", "મહેતા", "मेहता", nullptr))
            ->addPayment(true, QStringLiteral("5"), QString());
    });
    o.insert("estimate line", [] {
        show(new EstimatePage(QStringLiteral("EstimatePage"), false, "5", "Mehta", nullptr))->openAddDialog();
    });
    o.insert("estimate pdf", [] {
        show(new EstimatePage(QStringLiteral("EstimatePage"), true, "5", "Mehta", nullptr))->openPdfDialog();
    });
    o.insert("labour", [] { show(new LabourList(QStringLiteral("5"), QStringLiteral("57")))->openAddDialog(); });
    o.insert("package category", [] {
        openRowDialog(Registry::put<PackageController>(), std::make_shared<PackageFormState>(),
                      PackageVariant::setMenu());
    });
    o.insert("package print",
             [] { openPrintDialog(Registry::put<PackageController>(), printLanguageChoices(), [](QWidget *) {}); });
    o.insert("item details", [] {
        auto *picker = new MenuItemPicker(true, Registry::put<CustomerController>(), Registry::put<ItemController>(),
                                          Registry::put<NetworkStatusController>(), QStringLiteral("57"));
        auto *screen = new QWidget;
        screen->setObjectName(QStringLiteral("pickerScreen"));
        picker->setParent(screen);
        show(screen);
        auto item = std::make_shared<Items>();
        item->name_eng = QStringLiteral("Paneer Tikka");
        picker->showDetails(item, 2);
    });
    o.insert("interface language", [] {
        auto *screen = new QWidget;
        screen->setObjectName(QStringLiteral("drawerScreen"));
        auto *drawer = new WidgetDrawer(screen);
        show(screen);
        drawer->showLanguageDialog();
    });
    return o;
}

}  // namespace

class TstDialogKeys : public QObject {
    Q_OBJECT

    ScreenFixture f;

private slots:
    void init() {
        f.start();
        storage().write("baseurl", f.svc.url("/api/"));
    }
    void cleanup() { f.stop(); }

    void dialogsAnswerTheKeyboard_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("defaultButton");
        QTest::newRow("recipe report") << "recipe report"
                                       << "recipeOk";
        QTest::newRow("grocery language") << "grocery language"
                                          << "languageOk";
        QTest::newRow("payment") << "payment"
                                 << "submitPayment";
        QTest::newRow("estimate line") << "estimate line"
                                       << "submitLine";
        QTest::newRow("estimate pdf") << "estimate pdf"
                                      << "pdfOk";
        QTest::newRow("labour") << "labour"
                                << "dialogAdd";
        QTest::newRow("package category") << "package category"
                                          << "rowAddButton";
        QTest::newRow("package print") << "package print"
                                       << "viewButton";
        QTest::newRow("item details") << "item details"
                                      << "itemEdit";
        QTest::newRow("interface language") << "interface language"
                                            << "languageChoice0";
    }

    void dialogsAnswerTheKeyboard() {
        QFETCH(QString, dialog);
        QFETCH(QString, defaultButton);
        const int before = Navigator::instance().dialogCount();
        openers().value(dialog)();
        QTest::qWait(400);  // faded in, filled
        // A dialog opened during a load gets the keys once the busy overlay goes.
        QTRY_VERIFY(!loader().isLoading());
        QCOMPARE(Navigator::instance().dialogCount(), before + 1);
        QWidget *content = Navigator::instance().topDialog();
        QVERIFY(content);

        // The focus lies on a control of the dialog, not on the veil around it.
        QWidget *focused = QApplication::focusWidget();
        QVERIFY2(focused && content->isAncestorOf(focused),
                 qPrintable(focused ? focused->metaObject()->className() + QStringLiteral(" ") + focused->objectName()
                                    : QStringLiteral("no focus")));

        // Enter presses the default button. Its own action is cut off here: only the press counts.
        auto *button = content->findChild<QAbstractButton *>(defaultButton);
        QVERIFY2(button, qPrintable(defaultButton));
        QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
        QSignalSpy pressed(button, &QAbstractButton::clicked);
        QTest::keyClick(focused, Qt::Key_Return);
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(Navigator::instance().topDialog(), content);

        // Esc closes it and leaves the screen under it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTest::qWait(20);
        QCOMPARE(Navigator::instance().dialogCount(), before);
        QCOMPARE(pressed.count(), 1);
    }

    // With ZESTIVA_SHOTS set to a folder: every dialog photographed wide and narrow, in English
    // and Gujarati, for a person to look at.
    void dialogPictures() {
        const QString dir = qEnvironmentVariable("ZESTIVA_SHOTS");
        if (dir.isEmpty())
            QSKIP("ZESTIVA_SHOTS is not set");
        const auto all = openers();
        QStringList names = all.keys();
        names.sort();
        for (const QString &locale : {QStringLiteral("en_US"), QStringLiteral("gu_IN")}) {
            Translator::instance().updateLocale(locale.left(2), locale.mid(3));
            for (const int width : {1000, 700}) {
                f.root->resize(width, 700);
                for (const QString &name : names) {
                    all.value(name)();
                    QTest::qWait(450);
                    f.root->grab().save(QStringLiteral("%1/dialog_%2_%3_%4.png")
                                            .arg(dir, QString(name).replace(QLatin1Char(' '), QLatin1Char('_')), locale)
                                            .arg(width));
                    while (Navigator::instance().dialogCount() > 0)
                        Navigator::instance().remove(Navigator::instance().topDialog());
                    while (Navigator::instance().depth() > 1)
                        Navigator::instance().remove(Navigator::instance().topScreen());
                    QTest::qWait(20);
                }
            }
        }
        Translator::instance().clearLocale();
    }
};

QTEST_MAIN(TstDialogKeys)
#include "tst_dialog_keys.moc"
