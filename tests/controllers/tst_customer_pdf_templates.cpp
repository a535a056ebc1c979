// The customer-wide menus with ingredients and in two columns against the fake service: which
// generator the "Pdf" dialog's choices reach by page and role, what the with-ingredients and
// two-column members compose from their fetches, an unreachable picture, and one real PDF per
// template of the customer documents (simple, with ingredients, two columns, manager sheet)
// through the real browser, read back with pdftotext.

#include "controllers/documents/customer_pdf_controller.h"
#include "pdf/pdf_tools.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "services/html_to_pdf.h"
#include "services/image_storage_service.h"
#include "support/pdf_page_check.h"
#include "support/picture_bytes.h"
#include "support/signed_in.h"
#include "support/test_env.h"

#include <QCoroTask>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// Feeds made-up menu answers, pictures and print settings to the fake service, runs the
// controller's generators against them, and checks the HTML they compose or the text of the PDF
// they print. customerMenus builds the menu answer from eventRecord, and storePrintSettings writes
// the addresses, colours and local picture copies the generators need, so it runs before them and
// after f has started, since it asks f for its addresses. A test may then replace a setting or an
// answer before it calls a generator. generatorByPageAndRole needs none of this, because it only
// compares member pointers.
QJsonObject eventRecord(const QString &eng, const QString &guj) {
    return {{"cus_eng", "Mehta Family"},
            {"cus_hin", "मेहता परिवार"},
            {"cus_oth", "મહેતા પરિવાર"},
            {"evt_eng", eng},
            {"evt_oth", guj},
            {"event_date", "2024-03-05"},
            {"event_time", "18:30:00"},
            {"venue", "Town Hall"},
            {"booked_dish", 250},
            {"rate", "450"}};
}

// Two events: a category of `items` dishes each with an ingredient line (the second event's
// dishes have no Gujarati names and the third dish's ingredient only an English text).
QJsonObject customerMenus(int items = 3, bool ingredients = true) {
    // The rows are one flat list in which order alone ties an ingredient to its dish: a category,
    // then each dish followed directly by its ingredient. With the defaults an event has 1 + 3 + 3
    // = 7 rows; customerMenus(2, false) gives 1 + 2 = 3.
    QJsonArray data;
    for (int e = 1; e <= 2; ++e) {
        QJsonArray rows{QJsonObject{{"type", "CATEGORY"},
                                    {"cat_eng", QStringLiteral("Sweets %1").arg(e)},
                                    {"cat_oth", QStringLiteral("મીઠાઈ %1").arg(e)}}};
        for (int i = 1; i <= items; ++i) {
            QJsonObject dish{{"type", "item"}, {"item_eng", QStringLiteral("Dish %1-%2").arg(e).arg(i)}};
            // The second event's dishes lack the key altogether, while its Gujarati event name is
            // present but empty, so the fallback to English meets both forms of a missing text.
            if (e == 1)
                dish.insert("item_oth", QStringLiteral("વાનગી %1-%2").arg(e).arg(i));
            rows.append(dish);
            if (ingredients) {
                QJsonObject ing{{"type", "ing"}, {"ing_eng", QStringLiteral("Sugar %1-%2").arg(e).arg(i)}};
                // This holds for both events, so the second one pairs English-only dishes with
                // ingredients that do have Gujarati text for dishes 1 and 2. With fewer than three
                // dishes every ingredient has both languages.
                if (i != 3)
                    ing.insert("ing_oth", QStringLiteral("ખાંડ %1-%2").arg(e).arg(i));
                rows.append(ing);
            }
        }
        data.append(QJsonObject{{"event", e == 1 ? eventRecord("Wedding", "લગ્ન") : eventRecord("Reception", "")},
                                {"menu", rows}});
    }
    return {{"status", true}, {"data", data}};
}

template <typename T>
T wait(QCoro::Task<T> task) {
    // Runs an event loop until the coroutine ends, so a test can use its result on the next line.
    // A QCoro task can only be moved, hence the std::move.
    return QCoro::waitFor(std::move(task));
}

using Generator = customerpdfcontroller::Generator;

}  // namespace

// Qt Test uses one object for all the slots and calls init and cleanup around each data row, so f
// is started and stopped once per row, not once per test function.
class CustomerPdfTemplatesTest : public QObject {
    Q_OBJECT

    SignedIn f;

