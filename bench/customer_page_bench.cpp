// The customer page's list with 10,000 customers (every page loaded) against a plain QListView
// of the same 10,000 names, in one run: opening (rows handed over, window shown and painted)
// and one search keystroke (the rows filtered, the view painted). The list is the page's own:
// the customer cards of the wide page under its search field, on the shared customer
// controller. The QListView runs as it comes (uniform item sizes off) and with uniform item
// sizes. Two parts of the page's keystroke are measured alone: the controller's filter and the
// building of one card.
//
// A second list on the same list view: the event-name master page (its list filtered by the
// list view itself, beside its form) with 10,000 names, against the same QListView.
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
#include "views/pages/EventName/ls_event.h"
#include "views/widget/card_column.h"
#include "views/widget/record_list_view.h"

#include <QApplication>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstring>
#include <map>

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
    MasterWindow() {
        window.resize(kWindow);
        auto *col = new QVBoxLayout(&window);
        col->setContentsMargins(0, 0, 0, 0);
        page = new LsEvent(&window);
        page->masterController()->rows.assignAll(shared().eventNames);
        page->ensureBuilt();
        col->addWidget(page);
        window.show();
        QCoreApplication::processEvents();
        window.repaint();
        list = page->findChild<RecordListBase *>();
    }
};

struct PlainWindow {
    QWidget window;
    QStringListModel model;
    QSortFilterProxyModel proxy;
    QListView *view;
    explicit PlainWindow(bool uniform, bool eventNames = false) {
        window.resize(kWindow);
        auto *col = new QVBoxLayout(&window);
        QStringList names;
        names.reserve(kRows);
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

void BM_QListView_Open10k(benchmark::State &state) {
    for (auto _ : state) {
        {
            PlainWindow w(state.range(0), state.range(1));
            benchmark::DoNotOptimize(w.view->model()->rowCount());
            state.PauseTiming();
        }
        flushDeletes();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_QListView_Open10k)
    ->Unit(benchmark::kMillisecond)
    ->ArgNames({"uniform", "eventNames"})
    ->ArgsProduct({{0, 1}, {0, 1}});

void BM_EventMaster_Open10k(benchmark::State &state) {
    for (auto _ : state) {
        {
            MasterWindow w;
            benchmark::DoNotOptimize(w.list->column()->builtCount());
            state.PauseTiming();
        }
        flushDeletes();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EventMaster_Open10k)->Unit(benchmark::kMillisecond);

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
            std::printf("ratio %s / QListView (uniform item sizes %s), %s: %.2f (CPU time %.2f)\n", list, uniform,
                        what, a->second.first / b->second.first, a->second.second / b->second.second);
    };
    for (const char *what : {"Open10k", "SearchKey10k"}) {
        for (const char *uniform : {"0", "1"}) {
            const std::string base = std::string("BM_QListView_") + what + "/uniform:" + uniform;
            const char *onOff = *uniform == '1' ? "on" : "off";
            ratio("customer page", std::string("BM_CustomerPage_") + what, base + "/eventNames:0", onOff, what);
            ratio("event-name master", std::string("BM_EventMaster_") + what, base + "/eventNames:1", onOff, what);
        }
    }
    return 0;
}
