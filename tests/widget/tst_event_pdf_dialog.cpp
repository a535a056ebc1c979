// The event card's "Pdf" dialog driven through its widgets: the choices it shows and keeps, the
// arguments it hands the generator, the wide path to the save dialog and a real PDF, the narrow
// path to the viewer, and what the page shows when no document or an error comes back.

#include "controllers/documents/custo_evt_pdf_controller.h"
#include "platform/global_loader.h"
#include "pdf/pdf_tools.h"
#include "support/scripted_desktop.h"
#include "platform/store.h"
#include "platform/translator.h"
#include "services/html_to_pdf.h"
#include "services/image_storage_service.h"
#include "support/pdf_page_check.h"
#include "support/picture_bytes.h"
#include "support/shots.h"
#include "support/signed_in.h"
#include "support/test_env.h"
#include "views/pages/Customer/CustoEvent/event_pdf_dialog.h"
#include "views/widget/generate_pdf.h"
#include "views/widget/global_dialogs.h"
#include "views/widget/global_radio_button.h"
#include "views/themes/global_viewpdf.h"
#include "widget/widget_fixture.h"

#include <QJsonArray>
#include <QLabel>
#include <QStandardPaths>
#include <QTest>

Q_DECLARE_METATYPE(zestiva::test::CannedAnswer)

using namespace zestiva;
using namespace zestiva::test;

namespace {

// Builds the service's answer for one event: a category row, two dish rows after it, and the event
// record, each name in three languages. The date is a parameter so that a test can pass one the
// generator cannot read.
QJsonObject menuAnswer(const QString &date = QStringLiteral("2024-03-05")) {
    QJsonArray data;
    data.append(QJsonObject{{"type", "CATEGORY"}, {"cat_eng", "Sweets"}, {"cat_hin", "मिठाई"}, {"cat_oth", "મીઠાઈ"}});
    // The second dish carries markup in its English name alone, so the English document is the one
    // that shows whether record text is printed literally.
    for (const auto &[eng, hin, guj] : {std::tuple{"Gulab Jamun", "गुलाब जामुन", "ગુલાબ જાંબુ"},
                                        std::tuple{"<script>x()</script> Kaju Katli", "काजू कतली", "કાજુ કતરી"}})
        data.append(QJsonObject{{"type", "item"}, {"item_eng", eng}, {"item_hin", hin}, {"item_oth", guj}});
    // The ampersand in the English name serves the same check as the markup above: the printed
    // page must read "Mehta & Sons", not an entity.
    const QJsonObject event{{"cus_eng", "Mehta & Sons"},
                            {"cus_hin", "मेहता एंड संस"},
                            {"cus_oth", "મહેતા એન્ડ સન્સ"},
                            {"evt_eng", "Wedding"},
                            {"evt_hin", "विवाह"},
                            {"evt_oth", "લગ્ન"},
                            {"event_date", date},
                            {"event_time", "18:30:00"},
                            {"venue", "Town Hall"},
                            {"booked_dish", 250},
                            {"rate", "450"}};
    return {{"status", true}, {"data", data}, {"event", event}};
}

}  // namespace

// Each test scripts the service answers and the desktop's save answer first, then clicks through
// the dialog and waits for an outward result: a file, a viewer, a notice or an error dialog. The
// waiting is needed because the document is made after the click has returned.
class EventPdfDialogTest : public QObject {
    Q_OBJECT

    SignedIn f;
    std::unique_ptr<WidgetHost> m_host;
    // Not owned: Desktop::install takes the object over in init(), which sets this pointer anew
    // for each test.
    ScriptedDesktop *m_desktop = nullptr;
    // Filled by the capture that initTestCase() sets once for the whole run and emptied in init(),
    // so a count in a test covers that test's notices alone.
    QStringList m_pdfNotices;
    // Lives as long as the test object, so files stay from one test to the next. Give each saved
    // document its own name, or a wait on QFile::exists would pass at once on an older file.
    QTemporaryDir m_out;

