// The event card's "Table Card" and "Menu Card" dialogs driven through their widgets: the
// choices reach the generators (language, fold, card size), the three-fold card keeps its
// landscape sheets on the save path, and a fetch that fails shows its message and saves nothing.

#include "controllers/documents/custo_evt_pdf_controller.h"
#include "controllers/documents/custo_menucard_controller.h"
#include "platform/global_loader.h"
#include "pdf/pdf_tools.h"
#include "support/scripted_desktop.h"
#include "platform/store.h"
#include "platform/translator.h"
#include "services/html_to_pdf.h"
#include "support/picture_bytes.h"
#include "support/shots.h"
#include "support/signed_in.h"
#include "support/test_env.h"
#include "views/pages/Customer/CustoEvent/event_card_dialogs.h"
#include "views/pages/Customer/CustoEvent/menu_card_dialog.h"
#include "views/pages/Customer/CustoEvent/table_card_dialog.h"
#include "views/widget/generate_pdf.h"
#include "views/widget/global_radio_button.h"
#include "widget/widget_fixture.h"

#include <QComboBox>
#include <QJsonArray>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// A flat list: the category row comes first and its dishes follow as rows of their own, told apart
// by "type". The names stand in three scripts, so a test can tell the printed language by what the
// text holds and what it lacks.
QJsonObject eventMenu() {
    QJsonArray data{
        QJsonObject{{"type", "CATEGORY"}, {"cat_eng", "Sweets"}, {"cat_hin", "मिठाई"}, {"cat_oth", "મીઠાઈ"}}};
    for (const auto &[eng, hin, guj] :
         {std::tuple{"Gulab Jamun", "गुलाब जामुन", "ગુલાબ જાંબુ"}, std::tuple{"Kaju Katli", "काजू कतली", "કાજુ કતરી"}})
        data.append(QJsonObject{{"type", "item"}, {"item_eng", eng}, {"item_hin", hin}, {"item_oth", guj}});
    const QJsonObject event{{"cus_eng", "Mehta Family"},
                            {"evt_eng", "Wedding"},
                            {"event_date", "2024-03-05"},
                            {"event_time", "18:30:00"},
                            {"venue", "Town Hall"},
                            {"booked_dish", 250},
                            {"rate", "450"}};
    return {{"status", true}, {"data", data}, {"event", event}};
}

// An event's menu of 75 rows: five categories of fourteen dishes.
QJsonObject longEventMenu() {
    // Starts from the short menu to keep its status and event details; only the rows are replaced
    // below.
    QJsonObject answer = eventMenu();
    QJsonArray data;
    // Each round adds 1 + 14 rows, so category c is row 15(c - 1) + 1: category 3 is row 31, Dish
    // 3.1 row 32 and Dish 3.10 row 41. The expected texts of the left-out test rest on this count.
    for (int c = 1; c <= 5; ++c) {
        data.append(QJsonObject{{"type", "CATEGORY"}, {"cat_eng", QStringLiteral("Category %1").arg(c)}});
        for (int d = 1; d <= 14; ++d)
            data.append(QJsonObject{{"type", "item"}, {"item_eng", QStringLiteral("Dish %1.%2").arg(c).arg(d)}});
    }
    answer.insert("data", data);
    return answer;
}

// Unlike the flat rows of eventMenu(), the dishes here are nested in their category's "items" and
// the keys begin with "name_". The menu card test serves this shape at getmenulist, the table card
// tests the other at getevent_menu_simple.
QJsonObject menuList() {
    QJsonArray items;
    for (const auto &[eng, hin, guj] :
         {std::tuple{"Gulab Jamun", "गुलाब जामुन", "ગુલાબ જાંબુ"}, std::tuple{"Kaju Katli", "काजू कतली", "કાજુ કતરી"}})
        items.append(QJsonObject{{"name_eng", eng}, {"name_hin", hin}, {"name_oth", guj}});
    return {{"status", true}, {"menulist", QJsonArray{QJsonObject{{"name_eng", "Sweets"}, {"items", items}}}}};
}

}  // namespace

