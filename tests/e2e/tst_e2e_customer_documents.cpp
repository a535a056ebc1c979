// The real application against the real stand-in: the demo sign-in loads the account's print
// settings and pictures, then the customer card's "Pdf" dialog prints the menus of all of a
// customer's events in Gujarati through the save dialog and the real browser, and the "Manager"
// button of its card on the narrow customer list prints the manager sheet in Hindi into the viewer.
// And the template pictures removed while the application runs: "Pdf" on the narrow customer list
// still prints the menus, with the pictures fetched again.

#include "app.h"
#include "controllers/documents/customer_pdf_controller.h"
#include "pdf/pdf_tools.h"
#include "support/scripted_desktop.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/store.h"
#include "services/request_support.h"
#include "support/e2e_walk.h"
#include "support/pdf_page_check.h"
#include "support/test_env.h"
#include "views/pages/Customer/customer_pdf_dialog.h"
#include "views/widget/global_radio_button.h"
#include "views/themes/global_viewpdf.h"

#include <QJsonArray>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

class TestE2eCustomerDocuments : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_stage.start(); }
    void init() { m_stage.prepare(); }

    void printCustomerMenusAndManagerSheet() {
        MyApp root;
        QVERIFY(walk::signInWithDemo(root, QSize(1000, 700)));
        auto desktop = std::make_unique<ScriptedDesktop>();
        ScriptedDesktop *files = desktop.get();
        Desktop::install(std::move(desktop));
        QTRY_VERIFY_WITH_TIMEOUT(!storage().readText("middleimage").isEmpty(), 20000);

        // A sample customer with at least two events that have menus.
        auto controller = Registry::put<customerpdfcontroller>();
        QString customerId;
        QJsonArray groups;
        for (int id = 1; id <= 40 && customerId.isEmpty(); ++id) {
            const QJsonObject answer = QCoro::waitFor(controller->getcustomerMenusimple(QString::number(id)));
            const QJsonArray data = answer.value("data").toArray();
            int withMenu = 0;
            for (const QJsonValue &g : data)
                withMenu += g.toObject().value("menu").toArray().isEmpty() ? 0 : 1;
            if (withMenu >= 2) {
                customerId = QString::number(id);
                groups = data;
            }
        }
        QVERIFY2(!customerId.isEmpty(), "no sample customer has two events with menus");
        const QJsonObject first = groups.first().toObject().value("event").toObject();

        const QString nameEng = first.value("cus_eng").toString();
        const QString nameHin = first.value("cus_hin").toString();

        // The customer card's "Pdf" on the wide customer page.
        QWidget *card = walk::customerCard(customerId);
        QVERIFY(card);
        const QString target = m_out.filePath("menus.pdf");
        files->saveAnswers = {target};
        walk::press(card->findChild<QWidget *>("pdfButton"));
        QTRY_VERIFY(Navigator::instance().topDialog());
        QPointer<QWidget> dialog = Navigator::instance().topDialog();
        QVERIFY(qobject_cast<CustomerPdfDialog *>(dialog));
        walk::click(dialog->findChild<GlobalRadioButton *>("languageChoice")->radio(2));
        QVERIFY(dialog);
        walk::click(dialog->findChild<QWidget *>("pdfOk"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(target) && !files->revealed.isEmpty(), 60000);
        QVERIFY(files->asked.contains(nameEng + ".pdf"));

        // Every event's header and every dish of every event, in Gujarati (English where the
        // sample has no Gujarati name).
        pdftest::keepPages(target, "customer-menus", pdftest::kEveryPage);
        const QString page = pdftest::text(target);
        QVERIFY2(pdftest::shows(page, QStringLiteral("નામ :")), qPrintable(page));
        for (const QJsonValue &g : groups) {
            const QJsonObject event = g.toObject().value("event").toObject();
            const QString evt = event.value("evt_oth").toString().trimmed().isEmpty()
                                    ? event.value("evt_eng").toString()
                                    : event.value("evt_oth").toString();
            QVERIFY2(pdftest::shows(page, evt), qPrintable(evt + " missing from:\n" + page));
            for (const QJsonValue &row : g.toObject().value("menu").toArray()) {
                const QJsonObject r = row.toObject();
                const QString prefix = r.value("type") == "CATEGORY" ? "cat" : "item";
                QString name = r.value(prefix + "_oth").toString();
                if (name.trimmed().isEmpty())
                    name = r.value(prefix + "_eng").toString();
                QVERIFY2(pdftest::shows(page, name), qPrintable(name + " missing from:\n" + page));
            }
        }

        // Narrow: in a narrow window, the card's "Manager" on the narrow customer list (reached by
        // adding a customer): the manager sheet in Hindi into the viewer.
        QTRY_VERIFY_WITH_TIMEOUT(storage().read("ifimagedownloaded").toBool(), 30000);
        root.resize(700, 700);
        QWidget *list = walk::narrowCustomerList(QStringLiteral("Walk Documents Customer"));
        QVERIFY(list);
        card = walk::customerCardOn(list, customerId);
        QVERIFY(card);
        walk::shot(QStringLiteral("narrow_customer_list"));
        walk::press(card->findChild<QWidget *>("managerButton"));
        QTRY_VERIFY(Navigator::instance().topDialog());
        dialog = Navigator::instance().topDialog();
        QVERIFY(!dialog->findChild<GlobalRadioButton *>("templateChoice"));
        walk::click(dialog->findChild<GlobalRadioButton *>("languageChoice")->radio(1));
        QVERIFY(dialog);
        walk::click(dialog->findChild<QWidget *>("pdfOk"));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<Globalviewpdf *>(Navigator::instance().top()), 60000);
        const QString viewed = qobject_cast<Globalviewpdf *>(Navigator::instance().top())->path();
        pdftest::keepPages(viewed, "manager-sheet", pdftest::kEveryPage);
        const QString sheet = pdftest::text(viewed);
        QVERIFY2(pdftest::shows(sheet, nameHin) && pdftest::shows(sheet, QStringLiteral("इवेंट")), qPrintable(sheet));
        QFile::remove(viewed);
    }

    void menusPrintAfterThePicturesAreRemoved() {
        MyApp root;
        QVERIFY(walk::signInWithDemo(root, QSize(700, 700)));
        QTRY_VERIFY_WITH_TIMEOUT(storage().read("ifimagedownloaded").toBool(), 30000);
        auto controller = Registry::put<customerpdfcontroller>();
        QString customerId;
        QJsonArray groups;
        for (int id = 1; id <= 40 && customerId.isEmpty(); ++id) {
            const QJsonObject answer = QCoro::waitFor(controller->getcustomerMenusimple(QString::number(id)));
            groups = answer.value("data").toArray();
            for (const QJsonValue &g : groups)
                if (!g.toObject().value("menu").toArray().isEmpty())
                    customerId = QString::number(id);
        }
        QVERIFY2(!customerId.isEmpty(), "no sample customer has an event with a menu");
        QWidget *list = walk::narrowCustomerList(QStringLiteral("Walk Pictures Customer"));
        QVERIFY(list);
        QWidget *card = walk::customerCardOn(list, customerId);
        QVERIFY(card);

        // Someone empties the picture folder while the application runs.
        const QDir folder(templatePictureFolder());
        QVERIFY(!folder.entryList(QDir::Files).isEmpty());
        for (const QString &name : folder.entryList(QDir::Files))
            QVERIFY(QFile::remove(folder.filePath(name)));

        walk::press(card->findChild<QWidget *>("pdfButton"));
        QTRY_VERIFY(qobject_cast<CustomerPdfDialog *>(Navigator::instance().topDialog()));
        QPointer<QWidget> dialog = Navigator::instance().topDialog();
        walk::click(dialog->findChild<GlobalRadioButton *>("languageChoice")->radio(0));
        QVERIFY(dialog);
        walk::click(dialog->findChild<QWidget *>("pdfOk"));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<Globalviewpdf *>(Navigator::instance().top()), 60000);
        const QString viewed = qobject_cast<Globalviewpdf *>(Navigator::instance().top())->path();
        const QString page = pdftest::text(viewed);
        for (const QJsonValue &g : groups) {
            for (const QJsonValue &row : g.toObject().value("menu").toArray()) {
                const QString name = row.toObject()
                                         .value(row.toObject().value("type") == "CATEGORY" ? "cat_eng" : "item_eng")
                                         .toString();
                QVERIFY2(pdftest::shows(page, name), qPrintable(name + " missing from:\n" + page));
            }
        }
        // The page background the menu printed on is in the folder again.
        QVERIFY(QFileInfo(folder.filePath("temp1_2")).isFile());
        QFile::remove(viewed);
    }

private:
    walk::Stage m_stage{walk::Stage::webFonts};
    QTemporaryDir m_out;
};

ZESTIVA_TEST_MAIN(TestE2eCustomerDocuments)
#include "tst_e2e_customer_documents.moc"
