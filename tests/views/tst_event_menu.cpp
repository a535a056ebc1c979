// The event menu editor in both layouts over the fake service: the menu pane's colours, signs
// and removals, SUBMIT and its body, the back question, the Items pane's order, searches,
// picks and item edit, the title by language, and the "Add Item" form's checks and save.

#include "drawer/drawer_fixture.h"

#include "Language/otherlanguage.h"
#include "controllers/customer/customer_controller.h"
#include "platform/settings.h"
#include "support/captures.h"
#include "controllers/masters/item_controller.h"
#include "controllers/network_status_controller.h"
#include "controllers/translation_controller.h"
#include "views/pages/Customer/CustoEvent/EventMenu/add_item_in_menu.h"
#include "views/pages/Customer/CustoEvent/EventMenu/event_menu.h"
#include "views/pages/Customer/CustoEvent/EventMenu/menu_item_picker.h"
#include "views/pages/Item/item_form.h"
#include "views/themes/app_bar.h"
#include "views/widget/global_type_ahead.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_nodata.h"
#include "views/widget/global_text_field.h"

#include <QCoroTask>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// Posted events delivered, no dialog fading in.
void settle() { QVERIFY(settled()); }

QJsonObject menuItem(int itemId, int menuId, const QString &eng, const QString &hin, const QString &oth,
                     const QJsonValue &onoroff) {
    QJsonObject o{{"id", itemId},    {"itemid", itemId}, {"menuid", menuId},
                  {"name_eng", eng}, {"name_hin", hin},  {"name_oth", oth}};
    if (!onoroff.isUndefined())
        o.insert("onoroff", onoroff);
    return o;
}

// The event's menu: Jalebi saved (onoroff 1), Dhokla saved with onoroff as the text "1".
QJsonObject menuAnswer() {
    return QJsonObject{
        {"status", true},
        {"menulist",
         QJsonArray{QJsonObject{{"catid", 8},
                                {"cat_eng", "Sweets"},
                                {"cat_hin", "मिठाई"},
                                {"cat_oth", "મીઠાઈ"},
                                {"items", QJsonArray{menuItem(40, 900, "Jalebi", "जलेबी", "જલેબી", 1)}}},
                    QJsonObject{{"catid", 9},
                                {"cat_eng", "Farsan"},
                                {"cat_hin", "फरसाण"},
                                {"cat_oth", "ફરસાણ"},
                                {"items", QJsonArray{menuItem(50, 901, "Dhokla", "ढोकला", "ઢોકળા", "1")}}}}}};
}

QJsonObject pickItem(int id, const QJsonValue &eng, const QString &hin, const QString &oth, int inMenu) {
    QJsonObject o{{"id", id},
                  {"name_hin", hin},
                  {"name_oth", oth},
                  {"in_menulist", inMenu},
                  {"ing_eng", "Milk, sugar"},
                  {"ing_hin", "दूध, चीनी"},
                  {"ing_oth", "દૂધ, ખાંડ"}};
    if (!eng.isUndefined())
        o.insert("name_eng", eng);
    return o;
}

// The categories to pick from: Sweets (banana, Apple, cherry, Jalebi in the menu), Farsan
// (Paneer Tikka first, Dal Fry), Rice (Dal Fry first, Paneer Pulao), Soups (no items).
QJsonObject categoriesAnswer() {
    return QJsonObject{
        {"status", true},
        {"category",
         QJsonArray{QJsonObject{{"id", 8},
                                {"cat_eng", "Sweets"},
                                {"cat_hin", "मिठाई"},
                                {"cat_oth", "મીઠાઈ"},
                                {"items", QJsonArray{pickItem(41, "banana", "केला", "કેળું", 0),
                                                     pickItem(42, "Apple", "सेब", "સફરજન", 0),
                                                     pickItem(43, "cherry", "चेरी", "ચેરી", 0),
                                                     pickItem(40, "Jalebi", "जलेबी", "જલેબી", 1)}}},
                    QJsonObject{{"id", 9},
                                {"cat_eng", "Farsan"},
                                {"cat_hin", "फरसाण"},
                                {"cat_oth", "ફરસાણ"},
                                {"items", QJsonArray{pickItem(60, "Paneer Tikka", "पनीर टिक्का", "પનીર ટિક્કા", 0),
                                                     pickItem(61, "Dal Fry", "दाल फ्राई", "દાળ ફ્રાય", 0)}}},
                    QJsonObject{{"id", 10},
                                {"cat_eng", "Rice"},
                                {"cat_hin", "चावल"},
                                {"cat_oth", "ભાત"},
                                {"items", QJsonArray{pickItem(70, "Dal Khichdi", "दाल खिचड़ी", "દાળ ખીચડી", 0),
                                                     pickItem(71, "Paneer Pulao", "पनीर पुलाव", "પનીર પુલાવ", 0)}}},
                    QJsonObject{{"id", 11}, {"cat_eng", "Soups"}, {"cat_hin", "सूप"}, {"cat_oth", "સૂપ"}}}}};
}

}  // namespace

class TestEventMenu : public QObject {
    Q_OBJECT

    ScreenFixture f;
    std::shared_ptr<CustomerController> customers;
    std::unique_ptr<NoticeCapture> m_seen;  // what the application root shows

    const NoticeCapture &seen() const { return *m_seen; }

