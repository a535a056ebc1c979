// The reports through the real application against the real stand-in: the demo sign-in, then
// the drawer's REPORT entries. The event report prints the stand-in's events of this month and
// next (the same customers and venues that the day lists show); the menu, cook and labour reports
// print from their screens, and the two recipe reports from the drawer's language dialogs.

#include "../pdf/pdf_tools.h"
#include "app.h"
#include "platform/clock.h"
#include "support/scripted_desktop.h"
#include "platform/navigator.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "services/api_service.h"
#include "support/e2e_walk.h"
#include "support/test_env.h"
#include "views/pages/Report/ls_confirm_not_menu.h"
#include "views/pages/Report/ls_cook_report.h"
#include "views/pages/Report/ls_event_report.h"
#include "views/pages/Report/ls_labour_report.h"
#include "views/themes/app_bar.h"
#include "views/themes/recipe_report_dialog.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/global_type_ahead.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoroTask>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

class TestE2eReports : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_stage.start(); }
    void init() {
        m_stage.prepare();
        auto desktop = std::make_unique<ScriptedDesktop>();
        m_desktop = desktop.get();
        Desktop::install(std::move(desktop));
    }
    void cleanup() { Desktop::install(nullptr); }

    void everyReportPrintsFromTheDrawer() {
        MyApp root;
        QVERIFY(walk::signInWithDemo(root, QSize(1100, 760)));
        QTRY_VERIFY_WITH_TIMEOUT(!storage().readText("horizontalimage").isEmpty(), 10000);

        // EVENT REPORT: the default range starts now and runs a month; the stand-in's events of
        // the rest of this month are in it.
        openEntry("drawer_EVENT_REPORT");
        QTRY_COMPARE(Navigator::instance().topScreen()->objectName(), QString("LSEventReport"));
        auto *events = static_cast<LSEventReport *>(Navigator::instance().topScreen());
        events->controller().fromDate = QDateTime(QDate(Clock::today().year(), Clock::today().month(), 1), QTime(0, 0));
        const QString eventPdf = save(events, "events.pdf", "Event-report.pdf");
        const QString text = pdftest::text(eventPdf);
        QVERIFY(text.contains("Event Report"));
        for (const char *name : {"Ramesh Patel", "Priya Desai", "Shanti Party Plot"})
            QVERIFY2(text.contains(QString::fromUtf8(name)), name);
        QVERIFY(pdftest::pageSizes(eventPdf).size() >= 2);
        QVERIFY(walk::goBack());

        // MENU REPORT with "Confirm": only confirmed menus (Priya Desai's wedding on the 8th is
        // confirmed, Hetal Parikh's engagement is not).
        openEntry("drawer_MENU_REPORT");
        QTRY_COMPARE(Navigator::instance().topScreen()->objectName(), QString("LSConfirmNotMenu"));
        auto *menu = static_cast<LSConfirmNotMenu *>(Navigator::instance().topScreen());
        menu->controller().fromDate = firstOfMonth();
        menu->controller().selectedType = 1;
        const QString menuText = pdftest::text(save(menu, "menu.pdf", "Menu-report.pdf"));
        QVERIFY(menuText.contains("Menu Report"));
        QVERIFY(menuText.contains("Priya Desai"));
        QVERIFY(!menuText.contains("Hetal Parikh"));
        QVERIFY(walk::goBack());

        // COOK REPORT: the first cook of the list.
        openEntry("drawer_COOK_REPORT");
        QTRY_COMPARE(Navigator::instance().topScreen()->objectName(), QString("LSCookReport"));
        auto *cook = static_cast<LSCookReport *>(Navigator::instance().topScreen());
        cook->controller().fromDate = firstOfMonth();
        chooseFirst(cook->findChild<TypeAheadBase *>("cookField"));
        QVERIFY(pdftest::text(save(cook, "cook.pdf", "Cook-report.pdf")).contains("Cook Report"));
        QVERIFY(walk::goBack());

        // LABOUR REPORT: the first agency.
        openEntry("drawer_LABOUR_REPORT");
        QTRY_COMPARE(Navigator::instance().topScreen()->objectName(), QString("LSLabourReport"));
        auto *labour = static_cast<LSLabourReport *>(Navigator::instance().topScreen());
        labour->controller().fromDate = firstOfMonth();
        chooseFirst(labour->findChild<TypeAheadBase *>("labourField"));
        const QString labourText = pdftest::text(save(labour, "labour.pdf", "Labour-report.pdf"));
        QVERIFY(labourText.contains("Labour Report"));
        QVERIFY(labourText.contains("Waiter"));
        QVERIFY2(labourText.contains("12 (11)"), qPrintable(labourText.left(600)));
        QVERIFY(walk::goBack());

        // The recipe reports from their dialogs.
        for (const auto &[entry, file] : {std::pair{"drawer_RECEPE_NOT_ADDED", "Without-recipe-report.pdf"},
                                          std::pair{"drawer_ITEMS_RECIPE_LIST", "Recipe(Items).pdf"}}) {
            openEntry(entry);
            QTRY_VERIFY(qobject_cast<RecipeReportDialog *>(Navigator::instance().topDialog()));
            auto *dialog = qobject_cast<RecipeReportDialog *>(Navigator::instance().topDialog());
            const QString path = m_out.filePath(QString::fromLatin1(file));
            m_desktop->saveAnswers << path;
            walk::click(dialog->findChild<QAbstractButton *>("recipeOk"));
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), 30000);
            QVERIFY(m_desktop->asked.contains(QString::fromLatin1(file)));
            walk::click(dialog->findChild<QAbstractButton *>("recipeCancel"));
            QTRY_COMPARE(Navigator::instance().dialogCount(), 0);
        }
        QVERIFY(pdftest::text(m_out.filePath("Without-recipe-report.pdf")).contains("Recipe Not Added Report"));
    }