// The test object lives through the whole run, while init() and cleanup() renew the service, the
// window and the desktop around each test and each data row. The output directory is not renewed,
// so tests that save must use different file names.
class CardDialogsTest : public QObject {
    Q_OBJECT

    SignedIn f;
    // A pointer, so that the window can be built after the service has started and destroyed
    // before it stops.
    std::unique_ptr<WidgetHost> m_host;
    // Not owned: Desktop::install() takes the object over, and init() points this at the new one
    // each time.
    ScriptedDesktop *m_desktop = nullptr;
    QTemporaryDir m_out;

    // The id and the English name come back in the checks: "57" in the requests, "Mehta Family" in
    // the suggested file names.
    EventCardDocument card() {
        EventCardDocument doc;
        doc.eventId = "57";
        doc.nameEng = "Mehta Family";
        doc.nameOth = "મહેતા પરિવાર";
        return doc;
    }

    // Called before a dialog opens in the tests that press OK. pictures() only shows the dialogs
    // and does without it.
    void storePictures() {
        auto &s = storage();
        s.write("categorycolor", "#B8860B");
        for (const char *key : {"tableimage1_1", "tableimage2_1", "tableimage2_2", "tableimage3_1", "tableimage3_2",
                                "logo", "background"}) {
            // One key gives both the address and the storage entry: "logo" is served at
            // /pics/logo.png, and that full URL is stored under "logo".
            const QString path = QStringLiteral("/pics/%1.png").arg(QLatin1String(key));
            f.svc.on(path, FakeService::file(pngBytes(QColor(240, 232, 210), QSize(60, 40)), "image/png"));
            s.write(QLatin1String(key), f.svc.url(path));
        }
    }

    // Saves the whole window, so the picture shows how the dialog sits in it. A failed check here
    // returns from this helper only: the test is marked as failed, but its caller runs on.
    void grab(QWidget *dialog, const QString &name) {
        QVERIFY(settled(m_host->host));
        shots::save(m_host->host, name);
        QVERIFY(!dialog->grab().isNull());
    }

    // The choices count from 0 in the order shown: radio(1) is Hindi and radio(2) Gujarati among
    // the languages, and radio(2) is the three-fold card among the folds.
    static GlobalRadioButton *group(QWidget *dialog, const char *name) {
        return dialog->findChild<GlobalRadioButton *>(QLatin1String(name));
    }

private slots:
    void initTestCase() { HtmlToPdf::channel(); }

    void init() {
        f.start();
        m_host = std::make_unique<WidgetHost>();
        auto desktop = std::make_unique<ScriptedDesktop>();
        // Taken before the move, which leaves the unique_ptr empty.
        m_desktop = desktop.get();
        Desktop::install(std::move(desktop));
    }

    // Runs after a failed test too. The translator is shared by the whole process, so a test that
    // stops while in Gujarati would otherwise pass that language on to the next.
    void cleanup() {
        m_host.reset();
        Translator::instance().updateLocale("en", "US");
        f.stop();
    }

    // How both dialogs look, wide and narrow, in English and Gujarati.
    void pictures() {
        for (const bool gujarati : {false, true}) {
            // Language and width are set before the dialogs open, so each dialog is built under
            // both.
            Translator::instance().updateLocale(gujarati ? "gu" : "en", gujarati ? "IN" : "US");
            for (const int width : {1000, 420}) {
                m_host->host->resize(width, 700);
                // 600 only separates the two widths for the name: 420 in Gujarati gives
                // "_narrow_gu".
                const QString suffix =
                    QStringLiteral("_%1_%2").arg(width > 600 ? "wide" : "narrow", gujarati ? "gu" : "en");
                showTableCardDialog(m_host->screen, card());
                QWidget *table = Navigator::instance().topDialog();
                // The cast gives null for a missing dialog as well as for one of another type, so
                // this also covers the width check that follows.
                QVERIFY(qobject_cast<TableCardDialog *>(table));
                QVERIFY(table->width() <= width);
                grab(table, "table_card_dialog" + suffix);
                Navigator::instance().back();
                showMenuCardDialog(m_host->screen, card());
                QWidget *menu = Navigator::instance().topDialog();
                QVERIFY(qobject_cast<MenuCardDialog *>(menu));
                QVERIFY(menu->width() <= width);
                grab(menu, "menu_card_dialog" + suffix);
                Navigator::instance().back();
            }
        }
    }