    // The English name holds a slash, two dots and a backslash, which cannot stand in a file name
    // as they are; the save test checks what becomes of them. The flag picks between the save
    // dialog and the viewer.
    EventCardDocument card(bool wide = true) {
        EventCardDocument doc;
        doc.eventId = "57";
        doc.nameEng = "Mehta/..\\Sons";
        doc.nameHin = "मेहता";
        doc.nameOth = "મહેતા";
        doc.wide = wide;
        return doc;
    }

    // Opens the dialog through the page's own entry point and takes it back from the navigator.
    // The result is null when the topmost dialog is of another type.
    EventPdfDialog *open(bool wide = true) {
        showEventPdfDialog(m_host->screen, card(wide));
        auto *dialog = qobject_cast<EventPdfDialog *>(Navigator::instance().topDialog());
        return dialog;
    }

    static GlobalRadioButton *group(QWidget *dialog, const char *name) {
        return dialog->findChild<GlobalRadioButton *>(QLatin1String(name));
    }

    // Gives one flag per option in display order, so comparing the whole list also shows that no
    // second option is marked.
    static QList<bool> marks(GlobalRadioButton *g) {
        QList<bool> on;
        for (int i = 0; i < g->options().size(); ++i)
            on << g->radio(i)->isChecked();
        return on;
    }

    // Fills the storage with the font, colours, notes and picture addresses the document is
    // printed with, and puts background pictures on disk. Call it after init() has started the
    // service, since the addresses come from there. A failed QVERIFY in here leaves this helper
    // only, not the calling test.
    void storePrintSettings() {
        auto &s = storage();
        s.write("fontfamily", "Poppins");
        s.write("cusnamecolor", "#7B1E1E");
        s.write("categorycolor", "#B8860B");
        s.write("notes_eng", "Rates are per plate.");
        s.write("notes_oth", "દર પ્રતિ પ્લેટ છે.");
        for (const char *key :
             {"middleimage", "coverimage", "notesimage", "middleimage_bw", "coverimage_bw", "notesimage_bw"}) {
            // Each key gets a path of its own, for example "/pics/coverimage.png", so a test can
            // replace one picture and leave the others served.
            const QString path = QStringLiteral("/pics/%1.png").arg(QLatin1String(key));
            f.svc.on(path, FakeService::file(pngBytes(QColor(240, 230, 200)), "image/png"));
            s.write(QLatin1String(key), f.svc.url(path));
        }
        const QString folder = ImageStorageService::imageStoragePath();
        // The names have no suffix from which QImage could tell the format, so "PNG" is passed
        // explicitly.
        for (const char *name : {"temp1_1", "temp1_2", "temp1_3", "temp1_5", "temp1_6", "temp1_7"})
            QVERIFY(QImage::fromData(pngBytes(QColor(250, 245, 230))).save(folder + "/" + name, "PNG"));
    }

    // Waits for the layout to settle before taking the picture, as a picture taken sooner could
    // show a half-arranged dialog.
    void grab(QWidget *dialog, const QString &name) {
        QVERIFY(settled(m_host->host));
        shots::save(m_host->host, name);
        QVERIFY(!dialog->grab().isNull());
    }

private slots:
    void initTestCase() {
        HtmlToPdf::channel();
        PdfNotices::setCapture([this](const QString &n) { m_pdfNotices << n; });
    }

    void init() {
        f.start();
        m_host = std::make_unique<WidgetHost>();
        // The raw pointer is taken before the move, because the unique_ptr is empty afterwards.
        auto desktop = std::make_unique<ScriptedDesktop>();
        m_desktop = desktop.get();
        Desktop::install(std::move(desktop));
        // The folder of the last save would otherwise carry over from an earlier test and change
        // the first start folder that wideSavesThePdf() expects.
        Desktop::forgetSaveFolder();
        m_pdfNotices.clear();
    }

    // The widgets go first, while the service they may still be using is running.
    void cleanup() {
        m_host.reset();
        f.stop();
    }

