// The real application against the real stand-in, signed in as a manager: the event card's "Pdf"
// dialog with "Two Columns" prints the event's gala menu in Hindi through the save dialog and the
// real browser; the PDF shows the particulars, every category with its details, every dish and
// every ingredient line (in English where the sample has no Hindi text).

#include "app.h"
#include "controllers/documents/custo_evt_pdf_controller.h"
#include "controllers/login_controller.h"
#include "pdf/pdf_tools.h"
#include "support/scripted_desktop.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "services/api_service.h"
#include "support/e2e_walk.h"
#include "support/pdf_page_check.h"
#include "support/standin_session.h"
#include "support/test_env.h"
#include "views/pages/Customer/CustoEvent/event_pdf_dialog.h"
#include "views/widget/global_radio_button.h"

#include <QJsonArray>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

class TestE2eGalaMenu : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_stage.start(); }
    void init() { m_stage.prepare(); }

    void managerPrintsTheGalaMenu() {
        MyApp root;
        auto desktop = std::make_unique<ScriptedDesktop>();
        ScriptedDesktop *files = desktop.get();
        Desktop::install(std::move(desktop));

        // The sample manager signs in.
        QVERIFY(walk::startAndSignIn(root, kManagerAccount.mobile, kManagerAccount.password, QSize(1000, 700)));
        QCOMPARE(storage().readText("role"), QStringLiteral("manager"));
        QTRY_VERIFY_WITH_TIMEOUT(!storage().readText("middleimage").isEmpty(), 20000);

        // An event of the sample data whose detailed menu has rows.
        // An event of the sample data with a menu, and its card on its customer's events page.
        auto controller = Registry::put<custoEvtPdfcontroller>();
        QJsonObject menu;
        const std::optional<dateEvent> found = walk::eventWithMenu(
            [&](const QString &id) { return QCoro::waitFor(controller->geteventmenuwithdetail(id)); }, menu);
        QVERIFY2(found, "no sample event has a menu");
        const QString eventId = QString::number(*found->id);
        const QString customerId = QString::number(*found->customerid);
        QWidget *card = walk::eventCardOnItsPage(customerId, eventId);
        QVERIFY2(card, "the event's card did not show");
        const QJsonObject event = menu.value("event").toObject();

        // The card's "Pdf": "Two Columns", Hindi, colour; OK; the save dialog; the browser.
        EventCardDocument doc;
        doc.eventId = eventId;
        doc.nameEng = event.value("cus_eng").toString();
        doc.nameHin = event.value("cus_hin").toString();
        doc.nameOth = event.value("cus_oth").toString();
        doc.wide = true;
        const QString target = m_out.filePath("gala.pdf");
        files->saveAnswers = {target};
        walk::press(card->findChild<QWidget *>("pdfButton"));
        QTRY_VERIFY(Navigator::instance().topDialog());
        QWidget *dialog = Navigator::instance().topDialog();
        QVERIFY(qobject_cast<EventPdfDialog *>(dialog));
        walk::click(dialog->findChild<GlobalRadioButton *>("templateChoice")->radio(2));
        walk::click(dialog->findChild<GlobalRadioButton *>("languageChoice")->radio(1));
        walk::click(dialog->findChild<QWidget *>("pdfOk"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(target) && !files->revealed.isEmpty(), 60000);
        pdftest::keepPages(target, "gala-menu", pdftest::kEveryPage);

        // The particulars stand on a page of their own (the second); the rows follow.
        const QString particulars = pdftest::run("pdftotext", {"-enc", "UTF-8", "-f", "2", "-l", "2", target, "-"});
        QVERIFY2(pdftest::shows(particulars, doc.nameHin) && pdftest::shows(particulars, QStringLiteral("नाम :")) &&
                     pdftest::shows(particulars, QStringLiteral("कीमत :")),
                 qPrintable(particulars));
        const QString page = pdftest::text(target);
        int details = 0, ingredients = 0;
        for (const QJsonValue &row : menu.value("data").toArray()) {
            const QJsonObject r = row.toObject();
            const QString type = r.value("type").toString();
            const QString eng = type == "CATEGORY"     ? "cat_eng"
                                : type == "catdetails" ? "eng_details"
                                : type == "item"       ? "item_eng"
                                                       : "ing_eng";
            const QString hin = type == "CATEGORY"     ? "cat_hin"
                                : type == "catdetails" ? "hin_details"
                                : type == "item"       ? "item_hin"
                                                       : "ing_hin";
            QString name = r.value(hin).toString();
            if (name.trimmed().isEmpty())
                name = r.value(eng).toString();
            if (name.trimmed().isEmpty())
                continue;
            details += type == "catdetails";
            ingredients += type == "ing";
            QVERIFY2(pdftest::shows(page, name), qPrintable(type + " " + name + " missing from:\n" + page));
        }
        QVERIFY2(ingredients > 0, "the sample event has no ingredient lines to show");
        Q_UNUSED(details);
    }

private:
    walk::Stage m_stage{walk::Stage::webFonts};
    QTemporaryDir m_out;
};

ZESTIVA_TEST_MAIN(TestE2eGalaMenu)
#include "tst_e2e_gala_menu.moc"
