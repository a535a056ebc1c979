#pragma once
// What a customer sees in a produced PDF, read through poppler's tools: every page's size, the
// boxes of its words (`pdftotext -bbox-layout`) and the number of pictures on it
// (`pdfimages -list`). `pageProblems` is the one check every document test runs over its real
// output: each word lies inside its page, no two words lie on one another, no letter is clipped
// by the box it is printed in, no page is blank, and the file has exactly the pages the document
// planned. A page is blank when it shows no word and no picture of its own: a picture that two
// pages or more show is a background (of every page, or of the running pages between a cover
// and a notes page), and a page with nothing but that is blank wherever it stands.
//
//     const QStringList problems = pdftest::pageProblems(pdf, plannedPages);
//     QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
//
// The strict check (`pageProblems(pdf, PageCheck)`) adds what a customer sees at a glance:
// words outside the template's frame or on its ornaments or within 6 mm of the paper's edge
// (where a printer's margin cuts them), names that did not
// print whole, a page background that does not start at the page's top, words on a background
// too dark (or too alike) to read them against, and text in a face outside the documents' faces
// (a fallback the page plan never measured):
//
//     pdftest::PageCheck check;
//     check.plannedPages = plannedPages;
//     check.frame = pdftest::menuPageFrame();                        // the template's frame
//     check.names = everyNameOfTheFixture;                           // each must print whole
//     check.background = {backgroundPicture, 2, -2};                 // the running pages
//     const QStringList problems = pdftest::pageProblems(pdf, check);
//
// Whole names are read from the text layer: the browser leaves out of it what a box with
// `overflow: hidden` cuts off, so a cut line is missing there, not merely hidden. A name may
// wrap: its next word is looked for on the same line or at the start of the next line of the
// same column (two columns side by side do not mix). A template on other pictures (a card, a
// landscape sheet) states its own frame: `PageFrame{QMarginsF(l, t, r, b), {keep-out regions}}`
// in points, with keep-outs for its ornaments or emblems. Words are judged readable when their
// darkest pixel and the lightest pixel around them differ enough (a contrast ratio of 2); the
// background check compares each page, words masked, with the expected picture row by row.
// Clipped letters are read from a vector print of the file (`pdftocairo -svg`), where each
// letter is an outline drawn inside the clip regions of its boxes: a letter whose outline reaches
// past its clip (a descender cut by a line of `overflow: hidden`) is reported with its word. Two
// lines on one another are two words whose boxes overlap (the text layer keeps each drawn word,
// so a wrapped line printed over the next one shows as words on the same place).

#include "documents/page_setup.h"

#include <QImage>
#include <QMarginsF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace pdftest {

struct PdfWord {
    QString text;
    QRectF box;  // points, from the page's top left
};

struct PdfPage {
    QSizeF size;  // points
    QList<PdfWord> words;
    int pictures = 0;
    // The pictures (by their object in the file) that no other page shows: a picture on two
    // pages or more is a page background.
    QStringList ownPictures;

    // Nothing the document put on this page: no word and no picture of its own.
    bool isEmpty() const { return words.isEmpty() && ownPictures.isEmpty(); }
    // The words that do not lie wholly inside the page (with `slack` points of tolerance).
    QList<PdfWord> wordsOutside(double slack = 1.0) const;
    // The page's text, words in reading order joined by blanks.
    QString text() const;
    // Whether a word starts with `prefix` (or the page's text, blanks aside, holds it).
    bool shows(const QString &wanted) const;
    // The box around every word, null when there is none.
    QRectF wordsBox() const;
};

// The pages of `pdf`, first page first; empty when the file does not read.
QList<PdfPage> readPdfPages(const QString &pdf);

// What is wrong with `pdf` as a customer receives it, one line per fault; empty when nothing
// is. `plannedPages` is the page count the document's own plan gives (-1 leaves it unchecked).
QStringList pageProblems(const QString &pdf, int plannedPages);
QStringList pageProblems(const QList<PdfPage> &pages, int plannedPages);

// A region of a page no word may touch (a corner ornament, the foot line, a picture's band).
struct KeepOut {
    QString what;  // named in the problem ("corner ornament")
    QRectF box;  // points from the page's top left; a negative x or y counts from the right or bottom
    // The pages it applies to: 0 every page, n > 0 page n, n < 0 the n-th page from the end.
    int page = 0;
};

// Where the words of a template's pages may lie: inside the paper less `inset` (points), off
// the keep-out regions. `pages` as in KeepOut (0 every page).
struct PageFrame {
    QMarginsF inset;
    QList<KeepOut> keepOut;
};

