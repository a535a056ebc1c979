// Time per document from HTML text to PDF file: our path (headless Chromium driven over
// DevTools, one browser per document, the file written whole) against Chromium's own command
// line, `chromium --headless --print-to-pdf`, on the same HTML in the same run. The runs are
// interleaved so that a change of load on the machine falls on every contender alike.
//
//   pdf_bench [--runs N] [--html FILE] [--keep FILE]
//
// --keep copies the last PDF of our path to FILE (to look at).
//
// Prints each contender's median and mean per document and the ratio of ours to each command
// line (below 1: ours is faster).

#include "services/chromium_browser.h"
#include "services/chromium_pdf.h"
#include "services/html_to_pdf_file_utils.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <vector>

using namespace zestiva;

namespace {

// A menu-like document: a background picture on a local file, a web of styled rows in three
// scripts, three pages.
QString sampleDocument(const QString &picture) {
    QString rows;
    for (int i = 0; i < 60; ++i)
        rows += QStringLiteral(
                    "<tr><td>%1</td><td>Paneer Tikka Masala</td><td>પનીર ટિક્કા મસાલા</td>"
                    "<td>पनीर टिक्का मसाला</td></tr>")
                    .arg(i + 1);
    return QStringLiteral(
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>"
               "@page{size:A4;margin:0} body{margin:0;font:15px 'Noto Sans','Noto Sans Gujarati',"
               "'Noto Sans Devanagari',sans-serif}"
               ".page{background:url('%1') center/cover;padding:40px;min-height:1000px}"
               "td{padding:6px;border-bottom:1px solid #999}</style></head><body>"
               "<div class=\"page\"><h1>Wedding Menu</h1><table>%2</table></div></body></html>")
        .arg(QUrl::fromLocalFile(picture).toString(), rows);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double mean(const std::vector<double> &v) { return std::accumulate(v.begin(), v.end(), 0.0) / double(v.size()); }

struct Contender {
    QString name;
    std::function<bool(const QString &html, const QString &out)> run;
    std::vector<double> ms;
};

// Chromium's command line on the same HTML: the text written to a file, then one process.
bool commandLine(const QString &program, const QString &html, const QString &out, const QString &folder) {
    const QString page = folder + QStringLiteral("/page.html");
    QFile f(page);
    if (!f.open(QIODevice::WriteOnly) || f.write(html.toUtf8()) < 0)
        return false;
    f.close();
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(program,
            {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
             QStringLiteral("--no-pdf-header-footer"), QStringLiteral("--user-data-dir=") + folder + "/profile",
             QStringLiteral("--print-to-pdf=") + out, QUrl::fromLocalFile(page).toString()});
    return p.waitForFinished(120000) && p.exitCode() == 0;
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    int runs = 5;
    QString htmlFile;
    QString keep;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--runs"))
            runs = std::max(1, args[i + 1].toInt());
        if (args[i] == QLatin1String("--html"))
            htmlFile = args[i + 1];
        if (args[i] == QLatin1String("--keep"))
            keep = args[i + 1];
    }

    QTemporaryDir work;
    const QString picture = work.filePath(QStringLiteral("background.png"));
    QImage image(800, 1100, QImage::Format_RGB32);
    image.fill(QColor(0xFF, 0xF3, 0xE0));
    image.save(picture);
    QString html = sampleDocument(picture);
    if (!htmlFile.isEmpty()) {
        QFile f(htmlFile);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(htmlFile));
            return 2;
        }
        html = QString::fromUtf8(f.readAll());
    }

    const QString binary = ChromiumBrowser::executable();
    std::vector<Contender> contenders;
    contenders.push_back({QStringLiteral("ours (DevTools, ") + binary + QStringLiteral(")"),
                          [](const QString &text, const QString &out) {
                              const QByteArray pdf = QCoro::waitFor(ChromiumPdf::printHtml(text, PdfPrintOptions{}));
                              FileUtils::writeBytes(out, pdf);
                              return true;
                          },
                          {}});
    for (const QString &program : {QStringLiteral("chromium"), binary}) {
        contenders.push_back({program + QStringLiteral(" --headless --print-to-pdf"),
                              [program, &work](const QString &text, const QString &out) {
                                  QTemporaryDir folder(work.filePath(QStringLiteral("cli-XXXXXX")));
                                  return commandLine(program, text, out, folder.path());
                              },
                              {}});
    }

    // One unmeasured round warms the disk cache for every contender.
    for (int round = -1; round < runs; ++round) {
        for (size_t k = 0; k < contenders.size(); ++k) {
            Contender &c = contenders[(k + size_t(std::max(round, 0))) % contenders.size()];
            const QString out = work.filePath(QStringLiteral("out.pdf"));
            QFile::remove(out);
            QElapsedTimer clock;
            clock.start();
            bool ok = false;
            try {
                ok = c.run(html, out);
            } catch (const std::exception &e) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(c.name), e.what());
            }
            const double ms = double(clock.nsecsElapsed()) / 1e6;
            if (!ok || QFileInfo(out).size() == 0) {
                std::fprintf(stderr, "%s produced no PDF\n", qPrintable(c.name));
                return 1;
            }
            if (round >= 0)
                c.ms.push_back(ms);
            if (&c == &contenders.front() && !keep.isEmpty()) {
                QFile::remove(keep);
                QFile::copy(out, keep);
            }
        }
    }

    std::printf("%d documents each, %lld bytes of HTML\n", runs, static_cast<long long>(html.toUtf8().size()));
    std::printf("%-60s %10s %10s\n", "contender", "median ms", "mean ms");
    for (const Contender &c : contenders)
        std::printf("%-60s %10.0f %10.0f\n", qPrintable(c.name), median(c.ms), mean(c.ms));
    for (size_t k = 1; k < contenders.size(); ++k)
        std::printf("ratio ours / %s: %.2f (median), %.2f (mean)\n", qPrintable(contenders[k].name),
                    median(contenders[0].ms) / median(contenders[k].ms),
                    mean(contenders[0].ms) / mean(contenders[k].ms));
    return 0;
}