    // Callers that chain a generator onto the returned pointer inside wait() keep the controller
    // alive until the wait is over, because the temporary lasts to the end of the full expression.
    std::shared_ptr<customerpdfcontroller> controller() { return Registry::put<customerpdfcontroller>(); }

    void storePrintSettings() {
        auto &s = storage();
        s.write("fontfamily", "Poppins");
        s.write("fontfamilyUrl", f.svc.url("/fonts/css2?family=Poppins"));
        s.write("cusnamecolor", "#7B1E1E");
        s.write("cusdetailcolor", "#333333");
        s.write("categorycolor", "#B8860B");
        s.write("catitemcolor", "#123456");
        s.write("ingcolor", "#0A7A0A");
        s.write("notes_eng", "Rates are per plate.");
        for (const char *key :
             {"middleimage", "coverimage", "notesimage", "middleimage_bw", "coverimage_bw", "notesimage_bw"}) {
            // Each key gets its own path, so a test can break a single picture or count the
            // requests for one, as unreachablePictureAndNoEvents does with the cover and the notes
            // picture.
            const QString path = QStringLiteral("/pics/%1.png").arg(QLatin1String(key));
            f.svc.on(path, FakeService::file(pngBytes(QColor(235, 225, 205)), "image/png"));
            s.write(QLatin1String(key), f.svc.url(path));
        }
        const QString folder = ImageStorageService::imageStoragePath();
        // These are the copies the compact members read in place of the stored addresses. The
        // names have no suffix from which QImage could tell the format, so "PNG" is passed
        // explicitly.
        for (const char *name : {"temp1_1", "temp1_2", "temp1_3", "temp1_5", "temp1_6", "temp1_7"})
            QVERIFY(QImage::fromData(pngBytes(QColor(250, 245, 230))).save(folder + "/" + name, "PNG"));
        // The stylesheet request succeeds but declares no font face, so it leads to no further
        // font download.
        f.svc.on("/fonts/css2", FakeService::text(200, "/* no faces */", "text/css"));
    }

private slots:
    void initTestCase() { HtmlToPdf::channel(); }
    void init() {
        f.start();
        Settings::reload();
    }
    void cleanup() { f.stop(); }

    // The dialog's template index by page and role: "Two Columns" is the two-column menu for an
    // admin on both pages and for staff on the wide page; a manager's is the gala menu.
    void generatorByPageAndRole_data() {
        QTest::addColumn<int>("templateIndex");
        QTest::addColumn<bool>("bw");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("expected");
        // The four with-ingredients rows vary the role as well as page and colour: staff, admin
        // and manager all get the with-ingredients menu, so the role must not influence template
        // 1.
        QTest::newRow("with ingredients, wide") << 1 << false << true << "staff"
                                                << "generatewithingPdfwindows";
        QTest::newRow("with ingredients, wide bw") << 1 << true << true << "admin"
                                                   << "generatewithingBWPdfwindows";
        QTest::newRow("with ingredients, narrow") << 1 << false << false << "manager"
                                                  << "generatewithingPdf";
        QTest::newRow("with ingredients, narrow bw") << 1 << true << false << "staff"
                                                     << "generatewithingBWPdf";
        QTest::newRow("two columns, wide admin") << 2 << false << true << "admin"
                                                 << "generatetwocolumnpdfwindows";
        QTest::newRow("two columns, wide staff bw") << 2 << true << true << "staff"
                                                    << "generatetwocolumnbwpdfwindows";
        QTest::newRow("two columns, narrow admin") << 2 << false << false << "admin"
                                                   << "generatetwocolumnpdf";
        QTest::newRow("two columns, narrow admin bw") << 2 << true << false << "admin"
                                                      << "generatetwocolumnbwpdf";
        // An empty name means the choice must not land on any of the eight generators listed in
        // the test; it does not say which other one it is.
        QTest::newRow("two columns, wide manager") << 2 << false << true << "manager"
                                                   << "";
        QTest::newRow("two columns, narrow manager") << 2 << false << false << "manager"
                                                     << "";
        QTest::newRow("two columns, narrow staff") << 2 << true << false << "staff"
                                                   << "";
    }
    void generatorByPageAndRole() {
        QFETCH(int, templateIndex);
        QFETCH(bool, bw);
        QFETCH(bool, wide);
        QFETCH(QString, role);
        QFETCH(QString, expected);
        using C = customerpdfcontroller;
        // A failed comparison of member pointers would print nothing useful, so the pointer is
        // turned back into its name through this table and the names are compared.
        const QList<std::pair<QString, Generator>> ours{
            {"generatewithingPdfwindows", &C::generatewithingPdfwindows},
            {"generatewithingBWPdfwindows", &C::generatewithingBWPdfwindows},
            {"generatewithingPdf", &C::generatewithingPdf},
            {"generatewithingBWPdf", &C::generatewithingBWPdf},
            {"generatetwocolumnpdfwindows", &C::generatetwocolumnpdfwindows},
            {"generatetwocolumnbwpdfwindows", &C::generatetwocolumnbwpdfwindows},
            {"generatetwocolumnpdf", &C::generatetwocolumnpdf},
            {"generatetwocolumnbwpdf", &C::generatetwocolumnbwpdf}};
        const Generator got = customerpdfcontroller::menuGenerator(templateIndex, bw, wide, role);
        QString name;  // "" for a generator of another template (or none)
        for (const auto &[n, g] : ours)
            if (g == got)
                name = n;
        QCOMPARE(name, expected);
    }