    // Loads the event's lists as the event card does and opens the editor.
    EventMenuEditor *open(bool wide, bool menuLoads = true, const QJsonObject &menu = menuAnswer()) {
        f.svc.on("/api/getcategorieswithitems", FakeService::json(200, QJsonObject{{"status", true}}));
        f.svc.on("/api/getItemsbymenulist", FakeService::json(200, categoriesAnswer()));
        f.svc.on("/api/getmenulist", menuLoads ? FakeService::json(200, menu) : FakeService::json(500, {}));
        f.svc.on("/api/additemsinmenu", FakeService::json(200, QJsonObject{{"status", true}}));
        f.svc.on("/api/deletemenuitem", FakeService::json(200, QJsonObject{{"status", true}}));
        customers = Registry::put<CustomerController>();
        if (!m_seen)
            m_seen = std::make_unique<NoticeCapture>();
        QCoro::waitFor(customers->getItemsbymenulist(QString("57")));
        QCoro::waitFor(customers->getmenulist(QString("57")));
        EventMenuEditor *editor = wide ? static_cast<EventMenuEditor *>(new LsEventMenu("57", "501", "Wedding", "विवाह",
                                                                                        "લગ્ન", "Mehta", "मेहता", "મહેતા"))
                                       : new EventMenu("57", "501", "Wedding", "विवाह", "લગ્ન", "Mehta", "मेहता", "મહેતા");
        Navigator::instance().push(editor);
        settle();
        return editor;
    }

    QWidget *menuRow(EventMenuEditor *e, int itemId) {
        for (QWidget *w : e->findChildren<QWidget *>(QString("menuItem_%1").arg(itemId)))
            if (!w->property("deleted").toBool())
                return w;
        return nullptr;
    }

    static void clickButton(QWidget *w) {
        QVERIFY2(w, "no such control");
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            b->click();
        else
            click(w);
        settle();
    }

    QWidget *dialogChild(const QString &name) {
        QWidget *d = Navigator::instance().topDialog();
        return d ? d->findChild<QWidget *>(name) : nullptr;
    }

    void openCategory(EventMenuEditor *e, qint64 id) {
        if (!e->picker()->isOpen(id))
            e->picker()->toggleCategory(id);
        settle();
    }

    QWidget *plusOf(EventMenuEditor *e, int itemId) {
        QWidget *row = e->picker()->findChild<QWidget *>(QString("pickItem_%1").arg(itemId));
        return row ? row->findChild<QWidget *>("pickAdd") : nullptr;
    }

    QList<QJsonObject> submittedMenu() {
        QList<QJsonObject> rows;
        for (const QJsonValue &v : f.svc.requests("/api/additemsinmenu").last().json.value("menulist").toArray())
            rows << v.toObject();
        return rows;
    }

private slots:
    void init() {
        f.start();
        storage().write("lancode", QString("gu"));
        storage().write("language", QString("ગુજરાતી"));
    }
    void cleanup() {
        Translator::instance().clearLocale();
        customers.reset();
        m_seen.reset();
        f.stop();
    }

    // ---- Menu pane ----

    void coloursAndSigns() {
        EventMenuEditor *e = open(true);
        QWidget *saved = menuRow(e, 40);
        QVERIFY(saved);
        QCOMPARE(saved->findChild<QLabel *>("menuItemName")->property("pending").toBool(), false);
        QCOMPARE(saved->findChild<QPushButton *>("removeItem")->property("sign").toString(), QString("bin"));
        // A pick shows light red with a minus sign.
        openCategory(e, 8);
        clickButton(plusOf(e, 42));
        QWidget *picked = menuRow(e, 42);
        QVERIFY(picked);
        QCOMPARE(picked->findChild<QLabel *>("menuItemName")->property("pending").toBool(), true);
        QCOMPARE(picked->findChild<QPushButton *>("removeItem")->property("sign").toString(), QString("minus"));
        f.shoot("event_menu_wide_en");
    }

    void removal_data() {
        QTest::addColumn<int>("itemId");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("sentMenuId");  // "" when nothing goes to the service
        QTest::newRow("saved, onoroff the number 1") << 40 << true << "900";
        QTest::newRow("saved, onoroff the text 1") << 50 << true << "901";
        QTest::newRow("pending: taken out locally") << 42 << true << "";
        QTest::newRow("No keeps it") << 40 << false << "";
    }
    void removal() {
        QFETCH(int, itemId);
        QFETCH(bool, confirm);
        QFETCH(QString, sentMenuId);
        EventMenuEditor *e = open(false);
        if (itemId == 42) {
            openCategory(e, 8);
            clickButton(plusOf(e, 42));
            QVERIFY(!plusOf(e, 42));
        }
        clickButton(menuRow(e, itemId)->findChild<QPushButton *>("removeItem"));
        const int loads = f.svc.count("/api/getmenulist");
        QVERIFY(Navigator::instance().topDialog());
        QCOMPARE(Navigator::instance().topDialog()->objectName(), QString("confirmDialog"));
        clickButton(dialogChild(confirm ? "confirmYes" : "confirmNo"));
        QTRY_VERIFY(!Navigator::instance().topDialog() ||
                    Navigator::instance().topDialog()->objectName() != "confirmDialog");
        if (sentMenuId.isEmpty()) {
            QCOMPARE(f.svc.count("/api/deletemenuitem"), 0);
            QCOMPARE(menuRow(e, itemId) != nullptr, !confirm);
            if (itemId == 42) {
                QTRY_VERIFY(plusOf(e, 42));  // offered for picking again
                QVERIFY(!e->findChild<QWidget *>("menuCategory_8") || customers->menulist().at(0).items->size() == 1);
            }
        } else {
            QTRY_COMPARE(f.svc.count("/api/deletemenuitem"), 1);
            QCOMPARE(QString::number(f.svc.requests("/api/deletemenuitem").first().json.value("menuid").toInt()),
                     sentMenuId);
            QTRY_VERIFY(f.svc.count("/api/getmenulist") >= loads + 1);
            QCOMPARE(f.svc.requests("/api/getmenulist").last().form.value("eventid"), QString("57"));
            QTRY_COMPARE(seen().texts(Notices::Kind::success), QStringList{"Item Delete Successfully"});
        }
    }

