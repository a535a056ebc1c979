#include "documents/text_fit.h"

#include <QStringList>
#include <cmath>

namespace zestiva::textfit {

namespace {

// Advance widths in thousandths of the font size, measured from Chromium's print of each
// character in the documents' faces. A mark is the width it adds to its letter.
const unsigned short kLatin[] = {
    260, 269, 408, 646, 572, 831, 732, 225, 300, 300, 551, 572, 269, 322, 269, 372, 572, 572, 572,
    572, 572, 572, 572, 572, 572, 572, 269, 269, 572, 572, 572, 434, 899, 639, 650, 614, 730, 556,
    519, 728, 741, 339, 273, 619, 524, 907, 760, 781, 605, 781, 622, 549, 574, 731, 600, 930, 586,
    566, 572, 329, 372, 329, 572, 444, 281, 561, 615, 480, 615, 564, 344, 615, 618, 258, 258, 534,
    258, 935, 618, 605, 615, 615, 413, 479, 361, 618, 508, 786, 529, 510, 470, 380, 551, 380, 572,
};

const unsigned short kLatinBold[] = {
    260, 287, 472, 646, 572, 901, 750, 266, 339, 339, 545, 572, 285, 322, 285, 413, 572, 572, 572,
    572, 572, 572, 572, 572, 572, 572, 285, 285, 572, 572, 572, 477, 897, 690, 672, 619, 740, 560,
    549, 724, 765, 389, 331, 664, 565, 943, 813, 796, 628, 796, 660, 551, 597, 756, 650, 967, 667,
    624, 579, 331, 413, 331, 572, 411, 362, 604, 633, 514, 633, 591, 387, 633, 657, 305, 305, 620,
    305, 982, 657, 619, 633, 633, 454, 497, 434, 657, 569, 856, 578, 569, 488, 394, 551, 394, 572,
};

// kGujarati: U+0A80..U+0AFF
const unsigned short kGujarati[] = {
    0,   0,    0,   248, 0,   806, 1057, 590, 595, 589, 818, 857, 698, 806, 0,    806, 806, 1057, 0,   1057, 1057, 506,
    759, 609,  588, 513, 617, 676, 702,  693, 680, 482, 489, 481, 502, 806, 543,  577, 424, 570,  529, 0,    543,  490,
    702, 747,  580, 568, 431, 0,   638,  706, 0,   553, 709, 563, 664, 556, 0,    0,   0,   466,  251, 251,  252,  0,
    0,   0,    0,   0,   0,   0,   0,    251, 0,   251, 251, 0,   0,   0,   897,  0,   0,   0,    0,   0,    0,    0,
    0,   0,    0,   0,   0,   0,   0,    0,   915, 728, 0,   0,   0,   0,   1025, 962, 965, 956,  994, 1109, 955,  1049,
    952, 1034, 0,   0,   0,   0,   0,    0,   0,   0,   0,   0,   0,   0,   0,    0,   0,   0,
};

// kDevanagari: U+0900..U+097F
const unsigned short kDevanagari[] = {
    0,    0,    0,   273, 764, 764, 1023, 491,  491,  548,  765,  853,  699,  553,  553,  553,  553,  1023, 1023,
    1023, 1023, 762, 818, 563, 591, 647,  634,  701,  742,  756,  742,  504,  585,  577,  563,  723,  570,  642,
    520,  615,  555, 555, 568, 771, 571,  703,  598,  580,  409,  409,  678,  760,  760,  556,  680,  578,  676,
    531,  0,    259, 1,   467, 259, 259,  259,  0,    0,    0,    0,    0,    0,    0,    0,    259,  259,  259,
    259,  0,    273, 259, 902, 0,   0,    0,    0,    0,    0,    0,    762,  818,  563,  742,  577,  563,  771,
    580,  853,  699, 0,   0,   379, 599,  1313, 1313, 1313, 1313, 1313, 1313, 1313, 1313, 1313, 1313, 0,    0,
    0,    0,    0,   0,   0,   0,   0,    0,    0,    0,    0,    0,    0,    0,
};

// What the measured faces do not cover (other scripts, accented Latin) counts as a wide letter.
constexpr double kUnknown = 0.95;
// The safety margin over the measured widths: another face, hinting, kerning pairs.
constexpr double kMargin = 1.06;
// The Indic faces measured alone print a little wider in running text, and their bold faces a
// tenth wider than the regular ones.
constexpr double kIndic = 1.04;
constexpr double kIndicBold = 1.12;

double advance(char32_t c, Weight weight) {
    if (c >= 0x20 && c < 0x7f)
        return (weight == Weight::bold ? kLatinBold : kLatin)[c - 0x20] / 1000.0;
    const double indic = weight == Weight::bold ? kIndicBold : kIndic;
    if (c >= 0xA80 && c < 0xB00)
        return kGujarati[c - 0xA80] / 1000.0 * indic;
    if (c >= 0x900 && c < 0x980)
        return kDevanagari[c - 0x900] / 1000.0 * indic;
    if (c == 0x200C || c == 0x200D || c == 0xFEFF)  // joiners
        return 0;
    if (c == 0xA0)
        return kLatin[0] / 1000.0;
    return kUnknown;
}

double ems(const QString &text, Weight weight) {
    double sum = 0;
    for (const char32_t c : text.toUcs4())
        sum += advance(c, weight);
    return sum * kMargin;
}

// The lines a word longer than the line takes when it breaks anywhere, and the width left on
// its last line.
int brokenWord(const QString &word, double box, double size, Weight weight, double *last) {
    int count = 1;
    double used = 0;
    for (const char32_t c : word.toUcs4()) {
        const double w = advance(c, weight) * kMargin * size;
        if (used > 0 && used + w > box) {
            ++count;
            used = 0;
        }
        used += w;
    }
    *last = used;
    return count;
}

}  // namespace

double width(const QString &text, double sizePx, Weight weight) { return ems(text, weight) * sizePx; }

int lines(const QString &text, double boxPx, double sizePx, Weight weight) {
    const QStringList words = text.simplified().split(u' ', Qt::SkipEmptyParts);
    const double space = ems(QStringLiteral(" "), weight) * sizePx;
    int count = 1;
    double used = 0;  // on the current line
    for (const QString &word : words) {
        const double w = width(word, sizePx, weight);
        if (used > 0 && used + space + w <= boxPx) {
            used += space + w;
            continue;
        }
        if (used > 0)
            ++count;
        if (w <= boxPx) {
            used = w;
        } else {
            double last = 0;
            count += brokenWord(word, boxPx, sizePx, weight, &last) - 1;
            used = last;
        }
    }
    return count;
}

Fit fit(const QString &text, double boxPx, double basePx, Weight weight, double floor) {
    const double full = width(text.simplified(), basePx, weight);
    if (full <= boxPx)
        return {basePx, 1, false};
    // The width grows in proportion to the size: the largest size on one line, in tenths.
    const double least = std::ceil(basePx * floor * 10) / 10;
    const double oneLine = std::floor(basePx * boxPx / full * 10) / 10;
    if (oneLine >= least)
        return {oneLine, 1, true};
    return {least, lines(text, boxPx, least, weight), true};
}

html::Declarations style(const Fit &fit, double lineHeightPx) {
    return {{"font-size", html::px(fit.sizePx)},
            {"line-height", html::px(lineHeightPx)},
            {"height", html::px(lineHeightPx * fit.lines)},
            {"white-space", "normal"},
            {"overflow-wrap", "anywhere"},
            {"overflow", "visible"}};
}

}  // namespace zestiva::textfit
