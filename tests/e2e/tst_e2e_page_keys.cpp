// Every page the drawer offers, in each role, by keyboard alone, in the real application against
// the real stand-in: after a real sign-in the drawer is opened with its menu button and the
// entry chosen with Tab, Space and Enter; then Tab goes round the page. Every stop shows that it
// has the focus (the window looks different around it than with the focus elsewhere), lies on
// the page in view, is no pane that does nothing, and Tab moves on from it; Tab brings the
// bottom of every scrolling pane into view; and every control that the page's rows and buttons
// offer to the mouse at the start is among the stops. The pages come from the drawer's own
// entries for the role, not from a list of this test.
// Then an action by keys keeps the focus in place: Space on a row's switch flips that record and
// leaves the focus on the switch of the same row, also once the list was built again.

#include "app.h"
#include "platform/navigator.h"
#include "support/e2e_walk.h"
#include "support/standin_http.h"
#include "support/standin_session.h"
#include "support/test_env.h"
#include "views/themes/app_bar.h"
#include "views/themes/drawer_entries.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/card_column.h"
#include "views/widget/on_off_switch.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDeadlineTimer>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QJsonArray>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// The most Tab presses a page may take to come round (the longest sample list has fewer stops).
constexpr int kMostStops = 700;

QWidget *top() { return walk::topScreen(); }
QString nameOf(const QWidget *w) { return walk::nameOf(w); }

// A key pressed and released through the window, as the keyboard sends it; then the steps it
// queued have run and the window is at rest.
void pressKey(QWidget *window, Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    QTest::keyClick(window->windowHandle(), key, mods);
    drainEvents();
    (void)walk::waitForRest();
}

// The route the keys work on: the dialog on top, else the screen on top.
QWidget *keyRoute() {
    QWidget *dialog = Navigator::instance().topDialog();
    return dialog ? dialog : top();
}

// What the window shows around `w` (a few pixels beyond its edge, where a ring may lie).
QImage around(QWidget *w) {
    QWidget *window = w->window();
    const QRect r = QRect(w->mapTo(window, QPoint(0, 0)), w->size()).adjusted(-4, -4, 4, 4) & window->rect();
    return window->grab(r).toImage();
}

// Whether `w` draws its focus: the window around it looks different with the focus on it than
// with the focus nowhere. The focus goes back to it afterwards. A ring that follows the focus
// through posted events may come late on a busy machine: it is looked for again until it shows,
// or for a few seconds.
bool drawsFocus(QWidget *w) {
    QDeadlineTimer patience(5000);
    do {
        drainEvents();
        const QImage focused = around(w);
        w->clearFocus();
        drainEvents();
        const QImage unfocused = around(w);
        w->setFocus(Qt::TabFocusReason);
        drainEvents();
        if (focused != unfocused)
            return true;
        QTest::qWait(50);
    } while (!patience.hasExpired() && w->hasFocus());
    return false;
}

// Whether `w` shows in its window, not scrolled out of its pane: all of it, or of a control
// taller than its pane a good part.
bool inView(QWidget *w) {
    // A scrolling control shows through its viewport, which covers it.
    if (auto *pane = qobject_cast<QAbstractScrollArea *>(w))
        w = pane->viewport();
    const QRect shown = w->visibleRegion().boundingRect();
    return !shown.isEmpty() && shown.height() >= qMin(w->height(), 40) && shown.width() >= qMin(w->width(), 16);
}

// A control the mouse uses: a button, or a widget that shows the pointing hand, shown, enabled and
// taking presses.
bool offeredToTheMouse(QWidget *w) {
    if (!w->isVisible() || !w->isEnabled() || w->testAttribute(Qt::WA_TransparentForMouseEvents))
        return false;
    if (w->objectName() == QLatin1String("focusRing") || qobject_cast<QScrollBar *>(w))
        return false;
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (p->testAttribute(Qt::WA_TransparentForMouseEvents))
            return false;
    return qobject_cast<QAbstractButton *>(w) ||
           (w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor);
}

// A control whose work the keys do in its field, which is a stop itself: a field's × (select
// and delete empties it) and a picker's arrow (the down arrow opens its list).
bool doneInItsField(const QWidget *w) {
    const QString name = w->objectName();
    return w->inherits("zestiva::IconButton") ||
           (qobject_cast<const QToolButton *>(w) && name.endsWith(QLatin1String("Clear"))) ||
           (qobject_cast<const QToolButton *>(w) && name == QLatin1String("clearButton")) ||
           name == QLatin1String("typeAheadArrow");
}