    void removingTheOnlyPendingItemOfACategoryDropsIt() {
        EventMenuEditor *e = open(true);
        openCategory(e, 10);
        clickButton(plusOf(e, 71));
        QVERIFY(e->findChild<QWidget *>("menuCategory_10"));
        clickButton(menuRow(e, 71)->findChild<QPushButton *>("removeItem"));
        clickButton(dialogChild("confirmYes"));
        QTRY_VERIFY(!customers->menulist().isEmpty() && customers->menulist().size() == 2);
        settle();
        for (QWidget *w : e->findChildren<QWidget *>("menuCategory_10"))
            QVERIFY(!w->isVisible());
    }

    void submitSendsTheWholeMenuAndReloads() {
        EventMenuEditor *e = open(true);
        openCategory(e, 8);
        openCategory(e, 10);
        clickButton(plusOf(e, 42));
        clickButton(plusOf(e, 70));
        const int loads = f.svc.count("/api/getmenulist");
        clickButton(e->findChild<QWidget *>("submitMenu"));
        QTRY_COMPARE(f.svc.count("/api/additemsinmenu"), 1);
        const RecordedRequest r = f.svc.requests("/api/additemsinmenu").first();
        QCOMPARE(r.json.value("evtid").toString(), QString("57"));
        QCOMPARE(r.json.value("cusid").toString(), QString("501"));
        QCOMPARE(r.json.value("userid").toString(), QString("7"));
        const QList<QJsonObject> rows = submittedMenu();
        QCOMPARE(rows, (QList<QJsonObject>{QJsonObject{{"itemid", "40"}, {"onoroff", "1"}},
                                           QJsonObject{{"itemid", "42"}, {"onoroff", "0"}},
                                           QJsonObject{{"itemid", "50"}, {"onoroff", "1"}},
                                           QJsonObject{{"itemid", "70"}, {"onoroff", "0"}}}));
        QTRY_VERIFY(f.svc.count("/api/getmenulist") >= loads + 1);
        QTRY_COMPARE(seen().texts(Notices::Kind::success), QStringList{"added Successfully"});
    }

    // A menu without items has nothing to add: SUBMIT says so and sends nothing (no empty list,
    // no "added Successfully").
    void submitOfAnEmptyMenuSendsNothing_data() {
        QTest::addColumn<bool>("wide");
        QTest::addColumn<bool>("pickAndTakeOut");
        QTest::newRow("wide, no item") << true << false;
        QTest::newRow("narrow, a pick taken out again") << false << true;
    }
    void submitOfAnEmptyMenuSendsNothing() {
        QFETCH(bool, wide);
        QFETCH(bool, pickAndTakeOut);
        showLanguage("gu");
        EventMenuEditor *e = open(wide, true, QJsonObject{{"status", true}, {"menulist", QJsonArray{}}});
        QTRY_VERIFY(customers->menulistLoaded("57"));
        if (pickAndTakeOut) {
            openCategory(e, 10);
            clickButton(plusOf(e, 71));
            QVERIFY(menuRow(e, 71));
            clickButton(menuRow(e, 71)->findChild<QPushButton *>("removeItem"));
            clickButton(dialogChild("confirmYes"));
            QTRY_VERIFY(customers->menulist().isEmpty());
        }
        auto *submit = e->findChild<QWidget *>("submitMenu");
        QVERIFY(submit && submit->isEnabled());
        clickButton(submit);
        const QString nothing = QStringLiteral("ઉમેરવા માટે કંઈ નથી: પહેલાં આઇટમ પસંદ કરો");
        QTRY_COMPARE(seen().texts(Notices::Kind::notice), QStringList{nothing});
        // The notice is told before anything could be sent: what is queued has run by now.
        drainEvents();
        QCOMPARE(f.svc.count("/api/additemsinmenu"), 0);
        QVERIFY(seen().texts(Notices::Kind::success).isEmpty());
        QVERIFY(seen().texts(Notices::Kind::failure).isEmpty());
        f.shoot(wide ? "event_menu_nothing_to_add_wide" : "event_menu_nothing_to_add_narrow");
    }

    // The menu's SUBMIT sends once: while the write waits, SUBMIT is held and a click, Enter or
    // Space on it sends nothing more.
    void submitSendsOnce() {
        EventMenuEditor *e = open(true);
        f.svc.on("/api/additemsinmenu", FakeService::json(200, QJsonObject{{"status", true}}, 1500));
        QPointer<QWidget> submit = e->findChild<QWidget *>("submitMenu");
        QVERIFY(submit && submit->isEnabled());
        click(submit);
        QTRY_COMPARE_WITH_TIMEOUT(f.svc.count("/api/additemsinmenu"), 1, 10000);
        QVERIFY(!submit || !submit->isEnabled());
        if (submit) {
            QTest::mouseClick(submit, Qt::LeftButton);
            QTest::keyClick(submit, Qt::Key_Return);
            QTest::keyClick(submit, Qt::Key_Space);
        }
        QVERIFY(!QTest::qWaitFor([this] { return f.svc.count("/api/additemsinmenu") > 1; }, 300));
        QTRY_VERIFY_WITH_TIMEOUT(!seen().texts(Notices::Kind::success).isEmpty(), 15000);
        // SUBMIT is given back once the write and the menu's reload after it are done.
        QTRY_VERIFY_WITH_TIMEOUT(submit && submit->isEnabled(), 15000);
        QCOMPARE(f.svc.count("/api/additemsinmenu"), 1);
    }

