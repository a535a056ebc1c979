// The list view with 10,000 records against a plain QListView of the same rows, in one run:
// opening (rows handed over, window shown and painted), paging through, and searching. The list
// view's cards are event cards as the day lists draw them (icon tiles, labels, three buttons);
// the QListView's rows are one line of text each. For scale, the way the day list worked before
// (every card built in a scroll area) is measured at 1,000 rows.
//
// The QListView runs twice: as it comes (uniformItemSizes off: every row measured) and with
// uniform item sizes. At the end the ratios list view / QListView are printed.

#include "consts/color.h"
#include "consts/decoration.h"
#include "views/themes/theme.h"
#include "views/widget/card_column.h"
#include "views/widget/filled_button.h"
#include "views/widget/material_icon.h"
#include "views/widget/record_list_view.h"
#include "views/widget/rounded_card.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <map>

using namespace zestiva;

namespace {

// Measures opening, paging and searching on two windows that show the same generated rows:
// ListWindow, which draws event cards from the shared records() list, and PlainWindow, which shows
// one line of text per row through a filter proxy. Each window's constructor shows and paints it,
// so building one is the opening being timed, while the paging and search benchmarks build it
// before their loop. Teardown of the opening benchmarks runs with the timer paused. RatioReporter
// collects the times by benchmark name, and main looks the pairs up by those names to print the
// ratios.
constexpr int kRows = 10000;
constexpr QSize kWindow(1000, 700);

struct EventRow {
    int id;
    QString customer;
    QString event;
    QString time;
    QString venue;
};

// Only the id, the customer's number and the minute vary. The running number in the customer name
// is what the search benchmarks filter on.
QList<EventRow> makeRows(int count) {
    QList<EventRow> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i)
        rows.append({i, QStringLiteral("Mehta Family %1").arg(i), QStringLiteral("Wedding Reception"),
                     QStringLiteral("06:%1 PM").arg(i % 60, 2, 10, QLatin1Char('0')),
                     QStringLiteral("Shantivan Party Plot, Ahmedabad")});
    return rows;
}

QString rowText(const EventRow &r) {
    return r.customer + QStringLiteral(" | ") + r.event + QStringLiteral(" | ") + r.time + QStringLiteral(" | ") +
           r.venue;
}

// Builds one row of a card: an icon on a tile of its own colour at 10% opacity, the label, then
// the value, whose stretch of 1 takes the remaining width.
QWidget *line(char16_t glyph, QRgb rgb, const QString &label, const QString &value, QWidget *parent) {
    auto *w = new QWidget(parent);
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    QColor pale = QColor::fromRgba(rgb);
    pale.setAlphaF(0.1);
    row->addWidget(new IconTile(glyph, pale, QColor::fromRgba(rgb), 30, 20, 8, w));
    auto *l = new QLabel(label + QStringLiteral(" : "), w);
    mediumTextStyle(15, color::TextBlack).applyTo(l);
    row->addWidget(l);
    auto *v = new QLabel(value, w);
    normalTextStyle(15, color::TextBlack).applyTo(v);
    row->addWidget(v, 1);
    return w;
}

// An event card as the day lists draw it.
QWidget *eventCard(const EventRow &r) {
    // Made without a parent, so the caller must place the card in a layout or a view that takes
    // ownership.
    auto *card = new RoundedCard(12, color::CardWhite, nullptr);
    card->setShadow(std::nullopt);
    card->setLine(color::DarkGrey, 1);
    // Maximum keeps the card from growing above its size hint when the surrounding layout has
    // height to spare.
    card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(16, 14, 16, 14);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(6);
    lines->addWidget(line(mi::person, 0xFF2196F3, QStringLiteral("Name"), r.customer, card));
    lines->addWidget(line(mi::event, 0xFFFF9800, QStringLiteral("Event Name"), r.event, card));
    lines->addWidget(line(mi::date_range, 0xFF4CAF50, QStringLiteral("Time"), r.time, card));
    lines->addWidget(line(mi::location_pin, 0xFFE91E63, QStringLiteral("Venue"), r.venue, card));
    row->addLayout(lines, 1);
    auto *buttons = new QVBoxLayout;
    for (const auto &[text, fill] :
         {std::pair{"View", color::Submit}, std::pair{"Edit", color::green}, std::pair{"List", color::Delete}}) {
        FilledButton *b = globalappbtn(
            QString::fromLatin1(text), fill, [] {}, ButtonSize{38, 96}, boldTextStyle(15, color::White));
        // The buttons' layout isn't attached to the card until addLayout below, so the parent is
        // set here.
        b->setParent(card);
        buttons->addWidget(b);
    }
    row->addLayout(buttons);
    return card;
}