// The picture every page of a run of pages shows from its top left, scaled to the page (a
// background of `background-size: cover` on a page of the picture's proportions). `firstPage`
// and `lastPage` as KeepOut's pages (1 and -1: all of them). A null picture checks nothing.
struct PageBackground {
    QImage picture;
    int firstPage = 1;
    int lastPage = -1;
    // With either set, only the band of `top` points at the page's top and of `foot` points at
    // its foot are compared: a document that fills the rest with rows of its own colour.
    double top = 0;
    double foot = 0;
    // Compare only the strips along the page's sides (a fourteenth of its width each, 15 mm on
    // A4), where the picture's frame and corners are: for pages whose middle carries fills of
    // their own (a grey header row, a table's header).
    bool sidesOnly = false;
};

// The faces every document prints in, as `pdffonts` names them (without the subset tag): the
// stored family as the tests resolve it (the web font's local stand-in, DejaVu Sans; a report's
// Arial, which no machine here has, resolves to the next family) and the faces the layout is
// measured on (Noto Sans, Noto Sans Gujarati, Noto Sans Devanagari), each regular and bold.
QStringList documentFaces();
// The faces `pdf` prints in, one name each (subset tags left off); "[none]" for a face without a
// name (a Type 3 font).
QStringList pdfFaces(const QString &pdf);
// One line per face of `faces` that is not in `allowed`.
QStringList faceProblems(const QStringList &faces, const QStringList &allowed);

// Texts of one kind in one document (the entries of a table's column, the category headings of a
// menu, the entries of one list as they print, numbers included): each prints at one size. `what`
// names the kind in the problem. With `everyText`, each text must be found and measured (a list's
// entries, which the check would otherwise pass over where it cannot tell them from the words
// around them). With `leastPx`, none prints below that font size (CSS px): the list's floor, which
// one long name or word must not push the list under (it wraps or breaks inside its room).
struct TextKind {
    QString what;
    QStringList texts;
    bool everyText = false;
    double leastPx = 0;
    // The texts are the cells of a row (a table's header row) that may print in several places
    // (on every page, above every item): each row, the texts measured on one page within two of
    // their heights of the first, prints at one size; two rows may differ.
    bool rows = false;
};

// The cover picture's ornaments (the stand-in's: a medallion of radius 170 dots around a point 42%
// down the A4 picture at 100 dots per inch, and under it a row of beads of radius 4 dots 70% down)
// and everything above them, with the room of a details panel's padding (8 px) below the beads:
// a word there means its panel lies over the beads. In points; `page` as in KeepOut.
KeepOut coverOrnaments(int page = 1);

// The least distance of a word from the paper's edge, in points (6 mm): a printer prints nothing
// nearer.
inline constexpr double kPrintableMargin = 6 / 25.4 * 72;
// `frame` with each side of its inset at least `margin` points.
PageFrame withinPrintable(PageFrame frame, double margin = kPrintableMargin);

// A heading and what it heads, in the order they print: its details (empty when it has none) and
// its first entry (a dish, a grocery, a recipe line). The heading prints on the page of its first
// entry; with details, on the page their first line prints on where they go on past that page
// (details taller than the page's room, which the heading keeps with). Texts are found in the
// text layer's order, as `missingNames` reads them; a heading or entry not found is left to that
// check.
struct Heading {
    QString text;
    QString details;
    QString first;
};

// The strict check of a document, each part optional.
struct PageCheck {
    int plannedPages = -1;  // -1 leaves the count unchecked
    // The frame the words keep inside; a null inset and no keep-out: the paper's edge.
    PageFrame frame;
    // However wide the frame, every word keeps this far from the paper's edge (points): what a
    // printer's margin would cut off (6 mm).
    double printable = kPrintableMargin;
    // Texts that must print whole, somewhere in the document: names of dishes, categories,
    // customers, addresses. Compared without blanks and, in Indic scripts, letter by letter
    // without their vowel signs (the text layer orders those as they are drawn).
    QStringList names;
    // Texts of any length that must print whole and inside the frame: the fixture's free texts
    // (a note of 2,000 characters, an address, a venue). Each may run on over several lines and
    // pages (what a page prints around it, a running head or a page number, may come between
    // its parts); what is cut, dropped or printed past the paper's edge is missing.
    QStringList texts;
    PageBackground background;
    // Every word stands on a background it can be read against: the ink of its glyphs differs
    // enough from the paper around them (black on a dark band does not).
    bool readable = true;
    // No two words' boxes overlap.
    bool noOverlap = true;
    // The faces the file may print in (see documentFaces()); empty leaves them unchecked.
    QStringList faces = documentFaces();
    // Kinds of text that print at one size each (see sizeProblems()).
    QList<TextKind> kinds;
    // Headings that print on the page of what they head (see headingProblems()).
    QList<Heading> headings;
    // With `checkWordless` set, every page shows a word but those `wordless` names (a cover or an
    // end page that is its picture alone; numbered as KeepOut's pages): a page with its frame or
    // picture and no word says nothing to its reader. The limit sweeps' one check
    // (limits::printedProblems) sets it for every document they print.
    bool checkWordless = false;
    QList<int> wordless;
};

