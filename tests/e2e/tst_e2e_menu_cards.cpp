// The real application against the real stand-in: the event card's "Table Card" dialog prints a
// three-fold card in Hindi through the save dialog and the real browser (landscape sheets showing
// the event's dishes), and the "Menu Card" dialog prints the event's dishes as 4x6 inch cards on
// 12 x 18 inch sheets.

#include "app.h"
#include "controllers/documents/custo_evt_pdf_controller.h"
#include "controllers/documents/custo_menucard_controller.h"
#include "pdf/pdf_tools.h"
#include "support/scripted_desktop.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/store.h"
#include "support/e2e_walk.h"
#include "support/test_env.h"
#include "views/pages/Customer/CustoEvent/menu_card_dialog.h"
#include "views/pages/Customer/CustoEvent/table_card_dialog.h"
#include "views/widget/global_radio_button.h"

#include <QComboBox>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

class TestE2eMenuCards : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_stage.start(); }
    void init() { m_stage.prepare(); }

    void printTableAndMenuCards() {
        MyApp root;
        QVERIFY(walk::signInWithDemo(root, QSize(1000, 700)));
        auto desktop = std::make_unique<ScriptedDesktop>();
        ScriptedDesktop *files = desktop.get();
        Desktop::install(std::move(desktop));
        QTRY_VERIFY_WITH_TIMEOUT(!storage().readText("tableimage3_1").isEmpty(), 20000);

        // An event of the sample data with a saved menu, and that menu as the service gives it.
        auto controller = Registry::put<custoEvtPdfcontroller>();
        QJsonObject menu;
        const std::optional<dateEvent> found = walk::eventWithMenu(
            [&](const QString &id) { return QCoro::waitFor(controller->getEventMenusimple(id)); }, menu);
        QVERIFY2(found, "no sample event has a menu");
        const QString eventId = QString::number(*found->id);
        const QJsonObject event = menu.value("event").toObject();
        const QString nameEng = event.value("cus_eng").toString();

        // The event's card on its customer's events page.
        QWidget *card = walk::eventCardOnItsPage(QString::number(*found->customerid), eventId);
        QVERIFY(card);

        // "Table Card": Hindi, three fold; OK; the save dialog; landscape sheets.
        const QString table = m_out.filePath("table.pdf");
        files->saveAnswers = {table};
        walk::press(card->findChild<QWidget *>("tableCardButton"));
        QTRY_VERIFY(Navigator::instance().topDialog());
        QWidget *dialog = Navigator::instance().topDialog();
        QVERIFY(qobject_cast<TableCardDialog *>(dialog));
        walk::click(dialog->findChild<GlobalRadioButton *>("tableLanguageChoice")->radio(1));
        walk::click(dialog->findChild<GlobalRadioButton *>("foldChoice")->radio(2));
        walk::click(dialog->findChild<QWidget *>("tableCardOk"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(table) && !files->revealed.isEmpty(), 60000);
        QVERIFY(files->asked.contains("Table_card( " + nameEng + " ).pdf"));
        const QList<QSizeF> sizes = pdftest::pageSizes(table);
        QVERIFY(sizes.size() >= 2);  // the opening picture page and a sheet of panels
        for (const QSizeF &s : sizes)
            QVERIFY2(pdftest::samePoints(s, pdftest::kA4Landscape), qPrintable(QString::number(s.width())));
        const QString page = pdftest::text(table);
        for (const QJsonValue &row : menu.value("data").toArray()) {
            const QJsonObject r = row.toObject();
            if (r.value("type") != "CATEGORY" && r.value("type") != "item")
                continue;
            const QString name = r.value(r.value("type") == "CATEGORY" ? "cat_hin" : "item_hin").toString();
            QVERIFY2(pdftest::shows(page, name), qPrintable(name + " missing from:\n" + page));
        }
        // The choice outlives the dialog.
        QCOMPARE(controller->selectedTableCard(), 2);

        // "Menu Card": English, 4x6 inch cards; numbered cards on 12 x 18 inch sheets.
        const QString cards = m_out.filePath("cards.pdf");
        files->saveAnswers = {cards};
        files->revealed.clear();
        walk::press(walk::eventCard(eventId)->findChild<QWidget *>("menuCardButton"));
        QTRY_VERIFY(Navigator::instance().topDialog());
        dialog = Navigator::instance().topDialog();
        QVERIFY(qobject_cast<MenuCardDialog *>(dialog));
        auto *size = dialog->findChild<QComboBox *>("cardSizeChoice");
        size->setCurrentIndex(size->findText("4x6 inch"));
        emit size->textActivated("4x6 inch");
        walk::click(dialog->findChild<QWidget *>("menuCardOk"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(cards) && !files->revealed.isEmpty(), 60000);
        const QList<QSizeF> sheets = pdftest::pageSizes(cards);
        QVERIFY(!sheets.isEmpty());
        QVERIFY2(pdftest::samePoints(sheets[0], pdftest::kSheet12x18), qPrintable(QString::number(sheets[0].width())));
        const QString cardText = pdftest::text(cards);
        QVERIFY2(cardText.contains(QStringLiteral("1")), qPrintable(cardText));
        int items = 0;
        for (const QJsonValue &row : menu.value("data").toArray()) {
            const QJsonObject r = row.toObject();
            if (r.value("type") != "item")
                continue;
            ++items;
            const QString name = r.value("item_eng").toString();
            QVERIFY2(pdftest::shows(cardText, name), qPrintable(name + " missing from:\n" + cardText));
        }
        QCOMPARE(sheets.size(), (items + 5) / 6);
    }

private:
    walk::Stage m_stage{walk::Stage::webFonts};
    QTemporaryDir m_out;
};

ZESTIVA_TEST_MAIN(TestE2eMenuCards)
#include "tst_e2e_menu_cards.moc"