    void submitWaitsForThisEventsMenu() {
        EventMenuEditor *e = open(false, false);
        auto *submit = e->findChild<FilledButton *>("submitMenu");
        QVERIFY(!submit->isEnabled());
        e->submit();
        // Nothing goes out: a short wait for the request that would show the fault.
        QVERIFY(!QTest::qWaitFor([this] { return f.svc.count("/api/additemsinmenu") > 0; }, 30));
        // The failed load stands where the menu stands; it is not shown as an empty menu.
        QTRY_VERIFY(e->findChild<ListLoadFailed *>("menuLoadFailed"));
        QVERIFY(!e->findChild<GlobalNodata *>("menuNodata"));
        // The menu loads: SUBMIT works.
        f.svc.on("/api/getmenulist", FakeService::json(200, menuAnswer()));
        QVERIFY(QCoro::waitFor(customers->getmenulist(QString("57"))));
        QTRY_VERIFY(submit->isEnabled());
        clickButton(submit);
        QTRY_COMPARE(f.svc.count("/api/additemsinmenu"), 1);
    }

    void backQuestion_data() {
        QTest::addColumn<bool>("pick");
        QTest::addColumn<QString>("answer");  // "backNo", "backYes", "outside", "" (no question)
        QTest::addColumn<bool>("leaves");
        QTest::addColumn<int>("sent");
        QTest::newRow("nothing picked: leaves at once") << false << "" << true << 0;
        QTest::newRow("No: leaves, sends nothing") << true << "backNo" << true << 0;
        QTest::newRow("Yes: sends and stays") << true << "backYes" << false << 1;
        QTest::newRow("outside: stays, sends nothing") << true << "outside" << false << 0;
    }
    void backQuestion() {
        QFETCH(bool, pick);
        QFETCH(QString, answer);
        QFETCH(bool, leaves);
        QFETCH(int, sent);
        EventMenuEditor *e = open(false);
        QPointer<EventMenuEditor> editor(e);
        if (pick) {
            openCategory(e, 9);
            clickButton(plusOf(e, 61));
        }
        e->findChild<AppBar *>()->leadingButton()->click();
        settle();
        if (!answer.isEmpty()) {
            QVERIFY(Navigator::instance().topDialog());
            QWidget *dialog = Navigator::instance().topDialog();
            QCOMPARE(dialog->objectName(), QString("backQuestion"));
            // The question mark lies clear of the question's words.
            auto *icon = dialog->findChild<QWidget *>("backQuestionIcon");
            auto *message = dialog->findChild<QWidget *>("dialogMessage");
            QVERIFY(!QRect(icon->mapTo(dialog, QPoint()), icon->size())
                         .intersects(QRect(message->mapTo(dialog, QPoint()), message->size())));
            shots::save(Navigator::instance().routes().last(), "back_question");
            if (answer == "outside")
                QTest::mouseClick(Navigator::instance().routes().last(), Qt::LeftButton, {}, QPoint(5, 5));
            else
                clickButton(dialogChild(answer));
            settle();
        }
        QTRY_COMPARE(!editor || !Navigator::instance().routes().contains(editor.data()), leaves);
        QTRY_COMPARE(f.svc.count("/api/additemsinmenu"), sent);
        if (!leaves)
            QCOMPARE(Navigator::instance().topScreen(), static_cast<QWidget *>(editor.data()));
    }

    // ---- Items pane ----

    void itemsAreSortedByTheShownName() {
        EventMenuEditor *e = open(true);
        customers->allMenuCategories.update([](QList<Categorytwo> &l) {
            auto unnamed = std::make_shared<Items>();
            unnamed->id = 44;
            unnamed->name_hin = QString("अनाम");
            unnamed->in_menulist = 0;
            l[0].items->append(unnamed);
        });
        customers->menuCategories.assignAll(customers->allMenuCategories());
        settle();
        const QStringList rows = e->picker()->shownRows();
        QCOMPARE(rows.mid(0, 6), (QStringList{"Sweets", "  N/A", "  Apple", "  banana", "  cherry", "  Jalebi"}));
    }

    void search_data() {
        QTest::addColumn<bool>("wide");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("rows");
        const QStringList all{"Sweets", "Farsan", "Rice", "Soups"};
        QTest::newRow("narrow: matching items only")
            << false << "en_US"
            << "PAN" << QStringList{"Farsan", "  Paneer Tikka", "Rice", "  Paneer Pulao"};
        QTest::newRow("narrow: a Hindi name matches under English") << false << "en_US"
                                                                    << "केला" << QStringList{"Sweets", "  banana"};
        QTest::newRow("narrow: Gujarati interface, English query")
            << false << "gu_IN"
            << "dal" << QStringList{"ફરસાણ", "  દાળ ફ્રાય", "ભાત", "  દાળ ખીચડી"};
        QTest::newRow("wide: a match that is not the first item hides its category") << true << "en_US"
                                                                                     << "PAN" << QStringList{};
        QTest::newRow("wide: first item matches, all items shown")
            << true << "en_US"
            << "DAL" << QStringList{"Farsan", "  Dal Fry", "  Paneer Tikka", "Rice", "  Dal Khichdi", "  Paneer Pulao"};
        QTest::newRow("wide: Hindi interface")
            << true << "hi_IN"
            << "दाल" << QStringList{"फरसाण", "  दाल फ्राई", "  पनीर टिक्का", "चावल", "  दाल खिचड़ी", "  पनीर पुलाव"};
        QTest::newRow("empty text: everything") << true << "en_US"
                                                << "" << all;
    }
    void search() {
        QFETCH(bool, wide);
        QFETCH(QString, locale);
        QFETCH(QString, query);
        QFETCH(QStringList, rows);
        Translator::instance().updateLocale(locale.section('_', 0, 0), locale.section('_', 1));
        EventMenuEditor *e = open(wide);
        e->picker()->search(query);
        settle();
        QStringList shown = e->picker()->shownRows();
        if (query.isEmpty()) {
            QStringList categories;
            for (const QString &r : shown)
                if (!r.startsWith(' '))
                    categories << r;
            shown = categories;
        }
        QCOMPARE(shown, rows);
        // The clear mark brings every category back.
        e->picker()->clearSearch();
        QCOMPARE(customers->menuCategories.size(), 4);
    }

