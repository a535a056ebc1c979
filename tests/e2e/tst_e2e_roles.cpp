// Each role walks the screens it is offered in the real application against the real stand-in:
// staff, a manager and an administrator sign in, open every entry of their drawer, every button
// of an event card on the day list and on the customer's events page, the item form and the
// add-item page of the event's menu with their Menu Category lists, and every button of the
// customer card. No request of theirs may be refused for the role (403) or fail inside the
// service (500), every event form they reach shows the stored event, not defaults, and the event
// card's pages that carry the navigation drawer open it.

#include "app.h"
#include "support/scripted_desktop.h"
#include "platform/global_loader.h"
#include "platform/navigator.h"
#include "support/e2e_walk.h"
#include "support/standin_http.h"
#include "support/standin_session.h"
#include "support/test_env.h"
#include "controllers/customer/customer_controller.h"
#include "views/pages/Dashboard/dashboard.h"
#include "views/themes/drawer_entries.h"
#include "views/widget/global_text_field.h"
#include "views/widget/global_type_ahead.h"
#include "views/widget/card_column.h"
#include "views/widget/month_calendar.h"
#include "views/widget/picker_field.h"
#include "views/themes/app_bar.h"
#include "views/themes/widget_drawer.h"
#include "utils/name_by_language.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// The sample event every form is checked against: a confirmed wedding with a manager, notes for
// the customer, the cook and the labour, and a venue.
const QString kCustomer = QStringLiteral("Priya Desai");
const QString kEventType = QStringLiteral("Wedding");

QWidget *top() { return walk::topScreen(); }
QString topName() { return top() ? top()->objectName() : QString(); }

// Once the loads that the last step started have answered: a page that shows again starts its
// loads from posted events, so those run first. The busy overlay would take a click meanwhile.
void settle() {
    if (!walk::waitForRest())
        qWarning("%s stayed busy", qPrintable(topName()));
}

// A visible button of `dialog` whose object name ends with `suffix` ("Ok", "Cancel").
QAbstractButton *dialogButton(QWidget *dialog, const QString &suffix) {
    for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>())
        if (b->objectName().endsWith(suffix) && b->isVisible())
            return b;
    return nullptr;
}

// `card` scrolled to the top of its list, so that a click reaches its buttons; the card shown
// there afterwards (a scroll may build it anew), found by its name.
QWidget *inView(QWidget *card) {
    if (!card)
        return nullptr;
    const QString name = card->objectName();
    QWidget *page = walk::topScreen();
    for (QWidget *up = card->parentWidget(); up; up = up->parentWidget()) {
        auto *column = qobject_cast<CardColumn *>(up);
        if (!column)
            continue;
        for (int row = 0; row < column->rowCount(); ++row) {
            if (column->card(row) == card) {
                column->scrollToRow(row);
                drainEvents();
                break;
            }
        }
        break;
    }
    drainEvents();
    return page ? page->findChild<QWidget *>(name) : nullptr;
}

// The time a time field shows, in the forms the interface languages write it.
QTime shownTime(const QString &text) {
    for (const char *format : {"hh:mm AP", "h:mm AP", "hh:mm ap", "h:mm ap", "HH:mm", "H:mm"}) {
        const QTime t = QTime::fromString(text.trimmed(), QLatin1String(format));
        if (t.isValid())
            return t;
    }
    return {};
}

}  // namespace

class TestE2eRoles : public QObject {
    Q_OBJECT

    // What went wrong along the walk, each with the step it came from; the walk goes on and the
    // test fails with the whole list at its end.
    QStringList m_faults;
    int m_seen = 0;  // request lines of the stand-in looked at so far
    QTemporaryDir m_data;
    StandinProcess m_standin;
    QJsonObject m_stored;  // the sample event as the service holds it
    std::optional<dateEvent> m_event;

    // The requests answered since the last look: a refusal for the role or a failure inside the
    // service is a fault of `step`.
    void look(const QString &step) {
        settle();
        const QStringList log = m_standin.requestLog();
        for (int i = m_seen; i < log.size(); ++i)
            if (log.at(i).endsWith(QLatin1String(" 403")) || log.at(i).endsWith(QLatin1String(" 500")))
                m_faults << step + QStringLiteral(": ") + log.at(i);
        m_seen = int(log.size());
    }