    // First opening: "Simple", "English", "Colour"; taps are kept through "Cancel" and shown on
    // the next opening from another card of the page.
    void choicesAreKept() {
        // This first dialog stays open beneath the two opened later in the test; each of those is
        // closed again with back(), so the clicks further down reach this one.
        EventPdfDialog *dialog = open();
        QVERIFY(dialog);
        QCOMPARE(group(dialog, "templateChoice")->options(),
                 (QStringList{"Simple", "With Ingredients", "Two Columns"}));
        QCOMPARE(group(dialog, "languageChoice")->options(), (QStringList{"English", "हिंदी", "ગુજરાતી"}));
        QCOMPARE(group(dialog, "colourChoice")->options(), (QStringList{"Colour", "Black & White"}));
        QCOMPARE(marks(group(dialog, "templateChoice")), (QList<bool>{true, false, false}));
        QCOMPARE(marks(group(dialog, "languageChoice")), (QList<bool>{true, false, false}));
        QCOMPARE(marks(group(dialog, "colourChoice")), (QList<bool>{true, false}));
        grab(dialog, "pdf_dialog_wide_en");
        Translator::instance().updateLocale("gu", "IN");
        // Opened after the locale change, so the picture shows a dialog built in Gujarati.
        grab(open(), "pdf_dialog_wide_gu");
        Navigator::instance().back();
        Translator::instance().updateLocale("en", "US");
        // A low window: the dialog fits and scrolls.
        m_host->host->resize(1000, 420);
        EventPdfDialog *low = open();
        QVERIFY(low->height() <= 420);
        grab(low, "pdf_dialog_low");
        Navigator::instance().back();
        m_host->host->resize(1000, 700);

        // Picks the last option of each group, which differs from the first opening in all three:
        // indexes 2, 2 and 1.
        QTest::mouseClick(group(dialog, "templateChoice")->radio(2), Qt::LeftButton);
        QTest::mouseClick(group(dialog, "languageChoice")->radio(2), Qt::LeftButton);
        QTest::mouseClick(group(dialog, "colourChoice")->radio(1), Qt::LeftButton);
        QCOMPARE(marks(group(dialog, "languageChoice")), (QList<bool>{false, false, true}));
        QTest::mouseClick(dialog->findChild<QWidget *>("pdfCancel"), Qt::LeftButton);
        QVERIFY(!Navigator::instance().topDialog());

        auto c = Registry::find<custoEvtPdfcontroller>();
        // The colour choice is compared as a number beside the two indexes: "Black & White" is
        // option 1 and reads as 1.
        QCOMPARE((QList<int>{c->selectedTemplate(), c->selectedLanguage(), c->isBW()}), (QList<int>{2, 2, 1}));
        // A new dialog, this time for the narrow layout, must take its marks from the controller,
        // since the first dialog is closed.
        EventPdfDialog *again = open(false);
        QCOMPARE(marks(group(again, "templateChoice")), (QList<bool>{false, false, true}));
        QCOMPARE(marks(group(again, "languageChoice")), (QList<bool>{false, false, true}));
        QCOMPARE(marks(group(again, "colourChoice")), (QList<bool>{false, true}));
    }

    // A third-language name equal to "हिंदी" marks and stores the first option with that label.
    void sameLabelTakesTheFirst() {
        // The stored language is the label of the third option, so the second and third now read
        // the same. Tapping radio 2 then stores 1, because the choice is found by its label.
        storage().write("language", "हिंदी");
        EventPdfDialog *dialog = open();
        QTest::mouseClick(group(dialog, "languageChoice")->radio(2), Qt::LeftButton);
        QCOMPARE(Registry::find<custoEvtPdfcontroller>()->selectedLanguage(), 1);
    }

