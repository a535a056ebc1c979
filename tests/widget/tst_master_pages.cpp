// The master screens driven through their widgets against the fake service: a row tap that
// loads before it edits, a cancelled delete followed by SUBMIT, the delete buttons by role, the
// labour rate fields, the search by any language, the refresh of every master list and the
// back arrow and drawer of the narrow forms. Each screen is also photographed, wide and narrow,
// in English and Gujarati, into $ZESTIVA_SHOTS (when set).

#include "Language/languages.h"
#include "controllers/masters/cook_egency_controller.h"
#include "controllers/masters/event_controller.h"
#include "platform/store.h"
#include "platform/translator.h"
#include "support/signed_in.h"
#include "base/json_reader.h"
#include "controllers/masters/category_controller.h"
#include "controllers/masters/grocery_category_controller.h"
#include "controllers/masters/unit_controller.h"
#include "views/pages/CostMaster/ls_cost_master.h"
#include "views/pages/Cook/ls_cook_agency.h"
#include "views/pages/EventName/ls_event.h"
#include "views/pages/LabourAgency/labour_form.h"
#include "views/pages/LabourAgency/labour_list.h"
#include "views/pages/LabourAgency/ls_labour.h"
#include "views/pages/GroceryCatmaster/ls_category_masterlist.h"
#include "views/pages/GroceryItemmaster/ls_grocery_item_master.h"
#include "views/pages/MenuCategory/ls_menu_category.h"
#include "views/pages/UnitMaster/ls_unit_master_list.h"
#include "views/themes/app_bar.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/card_column.h"
#include "views/widget/row_reorder.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_text_field.h"
#include "views/widget/record_list_view.h"
#include "views/widget/rounded_card.h"
#include "widget_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>

using namespace zestiva;
using namespace zestiva::test;

namespace {

QJsonObject cook(int id, const QString &eng, const QString &hin, const QString &oth, const QString &language) {
    return {{"id", id},
            {"name_eng", eng},
            {"name_hin", hin},
            {"name_oth", oth},
            {"language", language},
            {"contact", QString("98255%1").arg(id, 5, 10, QChar('0'))},
            {"isdisable", id % 3 ? 1 : 0},
            {"created_at", "2025-02-03 10:00:00"},
            {"created_by_name", "Asha Mehta"}};
}

QJsonObject answer(const QString &key, const QList<QJsonObject> &rows) {
    QJsonArray a;
    for (const auto &r : rows)
        a.append(r);
    return {{"status", true}, {key, a}};
}

const QList<QJsonObject> &cooks() {
    static const QList<QJsonObject> rows{
        cook(1, "Maharaj Rameshbhai", "महाराज रमेशभाई", "મહારાજ રમેશભાઈ", "2"),
        cook(2, "Annapurna Caterers", "अन्नपूर्णा कैटरर्स", "અન્નપૂર્ણા કેટરર્સ", "0"),
        cook(3, "Shree Jalaram Rasoi", "श्री जलाराम रसोई", "શ્રી જલારામ રસોઈ", "1"),
    };
    return rows;
}

// A move button on a card that is shown (cards of an earlier build may still await deletion).
bool visibleMoveButton(QWidget *page) {
    for (QWidget *w : page->findChildren<QWidget *>("rowUp"))
        if (w->isVisibleTo(page))
            return true;
    return false;
}

// Drops the row of `from` on the upper or lower half of the card `target` of the list `tag`.
bool dropRow(QWidget *target, const QString &tag, int from, bool lowerHalf) {
    std::unique_ptr<QMimeData> data(RowReorder::mimeFor(tag, from));
    const QPointF at(target->width() / 2.0, lowerHalf ? target->height() - 2 : 2);
    QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

// A master that reorders by dragging alone and has a photo under its names.
class PhotoMaster : public MasterPage {
public:
    static MasterScreen screen() {
        MasterScreen s;
        s.name = "photo";
        s.title = "EVENT";
        s.addTitle = "Add Event";
        s.updateTitle = "Update Event";
        s.statusPrefix = "Event is ";
        s.moveButtons = false;
        return s;
    }
    PhotoMaster() : MasterPage(screen(), freshController<EventController>()) {}
    QList<std::pair<int, int>> moves;

protected:
    QWidget *photoBox(QWidget *parent) override {
        auto *box = new QLabel("photo", parent);
        box->setFixedHeight(170);
        return box;
    }
    void moveRow(int newIndex, int oldIndex) override { moves.append({newIndex, oldIndex}); }
};

template <typename T>
T *child(QWidget *root, const QString &name) {
    T *w = root->findChild<T *>(name);
    if (!w)
        qWarning() << "no widget" << name;
    return w;
}

// A row of any master: its names under the keys every master reads them by.
QJsonObject anyMasterRow(int id, const QString &eng, const QString &hin, const QString &oth) {
    QJsonObject row{{"id", id}, {"isdisable", 1}, {"contact", "9825500001"}, {"language", "0"}};
    for (const char *prefix : {"name", "cat", "unit"}) {
        row.insert(QString(prefix) + "_eng", eng);
        row.insert(QString(prefix) + "_hin", hin);
        row.insert(QString(prefix) + "_oth", oth);
    }
    return row;
}

enum class Master {
    cook,
    labour,
    event,
    cost,
    menuCategory,
    unit,
    groceryCategory,
    labourList,
    unitList,
    groceryCategoryList,
    groceryItem
};

MasterPage *makeMaster(Master m) {
    switch (m) {
    case Master::cook:
        return new LSCookAgency;
    case Master::labour:
        return new LSLabour;
    case Master::event:
        return new LsEvent;
    case Master::cost:
        return new LSCostMaster;
    case Master::menuCategory:
        return new LSMenuCategory;
    case Master::unit:
        return new LSUnitMasterList;
    case Master::groceryCategory:
        return new LSCategoryMasterlist;
    case Master::labourList:
        return new LabourMain;
    case Master::unitList:
        return new unitMasterList;
    case Master::groceryCategoryList:
        return new CategoryMasterlist;
    case Master::groceryItem:
        return new LSGroceryItemMaster;
    }
    return nullptr;
}

}  // namespace

class TestMasterPages : public QObject {
    Q_OBJECT

