#include "documents/estimate_document.h"

#include "documents/html_writer.h"
#include "documents/text_fit.h"
#include "model/record.h"

#include <QJsonValue>
#include <QLocale>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace zestiva {

namespace {

// A value of a line in hundredths; 0 when absent or not a number, nothing when it is too large
// to be worked out to the paisa.
std::optional<qint64> hundredths(const QJsonValue &v) { return estimatePaise(Amount::from(v)); }

// a + b, nothing when either is nothing or the sum leaves the range.
std::optional<qint64> plus(std::optional<qint64> a, std::optional<qint64> b) {
    if (!a || !b || std::llabs(*a + *b) > kEstimateMaxPaise)
        return std::nullopt;
    return *a + *b;
}

constexpr qint64 kRateUnit = 1000000000;  // billionths of a percent in one percent

// A rate text in billionths of a percent, from its decimal digits (0.125 is 125000000); 0 when
// absent or not a number, or beyond what a rate can be.
qint64 billionths(const QJsonValue &v) {
    const auto a = Amount::from(v);
    if (!a || !std::isfinite(a->value()) || std::abs(a->value()) > 1.0e9)
        return 0;
    const QString digits = QString::number(std::abs(a->value()), 'f', 9);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    const qint64 units = digits.left(point).toLongLong() * kRateUnit + digits.mid(point + 1).toLongLong();
    return a->value() < 0 ? -units : units;
}

// amount x rate / 100 (the rate in billionths of a percent), rounded half away from zero; worked
// out in 128 bits, so no product of a sub total and a rate overflows.
qint64 taxOf(qint64 amount, qint64 rate) {
    const __int128 product = static_cast<__int128>(amount) * rate;
    const __int128 divisor = static_cast<__int128>(kRateUnit) * 100;
    __int128 whole = product / divisor;
    const __int128 rest = product % divisor;
    if ((rest < 0 ? -rest : rest) * 2 >= divisor)
        whole += product < 0 ? -1 : 1;
    // Beyond the range it stays beyond it (and the figures count as too large).
    if (whole > kEstimateMaxPaise || whole < -kEstimateMaxPaise)
        return whole > 0 ? kEstimateMaxPaise + 1 : -kEstimateMaxPaise - 1;
    return static_cast<qint64>(whole);
}

// The table's row inside the page's side padding (92% of the page less 15 mm at either side),
// and the room of a row's details: the row less the fixed cells and each cell's padding.
constexpr double kTablePx = (210 - 30) * 96 / 25.4 * 0.92 - 2;
constexpr double kDetailsPx = kTablePx - 40 - 70 - 90 - 110 - 16 - 4;
// A row's height and a wrapped line of its details.
constexpr double kRowPx = 30;
constexpr double kDetailsLinePx = 12.5;
// The "To," block: its width less its left padding, its least height and its lines' heights.
constexpr double kAddressPx = 300 - 30;
constexpr double kAddressMinPx = 180;
constexpr double kToLinePx = 24, kNameLinePx = 20, kAddressLinePx = 16, kCityLinePx = 19;

// How many of the page's rows a row takes: its details shrink, then wrap, and two lines fit one
// row.
int rowUnits(const textfit::Fit &fit) { return qMax(1, int(std::ceil(fit.lines * kDetailsLinePx / (kRowPx - 4)))); }

void headerRow(html::Element &table) {
    html::Element &row = table.add(QStringLiteral("div")).cls(QStringLiteral("row header"));
    row.add(QStringLiteral("div")).cls(QStringLiteral("cell w-sr")).text(QStringLiteral("SR"));
    row.add(QStringLiteral("div")).cls(QStringLiteral("cell w-details")).text(QStringLiteral("Details"));
    row.add(QStringLiteral("div")).cls(QStringLiteral("cell w-qty")).text(QStringLiteral("Qty"));
    row.add(QStringLiteral("div")).cls(QStringLiteral("cell w-rate")).text(QStringLiteral("Rate"));
    row.add(QStringLiteral("div")).cls(QStringLiteral("cell w-total")).text(QStringLiteral("Total"));
}

void blankLines(html::Element &page, int count) {
    for (int i = 0; i < count; ++i)
        page.add(QStringLiteral("div")).cls(QStringLiteral("blank-line"));
}

void totalsLine(html::Element &totals, const QString &label, qint64 paise) {
    html::Element &row = totals.add(QStringLiteral("div")).cls(QStringLiteral("row totals"));
    row.add(QStringLiteral("span")).cls(QStringLiteral("label")).text(label);
    row.add(QStringLiteral("span")).cls(QStringLiteral("value")).text(paiseText(paise));
}

void styleSheet(html::StyleSheet &css, const EstimateSheet &sheet) {
    using html::CssValue;
    css.importSheet(html::stylesheetUrl(sheet.fontUrl))
        .rule(QStringLiteral("body"), {{"font-family", html::documentFontFamily(sheet.fontFamily)},
                                       {"font-size", "12px"},
                                       {"color", "rgba(0, 0, 0, 0.85)"},
                                       {"width", "100%"},
                                       {"height", "100%"},
                                       {"margin", "0"},
                                       {"padding", "0"},
                                       {"-webkit-print-color-adjust", "exact"},
                                       {"print-color-adjust", "exact"}})
        .rule(QStringLiteral(".page"), {{"background-image", html::url(html::pictureUrl(sheet.background))},
                                        {"background-size", "cover"},
                                        {"background-repeat", "repeat"},
                                        {"background-position", "center"},
                                        {"height", "100vh"},
                                        // The picture's decorative border runs along the sides:
                                        // the "To," block and the table keep inside it.
                                        {"padding", "0 15mm"},
                                        {"box-sizing", "border-box"},
                                        {"page-break-before", "avoid"},
                                        {"page-break-after", "avoid"}})
        .rule(QStringLiteral(".invoice"), {{"width", "92%"},
                                           {"font-size", "13px"},
                                           {"margin", "0 auto"},
                                           {"border", "1px solid black"},
                                           {"border-collapse", "collapse"}})
        .rule(QStringLiteral(".row"), {{"display", "flex"},
                                       {"border-bottom", "1px solid black"},
                                       {"align-items", "center"},
                                       {"height", "30px"},
                                       {"box-sizing", "border-box"}})
        .rule(QStringLiteral(".header"),
              {{"font-weight", "bold"}, {"background", "black"}, {"color", "#ffffff"}, {"height", "30px"}})
        // A cell is as high as its row, so that the separators run down to the row's foot also
        // where the details take more than one of the page's rows.
        .rule(QStringLiteral(".cell"), {{"padding", "0 8px"},
                                        {"border-right", "1px solid black"},
                                        {"display", "flex"},
                                        {"align-items", "center"},
                                        {"align-self", "stretch"},
                                        {"height", "auto"},
                                        {"box-sizing", "border-box"},
                                        {"overflow", "hidden"},
                                        {"white-space", "nowrap"}})
        // The details never lose a word: they shrink, then wrap (their style is the row's own).
        .rule(QStringLiteral(".cell.w-details"), {{"overflow", "visible"}})
        .rule(QStringLiteral(".cell:last-child"), {{"border-right", "none"}})
        .rule(QStringLiteral(".w-sr"), {{"width", "40px"}, {"flex", "none"}, {"justify-content", "center"}})
        .rule(QStringLiteral(".w-details"), {{"flex", "1"}, {"min-width", "0"}, {"justify-content", "flex-start"}})
        .rule(QStringLiteral(".w-qty"), {{"width", "70px"}, {"flex", "none"}, {"justify-content", "center"}})
        .rule(QStringLiteral(".w-rate"), {{"width", "90px"}, {"flex", "none"}, {"justify-content", "flex-end"}})
        .rule(QStringLiteral(".w-total"), {{"width", "110px"}, {"flex", "none"}, {"justify-content", "flex-end"}})
        .rule(QStringLiteral(".row.totals"), {{"font-weight", "bold"},
                                              {"border-top", "1px solid black"},
                                              {"border-bottom", "none"},
                                              {"height", "30px"},
                                              {"justify-content", "space-between"}})
        .rule(QStringLiteral(".totals .label"), {{"flex", "1"},
                                                 {"text-align", "right"},
                                                 {"padding-right", "10px"},
                                                 {"line-height", "30px"},
                                                 {"height", "30px"}})
        .rule(QStringLiteral(".totals .value"), {{"width", "110px"},
                                                 {"text-align", "right"},
                                                 {"padding-right", "8px"},
                                                 {"line-height", "30px"},
                                                 {"height", "30px"}})
        // The block is 180px high at least and grows with a long address (whose lines the page
        // plan counts) rather than hide its last lines.
        .rule(QStringLiteral(".address"), {{"width", "300px"},
                                           {"min-height", html::px(kAddressMinPx)},
                                           {"overflow-wrap", "break-word"},
                                           {"overflow", "visible"},
                                           {"display", "flex"},
                                           {"flex-direction", "column"},
                                           {"justify-content", "flex-start"},
                                           {"box-sizing", "border-box"},
                                           {"padding-left", "30px"}})
        .rule(QStringLiteral(".address div"), {{"margin", "0"}, {"padding", "0"}})
        // The address line shares the block's class: it takes none of the block's box.
        .rule(QStringLiteral(".address .address"),
              {{"width", "auto"}, {"height", "auto"}, {"min-height", "0"}, {"display", "block"}})
        .rule(QStringLiteral(".address .to"),
              {{"font-size", "18px"}, {"font-weight", "bold"}, {"line-height", html::px(kToLinePx)}})
        .rule(QStringLiteral(".address .name"),
              {{"font-size", "15px"}, {"font-weight", "500"}, {"line-height", html::px(kNameLinePx)}})
        .rule(QStringLiteral(".address .city, .address .contact"),
              {{"font-size", "14px"}, {"line-height", html::px(kCityLinePx)}})
        .rule(QStringLiteral(".blank-line"), {{"height", "30px"}, {"margin", "0"}, {"padding", "2px"}})
        .rule(QStringLiteral(".pagebreaktemp"), {{"display", "block"}, {"page-break-after", "always"}})
        .rule(QStringLiteral(".title"), {{"font-size", "18px"},
                                         {"font-weight", "bold"},
                                         {"text-align", "center"},
                                         {"margin-bottom", "8px"},
                                         {"height", "30px"}})
        .rule(QStringLiteral(".invoice-totals"), {{"width", "100%"}, {"margin", "0 auto"}, {"border-top", "none"}});
}

}  // namespace

