// The gala menu's generators of both document controllers against the fake service: the fetch
// they use, the document they give for each member, which choice of the "Pdf" dialogs reaches
// them by role, what a failed fetch or picture gives, and one compact conversion read back.

#include "controllers/documents/custo_evt_pdf_controller.h"
#include "controllers/documents/customer_pdf_controller.h"
#include "pdf/pdf_tools.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "services/html_to_pdf.h"
#include "services/image_storage_service.h"
#include "support/picture_bytes.h"
#include "support/signed_in.h"
#include "support/test_env.h"

#include <QCoroTask>
#include <QImage>
#include <QJsonArray>
#include <QStandardPaths>
#include <QTest>

Q_DECLARE_METATYPE(zestiva::test::CannedAnswer)

using namespace zestiva;
using namespace zestiva::test;

namespace {

// A detailed menu: a category with its details, two dishes, one with an ingredient line that
// exists in English only.
QJsonArray rows() {
    return {QJsonObject{{"type", "CATEGORY"}, {"cat_eng", "Sweets"}, {"cat_hin", "मिठाई"}, {"cat_oth", "મીઠાઈ"}},
            QJsonObject{{"type", "catdetails"}, {"eng_details", "Served warm"}, {"hin_details", "गरम परोसा"}},
            QJsonObject{{"type", "item"}, {"item_eng", "Jalebi"}, {"item_hin", "जलेबी"}, {"item_oth", "જલેબી"}},
            QJsonObject{{"type", "ing"}, {"ing_eng", "Saffron sugar syrup"}},
            QJsonObject{{"type", "item"}, {"item_eng", "Rasgulla"}}};
}

QJsonObject event(const QString &name) {
    return {{"cus_eng", "Mehta Family"}, {"cus_hin", "मेहता परिवार"},   {"cus_oth", "મહેતા પરિવાર"},
            {"evt_eng", name},           {"event_date", "2024-03-05"}, {"event_time", "18:30:00"},
            {"venue", "Town Hall"},      {"booked_dish", 250},         {"rate", "450"}};
}

QJsonObject eventMenu() { return {{"status", true}, {"data", rows()}, {"event", event("Wedding")}}; }

QJsonObject customerMenus() {
    return {{"status", true},
            {"data", QJsonArray{QJsonObject{{"event", event("Wedding")}, {"menu", rows()}},
                                QJsonObject{{"event", event("Reception")}, {"menu", rows()}}}}};
}

template <typename T>
T wait(QCoro::Task<T> task) {
    return QCoro::waitFor(std::move(task));
}

}  // namespace

class GalaGeneratorsTest : public QObject {
    Q_OBJECT

    SignedIn f;

    void storePrintSettings() {
        auto &s = storage();
        s.write("fontfamily", "Poppins");
        s.write("cusnamecolor", "#7B1E1E");
        s.write("cusdetailcolor", "#333333");
        s.write("categorycolor", "#B8860B");
        s.write("catitemcolor", "#123456");
        s.write("catdetailcolor", "#445566");
        s.write("ingcolor", "#0A7A0A");
        s.write("notes_eng", "Rates are per plate.");
        s.write("notes_hin", "दरें प्रति प्लेट हैं।");
        for (const char *key :
             {"middleimage", "coverimage", "notesimage", "middleimage_bw", "coverimage_bw", "notesimage_bw"}) {
            const QString path = QStringLiteral("/pics/%1.png").arg(QLatin1String(key));
            f.svc.on(path, FakeService::file(pngBytes(), "image/png"));
            s.write(QLatin1String(key), f.svc.url(path));
        }
        const QString folder = ImageStorageService::imageStoragePath();
        for (const char *name : {"temp1_1", "temp1_2", "temp1_3", "temp1_5", "temp1_6", "temp1_7"})
            QVERIFY(QImage::fromData(pngBytes()).save(folder + "/" + name, "PNG"));
    }

private slots:
    void initTestCase() { HtmlToPdf::channel(); }
    void init() {
        f.start();
        Settings::reload();
    }
    void cleanup() { f.stop(); }

