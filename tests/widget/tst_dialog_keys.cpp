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
#include "views/pages/Customer/CustoEvent/event_card_dialogs.h"
#include "views/pages/Customer/customer_pdf_dialog.h"
#include "views/pages/Item/itemrecipe.h"
#include "views/widget/global_dialogs.h"
#include "views/widget/picker_dialogs.h"
#include "views/pages/Customer/CustoEvent/EventMenu/menu_item_picker.h"
#include "views/pages/Estimate/estimate_page.h"
#include "views/pages/GroceryList/ls_event_grocery.h"
#include "views/pages/Package/package_parts.h"
#include "views/pages/Payment/payment_page.h"
#include "views/themes/recipe_report_dialog.h"
#include "views/themes/widget_drawer.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QShortcut>
#include <QSignalSpy>
#include <QJsonArray>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

using Opener = std::function<void()>;

// Opens `page` as the screen the dialog belongs to.
template <typename P>
P *show(P *page) {
    Navigator::instance().push(page);
    (void)settled();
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

// A plain screen for the dialogs that any screen may open.
QWidget *plainScreen() {
    auto *screen = new QWidget;
    screen->setObjectName(QStringLiteral("plainScreen"));
    return show(screen);
}

// The dialogs of the shared pieces, the document dialogs and the recipe sheets, beside those
// above: every dialog the window opens.
QHash<QString, Opener> moreOpeners() {
    QHash<QString, Opener> o;
    o.insert("are you sure", [] {
        plainScreen();
        confirmDialog([] {}, QStringLiteral("Are you sure for delete this item?"));
    });
    o.insert("not success", [] {
        plainScreen();
        errorDialog(QStringLiteral("Some detail method wrong"), "OK");
    });
    o.insert("success", [] {
        plainScreen();
        showSuccessDialog(QStringLiteral("Updated Successfully"), "OK");
    });
    o.insert("two answers", [] {
        plainScreen();
        Globelpopup(
            QStringLiteral("Are you sure for logout"), QStringLiteral("Logout"), [] {}, "Yes", [] {}, "No");
    });
    o.insert("date", [] {
        plainScreen();
        showDatePicker(QDate(2025, 3, 5), QDate(2020, 1, 1), QDate(2030, 12, 31), [](const QDate &) {});
    });
    o.insert("time", [] {
        plainScreen();
        showTimePicker(QTime(18, 30), [](const QTime &) {});
    });
    const CustomerDocument customer{QStringLiteral("5"), "Mehta", "मेहता", "મહેતા", true};
    o.insert("customer pdf", [customer] { showCustomerPdfDialog(plainScreen(), customer); });
    o.insert("manager sheet", [customer] { showManagerSheetDialog(plainScreen(), customer); });
    const EventCardDocument event{QStringLiteral("57"), "Mehta", "मेहता", "મહેતા", true};
    o.insert("event pdf", [event] { showEventPdfDialog(plainScreen(), event); });
    o.insert("table card", [event] { showTableCardDialog(plainScreen(), event); });
    o.insert("menu card", [event] { showMenuCardDialog(plainScreen(), event); });
    o.insert("recipe row", [] { show(new itemrecipe("41", "Khaman", "ખમણ", "खमण"))->openAddSheet(); });
    o.insert("recipe copy", [] { show(new itemrecipe("41", "Khaman", "ખમણ", "खमण"))->openCopySheet(); });
    return o;
}

QHash<QString, Opener> everyDialog() {
    QHash<QString, Opener> all = openers();
    all.insert(moreOpeners());
    return all;
}

QString described(const QWidget *w) {
    return w ? QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName()
             : QStringLiteral("no focus");
}

}  // namespace

class TstDialogKeys : public QObject {
    Q_OBJECT