    // Presses `control` on the screen on top. A page it opens is looked at (and given to
    // `atPage`) and left by its back arrow; a dialog it opens is answered (see answerDialog).
    enum class Opens { Page, Dialog, Nothing };
    void press(QWidget *control, Opens opens, const QString &step, const std::function<void()> &atPage = {}) {
        if (!control) {
            m_faults << step + QStringLiteral(": the control is not there");
            return;
        }
        QPointer<QWidget> screen = top();
        walk::click(control);
        if (opens == Opens::Page) {
            if (!QTest::qWaitFor([&] { return top() && top() != screen; }, 15000)) {
                m_faults << step + QStringLiteral(": no page opened");
                look(step);
                return;
            }
            const QString page = topName();
            look(step + QStringLiteral(" (") + page + QLatin1Char(')'));
            if (atPage)
                atPage();
            if (!leave())
                m_faults << step + QStringLiteral(": could not leave ") + page;
            (void)QTest::qWaitFor([&] { return top() == screen; }, 5000);
        } else if (opens == Opens::Dialog) {
            if (!QTest::qWaitFor([] { return Navigator::instance().topDialog() != nullptr; }, 10000)) {
                m_faults << step + QStringLiteral(": no dialog opened");
                look(step);
                return;
            }
            answerDialog(step);
        } else {
            look(step);
        }
    }

    // The dialog on top answered with OK (a document is composed and its save cancelled); one
    // that stays open afterwards (a report's language dialog) is closed with Cancel.
    void answerDialog(const QString &step) {
        QPointer<QWidget> dialog = Navigator::instance().topDialog();
        const QString name = dialog->objectName();
        if (QAbstractButton *ok = dialogButton(dialog, QStringLiteral("Ok")))
            walk::click(ok);
        else
            m_faults << step + QStringLiteral(": ") + name + QStringLiteral(" has no OK");
        look(step + QStringLiteral(" (") + name + QLatin1Char(')'));
        (void)walk::closeResultDialogs();
        if (dialog && Navigator::instance().topDialog() == dialog) {
            if (QAbstractButton *cancel = dialogButton(dialog, QStringLiteral("Cancel")))
                walk::click(cancel);
        }
        if (!QTest::qWaitFor([] { return Navigator::instance().topDialog() == nullptr; }, 5000))
            m_faults << step + QStringLiteral(": a dialog stayed open");
    }

    // The event form's fields on the screen on top against the stored event; a field that shows
    // something else is a fault of `step`.
    void checkForm(const QString &step) {
        const auto mismatches = [this]() -> QStringList {
            QWidget *page = top();
            QStringList out;
            if (!page)
                return {QStringLiteral("no screen")};
            const auto text = [page](const char *name) -> std::optional<QString> {
                auto *f = page->findChild<GlobalTextField *>(QLatin1String(name));
                if (!f || !f->isVisible())
                    return std::nullopt;
                return f->input()->text();
            };
            const auto compare = [&out](const QString &what, const std::optional<QString> &shown,
                                        const QString &stored) {
                if (!shown)
                    out << what + QStringLiteral(" not shown");
                else if (*shown != stored)
                    out << QStringLiteral("%1 \"%2\" (stored \"%3\")").arg(what, *shown, stored);
            };
            const QString booked = m_stored.value("booked_dish").toVariant().toString();
            const std::optional<QString> dish = text("bookDishField");
            if (!dish || dish->toDouble() != booked.toDouble())
                compare(QStringLiteral("book dish"), dish, booked);
            compare(QStringLiteral("customer notes"), text("customerNoteField"),
                    m_stored.value("customer_note").toString());
            compare(QStringLiteral("note for cook"), text("cookNoteField"), m_stored.value("cook_note").toString());
            compare(QStringLiteral("note for labour"), text("labourNoteField"),
                    m_stored.value("labour_note").toString());
            compare(QStringLiteral("venue"), text("venueField"), m_stored.value("venue").toString());
            auto *type = page->findChild<TypeAheadBase *>(QStringLiteral("eventTypeField"));
            compare(QStringLiteral("event type"),
                    type && type->isVisible() ? std::optional(type->input()->text()) : std::nullopt,
                    nameByLanguage(m_stored.value("etype_eng").toString(), m_stored.value("etype_hin").toString(),
                                   m_stored.value("etype_oth").toString())
                        .value_or(QString()));
            auto *time = page->findChild<PickerField *>(QStringLiteral("eventTimeField"));
            const QTime storedTime = QTime::fromString(m_stored.value("event_time").toString(), "HH:mm:ss");
            if (!time || !time->isVisible())
                out << QStringLiteral("time not shown");
            else if (shownTime(time->valueText()) != storedTime)
                out << QStringLiteral("time \"%1\" (stored %2)")
                           .arg(time->valueText(), storedTime.toString("hh:mm AP"));
            auto *date = page->findChild<PickerField *>(QStringLiteral("eventDateField"));
            const QDate storedDate = QDate::fromString(m_stored.value("event_date").toString().left(10), "yyyy-MM-dd");
            if (!date || !date->isVisible())
                out << QStringLiteral("date not shown");
            else if (QDate::fromString(date->valueText(), "d/M/yyyy") != storedDate)
                out << QStringLiteral("date \"%1\" (stored %2)")
                           .arg(date->valueText(), storedDate.toString("d/M/yyyy"));
            return out;
        };
        settle();
        if (!QTest::qWaitFor([&] { return mismatches().isEmpty(); }, 10000))
            m_faults << step + QStringLiteral(": the event form shows ") + mismatches().join(QStringLiteral(", "));
    }

