// The customer page's list with 10,000 customers (every page loaded) against a plain QListView
// of the same 10,000 names, in one run: opening (rows handed over, window shown and painted)
// and one search keystroke (the rows filtered, the view painted). The list is the page's own:
// the customer cards of the wide page under its search field, on the shared customer
// controller. The QListView runs as it comes (uniform item sizes off) and with uniform item
// sizes. Two parts of the page's keystroke are measured alone: the controller's filter and the
// building of one card.
//
// A third list, the item master's items of one category (2,000 items, only the rows in view
// built), against a QListView of the same 2,000 names.
//
// A second list on the same list view: the event-name master page (its list filtered by the
// list view itself, beside its form) with 10,000 names, against the same QListView. Each master
// page is also opened without rows, so that its list's share of the opening is printed too.
//
// At the end the ratios list / QListView are printed, from the medians of the repetitions
// (5 unless --benchmark_repetitions says otherwise).

#include "views/themes/theme.h"
#include "controllers/customer/customer_controller.h"
#include "controllers/network_status_controller.h"
#include "platform/registry.h"
#include "platform/store.h"
#include "views/pages/Customer/customer_card.h"
#include "views/pages/Customer/customer_list.h"
#include "controllers/masters/item_controller.h"
#include "views/pages/EventName/ls_event.h"
#include "views/pages/Item/ls_items.h"
#include "views/widget/card_column.h"
#include "views/widget/record_list_view.h"

#include <QApplication>
#include <QJsonArray>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

using namespace zestiva;

namespace {

constexpr int kRows = 10000;
constexpr QSize kWindow(1000, 700);

QList<CustomerRecord> makeRows() {
    QList<CustomerRecord> rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i)
        rows.append(QJsonObject{{"id", i + 1},
                                {"name_eng", QStringLiteral("Mehta Family %1").arg(i)},
                                {"name_hin", QStringLiteral("मेहता परिवार %1").arg(i)},
                                {"name_oth", QStringLiteral("મહેતા પરિવાર %1").arg(i)},
                                {"contact", QStringLiteral("98250%1").arg(10000 + i % 90000)},
                                {"mindate", "2025-03-14"},
                                {"maxdate", "2025-04-02"}});
    return rows;
}

QList<QJsonObject> makeEventNames() {
    QList<QJsonObject> rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i)
        rows.append(QJsonObject{{"id", i + 1},
                                {"name_eng", QStringLiteral("Wedding Reception %1").arg(i)},
                                {"name_hin", QStringLiteral("विवाह स्वागत %1").arg(i)},
                                {"name_oth", QStringLiteral("લગ્ન સ્વાગત %1").arg(i)},
                                {"isdisable", "0"},
                                {"position", i + 1}});
    return rows;
}

struct Shared {
    std::shared_ptr<CustomerController> ctrl;
    std::shared_ptr<NetworkStatusController> network;
    QList<CustomerRecord> rows = makeRows();
    QList<QJsonObject> eventNames = makeEventNames();
    Shared() {
        // Made directly, so none of the controller's start-up loads runs.
        ctrl = std::make_shared<CustomerController>();
        network = std::make_shared<NetworkStatusController>();
    }
};

Shared &shared() {
    static Shared s;
    return s;
}

struct PageWindow {
    QWidget window;
    RecordListBase *list;
    PageWindow() {
        window.resize(kWindow);
        auto *col = new QVBoxLayout(&window);
        list = customerListView(shared().ctrl, shared().network, true, &window);
        col->addWidget(list);
        window.show();
        QCoreApplication::processEvents();
        window.repaint();
    }
};

// The event-name master page (list beside form) on its own controller with the names loaded.
struct MasterWindow {
    QWidget window;
    LsEvent *page;
    RecordListBase *list;
    explicit MasterWindow(bool rows = true) {
        window.resize(kWindow);
        auto *col = new QVBoxLayout(&window);
        col->setContentsMargins(0, 0, 0, 0);
        page = new LsEvent(&window);
        if (rows)
            page->masterController()->rows.assignAll(shared().eventNames);
        page->ensureBuilt();
        col->addWidget(page);
        window.show();
        QCoreApplication::processEvents();
        window.repaint();
        list = page->findChild<RecordListBase *>();
    }
};

