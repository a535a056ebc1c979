#pragma once
// The interface's side of documents/pdf_file.h: the two PDF paths with their save dialog, busy
// overlay and viewer, and the choice of path by the window's width.

#include "documents/pdf_file.h"

#include <QPointer>
#include <QWidget>

namespace zestiva {

// Writes `html` to a PDF file along `options.route` (what htmlToPdfFile runs once installed).
QCoro::Task<QString> writePdfFile(QPointer<QWidget> context, QString html, PdfFileOptions options);

// Makes writePdfFile the writer behind htmlToPdfFile (done when the interface library is loaded,
// and again by the shell at start).
void installPdfFileWriter();

// The route for the window that holds `context`: Documents when it is narrower than 768,
// SaveAs otherwise.
PdfRoute routeFor(const QWidget *context);

}  // namespace zestiva
