#pragma once
// The compact way from HTML to PDF: no dialog. The HTML goes to a file, the converter behind the
// "convertHtmlToPdf" method renders it, and the result lands as targetDirectory/targetName.pdf.

#include "services/html_to_pdf_channel.h"

#include <QCoroTask>
#include <QString>

namespace zestiva {

enum class PrintSize { A0, A1, A2, A3, A4, A5, A6, A7, A8, A9, A10, AAA, A1218 };
enum class PrintOrientation { Portrait };

// The width and height sent for a print size: points (1/72 in) for the A sizes; for A1218,
// the 12 x 18 inch sheet, whole millimetres.
struct PrintSizeDimensions {
    int width;
    int height;
};
PrintSizeDimensions printSizeDimensions(PrintSize size);
QString printSizeName(PrintSize size);  // "A4"
QString toString(PrintSize size);  // "PrintSize.A4"
QString toString(PrintOrientation orientation);

struct PdfConfiguration {
    QString targetDirectory;
    QString targetName;  // without extension
    PrintSize printSize = PrintSize::A4;
    PrintOrientation printOrientation = PrintOrientation::Portrait;
    bool linksClickable = false;

    QString htmlFilePath() const;

    // What every compact document uses: the Documents folder, "zestiva_menu_" followed by the
    // milliseconds since the epoch, portrait, links not clickable.
    static PdfConfiguration forDocuments(PrintSize printSize);
};

class HtmlToPdf {
public:
    // Returns the path of targetDirectory/targetName.pdf. Failures (ChannelError, FileError)
    // reach the caller; the HTML file and the converter's own file are removed in every case.
    static QCoro::Task<QString> convertFromHtmlContent(PdfConfiguration configuration, QString content);
    // Asks the converter for the file; returns the path it answered.
    static QCoro::Task<QString> _convertFromHtmlFilePath(QString htmlFilePath, PrintSize printSize);

    // The converter's channel (its answering side is the Chromium converter unless replaced).
    static const MethodChannel &channel();
};

}  // namespace zestiva