    void aPickFromANarrowSearchStaysPickedAfterClearing() {
        EventMenuEditor *e = open(false);
        e->picker()->search("cherry");
        openCategory(e, 8);
        clickButton(plusOf(e, 43));
        e->picker()->clearSearch();
        settle();
        QVERIFY(!plusOf(e, 43));
        QVERIFY(plusOf(e, 41));
        QVERIFY(menuRow(e, 43));
    }

    void aSecondPickJoinsItsCategoryAndANewCategoryGoesLast() {
        EventMenuEditor *e = open(true);
        openCategory(e, 8);
        openCategory(e, 10);
        clickButton(plusOf(e, 41));
        clickButton(plusOf(e, 70));
        QCOMPARE(customers->menulist().size(), 3);
        QCOMPARE(customers->menulist().at(0).items->size(), 2);
        QCOMPARE(customers->menulist().at(2).catid, std::optional<qint64>(10));
    }

    void editOpensTheFormOnlyAfterTheItemLoaded_data() {
        QTest::addColumn<bool>("loads");
        QTest::newRow("the item is not there: no form") << false;
        QTest::newRow("loaded: the form") << true;
    }
    void editOpensTheFormOnlyAfterTheItemLoaded() {
        QFETCH(bool, loads);
        EventMenuEditor *e = open(true);
        f.svc.on(
            "/api/getsingleitem",
            loads ? FakeService::json(
                        200, QJsonObject{{"item", QJsonArray{QJsonObject{{"id", 60}, {"name_eng", "Paneer Tikka"}}}}})
                  : FakeService::json(200, QJsonObject{{"item", QJsonArray{}}}));
        f.svc.on("/api/getallcook", FakeService::json(200, QJsonObject{{"status", true}, {"cook", QJsonArray{}}}));
        f.svc.on("/api/getallcategory", FakeService::json(200, QJsonObject{{"category", QJsonArray{}}}));
        openCategory(e, 9);
        clickButton(e->picker()->findChild<QWidget *>("pickItem_60")->findChild<QWidget *>("pickDetails"));
        QVERIFY(Navigator::instance().topDialog());
        QCOMPARE(Navigator::instance().topDialog()->findChild<QLabel *>("itemIngredients")->text(),
                 QString("Ingredients : Milk, sugar"));
        f.shoot("event_menu_details");
        clickButton(dialogChild("itemEdit"));
        QTRY_COMPARE(f.svc.count("/api/getsingleitem"), 1);
        // The form opens once the answer was read (later on a busy machine); without the item
        // it never does.
        if (loads)
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<itemForm *>(Navigator::instance().topScreen()), 5000);
        else  // a short wait for the form that would show the fault
            QVERIFY(!QTest::qWaitFor([] { return qobject_cast<itemForm *>(Navigator::instance().topScreen()); }, 300));
        auto *form = qobject_cast<itemForm *>(Navigator::instance().topScreen());
        QCOMPARE(form != nullptr, loads);
        if (form) {
            QCOMPARE(form->categoryId, QString("9"));
            QCOMPARE(form->itemId, QString("60"));
            QCOMPARE(form->nameOth, QString("પનીર ટિક્કા"));
            QVERIFY(form->ifeventmenu);
        }
    }

    void detailsLabelTheIngredientsInTheShownLanguage_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("line");
        QTest::newRow("hi") << "hi_IN"
                            << "सामग्री : दूध, चीनी";
        QTest::newRow("third language") << "gu_IN"
                                        << Otherlanguage::getText("Ingredients", QString("ગુજરાતી")) + " : દૂધ, ખાંડ";
        QTest::newRow("another language") << "mr_IN"
                                          << "Ingredients : Milk, sugar";
    }
    void detailsLabelTheIngredientsInTheShownLanguage() {
        QFETCH(QString, locale);
        QFETCH(QString, line);
        Translator::instance().updateLocale(locale.section('_', 0, 0), locale.section('_', 1));
        EventMenuEditor *e = open(true);
        openCategory(e, 9);
        clickButton(e->picker()->findChild<QWidget *>("pickItem_61")->findChild<QWidget *>("pickDetails"));
        QCOMPARE(Navigator::instance().topDialog()->findChild<QLabel *>("itemIngredients")->text(), line);
    }

    void offLineShowsInternetLost() {
        EventMenuEditor *e = open(false);
        auto network = Registry::put<NetworkStatusController>();
        network->isConnected = false;
        settle();
        QVERIFY(e->findChild<InternetLost *>("menuInternetLost"));
        QVERIFY(e->picker()->findChild<InternetLost *>("itemsInternetLost"));
        network->isConnected = true;
    }

    // ---- Title, layouts ----

    void title_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("title");
        QTest::newRow("en") << "en_US"
                            << "Wedding (Mehta)";
        QTest::newRow("hi") << "hi_IN"
                            << "विवाह(मेहता)";
        QTest::newRow("third language") << "gu_IN"
                                        << "લગ્ન(મહેતા)";
        QTest::newRow("another language") << "mr_IN"
                                          << "";
    }
    void title() {
        QFETCH(QString, locale);
        QFETCH(QString, title);
        Translator::instance().updateLocale(locale.section('_', 0, 0), locale.section('_', 1));
        EventMenuEditor *e = open(true);
        QCOMPARE(e->titleText(), title);
        QCOMPARE(e->findChild<AppBar *>()->title(), title);
        // A change of language draws the screen again, with its title.
        Translator::instance().updateLocale("hi", "IN");
        Navigator::instance().rebuildAll();
        settle();
        QCOMPARE(e->findChild<AppBar *>()->title(), QString("विवाह(मेहता)"));
        QCOMPARE(e->findChildren<QWidget *>("menuCategory_8").size(), 1);
    }

    void narrowPlusFollowsTheTab() {
        EventMenuEditor *e = open(false);
        auto *fab = e->findChild<QWidget *>("addItemFab");
        QVERIFY(!fab->isVisible());
        e->findChild<QTabBar *>("menuTabs")->setCurrentIndex(1);
        QVERIFY(fab->isVisible());
        f.shoot("event_menu_narrow_items_en");
        e->findChild<QTabBar *>("menuTabs")->setCurrentIndex(0);
        QVERIFY(!fab->isVisible());
        // A swipe to the left over the body shows "Items"; the plus follows.
        QWidget *body = e->findChild<QWidget *>("menuScroll")->parentWidget();
        const QPoint from = body->rect().center() + QPoint(120, 0);
        QTest::mousePress(body, Qt::LeftButton, {}, from);
        QTest::mouseMove(body, from - QPoint(200, 5));
        QTest::mouseRelease(body, Qt::LeftButton, {}, from - QPoint(200, 5));
        QCOMPARE(e->findChild<QTabBar *>("menuTabs")->currentIndex(), 1);
        QVERIFY(fab->isVisible());
    }

    // The menu screens in Gujarati, wide and narrow, and the add-item page show their texts
    // translated and whole; so does the narrow menu back in English.
    void screensShowTheirTextsWhole() {
        const auto check = [](const QStringList &texts) {
            const QString problems = screenProblems(Navigator::instance().top(), texts);
            QVERIFY2(problems.isEmpty(), qPrintable(problems));
        };
        Translator::instance().updateLocale("gu", "IN");
        f.root->resize(1100, 720);
        EventMenuEditor *e = open(true);
        openCategory(e, 8);
        f.shoot("event_menu_wide_gu");
        check({"લગ્ન(મહેતા)", "આઇટમ્સ", "મેનુ", "મીઠાઈ", "સફરજન", "ઢોકળા", "સબમિટ કરો"});
        Navigator::instance().back();
        f.root->resize(420, 760);
        EventMenuEditor *n = open(false);
        f.shoot("event_menu_narrow_gu");
        check({"લગ્ન(મહેતા)", "મીઠાઈ", "જલેબી", "ઢોકળા", "સબમિટ કરો"});
        n->openAddItem();
        f.shoot("add_item_in_menu_narrow_gu");
        check({"મુખ્ય સામગ્રી ઉમેરો", "બનાવનાર : N/A", "સબમિટ કરો"});
        Navigator::instance().back();
        Translator::instance().updateLocale("en", "US");
        f.shoot("event_menu_narrow_en");
        check({"Wedding (Mehta)", "Jalebi", "SUBMIT"});
    }

    // ---- Add Item ----

    void addItemChecksInOrder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cook");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("notice");
        QTest::newRow("no name") << ""
                                 << "Annapurna"
                                 << "Sweets"
                                 << "Please Enter Item Name";
        QTest::newRow("name only: the cook first") << "Kaju Katli"
                                                   << ""
                                                   << ""
                                                   << "Please Select Cook";
        QTest::newRow("no category") << "Kaju Katli"
                                     << "Annapurna"
                                     << ""
                                     << "Please Select Category";
    }
    void addItemChecksInOrder() {
        QFETCH(QString, name);
        QFETCH(QString, cook);
        QFETCH(QString, category);
        QFETCH(QString, notice);
        EventMenuEditor *e = open(true);
        e->openAddItem();
        auto *page = qobject_cast<AddItemInMenu *>(Navigator::instance().topScreen());
        QVERIFY(page);
        auto items = page->itemController();
        items->nameEngController = name;
        items->cookNameController = cook;
        items->categoryNameController = category;
        clickButton(page->findChild<QWidget *>("addItemSubmit"));
        QCOMPARE(seen().texts(Notices::Kind::notice), QStringList{notice});
        QCOMPARE(f.svc.count("/api/additem"), 0);
    }

    void fillButtonsTransliterateFromTheEnglishName() {
        qputenv("ZESTIVA_GENERATIVEKEY", "AIzaTest-key_0123456789abcdefghijklmnop");
        qputenv("ZESTIVA_GENERATIVEURL", f.svc.url("/gen/").toUtf8());
        Settings::reload();
        const QString path = "/gen/models/gemini-2.5-flash-lite:generateContent";
        const auto answer = [](const QString &text) {
            return QJsonObject{
                {"candidates",
                 QJsonArray{QJsonObject{
                     {"content", QJsonObject{{"role", "model"}, {"parts", QJsonArray{QJsonObject{{"text", text}}}}}},
                     {"finishReason", "STOP"},
                     {"index", 0}}}}};
        };
        EventMenuEditor *e = open(false);
        e->openAddItem();
        auto *page = qobject_cast<AddItemInMenu *>(Navigator::instance().topScreen());
        QVERIFY(page);
        auto items = page->itemController();
        // Nothing to fill from: nothing asked.
        click(page->findChild<QWidget *>("nameHinFill"));
        QVERIFY(!QTest::qWaitFor([&] { return f.svc.count(path) > 0; }, 30));
        // Blanks are a name here as on every other form: the fill asks for them.
        items->nameEngController = "  ";
        f.svc.queue(path, FakeService::json(200, answer("")));
        click(page->findChild<QWidget *>("nameHinFill"));
        QTRY_COMPARE(f.svc.count(path), 1);
        QTRY_VERIFY(!FillState::of(items->nameHinController).pending());
        items->nameEngController = "Khaman";
        f.svc.queue(path, FakeService::json(200, answer("खमण")));
        click(page->findChild<QWidget *>("nameHinFill"));
        QTRY_COMPARE(items->nameHinController(), QString("खमण"));
        f.svc.queue(path, FakeService::json(200, answer("ખમણ")));
        click(page->findChild<QWidget *>("nameOthFill"));
        QTRY_COMPARE(items->nameOthController(), QString("ખમણ"));
        QVERIFY(f.svc.requests(path).last().body.contains("Khaman"));
        qunsetenv("ZESTIVA_GENERATIVEKEY");
        qunsetenv("ZESTIVA_GENERATIVEURL");
        Settings::reload();
    }