// The controls of `route` that the mouse can use where the page shows at the start.
QList<QPointer<QWidget>> mouseControls(QWidget *route) {
    QList<QPointer<QWidget>> found;
    for (QWidget *w : route->findChildren<QWidget *>())
        if (offeredToTheMouse(w) && inView(w) && !doneInItsField(w))
            found << w;
    return found;
}

// Where a stop lies in a list: the list, and the stop's top and bottom in the list's content
// (the scroll position added), as the stop is reached.
struct ListPlace {
    QPointer<CardColumn> list;
    int top = 0;
    int bottom = 0;
};

ListPlace listPlace(QWidget *w) {
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (auto *list = qobject_cast<CardColumn *>(p)) {
            const int top = w->mapTo(list->viewport(), QPoint(0, 0)).y() + list->verticalScrollBar()->value();
            return {list, top, top + w->height()};
        }
    return {};
}

// The scrolling panes of `route` whose content is taller than their view.
QList<QAbstractScrollArea *> scrollingPanes(QWidget *route) {
    QList<QAbstractScrollArea *> panes;
    for (auto *pane : route->findChildren<QAbstractScrollArea *>()) {
        if (qobject_cast<QPlainTextEdit *>(pane) || qobject_cast<QTextEdit *>(pane) || !pane->isVisible())
            continue;
        if (pane->verticalScrollBar()->maximum() > 0)
            panes << pane;
    }
    return panes;
}

}  // namespace

class TestE2ePageKeys : public QObject {
    Q_OBJECT

