// The real application against the real stand-in: the demo sign-in loads the account's print
// settings and pictures, then the event card's "Pdf" dialog prints an event's simple menu in
// Gujarati through the save dialog and the real browser, and the PDF shows the event's dishes; from
// the card on the narrow events page the same menu in Hindi, black and white, opens in the viewer.

#include "app.h"
#include "controllers/documents/custo_evt_pdf_controller.h"
#include "pdf/pdf_tools.h"
#include "support/scripted_desktop.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/store.h"
#include "support/e2e_walk.h"
#include "support/test_env.h"
#include "views/pages/Customer/CustoEvent/event_pdf_dialog.h"
#include "views/widget/global_radio_button.h"
#include "views/themes/global_viewpdf.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

class TestE2eEventMenuPdf : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_stage.start(); }
    void init() { m_stage.prepare(); }

    void printSimpleMenuInGujarati() {
        MyApp root;
        QVERIFY(walk::signInWithDemo(root, QSize(1000, 700)));
        auto desktop = std::make_unique<ScriptedDesktop>();
        ScriptedDesktop *files = desktop.get();
        Desktop::install(std::move(desktop));
        // The dashboard load stored the print settings the documents read.
        QTRY_VERIFY_WITH_TIMEOUT(!storage().readText("middleimage").isEmpty(), 20000);
        QCOMPARE(storage().readText("language"), QStringLiteral("ગુજરાતી"));

        // An event of the sample data with a saved menu, and that menu as the service gives it.
        auto controller = Registry::put<custoEvtPdfcontroller>();
        QJsonObject menu;
        const std::optional<dateEvent> found = walk::eventWithMenu(
            [&](const QString &id) { return QCoro::waitFor(controller->getEventMenusimple(id)); }, menu);
        QVERIFY2(found, "no sample event has a menu");
        const QString eventId = QString::number(*found->id);
        const QJsonObject event = menu.value("event").toObject();
        const QString nameEng = event.value("cus_eng").toString();
        const QString nameHin = event.value("cus_hin").toString();
        const QString nameOth = event.value("cus_oth").toString();

        // The card's "Pdf" on the customer's wide events page: Gujarati, simple, colour; OK; the
        // save dialog; the browser.
        QWidget *card = walk::eventCardOnItsPage(QString::number(*found->customerid), eventId);
        QVERIFY(card);
        QCOMPARE(walk::topScreen()->objectName(), QStringLiteral("custoLsEvent"));
        const QString target = m_out.filePath("menu.pdf");
        files->saveAnswers = {target};
        walk::press(card->findChild<QWidget *>("pdfButton"));
        QTRY_VERIFY(Navigator::instance().topDialog());
        QWidget *dialog = Navigator::instance().topDialog();
        QVERIFY(qobject_cast<EventPdfDialog *>(dialog));
        walk::click(dialog->findChild<GlobalRadioButton *>("languageChoice")->radio(2));
        walk::click(dialog->findChild<QWidget *>("pdfOk"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(target) && !files->revealed.isEmpty(), 60000);
        QVERIFY(files->asked.contains(nameEng + ".pdf"));

        // The header in Gujarati, each category and dish of the event in Gujarati.
        const QString page = pdftest::text(target);
        QVERIFY2(pdftest::shows(page, nameOth), qPrintable(page));
        QVERIFY(pdftest::shows(page, QStringLiteral("નામ :")));
        int shown = 0;
        for (const QJsonValue &row : menu.value("data").toArray()) {
            const QJsonObject r = row.toObject();
            const QString name = r.value(r.value("type") == "CATEGORY" ? "cat_oth" : "item_oth").toString();
            QVERIFY2(pdftest::shows(page, name), qPrintable(name + " missing from:\n" + page));
            ++shown;
        }
        QVERIFY(shown > 2);

        // Narrow: in a narrow window, the card on the customer's narrow events page (from the
        // day list): Hindi, black and white, from the downloaded pictures, into the viewer.
        QTRY_VERIFY_WITH_TIMEOUT(storage().read("ifimagedownloaded").toBool(), 30000);
        root.resize(700, 700);
        card = walk::narrowEventCard(*found);
        QVERIFY(card);
        walk::shot(QStringLiteral("narrow_events_page"));
        walk::press(walk::eventCard(eventId)->findChild<QWidget *>("pdfButton"));
        QTRY_VERIFY(Navigator::instance().topDialog());
        dialog = Navigator::instance().topDialog();
        QVERIFY(qobject_cast<EventPdfDialog *>(dialog));
        walk::click(dialog->findChild<GlobalRadioButton *>("languageChoice")->radio(1));
        walk::click(dialog->findChild<GlobalRadioButton *>("colourChoice")->radio(1));
        walk::click(dialog->findChild<QWidget *>("pdfOk"));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<Globalviewpdf *>(Navigator::instance().top()), 60000);
        const QString viewed = qobject_cast<Globalviewpdf *>(Navigator::instance().top())->path();
        const QString hindi = pdftest::text(viewed);
        QVERIFY2(pdftest::shows(hindi, nameHin) && pdftest::shows(hindi, QStringLiteral("नाम :")), qPrintable(hindi));
        for (const QJsonValue &row : menu.value("data").toArray()) {
            const QJsonObject r = row.toObject();
            const QString name = r.value(r.value("type") == "CATEGORY" ? "cat_hin" : "item_hin").toString();
            QVERIFY2(pdftest::shows(hindi, name), qPrintable(name + " missing from:\n" + hindi));
        }
        QFile::remove(viewed);
    }

private:
    walk::Stage m_stage{walk::Stage::webFonts};
    QTemporaryDir m_out;
};

ZESTIVA_TEST_MAIN(TestE2eEventMenuPdf)
#include "tst_e2e_event_menu_pdf.moc"