// One list shared by the list view benchmarks, created on first use and alive until the program
// ends. That is why each benchmark fills it first and clears it when done.
RxList<EventRow> &records() {
    static RxList<EventRow> list;
    return list;
}

struct ListWindow {
    QWidget window;
    RecordListView<EventRow> *list;
    ListWindow() {
        window.resize(kWindow);
        auto *col = new QVBoxLayout(&window);
        list = new RecordListView<EventRow>(records(),
                                            [](const EventRow &r, const CardContext &) { return eventCard(r); });
        // Matches the customer name only, while the plain view's proxy matches the whole line. For
        // the text searched here both find the same rows, as no other field contains it.
        list->search(QStringLiteral("Search here"),
                     [](const EventRow &r, const QString &q) { return r.customer.contains(q, Qt::CaseInsensitive); });
        col->addWidget(list);
        window.show();
        // Delivers the pending show and layout events; repaint then paints at once instead of
        // queueing an update, so the constructor returns with the window drawn.
        QCoreApplication::processEvents();
        window.repaint();
    }
};

// Members are destroyed in reverse order: the proxy goes before the model it reads, and the
// window, which owns the view, goes last.
struct PlainWindow {
    QWidget window;
    QStringListModel model;
    QSortFilterProxyModel proxy;
    QListView *view;
    explicit PlainWindow(const QList<EventRow> &rows, bool uniform = false) {
        window.resize(kWindow);
        auto *col = new QVBoxLayout(&window);
        QStringList texts;
        texts.reserve(rows.size());
        for (const EventRow &r : rows)
            texts << rowText(r);
        model.setStringList(texts);
        proxy.setSourceModel(&model);
        proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
        view = new QListView;
        view->setModel(&proxy);
        // When on, the view takes one item's size for all rows instead of asking for each row's
        // size.
        view->setUniformItemSizes(uniform);
        col->addWidget(view);
        window.show();
        QCoreApplication::processEvents();
        view->doItemsLayout();  // a QListView lays its rows out later; here, at once
        window.repaint();
    }
};

// Objects released with deleteLater are not freed by a plain processEvents call made outside a
// running event loop. Sending the deferred deletes explicitly, for any receiver, keeps them from
// piling up across iterations.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void BM_ListView_Open10k(benchmark::State &state) {
    const QList<EventRow> rows = makeRows(kRows);
    for (auto _ : state) {
        // Inside the timed part on purpose: handing the rows over counts as part of opening.
        records().assignAll(rows);
        {
            ListWindow w;
            benchmark::DoNotOptimize(w.list->column()->builtCount());
            // Last statement of the inner block, so the window's destructor, which runs at the
            // closing brace, isn't timed.
            state.PauseTiming();
        }
        // Done after the window is gone, so clearing doesn't make a live view update.
        records().clear();
        flushDeletes();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ListView_Open10k)->Unit(benchmark::kMillisecond);

void BM_QListView_Open10k(benchmark::State &state) {
    const QList<EventRow> rows = makeRows(kRows);
    for (auto _ : state) {
        {
            // The benchmark argument, 0 or 1, becomes the uniform flag. Joining the rows into
            // texts happens in this constructor and is timed as well.
            PlainWindow w(rows, state.range(0));
            benchmark::DoNotOptimize(w.view->model()->rowCount());
            state.PauseTiming();
        }
        flushDeletes();
        state.ResumeTiming();
    }
}
// ArgName puts "/uniform:0" and "/uniform:1" into the benchmark names; main builds the same suffix
// to find the times.
BENCHMARK(BM_QListView_Open10k)->Unit(benchmark::kMillisecond)->ArgName("uniform")->Arg(0)->Arg(1);

// One page down (or back to the top at the end) and a paint.
void BM_ListView_PageDown10k(benchmark::State &state) {
    records().assignAll(makeRows(kRows));
    ListWindow w;
    QScrollBar *bar = w.list->column()->verticalScrollBar();
    for (auto _ : state) {
        // setValue clamps to the maximum, so the last step may be shorter than a page; the
        // iteration after it jumps back to the top.
        bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + bar->pageStep());
        w.window.repaint();
        // Timed on purpose, so that deletions a page turn leaves behind are charged to that turn.
        flushDeletes();
    }
    records().clear();
}
BENCHMARK(BM_ListView_PageDown10k)->Unit(benchmark::kMicrosecond);