    // Desktop colour with ingredients in Gujarati: both events with their headers, the dishes
    // and ingredients missing in Gujarati in English, the English notes for missing Gujarati ones.
    void withIngredientsOfAllEvents() {
        storePrintSettings();
        f.svc.on(f.path("getcustomer_menu_withing"), FakeService::json(200, customerMenus()));
        // The first argument goes with the language name: "2" with Gujarati here, "0" with English
        // in the next test. The second is the customer id, which must reach the service as the
        // form field customerid.
        const std::optional<QString> html = wait(controller()->generatewithingPdfwindows("2", "12", "ગુજરાતી"));
        QVERIFY(html);
        QCOMPARE(f.svc.requests(f.path("getcustomer_menu_withing")).first().form.value("customerid"),
                 QStringLiteral("12"));
        QCOMPARE(html->count("class=\"header\""), 2);
        // The fallback works text by text, not event by event: the second event must show its
        // Gujarati category beside the English "Reception" and "Dish 2-1". The last entry proves
        // that the stored ingcolor reaches the styles.
        for (const char *shown : {"લગ્ન", "Reception", "મહેતા પરિવાર", "વાનગી 1-1", "ખાંડ 1-1", "Sugar 1-3", "Dish 2-1",
                                  "મીઠાઈ 2", "Rates are per plate.", "color: #0A7A0A;"})
            QVERIFY2(html->contains(QString::fromUtf8(shown)), shown);
        QVERIFY(f.notices().shown().isEmpty());
    }

    // An unreachable cover picture: the notice, nothing, and the notes picture is not asked for;
    // no events: nothing and no notice.
    void unreachablePictureAndNoEvents() {
        storePrintSettings();
        // Has to follow storePrintSettings, which would otherwise overwrite it with the address of
        // a picture that is served.
        storage().write("coverimage", f.svc.url("/pics/not-there.png"));
        f.svc.on(f.path("getcustomer_menu_simple"), FakeService::json(200, customerMenus(2, false)));
        QVERIFY(!wait(controller()->generatetwocolumnpdfwindows("0", "12", "English")));
        QCOMPARE(f.notices().texts(Notices::Kind::notice), QStringList{"Please try again"});
        // A count of zero shows that the pictures are checked in order and that the check stops at
        // the cover, before the notes picture.
        QCOMPARE(f.svc.count("/pics/notesimage.png"), 0);

        f.svc.on(f.path("getcustomer_menu_withing"),
                 FakeService::json(200, {{"status", true}, {"data", QJsonArray{}}}));
        QVERIFY(!wait(controller()->generatewithingBWPdfwindows("0", "12", "English")));
        // The list still holds the notice from the first half, so finding exactly one here means
        // the empty answer added none.
        QCOMPARE(f.notices().texts(Notices::Kind::notice), QStringList{"Please try again"});
    }

