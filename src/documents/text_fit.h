#pragma once
// How much room a text takes once the browser prints it, estimated before the HTML is written.
//
// The documents are composed as text long before Chromium lays them out, so a page plan that
// counts lines needs to know, from the text alone, whether a name fits its line. The estimate
// is conservative: it sums per-character advance widths measured from what Chromium prints in
// the documents' faces (for Latin the wider of the stored web font's stand-in DejaVu Sans and
// Noto Sans; Noto Sans Gujarati and Noto Sans Devanagari; each regular and bold), a mark that joins its letter counting the most it adds to a letter (and
// more after the letters it stands beside, as ra's u), plus a safety margin of 6%. It may
// over-count a little (a page breaks a line early) but never under-counts (a word would leave
// its line, its box or its page): every script and face prints at least 3% narrower.
//
// The rule every document follows for a text that must not be cut: at its base size when it
// fits one line; else shrunk, at most to kFitFloor of the base size, to the largest size at which
// it fits one line; else wrapped where the browser wraps it (between its words, after the hyphen
// of a hyphenated name) onto the lines it takes at the floor size. A word wider than the box even
// at the floor breaks between its letters there (`overflow-wrap: anywhere`): it never shrinks the
// text, nor the list it belongs to, below the floor. Where its lines grow with its size, it wraps
// at the largest size that keeps it on those lines (`wrapMaxPx`): a text shrunk only to wrap
// anyway would be small for nothing. The page plan counts `lines` line heights for it.
//
// Where the room a text may fill is known (a table's row of at most so many lines, a line of a
// list that may grow to a page), a text that wraps anyway wraps at the largest size, up to its base
// size, whose lines keep within that room (`fitIn`): a text shrunk to wrap on fewer lines than its
// room holds would be small for nothing.
//
// Texts of one kind (a table's column, the category headings of one menu, the entries of one list)
// print at one size: `commonSize` gives the largest at which each of them fits as it would alone,
// and `fitAt` the lines each takes there.
//
//     const textfit::Fit fit = textfit::fit(name, 680, 18);   // a 680 px line, 18 px text
//     li.style(textfit::style(fit, menu::kLinePx)).text(name);
//     line += fit.lines;                                       // the plan counts every line
//
// The box width is the width the text may use (the column or line less its padding), in CSS px.

#include "documents/html_writer.h"

#include <QString>

#include <functional>
#include <utility>

namespace zestiva::textfit {

// The smallest share of its base size a text is shrunk to before it wraps: still readable.
inline constexpr double kFitFloor = 0.7;

enum class Weight { regular, bold };

// The width `text` takes on one line at `sizePx`, in px (an over-estimate).
double width(const QString &text, double sizePx, Weight weight = Weight::regular);

// The lines `text` takes in a box `boxPx` wide at `sizePx` when the browser wraps it at blanks
// and after a hyphen between letters (a word longer than the line breaking anywhere, as
// `overflow-wrap: anywhere` does). At least one line, also for an empty text.
int lines(const QString &text, double boxPx, double sizePx, Weight weight = Weight::regular);

struct Fit {
    double sizePx = 0;  // the font size to print at (a tenth of a px, rounded down)
    int lines = 1;  // the lines it takes at that size
    // smaller than the base size, or wrapped: printed in a block of its own (style())
    bool shrunk = false;
    bool operator==(const Fit &) const = default;
};

// The size and the lines of `text` in a box `boxPx` wide, base size `basePx` (see above).
// `wrapMaxPx` is the largest size a wrapped text may take on its lines: kWrapAtFloor where the
// lines are of a fixed height that a larger size would overrun, kWrapLargest where they grow with
// the size (lineHeightOf, a close-set lead), or the largest size the room's lines carry.
inline constexpr double kWrapAtFloor = 0;
inline constexpr double kWrapLargest = 1e6;
Fit fit(const QString &text, double boxPx, double basePx, Weight weight = Weight::regular, double floor = kFitFloor,
        double wrapMaxPx = kWrapAtFloor);

// Whether a fit keeps within the room its text may fill: its lines, at the line height they print
// at for its size, no higher than the room.
using Room = std::function<bool(const Fit &)>;

// The fit of `text` in a box `boxPx` wide with a room of its own: at its base size, or shrunk
// (to no less than `floor`), on one line as `fit` gives it; a text that wraps anyway wraps at the
// largest size up to its base size whose lines keep within `room`, every word whole. Where even
// the smallest size does not keep within it, the fewest lines at the largest size that keeps them
// (`fit` with kWrapLargest): the caller finds the text taller than its room.
Fit fitIn(const QString &text, double boxPx, double basePx, const Room &room, Weight weight = Weight::regular,
          double floor = kFitFloor);

// The size texts of one kind print at, each in a box `boxPx` wide: the smallest of their own
// fits' sizes (`basePx` when there is none).
double commonSize(const QStringList &texts, double boxPx, double basePx, Weight weight = Weight::regular,
                  double floor = kFitFloor, double wrapMaxPx = kWrapAtFloor);
// The same for texts that each have the room `room` (fitIn).
double commonSizeIn(const QStringList &texts, double boxPx, double basePx, const Room &room,
                    Weight weight = Weight::regular, double floor = kFitFloor);
// `text` at `sizePx` (its kind's common size) in a box `boxPx` wide of texts whose base size is
// `basePx`.
Fit fitAt(const QString &text, double boxPx, double sizePx, double basePx, Weight weight = Weight::regular);

// Splits `text` (its blanks simplified) after the most of its words that take at most `maxLines`
// lines of `boxPx` at `sizePx`: a text too long for the room left on a page goes on at the top of
// the next. A word longer than a line breaks between letters (never before a mark), as the browser
// breaks it. Gives the head and the rest, empty when the whole text fits; with `maxLines` of one
// or more the head is never empty.
std::pair<QString, QString> takeLines(const QString &text, int maxLines, double boxPx, double sizePx,
                                      Weight weight = Weight::regular);

// A line height for a fitted text of its own: 1.3 times its size, rounded up to a whole px, so
// that its wrapped lines stay one paragraph to a reader of the PDF's text (one that joins lines
// less than 1.5 sizes apart, as poppler's does).
int lineHeightOf(const Fit &fit);

// The inline style that prints a fitted text as planned, in a block of `lines` lines of
// `lineHeightPx` each: its font size, the line height, at least the height of its lines (a text
// the browser wraps onto more lines grows and pushes what follows down), wrapping at blanks
// (anywhere inside a word too long for a line) and nothing hidden.
html::Declarations style(const Fit &fit, double lineHeightPx);

}  // namespace zestiva::textfit
