#include "support/pdf_page_check.h"

#include "services/chromium_pdf.h"
#include "services/html_to_pdf.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <stdexcept>

namespace pdftest {

namespace {

QByteArray runTool(const QString &program, const QStringList &args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return p.readAllStandardOutput();
}

QString withoutBlanks(QString text) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.remove(blanks);
}

}  // namespace

QList<PdfWord> PdfPage::wordsOutside(double slack) const {
    const QRectF page = QRectF(QPointF(0, 0), size).adjusted(-slack, -slack, slack, slack);
    QList<PdfWord> out;
    for (const PdfWord &w : words)
        if (!page.contains(w.box))
            out << w;
    return out;
}

QString PdfPage::text() const {
    QStringList parts;
    for (const PdfWord &w : words)
        parts << w.text;
    return parts.join(u' ');
}

bool PdfPage::shows(const QString &wanted) const { return withoutBlanks(text()).contains(withoutBlanks(wanted)); }

QRectF PdfPage::wordsBox() const {
    QRectF box;
    for (const PdfWord &w : words)
        box = box.isNull() ? w.box : box.united(w.box);
    return box;
}

QList<PdfPage> readPdfPages(const QString &pdf) {
    QList<PdfPage> pages;
    QXmlStreamReader xml(runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), QStringLiteral("-enc"),
                                                               QStringLiteral("UTF-8"), pdf, QStringLiteral("-")}));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = xml.attributes();
        if (xml.name() == QLatin1String("page")) {
            PdfPage page;
            page.size = QSizeF(a.value(QLatin1String("width")).toDouble(), a.value(QLatin1String("height")).toDouble());
            pages << page;
        } else if (xml.name() == QLatin1String("word") && !pages.isEmpty()) {
            PdfWord word;
            word.box =
                QRectF(QPointF(a.value(QLatin1String("xMin")).toDouble(), a.value(QLatin1String("yMin")).toDouble()),
                       QPointF(a.value(QLatin1String("xMax")).toDouble(), a.value(QLatin1String("yMax")).toDouble()));
            word.text = xml.readElementText();
            pages.last().words << word;
        }
    }
    // "page num type ..." rows after a header and a rule of dashes.
    const QString list = QString::fromUtf8(runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}));
    // Columns: page num type width height color comp bpc enc interp object ID ...
    static const QRegularExpression row(
        QStringLiteral("^\\s*(\\d+)\\s+\\d+\\s+(\\w+)\\s+(?:\\S+\\s+){7}(\\d+)\\s+(\\d+)"),
        QRegularExpression::MultilineOption);
    QList<QSet<QString>> objects(pages.size());
    for (auto it = row.globalMatch(list); it.hasNext();) {
        const auto m = it.next();
        const int page = m.captured(1).toInt();
        if (page >= 1 && page <= pages.size() && m.captured(2) != QLatin1String("smask")) {
            ++pages[page - 1].pictures;
            objects[page - 1].insert(m.captured(3) + u' ' + m.captured(4));
        }
    }
    QSet<QString> everywhere = objects.isEmpty() ? QSet<QString>() : objects.first();
    for (const QSet<QString> &o : objects)
        everywhere.intersect(o);
    if (pages.size() < 2)
        everywhere.clear();
    for (qsizetype i = 0; i < pages.size(); ++i) {
        QSet<QString> own = objects[i];
        own.subtract(everywhere);
        pages[i].ownPictures = own.values();
    }
    return pages;
}

QStringList pageProblems(const QList<PdfPage> &pages, int plannedPages) {
    QStringList problems;
    if (pages.isEmpty())
        return {QStringLiteral("no page reads")};
    if (plannedPages >= 0 && pages.size() != plannedPages)
        problems << QStringLiteral("%1 pages printed, %2 planned").arg(pages.size()).arg(plannedPages);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const PdfPage &page = pages[i];
        if (page.isEmpty())
            problems << QStringLiteral("page %1 is empty").arg(i + 1);
        const QList<PdfWord> outside = page.wordsOutside();
        for (qsizetype k = 0; k < outside.size() && k < 5; ++k) {
            const QRectF b = outside[k].box;
            problems << QStringLiteral("page %1 (%2 x %3): \"%4\" at %5,%6-%7,%8 lies outside")
                            .arg(i + 1)
                            .arg(page.size.width())
                            .arg(page.size.height())
                            .arg(outside[k].text)
                            .arg(b.left())
                            .arg(b.top())
                            .arg(b.right())
                            .arg(b.bottom());
        }
        if (outside.size() > 5)
            problems << QStringLiteral("page %1: %2 more words outside").arg(i + 1).arg(outside.size() - 5);
    }
    return problems;
}

QStringList pageProblems(const QString &pdf, int plannedPages) {
    QStringList problems = pageProblems(readPdfPages(pdf), plannedPages);
    for (QString &p : problems)
        p = QFileInfo(pdf).fileName() + QStringLiteral(": ") + p;
    return problems;
}

namespace {

QCoro::Task<QString> print(PdfPath path, QString html, zestiva::PageSetup page, QString folder, QString name) {
    if (path == PdfPath::compact) {
        zestiva::PdfConfiguration config = zestiva::PdfConfiguration::forDocuments(page.printSize());
        config.targetDirectory = folder;
        config.targetName = name;
        co_return co_await zestiva::HtmlToPdf::convertFromHtmlContent(config, html);
    }
    zestiva::PdfPrintOptions options;
    options.paperWidth = page.inches().width();
    options.paperHeight = page.inches().height();
    const QByteArray pdf = co_await zestiva::ChromiumPdf::printHtml(html, options);
    const QString target = QDir(folder).filePath(name + QStringLiteral(".pdf"));
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        throw std::runtime_error("cannot write " + target.toStdString());
    co_return target;
}

QCoro::Task<QString> caught(QCoro::Task<QString> task, QString *error) {
    try {
        co_return co_await std::move(task);
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        co_return QString();
    }
}

}  // namespace

QString printThrough(PdfPath path, const QString &html, const zestiva::PageSetup &page, const QString &folder,
                     const QString &name, QString *error) {
    return QCoro::waitFor(caught(print(path, html, page, folder, name), error));
}

QImage pdfPageImage(const QString &pdf, int page, int dpi) {
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                         QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                         QString::number(page), QStringLiteral("-singlefile"), pdf, stem});
    return QImage(stem + QStringLiteral(".png"));
}

QRect inkedBox(const QImage &image) {
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 245 && c.green() > 245 && c.blue() > 245)
                continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

void keepPages(const QString &pdf, const QString &stem, int count) {
    const QString folder = qEnvironmentVariable("ZESTIVA_KEEP_PAGES");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    for (int page = 1; page <= count; ++page) {
        const QImage image = pdfPageImage(pdf, page, 50);
        if (!image.isNull())
            image.save(QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(stem).arg(page)));
    }
}

}  // namespace pdftest