    // The sample event's card on the day list that the dashboard opens when its day is tapped.
    QWidget *dayListCardFromDashboard() {
        auto *dashboard = qobject_cast<Dashboard *>(top());
        if (!dashboard)
            return nullptr;
        MonthCalendar *calendar = dashboard->calendar();
        const QDate day = QDate::fromString(m_event->event_date.value_or(QString()), "yyyy-MM-dd");
        const auto month = [](const QDate &d) { return d.year() * 12 + d.month(); };
        for (int step = 0; step < 36 && month(calendar->focusedDay()) != month(day); ++step) {
            walk::click(month(calendar->focusedDay()) < month(day) ? calendar->nextButton()
                                                                   : calendar->previousButton());
            drainEvents();
        }
        walk::click(calendar, calendar->dayRect(day).center());
        return dayListCard();
    }

    // The sample event's card on the day list on top, once its day's load has answered.
    QWidget *dayListCard(const QString &page = QStringLiteral("LsCalendereventList")) {
        if (!QTest::qWaitFor([&] { return topName() == page; }, 10000))
            return nullptr;
        settle();
        const QString id = QString::number(*m_event->id);
        (void)QTest::qWaitFor([&] { return walk::eventCard(id) && walk::eventCard(id)->isVisible(); }, 15000);
        return inView(walk::eventCard(id));
    }

    // The page on top shows the drawer's button beside its back arrow, and the button opens it.
    void carriesTheDrawer(const QString &step) {
        AppBar *bar = nullptr;
        for (AppBar *b : top()->findChildren<AppBar *>())
            if (b->isVisible())
                bar = b;
        if (!bar || !bar->drawerButton()) {
            m_faults << step + QStringLiteral(": no drawer button");
            return;
        }
        WidgetDrawer *drawer = walk::openDrawer();
        auto *host = top()->findChild<DrawerHost *>();
        if (!drawer || !host) {
            m_faults << step + QStringLiteral(": the drawer did not open");
            return;
        }
        // A tap on the veil beside the drawer closes it.
        walk::click(host, QPoint((drawer->width() + host->width()) / 2, host->height() / 2));
        if (!QTest::qWaitFor([host] { return !host->isOpen(); }, 5000))
            m_faults << step + QStringLiteral(": the drawer did not close");
        settle();
    }

