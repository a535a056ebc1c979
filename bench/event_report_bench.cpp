// Composing the event report of 2,000 events (goal: under 20 ms) against QJsonDocument's parse of
// the service's answer that carries them (the baseline: what reading the answer alone costs).
// The PDF path of the same document is timed once, through the real browser, when
// ZESTIVA_BENCH_PDF=1 (it needs Chromium and takes seconds).
#include "base/json_reader.h"
#include "documents/report_documents.h"
#include "services/chromium_pdf.h"

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <benchmark/benchmark.h>

using namespace zestiva;

namespace {

// Builds the JSON text of a made-up service answer once, then measures two things on it: parsing
// that text down to its "data" array, and composing the report's HTML from rows already read from
// it. Both benchmarks build their input before the timed loop, so neither figure includes making
// the data. After the registered benchmarks, main can also print the same report to PDF once,
// timed by hand.
QByteArray eventAnswer(int n) {
    QJsonArray rows;
    // The month moves on after 200 rows and the day after 8, wrapping at 28 so that the date
    // exists in February too. Row 1999 gets month 1 + 9 = 10 and day 1 + 249 % 28 = 26. Dates
    // don't simply ascend: row 200 is 2025-02-26, row 224 is 2025-02-01.
    for (int i = 0; i < n; ++i)
        rows.append(QJsonObject{{"event_date", QStringLiteral("2025-%1-%2")
                                                   .arg(1 + i / 200 % 12, 2, 10, QLatin1Char('0'))
                                                   .arg(1 + i / 8 % 28, 2, 10, QLatin1Char('0'))},
                                {"event_time", "18:30:00"},
                                {"event_name_eng", QStringLiteral("Wedding %1").arg(i)},
                                {"event_name_hin", "विवाह"},
                                {"event_name_oth", "લગ્ન"},
                                {"customer_name_eng", QStringLiteral("Customer %1").arg(i)},
                                {"customer_name_hin", "ग्राहक"},
                                {"customer_name_oth", "ગ્રાહક"},
                                {"contact", "9825011111"},
                                {"venue", "Shanti Party Plot, Ahmedabad"},
                                {"booked_dish", 250},
                                {"final_dish", 240},
                                {"menu_confirm", i % 2}});
    return QJsonDocument(QJsonObject{{"status", true}, {"data", rows}}).toJson(QJsonDocument::Compact);
}

QList<QJsonObject> rowsOf(const QByteArray &answer) {
    return json::objects(QJsonDocument::fromJson(answer).object(), QStringLiteral("data"));
}

// The range spans the whole of 2025, so the dates made by eventAnswer fall inside it.
reports::ReportOptions options() {
    reports::ReportOptions o;
    o.languageName = QStringLiteral("English");
    o.fromDate = QDateTime(QDate(2025, 1, 1), QTime(0, 0));
    o.toDate = QDateTime(QDate(2025, 12, 31), QTime(0, 0));
    o.picture = QStringLiteral("file:///tmp/landscape.png");
    o.fontFamily = QStringLiteral("Noto Sans Gujarati");
    return o;
}

void BM_ParseEventAnswer(benchmark::State &state) {
    const QByteArray answer = eventAnswer(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            QJsonDocument::fromJson(answer).object().value(QLatin1String("data")).toArray().size());
}
BENCHMARK(BM_ParseEventAnswer)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_ComposeEventReport(benchmark::State &state) {
    // Reading the rows back from the text stays outside the loop; the parse is the other
    // benchmark's figure.
    const QList<QJsonObject> rows = rowsOf(eventAnswer(int(state.range(0))));
    const reports::ReportOptions o = options();
    for (auto _ : state)
        benchmark::DoNotOptimize(reports::eventReportHtml(rows, o).size());
}
BENCHMARK(BM_ComposeEventReport)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    // Has to come before QApplication, which picks its platform plugin while it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (qEnvironmentVariable("ZESTIVA_BENCH_PDF") == QLatin1String("1")) {
        const QString html = reports::eventReportHtml(rowsOf(eventAnswer(2000)), options());
        QElapsedTimer t;
        // Started after the HTML is composed, so the figure covers the printing alone.
        t.start();
        qint64 bytes = 0;
        try {
            // Blocks in a nested event loop until the coroutine ends and rethrows its exception
            // here. On failure bytes stays 0 and the summary line is still printed.
            bytes = QCoro::waitFor(ChromiumPdf::printHtml(html, PdfPrintOptions{})).size();
        } catch (const std::exception &e) {
            std::printf("PDF failed: %s\n", e.what());
        }
        std::printf("PDF of 2,000 events (cover + 80 pages) through the browser: %lld bytes in %lld ms\n",
                    static_cast<long long>(bytes), static_cast<long long>(t.elapsed()));
    }
    benchmark::Shutdown();
    return 0;
}