private:
    // The answers the "Add Item" page reads (its two lists) and its save.
    void answerAddItem() {
        f.svc.on("/api/getallcook",
                 FakeService::json(200, QJsonObject{{"status", true},
                                                    {"cook", QJsonArray{QJsonObject{{"id", 3},
                                                                                    {"name_eng", "Annapurna"},
                                                                                    {"name_hin", "अन्नपूर्णा"},
                                                                                    {"name_oth", "અન્નપૂર્ણા"}}}}}));
        f.svc.on(
            "/api/getallcategory",
            FakeService::json(
                200,
                QJsonObject{
                    {"category",
                     QJsonArray{
                         QJsonObject{{"id", 8}, {"cat_eng", "Sweets"}, {"cat_hin", "मिठाई"}, {"cat_oth", "મીઠાઈ"}},
                         QJsonObject{{"id", 9}, {"cat_eng", "Farsan"}, {"cat_hin", "फरसाण"}, {"cat_oth", "ફરસાણ"}}}}}));
        f.svc.on("/api/additem", FakeService::json(200, QJsonObject{{"status", true}}));
    }

    // The last category and the last cook chosen through the pickers' lists of the page.
    void chooseCategoryAndCook(AddItemInMenu *page) {
        for (const char *name : {"categoryPicker", "cookPicker"}) {
            auto *picker = page->findChild<TypeAheadBase *>(name);
            picker->openList();
            QTRY_VERIFY(picker->rowCount() > 0);
            picker->chooseRow(picker->rowCount() - 1);
        }
    }