    // The Menu Category drop-down of the item form on top, opened by a tap and closed again once
    // its entries came (or failed to come).
    void openCategoryList(const QString &step) {
        auto *picker = top() ? top()->findChild<TypeAheadBase *>(QStringLiteral("categoryPicker")) : nullptr;
        if (!picker || !picker->isVisible()) {
            m_faults << step + QStringLiteral(": no Menu Category field");
            return;
        }
        walk::click(picker->input());
        if (!QTest::qWaitFor([picker] { return picker->isListOpen() && !picker->isLoadingSuggestions(); }, 10000))
            m_faults << step + QStringLiteral(": the Menu Category list did not open");
        look(step + QStringLiteral(": Menu Category"));
        if (picker->isListOpen())
            walk::click(picker->findChild<QWidget *>(QStringLiteral("typeAheadArrow")));  // closes it again
    }

    // On the event's menu that View opens: the Items tab, a dish's details (the eye) and their
    // Edit to the item form, and "+" to the add-item page; the Menu Category list of each.
    void menuItemForms() {
        QPointer<QWidget> editor = top();
        auto *tabs = editor ? editor->findChild<QTabBar *>(QStringLiteral("menuTabs")) : nullptr;
        if (!tabs) {
            m_faults << QStringLiteral("day list: View: no Items tab");
            return;
        }
        walk::click(tabs, tabs->tabRect(1).center());
        settle();
        qint64 categoryId = -1;
        qint64 itemId = -1;
        for (const Categorytwo &c : customerController()->menuCategories())
            if (c.id && c.items && !c.items->isEmpty() && c.items->first()) {
                categoryId = *c.id;
                itemId = c.items->first()->id.value_or(-1);
                break;
            }
        const auto named = [&editor](const QString &name) -> QWidget * {
            drainEvents();
            return editor ? editor->findChild<QWidget *>(name) : nullptr;
        };
        QWidget *category = named(QStringLiteral("pickCategory_%1").arg(categoryId));
        if (!category) {
            m_faults << QStringLiteral("day list: View, Items: no category with dishes");
            return;
        }
        const QString itemName = QStringLiteral("pickItem_%1").arg(itemId);
        if (!named(itemName) || !named(itemName)->isVisible())
            walk::click(category->findChild<QWidget *>(QStringLiteral("pickCategoryHeader")));
        if (!QTest::qWaitFor([&] { return named(itemName) && named(itemName)->isVisible(); }, 10000)) {
            m_faults << QStringLiteral("day list: View, Items: the category did not open");
            return;
        }
        walk::click(named(itemName)->findChild<QWidget *>(QStringLiteral("pickDetails")));
        if (!QTest::qWaitFor([] { return Navigator::instance().topDialog() != nullptr; }, 10000)) {
            m_faults << QStringLiteral("day list: View, Items: the eye opened no details");
            return;
        }
        press(Navigator::instance().topDialog()->findChild<QWidget *>(QStringLiteral("itemEdit")), Opens::Page,
              QStringLiteral("day list: View, Items, eye, Edit"),
              [this] { openCategoryList(QStringLiteral("day list: View, Items, eye, Edit")); });
        press(named(QStringLiteral("addItemFab")), Opens::Page, QStringLiteral("day list: View, Items, +"),
              [this] { openCategoryList(QStringLiteral("day list: View, Items, +")); });
    }

    // View, Edit and List of the sample event's card on the wide day list, and a tap on it to the
    // customer's narrow events page with the event card's buttons there.
    void dayListButtons(const QString &role) {
        const auto card = [this] { return dayListCard(); };
        press(card() ? card()->findChild<QWidget *>("viewButton") : nullptr, Opens::Page, "day list: View",
              [this] { menuItemForms(); });
        for (const char *button : {"editButton", "listButton"}) {
            const QString step = QStringLiteral("day list: ") + QLatin1String(button);
            QPointer<QWidget> list = top();
            QWidget *c = card();
            if (!c) {
                m_faults << step + QStringLiteral(": no card");
                continue;
            }
            walk::click(c->findChild<QWidget *>(QLatin1String(button)));
            if (!QTest::qWaitFor([] { return topName() == QLatin1String("custoLsEvent"); }, 15000)) {
                m_faults << step + QStringLiteral(": the events page did not open");
                continue;
            }
            look(step);
            checkForm(step);
            // The event card's buttons beside the pane that edits the event: coming back from
            // each, the pane still shows the stored event.
            if (QLatin1String(button) == QLatin1String("editButton")) {
                const QString id = QString::number(*m_event->id);
                QVERIFY(QTest::qWaitFor([&] { return walk::eventCard(id) != nullptr; }, 15000));
                eventCardButtons(role, true, true);
            }
            QVERIFY(leave());
            QVERIFY(QTest::qWaitFor([&] { return top() == list; }, 5000));
        }
        QWidget *c = card();
        if (c) {
            QPointer<QWidget> list = top();
            walk::click(c, QPoint(c->width() / 2, RoundedCard::kShadowRoom + 4));
            if (QTest::qWaitFor([] { return topName() == QLatin1String("EventList"); }, 15000)) {
                look(QStringLiteral("day list: card tap"));
                const QString id = QString::number(*m_event->id);
                QVERIFY(QTest::qWaitFor([&] { return walk::eventCard(id) != nullptr; }, 15000));
                eventCardButtons(role, false);
                QVERIFY(leave());
            } else {
                m_faults << QStringLiteral("day list: a tap on the card opened no events page");
            }
            QVERIFY(QTest::qWaitFor([&] { return top() == list; }, 5000));
        }
    }

