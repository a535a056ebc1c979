#include "documents/menu_cards.h"

#include "documents/text_fit.h"

#include <algorithm>
#include <cmath>

namespace zestiva::menu {

const QList<CardSizeEntry> &menuCardSizes() {
    static const QList<CardSizeEntry> sizes{{CardSize::mm150x50, QStringLiteral("50x150 mm"), 18},
                                            {CardSize::mm120x60, QStringLiteral("60x120 mm"), 14},
                                            {CardSize::mm180x70, QStringLiteral("70x180 mm"), 6},
                                            {CardSize::mm190x75, QStringLiteral("75x190 mm"), 6},
                                            {CardSize::in4x6, QStringLiteral("4x6 inch"), 6}};
    return sizes;
}

std::optional<CardSize> menuCardSize(const QString &label) {
    for (const CardSizeEntry &s : menuCardSizes())
        if (s.label == label)
            return s.size;
    return std::nullopt;
}

namespace {

struct Family {
    html::CssValue width, height, columns, rows, border, logoWidth, logoHeight, textSize;
    bool boxSizing;
    // The height of the rows a full sheet fills (the 50x150 mm sheet's cards flow into two
    // rows more than its grid declares), for the room above the first row.
    html::CssValue filledHeight;
    // In px: the card's width and height, the logo's lower edge inside the card (the logo box
    // stands from its top, see `.overlay-logo`) and the text's size on a 12 in sheet.
    double widthPx, heightPx, logoBottomPx, textPx;
    // The lines a name may take (0: any), as long as it can shrink to them.
    int maxLines = 0;
};

constexpr double kMm = 96 / 25.4;
constexpr double kSheetPx = 18 * 96;

// Where the logo box's lower edge lies inside a card: it stands 20px above the card's top, or
// lower where the sheet has less room above its first row.
constexpr double logoBottom(double filledPx, double logoHeightPx) {
    const double top = (filledPx - kSheetPx) / 2 + 4;
    return (top > -20 ? top : -20) + logoHeightPx;
}

Family family(CardSize size) {
    const html::CssValue border = "0.2px solid rgba(0, 0, 0, 0.4)";
    const html::CssValue small = "calc(clamp(18px, 4vw, 40px))";
    const html::CssValue large = "calc(clamp(18px, 4vw, 40px) + 10px)";
    switch (size) {
    case CardSize::in4x6:
        return {"4in",  "6in",  "repeat(2, 4in)", "repeat(3, 6in)",         {}, "180px", "90px", small, true,
                "18in", 4 * 96, 6 * 96,           logoBottom(kSheetPx, 90), 40, 2};
    case CardSize::mm150x50:
        return {"150mm", "50mm",    "repeat(2, 150mm)", "repeat(7, 50mm)",         border, "180px", "90px", small, true,
                "450mm", 150 * kMm, 50 * kMm,           logoBottom(450 * kMm, 90), 40,     2};
    case CardSize::mm120x60:
        return {"120mm", "60mm",    "repeat(2, 120mm)", "repeat(7, 60mm)",         border, "180px", "90px", small, true,
                "420mm", 120 * kMm, 60 * kMm,           logoBottom(420 * kMm, 90), 40,     2};
    case CardSize::mm180x70:
        return {"180mm", "70mm",    "180mm",  "repeat(6, 70mm)",          border, "200px", "100px", large, false,
                "420mm", 180 * kMm, 70 * kMm, logoBottom(420 * kMm, 100), 50};
    case CardSize::mm190x75:
        break;
    }
    return {"190mm", "75mm",    "190mm",  "repeat(6, 75mm)",          border, "200px", "100px", large, false,
            "450mm", 190 * kMm, 75 * kMm, logoBottom(450 * kMm, 100), 50};
}

constexpr double kLogoGapPx = 4;
// The badge stands 5 px above its card's foot, or higher where its number would lie within the
// printable margin of the sheet's edge (6 mm: a sheet the cards fill to its foot), so that a
// printer prints it; the text keeps 25 px clear above it.
constexpr double kPrintableMarginPx = 6 * kMm;
double filledPx(CardSize size) {
    switch (size) {
    case CardSize::in4x6:
        return kSheetPx;
    case CardSize::mm120x60:
    case CardSize::mm180x70:
        return 420 * kMm;
    case CardSize::mm150x50:
    case CardSize::mm190x75:
        break;
    }
    return 450 * kMm;
}
double badgeBottomPx(CardSize size) {
    // Its number's foot prints 3 px above the badge's foot; a px to spare.
    return std::max(5.0, std::ceil(kPrintableMarginPx + 1 - 3 - (kSheetPx - filledPx(size)) / 2));
}
double badgeRoomPx(CardSize size) { return std::max(30.0, badgeBottomPx(size) + 25); }
constexpr double kLineHeight = 1.2;
constexpr double kLeastTextPx = 18;
// The least size a name shrinks to so that it keeps to its family's lines: still readable on a
// card. A name longer than those lines at this size wraps on (nothing is cut).
constexpr double kLeastCappedTextPx = 12;

// The size a card's name prints at: the family's size when it fits the room between the logo
// and the badge (and its lines), else shrunk, then wrapped, at the largest size whose lines fit
// that room and are no more than the family's.
double cardTextSize(const QString &name, const Family &f, double badgePx) {
    const double width = f.widthPx * 0.95 - 4;
    const double room = f.heightPx - f.logoBottomPx - kLogoGapPx - badgePx;
    const double least = f.maxLines > 0 ? kLeastCappedTextPx : kLeastTextPx;
    const textfit::Fit fit = textfit::fit(name, width, f.textPx, textfit::Weight::bold);
    double size = fit.sizePx;
    int lines = fit.lines;
    while ((lines * size * kLineHeight > room || (f.maxLines > 0 && lines > f.maxLines)) && size > least) {
        size = qMax(least, size - 0.5);
        lines = textfit::lines(name, width, size, textfit::Weight::bold);
    }
    return size;
}

int perSheet(CardSize size) {
    for (const CardSizeEntry &s : menuCardSizes())
        if (s.size == size)
            return s.perSheet;
    return 6;
}

}  // namespace

QString composeMenuCards(CardSize size, const QStringList &names, const MenuCardOptions &o) {
    const Family f = family(size);
    html::Document doc;
    html::Declarations card{{"width", f.width},
                            {"height", f.height},
                            {"border", f.border},
                            {"background-image", html::url(o.background)},
                            {"background-position", "center"},
                            {"background-size", "cover"},
                            {"background-repeat", "no-repeat"},
                            {"position", "relative"},
                            {"display", "flex"},
                            {"align-items", "center"},
                            {"justify-content", "center"},
                            {"margin", "0"},
                            {"padding", "0"}};
    if (f.boxSizing)
        card += html::Declarations{{"box-sizing", "border-box"}};
    // The text stands between the logo and the badge, centred in that room: a name that does not
    // fit it (or, on the small cards, two lines) shrinks, then wraps, and no line is hidden; a
    // word wider than the card breaks inside it (the text is a flex box, whose content would
    // otherwise be as wide as its longest word).
    html::Declarations text{{"width", "95%"},
                            {"font-weight", "bold"},
                            {"text-align", "center"},
                            {"overflow-wrap", "anywhere"},
                            {"font-size", f.textSize},
                            {"color", o.textColour},
                            {"position", "absolute"},
                            {"left", "2.5%"},
                            {"top", html::px(f.logoBottomPx + kLogoGapPx)},
                            {"bottom", html::px(badgeRoomPx(size))},
                            {"display", "flex"},
                            {"align-items", "center"},
                            {"justify-content", "center"}};
    doc.style()
        .importSheet(o.fontSheet)
        .page(PageSetup::cardSheet())
        .rule("body",
              {{"margin", "0"}, {"padding", "0"}, {"font-family", html::documentFontFamily(o.fontFamily.text())}})
        .rule(".page", {{"width", "12in"},
                        {"height", "18in"},
                        {"display", "grid"},
                        {"grid-template-columns", f.columns},
                        {"grid-template-rows", f.rows},
                        {"justify-content", "center"},
                        {"align-content", "center"},
                        {"gap", "0"},
                        {"page-break-after", "always"}})
        .rule(".card", card)
        // The logo stands 20px above its card's top edge where the sheet has that room above its
        // first row, else as high as that room allows (a few px clear of the sheet's edge): it
        // never leaves its own sheet.
        .rule(".overlay-logo", {{"position", "absolute"},
                                {"top", html::CssValue("max(-20px, calc((") + f.filledHeight + " - 18in) / 2 + 4px))"},
                                {"left", "50%"},
                                {"transform", "translateX(-50%)"},
                                {"width", f.logoWidth},
                                {"height", f.logoHeight},
                                {"background-image", html::url(o.logo)},
                                {"background-position", "center"},
                                {"background-size", "contain"},
                                {"background-repeat", "no-repeat"},
                                {"pointer-events", "none"}})
        .rule(".card-text", text)
        .rule(".index", {{"position", "absolute"},
                         {"bottom", html::px(badgeBottomPx(size))},
                         {"right", "10px"},
                         {"background", "white"},
                         {"padding", "4px 6px"},
                         {"border-radius", "5px"},
                         {"font-size", "10px"},
                         {"font-weight", "bold"},
                         {"color", o.badgeColour}});
    const int per = perSheet(size);
    const qsizetype n = names.size();
    const qsizetype total = n == 0 ? 0 : ((n + per - 1) / per) * per;
    html::Element *sheet = nullptr;
    for (qsizetype k = 0; k < total; ++k) {
        if (k % per == 0)
            sheet = &doc.body().add(QStringLiteral("div")).cls(QStringLiteral("page"));
        html::Element &c = sheet->add(QStringLiteral("div")).cls(QStringLiteral("card"));
        c.add(QStringLiteral("div")).cls(QStringLiteral("overlay-logo"));
        html::Element &t = c.add(QStringLiteral("div")).cls(QStringLiteral("card-text"));
        if (k < n) {
            const double textPx = cardTextSize(names.at(k), f, badgeRoomPx(size));
            t.style({{"font-size", html::px(textPx)}, {"line-height", html::px(textPx * kLineHeight)}})
                .text(names.at(k));
        }
        c.add(QStringLiteral("div")).cls(QStringLiteral("index")).text(QString::number(k + 1));
    }
    return doc.toHtml();
}

}  // namespace zestiva::menu