    SignedIn f;
    std::unique_ptr<WidgetHost> host;

    template <typename P>
    P *open() {
        auto *page = new P();
        Navigator::instance().push(page);
        page->ensureBuilt();
        settle();
        return page;
    }

    // Presses go through the window: wait until the busy overlay of a load no longer covers it.
    void idle() { QTRY_VERIFY_WITH_TIMEOUT(!loader().isLoading() && !host->overlay->isVisible(), 15000); }

    void shoot(const QString &name) {
        if (shots::folder().isEmpty())
            return;
        for (const auto &[lang, country] : {std::pair{"en", "US"}, std::pair{"gu", "IN"}}) {
            Translator::instance().updateLocale(lang, country);
            Navigator::instance().rebuildAll();
            for (const QSize size : {QSize(1100, 760), QSize(600, 900)}) {
                host->host->resize(size);
                settle();
                shots::save(host->host, QStringLiteral("%1_%2_%3").arg(name, lang).arg(size.width()));
            }
        }
        Translator::instance().updateLocale("en", "US");
        Navigator::instance().rebuildAll();
        host->host->resize(1100, 760);
        settle();
    }

private slots:
    void init() {
        f.start();
        static const TranslationTables tables = Languages::keys();
        Translator::instance().setTables(tables);
        Translator::instance().updateLocale("en", "US");
        host = std::make_unique<WidgetHost>(QSize(1100, 760));
    }
    void cleanup() {
        host.reset();
        f.stop();
    }

    // A row tap loads first and only then edits; a delete the user cancels leaves the form, so
    // the following SUBMIT updates the record with what the form showed, never with an empty form.
    void cancelledDeleteThenSubmit() {
        f.svc.on(f.path("getallcook"), FakeService::json(200, answer("cook", cooks())));
        f.svc.on(f.path("getsinglecook"), FakeService::json(200, answer("cook", {cooks().at(2)}), 150));
        auto *page = open<LSCookAgency>();
        auto c = page->controller();
        QTRY_COMPARE(c->rows.size(), 3);
        QTRY_VERIFY(page->findChild<RoundedCard *>("cookCard_2"));
        auto *card = page->findChild<RoundedCard *>("cookCard_2");
        QCOMPARE(child<QLabel>(card, "rowSubtitle")->text(), QString("हिंदी"));
        c->nameEng = "Half typed";
        idle();
        host->click(child<QLabel>(card, "rowName"));
        // While the record loads the form is neither cleared nor in update mode, and SUBMIT waits.
        QVERIFY(c->isLoadingRecord());
        QCOMPARE(c->nameEng(), QString("Half typed"));
        QCOMPARE(child<QLabel>(page, "formTitle")->text(), QString("Add Cook"));
        QVERIFY(!child<FilledButton>(page, "submitButton")->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!c->isAdd(), 15000);
        QCOMPARE(child<QLabel>(page, "formTitle")->text(), QString("Update Cook"));
        QCOMPARE(c->nameEng(), QString("Shree Jalaram Rasoi"));
        QCOMPARE(c->languageIndex(), 1);
        QCOMPARE(child<QLabel>(page, "createdAtLine")->text(), QString("Created at : 03-02-2025"));

        // Delete another row, then No.
        QTRY_VERIFY(page->findChild<RoundedCard *>("cookCard_0"));
        idle();
        host->click(child<QWidget>(page->findChild<RoundedCard *>("cookCard_0"), "rowDelete"));
        QTRY_VERIFY(Navigator::instance().topDialog());
        host->click(child<QWidget>(Navigator::instance().topDialog(), "confirmNo"));
        QTRY_VERIFY(!Navigator::instance().topDialog());
        QCOMPARE(c->nameEng(), QString("Shree Jalaram Rasoi"));
        QCOMPARE(f.svc.count(f.path("deletecook")), 0);

        f.svc.on(f.path("updatecook"), FakeService::json(200, {{"status", true}}));
        idle();
        host->click(child<FilledButton>(page, "submitButton"));
        QTRY_COMPARE_WITH_TIMEOUT(f.svc.count(f.path("updatecook")), 1, 15000);
        const RecordedRequest sent = f.svc.requests(f.path("updatecook")).first();
        QCOMPARE(sent.form.value("cookid"), QString("3"));
        QCOMPARE(sent.form.value("name_eng"), QString("Shree Jalaram Rasoi"));
        QCOMPARE(sent.form.value("name_hin"), QString("श्री जलाराम रसोई"));
        QCOMPARE(sent.form.value("language"), QString("1"));
        QCOMPARE(sent.form.value("contact"), QString("9825500003"));
        QTRY_COMPARE_WITH_TIMEOUT(f.notices().texts(Notices::Kind::success), QStringList{"Updated Successfully"},
                                  15000);
        while (QWidget *dialog = Navigator::instance().topDialog())
            Navigator::instance().remove(dialog);
        // The form stays filled and in update mode after a successful update.
        QCOMPARE(c->nameEng(), QString("Shree Jalaram Rasoi"));
        shoot("cook_agency");
    }