    // The narrow day list that a tap on the wide one's calendar card opens: the card's Edit opens
    // the narrow event form, its List the customer's narrow events page.
    void narrowDayList() {
        QWidget *calendar = top() ? top()->findChild<QWidget *>(QStringLiteral("calendarCard")) : nullptr;
        QVERIFY(calendar);
        QPointer<QWidget> wide = top();
        walk::click(calendar, QPoint(calendar->width() / 2, RoundedCard::kShadowRoom + 2));
        QVERIFY(QTest::qWaitFor([] { return topName() == QLatin1String("CalendereventList"); }, 10000));
        look(QStringLiteral("narrow day list"));
        const auto button = [this](const char *name) {
            QWidget *c = dayListCard(QStringLiteral("CalendereventList"));
            return c ? c->findChild<QWidget *>(QLatin1String(name)) : nullptr;
        };
        press(button("editButton"), Opens::Page, QStringLiteral("narrow day list: Edit"),
              [this] { checkForm(QStringLiteral("narrow day list: Edit")); });
        press(button("listButton"), Opens::Page, QStringLiteral("narrow day list: List"));
        QVERIFY(leave());
        QVERIFY(QTest::qWaitFor([&] { return top() == wide; }, 5000));
    }

    // Every button of the sample event's card on the events page on top, and a tap on it. On the
    // narrow page the card is unfolded to its further rows; its documents (Pdf, Menu Card, Table
    // Card) are the wide page's, without the browser. With `editing`, the wide page's pane edits
    // the event.
    void eventCardButtons(const QString &role, bool wide, bool editing = false) {
        const QString id = QString::number(*m_event->id);
        const QString where = wide ? QStringLiteral("event card: ") : QStringLiteral("narrow event card: ");
        // With the wide pane editing the event, its form is checked after each button.
        const auto press = [&](QWidget *control, Opens opens, const QString &step,
                               const std::function<void()> &atPage = {}) {
            this->press(control, opens, step, atPage);
            if (editing)
                checkForm(step + QStringLiteral(", back on the events page"));
        };
        const auto button = [&](const char *name) -> QWidget * {
            settle();
            QWidget *c = inView(walk::eventCard(id));
            QWidget *fold = c ? c->findChild<QWidget *>(QStringLiteral("foldArrow")) : nullptr;
            if (c && !c->findChild<QWidget *>(QLatin1String(name)) && fold) {
                walk::click(fold);
                settle();
                c = inView(walk::eventCard(id));
            }
            return c ? c->findChild<QWidget *>(QLatin1String(name)) : nullptr;
        };
        press(button("messageButton"), Opens::Page, where + "Message");
        if (wide)
            press(button("pdfButton"), Opens::Dialog, where + "Pdf");
        press(button("expanseButton"), Opens::Page, where + "Expanse");
        if (role != QLatin1String("staff")) {
            if (wide) {
                press(button("editButton"), Opens::Nothing, where + "Edit");
                checkForm(where + "Edit");
            } else {
                press(button("editButton"), Opens::Page, where + "Edit", [&] { checkForm(where + "Edit"); });
            }
            press(button("labourButton"), Opens::Page, where + "Labour List",
                  [&] { carriesTheDrawer(where + "Labour List"); });
            press(button("cookButton"), Opens::Page, where + "Cook List",
                  [&] { carriesTheDrawer(where + "Cook List"); });
            if (wide) {
                press(button("menuCardButton"), Opens::Dialog, where + "Menu Card");
                press(button("tableCardButton"), Opens::Dialog, where + "Table Card");
            }
        }
        if (role == QLatin1String("admin")) {
            press(button("historyButton"), Opens::Page, where + "History",
                  [&] { carriesTheDrawer(where + "History"); });
            press(button("calcButton"), Opens::Page, where + "Calc", [&] { carriesTheDrawer(where + "Calc"); });
        }
        settle();
        QWidget *c = inView(walk::eventCard(id));
        QPointer<QWidget> page = top();
        walk::click(c, QPoint(c->width() / 2, RoundedCard::kShadowRoom + 4));
        if (QTest::qWaitFor([&] { return top() != page; }, 15000)) {
            look(where + "card tap (" + topName() + ")");
            QVERIFY(leave());
        } else {
            m_faults << where + "a tap on the card opened no menu editor";
        }
        QVERIFY(QTest::qWaitFor([&] { return top() == page; }, 5000));
    }

