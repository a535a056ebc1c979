// Composing the remaining menu templates for a 300-dish event (30 categories of 10 dishes, each
// with one ingredient line, names in Gujarati): the menu with ingredients, the two-column menu,
// the gala menu (with a detail line per category), the three table cards and the 4x6 inch menu
// cards, each against the same rows written by plain string appends without any escaping or
// checks (the floor of string work). Goal: under 5 ms per document.

#include "documents/gala_menu.h"
#include "documents/ingredients_menu.h"
#include "documents/menu_cards.h"
#include "documents/simple_menu.h"
#include "documents/table_cards.h"
#include "documents/two_column_menu.h"

#include <QJsonObject>
#include <benchmark/benchmark.h>

using namespace zestiva;
using namespace zestiva::menu;

namespace {

// Builds 630 flat rows: 30 groups of one category and ten dishes, each dish followed by its
// ingredient line. Rows belong together only by their order, and every row has an oth text because
// later code dereferences it unchecked.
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
            item.oth = QStringLiteral("ગુલાબ જાંબુ & કાજુ કતરી %1-%2").arg(c).arg(i);
            menu.rows << item;
            // Goes in directly after its dish, as nothing else in the row says which dish it
            // describes.
            MenuRow ing;
            ing.type = MenuRow::Type::ing;
            ing.oth = QStringLiteral("ખાંડ, એલચી");
            menu.rows << ing;
        }
    }
    return menu;
}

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

// Holds the timed loop shared by the template benchmarks. The caller prepares its input first and
// passes a callable that returns the finished HTML, so whatever is done inside the callable is
// timed and whatever is done before it is not.
template <typename F>
void run(benchmark::State &state, F compose) {
    qsizetype size = 0;
    for (auto _ : state) {
        const QString html = compose();
        size = html.size();
        // Keeps the compiler from discarding a text that is otherwise used only for its length.
        benchmark::DoNotOptimize(html.constData());
    }
    state.counters["chars"] = double(size);
}

void BM_WithIngredients300(benchmark::State &state) {
    const EventMenu menu = sampleMenu();
    const MenuFrameOptions options = sampleOptions();
    // Capturing by reference is enough because run calls the lambda only before it returns, while
    // menu and options still exist.
    run(state, [&] { return composeIngredientsMenu(menu, options); });
}

void BM_TwoColumn300(benchmark::State &state) {
    const EventMenu menu = sampleMenu();
    const MenuFrameOptions options = sampleOptions();
    run(state, [&] { return composeTwoColumnMenu(menu, options, true, false); });
}

void BM_TableCard300(benchmark::State &state) {
    const EventMenu menu = sampleMenu();
    // The menu is turned into card rows once, ahead of the loop, so the figure covers composing
    // the card and not this conversion.
    const QList<CardRow> rows = cardRows(menu.rows, sampleOptions().language, QString(), QString());
    // The benchmark argument is cast straight to the enum, so the numbers registered at the end of
    // the file must remain valid TableFold values.
    const auto fold = static_cast<TableFold>(state.range(0));
    run(state, [&] { return composeTableCard(fold, rows, CardOptions{}).html; });
}

// The cards take a bare list of names, so the 300 dishes are picked out first and the category and
// ingredient rows are left behind. This filtering is not timed.
void BM_MenuCards300(benchmark::State &state) {
    const EventMenu menu = sampleMenu();
    QStringList names;
    for (const MenuRow &row : menu.rows)
        if (row.type == MenuRow::Type::item)
            names << *row.oth;
    run(state, [&] { return composeMenuCards(CardSize::in4x6, names, MenuCardOptions{}); });
}

// The gala menu of the same dishes, each category followed by its detail line.
void BM_Gala300(benchmark::State &state) {
    const EventMenu plain = sampleMenu();
    EventMenu menu;
    menu.event = plain.event;
    // Copies the rows in order and slips a detail row in right after each category, ahead of its
    // first dish. The 630 rows grow to 660, so this benchmark handles slightly more input than the
    // others.
    for (const MenuRow &row : plain.rows) {
        menu.rows << row;
        if (row.type == MenuRow::Type::category) {
            MenuRow detail;
            detail.type = MenuRow::Type::catdetails;
            detail.oth = QStringLiteral("ગરમ પીરસાય");
            menu.rows << detail;
        }
    }
    // Not const like the options elsewhere, because the next call changes them in place. It must
    // run before the loop so that every iteration composes with the same final options.
    MenuFrameOptions options = sampleOptions();
    applyGalaMemberDifferences(options, false);
    run(state, [&] { return composeGalaMenu(menu, options); });
}

// The floor: the same rows appended as markup with no writer, no escaping, no checks.
void BM_PlainAppends300(benchmark::State &state) {
    // Uses the same 630 rows as the templates. Everything that is not a category lands in the else
    // branch, so ingredient lines are written as list entries too.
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
    // The length of the last text, given beside the time because the templates produce documents
    // of different sizes.
    state.counters["chars"] = double(size);
}

}  // namespace

BENCHMARK(BM_WithIngredients300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoColumn300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gala300)->Unit(benchmark::kMillisecond);
// Registers three separate runs, one for each table card, with the argument choosing the fold.
BENCHMARK(BM_TableCard300)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuCards300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainAppends300)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
