// The list view of the list screens: cards built only for the rows in view (ten thousand rows),
// cards of differing heights placed without gaps or overlaps, the notice pages, search, LOAD
// MORE, refresh by button and F5 across rebuilds, and the wide/narrow switch.

#include "platform/async.h"
#include "platform/page.h"
#include "support/shots.h"
#include "support/test_env.h"
#include "views/widget/card_column.h"
#include "views/widget/global_nodata.h"
#include "views/widget/global_text_field.h"
#include "views/widget/record_list_view.h"
#include "widget_fixture.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QSignalSpy>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

struct Row {
    int id = 0;
    QString name;
    int lines = 1;  // the card's height grows with it
};

QList<Row> rows(int count) {
    QList<Row> out;
    for (int i = 0; i < count; ++i)
        out.append({i, QStringLiteral("Customer %1").arg(i), 1 + i % 3});
    return out;
}

// A page that builds a list view; rebuild() makes it anew as a language switch does.
class ListPage : public Page {
public:
    RxList<Row> records;
    Rx<bool> online{true};
    int refreshes = 0;
    int builds = 0;
    QPointer<RecordListView<Row>> list;

protected:
    void build() override {
        auto *col = new QVBoxLayout(this);
        list = new RecordListView<Row>(
            records,
            [this](const Row &r, const CardContext &) {
                ++builds;
                return new QLabel(QStringLiteral("row %1").arg(r.id));
            },
            this);
        list->online(online).onRefresh([this] { ++refreshes; });
        col->addWidget(list);
    }
};

}  // namespace

class RecordListViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WidgetHost> m_host;
    RxList<Row> m_records;
    QList<CardContext> m_built;  // every card built, in order
    RecordListView<Row> *m_list = nullptr;

    // A card as tall as its row's lines (22 px a line plus the frame).
    QWidget *card(const Row &r, const CardContext &at) {
        m_built << at;
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("card_%1").arg(r.id));
        auto *col = new QVBoxLayout(w);
        col->setContentsMargins(4, 4, 4, 4);
        for (int i = 0; i < r.lines; ++i)
            col->addWidget(new QLabel(i == 0 ? r.name : QStringLiteral("line %1").arg(i + 1), w));
        return w;
    }

    RecordListView<Row> *makeList() {
        m_list =
            new RecordListView<Row>(m_records, [this](const Row &r, const CardContext &at) { return card(r, at); });
        m_host->layout()->addWidget(m_list);
        settle();
        return m_list;
    }

    QList<int> builtIds() const {
        QList<int> ids;
        for (QWidget *w : m_list->column()->builtCards())
            ids << w->objectName().mid(5).toInt();
        return ids;
    }

    // Built cards reach into the view or lie near it: at most 120 px below it, and at most half
    // a view (480 px at least) above it, where heights must be known before rows come into view.
    void expectCardsNearTheView() {
        const int view = m_list->column()->viewport()->height();
        for (QWidget *card : m_list->column()->builtCards()) {
            QVERIFY2(card->y() < view + 120, qPrintable(card->objectName()));
            QVERIFY2(card->geometry().bottom() >= -qMax(480, view / 2), qPrintable(card->objectName()));
        }
    }

    // Built cards lie one below the other, 8 apart, in row order, none in the notice pages.
    void expectCardsInOrder() {
        const QList<QWidget *> cards = m_list->column()->builtCards();
        for (int i = 1; i < cards.size(); ++i)
            QCOMPARE(cards[i]->y(), cards[i - 1]->geometry().bottom() + 1 + 8);
    }