    void submitTestsAndDeleteButtonsByRole_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("canDelete");
        QTest::newRow("admin") << "admin" << true;
        QTest::newRow("staff") << "staff" << true;
        QTest::newRow("manager") << "manager" << false;
    }
    void submitTestsAndDeleteButtonsByRole() {
        QFETCH(QString, role);
        QFETCH(bool, canDelete);
        storage().write("role", role);
        f.svc.on(f.path("getalllabour"), FakeService::json(200, answer("labour", {cooks().at(0), cooks().at(1)})));
        auto *page = open<LSLabour>();
        auto c = page->controller();
        QTRY_VERIFY(page->findChild<RoundedCard *>("labourCard_1"));
        QCOMPARE(bool(page->findChild<RoundedCard *>("labourCard_1")->findChild<QWidget *>("rowDelete")), canDelete);
        NoticeCapture shown;
        page->submit();
        c->nameEng = "Om Sai";
        page->submit();
        QCOMPARE(shown.texts(Notices::Kind::notice),
                 (QStringList{"Please Enter Labour Name", "Please Enter Contact Number"}));
        QCOMPARE(f.svc.count(f.path("addlabour")), 0);
        // The rate fields start at 0, in the form's order, and their × sets 0 again.
        QCOMPARE(c->procouplePrice(), QString("0"));
        c->ghatiPrice = "300";
        auto *ghati = child<GlobalTextField>(page, "ghatipriceField");
        QVERIFY(ghati->clearButton());
        ghati->clearButton()->click();
        QCOMPARE(c->ghatiPrice(), QString("0"));
        if (role == "admin")
            shoot("labour_agency");
    }

    // "+" after work further down the form: the new record's form shows from its top and what
    // is typed goes into the English name, not into the rate that had the focus.
    void addStartsAtTheFormsTop() {
        f.svc.on(f.path("getalllabour"), FakeService::json(200, answer("labour", {cooks().at(0)})));
        host->host->resize(1100, 600);
        auto *page = open<LSLabour>();
        auto c = page->controller();
        idle();
        auto *rate = child<GlobalTextField>(page, "loadingpriceField");
        QScrollArea *scroll = nullptr;
        for (QWidget *up = rate->parentWidget(); up && !scroll; up = up->parentWidget())
            scroll = qobject_cast<QScrollArea *>(up);
        QVERIFY(scroll);
        scroll->ensureWidgetVisible(rate);
        QVERIFY(scroll->verticalScrollBar()->value() > 0);
        host->click(rate->input());
        QTRY_VERIFY(rate->input()->hasFocus());
        host->click(child<QWidget>(page, "addButton"));
        QCOMPARE(scroll->verticalScrollBar()->value(), 0);
        QTest::keyClicks(QApplication::focusWidget(), "Om Sai");
        QCOMPARE(c->nameEng(), QString("Om Sai"));
        QCOMPARE(c->loadingPrice(), QString("0"));
        QVERIFY(c->isAdd());
    }