    // Hindi and "Three fold": the event's menu in Hindi on landscape A4 sheets, saved under the
    // card's name; the choices stay on the controller.
    void tableCardChoicesReachTheCard() {
        storePictures();
        f.svc.on(f.path("getevent_menu_simple"), FakeService::json(200, eventMenu()));
        const QString target = m_out.filePath("table.pdf");
        // Set before OK is pressed, because the save question comes up while the test is already
        // waiting for the file.
        m_desktop->saveAnswers = {target};
        showTableCardDialog(m_host->screen, card());
        QWidget *dialog = Navigator::instance().topDialog();
        QTest::mouseClick(group(dialog, "tableLanguageChoice")->radio(1), Qt::LeftButton);
        QTest::mouseClick(group(dialog, "foldChoice")->radio(2), Qt::LeftButton);
        QTest::mouseClick(dialog->findChild<QWidget *>("tableCardOk"), Qt::LeftButton);
        // Making the card runs on in the event loop, which this wait keeps turning. The file alone
        // is not enough: the PDF is read only once something has been revealed as well.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(target) && !m_desktop->revealed.isEmpty(), 60000);
        // The suggested name uses the English event name, although Hindi was chosen and the event
        // has a name in another script.
        QVERIFY2(m_desktop->asked.contains("Table_card( Mehta Family ).pdf"), qPrintable(m_desktop->asked.join(" | ")));
        // The table card sends the event id as "evtid" in a JSON body; the menu card sends it as
        // the form field "eventid".
        QCOMPARE(f.svc.requests(f.path("getevent_menu_simple")).first().json.value("evtid"), QJsonValue("57"));
        const QList<QSizeF> sizes = pdftest::pageSizes(target);
        // Without this, a file with no pages would pass the loop below unchecked.
        QVERIFY(!sizes.isEmpty());
        for (const QSizeF &s : sizes)
            QVERIFY2(pdftest::samePoints(s, pdftest::kA4Landscape), qPrintable(QString::number(s.width())));
        const QString text = pdftest::text(target);
        // A category and a dish must appear in Hindi, and the missing "Kaju" shows that the
        // English names were not printed beside them.
        QVERIFY2(pdftest::shows(text, "मिठाई") && pdftest::shows(text, "काजू कतली") && !text.contains("Kaju"),
                 qPrintable(text));
        auto c = Registry::find<custoEvtPdfcontroller>();
        // The numbers are the positions of the radios clicked above: language 1, fold 2.
        QCOMPARE((QList<int>{c->tableCardLanguage(), c->selectedTableCard()}), (QList<int>{1, 2}));
        QTRY_VERIFY(!loader().isLoading());
    }

