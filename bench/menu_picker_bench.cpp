// The event menu editor's item picker over 2,000 items in 40 categories: opening it (built,
// shown and painted) and one keystroke of its search (the list narrowed and drawn again), in
// the wide and the narrow pane, against filtering the same 2,000 names in a plain QStringList
// in the same run. The goal is a keystroke within one frame (16 ms); the ratios picker /
// QStringList are printed at the end.

#include "views/themes/theme.h"
#include "controllers/customer/customer_controller.h"
#include "controllers/masters/item_controller.h"
#include "controllers/network_status_controller.h"
#include "platform/registry.h"
#include "views/pages/Customer/CustoEvent/EventMenu/menu_item_picker.h"

#include <QApplication>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <map>

using namespace zestiva;

namespace {

// Together these give 40 x 50 = 2,000 items. Each item has a name in three languages, so the plain
// list of the baseline holds 6,000 strings.
constexpr int kCategories = 40;
constexpr int kPerCategory = 50;
// The texts decide how many hits the searches find. Ignoring case, "pa" occurs in three of the 20
// (Paneer Tikka, Pav Bhaji, Aloo Paratha) and "pan" in Paneer Tikka alone.
const QStringList kDishes{"Paneer Tikka", "Dal Fry",  "Jeera Rice",   "Gulab Jamun", "Khaman",
                          "Dhokla",       "Undhiyu",  "Shrikhand",    "Puran Poli",  "Masala Dosa",
                          "Idli",         "Rasmalai", "Kaju Katli",   "Jalebi",      "Pav Bhaji",
                          "Chole",        "Bhature",  "Aloo Paratha", "Veg Biryani", "Kadhi"};

struct Data {
    std::shared_ptr<CustomerController> customers;
    std::shared_ptr<ItemController> items;
    std::shared_ptr<NetworkStatusController> network;
    QStringList names;
};

// Builds the data on the first call and returns the same object afterwards, so all benchmarks work
// on the same items. That first call comes from a running benchmark, after main has created the
// QApplication and applied the theme.
Data &data() {
    static Data d = [] {
        Data out;
        out.customers = Registry::put<CustomerController>();
        out.items = Registry::put<ItemController>();
        out.network = std::make_shared<NetworkStatusController>();
        QList<Categorytwo> categories;
        int id = 1;
        for (int c = 0; c < kCategories; ++c) {
            Categorytwo cat;
            cat.id = c + 1;
            cat.cat_eng = QStringLiteral("Category %1").arg(c + 1);
            cat.cat_hin = QStringLiteral("श्रेणी %1").arg(c + 1);
            cat.cat_oth = QStringLiteral("શ્રેણી %1").arg(c + 1);
            QList<ItemsRef> list;
            // The id runs on across categories and is not reset, so ids go from 1 to 2,000 without
            // repeats. The second category starts at 51, and 51 % 20 = 11 picks "Rasmalai 51".
            for (int i = 0; i < kPerCategory; ++i, ++id) {
                auto item = std::make_shared<Items>();
                item->id = id;
                item->name_eng = kDishes.at(id % kDishes.size()) + QStringLiteral(" %1").arg(id);
                item->name_hin = QStringLiteral("व्यंजन %1").arg(id);
                item->name_oth = QStringLiteral("વાનગી %1").arg(id);
                // Marks positions 0, 7, 14 up to 49, which is 8 of the 50 items in each category,
                // so the list mixes both states.
                item->in_menulist = i % 7 == 0 ? 1 : 0;
                out.names << *item->name_eng << *item->name_hin << *item->name_oth;
                list.append(item);
            }
            cat.items = list;
            categories.append(cat);
        }
        out.customers->allMenuCategories.assignAll(categories);
        out.customers->menuCategories.assignAll(categories);
        return out;
    }();
    return d;
}

// Deferred deletions are sent explicitly because processEvents alone does not carry them out when
// no event loop is running. Without this, widgets released with deleteLater would pile up from one
// iteration to the next.
void flush() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Puts the full category list back first, so that a picker does not start from whatever an earlier
// run left there. The picker gets no parent here, and the caller must delete it.
MenuItemPicker *openPicker(bool wide) {
    Data &d = data();
    d.customers->menuCategories.assignAll(d.customers->allMenuCategories());
    auto *picker = new MenuItemPicker(wide, d.customers, d.items, d.network, QStringLiteral("57"));
    picker->resize(wide ? 520 : 400, 700);
    picker->show();
    // Paints at once instead of waiting for a paint event, so the drawing falls inside the time
    // measured by the caller. The processEvents call then handles what showing the window has
    // posted.
    picker->repaint();
    QCoreApplication::processEvents();
    return picker;
}

void BM_Picker_Open(benchmark::State &state) {
    for (auto _ : state) {
        MenuItemPicker *picker = openPicker(state.range(0) == 1);
        // Tearing the picker down is kept off the clock, yet it has to happen in each iteration so
        // that only one picker exists at a time.
        state.PauseTiming();
        delete picker;
        flush();
        state.ResumeTiming();
    }
}
// The argument name becomes part of the benchmark's name, as in "BM_Picker_Open/wide:1", and main
// looks the results up by that text.
BENCHMARK(BM_Picker_Open)->Unit(benchmark::kMillisecond)->ArgName("wide")->Arg(0)->Arg(1);

// One keystroke: "pa" becomes "pan" (or back), the list narrowed and painted.
void BM_Picker_Keystroke(benchmark::State &state) {
    // One picker serves all iterations. Opening it and the first search for "pa" come before the
    // loop and are not timed.
    MenuItemPicker *picker = openPicker(state.range(0) == 1);
    picker->search(QStringLiteral("pa"));
    bool longer = true;
    for (auto _ : state) {
        // The text alternates so that every iteration really changes the search; repeating the
        // same word could leave nothing to redo. The reported time is therefore an average over
        // narrowing and widening.
        picker->search(longer ? QStringLiteral("pan") : QStringLiteral("pa"));
        picker->repaint();
        QCoreApplication::processEvents();
        longer = !longer;
        state.PauseTiming();
        flush();
        state.ResumeTiming();
    }
    delete picker;
    flush();
}
BENCHMARK(BM_Picker_Keystroke)->Unit(benchmark::kMillisecond)->ArgName("wide")->Arg(0)->Arg(1);

// The baseline: the same names filtered in a plain list, one keystroke.
void BM_QStringList_Keystroke(benchmark::State &state) {
    const QStringList &names = data().names;
    bool longer = true;
    for (auto _ : state) {
        // Yields 100 hits for "pan" and 300 for "pa", since each dish name is used for 100 ids and
        // only the English names contain Latin letters.
        const QStringList hits =
            names.filter(longer ? QStringLiteral("pan") : QStringLiteral("pa"), Qt::CaseInsensitive);
        benchmark::DoNotOptimize(hits.size());
        longer = !longer;
    }
}
BENCHMARK(BM_QStringList_Keystroke)->Unit(benchmark::kMillisecond);

// Prints the usual console table and also keeps each benchmark's time in milliseconds by name, so
// that main can work out the ratios after the run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run> &runs) override {
        // Only plain iteration runs are kept, not aggregates such as means, and a repeated run
        // overwrites the one before. The adjusted time is in the run's own unit, so 2,500
        // microseconds become 2.5; a unit other than milli- or microseconds is taken as
        // nanoseconds.
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration)
                ms[run.benchmark_name()] =
                    run.GetAdjustedRealTime() * (run.time_unit == benchmark::kMillisecond   ? 1.0
                                                 : run.time_unit == benchmark::kMicrosecond ? 1e-3
                                                                                            : 1e-6);
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char **argv) {
    // Must come before the QApplication, which picks its platform plugin when constructed. A value
    // already set by the caller is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    applyAppTheme();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // If a filter left the baseline out, the lookup gives 0, and the check on base below then
    // skips the ratio instead of dividing by zero.
    const double base = reporter.ms["BM_QStringList_Keystroke"];
    for (const char *wide : {"0", "1"}) {
        // The key must match the registered function and argument names exactly. After a rename on
        // one side only, the summary line silently disappears.
        const std::string key = std::string("BM_Picker_Keystroke/wide:") + wide;
        if (reporter.ms.count(key) && base > 0)
            std::printf("%s pane: keystroke %.2f ms (goal 16 ms), QStringList %.3f ms, ratio %.1f\n",
                        *wide == '1' ? "wide" : "narrow", reporter.ms[key], base, reporter.ms[key] / base);
        const std::string open = std::string("BM_Picker_Open/wide:") + wide;
        if (reporter.ms.count(open))
            std::printf("%s pane: opening %.2f ms\n", *wide == '1' ? "wide" : "narrow", reporter.ms[open]);
    }
    Registry::reset();
    return 0;
}
