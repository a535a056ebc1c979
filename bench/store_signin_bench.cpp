// The store's disk work during one whole sign-in (sign-in, dashboard settings, month summary,
// counters and the template-picture pass with 15 pictures), against a fake service on 127.0.0.1.
//
// Two ways of saving are run in the same process, alternately:
//   write-through  every write saves the store at once (each save: backup and main file, each
//                  through QSaveFile with its fdatasync), as the store did before it grouped them;
//   grouped        the store as built: the writes of one step are saved together.
// Counted: fdatasync/fsync calls on the store's files (this program puts its own definitions of
// both in front of the C library's), the time spent in them, and the wall time of the sign-in.
//
//   build/bench/store_signin_bench [runs]      (default 7 runs of each; medians are printed)

#include "app.h"
#include "controllers/login_controller.h"
#include "platform/global_loader.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/store.h"
#include "services/api_service.h"
#include "signin/signin_fixture.h"
#include "support/fake_service.h"
#include "support/test_env.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <unistd.h>

namespace {

std::atomic<int> g_storeSyncs{0};
std::atomic<int> g_otherSyncs{0};
std::atomic<long long> g_storeSyncNs{0};
char g_storeDir[1024] = {0};

long long monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// A file of the store: anything open in the store's folder (QSaveFile's unnamed temporary files
// show as "<folder>/#<n> (deleted)").
bool isStoreFile(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0 || g_storeDir[0] == 0)
        return false;
    target[n] = 0;
    return std::strncmp(target, g_storeDir, std::strlen(g_storeDir)) == 0;
}

int countedSync(const char *name, int fd) {
    using Fn = int (*)(int);
    static Fn realFdatasync = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "fdatasync"));
    static Fn realFsync = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "fsync"));
    Fn real = std::strcmp(name, "fsync") == 0 ? realFsync : realFdatasync;
    const bool store = isStoreFile(fd);
    const long long t0 = monotonicNs();
    const int rc = real(fd);
    if (store) {
        ++g_storeSyncs;
        g_storeSyncNs += monotonicNs() - t0;
    } else {
        ++g_otherSyncs;
    }
    return rc;
}

}  // namespace

extern "C" int fdatasync(int fd) { return countedSync("fdatasync", fd); }
extern "C" int fsync(int fd) { return countedSync("fsync", fd); }

using namespace zestiva;
using namespace zestiva::test;

namespace {

struct Figures {
    int storeSyncs = 0;
    int otherSyncs = 0;
    double syncMs = 0;
    double signInMs = 0;
};

void serve(FakeService &svc) {
    const QString account = svc.url("/acct/");
    svc.on("/api/login", FakeService::json(200, signInAnswer(account)));
    svc.on("/acct/dashboard", FakeService::json(200, dashboardAnswer(account)));
    QJsonObject pictures;
    for (const char *key : {"middleimage", "coverimage", "notesimage", "horizontalimage", "tableimage1_1",
                            "tableimage2_1", "tableimage2_2", "tableimage3_1", "tableimage3_2", "logo", "coverimage_bw",
                            "middleimage_bw", "notesimage_bw", "billimage", "reportimage", "background"})
        pictures.insert(QLatin1String(key), svc.url("/pics/p.png"));
    svc.on("/acct/getallimages", FakeService::json(200, QJsonObject{{"user", pictures}}));
    svc.on("/pics/p.png", FakeService::file(QByteArray(4096, 'p'), "image/png"));
    svc.on("/acct/geteventsummarybymonth",
           FakeService::json(200, QJsonObject{{"status", true}, {"data", QJsonArray{}}}));
    svc.on("/acct/dashboarddetails", FakeService::json(200, countersAnswer()));
}

Figures signInOnce(FakeService &svc, bool writeThrough) {
    resetState();
    ApiService::loginbaseurl = svc.url("/api/");
    ApiService::baseurl = svc.url("/api/");
    QDir(pictureFolder()).removeRecursively();
    MyApp root;
    root.resize(1000, 700);
    root.build();
    root.show();

    QObject context;
    if (writeThrough)
        QObject::connect(&storage(), &KeyValueStore::changed, &context, [] { storage().flush(); });

    auto login = Registry::find<logincontroller>();
    login->phoneController.set("9876543210");
    login->passwordController.set("secret");
    g_storeSyncs = 0;
    g_otherSyncs = 0;
    g_storeSyncNs = 0;
    QElapsedTimer clock;
    clock.start();
    QCoro::waitFor(login->checklogin());
    const bool done = QTest::qWaitFor([] { return storage().contains("ifimagedownloaded"); }, 30000);
    QCoreApplication::processEvents();
    storage().flush();
    Figures f;
    f.signInMs = clock.nsecsElapsed() / 1e6;
    f.storeSyncs = g_storeSyncs;
    f.otherSyncs = g_otherSyncs;
    f.syncMs = g_storeSyncNs / 1e6;
    if (!done)
        qFatal("the sign-in did not finish");
    Navigator::instance().reset();
    return f;
}

template <typename T>
double median(QList<T> v) {
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n % 2 ? double(v[n / 2]) : (double(v[n / 2 - 1]) + double(v[n / 2])) / 2;
}

}  // namespace

int main(int argc, char **argv) {
    prepareEnvironment();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    const QByteArray dir = QFileInfo(storage().filePath()).absolutePath().toUtf8();
    std::strncpy(g_storeDir, dir.constData(), sizeof g_storeDir - 1);

    FakeService svc;
    svc.start();
    serve(svc);

    QList<Figures> through;
    QList<Figures> grouped;
    signInOnce(svc, false);  // warm-up
    for (int i = 0; i < runs; ++i) {
        through << signInOnce(svc, true);
        grouped << signInOnce(svc, false);
    }
    auto column = [](const QList<Figures> &all, auto field) {
        QList<double> v;
        for (const Figures &f : all)
            v << double(f.*field);
        return median(v);
    };
    QTextStream out(stdout);
    out << "one sign-in with 15 template pictures, median of " << runs << " runs each, store in " << dir << "\n";
    out << "                       store fdatasyncs   time in them   whole sign-in   other fdatasyncs\n";
    for (const auto &[name, all] :
         {std::pair{"write-through (before)", &through}, std::pair{"grouped (now)", &grouped}})
        out << qSetFieldWidth(22) << Qt::left << name << qSetFieldWidth(0) << " " << qSetFieldWidth(17) << Qt::right
            << column(*all, &Figures::storeSyncs) << qSetFieldWidth(0) << qSetFieldWidth(12)
            << QString::number(column(*all, &Figures::syncMs), 'f', 1) << qSetFieldWidth(0) << " ms"
            << qSetFieldWidth(13) << QString::number(column(*all, &Figures::signInMs), 'f', 1) << qSetFieldWidth(0)
            << " ms" << qSetFieldWidth(19) << column(*all, &Figures::otherSyncs) << qSetFieldWidth(0) << "\n";
    out << "ratio grouped / write-through: fdatasyncs "
        << QString::number(column(grouped, &Figures::storeSyncs) / column(through, &Figures::storeSyncs), 'f', 3)
        << ", time in them "
        << QString::number(column(grouped, &Figures::syncMs) / column(through, &Figures::syncMs), 'f', 3)
        << ", whole sign-in "
        << QString::number(column(grouped, &Figures::signInMs) / column(through, &Figures::signInMs), 'f', 3)
        << Qt::endl;
    return 0;
}