// The frame of the business's page pictures (the stand-in's running and notes pages, A4 at 100
// dots per inch): a double rule 22 and 32 dots in, corner flourishes reaching 86 dots in from
// each corner, a row of beads 60 dots from the foot. In points on an A4 page.
PageFrame menuPageFrame();
// The dark band across the top of the notes picture (12% of its height and a gold rule): no word
// on that page's band. `page` as in KeepOut (-1: the last page).
KeepOut notesBand(int page = -1);
// The frame of the business's landscape page picture (the stand-in's, A4 landscape at 100 dots
// per inch): the running pages' rules, flourishes and beads, and the dark band across its top
// (12% of its height and a gold rule). In points on an A4 landscape page.
PageFrame landscapePageFrame();

// What is wrong with `pdf` under `check`, one line per fault; empty when nothing is.
QStringList pageProblems(const QString &pdf, const PageCheck &check);

// A letter printed inside a clip (a box with `overflow: hidden`, a cell) that cuts part of it off:
// its outline's box and the clip's, in points from the page's top left.
struct ClippedLetter {
    QRectF ink;
    QRectF clip;
};
// The clipped letters of each page of `pdf`, first page first, read from a vector print of the
// file (`pdftocairo -svg`): the glyphs' outlines and the clip regions they are drawn in.
QList<QList<ClippedLetter>> clippedLetters(const QString &pdf);

// The problems of one part of the check, for a test that shows that part catches its fault.
QStringList overlapProblems(const QList<PdfPage> &pages);
QStringList frameProblems(const QList<PdfPage> &pages, const PageFrame &frame);
QStringList missingNames(const QList<PdfPage> &pages, const QStringList &names);
// The texts of `texts` that the text layer does not hold whole (in their order, across lines and
// pages, other words allowed between parts of at least a few letters) inside `frame`: one line
// each, naming where the text stops.
QStringList missingTexts(const QList<PdfPage> &pages, const QStringList &texts, const PageFrame &frame = {});
// The kinds of `kinds` whose texts print at more than one size: each text is found where its
// words stand together in the text layer (a word before or after it on its line, less than half
// a word's height away, is another text; the next column of a list stands further off) and its
// size read from its first word's height, which in one face is in proportion to the size;
// texts in different scripts print in different faces and are compared within their script.
// One line per kind and script whose largest text is more than 4% higher than its smallest, and
// one per text of an `everyText` kind that is not found.
QStringList sizeProblems(const QList<PdfPage> &pages, const QList<TextKind> &kinds);
// One line per heading of `headings` printed on a page without what it heads after it: without its
// first entry, and without the start of details that go on over the next page.
QStringList headingProblems(const QList<PdfPage> &pages, const QList<Heading> &headings);
// One line per page without a word, bar the pages of `wordless`.
QStringList wordlessProblems(const QList<PdfPage> &pages, const QList<int> &wordless);
// One line per word with a clipped letter.
QStringList clipProblems(const QList<PdfPage> &pages, const QList<QList<ClippedLetter>> &clipped);
// `images`: the pages as pictures (pageImages), one render serving both checks.
QStringList backgroundProblems(const QList<PdfPage> &pages, const QList<QImage> &images,
                               const PageBackground &background);
QStringList readabilityProblems(const QList<PdfPage> &pages, const QList<QImage> &images);
// Every page of `pdf` as a picture at `dpi` (one run of the renderer), first page first.
QList<QImage> pageImages(const QString &pdf, int dpi = 50);

// The two ways a document reaches a PDF file: the desktop path prints the HTML through the
// browser at the page setup's size in inches; the compact path hands it to the compact
// converter at the page setup's print size.
enum class PdfPath { desktop, compact };

// Prints `html` as `path` does into folder/name.pdf and gives the file's path; empty when the
// conversion failed (the reason goes to *error when given).
QString printThrough(PdfPath path, const QString &html, const zestiva::PageSetup &page, const QString &folder,
                     const QString &name, QString *error = nullptr);

// Page `page` (1-based) as a picture at `dpi`.
QImage pdfPageImage(const QString &pdf, int page, int dpi = 30);

// The part of `image` that is not (near) white, as a box in the image's pixels.
QRect inkedBox(const QImage &image);

// Copies of the first `count` pages of `pdf` (of every page with kEveryPage) as PNG pictures
// "<stem>-<n>.png" in the folder named by ZESTIVA_SHOTS, when it is set (for a person to look
// at); otherwise nothing.
inline constexpr int kEveryPage = 0;
void keepPages(const QString &pdf, const QString &stem, int count = 1);

}  // namespace pdftest
