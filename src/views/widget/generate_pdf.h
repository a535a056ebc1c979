#pragma once
// The desktop way from a composed HTML document to a PDF file the user names: a save dialog,
// a headless Chromium printing the page, the file written whole or not at all, the file shown in
// the file manager, and a short notice with the outcome.

#include <QCoroTask>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace zestiva {

// Starts the conversion and returns at once (not awaited); the user learns the outcome from
// the notice. `context` is the calling screen: the closing notice shows only while it exists.
// `format` is the paper size in inches (width, height); A4 (8.27 x 11.7) when absent. A page
// size of the document's own @page rule wins over either.
void generatePdfFromHtml(QWidget *context, const QString &html, const QString &suggestedName,
                         std::optional<QSizeF> format = std::nullopt);

// The same run as a task (what generatePdfFromHtml starts). Gives the path of the written file,
// or an empty text when the user cancelled or the conversion failed. `savedNote`, when given, is
// added to the notice that tells the file is saved.
QCoro::Task<QString> savePdfFromHtml(QPointer<QWidget> context, QString html, QString suggestedName,
                                     std::optional<QSizeF> format = std::nullopt, QString savedNote = {});

// Shows the file selected in the file manager.
void _openFileLocation(const QString &path);

// The chosen path with ".pdf" appended unless it already ends so in any letter case.
QString withPdfSuffix(const QString &path);

// The short notices of the PDF screens: a problem in the red notice, an outcome that went well
// in the green one, each for `durationMs` (1.5 s unless said). A capture (tests) receives each
// text as well.
class PdfNotices {
public:
    using Sink = std::function<void(const QString &)>;
    static void show(const QString &text, int durationMs = 1500);
    static void success(const QString &text, int durationMs = 1500);
    // Returns the previous capture.
    static Sink setCapture(Sink sink);
};

}  // namespace zestiva