    ScreenFixture f;

private slots:
    void init() {
        f.start();
        storage().write("baseurl", f.svc.url("/api/"));
        // The labour list adds rows only to a list that loaded.
        f.svc.on(f.path("getLabourData"), FakeService::json(200, {{"labourdata", QJsonArray{}}}));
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
        // A dialog opened during a load gets the keys once the busy overlay goes.
        QTRY_COMPARE(Navigator::instance().dialogCount(), before + 1);
        QVERIFY(settled());
        QTRY_VERIFY(!loader().isLoading());
        QVERIFY(settled());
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
        QTRY_COMPARE(Navigator::instance().dialogCount(), before);
        QCOMPARE(pressed.count(), 1);
    }

    // While a dialog is open the keyboard stays in it: Tab and Shift+Tab go round its own shown
    // controls and come back to where they started, and keys meant for the screen behind (a
    // search field there, its F5) reach nothing there.
    void dialogsKeepTheKeyboard_data() {
        QTest::addColumn<QString>("dialog");
        QStringList names = everyDialog().keys();
        names.sort();
        for (const QString &name : names)
            QTest::newRow(qPrintable(name)) << name;
    }

    void dialogsKeepTheKeyboard() {
        QFETCH(QString, dialog);
        const int before = Navigator::instance().dialogCount();
        everyDialog().value(dialog)();
        QTRY_COMPARE(Navigator::instance().dialogCount(), before + 1);
        QTRY_VERIFY(!loader().isLoading());
        QVERIFY(settled());
        QWidget *content = Navigator::instance().topDialog();
        QVERIFY(content);

        // The screen behind has a search field and a refresh key of its own.
        QWidget *screen = Navigator::instance().topScreen();
        auto *search = new QLineEdit(screen);
        search->setObjectName(QStringLiteral("searchBehind"));
        search->setGeometry(10, 10, 200, 30);
        search->show();
        search->lower();
        int refreshed = 0;
        auto *refresh = new QShortcut(QKeySequence(Qt::Key_F5), screen);
        connect(refresh, &QShortcut::activated, this, [&refreshed] { ++refreshed; });

        // A load the dialog starts may begin after the look above; once it is over the busy veil
        // hands the keyboard back to the dialog.
        QTRY_VERIFY2(QApplication::focusWidget() && content->isAncestorOf(QApplication::focusWidget()),
                     qPrintable(described(QApplication::focusWidget())));
        QWidget *start = QApplication::focusWidget();
        for (const bool backwards : {false, true}) {
            int presses = 0;
            QStringList visited;
            do {
                if (backwards)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
                else
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QWidget *now = QApplication::focusWidget();
                visited << described(now);
                QVERIFY2(now && content->isAncestorOf(now) && now->isVisible() && !now->rect().isEmpty(),
                         qPrintable(visited.join(QStringLiteral(" > "))));
            } while (QApplication::focusWidget() != start && ++presses < 60);
            QVERIFY2(QApplication::focusWidget() == start, qPrintable(visited.join(QStringLiteral(" > "))));
        }

        // A key sent to the field behind types nothing there and hands the keys back to the dialog.
        search->setFocus();
        QTest::keyClicks(search, QStringLiteral("x "));
        QCOMPARE(search->text(), QString());
        QVERIFY2(content->isAncestorOf(QApplication::focusWidget()),
                 qPrintable(described(QApplication::focusWidget())));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        QCOMPARE(refreshed, 0);
        QCOMPARE(Navigator::instance().topDialog(), content);

        // The back key still closes the dialog from there.
        search->setFocus();
        QTest::keyClick(search, Qt::Key_Escape);
        QTRY_COMPARE(Navigator::instance().dialogCount(), before);
    }