private:
    static QDateTime firstOfMonth() {
        return QDateTime(QDate(Clock::today().year(), Clock::today().month(), 1), QTime(0, 0));
    }

    // Opens the drawer of the dashboard, expands REPORT and chooses `name`.
    void openEntry(const char *name) {
        QWidget *top = Navigator::instance().topScreen();
        if (top->objectName() != "Dashboard") {
            QVERIFY(walk::goBack());
            top = Navigator::instance().topScreen();
        }
        walk::click(top->findChild<AppBar *>()->leadingButton());
        auto *host = top->findChild<DrawerHost *>();
        QTRY_VERIFY(host && host->drawer() && host->drawer()->x() == 0);
        auto *group = host->drawer()->findChild<QAbstractButton *>("drawer_REPORT");
        auto *entry = host->drawer()->findChild<QAbstractButton *>(QString::fromLatin1(name));
        QVERIFY(group && entry);
        if (!entry->isVisible())
            walk::click(group);
        QTRY_VERIFY(entry->isVisible());
        walk::click(entry);
    }

    void chooseFirst(TypeAheadBase *field) {
        QVERIFY(field);
        field->openList();
        QTRY_VERIFY_WITH_TIMEOUT(field->rowCount() > 0, 10000);
        field->chooseRow(0);
    }

    // SUBMIT on `screen` with the save dialog answered; gives the saved file.
    QString save(ReportScreen *screen, const QString &name, const QString &suggested) {
        const QString path = m_out.filePath(name);
        m_desktop->saveAnswers << path;
        QCoro::waitFor(screen->submit());
        [&] { QVERIFY2(m_desktop->asked.contains(suggested), qPrintable(suggested)); }();
        [&] { QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), 30000); }();
        return path;
    }

    walk::Stage m_stage;
    QTemporaryDir m_out;
    ScriptedDesktop *m_desktop = nullptr;
};

ZESTIVA_TEST_MAIN(TestE2eReports)
#include "tst_e2e_reports.moc"
