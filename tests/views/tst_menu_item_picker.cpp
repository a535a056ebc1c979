// The Items pane of the menu editor keeps the cards it drew: a search shows again the cards it
// finds unchanged, a changed category gets a new card, and a card's "+" acts on the record the
// pane shows now (also after the lists were loaded again with new records of the same items).

#include "controllers/customer/customer_controller.h"
#include "controllers/masters/item_controller.h"
#include "controllers/network_status_controller.h"
#include "platform/registry.h"
#include "support/shots.h"
#include "support/test_env.h"
#include "views/pages/Customer/CustoEvent/EventMenu/menu_item_picker.h"

#include <QAbstractButton>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// Three categories of three items each: "Category 1" holds Paneer Tikka 1..3, and so on.
QList<Categorytwo> categories() {
    const QStringList dishes{"Paneer Tikka", "Dal Fry", "Jalebi"};
    QList<Categorytwo> out;
    int id = 1;
    for (int c = 0; c < 3; ++c) {
        Categorytwo cat;
        cat.id = c + 1;
        cat.cat_eng = QStringLiteral("Category %1").arg(c + 1);
        QList<ItemsRef> items;
        for (int i = 0; i < 3; ++i, ++id) {
            auto item = std::make_shared<Items>();
            item->id = id;
            item->name_eng = dishes.at(c) + QStringLiteral(" %1").arg(id);
            item->in_menulist = 0;
            items.append(item);
        }
        cat.items = items;
        out.append(cat);
    }
    return out;
}

}  // namespace

class MenuItemPickerTest : public QObject {
    Q_OBJECT

    std::shared_ptr<CustomerController> m_customers;
    std::unique_ptr<MenuItemPicker> m_picker;

    void load(const QList<Categorytwo> &list) {
        m_customers->allMenuCategories.assignAll(list);
        m_customers->menuCategories.assignAll(list);
        drainEvents();
    }
    QWidget *card(qint64 id) const { return m_picker->findChild<QWidget *>(QStringLiteral("pickCategory_%1").arg(id)); }
    // The cards in the pane that are shown, by object name.
    QStringList shownCards() const {
        QStringList names;
        for (QWidget *w : m_picker->findChildren<QWidget *>(QRegularExpression(QStringLiteral("^pickCategory_\\d+$"))))
            if (w->isVisibleTo(m_picker.get()))
                names << w->objectName();
        names.sort();
        return names;
    }
    void settle() { drainEvents(); }

private slots:
    void init() {
        resetState();
        m_customers = Registry::put<CustomerController>();
        auto items = Registry::put<ItemController>();
        auto network = std::make_shared<NetworkStatusController>();
        load(categories());
        m_picker = std::make_unique<MenuItemPicker>(false, m_customers, items, network, QStringLiteral("57"));
        m_picker->resize(400, 700);
        m_picker->show();
        settle();
    }
    void cleanup() {
        m_picker.reset();
        settle();
        m_customers.reset();
        Registry::reset();
    }

    // A search narrows the pane to the cards it finds; clearing it shows the very same cards
    // again (no card is drawn anew for a category that did not change).
    void searchShowsTheSameCardsAgain() {
        QPointer<QWidget> first = card(1), third = card(3);
        QVERIFY(first && third);
        m_picker->search(QStringLiteral("jal"));
        settle();
        QCOMPARE(shownCards(), QStringList{"pickCategory_3"});
        QCOMPARE(m_picker->shownRows(), (QStringList{"Category 3", "  Jalebi 7", "  Jalebi 8", "  Jalebi 9"}));
        m_picker->search(QString());
        settle();
        QCOMPARE(shownCards(), (QStringList{"pickCategory_1", "pickCategory_2", "pickCategory_3"}));
        QVERIFY(first && third);
        QCOMPARE(card(1), first.data());
        QCOMPARE(card(3), third.data());
        // One card per category, none left over from the passes before.
        QCOMPARE(m_picker->findChildren<QWidget *>(QStringLiteral("pickCategory_1")).size(), 1);
    }

    // Opening a category draws its card anew with its rows; the search then shows only the
    // matching rows of that category.
    void openCategoryShowsItsMatchingRows() {
        m_picker->toggleCategory(1);
        settle();
        QWidget *open = card(1);
        QCOMPARE(open->findChildren<QWidget *>(QRegularExpression(QStringLiteral("^pickItem_"))).size(), 3);
        m_picker->search(QStringLiteral("tikka 2"));
        settle();
        QCOMPARE(shownCards(), QStringList{"pickCategory_1"});
        QStringList rows;
        for (QWidget *row : card(1)->findChildren<QWidget *>(QRegularExpression(QStringLiteral("^pickItem_"))))
            if (row->isVisibleTo(m_picker.get()))
                rows << row->objectName();
        QCOMPARE(rows, QStringList{"pickItem_2"});
    }

    // After the lists were loaded again, "+" on a row adds the record the pane lists now.
    void pickActsOnTheRecordShownNow() {
        m_picker->toggleCategory(2);
        settle();
        load(categories());  // new records of the same items
        settle();
        ItemsRef fresh = m_customers->menuCategories().at(1).items->at(0);
        QCOMPARE(*fresh->name_eng, QStringLiteral("Dal Fry 4"));
        auto *row = card(2)->findChild<QWidget *>(QStringLiteral("pickItem_4"));
        QVERIFY(row);
        auto *plus = row->findChild<QAbstractButton *>(QStringLiteral("pickAdd"));
        QVERIFY(plus);
        plus->click();
        settle();
        QCOMPARE(fresh->in_menulist.value_or(0), 1);
    }
};

ZESTIVA_TEST_MAIN(MenuItemPickerTest)
#include "tst_menu_item_picker.moc"