    // Wide: the Gujarati simple menu goes to the save dialog under a safe name and is printed by
    // the real browser; the PDF shows the dishes in Gujarati and the record text as text.
    void wideSavesThePdf() {
        storePrintSettings();
        f.svc.on(f.path("getevent_menu_simple"), FakeService::json(200, menuAnswer()));
        const QString target = m_out.filePath("menu.pdf");
        // Must be set before "OK": it is the path the scripted save dialog answers with.
        m_desktop->saveAnswers = {target};
        EventPdfDialog *dialog = open();
        // Only the language is changed; the template stays at "Simple", which is why the request
        // goes to getevent_menu_simple.
        QTest::mouseClick(group(dialog, "languageChoice")->radio(2), Qt::LeftButton);
        QTest::mouseClick(dialog->findChild<QWidget *>("pdfOk"), Qt::LeftButton);
        // The dialog closes within the click itself, before there is a document, so this is
        // checked without waiting.
        QVERIFY(!Navigator::instance().topDialog());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(target), 30000);
        // A file can exist before it is completely written, so the page checks below wait for the
        // reveal too.
        QTRY_VERIFY_WITH_TIMEOUT(!m_desktop->revealed.isEmpty(), 30000);
        // The slash and the backslash each become an underscore, and the two dots may stay or
        // shrink to one; both spellings are accepted. The name is the English one although the
        // document is Gujarati.
        QVERIFY2(m_desktop->asked.contains("Mehta_.._Sons.pdf") || m_desktop->asked.contains("Mehta_._Sons.pdf"),
                 qPrintable(m_desktop->asked.join(" | ")));
        // The event id travels as a JSON string; a number 57 would not compare equal.
        QCOMPARE(f.svc.requests(f.path("getevent_menu_simple")).first().json.value("evtid"), QJsonValue("57"));
        QTRY_VERIFY(!loader().isLoading());
        QVERIFY(!Registry::find<custoEvtPdfcontroller>()->isSubmitting());

        QCOMPARE(pdftest::pageSizes(target).size(), 3);  // cover, menu, end page
        // Reads page 2 alone, so the words found cannot come from the cover or the end page. The
        // date 2024-03-05 of the answer has to appear as 05-03-2024.
        const QString menuPage = pdftest::run("pdftotext", {"-enc", "UTF-8", "-f", "2", "-l", "2", target, "-"});
        QVERIFY2(pdftest::shows(menuPage, "મીઠાઈ") && pdftest::shows(menuPage, "મહેતા એન્ડ સન્સ") &&
                     pdftest::shows(menuPage, "05-03-2024"),
                 qPrintable(menuPage));
        const QString endPage = pdftest::run("pdftotext", {"-enc", "UTF-8", "-f", "3", "-l", "3", target, "-"});
        QVERIFY(pdftest::shows(endPage, "દર પ્રતિ પ્લેટ છે."));