void BM_QListView_PageDown10k(benchmark::State &state) {
    PlainWindow w(makeRows(kRows), state.range(0));
    QScrollBar *bar = w.view->verticalScrollBar();
    for (auto _ : state) {
        bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + bar->pageStep());
        w.window.repaint();
    }
}
BENCHMARK(BM_QListView_PageDown10k)->Unit(benchmark::kMicrosecond)->ArgName("uniform")->Arg(0)->Arg(1);

// A search typed and cleared: the rows filtered, the view painted.
void BM_ListView_Search10k(benchmark::State &state) {
    records().assignAll(makeRows(kRows));
    ListWindow w;
    bool on = false;
    for (auto _ : state) {
        // Alternates between typing and clearing, so the reported time is the average of both.
        // "family 99" matches the customers numbered 99, 990 to 999 and 9900 to 9999, which is 111
        // of the 10,000 rows.
        on = !on;
        w.list->searchText().set(on ? QStringLiteral("family 99") : QString());
        w.window.repaint();
        flushDeletes();
    }
    records().clear();
}
BENCHMARK(BM_ListView_Search10k)->Unit(benchmark::kMicrosecond);

void BM_QListView_Search10k(benchmark::State &state) {
    PlainWindow w(makeRows(kRows), state.range(0));
    bool on = false;
    for (auto _ : state) {
        on = !on;
        // An empty string matches every row, which is how the search is cleared.
        w.proxy.setFilterFixedString(on ? QStringLiteral("family 99") : QString());
        w.window.repaint();
    }
}
BENCHMARK(BM_QListView_Search10k)->Unit(benchmark::kMicrosecond)->ArgName("uniform")->Arg(0)->Arg(1);

// The day list's former way: every card built into a scroll area (1,000 rows; 10,000 would take
// ten times as long).
void BM_EagerCards_Open1k(benchmark::State &state) {
    const QList<EventRow> rows = makeRows(1000);
    for (auto _ : state) {
        {
            QWidget window;
            window.resize(kWindow);
            auto *col = new QVBoxLayout(&window);
            auto *scroll = new QScrollArea;
            scroll->setWidgetResizable(true);
            auto *cards = new QWidget;
            auto *cardCol = new QVBoxLayout(cards);
            for (const EventRow &r : rows)
                cardCol->addWidget(eventCard(r));
            // The scroll area takes ownership of the cards widget here; its layout and children
            // are already in place.
            scroll->setWidget(cards);
            col->addWidget(scroll);
            window.show();
            QCoreApplication::processEvents();
            window.repaint();
            state.PauseTiming();
        }
        flushDeletes();
        state.ResumeTiming();
    }
}
// A fixed count of three, instead of letting the library repeat this slow case until its minimum
// time is reached.
BENCHMARK(BM_EagerCards_Open1k)->Unit(benchmark::kMillisecond)->Iterations(3);

// Keeps each benchmark's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;  // nanoseconds
    void ReportRuns(const std::vector<Run> &runs) override {
        // Aggregates such as mean and median are skipped. The adjusted time comes in the
        // benchmark's own unit, so it is scaled to nanoseconds to be comparable: 2.5 ms is stored
        // as 2.5e6. Units other than milliseconds and microseconds are taken as nanoseconds.
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration)
                times[run.benchmark_name()] =
                    run.GetAdjustedRealTime() * (run.time_unit == benchmark::kMillisecond   ? 1e6
                                                 : run.time_unit == benchmark::kMicrosecond ? 1e3
                                                                                            : 1.0);
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char **argv) {
    // Keeps a platform set by the caller, so the run can use a real display, and falls back to
    // offscreen. Must precede QApplication.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    applyAppTheme();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Pairs names such as BM_ListView_Open10k and BM_QListView_Open10k/uniform:0, so renaming a
    // benchmark or its argument must be matched here.
    for (const char *what : {"Open10k", "PageDown10k", "Search10k"}) {
        const auto ours = reporter.times.find(std::string("BM_ListView_") + what);
        for (const char *uniform : {"0", "1"}) {
            const auto base = reporter.times.find(std::string("BM_QListView_") + what + "/uniform:" + uniform);
            // A benchmark filter on the command line can leave either side without a time; that
            // ratio is then skipped. Above 1.00 the list view is the slower one.
            if (ours != reporter.times.end() && base != reporter.times.end())
                std::printf("ratio list view / QListView (uniform item sizes %s), %s: %.2f\n",
                            *uniform == '1' ? "on" : "off", what, ours->second / base->second);
        }
    }
    return 0;
}
