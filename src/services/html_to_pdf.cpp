/*
 * Turns HTML text into a PDF by way of a temporary HTML file and a method channel.
 * convertFromHtmlContent() writes the file, appends the print style, asks the converter through
 * channel() and moves the resulting file to its target name. The size table supplies both the
 * numbers and the name sent to the converter. The temporary HTML is removed before any failure of
 * the conversion is passed on.
 */
#include "services/html_to_pdf.h"

#include "platform/clock.h"
#include "services/chromium_html_converter.h"
#include "services/html_to_pdf_file_utils.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <exception>

namespace zestiva {

namespace {

// One table row per PrintSize: the name sent to the converter and the dimensions that go with it.
struct SizeRow {
    const char *name;
    PrintSizeDimensions dimensions;
};

// In the order of PrintSize.
constexpr SizeRow kSizes[] = {
    {"A0", {2384, 3370}}, {"A1", {1684, 2384}}, {"A2", {1191, 1684}},  {"A3", {842, 1191}}, {"A4", {595, 842}},
    {"A5", {420, 595}},   {"A6", {298, 420}},   {"A7", {210, 298}},    {"A8", {147, 210}},  {"A9", {105, 147}},
    {"A10", {74, 105}},   {"AAA", {74, 105}},   {"A1218", {305, 457}},
};

// The enumerator's value is the row index: A4 is 4 and picks the fifth row, 595 by 842. A size
// added to the enum needs its row at the same position.
const SizeRow &row(PrintSize size) { return kSizes[static_cast<int>(size)]; }

}  // namespace

PrintSizeDimensions printSizeDimensions(PrintSize size) { return row(size).dimensions; }
QString printSizeName(PrintSize size) { return QString::fromLatin1(row(size).name); }
QString toString(PrintSize size) { return QStringLiteral("PrintSize.") + printSizeName(size); }
QString toString(PrintOrientation) { return QStringLiteral("PrintOrientation.Portrait"); }

QString PdfConfiguration::htmlFilePath() const {
    return targetDirectory + QStringLiteral("/") + targetName + QStringLiteral(".html");
}

PdfConfiguration PdfConfiguration::forDocuments(PrintSize printSize) {
    PdfConfiguration c;
    c.targetDirectory = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(c.targetDirectory);  // a fresh account may have none yet
    // The time in the name keeps documents made at different milliseconds from replacing each
    // other.
    c.targetName = QStringLiteral("zestiva_menu_") + QString::number(Clock::now().toMSecsSinceEpoch());
    c.printSize = printSize;
    return c;
}

const MethodChannel &HtmlToPdf::channel() {
    static const MethodChannel channel = [] {
        MethodChannel c(QStringLiteral("zestiva/html_to_pdf"));
        // Runs once, at the first use. A handler installed before that is kept, and one removed
        // later is not put back.
        if (!MethodChannel::hasMethodCallHandler(c.name()))
            MethodChannel::setMethodCallHandler(c.name(), &ChromiumHtmlConverter::handle);
        return c;
    }();
    return channel;
}

QCoro::Task<QString> HtmlToPdf::_convertFromHtmlFilePath(QString htmlFilePath, PrintSize printSize) {
    const PrintSizeDimensions dimensions = printSizeDimensions(printSize);
    const QVariantMap arguments{
        {QStringLiteral("htmlFilePath"), htmlFilePath},
        {QStringLiteral("width"), dimensions.width},
        {QStringLiteral("height"), dimensions.height},
        {QStringLiteral("printSize"), printSizeName(printSize)},
        {QStringLiteral("orientation"), QStringLiteral("PORTRAIT")},
        {QStringLiteral("linksClickable"), false},
    };
    const QVariant answer = co_await channel().invokeMethod(QStringLiteral("convertHtmlToPdf"), arguments);
    // An invalid QVariant fails this test as well, so an empty answer never passes for a path.
    if (answer.typeId() != QMetaType::QString)
        throw ChannelError(QStringLiteral("BadAnswer"), QStringLiteral("The converter answered without a file path"));
    co_return answer.toString();
}

QCoro::Task<QString> HtmlToPdf::convertFromHtmlContent(PdfConfiguration configuration, QString content) {
    const QString htmlPath = configuration.htmlFilePath();
    // Outside the try: when this write throws there is no new HTML file to clean up.
    FileUtils::createFileWithStringContent(content, htmlPath);
    QString converted;
    std::exception_ptr failure;
    try {
        FileUtils::appendStyleTagToHtmlFile(htmlPath);
        converted = co_await _convertFromHtmlFilePath(htmlPath, configuration.printSize);
    } catch (...) {
        // Held back instead of rethrown at once, so that the removal below serves success and
        // failure alike.
        failure = std::current_exception();
    }
    QFile::remove(htmlPath);
    if (failure)
        std::rethrow_exception(failure);
    co_return FileUtils::copyAndDeleteOriginalFile(converted, configuration.targetDirectory, configuration.targetName);
}

}  // namespace zestiva
