#pragma once
// The converter behind the "convertHtmlToPdf" method of the compact path, on the same headless
// Chromium as the desktop path. It renders the HTML file at the paper size it is given (the
// document's own @page size wins), prints backgrounds and colours, writes the PDF to a
// temporary file of its own and answers with that file's path.

#include "services/chromium_pdf.h"

#include <QCoroTask>
#include <QVariant>
#include <QVariantMap>

namespace zestiva {

class ChromiumHtmlConverter {
public:
    // The channel's answering side. Throws ChannelError on an unknown method, bad arguments or
    // a failed conversion.
    static QCoro::Task<QVariant> handle(QString method, QVariantMap arguments);

    // The print options for the channel's arguments. The width and height are points, except
    // for "A1218", the 12 x 18 inch sheet, whose figures are millimetres.
    static PdfPrintOptions optionsFor(const QVariantMap &arguments);
};

}  // namespace zestiva