    walk::Stage m_stage;
    MyApp *m_root = nullptr;

    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) { pressKey(m_root, k, mods); }

    // Tab (or Shift+Tab with `back`) until `target` has the focus; false when it never does.
    bool tabTo(QWidget *target, bool back = false) {
        for (int i = 0; i < kMostStops && target; ++i) {
            if (QApplication::focusWidget() == target)
                return true;
            key(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        }
        return target && QApplication::focusWidget() == target;
    }

    // Chooses the drawer's `entry` by keys from the screen on top: Tab to the app bar's menu,
    // Enter, Tab to the entry (Space on its group first when it is a closed group's member),
    // Enter. False (with the reason in `why`) when a step cannot be done.
    bool chooseByKeys(const DrawerEntry &entry, QString &why) {
        QWidget *screen = top();
        auto *host = screen ? screen->findChild<DrawerHost *>() : nullptr;
        auto *bar = screen ? screen->findChild<AppBar *>() : nullptr;
        QToolButton *menu = bar ? (bar->drawerButton() ? bar->drawerButton() : bar->leadingButton()) : nullptr;
        if (!host || !menu) {
            why = nameOf(screen) + QStringLiteral(" carries no drawer");
            return false;
        }
        if (!(host->isOpen() && host->drawer() && host->drawer()->x() == 0)) {
            if (!tabTo(menu, true)) {
                why = QStringLiteral("Shift+Tab never reaches the menu button of ") + nameOf(screen);
                return false;
            }
            key(Qt::Key_Return);
            if (!QTest::qWaitFor([host] { return host->drawer() && host->drawer()->x() == 0; }, 5000) ||
                !walk::waitForRest()) {
                why = QStringLiteral("Enter on the menu button opened no drawer");
                return false;
            }
        }
        WidgetDrawer *drawer = host->drawer();
        auto *row = drawer->findChild<QAbstractButton *>(entry.objectName());
        if (!row) {
            why = QStringLiteral("the drawer offers no ") + entry.objectName();
            return false;
        }
        if (!row->isVisibleTo(drawer)) {
            QString head = row->parentWidget()->objectName();
            head.chop(int(qstrlen("Members")));
            auto *group = drawer->findChild<QAbstractButton *>(head);
            if (!group || !tabTo(group)) {
                why = QStringLiteral("Tab never reaches the group ") + head;
                return false;
            }
            key(Qt::Key_Space);
            if (!QTest::qWaitFor([row, drawer] { return row->isVisibleTo(drawer); }, 3000)) {
                why = QStringLiteral("Space did not open the group ") + head;
                return false;
            }
        }
        if (!tabTo(row)) {
            why = QStringLiteral("Tab never reaches ") + entry.objectName();
            return false;
        }
        key(Qt::Key_Return);
        return true;
    }

    // Tab round the page on top (or its dialog): the faults found, each naming the page.
    QStringList tabRound(const QString &page) {
        QStringList faults;
        QWidget *route = keyRoute();
        const QList<QPointer<QWidget>> offered = mouseControls(route);
        const QList<QAbstractScrollArea *> panes = scrollingPanes(route);
        QHash<QAbstractScrollArea *, int> deepest;
        QList<QPointer<QWidget>> stops;
        QWidget *first = nullptr;
        QWidget *previous = QApplication::focusWidget();
        ListPlace previousPlace = previous ? listPlace(previous) : ListPlace{};
        const QString start = nameOf(previous);
        bool round = false;
        for (int i = 0; i < kMostStops; ++i) {
            key(Qt::Key_Tab);
            QWidget *now = QApplication::focusWidget();
            if (!now) {
                faults << page + QStringLiteral(": Tab left no control with the focus");
                break;
            }
            // Round once the first stop comes again (a page that reloads meanwhile may put the
            // focus back on an earlier stop: Tab goes on from there).
            if (now == first) {
                round = true;
                break;
            }
            if (!first && now != route)
                first = now;
            if (now == previous) {
                faults << page + QStringLiteral(": Tab stays in ") + nameOf(now);
                break;
            }
            // In a list Tab goes down the rows in their order and down each row's card: a stop
            // that lies wholly above the stop before it in the same list came out of order.
            const ListPlace place = listPlace(now);
            if (place.list && place.list == previousPlace.list && place.bottom <= previousPlace.top)
                faults << page + QStringLiteral(": in ") + nameOf(place.list) + QStringLiteral(", Tab goes up from ") +
                              nameOf(previous) + QStringLiteral(" to ") + nameOf(now);
            previousPlace = place;
            previous = now;
            if (now != route && !route->isAncestorOf(now)) {
                faults << page + QStringLiteral(": Tab leaves the page for ") + nameOf(now);
                break;
            }
            if (auto *pane = qobject_cast<QAbstractScrollArea *>(now);
                pane && !qobject_cast<QPlainTextEdit *>(now) && !qobject_cast<QTextEdit *>(now))
                faults << page + QStringLiteral(": ") + nameOf(now) +
                              QStringLiteral(" takes a Tab stop and does nothing");
            else if (!inView(now))
                faults << page + QStringLiteral(": ") + nameOf(now) + QStringLiteral(" has the focus out of view");
            else if (!drawsFocus(now))
                faults << page + QStringLiteral(": ") + nameOf(now) +
                              QStringLiteral(" has the focus and does not show it");
            if (!stops.contains(now))
                stops << now;
            for (QAbstractScrollArea *pane : panes)
                deepest[pane] = qMax(deepest.value(pane), pane->verticalScrollBar()->value());
        }
        QStringList sequence;
        for (const QPointer<QWidget> &w : std::as_const(stops))
            sequence << nameOf(w);
        qInfo("%s: from %s, %lld stops: %s", qPrintable(page), qPrintable(start), qsizetype(stops.size()),
              qPrintable(sequence.mid(0, 60).join(QStringLiteral(" > "))));
        if (!round && faults.isEmpty())
            faults << page + QStringLiteral(": Tab does not come round in %1 presses").arg(kMostStops);
        if (stops.isEmpty())
            faults << page + QStringLiteral(": Tab reaches no control");
        const auto reached = [&stops](QWidget *w) {
            for (const QPointer<QWidget> &s : stops)
                if (s && (s == w || w->focusProxy() == s || w->isAncestorOf(s)))
                    return true;
            // A mark of an exclusive group: Tab stops at the group's chosen mark and the arrow
            // keys move between its marks.
            if (auto *b = qobject_cast<QAbstractButton *>(w); b && b->group() && b->group()->exclusive())
                for (QAbstractButton *other : b->group()->buttons())
                    if (stops.contains(other))
                        return true;
            return false;
        };
        for (const QPointer<QWidget> &w : offered)
            if (w && !reached(w))
                faults << page + QStringLiteral(": Tab never reaches ") + nameOf(w) +
                              (w->parentWidget() ? QStringLiteral(" (in ") + nameOf(w->parentWidget()) + ')'
                                                 : QString());
        // The keyboard scrolls each pane down to its end, where its last control lies.
        for (QAbstractScrollArea *pane : panes)
            if (route->isAncestorOf(pane) && pane->verticalScrollBar()->maximum() - deepest.value(pane) > 60)
                faults << page + QStringLiteral(": Tab never shows the bottom of ") + nameOf(pane) +
                              QStringLiteral(" (%1 of %2)")
                                  .arg(deepest.value(pane))
                                  .arg(pane->verticalScrollBar()->maximum());
        return faults;
    }

private slots:
    void initTestCase() {
        // The text cursor stays on while a field has the focus: its look does not depend on the
        // moment of the picture.
        QApplication::setCursorFlashTime(0);
        m_stage.start();
    }
    void init() { m_stage.prepare(); }

    void everyPageByKeys_data() {
        QTest::addColumn<QString>("role");
        QTest::newRow("staff") << QStringLiteral("staff");
        QTest::newRow("manager") << QStringLiteral("manager");
        QTest::newRow("admin") << QStringLiteral("admin");
    }
    void everyPageByKeys() {
        QFETCH(QString, role);
        const SampleAccount &account = role == QLatin1String("staff")     ? kStaffAccount
                                       : role == QLatin1String("manager") ? kManagerAccount
                                                                          : kAdminAccount;
        MyApp root;
        m_root = &root;
        QVERIFY(walk::signInAs(root, account.mobile, account.password));
        QVERIFY(walk::waitForRest());

        QList<DrawerEntry> entries;
        for (const DrawerEntry &e : zestiva::drawerEntries(role))
            entries += e.isGroup() ? e.members : QList<DrawerEntry>{e};
        QVERIFY(entries.size() > 3);
        QStringList faults;
        QStringList pages;
        for (const DrawerEntry &e : entries) {
            const QString step = role + QStringLiteral(" ") + e.key;
            QString why;
            QPointer<QWidget> before = top();
            if (!chooseByKeys(e, why)) {
                faults << step + QStringLiteral(": ") + why;
                // Back to the dashboard, to go on with the next entry.
                walk::click(walk::openDrawer()->findChild<QWidget *>(QStringLiteral("drawer_DASHBOARD")));
                QVERIFY(walk::waitForDashboard());
                continue;
            }
            (void)QTest::qWaitFor(
                [&] {
                    return top() != before || Navigator::instance().topDialog() || e.id == DrawerEntryId::Dashboard;
                },
                15000);
            QVERIFY(walk::waitForRest());
            if (!walk::closeResultDialogs())
                faults << step + QStringLiteral(": a result dialog stayed open");
            const QString page = step + QStringLiteral(" (") + nameOf(keyRoute()) + ')';
            pages << page;
            faults += tabRound(page);
            // The rows that show once a category is chosen (ITEM MASTER) or opened (GROCERY
            // ITEM), chosen by keys, and Tab round again.
            if (const QString opener = e.id == DrawerEntryId::ItemMaster    ? QStringLiteral("category_")
                                       : e.id == DrawerEntryId::GroceryItem ? QStringLiteral("tileToggle")
                                                                            : QString();
                !opener.isEmpty()) {
                QWidget *first = nullptr;
                for (QWidget *w : top()->findChildren<QWidget *>())
                    if (!first && w->objectName().startsWith(opener) && w->isVisible())
                        first = w;
                if (!first || !tabTo(first)) {
                    faults << page + QStringLiteral(": Tab never reaches a ") + opener;
                } else {
                    key(Qt::Key_Space);
                    QVERIFY(walk::waitForRest());
                    faults += tabRound(page + QStringLiteral(" with its rows open"));
                }
            }
            // The lists a customer opens, loaded behind their pages (the customer's events, and
            // their payments where the role may see them): Enter on the first customer's card or
            // its payment button, Tab round to the list's end, Esc back.
            if (e.id == DrawerEntryId::Customer) {
                for (const QString &opener : {QStringLiteral("customerCard_"), QStringLiteral("paymentButton")}) {
                    if (opener == QLatin1String("paymentButton") && role != QLatin1String("admin"))
                        continue;
                    QPointer<QWidget> list = top();
                    QWidget *first = nullptr;
                    for (QWidget *w : list->findChildren<QWidget *>())
                        if (!first && w->objectName().startsWith(opener) && w->isVisible() && inView(w))
                            first = w;
                    if (!first || !tabTo(first)) {
                        faults << page + QStringLiteral(": Tab never reaches a ") + opener;
                        continue;
                    }
                    key(Qt::Key_Return);
                    QVERIFY2(QTest::qWaitFor([&] { return top() != list; }, 15000),
                             qPrintable(QStringLiteral("Enter on ") + opener + QStringLiteral(" opened nothing")));
                    QVERIFY(walk::waitForRest());
                    faults += tabRound(page + QStringLiteral(" > ") + nameOf(top()));
                    key(Qt::Key_Escape);
                    QVERIFY(QTest::qWaitFor([&] { return top() == list; }, 15000));
                    QVERIFY(walk::waitForRest());
                }
            }
            walk::shot(QStringLiteral("page_keys_%1_%2").arg(role, e.objectName()));
            // A dialog (the recipe reports' language) closes with Esc; a page without the drawer
            // (a report) is left with Esc, its back key.
            if (Navigator::instance().topDialog()) {
                key(Qt::Key_Escape);
                QTRY_VERIFY(!Navigator::instance().topDialog());
            }
            if (!top()->findChild<DrawerHost *>()) {
                QPointer<QWidget> page = top();
                key(Qt::Key_Escape);
                QTRY_VERIFY(top() != page);
            }
        }
        qInfo("pages walked:\n%s", qPrintable(pages.join(QLatin1Char('\n'))));
        for (const QString &fault : std::as_const(faults))
            qWarning("%s", qPrintable(fault));
        QVERIFY2(faults.isEmpty(),
                 qPrintable(
                     QStringLiteral("%1 faults (each above), the first: %2").arg(faults.size()).arg(faults.value(0))));
        m_root = nullptr;
    }

    // Admin on the lists whose rows carry a switch: Tab to the first row's switch, Space. The
    // record flips (the list is read again), and the focus stays on that row's switch, which
    // shows the new state; a second Space flips it back, the focus still in place.
    void spaceOnARowSwitchKeepsTheFocus_data() {
        QTest::addColumn<QString>("entry");
        for (const char *entry :
             {"drawer_UNIT", "drawer_MENU_CATEGORY", "drawer_EVENT_NAME", "drawer_GROCERY_CATEGORY"})
            QTest::newRow(entry) << QString::fromLatin1(entry);
    }
    void spaceOnARowSwitchKeepsTheFocus() {
        QFETCH(QString, entry);
        MyApp root;
        m_root = &root;
        QVERIFY(walk::signInWithDemo(root));
        QVERIFY(walk::waitForRest());
        const DrawerEntry *found = nullptr;
        for (const DrawerEntry &e : zestiva::drawerEntries(QStringLiteral("admin")))
            for (const DrawerEntry &m : e.isGroup() ? e.members : QList<DrawerEntry>{e})
                if (m.objectName() == entry)
                    found = findDrawerEntry(m.id);
        QVERIFY(found);
        QString why;
        QVERIFY2(chooseByKeys(*found, why), qPrintable(why));
        QTRY_VERIFY_WITH_TIMEOUT(top()->objectName() != QLatin1String("Dashboard"), 15000);
        QVERIFY(walk::waitForRest());
        QWidget *page = top();
        // The first row's switch: a switch in a list's column.
        const auto rowSwitch = [page]() -> OnOffSwitch * {
            OnOffSwitch *first = nullptr;
            int firstY = 0;
            for (auto *s : page->findChildren<OnOffSwitch *>()) {
                bool inList = false;
                for (QWidget *p = s->parentWidget(); p && !inList; p = p->parentWidget())
                    inList = qobject_cast<CardColumn *>(p) != nullptr;
                const int y = s->mapTo(page, QPoint()).y();
                if (inList && s->isVisible() && inView(s) && (!first || y < firstY)) {
                    first = s;
                    firstY = y;
                }
            }
            return first;
        };
        OnOffSwitch *toggle = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((toggle = rowSwitch()) != nullptr, 10000);
        const QString name = toggle->objectName();
        QVERIFY(!name.isEmpty());
        QVERIFY2(tabTo(toggle), qPrintable("Tab never reaches " + name));
        QVERIFY(drawsFocus(toggle));
        for (const bool flipBack : {false, true}) {
            const bool was = toggle->isOn();
            key(Qt::Key_Space);
            // A result dialog, if the page shows one, closes with Enter, as a user closes it.
            for (int i = 0; i < 3 && Navigator::instance().topDialog(); ++i)
                key(Qt::Key_Return);
            QVERIFY(walk::waitForRest());
            // The control comes back once its row is built again or the write has ended.
            QWidget *focused = nullptr;
            const auto inPlace = [&] {
                focused = QApplication::focusWidget();
                return focused && focused->objectName() == name && focused->isVisible();
            };
            QVERIFY2(
                QTest::qWaitFor(inPlace, 10000),
                qPrintable(QStringLiteral("after Space the focus is on %1, not on %2").arg(nameOf(focused), name)));
            toggle = qobject_cast<OnOffSwitch *>(focused);
            QVERIFY(toggle);
            QTRY_COMPARE_WITH_TIMEOUT(toggle->isOn(), !was, 10000);
            QVERIFY(drawsFocus(toggle));
            if (!flipBack)
                walk::shot(QStringLiteral("page_keys_switch_%1").arg(entry));
        }
        m_root = nullptr;
    }
};

ZESTIVA_TEST_MAIN(TestE2ePageKeys)
#include "tst_e2e_page_keys.moc"
