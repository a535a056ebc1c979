/*
 * Turns a loosely typed argument map into print options, has ChromiumPdf print the page, and
 * stores the resulting bytes in a file. Arguments are checked before any browser work, and each
 * kind of failure leaves as a ChannelError with its own code. No state is kept here between calls.
 */
#include "services/chromium_html_converter.h"

#include "services/html_to_pdf_channel.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <exception>

namespace zestiva {

namespace {

ChannelError badArgument(const QString &what) { return ChannelError(QStringLiteral("BadArguments"), what); }

int positiveInt(const QVariantMap &arguments, const QString &key) {
    bool ok = false;
    const int value = arguments.value(key).toInt(&ok);
    // A missing key gives an invalid QVariant, whose toInt() clears ok, so absent and non-numeric
    // values are refused along with zero and negatives.
    if (!ok || value <= 0)
        throw badArgument(QStringLiteral("%1 must be a positive whole number").arg(key));
    return value;
}

}  // namespace

PdfPrintOptions ChromiumHtmlConverter::optionsFor(const QVariantMap &arguments) {
    // Both figures are required even for A1218, which then ignores them.
    const int width = positiveInt(arguments, QStringLiteral("width"));
    const int height = positiveInt(arguments, QStringLiteral("height"));
    const QString size = arguments.value(QStringLiteral("printSize")).toString();
    const QString orientation = arguments.value(QStringLiteral("orientation")).toString();
    if (orientation != QLatin1String("PORTRAIT") && orientation != QLatin1String("LANDSCAPE"))
        throw badArgument(QStringLiteral("orientation must be PORTRAIT or LANDSCAPE"));

    PdfPrintOptions options;
    if (size == QLatin1String("A1218")) {
        // The sheet is 12 x 18 inches; its figures are that sheet in whole millimetres.
        options.paperWidth = 12;
        options.paperHeight = 18;
    } else {
        // 72 points make an inch: 595 x 842 becomes about 8.26 x 11.69; an integer divisor would
        // cut that to 8 x 11.
        options.paperWidth = width / 72.0;
        options.paperHeight = height / 72.0;
    }
    options.landscape = orientation == QLatin1String("LANDSCAPE");
    // A missing key reads as false, and the links are then stripped before printing.
    options.linksClickable = arguments.value(QStringLiteral("linksClickable")).toBool();
    return options;
}

QCoro::Task<QVariant> ChromiumHtmlConverter::handle(QString method, QVariantMap arguments) {
    if (method != QLatin1String("convertHtmlToPdf"))
        throw ChannelError(QStringLiteral("NotImplemented"), QStringLiteral("Unknown method ") + method);
    const QString htmlPath = arguments.value(QStringLiteral("htmlFilePath")).toString();
    if (htmlPath.isEmpty() || !QFileInfo(htmlPath).isFile())
        throw badArgument(QStringLiteral("No HTML file at ") + htmlPath);
    // Stays outside the try below, so that a bad argument keeps its BadArguments code.
    const PdfPrintOptions options = optionsFor(arguments);

    QByteArray pdf;
    try {
        pdf = co_await ChromiumPdf::printFile(htmlPath, options);
    } catch (const std::exception &e) {
        throw ChannelError(QStringLiteral("ConversionFailed"), QString::fromUtf8(e.what()));
    }
    QTemporaryFile out(QDir::tempPath() + QStringLiteral("/zestiva-converted-XXXXXX.pdf"));
    // The file must outlive this object, since the caller gets only its path; removing it later
    // falls to the caller.
    out.setAutoRemove(false);
    // A short write counts as failure, and flush() brings out errors still hidden by buffering.
    if (!out.open() || out.write(pdf) != pdf.size() || !out.flush()) {
        out.remove();
        throw ChannelError(QStringLiteral("WriteFailed"), out.errorString());
    }
    co_return out.fileName();
}

}  // namespace zestiva
