// Time per document of the event menu's whole path, from the "Pdf" dialog's "OK" to the saved
// PDF file: the menu fetch and the three picture checks against a fake service on 127.0.0.1,
// the composition, the save dialog (answered at once) and the headless browser writing the file;
// against `chromium --headless --print-to-pdf` printing the same HTML (its pictures from the same
// fake service) in the same run. Ours is timed twice: as the first document of a session (the
// kept browser closed before it, so it starts one) and as a later document (printed in the
// browser kept from the one before). The runs are interleaved.
//
//   menu_pdf_path_bench [--runs N] [--dishes N]
//
// Prints each contender's median and mean and the ratios of ours to the command line (below 1:
// ours is faster). Goals: a first document at most 1.0, a later one at most 0.3.

#include "controllers/documents/custo_evt_pdf_controller.h"
#include "platform/global_loader.h"
#include "support/scripted_desktop.h"
#include "platform/registry.h"
#include "platform/store.h"
#include "services/api_service.h"
#include "services/chromium_pdf.h"
#include "support/fake_service.h"
#include "support/test_env.h"
#include "views/pages/Customer/CustoEvent/event_pdf_dialog.h"

#include <QApplication>
#include <QBuffer>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

using namespace zestiva;
using namespace zestiva::test;

namespace {

QByteArray png() {
    QImage image(800, 1100, QImage::Format_RGB32);
    image.fill(QColor(0xFF, 0xF3, 0xE0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QJsonObject menuAnswer(int dishes) {
    QJsonArray data;
    for (int i = 0; i < dishes; ++i) {
        if (i % 10 == 0)
            data.append(QJsonObject{{"type", "CATEGORY"},
                                    {"cat_eng", QStringLiteral("Category %1").arg(i / 10)},
                                    {"cat_oth", QStringLiteral("વિભાગ %1").arg(i / 10)}});
        data.append(QJsonObject{{"type", "item"},
                                {"item_eng", QStringLiteral("Paneer Tikka %1").arg(i)},
                                {"item_oth", QStringLiteral("પનીર ટિક્કા %1").arg(i)}});
    }
    const QJsonObject event{
        {"cus_eng", "Mehta Family"}, {"cus_oth", "મહેતા પરિવાર"}, {"evt_oth", "લગ્ન"},   {"event_date", "2024-03-05"},
        {"event_time", "18:30:00"},  {"venue", "Town Hall"},     {"booked_dish", 250}, {"rate", "450"}};
    return {{"status", true}, {"data", data}, {"event", event}};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
double mean(const std::vector<double> &v) { return std::accumulate(v.begin(), v.end(), 0.0) / double(v.size()); }

// The command line on the same HTML; the event loop keeps running so that the fake service
// answers the browser's picture requests.
bool commandLine(const QString &html, const QString &out, const QString &folder) {
    const QString page = folder + QStringLiteral("/page.html");
    QFile f(page);
    if (!f.open(QIODevice::WriteOnly) || f.write(html.toUtf8()) < 0)
        return false;
    f.close();
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    QEventLoop loop;
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    p.start(QStringLiteral("chromium"),
            {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
             QStringLiteral("--no-pdf-header-footer"), QStringLiteral("--user-data-dir=") + folder + "/profile",
             QStringLiteral("--print-to-pdf=") + out, QUrl::fromLocalFile(page).toString()});
    if (!p.waitForStarted(10000))
        return false;
    loop.exec();
    return p.exitCode() == 0;
}

}  // namespace

int main(int argc, char **argv) {
    prepareEnvironment();
    QApplication app(argc, argv);
    int runs = 5;
    int dishes = 60;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--runs"))
            runs = std::max(1, args[i + 1].toInt());
        if (args[i] == QLatin1String("--dishes"))
            dishes = std::max(1, args[i + 1].toInt());
    }
    resetState();
    Registry::put<GlobalLoader>(std::make_shared<GlobalLoader>(), true);
    FakeService svc;
    if (!svc.start())
        return 2;
    ApiService::baseurl = svc.url(QStringLiteral("/api/"));
    svc.on(QStringLiteral("/api/getevent_menu_simple"), FakeService::json(200, menuAnswer(dishes)));
    const QByteArray picture = png();
    auto &s = storage();
    s.write(QStringLiteral("authToken"), QStringLiteral("tok"));
    s.write(QStringLiteral("language"), QStringLiteral("ગુજરાતી"));
    s.write(QStringLiteral("fontfamily"), QStringLiteral("Poppins"));
    s.write(QStringLiteral("notes_oth"), QStringLiteral("દર પ્રતિ પ્લેટ છે."));
    for (const char *key : {"middleimage", "coverimage", "notesimage"}) {
        const QString path = QStringLiteral("/pics/%1.png").arg(QLatin1String(key));
        svc.on(path, FakeService::file(picture, "image/png"));
        s.write(QLatin1String(key), svc.url(path));
    }
    auto desktop = std::make_unique<ScriptedDesktop>();
    ScriptedDesktop *files = desktop.get();
    Desktop::install(std::move(desktop));

    auto controller = Registry::put<custoEvtPdfcontroller>();
    controller->selectedLanguage.set(2);
    EventCardDocument doc;
    doc.eventId = QStringLiteral("57");
    doc.nameEng = QStringLiteral("Mehta Family");
    const std::optional<QString> html = QCoro::waitFor(
        controller->generatesimplePdfwindows(QStringLiteral("2"), doc.eventId, QStringLiteral("ગુજરાતી")));
    if (!html)
        return 3;

    QTemporaryDir work;
    std::vector<double> first, later, cli;
    // 0: ours as a session's first document, 1: ours as a later one, 2: the command line.
    for (int round = -1; round < runs; ++round) {
        for (int k = 0; k < 3; ++k) {
            const int who = (round + 3 + k) % 3;
            const QString out = work.filePath(QStringLiteral("out.pdf"));
            QFile::remove(out);
            if (who == 0)
                QCoro::waitFor(ChromiumPdf::closeWarmBrowser());
            else if (who == 1 && ChromiumPdf::warmBrowserProcessId() == 0) {
                // A later document follows one that started the browser.
                files->saveAnswers = {out};
                QCoro::waitFor(EventPdfDialog::print(nullptr, doc, controller));
                QFile::remove(out);
            }
            QElapsedTimer clock;
            clock.start();
            bool ok = false;
            if (who < 2) {
                files->saveAnswers = {out};
                QCoro::waitFor(EventPdfDialog::print(nullptr, doc, controller));
                ok = QFileInfo(out).size() > 0;
            } else {
                QTemporaryDir folder(work.filePath(QStringLiteral("cli-XXXXXX")));
                ok = commandLine(*html, out, folder.path()) && QFileInfo(out).size() > 0;
            }
            const double ms = double(clock.nsecsElapsed()) / 1e6;
            if (!ok) {
                std::fprintf(stderr, "%s produced no PDF\n", who < 2 ? "our path" : "the command line");
                return 1;
            }
            if (round >= 0)
                (who == 0 ? first : who == 1 ? later : cli).push_back(ms);
        }
    }
    QCoro::waitFor(ChromiumPdf::closeWarmBrowser());
    std::printf("%d documents each, %d dishes, %lld bytes of HTML\n", runs, dishes,
                static_cast<long long>(html->toUtf8().size()));
    std::printf("%-60s %10s %10s\n", "", "median ms", "mean ms");
    std::printf("%-60s %10.0f %10.0f\n", "ours, first document: OK -> fetch, compose, save, browser", median(first),
                mean(first));
    std::printf("%-60s %10.0f %10.0f\n", "ours, later document (browser kept)", median(later), mean(later));
    std::printf("%-60s %10.0f %10.0f\n", "chromium --headless --print-to-pdf (same HTML)", median(cli), mean(cli));
    std::printf("ratio first / command line: %.2f (median), %.2f (mean)\n", median(first) / median(cli),
                mean(first) / mean(cli));
    std::printf("ratio later / command line: %.2f (median), %.2f (mean)\n", median(later) / median(cli),
                mean(later) / mean(cli));
    return 0;
}
