// The document dialogs of the event and customer cards side by side ("Pdf", "Manager", "Table
// Card", "Menu Card"): their one frame fits the window at every width and language (pictures go
// to $ZESTIVA_SHOTS when it is set), and "OK" starts nothing while a document of the page is
// being made, then closes the dialog.

#include "controllers/documents/custo_evt_pdf_controller.h"
#include "controllers/documents/custo_menucard_controller.h"
#include "controllers/documents/customer_pdf_controller.h"
#include "platform/global_loader.h"
#include "support/scripted_desktop.h"
#include "platform/registry.h"
#include "platform/store.h"
#include "platform/translator.h"
#include "services/html_to_pdf.h"
#include "support/request_limits.h"
#include "support/shots.h"
#include "support/signed_in.h"
#include "support/test_env.h"
#include "views/pages/Customer/CustoEvent/event_card_dialogs.h"
#include "views/pages/Customer/customer_pdf_dialog.h"
#include "widget/widget_fixture.h"

#include <QTest>
#include <functional>

using namespace zestiva;
using namespace zestiva::test;

namespace {

EventCardDocument eventCard(bool wide) {
    EventCardDocument doc;
    doc.eventId = "57";
    doc.nameEng = "Mehta Family";
    doc.nameOth = "મહેતા પરિવાર";
    doc.wide = wide;
    return doc;
}

CustomerDocument customer(bool wide) {
    CustomerDocument doc;
    doc.customerId = "12";
    doc.nameEng = "Mehta Family";
    doc.nameOth = "મહેતા પરિવાર";
    doc.wide = wide;
    return doc;
}

struct Opener {
    const char *name;
    bool scrolls;  // as high as its content within the window, scrolling beyond it
    std::function<void(QWidget *page, bool wide)> open;
};

const QList<Opener> &openers() {
    static const QList<Opener> all{
        {"event_pdf", true, [](QWidget *p, bool wide) { showEventPdfDialog(p, eventCard(wide)); }},
        {"customer_pdf", true, [](QWidget *p, bool wide) { showCustomerPdfDialog(p, customer(wide)); }},
        {"manager_sheet", true, [](QWidget *p, bool wide) { showManagerSheetDialog(p, customer(wide)); }},
        {"table_card", false, [](QWidget *p, bool wide) { showTableCardDialog(p, eventCard(wide)); }},
        {"menu_card", false, [](QWidget *p, bool wide) { showMenuCardDialog(p, eventCard(wide)); }},
    };
    return all;
}

}  // namespace

class DocumentDialogsTest : public QObject {
    Q_OBJECT

    SignedIn f;
    std::unique_ptr<WidgetHost> m_host;

    void shoot(const QString &name) { shots::save(m_host->host, name); }

private slots:
    void initTestCase() { HtmlToPdf::channel(); }

    void init() {
        f.start();
        m_host = std::make_unique<WidgetHost>();
        Desktop::install(std::make_unique<ScriptedDesktop>());
    }

    void cleanup() {
        m_host.reset();
        Translator::instance().updateLocale("en", "US");
        f.stop();
    }

    // Every dialog is 340 wide where the window allows, 16 short of each side where it does not,
    // and within the window's height; the scrolling ones fit a low window too.
    void framesFitTheWindow() {
        const QList<QSize> windows{{1000, 700}, {700, 700}, {360, 700}, {1000, 420}};
        for (const bool gujarati : {false, true}) {
            Translator::instance().updateLocale(gujarati ? "gu" : "en", gujarati ? "IN" : "US");
            for (const QSize window : windows) {
                m_host->host->resize(window);
                for (const Opener &o : openers()) {
                    o.open(m_host->screen, window.width() > 600);
                    QWidget *dialog = Navigator::instance().topDialog();
                    QVERIFY2(dialog, o.name);
                    const QString where = QStringLiteral("%1 %2x%3 %4")
                                              .arg(o.name)
                                              .arg(window.width())
                                              .arg(window.height())
                                              .arg(gujarati);
                    QCOMPARE(dialog->width(), std::max(240, std::min(340, window.width() - 32)));
                    if (o.scrolls)
                        QVERIFY2(dialog->height() <= window.height() - 48, qPrintable(where));
                    else if (window.height() == 700)
                        QVERIFY2(dialog->height() <= window.height(), qPrintable(where));
                    QVERIFY2(dialog->height() >= 160, qPrintable(where));
                    if (window.height() == 700)
                        shoot(QStringLiteral("%1_%2_%3")
                                  .arg(QLatin1String(o.name), QString::number(window.width()), gujarati ? "gu" : "en"));
                    Navigator::instance().back();
                    QTRY_VERIFY(!Navigator::instance().topDialog());
                }
            }
        }
    }

