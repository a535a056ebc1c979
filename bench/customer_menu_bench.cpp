// Composing the customer menus of 5 events x 100 dishes (10 categories of 10 dishes each, names
// in Gujarati) in the simple, with-ingredients (each dish with an ingredient line) and two-column
// templates, from the parsed answer through the frame and the escaping writer, against
// the same markup written by plain string appends without escaping or checks (the floor of string
// work). The gala menu of the same events is measured beside it. Goal: under 10 ms per document.

#include "documents/customer_menu.h"
#include "documents/customer_menu_templates.h"
#include "documents/gala_menu.h"
#include "documents/simple_menu.h"

#include <QJsonArray>
#include <QJsonObject>
#include <benchmark/benchmark.h>

using namespace zestiva;
using namespace zestiva::menu;

namespace {

// Builds a five-event menu answer in memory and times turning it into HTML, once per template and
// once by plain string appends. In the template benchmarks each iteration reads the answer into a
// CustomerMenu and composes the document from it with a shared set of frame options; answer and
// options are made before the loop. The answer is already a QJsonObject, so parsing JSON text is
// in none of the times. Each benchmark also reports the length of its document, so that a time can
// be judged against the amount of markup produced.
QJsonObject sampleAnswer(bool ingredients = false) {
    QJsonArray data;
    for (int e = 0; e < 5; ++e) {
        QJsonArray rows;
        for (int c = 0; c < 10; ++c) {
            // The rows form one flat list in which only the order ties a dish to its category: a
            // category row, its ten dishes, then the next category. That makes 110 rows per event,
            // or 210 when an ingredient row follows each dish.
            rows.append(QJsonObject{{"type", "CATEGORY"},
                                    {"cat_eng", QStringLiteral("Sweets %1").arg(c)},
                                    {"cat_oth", QStringLiteral("મીઠાઈ વિભાગ %1").arg(c)}});
            for (int i = 0; i < 10; ++i) {
                // The ampersand in the Gujarati name gives the escaping writer something to
                // replace in every dish.
                rows.append(QJsonObject{{"type", "item"},
                                        {"item_eng", QStringLiteral("Gulab jamun %1-%2").arg(c).arg(i)},
                                        {"item_oth", QStringLiteral("ગુલાબ જાંબુ & કાજુ કતરી %1-%2").arg(c).arg(i)}});
                if (ingredients)
                    rows.append(QJsonObject{{"type", "ing"}, {"ing_eng", "Sugar, cardamom"}, {"ing_oth", "ખાંડ, એલચી"}});
            }
        }
        data.append(QJsonObject{{"event", QJsonObject{{"cus_eng", "Mehta Family"},
                                                      {"cus_oth", "મહેતા પરિવાર"},
                                                      {"evt_oth", QStringLiteral("લગ્ન %1").arg(e)},
                                                      {"event_date", "2024-03-05"},
                                                      {"event_time", "18:30:00"},
                                                      {"venue", "Town Hall"},
                                                      {"booked_dish", 250},
                                                      {"rate", "450"}}},
                                {"menu", rows}});
    }
    return {{"data", data}};
}

MenuFrameOptions sampleOptions() {
    MenuFrameOptions o;
    o.language = {QStringLiteral("2"), QStringLiteral("ગુજરાતી")};
    o.fontSheet = html::stylesheetUrl(QStringLiteral("http://127.0.0.1:8080/fonts/css2?family=Poppins"));
    o.fontFamily = html::fontFamily(QStringLiteral("Poppins"), "sans-serif");
    // The third and fourth colours, #B8860B and #000000, are the ones BM_PlainAppends5x100 writes
    // out for its headings and dishes; change them there as well to keep the two documents alike.
    o.colours = MenuColours::fromTexts("#7B1E1E", "#333333", "#B8860B", "#000000", "#555555", "#666666");
    o.pictures = {html::pictureUrl("file:///tmp/temp/temp1_2"), html::pictureUrl("file:///tmp/temp/temp1_1"),
                  html::pictureUrl("file:///tmp/temp/temp1_3")};
    o.notes = {true, 2, QStringLiteral("દર પ્રતિ પ્લેટ છે.")};
    return o;
}

void BM_ComposeCustomerMenu5x100(benchmark::State &state) {
    const QJsonObject answer = sampleAnswer();
    const MenuFrameOptions options = sampleOptions();
    qsizetype size = 0;
    for (auto _ : state) {
        const CustomerMenu menu = CustomerMenu::fromJson(answer);
        const QString html = composeCustomerSimpleMenu(menu, options);
        size = html.size();
        benchmark::DoNotOptimize(html.constData());
    }
    // Every iteration composes the same document, so the last length stands for all. QString
    // counts UTF-16 units, and the Gujarati text would take more bytes than this in UTF-8.
    state.counters["chars"] = double(size);
}

void BM_ComposeCustomerWithIngredients5x100(benchmark::State &state) {
    const QJsonObject answer = sampleAnswer(true);
    MenuFrameOptions options = sampleOptions();
    // Adjusts this benchmark's own copy of the options, hence not const here, and does so once,
    // outside the timed loop.
    applyCustomerIngredientsMemberDifferences(options, false, false);
    qsizetype size = 0;
    for (auto _ : state) {
        const CustomerMenu menu = CustomerMenu::fromJson(answer);
        const QString html = composeCustomerIngredientsMenu(menu, options);
        size = html.size();
        benchmark::DoNotOptimize(html.constData());
    }
    state.counters["chars"] = double(size);
}

void BM_ComposeCustomerTwoColumn5x100(benchmark::State &state) {
    const QJsonObject answer = sampleAnswer();
    const MenuFrameOptions options = sampleOptions();
    qsizetype size = 0;
    for (auto _ : state) {
        const CustomerMenu menu = CustomerMenu::fromJson(answer);
        const QString html = composeCustomerTwoColumnMenu(menu, options, false, false);
        size = html.size();
        benchmark::DoNotOptimize(html.constData());
    }
    state.counters["chars"] = double(size);
}

// The gala menu of the same events: a particulars page per event, then its rows.
void BM_ComposeCustomerGala5x100(benchmark::State &state) {
    const QJsonObject answer = sampleAnswer();
    const MenuFrameOptions options = sampleOptions();
    qsizetype size = 0;
    for (auto _ : state) {
        const CustomerMenu menu = CustomerMenu::fromJson(answer);
        const QString html = composeCustomerGalaMenu(menu, options, false);
        size = html.size();
        benchmark::DoNotOptimize(html.constData());
    }
    state.counters["chars"] = double(size);
}

// The floor: the same rows appended as markup with no parse into rows, no writer, no escaping.
void BM_PlainAppends5x100(benchmark::State &state) {
    // Must stay the answer without ingredients: the loop below treats every row that is not a
    // category as a dish, so an ingredient row would become an empty list item.
    const QJsonObject answer = sampleAnswer();
    qsizetype size = 0;
    for (auto _ : state) {
        QString html = QStringLiteral("<html><head><style>body{}</style></head><body>");
        for (const QJsonValue &g : answer.value(QStringLiteral("data")).toArray()) {
            html += QStringLiteral("<div style=\"page-break-before: always;\"></div><div class=\"header\">") +
                    g.toObject().value(QStringLiteral("event")).toObject().value(QStringLiteral("evt_oth")).toString() +
                    QStringLiteral("</div><div class=\"content\"><ul>");
            int line = -1;
            for (const QJsonValue &v : g.toObject().value(QStringLiteral("menu")).toArray()) {
                const QJsonObject row = v.toObject();
                ++line;
                // Closes the open list before the page break and opens a new one after it, so the
                // list tags stay balanced wherever the break falls.
                if (isSimpleBreakLine(line))
                    html += QStringLiteral("</ul><div style=\"page-break-before: always;\"></div><ul>");
                if (row.value(QStringLiteral("type")).toString() == QLatin1String("CATEGORY")) {
                    ++line;
                    html +=
                        QStringLiteral("</ul><div class=\"blank-line-category\"></div><h2 style=\"color: #B8860B;\">") +
                        row.value(QStringLiteral("cat_oth")).toString() + QStringLiteral("</h2><ul>");
                } else {
                    html += QStringLiteral("<li style=\"color: #000000;\">") +
                            row.value(QStringLiteral("item_oth")).toString() + QStringLiteral("</li>");
                }
            }
            html += QStringLiteral("</ul></div>");
        }
        html += QStringLiteral("</body></html>");
        size = html.size();
        benchmark::DoNotOptimize(html.constData());
    }
    state.counters["chars"] = double(size);
}

}  // namespace

BENCHMARK(BM_ComposeCustomerMenu5x100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeCustomerWithIngredients5x100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeCustomerTwoColumn5x100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeCustomerGala5x100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainAppends5x100)->Unit(benchmark::kMillisecond);
// This main constructs no QApplication, so whatever the composing functions call has to work
// without one.
BENCHMARK_MAIN();
