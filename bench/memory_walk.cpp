// Resident memory of the application over a working session against the real stand-in: the demo
// sign-in, ten screens opened from the drawer, three PDF documents saved (the event report and
// the two recipe reports). The application's own process is measured (the browser's processes are
// its own), against the least Qt Widgets window shown in the same process before the application
// is built. Goal: under 150 MB after the walk.
//
//   memory_walk            (QT_QPA_PLATFORM=offscreen; ZESTIVA_STANDIN names the stand-in binary)

#include "app.h"
#include "platform/global_loader.h"
#include "support/scripted_desktop.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/store.h"
#include "services/chromium_pdf.h"
#include "support/e2e_walk.h"
#include "support/standin_process.h"
#include "support/test_env.h"
#include "views/pages/Report/ls_event_report.h"
#include "views/themes/app_bar.h"
#include "views/themes/recipe_report_dialog.h"
#include "views/themes/widget_drawer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// VmRSS and VmHWM of this process, in MB.
std::pair<double, double> residentMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    double rss = 0, peak = 0;
    if (!status.open(QIODevice::ReadOnly))
        return {0, 0};
    for (const QByteArray &line : status.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() >= 2 && parts[0] == "VmRSS:")
            rss = parts[1].toDouble() / 1024.0;
        if (parts.size() >= 2 && parts[0] == "VmHWM:")
            peak = parts[1].toDouble() / 1024.0;
    }
    return {rss, peak};
}

bool waitIdle(int ms = 20000) {
    QTest::qWait(50);
    return QTest::qWaitFor([] { return !loader().isLoading.value(); }, ms);
}

// Opens the drawer on the screen on top and chooses `name`, expanding `group` first if given.
bool openEntry(const char *name, const char *group = nullptr) {
    QWidget *top = Navigator::instance().topScreen();
    auto *bar = top ? top->findChild<AppBar *>() : nullptr;
    if (!bar || !bar->leadingButton())
        return false;
    bar->leadingButton()->click();
    auto *host = top->findChild<DrawerHost *>();
    if (!QTest::qWaitFor([host] { return host && host->drawer() && host->drawer()->x() == 0; }, 5000))
        return false;
    auto *entry = host->drawer()->findChild<QAbstractButton *>(QString::fromLatin1(name));
    if (!entry)
        return false;
    if (group && !entry->isVisible()) {
        auto *g = host->drawer()->findChild<QAbstractButton *>(QString::fromLatin1(group));
        if (!g)
            return false;
        g->click();
        if (!QTest::qWaitFor([entry] { return entry->isVisible(); }, 5000))
            return false;
    }
    entry->click();
    return waitIdle();
}

}  // namespace