QString decimalText(const QJsonValue &value, const QString &absent) {
    if (value.isUndefined() || value.isNull())
        return absent;
    if (value.isDouble())
        return QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    return Fields::textOf(value);
}

QString paiseText(qint64 paise) {
    const qint64 a = std::llabs(paise);
    return QStringLiteral("%1%2.%3")
        .arg(paise < 0 ? QStringLiteral("-") : QString())
        .arg(a / 100)
        .arg(a % 100, 2, 10, QLatin1Char('0'));
}

std::optional<qint64> estimatePaise(const std::optional<Amount> &amount) {
    if (!amount)
        return 0;
    if (!std::isfinite(amount->value()) || std::abs(amount->value()) > double(kEstimateMaxPaise) / 100.0)
        return std::nullopt;
    return amount->paise();
}

std::optional<qint64> estimateSum(std::optional<qint64> a, std::optional<qint64> b) { return plus(a, b); }

QString rateText(qint64 billionths) {
    const qint64 a = billionths < 0 ? -billionths : billionths;
    QString fraction = QStringLiteral("%1").arg(a % kRateUnit, 9, 10, QLatin1Char('0'));
    while (fraction.size() > 2 && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    return QStringLiteral("%1%2.%3")
        .arg(billionths < 0 ? QStringLiteral("-") : QString())
        .arg(a / kRateUnit)
        .arg(fraction);
}

EstimateFigures estimateFigures(const EstimateSheet &sheet) {
    EstimateFigures f;
    std::optional<qint64> sub = 0;
    for (const QJsonObject &line : sheet.lines) {
        const std::optional<qint64> total = hundredths(line.value(QStringLiteral("total")));
        f.lineTotals.append(total.value_or(0));
        sub = plus(sub, total);
    }
    f.tooLarge = !sub;
    f.subTotal = sub.value_or(0);
    f.withTax = sheet.type == 1;
    f.cgstRate = billionths(QJsonValue(sheet.cgst));
    f.sgstRate = billionths(QJsonValue(sheet.sgst));
    f.igstRate = billionths(QJsonValue(sheet.igst));
    f.cgst = taxOf(f.subTotal, f.cgstRate);
    f.sgst = taxOf(f.subTotal, f.sgstRate);
    f.igst = taxOf(f.subTotal, f.igstRate);
    const std::optional<qint64> grand = f.withTax ? plus(plus(plus(sub, f.cgst), f.sgst), f.igst) : sub;
    f.tooLarge = f.tooLarge || !grand || std::llabs(f.cgst) > kEstimateMaxPaise ||
                 std::llabs(f.sgst) > kEstimateMaxPaise || std::llabs(f.igst) > kEstimateMaxPaise;
    f.grandTotal = grand.value_or(0);
    return f;
}

QString estimateHtml(const EstimateSheet &sheet) {
    const EstimateFigures f = estimateFigures(sheet);
    html::Document doc;
    doc.setTitle(QStringLiteral("Estimate"));
    styleSheet(doc.style(), sheet);

    html::Element &body = doc.body();
    html::Element *page = &body.add(QStringLiteral("div")).cls(QStringLiteral("page"));
    blankLines(*page, 3);
    page->add(QStringLiteral("div")).cls(QStringLiteral("title")).text(QStringLiteral("Estimate"));
    html::Element &address = page->add(QStringLiteral("div")).cls(QStringLiteral("address"));
    const auto customerText = [&](const char *key) {
        return decimalText(sheet.customer.value(QString::fromLatin1(key)));
    };
    // Each line of the block shrinks, then wraps; what the block grows beyond its least height
    // the first page's rows give up, a row per 30px.
    const auto fittedLine = [&address](const char *cls, const QString &text, double sizePx, double lineHeightPx,
                                       textfit::Weight weight) {
        const textfit::Fit fit = textfit::fit(text, kAddressPx, sizePx, weight);
        address.add(QStringLiteral("div")).cls(QLatin1String(cls)).style(textfit::style(fit, lineHeightPx)).text(text);
        return fit.lines * lineHeightPx;
    };
    address.add(QStringLiteral("div")).cls(QStringLiteral("to")).text(QStringLiteral("To,"));
    double block = kToLinePx;
    block += fittedLine("name", customerText("name_eng"), 15, kNameLinePx, textfit::Weight::bold);
    block += fittedLine("address", customerText("address"), 12, kAddressLinePx, textfit::Weight::regular);
    block += fittedLine("city", customerText("city"), 14, kCityLinePx, textfit::Weight::regular);
    block += fittedLine("contact", customerText("contact"), 14, kCityLinePx, textfit::Weight::regular);
    const int addressRows = qMax(0, int(std::ceil((block - kAddressMinPx) / kRowPx)));
    blankLines(*page, 1);
    html::Element *table = &page->add(QStringLiteral("div")).cls(QStringLiteral("invoice"));
    headerRow(*table);

    int onPage = 0;
    int limit = kEstimateFirstPageRows - addressRows;
    const auto nextPage = [&] {
        body.add(QStringLiteral("div")).cls(QStringLiteral("pagebreaktemp"));
        page = &body.add(QStringLiteral("div")).cls(QStringLiteral("page"));
        blankLines(*page, 3);
        table = &page->add(QStringLiteral("div")).cls(QStringLiteral("invoice"));
        headerRow(*table);
        onPage = 0;
        limit = kEstimateLaterPageRows;
    };
    for (qsizetype i = 0; i < sheet.lines.size(); ++i) {
        const QJsonObject &line = sheet.lines.at(i);
        const QString details = decimalText(line.value(QStringLiteral("details")));
        const textfit::Fit fit = textfit::fit(details, kDetailsPx, 13);
        const int units = rowUnits(fit);
        // A row of more lines than the page has left opens the next page.
        if (onPage > 0 && onPage + units > limit)
            nextPage();
        html::Element &row = table->add(QStringLiteral("div")).cls(QStringLiteral("row"));
        if (units > 1)
            row.style({{"height", html::px(units * kRowPx)}});
        row.add(QStringLiteral("div")).cls(QStringLiteral("cell w-sr")).text(QString::number(i + 1));
        html::Declarations detailsStyle = textfit::style(fit, kDetailsLinePx);
        detailsStyle.append(html::Declaration{"height", html::px(units * kRowPx)});
        row.add(QStringLiteral("div")).cls(QStringLiteral("cell w-details")).style(detailsStyle).text(details);
        row.add(QStringLiteral("div"))
            .cls(QStringLiteral("cell w-qty"))
            .text(decimalText(line.value(QStringLiteral("qty")), QStringLiteral("0")));
        row.add(QStringLiteral("div"))
            .cls(QStringLiteral("cell w-rate"))
            .text(decimalText(line.value(QStringLiteral("rate")), QStringLiteral("0")));
        row.add(QStringLiteral("div"))
            .cls(QStringLiteral("cell w-total"))
            .text(decimalText(line.value(QStringLiteral("total")), QStringLiteral("0")));
        onPage += units;
        if (onPage >= limit)
            nextPage();
    }
    // The totals stay on the rows' page only while they fit above its foot; else they open the
    // next page under the header row, as after a full page.
    const int totalsLines = f.withTax ? 5 : 2;
    const int room = limit == kEstimateLaterPageRows ? kEstimateLaterPageLines : kEstimateFirstPageLines - addressRows;
    if (onPage > 0 && onPage + totalsLines > room)
        nextPage();

    html::Element &totals = table->add(QStringLiteral("div")).cls(QStringLiteral("invoice-totals"));
    totalsLine(totals, QStringLiteral("Sub Total"), f.subTotal);
    if (f.withTax) {
        totalsLine(totals, QStringLiteral("CGST (%1%)").arg(rateText(f.cgstRate)), f.cgst);
        totalsLine(totals, QStringLiteral("SGST (%1%)").arg(rateText(f.sgstRate)), f.sgst);
        totalsLine(totals, QStringLiteral("IGST (%1%)").arg(rateText(f.igstRate)), f.igst);
    }
    totalsLine(totals, QStringLiteral("Grand Total"), f.grandTotal);
    return doc.toHtml();
}

}  // namespace zestiva
