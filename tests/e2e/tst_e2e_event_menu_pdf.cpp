// The real application against the real stand-in: the demo sign-in loads the account's print
// settings and pictures, then the event card's "Pdf" dialog prints an event's simple menu in
// Gujarati through the save dialog and the real browser, and the PDF shows the event's dishes; on
// the narrow window the same menu in Hindi, black and white, opens in the viewer.

#include "app.h"
#include "controllers/custo_evt_pdf_controller.h"
#include "pdf/pdf_tools.h"
#include "platform/desktop.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "services/api_service.h"
#include "support/e2e_walk.h"
#include "support/standin_process.h"
#include "support/test_env.h"
#include "views/pages/Customer/CustoEvent/event_pdf_dialog.h"
#include "views/widget/global_radio_button.h"
#include "views/widget/global_viewpdf.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace zestiva;
using namespace zestiva::test;

class TestE2eEventMenuPdf : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(m_data.isValid());
        QVERIFY2(m_standin.start(m_data.path()), "the stand-in service did not start");
    }

    void init() {
        resetState();
        walk::useStandin(m_standin, true);
    }

    void printSimpleMenuInGujarati() {
        MyApp root;
        root.build();
        root.resize(1000, 700);
        root.show();
        auto desktop = std::make_unique<ScriptedDesktop>();
        ScriptedDesktop *files = desktop.get();
        Desktop::install(std::move(desktop));

        QWidget *login = Navigator::instance().top();
        QTest::mouseClick(login->findChild<QPushButton *>("demoLogin"), Qt::LeftButton);
        QTest::mouseClick(login->findChild<QPushButton *>("loginButton"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(root.findChild<QWidget *>("Dashboard") &&
                                     root.findChild<QWidget *>("Dashboard")->isVisible(),
                                 20000);
        // The dashboard load stored the print settings the documents read.
        QTRY_VERIFY_WITH_TIMEOUT(!storage().readText("middleimage").isEmpty(), 20000);
        QCOMPARE(storage().readText("language"), QStringLiteral("ગુજરાતી"));

        // An event of the sample data that has a menu (as its card would name it).
        auto controller = Registry::put<custoEvtPdfcontroller>();
        QString eventId;
        QJsonObject menu;
        for (int id = 1; id <= 60 && eventId.isEmpty(); ++id) {
            const QJsonObject answer = QCoro::waitFor(controller->getEventMenusimple(QString::number(id)));
            if (!answer.value("data").toArray().isEmpty()) {
                eventId = QString::number(id);
                menu = answer;
            }
        }
        QVERIFY2(!eventId.isEmpty(), "no sample event has a menu");
        const QJsonObject event = menu.value("event").toObject();

        // The card's "Pdf": Gujarati, simple, colour; OK; the save dialog; the browser.
        EventCardDocument doc;
        doc.eventId = eventId;
        doc.nameEng = event.value("cus_eng").toString();
        doc.nameHin = event.value("cus_hin").toString();
        doc.nameOth = event.value("cus_oth").toString();
        doc.wide = true;
        const QString target = m_out.filePath("menu.pdf");
        files->saveAnswers = {target};
        showEventPdfDialog(Navigator::instance().topScreen(), doc);
        QWidget *dialog = Navigator::instance().topDialog();
        QVERIFY(qobject_cast<EventPdfDialog *>(dialog));
        QTest::mouseClick(dialog->findChild<GlobalRadioButton *>("languageChoice")->radio(2), Qt::LeftButton);
        QTest::mouseClick(dialog->findChild<QWidget *>("pdfOk"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(target) && !files->revealed.isEmpty(), 60000);
        QVERIFY(files->asked.contains(doc.nameEng + ".pdf"));

        // The header in Gujarati, each category and dish of the event in Gujarati.
        const QString page = pdftest::text(target);
        QVERIFY2(pdftest::shows(page, doc.nameOth), qPrintable(page));
        QVERIFY(pdftest::shows(page, QStringLiteral("નામ :")));
        int shown = 0;
        for (const QJsonValue &row : menu.value("data").toArray()) {
            const QJsonObject r = row.toObject();
            const QString name = r.value(r.value("type") == "CATEGORY" ? "cat_oth" : "item_oth").toString();
            QVERIFY2(pdftest::shows(page, name), qPrintable(name + " missing from:\n" + page));
            ++shown;
        }
        QVERIFY(shown > 2);

        // Narrow: Hindi, black and white, from the downloaded pictures, into the viewer.
        QTRY_VERIFY_WITH_TIMEOUT(storage().read("ifimagedownloaded").toBool(), 30000);
        root.resize(600, 700);
        doc.wide = false;
        showEventPdfDialog(Navigator::instance().topScreen(), doc);
        dialog = Navigator::instance().topDialog();
        QTest::mouseClick(dialog->findChild<GlobalRadioButton *>("languageChoice")->radio(1), Qt::LeftButton);
        QTest::mouseClick(dialog->findChild<GlobalRadioButton *>("colourChoice")->radio(1), Qt::LeftButton);
        QTest::mouseClick(dialog->findChild<QWidget *>("pdfOk"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<Globalviewpdf *>(Navigator::instance().top()), 60000);
        const QString viewed = qobject_cast<Globalviewpdf *>(Navigator::instance().top())->path();
        const QString hindi = pdftest::text(viewed);
        QVERIFY2(pdftest::shows(hindi, doc.nameHin) && pdftest::shows(hindi, QStringLiteral("नाम :")), qPrintable(hindi));
        for (const QJsonValue &row : menu.value("data").toArray()) {
            const QJsonObject r = row.toObject();
            const QString name = r.value(r.value("type") == "CATEGORY" ? "cat_hin" : "item_hin").toString();
            QVERIFY2(pdftest::shows(hindi, name), qPrintable(name + " missing from:\n" + hindi));
        }
        QFile::remove(viewed);
    }

private:
    QTemporaryDir m_data;
    QTemporaryDir m_out;
    StandinProcess m_standin;
};

ZESTIVA_TEST_MAIN(TestE2eEventMenuPdf)
#include "tst_e2e_event_menu_pdf.moc"