    // The customer's card on the customer page: its buttons, and a tap to the customer's events.
    void customerCardButtons(const QString &role) {
        const QString customerId = QString::number(*m_event->customerid);
        const auto card = [&]() -> QWidget * {
            settle();
            drainEvents();
            return inView(top() ? top()->findChild<QWidget *>("customerCard_" + customerId) : nullptr);
        };
        // Found by paging through the list: the interface may show the names in a script that
        // cannot be typed here.
        QVERIFY(walk::customerCard(customerId));
        look(QStringLiteral("CUSTOMER"));
        const auto button = [&](const char *name) { return card() ? card()->findChild<QWidget *>(name) : nullptr; };
        press(button("pdfButton"), Opens::Dialog, "customer card: Pdf");
        if (role != QLatin1String("staff")) {
            press(button("editButton"), Opens::Nothing, "customer card: Edit");
            press(button("groceryButton"), Opens::Page, "customer card: Grocery");
            press(button("managerButton"), Opens::Dialog, "customer card: Manager");
        }
        QWidget *c = card();
        QVERIFY(c);
        walk::click(c, QPoint(c->width() / 2, 10));
        QVERIFY(QTest::qWaitFor([] { return topName() == QLatin1String("custoLsEvent"); }, 15000));
        look(QStringLiteral("customer card: tap"));
        QVERIFY(leave());
    }

    // The profile page from the drawer's picture, then every entry of the role's drawer (group
    // members one by one) but DASHBOARD, each chosen from the drawer of the page before.
    void drawerEntries(const QString &role) {
        WidgetDrawer *drawer = walk::openDrawer();
        QVERIFY(drawer);
        press(drawer->findChild<QWidget *>(QStringLiteral("drawerAvatar")), Opens::Page,
              QStringLiteral("drawer: profile"));
        QList<DrawerEntry> entries;
        for (const DrawerEntry &e : zestiva::drawerEntries(role)) {
            if (e.isGroup())
                entries += e.members;
            else if (e.id != DrawerEntryId::Dashboard)
                entries << e;
        }
        for (const DrawerEntry &e : entries) {
            const QString step = QStringLiteral("drawer: ") + e.key;
            QPointer<QWidget> screen = top();
            if (!walk::chooseDrawerEntry(e.objectName())) {
                m_faults << step + QStringLiteral(": not offered");
                continue;
            }
            if (!QTest::qWaitFor([&] { return top() != screen || Navigator::instance().topDialog() != nullptr; },
                                 10000)) {
                m_faults << step + QStringLiteral(": nothing opened");
                continue;
            }
            if (Navigator::instance().topDialog()) {
                answerDialog(step);  // the recipe reports: a language dialog whose OK composes one
                continue;
            }
            // The next entry is chosen from the drawer of this page, or of the page below when
            // this one carries none (it is left by its back arrow).
            look(step + QStringLiteral(" (") + topName() + QLatin1Char(')'));
            if (!walk::closeResultDialogs())
                m_faults << step + QStringLiteral(": a result dialog stayed open");
            // A report prints from its page: its text is composed (the save is cancelled).
            if (top()->findChild<QWidget *>(QStringLiteral("reportCard"))) {
                settle();
                press(top()->findChild<QWidget *>(QStringLiteral("submitButton")), Opens::Nothing,
                      step + QStringLiteral(": SUBMIT"));
                (void)walk::closeResultDialogs();
            }
            if (!top()->findChild<DrawerHost *>() && !leave())
                m_faults << step + QStringLiteral(": could not leave ") + topName();
        }
    }