private slots:
    void init() {
        m_host = std::make_unique<WidgetHost>();
        m_built.clear();
        m_records.assignAll({});
    }
    void cleanup() {
        m_list = nullptr;
        m_host.reset();
    }

    void tenThousandRowsBuildOneScreenOfCards() {
        m_records.assignAll(rows(10000));
        makeList();
        QCOMPARE(m_list->state(), RecordListBase::State::Rows);
        QVERIFY2(m_built.size() < 40, qPrintable(QString::number(m_built.size())));
        QCOMPARE(builtIds().first(), 0);
        expectCardsInOrder();
        expectCardsNearTheView();
        const int fullScreen = m_list->column()->builtCount();

        // To the end: the last row is built and sits at the bottom of the view; the first rows go.
        QScrollBar *bar = m_list->column()->verticalScrollBar();
        for (int i = 0; i < 5 && bar->value() < bar->maximum(); ++i)
            bar->setValue(bar->maximum());  // the range settles as the last heights are measured
        QCOMPARE(builtIds().last(), 9999);
        QVERIFY(!m_list->column()->card(0));
        QWidget *last = m_list->column()->card(9999);
        QCOMPARE(last->geometry().bottom() + 1, m_list->column()->viewport()->height());
        expectCardsInOrder();
        expectCardsNearTheView();
        QVERIFY(m_list->column()->builtCount() <= 2 * fullScreen);

        // Row 5000 brought into view: its card at the top of the view.
        m_list->column()->scrollToRow(5000);
        QCOMPARE(m_list->column()->card(5000)->y(), 0);
        QCOMPARE(m_list->column()->card(5000)->objectName(), QStringLiteral("card_5000"));
        expectCardsInOrder();
        QVERIFY2(m_built.size() < 200, qPrintable(QString::number(m_built.size())));
    }

    // Heights learnt while scrolling up do not move the row the user looks at.
    void scrollingUpKeepsTheRowInView() {
        m_records.assignAll(rows(500));
        makeList();
        m_list->column()->scrollToRow(300);
        QWidget *seen = m_list->column()->card(300);
        const int y = seen->y();
        QScrollBar *bar = m_list->column()->verticalScrollBar();
        bar->setValue(bar->value() - 40);
        QCOMPARE(seen->y(), y + 40);
        bar->setValue(bar->value() - 400);
        QCOMPARE(seen->y(), y + 440);
        expectCardsInOrder();
    }

    // A card whose content grows is measured again and pushes the next ones down.
    void aGrowingCardMovesTheNextOnes() {
        m_records.assignAll(rows(3));
        makeList();
        QWidget *first = m_list->column()->card(0);
        const int before = m_list->column()->card(1)->y();
        first->layout()->addWidget(new QLabel(QStringLiteral("one more line"), first));
        QTRY_VERIFY(m_list->column()->card(1)->y() > before);
        expectCardsInOrder();
    }

    // A column filled off screen has its cards at once, but measures them only once on screen,
    // at the width they have there (off screen the width is not yet theirs).
    void aColumnFilledOffScreenMeasuresItsCardsOnScreen() {
        class WidthCard : public QWidget {
        public:
            explicit WidthCard(QList<int> *widths) : m_widths(widths) {}
            bool hasHeightForWidth() const override { return true; }
            int heightForWidth(int width) const override {
                *m_widths << width;
                return width < 300 ? 90 : 30;
            }

        private:
            QList<int> *m_widths;
        };
        QWidget window;
        window.resize(500, 400);
        auto *layout = new QVBoxLayout(&window);
        auto *column = new CardColumn;
        layout->addWidget(column);
        QList<int> widths;
        column->setBuilder([&widths](int) { return new WidthCard(&widths); });
        column->reset(100);
        QVERIFY(column->builtCount() > 0);
        QCOMPARE(widths, QList<int>());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!widths.isEmpty());
        const int shownWidth = column->viewport()->width();
        QVERIFY(shownWidth >= 300);
        for (int width : std::as_const(widths))
            QCOMPARE(width, shownWidth);
        const QList<QWidget *> cards = column->builtCards();
        for (int i = 0; i < cards.size(); ++i)
            QCOMPARE(cards[i]->height(), 30);
        for (int i = 1; i < cards.size(); ++i)
            QVERIFY(cards[i]->y() > cards[i - 1]->geometry().bottom());
    }

    void pages_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QList<int>>("shown");
        QTest::addColumn<int>("state");
        QTest::newRow("rows") << 3 << true << "" << QList<int>{0, 1, 2} << int(RecordListBase::State::Rows);
        QTest::newRow("search") << 12 << true << "customer 1" << QList<int>{1, 10, 11}
                                << int(RecordListBase::State::Rows);
        QTest::newRow("search trims") << 12 << true << "  11 " << QList<int>{11} << int(RecordListBase::State::Rows);
        QTest::newRow("search finds nothing")
            << 12 << true << "zzz" << QList<int>{} << int(RecordListBase::State::Empty);
        QTest::newRow("empty list") << 0 << true << "" << QList<int>{} << int(RecordListBase::State::Empty);
        QTest::newRow("off line over rows")
            << 3 << false << "" << QList<int>{0, 1, 2} << int(RecordListBase::State::Offline);
        QTest::newRow("off line over nothing")
            << 0 << false << "" << QList<int>{} << int(RecordListBase::State::Offline);
    }

    void pages() {
        QFETCH(int, count);
        QFETCH(bool, online);
        QFETCH(QString, query);
        QFETCH(QList<int>, shown);
        QFETCH(int, state);
        Rx<bool> connected{true};
        m_records.assignAll(rows(count));
        makeList();
        m_list
            ->search("Search here",
                     [](const Row &r, const QString &q) { return r.name.contains(q, Qt::CaseInsensitive); })
            .online(connected);
        QVERIFY(m_list->searchField()->isVisible());
        QTest::keyClicks(m_list->searchField()->input(), query);
        connected = online;
        settle();
        QCOMPARE(m_list->shownPositions(), shown);
        QCOMPARE(int(m_list->state()), state);
        const QList<int> ids = builtIds();
        QCOMPARE(ids, state == int(RecordListBase::State::Rows) ? shown : QList<int>{});
        QCOMPARE(m_list->findChildren<InternetLost *>().size(), state == int(RecordListBase::State::Offline) ? 1 : 0);
        QCOMPARE(m_list->findChildren<GlobalNodata *>().size(), state == int(RecordListBase::State::Empty) ? 1 : 0);
        for (const CardContext &at : m_built)  // positions in the record list, not among the shown rows
            QVERIFY(at.position < count);

        // Back on line with the search cleared by its ×: every row.
        connected = true;
        m_list->searchField()->clearButton()->click();
        settle();
        QCOMPARE(m_list->shownPositions().size(), count);
        QCOMPARE(m_list->findChildren<InternetLost *>().size(), 0);
    }

    // The cards follow the list and the values they show.
    void cardsFollowTheList() {
        m_records.assignAll(rows(2));
        RxNotifier look;
        makeList()->rebuildOn(look);
        m_records.append({7, QStringLiteral("Late"), 1});
        QCOMPARE(builtIds(), (QList<int>{0, 1, 7}));
        QCOMPARE(m_built.last().position, 2);
        m_records.removeAt(0);
        QCOMPARE(builtIds(), (QList<int>{1, 7}));
        const int before = m_built.size();
        look.refresh();
        QCOMPARE(m_built.size(), before + 2);
        m_records.clear();
        QCOMPARE(m_list->state(), RecordListBase::State::Empty);
    }

    void loadMoreRunsOnceAtATime() {
        m_records.assignAll(rows(3));
        Rx<bool> hasMore{true};
        RxNotifier gate;
        int runs = 0;
        makeList()->loadMore(hasMore, [&]() -> QCoro::Task<> {
            ++runs;
            co_await waitForSignal(&gate, &RxNotifier::changed);
            m_records.update([](QList<Row> &list) { list.append({3, QStringLiteral("Next page"), 1}); });
        });
        LoadMoreBar *bar = m_list->loadMoreBar();
        QVERIFY(bar->isVisible());
        m_host->click(bar);
        QCOMPARE(runs, 1);
        QVERIFY(bar->isBusy());
        QVERIFY(bar->findChild<QWidget *>("loadMoreSpinner")->isVisible());
        m_host->click(bar);  // ignored while the page loads
        m_list->loadMore();
        QCOMPARE(runs, 1);
        gate.refresh();
        QTRY_VERIFY(!bar->isBusy());
        QCOMPARE(m_list->shownPositions().size(), 4);
        m_host->click(bar);
        QCOMPARE(runs, 2);
        gate.refresh();
        QTRY_VERIFY(!bar->isBusy());
        hasMore = false;
        QVERIFY(!bar->isVisible());
        m_list->loadMore();
        QCOMPARE(runs, 2);
    }

    void aCallersLoadingFlagHoldsTheBar() {
        m_records.assignAll(rows(1));
        Rx<bool> hasMore{true};
        Rx<bool> loading{true};
        int runs = 0;
        makeList()->loadMore(
            hasMore,
            [&]() -> QCoro::Task<> {
                ++runs;
                co_return;
            },
            &loading);
        QVERIFY(m_list->loadMoreBar()->isBusy());
        m_host->click(m_list->loadMoreBar());
        QCOMPARE(runs, 0);
        loading = false;
        m_host->click(m_list->loadMoreBar());
        QCOMPARE(runs, 1);
    }

    void refreshByButtonAndF5AfterRebuilds() {
        auto *page = new ListPage;
        page->records.assignAll(rows(2));
        Navigator::instance().push(page);
        settle();
        for (int rebuild = 0; rebuild < 3; ++rebuild) {
            page->rebuild();
            settle();
        }
        QVERIFY(page->list->refreshButton()->isVisible());
        m_host->click(page->list->refreshButton());
        QCOMPARE(page->refreshes, 1);
        m_host->host->activateWindow();
        QTest::keyClick(m_host->host, Qt::Key_F5);
        QCOMPARE(page->refreshes, 2);
        QCOMPARE(page->findChildren<QShortcut *>().size(), 1);
        page->online = false;  // the header stays; refresh brings the list back when on line again
        QTest::keyClick(m_host->host, Qt::Key_F5);
        QCOMPARE(page->refreshes, 3);
    }

    void narrowWindowsRebuildTheCards() {
        m_records.assignAll(rows(2));
        makeList();
        QSignalSpy switched(m_list, &RecordListBase::narrowChanged);
        QVERIFY(!m_list->isNarrow());
        QVERIFY(!m_built.last().narrow);
        m_host->host->resize(600, 700);
        QTRY_COMPARE(switched.count(), 1);
        QVERIFY(m_list->isNarrow());
        QVERIFY(m_built.last().narrow);
        QCOMPARE(builtIds(), (QList<int>{0, 1}));
        m_host->host->resize(800, 700);
        QTRY_COMPARE(switched.count(), 2);
        QVERIFY(!m_built.last().narrow);
    }

    // A picture of the controls around the cards for a person to look at: the search field and
    // the refresh button above, the LOAD MORE bar below.
    void looksWhole() {
        m_records.assignAll(rows(40));
        Rx<bool> hasMore{true};
        makeList()
            ->search("Search here (અહીં શોધો)", [](const Row &r, const QString &q) { return r.name.contains(q); })
            .onRefresh([] {})
            .loadMore(hasMore, []() -> QCoro::Task<> { co_return; });
        settle();
        shots::save(m_host->host, "list-view");
        const QRect bar(m_list->loadMoreBar()->mapTo(m_host->host, QPoint()), m_list->loadMoreBar()->size());
        QCOMPARE(bar.bottom() + 1, m_host->host->height() - m_host->layout()->contentsMargins().bottom());
        QCOMPARE(m_host->host->grab().toImage().pixelColor(bar.left() + 3, bar.center().y()), QColor(0x4F, 0x84, 0xE0));
    }

    // The cards' actions may hold the last reference to the owner of the record list (a
    // screen's controller): the owner then dies while the screen's widgets are torn down, and
    // the list view lets go of the list without touching its own half-destroyed parts.
    void anOwnerThatDiesWithTheCards() {
        struct Owner : QObject {
            RxList<Row> records;
        };
        auto owner = std::make_shared<Owner>();
        owner->records.assignAll(rows(30));
        std::weak_ptr<Owner> weak = owner;
        auto *screen = new QWidget;
        new QVBoxLayout(screen);
        auto *list = new RecordListView<Row>(
            owner->records,
            [weak](const Row &r, const CardContext &) {
                auto *w = new QLabel(QStringLiteral("row %1").arg(r.id));
                if (auto held = weak.lock())
                    QObject::connect(w, &QObject::objectNameChanged, w, [held] {});
                return w;
            },
            screen);
        screen->layout()->addWidget(list);
        m_host->layout()->addWidget(screen);
        settle();
        QVERIFY(list->column()->builtCount() > 0);
        owner.reset();
        QVERIFY(!weak.expired());  // the cards hold it
        delete screen;
        QVERIFY(weak.expired());
        drainEvents();
    }

    // A list whose cards are reused: a card shown for another record shows that record's text
    // and acts on it; scrolling gives the rows coming into view cards (those leaving it, shown
    // anew); a narrow window builds new cards.
    void reusedCardsShowAndActOnTheirNewRecord() {
        m_records.assignAll(rows(10000));
        QList<int> tapped;
        struct Card : QPushButton {
            int id = -1;
        };
        auto bind = [](Card *card, const Row &r) {
            card->id = r.id;
            card->setObjectName(QStringLiteral("card_%1").arg(r.id));
            card->setText(r.name);
        };
        int built = 0;
        m_list = new RecordListView<Row>(m_records, [&](const Row &r, const CardContext &) {
            ++built;
            auto *card = new Card;
            bind(card, r);
            QObject::connect(card, &QPushButton::clicked, card, [card, &tapped] { tapped << card->id; });
            return card;
        });
        m_list->search("Search here", [](const Row &r, const QString &q) { return r.name.contains(q); })
            .reuse([&](QWidget *w, const Row &r, const CardContext &) {
                auto *card = dynamic_cast<Card *>(w);
                if (card)
                    bind(card, r);
                return card != nullptr;
            });
        m_host->layout()->addWidget(m_list);
        settle();
        CardColumn *column = m_list->column();
        const int firstScreen = built;
        QVERIFY(firstScreen > 3);
        auto expectCardsShowTheirRows = [&] {
            const QList<int> &shown = m_list->shownPositions();
            int seen = 0;
            for (int row = 0; row < shown.size(); ++row) {
                auto *card = static_cast<Card *>(column->card(row));
                if (!card)
                    continue;
                ++seen;
                QCOMPARE(card->text(), m_records.at(shown.at(row)).name);
                QCOMPARE(card->objectName(), QStringLiteral("card_%1").arg(shown.at(row)));
                QVERIFY(card->isVisible());
            }
            QCOMPARE(seen, column->builtCount());
        };

        // A search: the cards of the first rows show the customers found, and act on them.
        QPointer<QWidget> top = column->card(0);
        m_list->searchText().set(QStringLiteral("Customer 99"));
        QCOMPARE(built, firstScreen);
        QCOMPARE(column->card(0), top.data());
        expectCardsShowTheirRows();
        QCOMPARE(m_list->findChildren<QWidget *>(QStringLiteral("card_0")).size(), 0);  // none left under its old name
        m_host->click(column->card(1));
        QCOMPARE(tapped, QList<int>{990});

        // Scrolling: the rows coming into view have cards showing them, from the cards that left.
        m_list->searchText().set(QString());
        const int reusedBefore = column->reuseCount();
        const int builtBeforeScrolling = built;
        QScrollBar *bar = column->verticalScrollBar();
        for (int step = 0; step < 30; ++step) {
            bar->setValue(bar->value() + bar->pageStep() / 3);
            expectCardsShowTheirRows();
            const int lastInView = [&] {
                int last = -1;
                for (int row = 0; row < m_list->shownPositions().size(); ++row)
                    if (QWidget *c = column->card(row); c && c->y() < column->viewport()->height())
                        last = row;
                return last;
            }();
            // The view is filled: after the last card starting in it comes at most the spacing.
            QVERIFY(column->card(lastInView)->geometry().bottom() + 1 + 8 >= column->viewport()->height() ||
                    lastInView == m_list->shownPositions().size() - 1);
        }
        // Most rows that came into view took a card that left it.
        const int builtWhileScrolling = built - builtBeforeScrolling;
        const int reusedWhileScrolling = column->reuseCount() - reusedBefore;
        QVERIFY2(builtWhileScrolling * 4 < reusedWhileScrolling,
                 qPrintable(QStringLiteral("%1 built, %2 reused").arg(builtWhileScrolling).arg(reusedWhileScrolling)));
        QWidget *inView = column->builtCards().at(column->builtCount() / 2);
        const int id = static_cast<Card *>(inView)->id;
        m_host->click(inView);
        QCOMPARE(tapped.last(), id);
        QVERIFY(id > 20);

        // A narrow window: the cards are built anew, none reused.
        const int beforeNarrow = built;
        m_host->host->resize(600, 700);
        QTRY_VERIFY(m_list->isNarrow());
        QVERIFY(built > beforeNarrow);
        QCOMPARE(column->spareCount(), 0);
        expectCardsShowTheirRows();
    }

    // A names search: a row is shown when one of its names holds the text, letter case aside
    // (accented and non-Latin letters too). A text that grows looks among the rows shown, one
    // that shrinks or changes among all; a change of the records (a row renamed, added or
    // removed) is searched in its new names, never the remembered ones.
    void namesSearch() {
        m_records.assignAll({{0, QStringLiteral("École Mehta"), 1},
                             {1, QStringLiteral("ecole patel"), 1},
                             {2, QStringLiteral("Wedding"), 1},
                             {3, QString::fromUtf8("લગ્ન ÉCOLE"), 1}});
        int namesRead = 0;
        makeList()->searchNames("Search here", [&namesRead](const Row &r) {
            ++namesRead;
            return QStringList{r.name, QStringLiteral("id %1").arg(r.id)};
        });
        QCOMPARE(namesRead, 0);  // nothing is read while nothing is searched
        const auto expect = [this](const QString &text, const QList<int> &shown) {
            m_list->searchText().set(text);
            QCOMPARE(m_list->shownPositions(), shown);
            QCOMPARE(
                builtIds(), shown.isEmpty() ? QList<int>{} : [&] {
                    QList<int> ids;
                    for (int position : shown)
                        ids << m_records.at(position).id;
                    return ids;
                }());
        };
        expect(QStringLiteral("école"), {0, 3});
        QCOMPARE(namesRead, 4);
        expect(QStringLiteral("ÉCOLE M"), {0});
        expect(QStringLiteral("écol"), {0, 3});
        expect(QStringLiteral("ecole"), {1});
        expect(QStringLiteral("  ID 2 "), {2});
        expect(QString::fromUtf8("લગ્ન"), {3});
        expect(QString(), {0, 1, 2, 3});
        QCOMPARE(namesRead, 4);  // the names were read once

        expect(QStringLiteral("ecole"), {1});
        m_records.update([](QList<Row> &rows) { rows[2].name = QStringLiteral("Ecole Wedding"); });
        QCOMPARE(m_list->shownPositions(), (QList<int>{1, 2}));
        expect(QStringLiteral("ecole w"), {2});
        m_records.removeAt(0);
        QCOMPARE(m_list->shownPositions(), QList<int>{1});
        expect(QStringLiteral("ecole we"), {1});
        m_records.append({9, QStringLiteral("ecole west"), 1});
        QCOMPARE(m_list->shownPositions(), (QList<int>{1, 3}));
        expect(QStringLiteral("xyz"), {});
        QCOMPARE(m_list->state(), RecordListBase::State::Empty);
    }

    void aTitleAndNoHeaderWithoutOne() {
        m_records.assignAll(rows(1));
        makeList();
        QVERIFY(!m_list->findChild<QWidget *>("listHeader")->isVisible());
        m_list->setTitle("14-03-2025");
        QVERIFY(m_list->titleLabel()->isVisible());
        QVERIFY(!m_list->refreshButton()->isVisible());
        QVERIFY(!m_list->refreshShortcut());
    }
};

ZESTIVA_TEST_MAIN(RecordListViewTest)
#include "tst_record_list_view.moc"