constexpr int kItems = 2000;

// One category of the item master holding 2,000 dishes.
QJsonObject itemCategory() {
    QJsonArray items;
    for (int i = 0; i < kItems; ++i)
        items.append(QJsonObject{{"id", i + 1},
                                 {"name_eng", QStringLiteral("Kaju Katli %1").arg(i, 4, 10, QLatin1Char('0'))},
                                 {"name_hin", QStringLiteral("काजू कतली %1").arg(i)},
                                 {"name_oth", QStringLiteral("કાજુ કતરી %1").arg(i)},
                                 {"isdisable", "1"},
                                 {"category", 7}});
    return QJsonObject{{"id", 7}, {"cat_eng", "Sweets"}, {"cat_hin", "मिठाई"}, {"cat_oth", "મીઠાઈ"}, {"items", items}};
}

QStringList itemNames() {
    QStringList names;
    for (const QJsonValue &v : itemCategory().value("items").toArray())
        names << v.toObject().value("name_eng").toString();
    return names;
}

// The item master with the category chosen.
struct ItemWindow {
    QWidget window;
    LsItems *page;
    // rows = false: no category chosen, so the page shows its hint in place of the rows.
    explicit ItemWindow(bool rows = true) {
        static const QJsonObject category = itemCategory();
        window.resize(kWindow);
        auto *col = new QVBoxLayout(&window);
        col->setContentsMargins(0, 0, 0, 0);
        // The controller's own load fails here (no service) and then leaves the items alone.
        auto ctrl = Registry::put<ItemController>();
        ctrl->categoriesWithItems.assignAll({category});
        ctrl->selectedCategoryId = rows ? QStringLiteral("7") : QString();
        page = new LsItems(&window);
        page->ensureBuilt();
        col->addWidget(page);
        window.show();
        QCoreApplication::processEvents();
        window.repaint();
    }
};

struct PlainWindow {
    QWidget window;
    QStringListModel model;
    QSortFilterProxyModel proxy;
    QListView *view;
    explicit PlainWindow(bool uniform, bool eventNames = false, bool items = false) {
        window.resize(kWindow);
        auto *col = new QVBoxLayout(&window);
        QStringList names;
        names.reserve(kRows);
        if (items) {
            static const QStringList prepared = itemNames();  // made once, outside the timing
            names = prepared;
        } else
            for (const QJsonObject &r : eventNames ? shared().eventNames : shared().rows)
                names << r.value("name_eng").toString();
        model.setStringList(names);
        proxy.setSourceModel(&model);
        proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
        view = new QListView;
        view->setModel(&proxy);
        view->setUniformItemSizes(uniform);
        col->addWidget(view);
        window.show();
        QCoreApplication::processEvents();
        view->doItemsLayout();
        window.repaint();
    }
};

void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void load() {
    shared().ctrl->allCustomerList.assignAll(shared().rows);
    shared().ctrl->customerList.assignAll(shared().rows);
}