    // A card that cannot hold the whole menu (an event of 75 rows): the notice that tells the
    // save says how many dishes it left out and that the three-fold card holds them.
    void tableCardSaveTellsWhatItLeftOut_data() {
        QTest::addColumn<int>("fold");
        QTest::addColumn<QString>("told");
        // Rows 31 to 75 (three categories, 42 dishes) and 41 to 75 (two, 33).
        QTest::newRow("One fold") << 0
                                  << QStringLiteral(
                                         "42 dishes did not fit on this card and were left out: "
                                         "Dish 3.1, Dish 3.2, Dish 3.3, Dish 3.4, Dish 3.5, …");
        // Here the cut falls inside category 3: its last 5 dishes (3.10 to 3.14) and the 2 x 14 of
        // categories 4 and 5 make 33. The notice names the first five and ends the list with an
        // ellipsis.
        QTest::newRow("Two fold") << 1
                                  << QStringLiteral(
                                         "33 dishes did not fit on this card and were left out: "
                                         "Dish 3.10, Dish 3.11, Dish 3.12, Dish 3.13, Dish 3.14, …");
    }
    void tableCardSaveTellsWhatItLeftOut() {
        QFETCH(int, fold);
        QFETCH(QString, told);
        storePictures();
        f.svc.on(f.path("getevent_menu_simple"), FakeService::json(200, longEventMenu()));
        QStringList notices;
        const PdfNotices::Sink previous = PdfNotices::setCapture([&notices](const QString &t) { notices << t; });
        // The fold is part of the name because both rows share the directory: the file of the
        // first must not satisfy the check of the second.
        const QString target = m_out.filePath(QStringLiteral("long%1.pdf").arg(fold));
        m_desktop->saveAnswers = {target};
        showTableCardDialog(m_host->screen, card());
        QWidget *dialog = Navigator::instance().topDialog();
        QTest::mouseClick(group(dialog, "foldChoice")->radio(fold), Qt::LeftButton);
        QTest::mouseClick(dialog->findChild<QWidget *>("tableCardOk"), Qt::LeftButton);
        // Waits for the notice rather than the file; the file is then checked without a wait, so
        // it must exist by the time the notice appears.
        QTRY_VERIFY_WITH_TIMEOUT(!notices.isEmpty(), 60000);
        // Put back before the checks below, since a failed one returns at once and the capture
        // refers to the local list.
        PdfNotices::setCapture(previous);
        QVERIFY(QFile::exists(target));
        // The saved path and the left-out dishes must come in one notice, not two.
        QCOMPARE(notices.size(), 1);
        QVERIFY2(notices.first().startsWith(QStringLiteral("✅ PDF saved at: ")), qPrintable(notices.first()));
        // The start of the remark and its end are checked apart; what stands between " (with " and
        // the last sentence is left open.
        QVERIFY2(notices.first().contains(told + QStringLiteral(" (with ")) &&
                     notices.first().endsWith(QStringLiteral("The Three fold card holds them all.")),
                 qPrintable(notices.first()));
        QTRY_VERIFY(!loader().isLoading());
    }