    // One real PDF per template through the compact members and the real browser: the cover,
    // each event's dishes on the pages the layout gives, the end page; the text read back.
    void realPdfPerTemplate_data() {
        QTest::addColumn<QString>("kind");
        // The expected count for two events is 1 + 2 + 1 = 4; more events or dishes in
        // customerMenus would change it.
        QTest::addColumn<int>("pages");
        // Cover, one page per event, end page.
        QTest::newRow("simple") << "simple" << 4;
        QTest::newRow("with ingredients") << "withing" << 4;
        QTest::newRow("two columns") << "twocolumn" << 4;
        // The 0 is never compared: the manager branch returns before the page count is checked.
        QTest::newRow("manager sheet") << "manager" << 0;
    }
    void realPdfPerTemplate() {
        QFETCH(QString, kind);
        QFETCH(int, pages);
        storePrintSettings();
        f.svc.on(f.path("getcustomer_menu_simple"), FakeService::json(200, customerMenus(3, false)));
        f.svc.on(f.path("getcustomer_menu_withing"), FakeService::json(200, customerMenus()));
        // The manager sheet has its own answer shape, with the dishes in a menu_list inside each
        // event instead of typed rows beside it. All three answers are registered for every row,
        // whichever one its generator asks for.
        f.svc.on(f.path("getmanagerpdfdata"),
                 FakeService::json(
                     200, {{"customer", QJsonObject{{"name_eng", "Mehta Family"}, {"name_oth", "મહેતા પરિવાર"}}},
                           {"menu_event",
                            QJsonArray{QJsonObject{
                                {"event_name_eng", "Wedding"},
                                {"event_date", "2024-03-05"},
                                {"event_time", "18:30:00"},
                                {"menu_list", QJsonArray{QJsonObject{{"item_eng", "Dal"}, {"item_oth", "દાળ"}}}}}}},
                           {"labour_event", QJsonArray{}}}));
        auto c = controller();
        std::optional<QString> path;
        // Only the chosen branch of the conditional is evaluated, so one generator runs per row.
        // failureOf returns the failure as text, empty on success, and fills path, which may
        // therefore be read only after the wait.
        const QString failure =
            wait(pdftest::failureOf(kind == "simple"      ? c->generatesimplepdf("2", "12", "ગુજરાતી")
                                    : kind == "withing"   ? c->generatewithingPdf("2", "12", "ગુજરાતી")
                                    : kind == "twocolumn" ? c->generatetwocolumnpdf("2", "12", "ગુજરાતી")
                                                          : c->generatemanagerPdf(2, "12"),
                                    &path));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(path && QFileInfo::exists(*path));
        const QList<QSizeF> sizes = pdftest::pageSizes(*path);
        // Must come before first(), which may not be called on an empty list.
        QVERIFY(!sizes.isEmpty());
        QVERIFY(pdftest::samePoints(sizes.first(), pdftest::kA4Portrait));
        const QString text = pdftest::text(*path);
        // Done before the text checks because a failing check returns from the test at once, and
        // the pages would then not be kept for inspection.
        pdftest::keepPages(*path, "customer_" + kind, pdftest::kEveryPage);
        if (kind == "manager") {
            QVERIFY2(pdftest::shows(text, "મહેતા પરિવાર") && pdftest::shows(text, "દાળ"), qPrintable(text));
            QFile::remove(*path);
            return;
        }
        QCOMPARE(sizes.size(), pages);
        // Giving the same number as first and last page limits pdftotext to that page, and the
        // final "-" sends the text to standard output, where run picks it up.
        const auto page = [&](int n) {
            return pdftest::run("pdftotext",
                                {"-enc", "UTF-8", "-f", QString::number(n), "-l", QString::number(n), *path, "-"});
        };
        using pdftest::shows;
        // Page 1 is the cover, so the events start at page 2 in the order of the answer.
        const QString wedding = page(2), reception = page(3);
        QVERIFY2(shows(wedding, "લગ્ન") && shows(wedding, "મીઠાઈ 1") && shows(wedding, "વાનગી 1-3"),
                 qPrintable(wedding));
        QVERIFY2(shows(reception, "Reception") && shows(reception, "મીઠાઈ 2") && shows(reception, "Dish 2-3"),
                 qPrintable(reception));
        // Works in both directions: the with-ingredients menu must show a Gujarati ingredient and
        // the English fallback on the wedding page, and the other templates must not. The next
        // check extends this to the whole document, where "Sugar" may appear only in the
        // with-ingredients menu.
        QCOMPARE(shows(wedding, "ખાંડ 1-1") && shows(wedding, "Sugar 1-3"), kind == "withing");
        QCOMPARE(shows(text, "Sugar"), kind == "withing");
        // The last page is the end page, and it carries the English notes because no Gujarati ones
        // are stored.
        QVERIFY(shows(page(pages), "Rates are per plate."));
        QFile::remove(*path);
    }
};

// The test class is declared in a source file, so its moc output has to be included below; without
// it the Q_OBJECT members would be undefined at link time.
ZESTIVA_TEST_MAIN(CustomerPdfTemplatesTest)
#include "tst_customer_pdf_templates.moc"