    // The questions before a deletion and before signing out open on "No" (Enter presses it) and
    // Esc answers "No"; "Yes" stays the left button. Keys go through the window.
    void questionsOpenOnNo_data() {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("yes");
        QTest::addColumn<QString>("no");
        QTest::addColumn<int>("key");
        for (const auto &[key, keyName] :
             {std::pair{int(Qt::Key_Return), "Enter"}, std::pair{int(Qt::Key_Escape), "Esc"}}) {
            QTest::addRow("delete, %s", keyName) << "delete"
                                                 << "confirmYes"
                                                 << "confirmNo" << key;
            QTest::addRow("sign out, %s", keyName) << "sign out"
                                                   << "popupYes"
                                                   << "popupNo" << key;
        }
    }
    void questionsOpenOnNo() {
        QFETCH(QString, question);
        QFETCH(QString, yes);
        QFETCH(QString, no);
        QFETCH(int, key);
        auto *screen = plainScreen();
        int yesRuns = 0;
        if (question == QLatin1String("delete")) {
            confirmDialog([&yesRuns] { ++yesRuns; }, QStringLiteral("Are you sure for delete this event?"));
        } else {
            auto *drawer = new WidgetDrawer(screen);
            drawer->confirmSignOut();
        }
        QTRY_VERIFY(Navigator::instance().topDialog());
        QVERIFY(settled());
        QWidget *dialog = Navigator::instance().topDialog();
        auto *yesButton = dialog->findChild<QAbstractButton *>(yes);
        auto *noButton = dialog->findChild<QAbstractButton *>(no);
        QVERIFY(yesButton && noButton);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(noButton));
        QVERIFY(yesButton->mapTo(dialog, QPoint()).x() < noButton->mapTo(dialog, QPoint()).x());
        if (question == QLatin1String("sign out"))
            QObject::disconnect(yesButton, &QAbstractButton::clicked, nullptr, nullptr);  // no real sign-out
        QSignalSpy yesPressed(yesButton, &QAbstractButton::clicked);
        QTest::keyClick(f.root->windowHandle(), Qt::Key(key));
        QVERIFY(settled());
        QCOMPARE(Navigator::instance().dialogCount(), 0);
        QCOMPARE(yesPressed.count(), 0);
        QCOMPARE(yesRuns, 0);
    }

    // When a dialog closes, the focus goes back to the control of the screen that had it (the
    // SUBMIT clicked before the request's outcome dialog); when that control is gone, to the
    // screen's first field: never on along the Tab chain to a row's delete button.
    void focusGoesBackWhenADialogCloses() {
        auto *screen = plainScreen();
        auto *column = new QVBoxLayout(screen);
        auto *row = new QWidget(screen);
        row->setObjectName(QStringLiteral("row"));
        auto *rowLine = new QHBoxLayout(row);
        auto *bin = new QPushButton(QStringLiteral("Delete"), row);
        bin->setObjectName(QStringLiteral("deleteButton"));
        rowLine->addWidget(bin);
        column->addWidget(row);
        auto *field = new QLineEdit(screen);
        field->setObjectName(QStringLiteral("firstField"));
        column->addWidget(field);
        auto *submit = new QPushButton(QStringLiteral("SUBMIT"), screen);
        submit->setObjectName(QStringLiteral("submit"));
        column->addWidget(submit);
        int deletes = 0;
        connect(bin, &QPushButton::clicked, this, [&deletes] { ++deletes; });
        QVERIFY(settled());
        QTest::mouseClick(f.root->windowHandle(), Qt::LeftButton, {}, submit->mapTo(f.root.get(), QPoint(5, 5)));
        QCOMPARE(QApplication::focusWidget(), submit);

        for (const bool submitGoes : {false, true}) {
            showSuccessDialog(QStringLiteral("added Successfully"), QStringLiteral("ok"));
            QTRY_VERIFY(Navigator::instance().topDialog());
            QVERIFY(settled());
            if (submitGoes)
                submit->hide();  // the form was built again meanwhile
            QTest::keyClick(f.root->windowHandle(), Qt::Key_Return);
            QVERIFY(settled());
            QCOMPARE(Navigator::instance().dialogCount(), 0);
            QCOMPARE(QApplication::focusWidget(), submitGoes ? static_cast<QWidget *>(field) : submit);
        }
        // SUBMIT turned off while it works hands the focus on along the Tab chain (Qt's way), but a
        // dialog that closes then does not return to that place.
        submit->show();
        submit->setFocus(Qt::MouseFocusReason);
        submit->setEnabled(false);
        showSuccessDialog(QStringLiteral("added Successfully"), QStringLiteral("ok"));
        QTRY_VERIFY(Navigator::instance().topDialog());
        QVERIFY(settled());
        QTest::keyClick(f.root->windowHandle(), Qt::Key_Return);
        QVERIFY(settled());
        QCOMPARE(QApplication::focusWidget(), field);
        QTest::keyClick(f.root->windowHandle(), Qt::Key_Return);
        QCOMPARE(deletes, 0);
    }

    // Every Tab stop of every dialog shows that it has the focus: the dialog looks different
    // with the focus on it than with the focus on the veil around it.
    void everyTabStopShowsItsFocus_data() { dialogsKeepTheKeyboard_data(); }
    void everyTabStopShowsItsFocus() {
        QFETCH(QString, dialog);
        everyDialog().value(dialog)();
        QTRY_VERIFY(Navigator::instance().topDialog());
        QTRY_VERIFY(!loader().isLoading());
        QVERIFY(settled());
        QWidget *content = Navigator::instance().topDialog();
        QWidget *barrier = content->parentWidget();
        QStringList blind;
        QList<QWidget *> stops;
        QWidget *w = content;
        for (int guard = 0; guard < 10000; ++guard) {
            w = w->nextInFocusChain();
            if (!w || w == content)
                break;
            if (content->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible() &&
                !w->focusProxy() && !stops.contains(w))
                stops << w;
        }
        QVERIFY(!stops.isEmpty());
        for (QWidget *stop : std::as_const(stops)) {
            barrier->setFocus(Qt::TabFocusReason);
            QVERIFY(settled());
            const QImage unfocused = content->grab().toImage();
            stop->setFocus(Qt::TabFocusReason);
            QVERIFY(settled());
            const QImage focused = content->grab().toImage();
            if (focused == unfocused)
                blind << described(stop);
        }
        QVERIFY2(blind.isEmpty(), qPrintable(blind.join(QStringLiteral("; "))));
    }

    // Every dialog, wide and narrow, in English and Gujarati, shows all of its texts: no label
    // cut and no control outside the dialog. With ZESTIVA_SHOTS set each is photographed too.
    void dialogsShowTheirTextsWhole() {
        const auto all = openers();
        QStringList names = all.keys();
        names.sort();
        for (const QString &locale : {QStringLiteral("en_US"), QStringLiteral("gu_IN")}) {
            Translator::instance().updateLocale(locale.left(2), locale.mid(3));
            for (const int width : {1000, 700}) {
                f.root->resize(width, 700);
                for (const QString &name : names) {
                    all.value(name)();
                    QTRY_VERIFY(Navigator::instance().topDialog() && !loader().isLoading());
                    QVERIFY(settled());
                    const QString where = QStringLiteral("%1, %2, %3 px: ").arg(name, locale).arg(width);
                    const QStringList cut = clippedWidgets(Navigator::instance().topDialog());
                    QVERIFY2(cut.isEmpty(), qPrintable(where + cut.join(QStringLiteral("; "))));
                    shots::save(f.root.get(),
                                QStringLiteral("dialog_%1_%2_%3")
                                    .arg(QString(name).replace(QLatin1Char(' '), QLatin1Char('_')), locale)
                                    .arg(width));
                    while (Navigator::instance().dialogCount() > 0)
                        Navigator::instance().remove(Navigator::instance().topDialog());
                    while (Navigator::instance().depth() > 1)
                        Navigator::instance().remove(Navigator::instance().topScreen());
                    QVERIFY(settled());
                }
            }
        }
        Translator::instance().clearLocale();
    }
};

#include "support/test_env.h"
ZESTIVA_TEST_MAIN(TstDialogKeys)
#include "tst_dialog_keys.moc"
