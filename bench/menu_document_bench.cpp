// Composing the simple menu document of a 300-dish event (30 categories of 10 dishes, names in
// Gujarati): the frame and body through the escaping writer, against the same markup written by
// plain string appends without any escaping or checks (the floor of string work). Goal: under
// 5 ms per document.

#include "documents/simple_menu.h"

#include <QJsonObject>
#include <benchmark/benchmark.h>

using namespace zestiva;
using namespace zestiva::menu;

namespace {

// Builds a flat list of 330 rows in which each category row is followed directly by its ten
// dishes, so order alone ties a dish to its category. Every row gets its oth text, which the
// plain-append benchmark dereferences without checking.
EventMenu sampleMenu() {
    EventMenu menu;
    menu.event = MenuEvent::fromJson(QJsonObject{{"cus_eng", "Mehta Family"},
                                                 {"cus_oth", "મહેતા પરિવાર"},
                                                 {"evt_oth", "લગ્ન"},
                                                 {"event_date", "2024-03-05"},
                                                 {"event_time", "18:30:00"},
                                                 {"venue", "Town Hall"},
                                                 {"booked_dish", 250},
                                                 {"rate", "450"}});
    for (int c = 0; c < 30; ++c) {
        MenuRow category;
        category.type = MenuRow::Type::category;
        category.oth = QStringLiteral("મીઠાઈ વિભાગ %1").arg(c);
        menu.rows << category;
        for (int i = 0; i < 10; ++i) {
            MenuRow item;
            item.type = MenuRow::Type::item;
            // The ampersand gives the escaping writer a character to replace in all 300 dish
            // names, work that the plain appends skip. The numbers keep the names distinct: c = 3
            // and i = 4 end in "3-4".
            item.oth = QStringLiteral("ગુલાબ જાંબુ & કાજુ કતરી %1-%2").arg(c).arg(i);
            menu.rows << item;
        }
    }
    return menu;
}

// Gives the document every optional part it can carry here: font sheet, colours, three pictures
// and a note. The addresses and font name pass through the html helpers once, outside the timed
// loop.
MenuFrameOptions sampleOptions() {
    MenuFrameOptions o;
    o.language = {QStringLiteral("2"), QStringLiteral("ગુજરાતી")};
    o.fontSheet = html::stylesheetUrl(QStringLiteral("http://127.0.0.1:8080/fonts/css2?family=Poppins"));
    o.fontFamily = html::fontFamily(QStringLiteral("Poppins"), "sans-serif");
    o.colours = MenuColours::fromTexts("#7B1E1E", "#333333", "#B8860B", "#000000", "#555555", "#666666");
    o.pictures = {html::pictureUrl("file:///tmp/temp/temp1_2"), html::pictureUrl("file:///tmp/temp/temp1_1"),
                  html::pictureUrl("file:///tmp/temp/temp1_3")};
    o.notes = {true, 2, QStringLiteral("દર પ્રતિ પ્લેટ છે.")};
    return o;
}

// Menu and options are built before the loop, so only the composition is timed.
void BM_ComposeSimpleMenu300(benchmark::State &state) {
    const EventMenu menu = sampleMenu();
    const MenuFrameOptions options = sampleOptions();
    qsizetype size = 0;
    for (auto _ : state) {
        const QString html = composeSimpleMenu(menu, options);
        size = html.size();
        // Hands the text to the benchmark library so that the compiler cannot drop the composition
        // as unused work.
        benchmark::DoNotOptimize(html.constData());
    }
    // Reports the length of the last document, so the output sizes of the two benchmarks can be
    // compared beside their times.
    state.counters["chars"] = double(size);
}

// The floor: the same rows appended as markup with no writer, no escaping, no checks.
void BM_PlainAppends300(benchmark::State &state) {
    const EventMenu menu = sampleMenu();
    qsizetype size = 0;
    for (auto _ : state) {
        QString html = QStringLiteral("<html><head><style>body{}</style></head><body><div class=\"content\">");
        int line = -1;
        for (const MenuRow &row : menu.rows) {
            ++line;
            if (isSimpleBreakLine(line))
                html += QStringLiteral("</ul><div style=\"page-break-before: always;\"></div><ul>");
            if (row.type == MenuRow::Type::category) {
                ++line;
                html += QStringLiteral("</ul><div class=\"blank-line-category\"></div><h2 style=\"color: #B8860B;\">") +
                        *row.oth + QStringLiteral("</h2><ul style=\"color: #000000;\">");
            } else {
                html += QStringLiteral("<li style=\"color: #000000;\">") + *row.oth + QStringLiteral("</li>");
            }
        }
        html += QStringLiteral("</ul></div></body></html>");
        size = html.size();
        benchmark::DoNotOptimize(html.constData());
    }
    state.counters["chars"] = double(size);
}

}  // namespace

BENCHMARK(BM_ComposeSimpleMenu300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainAppends300)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
