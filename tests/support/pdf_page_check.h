#pragma once
// What a customer sees in a produced PDF, read through poppler's tools: every page's size, the
// boxes of its words (`pdftotext -bbox-layout`) and the number of pictures on it
// (`pdfimages -list`). `pageProblems` is the one check every document test runs over its real
// output: each word lies inside its page, no page is empty (no word and no picture), and the file
// has exactly the pages the document planned. A page that shows nothing but the background every
// page of the document shares counts as empty.
//
//     const QStringList problems = pdftest::pageProblems(pdf, plannedPages);
//     QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));

#include "documents/page_setup.h"

#include <QImage>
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
    // The pictures (by their object in the file) other than the document's page background, a
    // picture that every page of a document of two or more pages shows.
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

// Copies of the first `count` pages of `pdf` as PNG pictures "<stem>-<n>.png" in the folder
// named by ZESTIVA_KEEP_PAGES, when it is set (for a person to look at); otherwise nothing.
void keepPages(const QString &pdf, const QString &stem, int count = 1);

}  // namespace pdftest