    // Gujarati, "Black & White" and "4x6 inch": the dishes in Gujarati on 12 x 18 inch sheets,
    // from the event's dish list; the colour mode is kept on the controller.
    void menuCardChoicesReachTheCards() {
        storePictures();
        f.svc.on(f.path("getmenulist"), FakeService::json(200, menuList()));
        const QString target = m_out.filePath("cards.pdf");
        m_desktop->saveAnswers = {target};
        showMenuCardDialog(m_host->screen, card());
        QWidget *dialog = Navigator::instance().topDialog();
        QTest::mouseClick(group(dialog, "cardLanguageChoice")->radio(2), Qt::LeftButton);
        auto *size = dialog->findChild<QComboBox *>("cardSizeChoice");
        // The colour modes stand between the languages and the size list.
        GlobalRadioButton *colour = group(dialog, "cardColourChoice");
        QVERIFY(colour && colour->isVisible());
        QCOMPARE(colour->options(), (QStringList{"Colour", "Black & White"}));
        // y() counts from the parent's top, so this comparison holds only while the three widgets
        // share one parent.
        QVERIFY(group(dialog, "cardLanguageChoice")->y() < colour->y() && colour->y() < size->y());
        // Checked before the click, so that the 1 below can only come from it. The mode reaches
        // the controller at once, before OK is pressed.
        QCOMPARE(Registry::find<CustoMenucardcontoller>()->isBW(), 0);
        QTest::mouseClick(colour->radio(1), Qt::LeftButton);
        QCOMPARE(Registry::find<CustoMenucardcontoller>()->isBW(), 1);
        // QComboBox sends textActivated only for a choice made by the user, not for
        // setCurrentIndex(), so the signal is emitted by hand.
        size->setCurrentIndex(size->findText("4x6 inch"));
        emit size->textActivated("4x6 inch");
        QTest::mouseClick(dialog->findChild<QWidget *>("menuCardOk"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(target) && !m_desktop->revealed.isEmpty(), 60000);
        QVERIFY2(m_desktop->asked.contains("Menu_Card( Mehta Family ).pdf"), qPrintable(m_desktop->asked.join(" | ")));
        QCOMPARE(f.svc.requests(f.path("getmenulist")).first().form.value("eventid"), QStringLiteral("57"));
        const QList<QSizeF> sizes = pdftest::pageSizes(target);
        // Both dishes must fit on a single sheet; a second page would be an error even at the
        // right size.
        QCOMPARE(sizes.size(), 1);
        QVERIFY(pdftest::samePoints(sizes.first(), pdftest::kSheet12x18));
        const QString text = pdftest::text(target);
        QVERIFY2(pdftest::shows(text, "ગુલાબ જાંબુ") && pdftest::shows(text, "કાજુ કતરી") && !text.contains("Gulab"),
                 qPrintable(text));
        QCOMPARE(Registry::find<CustoMenucardcontoller>()->selectedSize(), QStringLiteral("4x6 inch"));
    }

    // A fetch that fails: its message, no save dialog, no file, the overlay gone.
    void failedFetchSavesNothing_data() {
        QTest::addColumn<bool>("tableCard");
        QTest::addColumn<QString>("message");
        // "Refused" is a 200 answer with a false status, whose own message must be shown. The
        // server error has an HTML body, and a fixed text is expected in its place.
        QTest::newRow("table card, refused") << true << "Event not found.";
        QTest::newRow("menu card, refused") << false << "Event not found.";
        QTest::newRow("table card, server error") << true << "Please try again";
        QTest::newRow("menu card, server error") << false << "Please try again";
    }
    void failedFetchSavesNothing() {
        QFETCH(bool, tableCard);
        QFETCH(QString, message);
        storePictures();
        // The expected message also picks the answer: "Please try again" gets the 500 page, while
        // any other text is sent back as the server's refusal.
        const auto answer = message == "Please try again"
                                ? FakeService::text(500, "<html>down</html>", "text/html")
                                : FakeService::json(200, {{"status", false}, {"message", message}});
        f.svc.on(f.path(tableCard ? "getevent_menu_simple" : "getmenulist"), answer);
        // A save path is ready on purpose: if the failed fetch went on to save, the question would
        // be answered and the file would show up.
        m_desktop->saveAnswers = {m_out.filePath("never.pdf")};
        if (tableCard)
            showTableCardDialog(m_host->screen, card());
        else
            showMenuCardDialog(m_host->screen, card());
        QTest::mouseClick(
            Navigator::instance().topDialog()->findChild<QWidget *>(tableCard ? "tableCardOk" : "menuCardOk"),
            Qt::LeftButton);
        // Compares the whole list, so a second notice would fail as well as a wrong one.
        QTRY_COMPARE(f.notices().texts(Notices::Kind::notice), QStringList{message});
        QTRY_VERIFY(!loader().isLoading());
        // Nothing follows: a short wait for a question, a file or a dialog that would show the fault.
        QVERIFY(!QTest::qWaitFor(
            [this] {
                // The card dialog itself counts here too: it must have closed by the time the
                // overlay is gone, or the wait ends at once and the test fails.
                return !m_desktop->asked.isEmpty() || QFile::exists(m_out.filePath("never.pdf")) ||
                       Navigator::instance().topDialog();
            },
            100));
        QVERIFY(m_desktop->asked.isEmpty());
        QVERIFY(!QFile::exists(m_out.filePath("never.pdf")));
        QVERIFY(!Navigator::instance().topDialog());
    }
};

ZESTIVA_TEST_MAIN(CardDialogsTest)
#include "tst_card_dialogs.moc"