void BM_CustomerPage_Open10k(benchmark::State &state) {
    for (auto _ : state) {
        load();
        {
            PageWindow w;
            benchmark::DoNotOptimize(w.list->column()->builtCount());
            state.PauseTiming();
        }
        shared().ctrl->customerList.clear();
        flushDeletes();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CustomerPage_Open10k)->Unit(benchmark::kMillisecond);

// Opening a window made by `open` (shown and painted) is timed; closing it is not.
template <typename Open>
void timeOpening(benchmark::State &state, Open open) {
    for (auto _ : state) {
        {
            auto window = open();
            benchmark::DoNotOptimize(window.get());
            state.PauseTiming();
        }
        flushDeletes();
        state.ResumeTiming();
    }
}

void BM_QListView_Open10k(benchmark::State &state) {
    timeOpening(state, [&state] { return std::make_unique<PlainWindow>(state.range(0), state.range(1)); });
}
BENCHMARK(BM_QListView_Open10k)
    ->Unit(benchmark::kMillisecond)
    ->ArgNames({"uniform", "eventNames"})
    ->ArgsProduct({{0, 1}, {0, 1}});

void BM_EventMaster_Open10k(benchmark::State &state) {
    timeOpening(state, [] { return std::make_unique<MasterWindow>(); });
}
BENCHMARK(BM_EventMaster_Open10k)->Unit(benchmark::kMillisecond);

void BM_ItemMaster_Open2k(benchmark::State &state) {
    timeOpening(state, [] { return std::make_unique<ItemWindow>(); });
}
BENCHMARK(BM_ItemMaster_Open2k)->Unit(benchmark::kMillisecond);

// The same page with no category chosen: what the page costs apart from its rows.
void BM_ItemMaster_OpenNoRows(benchmark::State &state) {
    timeOpening(state, [] { return std::make_unique<ItemWindow>(false); });
}
BENCHMARK(BM_ItemMaster_OpenNoRows)->Unit(benchmark::kMillisecond);

void BM_QListView_Open2kItems(benchmark::State &state) {
    timeOpening(state, [] { return std::make_unique<PlainWindow>(true, false, true); });
}
BENCHMARK(BM_QListView_Open2kItems)->Unit(benchmark::kMillisecond);

// The same page without rows (the empty page beside the form): what the page costs apart from
// its list.
void BM_EventMaster_OpenEmpty(benchmark::State &state) {
    timeOpening(state, [] { return std::make_unique<MasterWindow>(false); });
}
BENCHMARK(BM_EventMaster_OpenEmpty)->Unit(benchmark::kMillisecond);

// One keystroke on the event-name master: "reception 99" typed in full, then its last letter
// taken back.
void BM_EventMaster_SearchKey10k(benchmark::State &state) {
    MasterWindow w;
    bool on = false;
    for (auto _ : state) {
        on = !on;
        w.list->searchText().set(on ? QStringLiteral("reception 99") : QStringLiteral("reception 9"));
        w.window.repaint();
        flushDeletes();
    }
}
BENCHMARK(BM_EventMaster_SearchKey10k)->Unit(benchmark::kMicrosecond);

// One keystroke: "mehta family 99" typed in full, then its last letter taken back.
void BM_CustomerPage_SearchKey10k(benchmark::State &state) {
    load();
    PageWindow w;
    bool on = false;
    for (auto _ : state) {
        on = !on;
        w.list->searchText().set(on ? QStringLiteral("mehta family 99") : QStringLiteral("mehta family 9"));
        w.window.repaint();
        flushDeletes();
    }
}
BENCHMARK(BM_CustomerPage_SearchKey10k)->Unit(benchmark::kMicrosecond);

// The controller's filter alone, without the page (to see what the cards cost).
void BM_ControllerFilter10k(benchmark::State &state) {
    load();
    bool on = false;
    for (auto _ : state) {
        on = !on;
        shared().ctrl->searchCustomers(on ? QStringLiteral("mehta family 99") : QStringLiteral("mehta family 9"));
    }
}
BENCHMARK(BM_ControllerFilter10k)->Unit(benchmark::kMicrosecond);

void BM_OneCard(benchmark::State &state) {
    const CustomerRecord r = shared().rows.first();
    for (auto _ : state) {
        QWidget *card = customerCard(r, 0, true);
        benchmark::DoNotOptimize(card);
        delete card;
    }
}
BENCHMARK(BM_OneCard)->Unit(benchmark::kMicrosecond);

void BM_QListView_SearchKey10k(benchmark::State &state) {
    const bool eventNames = state.range(1);
    PlainWindow w(state.range(0), eventNames);
    const QString longer = eventNames ? QStringLiteral("reception 99") : QStringLiteral("mehta family 99");
    const QString shorter = longer.chopped(1);
    bool on = false;
    for (auto _ : state) {
        on = !on;
        w.proxy.setFilterFixedString(on ? longer : shorter);
        w.window.repaint();
    }
}
BENCHMARK(BM_QListView_SearchKey10k)
    ->Unit(benchmark::kMicrosecond)
    ->ArgNames({"uniform", "eventNames"})
    ->ArgsProduct({{0, 1}, {0, 1}});

// Keeps the median time of each benchmark for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, std::pair<double, double>> times;  // real and CPU time, nanoseconds
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs) {
            const double unit = run.time_unit == benchmark::kMillisecond   ? 1e6
                                : run.time_unit == benchmark::kMicrosecond ? 1e3
                                                                           : 1.0;
            const std::pair<double, double> ns{run.GetAdjustedRealTime() * unit, run.GetAdjustedCPUTime() * unit};
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                times[run.run_name.str()] = ns;
            else if (run.run_type == Run::RT_Iteration && run.repetitions <= 1)
                times[run.benchmark_name()] = ns;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    applyAppTheme();
    storage().write(QStringLiteral("role"), QStringLiteral("admin"));

    std::vector<char *> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    if (std::none_of(args.begin(), args.end(), [](const char *a) { return std::strstr(a, "repetitions"); }))
        args.push_back(repetitions.data());
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ratio = [&](const char *list, const std::string &ours, const std::string &base, const char *uniform,
                           const char *what) {
        const auto a = reporter.times.find(ours);
        const auto b = reporter.times.find(base);
        if (a != reporter.times.end() && b != reporter.times.end())
            std::printf("ratio %s / QListView (uniform item sizes %s), %s: %.2f (CPU time %.2f)\n", list, uniform, what,
                        a->second.first / b->second.first, a->second.second / b->second.second);
    };
    for (const char *what : {"Open10k", "SearchKey10k"}) {
        for (const char *uniform : {"0", "1"}) {
            const std::string base = std::string("BM_QListView_") + what + "/uniform:" + uniform;
            const char *onOff = *uniform == '1' ? "on" : "off";
            ratio("customer page", std::string("BM_CustomerPage_") + what, base + "/eventNames:0", onOff, what);
            ratio("event-name master", std::string("BM_EventMaster_") + what, base + "/eventNames:1", onOff, what);
            if (std::strcmp(what, "Open10k") == 0)
                ratio("event-name master without rows", "BM_EventMaster_OpenEmpty", base + "/eventNames:1", onOff,
                      what);
        }
    }
    ratio("item master", "BM_ItemMaster_Open2k", "BM_QListView_Open2kItems", "on", "Open2k");
    // A master page's opening is its list's and its form's: the list's share is the page with its
    // rows less the page without them, the figure that compares with the customer list's (which
    // is timed without a page around it).
    const auto share = [&](const char *list, const std::string &full, const std::string &empty, const std::string &base,
                           const char *what) {
        const auto a = reporter.times.find(full);
        const auto e = reporter.times.find(empty);
        const auto b = reporter.times.find(base);
        if (a != reporter.times.end() && e != reporter.times.end() && b != reporter.times.end())
            std::printf(
                "ratio %s, its list's share (with rows less without) / QListView (uniform item sizes on), "
                "%s: %.2f (%.2f ms against %.2f ms)\n",
                list, what, (a->second.first - e->second.first) / b->second.first,
                (a->second.first - e->second.first) / 1e6, b->second.first / 1e6);
    };
    share("event-name master", "BM_EventMaster_Open10k", "BM_EventMaster_OpenEmpty",
          "BM_QListView_Open10k/uniform:1/eventNames:1", "Open10k");
    share("item master", "BM_ItemMaster_Open2k", "BM_ItemMaster_OpenNoRows", "BM_QListView_Open2kItems", "Open2k");
    return 0;
}