    // While a document of the page is being made, "OK" neither closes the dialog nor asks the
    // service; once it is done, "OK" closes the dialog and starts the document.
    void okWaitsForTheDocumentInMaking_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("okButton");
        QTest::newRow("event pdf") << 0 << "pdfOk";
        QTest::newRow("customer pdf") << 1 << "pdfOk";
        QTest::newRow("manager sheet") << 2 << "pdfOk";
        QTest::newRow("table card") << 3 << "tableCardOk";
    }
    void okWaitsForTheDocumentInMaking() {
        QFETCH(int, which);
        QFETCH(QString, okButton);
        Rx<bool> &submitting = which == 0 || which == 3 ? Registry::put<custoEvtPdfcontroller>()->isSubmitting
                                                        : Registry::put<customerpdfcontroller>()->isSubmitting;
        submitting.set(true);
        openers()[which].open(m_host->screen, true);
        QWidget *dialog = Navigator::instance().topDialog();
        QVERIFY(dialog);
        QTest::mouseClick(dialog->findChild<QWidget *>(okButton), Qt::LeftButton);
        // A short wait for a closed dialog, a request or the overlay that would show the fault.
        QVERIFY(!QTest::qWaitFor(
            [&] {
                return Navigator::instance().topDialog() != dialog || !f.svc.requests().isEmpty() ||
                       loader().isLoading();
            },
            100));
        QCOMPARE(Navigator::instance().topDialog(), dialog);
        QCOMPARE(f.svc.requests().size(), 0);
        QVERIFY(!loader().isLoading());

        submitting.set(false);
        QTest::mouseClick(dialog->findChild<QWidget *>(okButton), Qt::LeftButton);
        QTRY_VERIFY(Navigator::instance().topDialog() != dialog);
        QTRY_VERIFY(f.svc.requests().size() > 0);
        QTRY_VERIFY_WITH_TIMEOUT(!loader().isLoading(), 20000);
        while (Navigator::instance().topDialog())
            Navigator::instance().back();
    }

    // A manager's "Two Columns" customer document fetches the detailed menu on its own client:
    // a service that stalls there ends the document after the time-out, and the next customer
    // document is made rather than waiting for the first.
    void aStalledDetailedMenuLetsTheNextDocumentStart() {
        storage().write(QStringLiteral("role"), QStringLiteral("manager"));
        ShortLimits limits(5000, 1500);
        const QString path = f.path("getcustomer_menu_detail");
        f.svc.on(path, FakeService::json(200, {{"status", true}}, 20000));
        auto controller = Registry::put<customerpdfcontroller>();
        controller->selectedTemplate.set(2);
        for (int attempt = 1; attempt <= 2; ++attempt) {
            showCustomerPdfDialog(m_host->screen, customer(true));
            QWidget *dialog = Navigator::instance().topDialog();
            QVERIFY(dialog);
            QTest::mouseClick(dialog->findChild<QWidget *>("pdfOk"), Qt::LeftButton);
            QTRY_VERIFY(Navigator::instance().topDialog() != dialog);
            QTRY_COMPARE(f.svc.count(path), attempt);
            QTRY_VERIFY_WITH_TIMEOUT(!loader().isLoading() && !controller->isSubmitting(), 15000);
            // Nothing came: the user is told there was nothing to print.
            QTRY_VERIFY(Navigator::instance().topDialog() &&
                        Navigator::instance().topDialog()->objectName() == QStringLiteral("errorDialog"));
            Navigator::instance().back();
            QTRY_VERIFY(!Navigator::instance().topDialog());
        }
    }

    // The customer's menus refused in the service's words (too many for one answer): those words
    // are told, and no "No data found" dialog follows, in every shape the dialog prints.
    void aRefusedCustomerMenuIsToldInTheServicesWords_data() {
        QTest::addColumn<int>("templateIndex");
        QTest::addColumn<QString>("operation");
        QTest::newRow("simple") << 0 << "getcustomer_menu_simple";
        QTest::newRow("with ingredients") << 1 << "getcustomer_menu_withing";
        QTest::newRow("two columns") << 2 << "getcustomer_menu_detail";
    }
    void aRefusedCustomerMenuIsToldInTheServicesWords() {
        QFETCH(int, templateIndex);
        QFETCH(QString, operation);
        const QString words = QStringLiteral(
            "The menus of the customer's 200 events hold too much for one answer: print the menu of each event on"
            " its own.");
        storage().write(QStringLiteral("role"), QStringLiteral("manager"));
        for (const char *read : {"getcustomer_menu_simple", "getcustomer_menu_withing", "getcustomer_menu_detail"})
            f.svc.on(f.path(read), FakeService::json(422, {{"status", false}, {"message", words}}));
        auto controller = Registry::put<customerpdfcontroller>();
        controller->selectedTemplate.set(templateIndex);
        showCustomerPdfDialog(m_host->screen, customer(true));
        QWidget *dialog = Navigator::instance().topDialog();
        QVERIFY(dialog);
        QTest::mouseClick(dialog->findChild<QWidget *>("pdfOk"), Qt::LeftButton);
        QTRY_COMPARE(f.svc.count(f.path(operation)), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!loader().isLoading() && !controller->isSubmitting(), 15000);
        QTRY_COMPARE(f.notices().texts(Notices::Kind::notice), QStringList{words});
        QVERIFY(!Navigator::instance().topDialog() ||
                Navigator::instance().topDialog()->objectName() != QStringLiteral("errorDialog"));
    }
};

ZESTIVA_TEST_MAIN(DocumentDialogsTest)
#include "tst_document_dialogs.moc"
