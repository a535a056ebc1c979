#include "documents/text_fit.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace zestiva::textfit {

namespace {

// Advance widths in thousandths of the font size, measured from Chromium's print of each
// character in the documents' faces. A mark is the width it adds to its letter. Latin letters
// print in the business's web font, or where it is not installed in a local face standing in for
// it (DejaVu Sans), or in Noto Sans where it did not load: each width is the wider of DejaVu
// Sans's and Noto Sans's.
const unsigned short kLatin[] = {
    318, 401, 460, 838, 636, 950, 780, 275, 390, 390, 551, 838, 318, 361,  318, 372, 636, 636, 636,
    636, 636, 636, 636, 636, 636, 636, 337, 337, 838, 838, 838, 531, 1000, 684, 686, 698, 770, 632,
    575, 775, 752, 339, 295, 656, 557, 907, 760, 787, 605, 787, 695, 635,  611, 732, 684, 989, 685,
    611, 685, 390, 372, 390, 838, 500, 500, 613, 635, 550, 635, 615, 352,  635, 634, 278, 278, 579,
    278, 974, 634, 612, 635, 635, 413, 521, 392, 634, 592, 818, 592, 592,  525, 636, 551, 636, 838,
};

const unsigned short kLatinBold[] = {
    348, 456,  521, 838, 696, 1002, 872, 306, 457, 457, 545, 838, 380, 415,  380, 413, 696, 696,  696,
    696, 696,  696, 696, 696, 696,  696, 400, 400, 838, 838, 838, 580, 1000, 774, 762, 734, 830,  683,
    683, 821,  837, 389, 372, 775,  637, 995, 837, 850, 733, 850, 770, 720,  682, 812, 774, 1103, 771,
    724, 725,  457, 413, 457, 838,  500, 500, 675, 716, 593, 716, 678, 435,  716, 712, 343, 343,  665,
    343, 1042, 712, 687, 716, 716,  493, 595, 478, 712, 652, 924, 645, 652,  582, 712, 551, 712,  838,
};

// kGujarati: U+0A80..U+0AFF
const unsigned short kGujarati[] = {
    0,    0,    0,   258, 0,   883, 1148, 634,  634,  625,  888, 891,  726,  883, 0,    883, 883,  1148, 0,
    1148, 1148, 526, 789, 654, 620, 534,  660,  738,  822,  721, 707,  501,  517, 500,  522, 838,  572,  625,
    460,  606,  550, 0,   568, 511, 734,  809,  603,  594,  448, 0,    664,  750, 0,    577, 737,  586,  711,
    633,  0,    0,   0,   485, 272, 272,  272,  2,    0,    7,   2,    2,    0,   2,    2,   272,  0,    272,
    272,  0,    0,   0,   933, 0,   0,    0,    0,    0,    0,   0,    0,    0,   0,    0,   0,    0,    0,
    0,    952,  757, 0,   0,   0,   0,    1066, 1000, 1004, 994, 1034, 1153, 993, 1091, 990, 1075, 0,    0,
    0,    0,    0,   0,   0,   0,   0,    0,    0,    0,    0,   0,    0,    0,
};
// kGujaratiBold: U+0A80..U+0AFF
const unsigned short kGujaratiBold[] = {
    0,    0,    0,   278, 0,    940, 1232, 674,  674,  665,  926,  960,  782,  940,  0,    940,  940,  1232, 0,
    1232, 1232, 567, 850, 713,  659, 575,  707,  782,  889,  776,  762,  540,  550,  539,  562,  903,  621,  688,
    492,  648,  609, 0,   608,  549, 796,  860,  650,  648,  483,  0,    715,  799,  0,    619,  794,  631,  757,
    665,  0,    0,   0,   522,  305, 305,  305,  0,    0,    14,   0,    0,    0,    0,    0,    305,  0,    305,
    305,  0,    0,   0,   1005, 0,   0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0,    1025, 815, 0,   0,    0,   0,    1148, 1077, 1081, 1071, 1113, 1242, 1070, 1175, 1066, 1158, 0,    0,
    0,    0,    0,   0,   0,    0,   0,    0,    0,    0,    0,    0,    0,    0,
};
// kDevanagari: U+0900..U+097F
const unsigned short kDevanagari[] = {
    0,    0,    0,   284, 795, 795, 1064, 511,  511,  570,  796,  887,  727,  575,  575,  575,  575,  1064, 1064,
    1064, 1064, 792, 851, 586, 615, 673,  659,  729,  772,  786,  772,  524,  608,  600,  586,  752,  593,  668,
    541,  640,  577, 577, 591, 802, 594,  731,  622,  603,  425,  425,  705,  790,  790,  578,  707,  601,  703,
    552,  0,    269, 1,   486, 269, 269,  269,  0,    0,    19,   19,   0,    0,    0,    0,    269,  269,  269,
    269,  0,    284, 269, 938, 0,   0,    0,    0,    0,    0,    0,    792,  851,  586,  772,  600,  586,  802,
    603,  887,  727, 0,   0,   394, 623,  1366, 1366, 1366, 1366, 1366, 1366, 1366, 1366, 1366, 1366, 0,    0,
    0,    0,    0,   0,   0,   0,   0,    0,    0,    0,    0,    0,    0,    0,
};
// kDevanagariBold: U+0900..U+097F
const unsigned short kDevanagariBold[] = {
    0,    2,    0,   306, 856,  856, 1146, 550,  550,  614,  857,  955,  783,  619,  619,  619,  619,  1146, 1146,
    1146, 1146, 853, 916, 631,  662, 725,  710,  785,  831,  847,  831,  564,  655,  646,  631,  810,  638,  719,
    582,  689,  622, 622, 636,  864, 640,  787,  670,  650,  458,  458,  759,  851,  851,  623,  762,  647,  757,
    595,  0,    290, 1,   523,  294, 294,  294,  0,    0,    19,   19,   1,    0,    0,    0,    294,  294,  294,
    294,  0,    306, 290, 1010, 0,   0,    0,    0,    0,    0,    0,    853,  916,  631,  831,  646,  631,  864,
    650,  955,  783, 0,   0,    424, 671,  1471, 1471, 1471, 1471, 1471, 1471, 1471, 1471, 1471, 1471, 0,    0,
    0,    0,    0,   0,   0,    0,   0,    0,    0,    0,    0,    0,    0,    0,
};

// A vowel sign that stands beside its letter instead of under it (Devanagari ra with u, uu and
// vocalic r; Gujarati ra with u): the width it adds, regular and bold, over the sign's own.
struct Pair {
    char32_t letter, sign;
    unsigned short regular, bold;
};
const Pair kPairs[] = {
    {0x0930, 0x0941, 154, 190}, {0x0930, 0x0942, 378, 422}, {0x0930, 0x0943, 395, 429}, {0x0930, 0x0944, 395, 429},
    {0x0931, 0x0941, 154, 190}, {0x0931, 0x0942, 378, 422}, {0x0931, 0x0943, 395, 429}, {0x0AB0, 0x0AC1, 237, 231},
};

// What the measured faces do not cover (other scripts, accented Latin) counts as a wide letter.
constexpr double kUnknown = 0.95;
// The safety margin over the measured widths: another face, hinting, kerning pairs.
constexpr double kMargin = 1.06;

// The width `c` adds after `previous`, in ems.
double advance(char32_t c, char32_t previous, Weight weight) {
    const bool bold = weight == Weight::bold;
    if (c >= 0x20 && c < 0x7f)
        return (bold ? kLatinBold : kLatin)[c - 0x20] / 1000.0;
    double pair = 0;
    for (const Pair &p : kPairs)
        if (p.letter == previous && p.sign == c)
            pair = (bold ? p.bold : p.regular) / 1000.0;
    if (c >= 0xA80 && c < 0xB00)
        return (bold ? kGujaratiBold : kGujarati)[c - 0xA80] / 1000.0 + pair;
    if (c >= 0x900 && c < 0x980)
        return (bold ? kDevanagariBold : kDevanagari)[c - 0x900] / 1000.0 + pair;
    if (c == 0x200C || c == 0x200D || c == 0xFEFF)  // joiners
        return 0;
    if (c == 0xA0)
        return (bold ? kLatinBold : kLatin)[0] / 1000.0;
    return kUnknown;
}

double ems(const QString &text, Weight weight) {
    double sum = 0;
    char32_t previous = 0;
    for (const char32_t c : text.toUcs4()) {
        sum += advance(c, previous, weight);
        previous = c;
    }
    return sum * kMargin;
}

// The lines a word longer than the line takes when it breaks anywhere, and the width left on
// its last line.
int brokenWord(const QString &word, double box, double size, Weight weight, double *last) {
    int count = 1;
    double used = 0;
    char32_t previous = 0;
    for (const char32_t c : word.toUcs4()) {
        const double w = advance(c, previous, weight) * kMargin * size;
        previous = c;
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

namespace {

// The pieces of a word between which the browser may break a line without breaking a word: the
// word, cut after each hyphen that joins two parts.
QStringList breakUnits(const QString &word) {
    QStringList units;
    qsizetype start = 0;
    for (qsizetype i = 1; i + 1 < word.size(); ++i) {
        const QChar c = word.at(i);
        // After a hyphen between letters (not before a digit, as in "12-15"), as the browser breaks.
        const QChar before = word.at(i - 1), after = word.at(i + 1);
        if ((c == u'-' || c == QChar(0x2010)) && (before.isLetterOrNumber() || before.isMark()) && after.isLetter()) {
            units << word.mid(start, i + 1 - start);
            start = i + 1;
        }
    }
    units << word.mid(start);
    return units;
}

// The width at 1 px of the widest piece of `text` that the browser keeps on one line.
double widestUnit(const QString &text, Weight weight) {
    double widest = 0;
    for (const QString &word : text.simplified().split(u' ', Qt::SkipEmptyParts))
        for (const QString &unit : breakUnits(word))
            widest = std::max(widest, width(unit, 1, weight));
    return widest;
}

}  // namespace

int lines(const QString &text, double boxPx, double sizePx, Weight weight) {
    const QStringList words = text.simplified().split(u' ', Qt::SkipEmptyParts);
    const double space = ems(QStringLiteral(" "), weight) * sizePx;
    int count = 1;
    double used = 0;  // on the current line
    for (const QString &word : words) {
        bool first = true;  // a blank before the word's first unit, none inside it
        for (const QString &unit : breakUnits(word)) {
            const double gap = first ? space : 0;
            first = false;
            const double w = width(unit, sizePx, weight);
            if (used > 0 && used + gap + w <= boxPx) {
                used += gap + w;
                continue;
            }
            if (used > 0)
                ++count;
            if (w <= boxPx) {
                used = w;
            } else {
                double last = 0;
                count += brokenWord(unit, boxPx, sizePx, weight, &last) - 1;
                used = last;
            }
        }
    }
    return count;
}

Fit fit(const QString &text, double boxPx, double basePx, Weight weight, double floor, double wrapMaxPx) {
    const double full = width(text.simplified(), basePx, weight);
    if (full <= boxPx)
        return {basePx, 1, false};
    // The width grows in proportion to the size: the largest size on one line, in tenths.
    const double least = std::ceil(basePx * floor * 10) / 10;
    const double oneLine = std::floor(basePx * boxPx / full * 10) / 10;
    if (oneLine >= least)
        return {oneLine, 1, true};
    // Wrapped where the browser breaks a line (at blanks, after a hyphen): a word never breaks
    // inside itself while it can be kept whole at the floor. A word wider than the box even there
    // breaks between its letters at the floor, rather than shrink the text (and the list it
    // belongs to) further for it.
    const double widest = widestUnit(text, weight);
    const double size = least;
    const bool breaksWord = widest * size > boxPx;
    const int count = lines(text, boxPx, size, weight);
    // The shrinking bought the fewest lines; once the text wraps anyway it wraps at the largest
    // size (in tenths, up to its base size) that takes no more lines and keeps every word whole
    // that the floor keeps whole. The lines grow with the size, so the sizes that fit are the
    // ones below some bound: find it by halving.
    const auto fitsAt = [&](int tenths) {
        const double s = tenths / 10.0;
        return (breaksWord || widest * s <= boxPx) && lines(text, boxPx, s, weight) <= count;
    };
    const double most = std::min(basePx, wrapMaxPx);
    int low = int(std::lround(size * 10)), high = int(std::floor(most * 10 + 1e-6));
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        if (fitsAt(mid))
            low = mid;
        else
            high = mid - 1;
    }
    return {std::max(size, low / 10.0), count, true};
}

Fit fitIn(const QString &text, double boxPx, double basePx, const Room &room, Weight weight, double floor) {
    const Fit least = fit(text, boxPx, basePx, weight, floor, kWrapAtFloor);
    if (least.lines < 2)
        return least;
    if (!room(least))
        return fit(text, boxPx, basePx, weight, floor, kWrapLargest);
    // Its widest word keeps whole at every size tried, unless it breaks at the floor already.
    const double widest = widestUnit(text, weight);
    const bool breaksWord = widest * least.sizePx > boxPx;
    // The lines grow with the size and so does their height: the sizes that keep within the room
    // are the ones below some bound, found by halving (in tenths of a px).
    const auto keeps = [&](int tenths) {
        const double s = tenths / 10.0;
        return (breaksWord || widest * s <= boxPx) && room(Fit{s, lines(text, boxPx, s, weight), true});
    };
    int low = int(std::lround(least.sizePx * 10)), high = int(std::floor(basePx * 10 + 1e-6));
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        if (keeps(mid))
            low = mid;
        else
            high = mid - 1;
    }
    const double size = std::max(least.sizePx, low / 10.0);
    return {size, lines(text, boxPx, size, weight), true};
}

double commonSizeIn(const QStringList &texts, double boxPx, double basePx, const Room &room, Weight weight,
                    double floor) {
    double size = basePx;
    for (const QString &text : texts)
        size = std::min(size, fitIn(text, boxPx, basePx, room, weight, floor).sizePx);
    return size;
}

double commonSize(const QStringList &texts, double boxPx, double basePx, Weight weight, double floor,
                  double wrapMaxPx) {
    double size = basePx;
    for (const QString &text : texts)
        size = std::min(size, fit(text, boxPx, basePx, weight, floor, wrapMaxPx).sizePx);
    return size;
}

Fit fitAt(const QString &text, double boxPx, double sizePx, double basePx, Weight weight) {
    const int count = lines(text, boxPx, sizePx, weight);
    return {sizePx, count, sizePx < basePx || count > 1};
}

std::pair<QString, QString> takeLines(const QString &text, int maxLines, double boxPx, double sizePx, Weight weight) {
    QStringList words = text.simplified().split(u' ', Qt::SkipEmptyParts);
    const auto fits = [&](const QString &t) { return lines(t, boxPx, sizePx, weight) <= maxLines; };
    qsizetype low = 0, high = words.size();  // the first `low` words fit
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (fits(words.mid(0, mid).join(u' ')))
            low = mid;
        else
            high = mid - 1;
    }
    if (low == words.size())
        return {words.join(u' '), {}};
    QString head = words.mid(0, low).join(u' ');
    const QString word = words.at(low);
    if (low == 0 || width(word, sizePx, weight) > boxPx) {
        const QString before = head.isEmpty() ? QString() : head + u' ';
        qsizetype a = 0, b = word.size();
        while (a < b) {
            const qsizetype mid = (a + b + 1) / 2;
            if (fits(before + word.left(mid)))
                a = mid;
            else
                b = mid - 1;
        }
        // Never between a letter and its marks, after a virama (inside a conjunct) or inside a
        // surrogate pair.
        const auto joined = [&word](qsizetype at) {
            const char16_t before = word.at(at - 1).unicode();
            return word.at(at).isMark() || word.at(at).isLowSurrogate() || before == 0x094D || before == 0x0ACD ||
                   before == 0x200D;
        };
        while (a > 0 && a < word.size() && joined(a))
            --a;
        if (a > 0) {
            head = before + word.left(a);
            words[low] = word.mid(a);
        }
    }
    return {head, words.mid(low).join(u' ')};
}

int lineHeightOf(const Fit &fit) { return int(std::ceil(fit.sizePx * 1.3)); }

html::Declarations style(const Fit &fit, double lineHeightPx) {
    return {{"font-size", html::px(fit.sizePx)},
            {"line-height", html::px(lineHeightPx)},
            // The lines the plan counts, and more where the browser wraps it more: what follows
            // moves down rather than printing under a wrapped line.
            {"min-height", html::px(lineHeightPx * fit.lines)},
            {"white-space", "normal"},
            {"overflow-wrap", "anywhere"},
            {"overflow", "visible"}};
}

}  // namespace zestiva::textfit
