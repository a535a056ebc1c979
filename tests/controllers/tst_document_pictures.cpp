// Every document checks its pictures through one check with a bounded wait: with the picture host
// stalling, each document path ends within the time-out, either with its document or with the
// user told, never holding the busy overlay for as long as the host keeps silent.

#include "controllers/customer/custoestimate_controller.h"
#include "controllers/customer/grocery_list_controller.h"
#include "controllers/documents/custo_evt_pdf_controller.h"
#include "controllers/package/package_controller.h"
#include "controllers/report/event_report_controller.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "services/picture_check.h"
#include "support/signed_in.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QTest>
#include <functional>
#include <optional>

using namespace zestiva;
using namespace zestiva::test;

namespace {

template <typename T>
T wait(QCoro::Task<T> task) {
    return QCoro::waitFor(std::move(task));
}

QJsonObject ok(QJsonObject fields) {
    fields.insert("status", true);
    return fields;
}

// The picture keys the desktop documents read.
const char *const kPictureKeys[] = {"middleimage", "coverimage", "notesimage", "horizontalimage", "reportimage"};

// What the service answers for each document's own data.
void serveDocuments(SignedIn &f) {
    f.svc.on(f.path("getsingleestimate"),
             FakeService::json(200, ok({{"data", QJsonArray{QJsonObject{{"id", 1},
                                                                        {"type", "event"},
                                                                        {"details", "Wedding dinner"},
                                                                        {"qty", 300},
                                                                        {"rate", 450},
                                                                        {"total", 135000}}}},
                                        {"grand_total", 135000},
                                        {"customer", QJsonObject{{"name_eng", "Ramesh Patel"}}}})));
    f.svc.on(f.path("getsavedgroceryitem"),
             FakeService::json(200, ok({{"data", QJsonArray{QJsonObject{{"gitem_id", 1},
                                                                        {"name_eng", "Milk"},
                                                                        {"gqty", 2},
                                                                        {"gcat", 2},
                                                                        {"cat_eng", "Dairy"},
                                                                        {"unit_eng", "Litre"},
                                                                        {"listid", 9},
                                                                        {"cusid", 4}}}}})));
    f.svc.on(f.path("eventreport"), FakeService::json(200, QJsonObject{{"data", QJsonArray{}}}));
    f.svc.on(
        f.path("getsinglepackage"),
        FakeService::json(
            200, ok({{"package", QJsonArray{QJsonObject{{"id", 4}, {"name_eng", "Gold Thali"}, {"rate", 450}}}},
                     {"subpackage", QJsonArray{QJsonObject{{"id", 11}, {"menuqty", "2"}, {"cat_eng", "Starters"}}}}})));
    f.svc.on(f.path("getevent_menu_simple"),
             FakeService::json(200, ok({{"data", QJsonArray{QJsonObject{{"type", "CATEGORY"}, {"cat_eng", "Sweets"}},
                                                            QJsonObject{{"type", "item"}, {"item_eng", "Jalebi"}}}},
                                        {"event", QJsonObject{{"cus_eng", "Mehta Family"},
                                                              {"evt_eng", "Wedding"},
                                                              {"event_date", "2024-03-05"},
                                                              {"event_time", "18:30:00"}}}})));
}

// One document path, run to its end: true when it made its document.
using DocumentPath = std::function<bool()>;

DocumentPath documentPath(const QString &name) {
    if (name == "estimate")
        return [] {
            auto c = Registry::put<CustoestimateController>();
            c->pdfType = 1;
            return !wait(c->generateestimatepdfwindows("12")).isEmpty();
        };
    if (name == "grocery sheet")
        return [] {
            auto c = Registry::put<Grocerylistcontroller>();
            if (!wait(c->getsavedgroceryitemforlist("9")))
                return false;
            return !wait(c->groceryPdfhtmlcurrentwindows(0)).isEmpty();
        };
    if (name == "report")
        return
            [] { return wait(Registry::put<EventReportcontroller>()->generateEventPdfwindows("English")).has_value(); };
    if (name == "package menu")
        return [] {
            auto c = std::make_shared<PackageController>();
            c->customerNameText = "Mehta Family";
            return wait(c->ganeratefetchpackagePdfwindows("0", "4", "English")).has_value();
        };
    return [] {
        return wait(Registry::put<custoEvtPdfcontroller>()->generatesimplePdfwindows("0", "57", "English")).has_value();
    };
}

}  // namespace

class TestDocumentPictures : public QObject {
    Q_OBJECT

    SignedIn f;

private slots:
    void init() {
        f.start();
        qputenv("ZESTIVA_PICTURETIMEOUTMS", "400");
        Settings::reload();
        serveDocuments(f);
    }
    void cleanup() {
        f.stop();
        qunsetenv("ZESTIVA_PICTURETIMEOUTMS");
        Settings::reload();
    }

    void aStalledPictureHostEndsEveryDocument_data() {
        QTest::addColumn<QString>("document");
        for (const char *name : {"event menu", "estimate", "grocery sheet", "report", "package menu"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void aStalledPictureHostEndsEveryDocument() {
        QFETCH(QString, document);
        CannedAnswer stalled = FakeService::file("png", "image/png");
        stalled.delayMs = 30000;
        f.svc.on("/pics/stalled.png", stalled);
        for (const char *key : kPictureKeys)
            storage().write(QString::fromLatin1(key), f.svc.url("/pics/stalled.png"));

        const bool made = documentPath(document)();
        // The picture could not be had: no document, and the user is told. (Had the document
        // waited for the stalled answer, the picture would have come and the document been made,
        // as below.)
        QVERIFY(!made);
        QVERIFY(!f.notices().texts(Notices::Kind::notice).isEmpty());
    }

    // The same paths with pictures that answer make their documents: the stall, not the set-up,
    // is what ended them above.
    void aReachablePictureMakesEveryDocument_data() { aStalledPictureHostEndsEveryDocument_data(); }
    void aReachablePictureMakesEveryDocument() {
        QFETCH(QString, document);
        // A picture that answers at once, with a time-out that a busy machine cannot reach.
        qputenv("ZESTIVA_PICTURETIMEOUTMS", "30000");
        Settings::reload();
        f.svc.on("/pics/page.png", FakeService::file("png", "image/png"));
        for (const char *key : kPictureKeys)
            storage().write(QString::fromLatin1(key), f.svc.url("/pics/page.png"));
        QVERIFY(documentPath(document)());
    }

    // The check itself: the time-out comes from the installation's settings.
    void theTimeOutIsASetting() {
        QCOMPARE(pictureTimeoutMs(), 400);
        qputenv("ZESTIVA_PICTURETIMEOUTMS", "not a number");
        Settings::reload();
        QCOMPARE(pictureTimeoutMs(), 15000);
    }
};

#include "support/test_env.h"
ZESTIVA_TEST_MAIN(TestDocumentPictures)
#include "tst_document_pictures.moc"