private slots:
    void addItemSavesAndTheEditorListsIt() {
        EventMenuEditor *e = open(true);
        answerAddItem();
        ItemController &c = *Registry::put<ItemController>();
        c.costBy = 1;
        e->findChild<QWidget *>("addItemButton")->setFocus();
        clickButton(e->findChild<QWidget *>("addItemButton"));
        auto *page = qobject_cast<AddItemInMenu *>(Navigator::instance().topScreen());
        QVERIFY(page);
        QCOMPARE(c.priceController(), QString("0"));
        QVERIFY(c.isItemEnabled() && !c.isDefaultAdd() && !c.isWithMaterial());
        f.shoot("add_item_in_menu_empty");
        // Pick a category and a cook through their lists.
        chooseCategoryAndCook(page);
        QCOMPARE(c.categoryNameController(), QString("Farsan"));
        QCOMPARE(c.cookNameController(), QString("Annapurna"));
        c.nameEngController = "Khaman";
        c.otherPriceController = "";
        f.shoot("add_item_in_menu_filled");
        auto *scroll = page->findChild<QScrollArea *>("addItemScroll");
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        f.shoot("add_item_in_menu_bottom");
        f.svc.on(
            "/api/getItemsbymenulist",
            FakeService::json(
                200, QJsonObject{{"status", true},
                                 {"category", QJsonArray{QJsonObject{
                                                  {"id", 9},
                                                  {"cat_eng", "Farsan"},
                                                  {"items", QJsonArray{pickItem(99, "Khaman", "खमण", "ખમણ", 0)}}}}}}));
        clickButton(page->findChild<QWidget *>("addItemSubmit"));
        QTRY_COMPARE(f.svc.count("/api/additem"), 1);
        const RecordedRequest r = f.svc.requests("/api/additem").first();
        QCOMPARE(r.form.value("category"), QString("9"));
        QCOMPARE(r.form.value("cook"), QString("3"));
        QCOMPARE(r.form.value("name_hin"), QString("Khaman"));
        QCOMPARE(r.form.value("costby"), QString("1"));
        QVERIFY(!r.form.contains("otherprice"));
        QCOMPARE(r.form.value("price"), QString("0"));
        QTRY_COMPARE(seen().texts(Notices::Kind::success), QStringList{"Added Successfully"});
        // The page stays with an emptied form; the basis stays; the editor lists the new item.
        QCOMPARE(Navigator::instance().topScreen(), static_cast<QWidget *>(page));
        QCOMPARE(c.nameEngController(), QString());
        QCOMPARE(c.costBy(), 1);
        QTRY_COMPARE(f.svc.requests("/api/getItemsbymenulist").last().form.value("eventid"), QString("57"));
        QTRY_VERIFY(e->picker()->shownRows().contains("  Khaman"));
    }
    // The Add Item page's SUBMIT sends once: while the item's write waits, SUBMIT is held and a
    // click, Enter or Space on it sends nothing more.
    void addItemSendsOnce() {
        EventMenuEditor *e = open(true);
        answerAddItem();
        f.svc.on("/api/additem", FakeService::json(200, QJsonObject{{"status", true}}, 1500));
        ItemController &c = *Registry::put<ItemController>();
        clickButton(e->findChild<QWidget *>("addItemButton"));
        auto *page = qobject_cast<AddItemInMenu *>(Navigator::instance().topScreen());
        QVERIFY(page);
        chooseCategoryAndCook(page);
        c.nameEngController = "Khaman";
        QPointer<QWidget> submit = page->findChild<QWidget *>("addItemSubmit");
        QVERIFY(submit && submit->isEnabled());
        auto *scroll = page->findChild<QScrollArea *>("addItemScroll");
        scroll->ensureWidgetVisible(submit);
        settle();
        click(submit);
        QTRY_COMPARE_WITH_TIMEOUT(f.svc.count("/api/additem"), 1, 10000);
        QVERIFY(!submit || !submit->isEnabled());
        if (submit) {
            QTest::mouseClick(submit, Qt::LeftButton);
            QTest::keyClick(submit, Qt::Key_Return);
            QTest::keyClick(submit, Qt::Key_Space);
        }
        QVERIFY(!QTest::qWaitFor([this] { return f.svc.count("/api/additem") > 1; }, 300));
        QTRY_VERIFY_WITH_TIMEOUT(!seen().texts(Notices::Kind::success).isEmpty(), 15000);
        // SUBMIT is given back once the write and the reloads after it (the items, the editor's
        // categories) are done.
        QTRY_VERIFY_WITH_TIMEOUT(submit && submit->isEnabled(), 15000);
        QCOMPARE(f.svc.count("/api/additem"), 1);
    }

    // Dishes picked in the editor (pending in the menu pane) keep their mark in the Items pane
    // through the save of a new item, which reads the categories again, and through SUBMIT; the
    // service marks only the dishes saved in the menu.
    void picksKeepTheirMarkThroughAddItemAndSubmit_data() { layoutAndLanguageRows(); }
    void picksKeepTheirMarkThroughAddItemAndSubmit() {
        QFETCH(bool, wide);
        QFETCH(QString, language);
        showLanguage(language);
        f.root->resize(wide ? 1100 : 420, 760);
        EventMenuEditor *e = open(wide);
        const QString shot = QString("menu-marks-%1-%2").arg(wide ? "wide" : "narrow", language);
        if (!wide)
            e->findChild<QTabBar *>("menuTabs")->setCurrentIndex(1);
        openCategory(e, 8);
        clickButton(plusOf(e, 42));  // Apple
        clickButton(plusOf(e, 43));  // cherry
        QVERIFY(!plusOf(e, 42) && !plusOf(e, 43) && plusOf(e, 41));

        answerAddItem();
        clickButton(e->findChild<QWidget *>(wide ? "addItemButton" : "addItemFab"));
        auto *page = qobject_cast<AddItemInMenu *>(Navigator::instance().topScreen());
        QVERIFY(page);
        chooseCategoryAndCook(page);
        Registry::put<ItemController>()->nameEngController = "Khaman";
        // The categories as the service gives them now: the new dish in Sweets, the picks unmarked.
        QJsonObject categories = categoriesAnswer();
        QJsonArray list = categories.value("category").toArray();
        QJsonObject sweets = list.at(0).toObject();
        QJsonArray sweetItems = sweets.value("items").toArray();
        sweetItems.append(pickItem(99, "Khaman", "खमण", "ખમણ", 0));
        sweets.insert("items", sweetItems);
        list[0] = sweets;
        categories.insert("category", list);
        f.svc.on("/api/getItemsbymenulist", FakeService::json(200, categories));
        const int loads = f.svc.count("/api/getItemsbymenulist");
        clickButton(page->findChild<QWidget *>("addItemSubmit"));
        QTRY_VERIFY2(f.svc.count("/api/getItemsbymenulist") == loads + 1,
                     qPrintable(seen().texts(Notices::Kind::failure).join("|")));
        QTRY_VERIFY(e->picker()->findChild<QWidget *>("pickItem_99"));
        // The success dialog answered, the page left by its back arrow.
        QTRY_VERIFY(Navigator::instance().dialogCount() > 0);
        while (Navigator::instance().dialogCount() > 0)
            QTest::keyClick(Navigator::instance().topDialog(), Qt::Key_Return);
        clickButton(page->findChild<AppBar *>()->leadingButton());
        QTRY_COMPARE(Navigator::instance().topScreen(), static_cast<QWidget *>(e));
        settle();
        drainEvents();
        f.shoot(shot + "-after-add-item");
        QVERIFY2(!plusOf(e, 42) && !plusOf(e, 43), "a pick offers \"+\" again after the reload");
        QVERIFY(plusOf(e, 41) && plusOf(e, 99));

        // SUBMIT: the menu comes back with both picks saved.
        QJsonObject menu = menuAnswer();
        QJsonArray entries = menu.value("menulist").toArray();
        QJsonObject saved = entries.at(0).toObject();
        QJsonArray savedItems = saved.value("items").toArray();
        savedItems.append(menuItem(42, 902, "Apple", "सेब", "સફરજન", 1));
        savedItems.append(menuItem(43, 903, "cherry", "चेरी", "ચેરી", 1));
        saved.insert("items", savedItems);
        entries[0] = saved;
        menu.insert("menulist", entries);
        f.svc.on("/api/getmenulist", FakeService::json(200, menu));
        clickButton(e->findChild<QWidget *>("submitMenu"));
        QTRY_COMPARE(f.svc.count("/api/additemsinmenu"), 1);
        QTRY_VERIFY(menuRow(e, 42) &&
                    !menuRow(e, 42)->findChild<QLabel *>("menuItemName")->property("pending").toBool());
        settle();
        drainEvents();
        QVERIFY2(!plusOf(e, 42) && !plusOf(e, 43), "a saved dish offers \"+\" after SUBMIT");
        f.shoot(shot + "-after-submit");
    }
};

ZESTIVA_TEST_MAIN(TestEventMenu)
#include "tst_event_menu.moc"
