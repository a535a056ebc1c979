// The real application against the real stand-in: from the drawer's customer page, the card of a
// customer with several events opens its "Pdf" dialog; "With Ingredients" in English goes through
// the save dialog and the real browser, and the PDF shows every event with its dishes and their
// ingredient lines.

#include "app.h"
#include "controllers/documents/customer_pdf_controller.h"
#include "pdf/pdf_tools.h"
#include "support/scripted_desktop.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "services/api_service.h"
#include "support/e2e_walk.h"
#include "support/pdf_page_check.h"
#include "support/test_env.h"
#include "views/pages/Customer/customer_pdf_dialog.h"
#include "views/pages/Customer/ls_customer.h"
#include "views/themes/app_bar.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/global_radio_button.h"
#include "views/widget/record_list_view.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

// Signs in, walks to the customer page and asks the controller for the menus of customer ids in
// turn until one has enough events with ingredient rows. The JSON answer that picks the customer
// is kept and later serves as the list of names the PDF text must show, so the test relies on no
// fixed sample names. The installed desktop double answers the save dialog, and its answer has to
// be queued before the dialog's OK is pressed. Qt Test runs initTestCase once and init before each
// test, so the stage is started before it is prepared.
class TestE2eCustomerTemplates : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_stage.start(); }
    void init() { m_stage.prepare(); }

    void printMenusWithIngredientsFromTheCustomerCard() {
        MyApp root;
        auto desktop = std::make_unique<ScriptedDesktop>();
        // The raw pointer is taken before the move, because afterwards the unique_ptr is empty.
        // Ownership goes to Desktop, while the test still needs this object to queue an answer and
        // read what was asked.
        ScriptedDesktop *files = desktop.get();
        Desktop::install(std::move(desktop));

        QVERIFY(walk::signInWithDemo(root, QSize(1100, 760)));
        QTRY_VERIFY_WITH_TIMEOUT(!storage().readText("middleimage").isEmpty(), 20000);

        // The drawer's CUSTOMER entry: the customers' cards.
        QWidget *dash = Navigator::instance().topScreen();
        walk::click(dash->findChild<AppBar *>()->leadingButton());
        auto *drawer = dash->findChild<DrawerHost *>();
        // The null checks come first so that a missing host or drawer fails the wait instead of
        // crashing it. The entry is clicked only once the drawer stands at x 0.
        QTRY_VERIFY(drawer && drawer->drawer() && drawer->drawer()->x() == 0);
        walk::click(drawer->drawer()->findChild<QAbstractButton *>("drawer_CUSTOMER"));
        QTRY_VERIFY(dynamic_cast<LsCustomer *>(Navigator::instance().topScreen()));
        auto *page = dynamic_cast<LsCustomer *>(Navigator::instance().topScreen());
        // Collects the names afresh on each call, so the polling wait below notices cards that
        // appear later.
        const auto shownCards = [page] {
            QStringList names;
            for (QWidget *w : page->findChildren<QWidget *>())
                if (w->objectName().startsWith("customerCard_") && w->isVisible())
                    names << w->objectName();
            return names;
        };
        QTRY_VERIFY_WITH_TIMEOUT(!shownCards().isEmpty(), 15000);
        // A sample customer with at least two events whose menus carry ingredient lines.
        auto controller = Registry::put<customerpdfcontroller>();
        QString customerId;
        QJsonArray groups;
        // Ids "1" to "40" are asked one after another, and the loop ends at the first match,
        // leaving customerId empty if none fits.
        for (int n = 1; n <= 40 && customerId.isEmpty(); ++n) {
            const QString id = QString::number(n);
            const QJsonObject answer = QCoro::waitFor(controller->geteventmenuwtihing(id));
            const QJsonArray data = answer.value("data").toArray();
            int withIngredients = 0;
            for (const QJsonValue &g : data) {
                for (const QJsonValue &r : g.toObject().value("menu").toArray())
                    if (r.toObject().value("type") == "ing" &&
                        !r.toObject().value("ing_eng").toString().trimmed().isEmpty()) {
                        ++withIngredients;
                        // Counts events, not lines: an event with three ingredient lines adds 1,
                        // so a second event is still needed to reach 2.
                        break;
                    }
            }
            if (withIngredients >= 2) {
                customerId = id;
                groups = data;
            }
        }
        QVERIFY2(!customerId.isEmpty(), "no sample customer has two events with ingredient lines");
        // groups holds at least two events here, since it is filled only together with customerId.
        const QString nameEng = groups.first().toObject().value("event").toObject().value("cus_eng").toString();

        // Its card's "Pdf" button, the card found page by page on the customer page.
        QWidget *card = walk::customerCard(customerId);
        QVERIFY2(card, "the customer's card did not show");
        walk::press(card->findChild<QWidget *>("pdfButton"));
        QTRY_VERIFY(qobject_cast<CustomerPdfDialog *>(Navigator::instance().topDialog()));
        QWidget *dialog = Navigator::instance().topDialog();

        const QString target = m_out.filePath("with-ingredients.pdf");
        files->saveAnswers = {target};
        walk::click(dialog->findChild<GlobalRadioButton *>("templateChoice")->radio(1));
        walk::click(dialog->findChild<GlobalRadioButton *>("languageChoice")->radio(0));
        walk::click(dialog->findChild<QWidget *>("pdfOk"));
        // A file exists from the moment it is created, so the wait also needs the reveal before
        // the PDF is read.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(target) && !files->revealed.isEmpty(), 60000);
        // The list is searched for a whole entry, so the suggested file name must match exactly,
        // not just in part.
        QVERIFY2(files->asked.contains(nameEng + ".pdf"), qPrintable(files->asked.join(" | ")));

        // Every event's header, every dish and every ingredient line with text, in English.
        pdftest::keepPages(target, "customer-with-ingredients", pdftest::kEveryPage);
        const QString text = pdftest::text(target);
        QVERIFY2(pdftest::shows(text, QStringLiteral("Name :")), qPrintable(text));
        for (const QJsonValue &g : groups) {
            const QJsonObject event = g.toObject().value("event").toObject();
            const QString evt = event.value("evt_eng").toString();
            QVERIFY2(pdftest::shows(text, evt), qPrintable(evt + " missing from:\n" + text));
            for (const QJsonValue &row : g.toObject().value("menu").toArray()) {
                const QJsonObject r = row.toObject();
                const QString type = r.value("type").toString();
                // Any type other than "CATEGORY" or "item" falls through to ing_eng. A row without
                // text there gives an empty name and is skipped below.
                const QString field = type == "CATEGORY" ? "cat_eng" : type == "item" ? "item_eng" : "ing_eng";
                const QString name = r.value(field).toString().trimmed();
                if (!name.isEmpty())
                    QVERIFY2(pdftest::shows(text, name), qPrintable(name + " missing from:\n" + text));
            }
        }
    }

private:
    walk::Stage m_stage{walk::Stage::webFonts};
    // The folder and the PDF in it are removed when the test object is destroyed.
    QTemporaryDir m_out;
};

ZESTIVA_TEST_MAIN(TestE2eCustomerTemplates)
#include "tst_e2e_customer_templates.moc"
