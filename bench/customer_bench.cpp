// Reading a 5,000-customer answer and a 300-dish menu answer into records, against
// QJsonDocument's parse of the same bytes; searching 10,000 customers by name.
#include "controllers/customer/customer_controller.h"
#include "base/json_reader.h"
#include "model/menu_list_model.h"
#include "support/test_env.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <benchmark/benchmark.h>

using namespace zestiva;

namespace {

// Builds customer and menu answers as compact JSON bytes and times two stages on them: the bare
// QJsonDocument parse, and the same parse followed by reading into records. Because the reading
// benchmarks parse too, the cost of the records is the difference between the two times of a pair.
// The search benchmark loads a controller once per run and then times only its filter. All answers
// are made before the timed loops start.
QByteArray customerAnswer(int n) {
    QJsonArray rows;
    for (int i = 0; i < n; ++i)
        rows.append(QJsonObject{{"id", i},
                                {"name_eng", QStringLiteral("Customer %1").arg(i)},
                                {"name_hin", QStringLiteral("ग्राहक %1").arg(i)},
                                {"name_oth", QStringLiteral("ગ્રાહક %1").arg(i)},
                                {"contact", "9876543210"},
                                {"mindate", "2025-01-02"},
                                {"maxdate", "2025-03-04"}});
    return QJsonDocument(QJsonObject{{"status", true}, {"customer", rows}, {"total_pages", 1}})
        .toJson(QJsonDocument::Compact);
}

QByteArray menuAnswer(int dishes) {
    QJsonArray cats;
    for (int c = 0; c < 30; ++c) {
        QJsonArray items;
        // Integer division spreads the dishes over 30 fixed categories: 300 gives 10 in each, 310
        // still gives 10, and fewer than 30 leaves every category empty. The ids c * 100 + i stay
        // distinct up to 100 dishes per category.
        for (int i = 0; i < dishes / 30; ++i)
            items.append(QJsonObject{{"id", c * 100 + i},
                                     {"itemid", c * 100 + i},
                                     {"menuid", c * 1000 + i},
                                     {"name_eng", QStringLiteral("Dish %1").arg(i)},
                                     {"name_hin", "व्यंजन"},
                                     {"name_oth", "વાનગી"},
                                     {"price", 120.5},
                                     {"category", c},
                                     {"onoroff", 1},
                                     {"ing_eng", "milk, sugar"},
                                     {"isdisable", 1}});
        cats.append(QJsonObject{{"catid", c}, {"cat_eng", QStringLiteral("Category %1").arg(c)}, {"items", items}});
    }
    return QJsonDocument(QJsonObject{{"status", true}, {"menulist", cats}}).toJson(QJsonDocument::Compact);
}

void BM_ParseCustomers(benchmark::State &state) {
    const QByteArray bytes = customerAnswer(5000);
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(bytes).object());
}

void BM_ReadCustomers(benchmark::State &state) {
    const QByteArray bytes = customerAnswer(5000);
    for (auto _ : state) {
        const QJsonObject o = QJsonDocument::fromJson(bytes).object();
        // The reader passes each row through unchanged, so this times the walk over the list and
        // not the decoding of single fields.
        auto rows = json::list<QJsonObject>(o, QStringLiteral("customer"), [](const QJsonObject &r) { return r; });
        benchmark::DoNotOptimize(json::whole(o, QStringLiteral("total_pages")));
        benchmark::DoNotOptimize(rows);
    }
}

void BM_ParseMenu(benchmark::State &state) {
    const QByteArray bytes = menuAnswer(300);
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(bytes).object());
}

void BM_ReadMenu(benchmark::State &state) {
    const QByteArray bytes = menuAnswer(300);
    for (auto _ : state)
        benchmark::DoNotOptimize(MenuListModel::fromJson(QJsonDocument::fromJson(bytes).object()));
}

void BM_SearchCustomers(benchmark::State &state) {
    // The library may call this function several times to settle the iteration count; the static
    // keeps one controller for all of them, and the list is assigned afresh each time.
    static auto controller = std::make_shared<CustomerController>();
    controller->allCustomerList.assignAll(
        json::list<QJsonObject>(QJsonDocument::fromJson(customerAnswer(10000)).object(), QStringLiteral("customer"),
                                [](const QJsonObject &r) { return r; })
            .value_or(QList<QJsonObject>{}));
    for (auto _ : state) {
        // Of the 10,000 English names, 111 begin with Customer 12, letter case aside: 12 itself,
        // 120 to 129 and 1200 to 1299. Reading the size afterwards keeps the result in use.
        controller->searchCustomers(QStringLiteral("customer 12"));
        benchmark::DoNotOptimize(controller->customerList.size());
    }
}

}  // namespace

BENCHMARK(BM_ParseCustomers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCustomers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchCustomers)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    // Must come before the QApplication, which picks its platform plugin while it is constructed;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zestiva::test::resetState();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