        // English: the record text with markup printed as text.
        Registry::find<custoEvtPdfcontroller>()->selectedLanguage.set(0);
        // A new target, since the first file already exists and would end the wait at once.
        const QString english = m_out.filePath("menu-en.pdf");
        m_desktop->saveAnswers = {english};
        QTest::mouseClick(open()->findChild<QWidget *>("pdfOk"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(english), 30000);
        // The list still holds the reveal of the first document, so the second one makes it two.
        QTRY_VERIFY_WITH_TIMEOUT(m_desktop->revealed.size() == 2, 30000);
        // The save dialog opens in the user's Documents, then where the user saved last.
        QCOMPARE(m_desktop->startFolders,
                 (QStringList{QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), m_out.path()}));
        const QString text = pdftest::text(english);
        QVERIFY2(text.contains("<script>x()</script> Kaju Katli") && text.contains("Mehta & Sons"), qPrintable(text));
        pdftest::keepPages(english, "menu_page", 3);
    }

    // No document (a picture that cannot be reached): the notice, then the failure dialog.
    void wideWithoutDocument() {
        storePrintSettings();
        // Has to follow storePrintSettings(), which writes an address that is served under the
        // same key.
        storage().write("coverimage", f.svc.url("/pics/not-there.png"));
        f.svc.on(f.path("getevent_menu_simple"), FakeService::json(200, menuAnswer()));
        QTest::mouseClick(open()->findChild<QWidget *>("pdfOk"), Qt::LeftButton);
        // The "Pdf" dialog closed on the click, so the dialog awaited here is a new one, checked
        // below by its message.
        QTRY_VERIFY(Navigator::instance().topDialog());
        auto *frame = qobject_cast<DialogFrame *>(Navigator::instance().topDialog());
        QVERIFY(frame);
        QCOMPARE(frame->message(), QStringLiteral("No data found"));
        QCOMPARE(f.notices().texts(Notices::Kind::notice), QStringList{"Please try again"});
        QTRY_VERIFY(!loader().isLoading());
        QVERIFY(m_desktop->asked.isEmpty());
    }

    // While a document of the page is being made, "OK" starts no second one.
    void okWaitsForTheDocumentInMaking() {
        storePrintSettings();
        f.svc.on(f.path("getevent_menu_simple"), FakeService::json(200, menuAnswer()));
        // Uses put because no dialog has been opened yet in this test; the dialog opened next
        // works with this same controller and finds the flag set.
        Registry::put<custoEvtPdfcontroller>()->isSubmitting.set(true);
        EventPdfDialog *dialog = open();
        QTest::mouseClick(dialog->findChild<QWidget *>("pdfOk"), Qt::LeftButton);
        // A short wait for the request that would show the fault.
        QVERIFY(!QTest::qWaitFor([this] { return f.svc.count(f.path("getevent_menu_simple")) > 0; }, 100));
        QCOMPARE(Navigator::instance().topDialog(), dialog);
    }

    // A generator that fails: the overlay goes, the dialog can be used again, the page says why.
    void generatorFailureIsShown() {
        storePrintSettings();
        // The service answers with success; it is the unreadable event date that makes the
        // generator fail, after the request and before any save dialog.
        f.svc.on(f.path("getevent_menu_simple"), FakeService::json(200, menuAnswer("not a date")));
        QTest::mouseClick(open()->findChild<QWidget *>("pdfOk"), Qt::LeftButton);
        QTRY_COMPARE(m_pdfNotices.size(), 1);
        QVERIFY2(m_pdfNotices.first().startsWith("❌ Error: "), qPrintable(m_pdfNotices.first()));
        // The overlay and the flag must be released on the error path as well, or "OK" would stay
        // without effect on later openings.
        QTRY_VERIFY(!loader().isLoading());
        QVERIFY(!Registry::find<custoEvtPdfcontroller>()->isSubmitting());
        QVERIFY(m_desktop->asked.isEmpty());
        QVERIFY(!Navigator::instance().topDialog());
    }

    // Narrow: the compact member's file opens in the viewer, titled with the customer's name in
    // the interface language (Gujarati here), also for an English document.
    void narrowOpensTheViewer() {
        storePrintSettings();
        Translator::instance().updateLocale("gu", "IN");
        m_host->host->resize(600, 700);
        f.svc.on(f.path("getevent_menu_simple"), FakeService::json(200, menuAnswer()));
        EventPdfDialog *dialog = open(false);
        grab(dialog, "pdf_dialog_narrow_gu");
        // The English dialog is opened over the Gujarati one just for its picture. It is closed
        // and the locale set back before "OK", because the viewer's title follows the interface
        // language.
        Translator::instance().updateLocale("en", "US");
        grab(open(false), "pdf_dialog_narrow_en");
        Navigator::instance().back();
        Translator::instance().updateLocale("gu", "IN");
        QTest::mouseClick(dialog->findChild<QWidget *>("pdfOk"), Qt::LeftButton);
        // The viewer is a page, not a dialog, so it is looked for with top() rather than
        // topDialog().
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<Globalviewpdf *>(Navigator::instance().top()), 30000);
        auto *viewer = qobject_cast<Globalviewpdf *>(Navigator::instance().top());
        // No language was tapped, so the document is English while the title is the card's
        // Gujarati name.
        QCOMPARE(viewer->name(), QStringLiteral("મહેતા"));
        QVERIFY(viewer->path().endsWith(".pdf") && QFileInfo::exists(viewer->path()));
        QVERIFY(m_desktop->asked.isEmpty());
        QTRY_VERIFY(!loader().isLoading());
    }
};

// The moc file included below is needed because a class with Q_OBJECT is defined in this source
// file; without it the class's meta-object code would be missing at link time.
ZESTIVA_TEST_MAIN(EventPdfDialogTest)
#include "tst_event_pdf_dialog.moc"