    // The narrow list's "+" opens the new record's form with the English name ready for typing.
    void narrowAddOpensWithTheFirstNameFocused() {
        f.svc.on(f.path("getalllabour"), FakeService::json(200, answer("labour", {cooks().at(0)})));
        host->host->resize(600, 900);
        auto *page = open<LabourMain>();
        auto c = page->controller();
        idle();
        host->click(child<QWidget>(page, "addButton"));
        QTRY_VERIFY(Navigator::instance().topScreen() != page);
        QWidget *form = Navigator::instance().topScreen();
        auto *name = child<GlobalTextField>(form, "nameEngField");
        QTRY_VERIFY(name->input()->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), "Om Sai");
        QCOMPARE(c->nameEng(), QString("Om Sai"));
    }

    // The open language list of the cook form: every entry, the highlighted one too, shows its
    // text in a colour apart from its background (it was white on white).
    void cookLanguageListIsReadable() {
        f.svc.on(f.path("getallcook"), FakeService::json(200, answer("cook", cooks())));
        auto *page = open<LSCookAgency>();
        idle();
        auto *box = child<QComboBox>(page, "languageBox");
        QVERIFY(box && box->count() > 1);
        box->showPopup();
        QAbstractItemView *view = box->view();
        QTRY_VERIFY(view->isVisible());
        // Highlighted as the pointer highlights it: resting over the entry.
        view->setCurrentIndex(box->model()->index(1, 0));
        const QPoint over = view->visualRect(box->model()->index(1, 0)).center();
        QTest::mouseMove(view->viewport(), over);
        QMouseEvent move(QEvent::MouseMove, over, view->viewport()->mapToGlobal(over), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &move);
        settle();
        const QImage shown = view->viewport()->grab().toImage();
        shots::save(shown, "cook_language_list");
        for (int row = 0; row < box->count(); ++row) {
            // Inside the entry's frame: its text against its fill.
            const QRect r = view->visualRect(box->model()->index(row, 0)).adjusted(3, 3, -3, -3) & shown.rect();
            QVERIFY(!r.isEmpty());
            const QColor background = shown.pixelColor(r.left(), r.center().y());
            int apart = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (std::abs(shown.pixelColor(x, y).lightness() - background.lightness()) > 60)
                        ++apart;
            QVERIFY2(apart > 20,
                     qPrintable(QStringLiteral("entry %1 (%2) unreadable").arg(row).arg(box->itemText(row))));
        }
        box->hidePopup();
    }

    // The search finds rows by any of their names; the move buttons hide while it filters.
    void searchByLanguage() {
        f.svc.on(f.path("getallevent"), FakeService::json(200, answer("event", cooks())));
        auto *page = open<LsEvent>();
        auto c = page->controller();
        auto *list = child<RecordListBase>(page, "eventList");
        QTRY_COMPARE(list->shownPositions().size(), 3);
        QVERIFY(page->findChild<RoundedCard *>("eventCard_1")->findChild<QWidget *>("rowUp"));
        list->searchText() = QString::fromUtf8("જલારામ");
        QTRY_COMPARE(list->shownPositions(), QList<int>{2});
        list->searchText() = QString::fromUtf8("अन्नपूर्णा");
        QTRY_COMPARE(list->shownPositions(), QList<int>{1});
        QTRY_VERIFY(!visibleMoveButton(page));
        list->searchText() = QString();
        QTRY_COMPARE(list->shownPositions().size(), 3);
        shoot("event_name");
    }

    // Cards that leave the view are shown again for the rows coming into it: a reused card
    // shows its new row (name, state, switch, move buttons) and its tap, switch, delete and move
    // buttons act on that row, never on the one it was built for.
    void reusedCardsActOnTheirNewRow() {
        QList<QJsonObject> many;
        for (int i = 1; i <= 60; ++i)
            many << cook(i, QString("Event %1").arg(i), QString("आयोजन %1").arg(i), QString("પ્રસંગ %1").arg(i), "0");
        f.svc.on(f.path("getallevent"), FakeService::json(200, answer("event", many)));
        f.svc.on(f.path("getsingleevent"), FakeService::json(200, answer("event", {many.at(40)})));
        f.svc.on(f.path("updateeventstatus"), FakeService::json(200, {{"status", true}}));
        f.svc.on(f.path("deleteevent"), FakeService::json(200, {{"status", true}}));
        f.svc.on(f.path("reorder_event"), FakeService::json(200, {{"status", true}}));
        auto *page = open<LsEvent>();
        auto *list = child<RecordListBase>(page, "eventList");
        QTRY_COMPARE(list->shownPositions().size(), 60);
        idle();
        CardColumn *column = list->column();
        QVERIFY(!column->card(40));
        column->scrollToRow(40);
        QTRY_VERIFY(column->card(40) && column->card(40)->isVisible());
        settle();
        QVERIFY2(column->reuseCount() > 0, "no card was reused");
        QVERIFY(column->buildCount() < 40);
        // Every card shown holds its own row's texts.
        for (int position = 0; position < 60; ++position) {
            QWidget *card = column->card(position);
            if (!card)
                continue;
            QCOMPARE(card->objectName(), QString("eventCard_%1").arg(position));
            QCOMPARE(child<QLabel>(card, "rowName")->text(), QString("Event %1").arg(position + 1));
            const bool on = (position + 1) % 3 != 0;
            QCOMPARE(child<QLabel>(card, "rowState")->text(), QString(on ? "Enable" : "Disable"));
            QCOMPARE(child<QAbstractButton>(card, "rowSwitch")->isChecked(), on);
            QVERIFY(child<QWidget>(card, "rowUp")->isEnabled());
        }
        QWidget *card = column->card(40);

        // The tap loads row 41.
        host->click(child<QLabel>(card, "rowName"));
        QTRY_COMPARE_WITH_TIMEOUT(f.svc.count(f.path("getsingleevent")), 1, 15000);
        QCOMPARE(f.svc.requests(f.path("getsingleevent")).first().json.value("eventid").toVariant().toString(),
                 QString("41"));
        idle();
        // The switch turns row 41 off.
        host->click(child<QWidget>(card, "rowSwitch"));
        QTRY_COMPARE_WITH_TIMEOUT(f.svc.count(f.path("updateeventstatus")), 1, 15000);
        const QJsonObject status = f.svc.requests(f.path("updateeventstatus")).first().json;
        QCOMPARE(status.value("eventid").toVariant().toString(), QString("41"));
        QCOMPARE(status.value("isdisable").toVariant().toString(), QString("0"));
        idle();
        // The patched list keeps the row in view.
        QTRY_VERIFY(column->card(40));
        // The move button moves row 41 (position 40) up.
        host->click(child<QWidget>(column->card(40), "rowUp"));
        QTRY_COMPARE_WITH_TIMEOUT(f.svc.count(f.path("reorder_event")), 1, 15000);
        const QJsonObject moved = f.svc.requests(f.path("reorder_event")).first().json;
        QCOMPARE(moved.value("oldIndex").toString(), QString("40"));
        QCOMPARE(moved.value("newIndex").toString(), QString("39"));
        idle();
        // The delete asks, then deletes row 41.
        QTRY_VERIFY(column->card(40));
        host->click(child<QWidget>(column->card(40), "rowDelete"));
        QTRY_VERIFY(Navigator::instance().topDialog());
        host->click(child<QWidget>(Navigator::instance().topDialog(), "confirmYes"));
        QTRY_COMPARE_WITH_TIMEOUT(f.svc.count(f.path("deleteevent")), 1, 15000);
        QCOMPARE(f.svc.requests(f.path("deleteevent")).first().json.value("eventid").toVariant().toString(),
                 QString("41"));
        while (QWidget *dialog = Navigator::instance().topDialog())
            Navigator::instance().remove(dialog);
        idle();

        // A search shows the found rows on cards without move buttons, and their names only.
        list->searchText() = QString::fromUtf8("પ્રસંગ 5");
        QTRY_COMPARE(list->shownPositions().size(), 11);  // 5 and 50..59, now at 49..58 after the delete
        settle();
        for (QWidget *shown : column->builtCards()) {
            QVERIFY(!shown->findChild<QWidget *>("rowUp"));
            QVERIFY(child<QLabel>(shown, "rowName")->text().startsWith("Event 5"));
        }
        list->searchText() = QString::fromUtf8("પ્રસંગ 55");
        QTRY_COMPARE(list->shownPositions().size(), 1);
        QTRY_VERIFY(column->card(0));
        QCOMPARE(child<QLabel>(column->card(0), "rowName")->text(), QString("Event 55"));
        list->searchText() = QString();
        QTRY_COMPARE(list->shownPositions().size(), 59);
        QTRY_VERIFY(column->card(0));
        settle();
        for (QWidget *shown : column->builtCards())
            QVERIFY(shown->findChild<QWidget *>("rowUp"));
    }

    // A row dragged onto another card sends the positions the list reports (a row moved down is
    // reported one beyond its place, and the request takes one off); a drop on its own place
    // sends nothing, and while a search filters the list no drop is taken.
    void dragReorderSendsListPositions_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("onto");
        QTest::addColumn<bool>("lowerHalf");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("oldIndex");  // empty: nothing is sent
        QTest::addColumn<QString>("newIndex");
        QTest::newRow("first below the last") << 0 << 2 << true << ""
                                              << "0"
                                              << "2";
        QTest::newRow("first above the last") << 0 << 2 << false << ""
                                              << "0"
                                              << "1";
        QTest::newRow("last above the first") << 2 << 0 << false << ""
                                              << "2"
                                              << "0";
        QTest::newRow("onto itself") << 1 << 1 << true << ""
                                     << ""
                                     << "";
        QTest::newRow("just below its upper neighbour") << 1 << 0 << true << ""
                                                        << ""
                                                        << "";
        QTest::newRow("while searching") << 0 << 2 << true << "a"
                                         << ""
                                         << "";
    }
    void dragReorderSendsListPositions() {
        QFETCH(int, from);
        QFETCH(int, onto);
        QFETCH(bool, lowerHalf);
        QFETCH(QString, search);
        QFETCH(QString, oldIndex);
        QFETCH(QString, newIndex);
        f.svc.on(f.path("getalllabour"), FakeService::json(200, answer("labour", cooks())));
        f.svc.on(f.path("reorder_labour"), FakeService::json(200, {{"status", true}}));
        auto *page = open<LSLabour>();
        auto *list = child<RecordListBase>(page, "labourList");
        QTRY_COMPARE(list->shownPositions().size(), 3);
        list->searchText() = search;
        settle();
        QTRY_VERIFY(page->findChild<RoundedCard *>(QString("labourCard_%1").arg(onto)));
        idle();
        const int loads = f.svc.count(f.path("getalllabour"));
        const bool taken =
            dropRow(page->findChild<RoundedCard *>(QString("labourCard_%1").arg(onto)), "labour", from, lowerHalf);
        QCOMPARE(taken, search.isEmpty());
        if (oldIndex.isEmpty()) {
            settle();
            QCOMPARE(f.svc.count(f.path("reorder_labour")), 0);
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(f.svc.count(f.path("reorder_labour")), 1, 15000);
        const QJsonObject sent = f.svc.requests(f.path("reorder_labour")).first().json;
        QCOMPARE(sent.value("oldIndex").toString(), oldIndex);
        QCOMPARE(sent.value("newIndex").toString(), newIndex);
        // The new order comes from the service: the list is loaded again.
        QTRY_COMPARE_WITH_TIMEOUT(f.svc.count(f.path("getalllabour")), loads + 1, 15000);
    }

    // The hooks of a master page: the photo box sits under the three names and above the
    // switch; a master that reorders by dragging alone shows no move buttons, and a drop goes to
    // its own move.
    void photoAndDragOnlyHooks() {
        f.svc.on(f.path("getallevent"), FakeService::json(200, answer("event", cooks())));
        auto *page = new PhotoMaster;
        Navigator::instance().push(page);
        page->ensureBuilt();
        settle();
        auto *list = child<RecordListBase>(page, "photoList");
        QTRY_COMPARE(list->shownPositions().size(), 3);
        QWidget *photo = child<QWidget>(page, "photoBox");
        QVERIFY(photo && photo->isVisible());
        const auto top = [page](const char *name) { return child<QWidget>(page, name)->mapTo(page, QPoint()).y(); };
        QVERIFY(top("nameOthField") < top("photoBox"));
        QVERIFY(top("photoBox") < top("formSwitch"));
        QTRY_VERIFY(page->findChild<RoundedCard *>("photoCard_2"));
        QVERIFY(!visibleMoveButton(page));
        QVERIFY(dropRow(page->findChild<RoundedCard *>("photoCard_2"), "photo", 0, true));
        QCOMPARE(page->moves, (QList<std::pair<int, int>>{{3, 0}}));
    }

    // The narrow labour pages: the list's search looks into all three names in any letter case;
    // "+" opens the form, whose contact takes ten digits only; an add sends the rates in the
    // request's order and the list then replaces every screen. A row opens its agency's form
    // only once the agency loaded, titled with its name and showing the audit rows.
    void narrowLabourPages() {
        QJsonObject loaded = cooks().at(1);
        loaded.insert("waiterprice", 450);
        loaded.insert("updated_at", "2025-03-04T08:00:00");
        loaded.insert("updated_by_name", "Ravi Patel");
        f.svc.on(f.path("getalllabour"), FakeService::json(200, answer("labour", cooks())));
        f.svc.on(f.path("getsinglelabour"), FakeService::json(200, answer("labour", {loaded}), 150));
        f.svc.on(f.path("addlabour"), FakeService::json(200, {{"status", true}}));
        host->host->resize(600, 900);
        auto *page = open<LabourMain>();
        auto c = page->controller();
        auto *list = child<RecordListBase>(page, "labourList");
        QTRY_COMPARE(list->shownPositions().size(), 3);
        c->labourSearch = "MAHARAJ";
        QTRY_COMPARE(list->shownPositions(), QList<int>{0});
        c->labourSearch = QString::fromUtf8("कैटरर्स");
        QTRY_COMPARE(list->shownPositions(), QList<int>{1});
        c->labourSearch = QString();
        QTRY_COMPARE(list->shownPositions().size(), 3);

        // A row: the form opens once the agency loaded.
        idle();
        host->click(child<QLabel>(page->findChild<RoundedCard *>("labourCard_1"), "rowName"));
        QCOMPARE(Navigator::instance().topScreen(), page);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<LabourForm *>(Navigator::instance().topScreen()), 15000);
        auto *edit = qobject_cast<LabourForm *>(Navigator::instance().topScreen());
        edit->ensureBuilt();
        settle();
        QCOMPARE(c->nameEng(), QString("Annapurna Caterers"));
        QCOMPARE(c->waiterPrice(), QString("450"));
        QCOMPARE(c->mtPrice(), QString("0"));
        QVERIFY(edit->findChild<AppBar *>()->title() == QString("Annapurna Caterers"));
        QVERIFY(child<QLabel>(edit, "updatedByLine")->isVisible());
        QCOMPARE(child<QLabel>(edit, "updatedByLine")->text(), QString("Updated by : Ravi Patel"));
        QCOMPARE(child<QLabel>(edit, "updatedAtLine")->text(), QString("Updated at : 04-03-2025"));
        shoot("labour_form_update");
        // The form's bar leads back to the list and opens the drawer from its end.
        auto *drawer = edit->findChild<DrawerHost *>();
        QVERIFY(drawer);
        host->click(child<QWidget>(edit, "appBarDrawer"));
        QTRY_VERIFY(drawer->isOpen());
        drawer->close();
        QTRY_VERIFY(!drawer->isVisible());
        QWidget *back = edit->findChild<AppBar *>()->leadingButton();
        QVERIFY(back);
        host->click(back);
        QTRY_COMPARE(Navigator::instance().topScreen(), page);
        settle();

        // "+": an empty form in add mode.
        idle();
        host->click(child<QWidget>(page, "addButton"));
        auto *form = qobject_cast<LabourForm *>(Navigator::instance().topScreen());
        QVERIFY(form);
        form->ensureBuilt();
        settle();
        QCOMPARE(c->nameEng(), QString());
        QVERIFY(!child<QLabel>(form, "createdAtLine")->isVisible());
        c->nameEng = "Om Sai Staff";
        auto *contact = child<GlobalTextField>(form, "contactField");
        contact->setFocus();
        QTest::keyClicks(contact->input(), "98a2550012345");
        QCOMPARE(c->contact(), QString("9825500123"));
        c->waiterPrice = "550.50";
        c->procouplePrice = "1200";
        c->loadingPrice = "300";
        shoot("labour_form_add");
        idle();
        form->submit();
        QTRY_COMPARE_WITH_TIMEOUT(f.svc.count(f.path("addlabour")), 1, 15000);
        const RecordedRequest sent = f.svc.requests(f.path("addlabour")).first();
        QList<QString> keys;
        for (const auto &item : QUrlQuery(QString::fromUtf8(sent.body)).queryItems())
            keys << item.first;
        QCOMPARE(keys.mid(0, 5), (QList<QString>{"userid", "name_eng", "name_hin", "name_oth", "contact"}));
        QCOMPARE(keys.mid(15, 4), (QList<QString>{"procouple", "procoupleprice", "localstaff", "localstaffprice"}));
        QCOMPARE(keys.last(), QString("isdisable"));
        QCOMPARE(sent.form.value("name_hin"), QString("Om Sai Staff"));
        QCOMPARE(sent.form.value("contact"), QString("9825500123"));
        QCOMPARE(sent.form.value("waiterprice"), QString("550.50"));
        QCOMPARE(sent.form.value("procoupleprice"), QString("1200"));
        QCOMPARE(sent.form.value("procouple"), QString("0"));
        QCOMPARE(sent.form.value("mtprice"), QString("0"));
        // After the add the list is the only screen, the add's notice open above it.
        QTRY_VERIFY_WITH_TIMEOUT(Navigator::instance().routeNames() == (QStringList{"LabourMain", "showSuccessDialog"}),
                                 15000);
        QCOMPARE(f.notices().texts(Notices::Kind::success), QStringList{trKey("added Successfully")});
        shoot("labour_list");
    }

    // After an update the cook list jumps near its top once the reloaded rows are laid out.
    void cookUpdateScrollsTheList() {
        QList<QJsonObject> many;
        for (int i = 1; i <= 30; ++i)
            many << cook(i, QString("Cook %1").arg(i), "", "", "0");
        f.svc.on(f.path("getallcook"), FakeService::json(200, answer("cook", many)));
        f.svc.on(f.path("updatecook"), FakeService::json(200, {{"status", true}}));
        auto *page = open<LSCookAgency>();
        auto *list = child<RecordListBase>(page, "cookList");
        QTRY_COMPARE(list->shownPositions().size(), 30);
        idle();
        QScrollBar *bar = list->column()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 300);
        bar->setValue(300);
        auto c = page->controller();
        c->nameEng = "Cook 2";
        c->contact = "9825500002";
        QVERIFY(QCoro::waitFor(c->updateCook("2")));
        QTRY_COMPARE(bar->value(), 10);
        QCOMPARE(c->nameEng(), QString("Cook 2"));  // the form keeps its values
    }

    // Every master on the shared page: the search finds a row by each of its three names (letter
    // case aside), a row's tap loads its record into the form, and in a narrow window the form
    // sits below the list (the grocery categories' wide page keeps it beside).
    void everyMasterSearchesOpensAndStacks_data() {
        QTest::addColumn<int>("master");
        QTest::addColumn<QString>("operation");  // getall<operation>, getsingle<operation>
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("row");  // the objectName of the second row's card
        QTest::addColumn<bool>("stacks");
        QTest::newRow("cook") << int(Master::cook) << "cook"
                              << "cook"
                              << "cookCard_1" << true;
        QTest::newRow("labour") << int(Master::labour) << "labour"
                                << "labour"
                                << "labourCard_1" << true;
        QTest::newRow("event") << int(Master::event) << "event"
                               << "event"
                               << "eventCard_1" << true;
        QTest::newRow("cost") << int(Master::cost) << "costmaster"
                              << "category"
                              << "costCard_1" << true;
        QTest::newRow("menu category") << int(Master::menuCategory) << "category"
                                       << "category"
                                       << "categoryRow_2" << true;
        QTest::newRow("unit") << int(Master::unit) << "unit"
                              << "unit"
                              << "unitRow_2" << true;
        QTest::newRow("grocery category") << int(Master::groceryCategory) << "gcategory"
                                          << "g_category"
                                          << "categoryRow_2" << false;
    }
    void everyMasterSearchesOpensAndStacks() {
        QFETCH(int, master);
        QFETCH(QString, operation);
        QFETCH(QString, key);
        QFETCH(QString, row);
        QFETCH(bool, stacks);
        const QJsonObject banana = anyMasterRow(2, "Banana", QString::fromUtf8("केला"), QString::fromUtf8("કેળું"));
        f.svc.on(
            f.path("getall" + operation),
            FakeService::json(
                200, answer(key, {anyMasterRow(1, "Mango", QString::fromUtf8("आम"), QString::fromUtf8("કેરી")), banana,
                                  anyMasterRow(3, "Grapes", QString::fromUtf8("अंगूर"), QString::fromUtf8("દ્રાક્ષ"))})));
        f.svc.on(f.path("getsingle" + operation), FakeService::json(200, answer(key, {banana})));
        MasterPage *page = makeMaster(Master(master));
        Navigator::instance().push(page);
        page->ensureBuilt();
        auto c = page->masterController();
        auto *list = page->findChild<RecordListBase *>();
        QVERIFY(list);
        const auto shownIds = [&] {
            QStringList ids;
            for (int position : list->shownPositions())
                ids << json::idText(c->rows.at(position).value("id"));
            return ids;
        };
        QTRY_COMPARE(shownIds().size(), 3);

        auto *search = child<GlobalTextField>(page, "searchField");
        for (const QString &name : {QString::fromUtf8("केला"), QString::fromUtf8("કેળ"), QString("BANANA")}) {
            // Typed as an input method commits it (Devanagari and Gujarati have no keys here).
            search->input()->setFocus();
            QInputMethodEvent typed;
            typed.setCommitString(name);
            QCoreApplication::sendEvent(search->input(), &typed);
            QTRY_COMPARE(shownIds(), QStringList{"2"});
            search->clearButton()->click();
            QTRY_COMPARE(shownIds().size(), 3);
        }

        // The tap, through the window, on the row's card.
        QTRY_VERIFY(page->findChild<QWidget *>(row) && page->findChild<QWidget *>(row)->isVisible());
        idle();
        QWidget *card = page->findChild<QWidget *>(row);
        QWidget *name = card->findChild<QWidget *>("rowName");
        host->click(name ? name : card);
        QTRY_COMPARE_WITH_TIMEOUT(f.svc.count(f.path("getsingle" + operation)), 1, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!c->isAdd(), 15000);
        QCOMPARE(c->editId(), QString("2"));
        QCOMPARE(c->nameEng(), QString("Banana"));

        // Wide, the form is beside the list; narrow, below it (the grocery categories' still beside).
        const auto formBeside = [&] {
            const QRect rows(list->mapTo(page, QPoint()), list->size());
            return child<QWidget>(page, "submitButton")->mapTo(page, QPoint()).x() > rows.right();
        };
        QVERIFY(formBeside());
        host->host->resize(600, 900);
        QTRY_COMPARE(formBeside(), !stacks);
    }

    // Every master list, wide and narrow, flat rows or cards, has the card lists' refresh: its
    // button, beside the search box, and F5 each read the list from the service once more, and
    // the rows the service holds then show.
    void everyMasterListRefreshes_data() {
        QTest::addColumn<int>("master");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("narrow");
        QTest::newRow("cook") << int(Master::cook) << "getallcook"
                              << "cook" << false;
        QTest::newRow("labour") << int(Master::labour) << "getalllabour"
                                << "labour" << false;
        QTest::newRow("labour, narrow list") << int(Master::labourList) << "getalllabour"
                                             << "labour" << true;
        QTest::newRow("event") << int(Master::event) << "getallevent"
                               << "event" << false;
        QTest::newRow("cost") << int(Master::cost) << "getallcostmaster"
                              << "category" << false;
        QTest::newRow("menu category") << int(Master::menuCategory) << "getallcategory"
                                       << "category" << false;
        QTest::newRow("unit") << int(Master::unit) << "getallunit"
                              << "unit" << false;
        QTest::newRow("unit, narrow list") << int(Master::unitList) << "getallunit"
                                           << "unit" << true;
        QTest::newRow("grocery category") << int(Master::groceryCategory) << "getallgcategory"
                                          << "g_category" << false;
        QTest::newRow("grocery category, narrow list") << int(Master::groceryCategoryList) << "getallgcategory"
                                                       << "g_category" << true;
        QTest::newRow("grocery item") << int(Master::groceryItem) << "getcategorieswithgitems"
                                      << "category" << false;
    }
    void everyMasterListRefreshes() {
        QFETCH(int, master);
        QFETCH(QString, operation);
        QFETCH(QString, key);
        QFETCH(bool, narrow);
        const QString path = f.path(operation);
        const QJsonObject mango = anyMasterRow(1, "Mango", QString::fromUtf8("आम"), QString::fromUtf8("કેરી"));
        const QJsonObject banana = anyMasterRow(2, "Banana", QString::fromUtf8("केला"), QString::fromUtf8("કેળું"));
        f.svc.on(path, FakeService::json(200, answer(key, {mango, banana})));
        if (narrow)
            host->host->resize(600, 900);
        MasterPage *page = makeMaster(Master(master));
        Navigator::instance().push(page);
        page->ensureBuilt();
        auto *list = page->findChild<RecordListBase *>();
        QVERIFY(list);
        QTRY_COMPARE_WITH_TIMEOUT(list->shownPositions().size(), 2, 15000);
        idle();
        const int loads = f.svc.count(path);

        // The service now holds a third row.
        f.svc.on(path, FakeService::json(200, answer(key, {mango, banana,
                                                           anyMasterRow(3, "Grapes", QString::fromUtf8("अंगूर"),
                                                                        QString::fromUtf8("દ્રાક્ષ"))})));
        QToolButton *refresh = list->refreshButton();
        QVERIFY(refresh->isVisible());
        // Beside the search box, on its line.
        auto *search = child<GlobalTextField>(page, "searchField");
        QVERIFY(search && search->isVisible());
        const QRect searchAt(search->mapTo(page, QPoint()), search->size());
        const QPoint refreshAt = refresh->mapTo(page, refresh->rect().center());
        QVERIFY(refreshAt.y() > searchAt.top() && refreshAt.y() < searchAt.bottom());
        QVERIFY(refreshAt.x() > searchAt.right());
        host->click(refresh);
        QTRY_COMPARE_WITH_TIMEOUT(f.svc.count(path), loads + 1, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(list->shownPositions().size(), 3, 15000);

        idle();
        host->host->activateWindow();
        QTest::keyClick(host->host->windowHandle(), Qt::Key_F5);
        QTRY_COMPARE_WITH_TIMEOUT(f.svc.count(path), loads + 2, 15000);
        idle();
        QCOMPARE(f.svc.count(path), loads + 2);  // one read for each press
        if (Master(master) == Master::menuCategory || Master(master) == Master::unit ||
            Master(master) == Master::unitList || Master(master) == Master::groceryItem)
            shoot(QStringLiteral("refresh_%1").arg(page->objectName()));
    }

    // The narrow form of a master, opened by the "+" of its narrow list: its app bar leads back
    // to the list, and the forms that carry the navigation drawer (labour agencies, units) have
    // its button beside, which opens it; the grocery category form has none.
    void everyMasterFormLeadsBackAndCarriesItsDrawer_data() {
        QTest::addColumn<int>("master");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("addName");
        QTest::addColumn<QString>("formName");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("drawer");
        QTest::newRow("labour") << int(Master::labourList) << "getalllabour"
                                << "addButton"
                                << "LabourForm"
                                << "Add Labour" << true;
        QTest::newRow("unit") << int(Master::unitList) << "getallunit"
                              << "addUnitButton"
                              << "unitMasterForm"
                              << "Add Unit Master" << true;
        QTest::newRow("grocery category") << int(Master::groceryCategoryList) << "getallgcategory"
                                          << "addCategoryButton"
                                          << "CategoryMasterForm"
                                          << "Add Grocery Category" << false;
    }
    void everyMasterFormLeadsBackAndCarriesItsDrawer() {
        QFETCH(int, master);
        QFETCH(QString, operation);
        QFETCH(QString, addName);
        QFETCH(QString, formName);
        QFETCH(QString, title);
        QFETCH(bool, drawer);
        f.svc.on(f.path(operation), FakeService::json(200, {{"status", true}}));
        host->host->resize(600, 900);
        MasterPage *list = makeMaster(Master(master));
        Navigator::instance().push(list);
        list->ensureBuilt();
        QTRY_VERIFY_WITH_TIMEOUT(f.svc.count(f.path(operation)) >= 1, 15000);
        settle();
        idle();
        host->click(child<QWidget>(list, addName));
        QTRY_COMPARE(Navigator::instance().topScreen()->objectName(), formName);
        auto *form = qobject_cast<Page *>(Navigator::instance().topScreen());
        QVERIFY(form);
        form->ensureBuilt();
        settle();
        auto *bar = form->findChild<AppBar *>();
        QVERIFY(bar);
        QCOMPARE(bar->title(), trKey(title));
        QVERIFY(bar->leadingButton());
        QVERIFY(bar->leadingButton()->property(Navigator::backControlProperty).toBool());
        QCOMPARE(bool(bar->drawerButton()), drawer);
        QCOMPARE(bool(form->findChild<DrawerHost *>()), drawer);
        if (drawer) {
            auto *drawerHost = form->findChild<DrawerHost *>();
            host->click(bar->drawerButton());
            QTRY_VERIFY(drawerHost->isOpen() && drawerHost->drawer());
            settle();
            if (!shots::folder().isEmpty())
                shots::save(host->host, "drawer_over_" + formName);
            drawerHost->close();
            QTRY_VERIFY(!drawerHost->isVisible());
        }
        shoot("form_" + formName);  // (builds the page again)
        bar = form->findChild<AppBar *>();
        host->click(bar->leadingButton());
        QTRY_COMPARE(Navigator::instance().topScreen(), list);
    }

    void costMasterOffersNoReorder() {
        QList<QJsonObject> rows;
        for (const QJsonObject &r : cooks())
            rows << QJsonObject{{"id", r["id"]},
                                {"cat_eng", r["name_eng"]},
                                {"cat_hin", r["name_hin"]},
                                {"cat_oth", r["name_oth"]},
                                {"isdisable", r["isdisable"]}};
        f.svc.on(f.path("getallcostmaster"), FakeService::json(200, answer("category", rows)));
        storage().write("role", "manager");
        auto *page = open<LSCostMaster>();
        QTRY_VERIFY(page->findChild<RoundedCard *>("costCard_1"));
        auto *card = page->findChild<RoundedCard *>("costCard_1");
        QVERIFY(!card->findChild<QWidget *>("rowUp"));
        QVERIFY(card->findChild<QWidget *>("rowDelete"));  // every role deletes cost heads
        QVERIFY(!child<QLabel>(page, "updatedAtLine")->isVisible());
        shoot("cost_master");
    }
};

#include "support/test_env.h"
ZESTIVA_TEST_MAIN(TestMasterPages)
#include "tst_master_pages.moc"