    // Closes result dialogs and leaves the page on top by its back arrow.
    static bool leave() {
        if (walk::closeResultDialogs() && walk::goBack())
            return true;
        qWarning(
            "stuck on %s (dialog %s, routes %s)", qPrintable(topName()),
            qPrintable(Navigator::instance().topDialog() ? Navigator::instance().topDialog()->objectName() : QString()),
            qPrintable(Navigator::instance().routeNames().join(',')));
        return false;
    }

    void finish() {
        look(QStringLiteral("the end of the walk"));
        QVERIFY2(m_faults.isEmpty(), qPrintable(QStringLiteral("\n") + m_faults.join(QLatin1Char('\n'))));
    }

    // Signs in as `account` and finds the sample event through the dashboard's days.
    void begin(MyApp &root, const SampleAccount &account) {
        QVERIFY(walk::startAndSignIn(root, account.mobile, account.password, QSize(1280, 800)));
        m_event = walk::findEvent([](const dateEvent &e) {
            return e.customer_name_eng == kCustomer && e.event_name_eng == kEventType && e.id && e.customerid;
        });
        QVERIFY(m_event);
        // The stored event, as an administrator reads it from the service.
        const QJsonObject login =
            postJson(m_standin.api("login"), {{"email", kAdminAccount.mobile}, {"password", kAdminAccount.password}})
                .json();
        const QString adminId = QString::number(login.value("user").toObject().value("id").toInteger());
        const PlainResponse single =
            postJson(m_standin.api("getsingleeventlist"),
                     {{"eventlistid", QString::number(*m_event->id)}, {"currentuserid", adminId}},
                     {bearer(login.value("token").toString())});
        m_stored = single.json().value("eventlist").toArray().first().toObject();
        QVERIFY2(!m_stored.value("venue").toString().isEmpty() && !m_stored.value("cook_note").toString().isEmpty(),
                 single.body.constData());
        m_faults.clear();
        look(QStringLiteral("sign-in"));
    }

private slots:
    void initTestCase() {
        QVERIFY(m_data.isValid());
        m_standin.keepRequestLog();
        QVERIFY2(m_standin.start(m_data.path()), "the stand-in service did not start");
    }
    void init() {
        resetState();
        walk::useStandin(m_standin);
        Desktop::install(std::make_unique<ScriptedDesktop>());  // every save is cancelled
    }
    void cleanup() { Desktop::install(nullptr); }

    void eachRoleWalksWhatItIsOffered_data() {
        QTest::addColumn<QString>("role");
        QTest::newRow("staff") << "staff";
        QTest::newRow("manager") << "manager";
        QTest::newRow("admin") << "admin";
    }
    void eachRoleWalksWhatItIsOffered() {
        QFETCH(QString, role);
        MyApp root;
        begin(root, role == "staff" ? kStaffAccount : role == "manager" ? kManagerAccount : kAdminAccount);
        if (QTest::currentTestFailed())
            return;
        // The day list: staff reaches it from the dashboard's calendar (its drawer has no EVENT
        // LIST), a manager and an administrator from the drawer.
        QVERIFY(role == "staff" ? dayListCardFromDashboard() : walk::dayListEventCard(*m_event));
        const std::function<void()> parts[] = {
            [this, &role] { dayListButtons(role); },
            [this] { narrowDayList(); },
            [this, &role] { customerCardButtons(role); },
            [this, &role] { drawerEntries(role); },
        };
        for (const auto &part : parts) {
            part();
            if (QTest::currentTestFailed())
                return finish();
        }
        QVERIFY(walk::signOut());
        finish();
    }
};

ZESTIVA_TEST_MAIN(TestE2eRoles)
#include "tst_e2e_roles.moc"