int main(int argc, char **argv) {
    prepareEnvironment();
    QApplication app(argc, argv);

    // The baseline: the least Qt Widgets window, shown and painted.
    double baseline = 0;
    {
        QWidget window;
        window.resize(1000, 700);
        window.show();
        QTest::qWait(100);
        baseline = residentMb().first;
    }

    QTemporaryDir data, out;
    StandinProcess standin;
    if (!standin.start(data.path())) {
        std::fprintf(stderr, "the stand-in did not start\n");
        return 2;
    }
    resetState();
    walk::useStandin(standin);
    auto desktop = std::make_unique<ScriptedDesktop>();
    ScriptedDesktop *files = desktop.get();
    Desktop::install(std::move(desktop));

    MyApp root;
    if (!walk::signInWithDemo(root)) {
        std::fprintf(stderr, "the demo sign-in did not reach the dashboard\n");
        return 3;
    }
    // The template pictures arrive after the dashboard; the documents use them.
    if (!QTest::qWaitFor([] { return !storage().readText(QStringLiteral("horizontalimage")).isEmpty(); }, 10000))
        std::fprintf(stderr, "the template pictures did not arrive\n");
    waitIdle();
    const double signedIn = residentMb().first;

    const std::pair<const char *, const char *> screens[] = {
        {"drawer_CUSTOMER", nullptr},
        {"drawer_PACKAGE", nullptr},
        {"drawer_CUSTOM_PACKAGE", nullptr},
        {"drawer_USER", nullptr},
        {"drawer_EVENT_NAME", "drawer_MASTER"},
        {"drawer_MENU_CATEGORY", "drawer_MASTER"},
        {"drawer_ITEM_MASTER", "drawer_MASTER"},
        {"drawer_COOK_AGENCY", "drawer_MASTER"},
        {"drawer_UNIT", "drawer_GROCERY"},
        {"drawer_GROCERY_ITEM", "drawer_GROCERY"},
    };
    int opened = 0;
    for (const auto &[name, group] : screens)
        opened += openEntry(name, group) ? 1 : 0;
    const double afterScreens = residentMb().first;

    // Back to the dashboard, as a user going on to the reports would.
    const auto toDashboard = [] {
        while (Navigator::instance().topScreen() && Navigator::instance().topScreen()->objectName() != "Dashboard" &&
               Navigator::instance().back()) {
        }
    };
    toDashboard();
    int documents = 0;
    if (openEntry("drawer_EVENT_REPORT", "drawer_REPORT")) {
        if (auto *report = qobject_cast<LSEventReport *>(Navigator::instance().topScreen())) {
            // From the first of this month: the stand-in's sample events lie in it.
            const QDate today = QDate::currentDate();
            report->controller().fromDate = QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0));
            const QString path = out.filePath(QStringLiteral("events.pdf"));
            files->saveAnswers << path;
            QCoro::waitFor(report->submit());
            if (QTest::qWaitFor([&] { return QFile::exists(path); }, 60000))
                ++documents;
            else
                std::fprintf(stderr, "the event report saved nothing (save dialog asked: %s)\n",
                             qPrintable(files->asked.join(QLatin1Char(','))));
        } else {
            std::fprintf(stderr, "the event report did not open\n");
        }
    } else {
        std::fprintf(stderr, "the drawer did not open the event report\n");
    }
    for (const char *entry : {"drawer_RECEPE_NOT_ADDED", "drawer_ITEMS_RECIPE_LIST"}) {
        toDashboard();
        if (!openEntry(entry, "drawer_REPORT")) {
            std::fprintf(stderr, "the drawer did not open %s\n", entry);
            continue;
        }
        QPointer<RecipeReportDialog> dialog = qobject_cast<RecipeReportDialog *>(Navigator::instance().topDialog());
        if (!dialog) {
            std::fprintf(stderr, "%s opened no dialog\n", entry);
            continue;
        }
        const QString path = out.filePath(QString::fromLatin1(entry) + QStringLiteral(".pdf"));
        files->saveAnswers << path;
        // The dialog's Cancel / OK pair are the shared dialog buttons (not push buttons).
        auto *ok = dialog->findChild<QAbstractButton *>(QStringLiteral("recipeOk"));
        if (!ok) {
            std::fprintf(stderr, "%s: the dialog has no OK button\n", entry);
            continue;
        }
        QTest::mouseClick(ok, Qt::LeftButton);
        documents += QTest::qWaitFor([&] { return QFile::exists(path); }, 60000) ? 1 : 0;
        if (auto *cancel = dialog ? dialog->findChild<QAbstractButton *>(QStringLiteral("recipeCancel")) : nullptr)
            QTest::mouseClick(cancel, Qt::LeftButton);
        waitIdle();
    }
    waitIdle();
    const auto [afterDocuments, peak] = residentMb();
    QCoro::waitFor(ChromiumPdf::closeWarmBrowser());

    std::printf("screens opened: %d of 10, documents saved: %d of 3\n", opened, documents);
    std::printf("%-52s %8.1f MB\n", "baseline: least Qt Widgets window (same process)", baseline);
    std::printf("%-52s %8.1f MB\n", "after the demo sign-in", signedIn);
    std::printf("%-52s %8.1f MB\n", "after ten screens", afterScreens);
    std::printf("%-52s %8.1f MB\n", "after three documents", afterDocuments);
    std::printf("%-52s %8.1f MB\n", "peak (VmHWM)", peak);
    std::printf("ratio after the walk / baseline: %.2f; against the 150 MB goal: %.2f\n", afterDocuments / baseline,
                afterDocuments / 150.0);
    return opened == 10 && documents == 3 ? 0 : 1;
}