    // "Two Columns" is the gala for a manager on both paths and for staff on the narrow one.
    void choiceByRole_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<bool>("gala");
        QTest::newRow("manager wide") << "manager" << true << true;
        QTest::newRow("manager narrow") << "manager" << false << true;
        QTest::newRow("staff wide") << "staff" << true << false;
        QTest::newRow("staff narrow") << "staff" << false << true;
        QTest::newRow("admin wide") << "admin" << true << false;
        QTest::newRow("admin narrow") << "admin" << false << false;
    }
    void choiceByRole() {
        QFETCH(QString, role);
        QFETCH(bool, wide);
        QFETCH(bool, gala);
        using E = custoEvtPdfcontroller;
        using C = customerpdfcontroller;
        for (const bool bw : {false, true}) {
            const E::Generator eventGala =
                wide ? (bw ? &E::generategalamenuBWPdfwindows : &E::generategalamenuPdfwindows)
                     : (bw ? &E::generategalamenuBWPdf : &E::generategalamenupdf);
            const C::Generator customerGala =
                wide ? (bw ? &C::generategalamenubwPdfwindows : &C::generategalamenuPdfwindows)
                     : (bw ? &C::generategalamenubwPdf : &C::generategalamenuPdf);
            QCOMPARE(E::menuGenerator(2, bw, wide, role) == eventGala, gala);
            QCOMPARE(C::menuGenerator(2, bw, wide, role) == customerGala, gala);
            if (!gala)
                QCOMPARE(E::menuGenerator(2, bw, wide, role), E::menuGenerator(2, bw, wide));
            // The other templates are the same for every role.
            QCOMPARE(E::menuGenerator(0, bw, wide, role), E::menuGenerator(0, bw, wide));
            QCOMPARE(E::menuGenerator(1, bw, wide, role), E::menuGenerator(1, bw, wide));
        }
    }

    // The event gala fetches the detailed menu; the ingredient that has only English text prints
    // in a Hindi menu, and the colours are the six stored ones (black in black and white).
    void eventMembers() {
        storePrintSettings();
        f.svc.on(f.path("getevent_menu_withdetail"), FakeService::json(200, eventMenu()));
        auto c = Registry::put<custoEvtPdfcontroller>();
        const std::optional<QString> colour = wait(c->generategalamenuPdfwindows("1", "57", "हिंदी"));
        QVERIFY(colour);
        QCOMPARE(f.svc.requests(f.path("getevent_menu_withdetail")).first().json.value("evtid").toString(), "57");
        for (const char *shown : {"मिठाई", "गरम परोसा", "जलेबी", "Saffron sugar syrup", "Rasgulla",
                                  "नाम :", "color: #B8860B;", "color: #445566;", "color: #123456;", "color: #0A7A0A;",
                                  "color: #7B1E1E;", "color: #333333;", "/pics/coverimage.png", "दरें प्रति प्लेट हैं।"})
            QVERIFY2(colour->contains(QString::fromUtf8(shown)), shown);
        const std::optional<QString> bw = wait(c->generategalamenuBWPdfwindows("0", "57", "English"));
        QVERIFY(bw);
        QVERIFY(bw->contains("/pics/coverimage_bw.png") && bw->contains("Served warm"));
        for (const char *colourKey : {"#B8860B", "#445566", "#123456", "#0A7A0A", "#7B1E1E"})
            QVERIFY2(!bw->contains(colourKey), colourKey);
        QVERIFY(f.notices().shown().isEmpty());
    }

    // A failed fetch gives no document and says why; so does a picture that cannot be reached.
    void eventNoDocument_data() {
        QTest::addColumn<CannedAnswer>("answer");
        QTest::addColumn<QString>("failingPicture");
        QTest::addColumn<QString>("notice");
        QTest::newRow("refused") << FakeService::json(403, {{"status", false}, {"message", "This event is not yours."}})
                                 << ""
                                 << "This event is not yours.";
        QTest::newRow("not found, no message") << FakeService::json(404, {{"status", false}}) << ""
                                               << "Please try again";
        QTest::newRow("notes picture missing") << FakeService::json(200, eventMenu()) << "notesimage"
                                               << "Please try again";
    }
    void eventNoDocument() {
        QFETCH(CannedAnswer, answer);
        QFETCH(QString, failingPicture);
        QFETCH(QString, notice);
        storePrintSettings();
        if (!failingPicture.isEmpty())
            storage().write(failingPicture, f.svc.url("/pics/not-there.png"));
        f.svc.on(f.path("getevent_menu_withdetail"), answer);
        QVERIFY(!wait(Registry::put<custoEvtPdfcontroller>()->generategalamenuPdfwindows("0", "57", "English")));
        QCOMPARE(f.notices().texts(Notices::Kind::notice), QStringList{notice});
    }

    // The customer gala: every event from the detailed fetch with its own particulars, English
    // names where the language has none; Hindi notes missing from the store are the English ones.
    void customerMembers() {
        storePrintSettings();
        storage().write("notes_hin", QJsonValue());  // not held
        f.svc.on(f.path("getcustomer_menu_detail"), FakeService::json(200, customerMenus()));
        auto c = Registry::put<customerpdfcontroller>();
        const std::optional<QString> html = wait(c->generategalamenubwPdfwindows("1", "12", "हिंदी"));
        QVERIFY(html);
        QCOMPARE(f.svc.requests(f.path("getcustomer_menu_detail")).first().form.value("customerid"), "12");
        QCOMPARE(html->count("class=\"header\""), 2);
        for (const char *shown : {"Wedding", "Reception", "मेहता परिवार", "मिठाई", "Saffron sugar syrup", "Rasgulla",
                                  "/pics/coverimage_bw.png", "Rates are per plate."})
            QVERIFY2(html->contains(QString::fromUtf8(shown)), shown);
        QVERIFY(!html->contains("#B8860B"));

        // No events: nothing, without a notice (the dialog says "No data found"); a fetch refused
        // in the service's words: nothing, and those words.
        f.svc.on(f.path("getcustomer_menu_detail"), FakeService::json(200, {{"status", true}, {"data", QJsonArray{}}}));
        QVERIFY(!wait(c->generategalamenuPdfwindows("0", "12", "English")));
        QVERIFY(f.notices().shown().isEmpty());
        f.svc.on(f.path("getcustomer_menu_detail"), FakeService::json(500, {{"message", "Server error"}}));
        QVERIFY(!wait(c->generategalamenuPdfwindows("0", "12", "English")));
        QCOMPARE(f.notices().texts(Notices::Kind::notice), QStringList{"Server error"});
    }

    // The compact members write the PDF into Documents through the real converter.
    void compactMembersConvert() {
        storePrintSettings();
        f.svc.on(f.path("getevent_menu_withdetail"), FakeService::json(200, eventMenu()));
        f.svc.on(f.path("getcustomer_menu_detail"), FakeService::json(200, customerMenus()));
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        std::optional<QString> eventPdf, customerPdf;
        QString failure = wait(pdftest::failureOf(
            Registry::put<custoEvtPdfcontroller>()->generategalamenuBWPdf("2", "57", "ગુજરાતી"), &eventPdf));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        failure = wait(pdftest::failureOf(
            Registry::put<customerpdfcontroller>()->generategalamenuPdf("0", "12", "English"), &customerPdf));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        for (const auto &path : {eventPdf, customerPdf})
            QVERIFY(path && path->startsWith(documents + "/zestiva_menu_") && path->endsWith(".pdf"));
        using pdftest::shows;
        const QString eventText = pdftest::text(*eventPdf);
        QVERIFY2(shows(eventText, "મીઠાઈ") && shows(eventText, "જલેબી") && shows(eventText, "Saffron sugar syrup"),
                 qPrintable(eventText));
        const QString customerText = pdftest::text(*customerPdf);
        QVERIFY2(
            shows(customerText, "Wedding") && shows(customerText, "Reception") && shows(customerText, "Served warm"),
            qPrintable(customerText));
        QFile::remove(*eventPdf);
        QFile::remove(*customerPdf);
    }
};

ZESTIVA_TEST_MAIN(GalaGeneratorsTest)
#include "tst_gala_generators.moc"
