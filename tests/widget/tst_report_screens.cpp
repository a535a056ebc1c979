// The report screens driven through their widgets against the fake service: the event report's
// SUBMIT saves a landscape PDF through the real browser (the wide window's save dialog) and opens
// the viewer on a narrow window; the cook and labour screens refuse SUBMIT without an agency and
// offer the agencies in their lists; the menu screen's type choice; every screen's controller
// goes with the screen; the drawer's recipe dialog prints and stays open; a failed or refused read
// of a report or of the items with their recipes is told in its own words, never as "No Data Found".
//
// ZESTIVA_SHOTS=<folder> also writes pictures of the screens (wide and narrow, English and
// Gujarati) and of the report's pages there.

#include "../pdf/pdf_tools.h"
#include "support/pdf_page_check.h"
#include "support/shots.h"
#include "controllers/report/recipe_report_controllers.h"
#include "platform/clock.h"
#include "support/scripted_desktop.h"
#include "platform/navigator.h"
#include "platform/store.h"
#include "platform/translator.h"
#include "support/signed_in.h"
#include "views/pages/Report/ls_confirm_not_menu.h"
#include "views/pages/Report/ls_cook_report.h"
#include "views/pages/Report/ls_event_report.h"
#include "views/pages/Report/ls_labour_report.h"
#include "views/themes/recipe_report_dialog.h"
#include "views/widget/global_date_picker.h"
#include "views/widget/global_radio_button.h"
#include "views/widget/global_type_ahead.h"
#include "views/widget/generate_pdf.h"
#include "views/widget/snackbar.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QJsonArray>
#include <QPushButton>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

QJsonObject eventRow(int n) {
    return {{"event_date", QStringLiteral("2025-02-%1").arg(1 + n / 10, 2, 10, QLatin1Char('0'))},
            {"event_time", "19:00:00"},
            {"event_name_eng", QStringLiteral("Reception %1").arg(n)},
            {"customer_name_eng", "Kiran Mehta"},
            {"contact", "9825000000"},
            {"venue", "Hotel Grand, Surat"},
            {"booked_dish", 400},
            {"final_dish", 0},
            {"menu_confirm", 1}};
}

}  // namespace

class TestReportScreens : public QObject {
    Q_OBJECT

    SignedIn f;
    ScriptedDesktop *m_desktop = nullptr;
    std::unique_ptr<QTemporaryDir> m_out;
    QStringList m_pdfNotices;

    template <typename S>
    S *open(QSize size = QSize(1000, 700)) {
        f.host()->resize(size);
        f.host()->show();
        if (Navigator::instance().depth() == 0)  // the screen the report opens over
            Navigator::instance().offAll(new QWidget);
        auto *screen = new S();
        Navigator::instance().push(screen);
        screen->ensureBuilt();
        drainEvents();
        return screen;
    }

    void grab(QWidget *screen, const QString &name) { shots::save(screen->window(), name); }

private slots:
    void init() {
        f.start();
        Clock::fixNow(QDateTime(QDate(2025, 2, 3), QTime(10, 0)));
        auto desktop = std::make_unique<ScriptedDesktop>();
        m_desktop = desktop.get();
        Desktop::install(std::move(desktop));
        m_out = std::make_unique<QTemporaryDir>();
        m_pdfNotices.clear();
        PdfNotices::setCapture([this](const QString &n) { m_pdfNotices << n; });
        f.svc.on("/pics/landscape.png", FakeService::file("png", "image/png"));
        storage().write("horizontalimage", f.svc.url("/pics/landscape.png"));
        storage().write("reportimage", f.svc.url("/pics/landscape.png"));
        storage().write("language", QString::fromUtf8("ગુજરાતી"));
    }
    void cleanup() {
        PdfNotices::setCapture({});
        Desktop::install(nullptr);
        Clock::fixNow(QDateTime());
        f.stop();
    }

    // SUBMIT on a wide window: the save dialog offers "Event-report.pdf", and the file holds a
    // landscape cover and two pages with the 26 events.
    void eventReportSavesLandscapePdf() {
        QJsonArray rows;
        for (int i = 1; i <= 26; ++i)
            rows.append(eventRow(i));
        f.svc.on(f.path("eventreport"), FakeService::json(200, {{"data", rows}}));
        auto *screen = open<LSEventReport>();
        QCOMPARE(screen->findChild<GlobalDatePicker *>("fromDateField")->valueText(), QString("3/2/2025"));
        QVERIFY(screen->findChild<GlobalDatePicker *>("toDateField")->valueText().contains("3/3/2025"));
        grab(screen, "event_report_wide_en");

        // The third language entry: the Gujarati fields and labels.
        auto *languages = screen->findChild<GlobalRadioButton *>("languageChoice");
        QCOMPARE(languages->options(), (QStringList{"English", "हिंदी", "ગુજરાતી"}));
        languages->radio(2)->click();
        QCOMPARE(screen->controller().selectedLanguage(), 2);
        QCOMPARE(languages->selected(), QString("ગુજરાતી"));
        languages->radio(0)->click();

        const QString path = m_out->filePath("events.pdf");
        m_desktop->saveAnswers << path;
        QCoro::waitFor(screen->submit());
        QVERIFY(m_desktop->asked.contains("Event-report.pdf"));
        QCOMPARE(m_pdfNotices, QStringList{QStringLiteral("✅ PDF saved at: ") + path});
        const auto sizes = pdftest::pageSizes(path);
        QCOMPARE(sizes.size(), 3);
        QVERIFY(pdftest::samePoints(sizes.at(1), QSizeF(842, 595)));
        const QString text = pdftest::text(path);
        QVERIFY(text.contains("Event Report"));
        QVERIFY(text.contains("Reception 1"));
        QVERIFY(text.contains("Reception 26"));
        QVERIFY(text.contains("07:00 PM"));
        pdftest::keepPages(path, "event_report", pdftest::kEveryPage);

        // Closing the screen removes its controller.
        QVERIFY(Registry::isRegistered<EventReportcontroller>());
        Navigator::instance().remove(screen);
        QTRY_VERIFY(!Registry::isRegistered<EventReportcontroller>());
    }

    // A narrow window: no dialog, the PDF viewer opens; a failed read says why, never "No Data
    // Found".
    void narrowWindowOpensTheViewerAndFailuresSayWhy() {
        f.svc.on(f.path("eventreport"), FakeService::json(200, {{"data", QJsonArray{eventRow(1)}}}));
        auto *screen = open<LSEventReport>(QSize(420, 760));
        grab(screen, "event_report_narrow_en");
        QCoro::waitFor(screen->submit());
        QVERIFY(m_desktop->asked.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(Navigator::instance().routeNames().contains("Globalviewpdf"), 10000);

        f.svc.on(f.path("eventreport"), FakeService::json(500, {}));
        Navigator::instance().back();
        auto *area = new NoticeArea(f.host());
        area->show();
        QStringList shown;
        connect(area, &NoticeArea::noticeShown, area, [&shown](const QString &m) { shown << m; });
        QCoro::waitFor(screen->submit());
        QCOMPARE(f.notices().texts(Notices::Kind::notice), QStringList{"Network error. Please try again."});
        QCOMPARE(shown, QStringList{"Network error. Please try again."});
        QCOMPARE(area->pending(), 0);  // no "No Data Found" after it
        delete area;
    }

    // A report the service refuses (a range too full for one answer, the items with their
    // recipes) is told in the service's own words, and "No Data Found" does not follow; a report
    // that ends with nothing after a read that succeeded (no background picture stored) still
    // says "No Data Found".
    void aRefusedReportIsToldInTheServicesWords() {
        const QString tooMuch = QStringLiteral(
            "The report from 03-02-2025 to 03-03-2025 holds too much for one answer: choose a shorter range.");
        f.svc.on(f.path("eventreport"), FakeService::json(422, {{"status", false}, {"message", tooMuch}}));
        auto *screen = open<LSEventReport>();
        auto *area = new NoticeArea(f.host());
        area->show();
        QStringList shown;
        connect(area, &NoticeArea::noticeShown, area, [&shown](const QString &m) { shown << m; });
        QCoro::waitFor(screen->submit());
        QCOMPARE(f.notices().texts(Notices::Kind::notice), QStringList{tooMuch});
        QCOMPARE(shown, QStringList{tooMuch});
        QCOMPARE(area->pending(), 0);  // no "No Data Found" after it
        QVERIFY(m_desktop->asked.isEmpty());

        const QString recipes = QStringLiteral(
            "The recipes of the 38 items that have one hold too much for one answer: open the recipe of each item on"
            " its own.");
        f.svc.on(f.path("getitemswithrecipe"), FakeService::json(422, {{"status", false}, {"message", recipes}}));
        showRadioDialogrecepeGetitem(f.host());
        auto *dialog = qobject_cast<RecipeReportDialog *>(Navigator::instance().topDialog());
        QVERIFY(dialog);
        QCoro::waitFor(dialog->runReport());
        QCOMPARE(f.notices().texts(Notices::Kind::notice), (QStringList{tooMuch, recipes}));
        QTRY_COMPARE_WITH_TIMEOUT(shown, (QStringList{tooMuch, recipes}), 15000);
        QCOMPARE(area->pending(), 0);
        dialog->findChild<QAbstractButton *>("recipeCancel")->click();

        storage().write("horizontalimage", QJsonValue());
        f.svc.on(f.path("eventreport"), FakeService::json(200, {{"data", QJsonArray{eventRow(1)}}}));
        QCoro::waitFor(screen->submit());
        QTRY_COMPARE_WITH_TIMEOUT(shown, (QStringList{tooMuch, recipes, trKey(QStringLiteral("No Data Found"))}),
                                  15000);
        QCOMPARE(f.notices().texts(Notices::Kind::notice).size(), 2);
        delete area;
    }

    // A report whose rows come as something else than a list is an answer that can't be read: it
    // is told so, once, and not as a report without data.
    void aReportWhoseRowsAreNoListIsToldUnreadable() {
        auto *screen = open<LSEventReport>();
        auto *area = new NoticeArea(f.host());
        area->show();
        QStringList shown;
        connect(area, &NoticeArea::noticeShown, area, [&shown](const QString &m) { shown << m; });
        const QStringList before = f.notices().texts(Notices::Kind::notice);
        for (const QJsonValue &rows : {QJsonValue(QJsonObject{{"0", eventRow(1)}}), QJsonValue("none")}) {
            f.svc.on(f.path("eventreport"), FakeService::json(200, {{"data", rows}}));
            QCoro::waitFor(screen->submit());
        }
        const QStringList told = f.notices().texts(Notices::Kind::notice).mid(before.size());
        QCOMPARE(told.size(), 2);
        for (const QString &t : told)
            QVERIFY2(!t.isEmpty() && t != trKey(QStringLiteral("No Data Found")), qPrintable(t));
        QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 2, 15000);
        QVERIFY(!shown.contains(trKey(QStringLiteral("No Data Found"))));
        QVERIFY(m_desktop->asked.isEmpty());
        delete area;
    }

    void cookScreenNeedsACook() {
        const QJsonArray cooks{QJsonObject{{"id", 1}, {"name_eng", "Maharaj Rameshbhai"}},
                               QJsonObject{{"id", 2}, {"name_eng", "Annapurna Caterers"}}};
        f.svc.on(f.path("getallcook"), FakeService::json(200, {{"status", true}, {"cook", cooks}}));
        f.svc.on(f.path("cookEvents"), FakeService::json(200, {{"data", QJsonArray{}}}));
        auto *screen = open<LSCookReport>();
        QCoro::waitFor(screen->submit());
        QCOMPARE(f.notices().texts(Notices::Kind::notice), QStringList{"Please Select Cook"});
        QCOMPARE(f.svc.count(f.path("cookEvents")), 0);

        auto *field = screen->findChild<TypeAheadBase *>("cookField");
        QVERIFY(field && field->isReadOnly());
        field->openList();
        QTRY_COMPARE(field->rowCount(), 2);
        grab(screen, "cook_report_list_en");
        field->chooseRow(1);
        QCOMPARE(screen->controller().cookController(), QString("Annapurna Caterers"));
        m_desktop->saveAnswers << m_out->filePath("cook.pdf");
        QCoro::waitFor(screen->submit());
        QCOMPARE(f.svc.requests(f.path("cookEvents")).first().form.value("cook"), QString("2"));
        QTRY_COMPARE_WITH_TIMEOUT(pdftest::pageSizes(m_out->filePath("cook.pdf")).size(), 1, 10000);
    }

    void labourScreenNeedsAnAgency() {
        f.svc.on(
            f.path("getalllabour"),
            FakeService::json(200, {{"labour", QJsonArray{QJsonObject{{"id", 5}, {"name_eng", "Om Sai Manpower"}}}}}));
        f.svc.on(f.path("getlaboursummary"), FakeService::json(200, {{"data", QJsonArray{}}}));
        auto *screen = open<LSLabourReport>();
        QCOMPARE(screen->findChild<QAbstractButton *>("submitButton")->text(), QString("VIEW REPORT"));
        QCoro::waitFor(screen->submit());
        QCOMPARE(f.notices().texts(Notices::Kind::notice), QStringList{"Please Select Labour"});
        auto *field = screen->findChild<TypeAheadBase *>("labourField");
        field->openList();
        QTRY_COMPARE(field->rowCount(), 1);
        field->chooseRow(0);
        QCOMPARE(screen->controller().selectedLabour->id.toInt(), 5);
    }

    // A cook's or an agency's name too long for its row in the picker's list, or for the field
    // once chosen, ends with an ellipsis, not cut mid-letter, and shows whole when hovered.
    void longNamesInThePickersEndWithAnEllipsis() {
        const QString name = QStringLiteral(
            "Shree Annapurna Maharaj Rameshbhai Jethalal Trivedi Caterers and "
            "Manpower Suppliers of Maninagar, Ahmedabad");
        const QJsonArray people{QJsonObject{{"id", 1}, {"name_eng", name}}};
        f.svc.on(f.path("getallcook"), FakeService::json(200, {{"status", true}, {"cook", people}}));
        f.svc.on(f.path("getalllabour"), FakeService::json(200, {{"labour", people}}));
        const QList<std::pair<std::function<QWidget *()>, QString>> pickers{
            {[this] { return open<LSCookReport>(QSize(420, 760)); }, "cookField"},
            {[this] { return open<LSLabourReport>(QSize(420, 760)); }, "labourField"}};
        for (const auto &[openScreen, fieldName] : pickers) {
            QWidget *screen = openScreen();
            auto *field = screen->findChild<TypeAheadBase *>(fieldName);
            QVERIFY(field);
            field->openList();
            QTRY_COMPARE(field->rowCount(), 1);
            drainEvents();
            QWidget *row = field->row(0);
            auto *label = qobject_cast<QLabel *>(row) ? qobject_cast<QLabel *>(row) : row->findChild<QLabel *>();
            QVERIFY(label);
            QVERIFY(label->fontMetrics().horizontalAdvance(name) > label->contentsRect().width());
            const QString cut = clippedWidgets(row->parentWidget()).join('\n');
            QVERIFY2(!cut.contains(name), qPrintable(fieldName + ": " + cut));
            grab(screen, fieldName + "_long_name");
            QCOMPARE(hoverText(label), name);
            // Chosen, the field shows the name's start with an ellipsis, and the whole on hover.
            field->chooseRow(0);
            drainEvents();
            QCOMPARE(field->input()->text(), name);
            grab(screen, fieldName + "_long_name_chosen");
            QCOMPARE(hoverText(field->input()), name);
            Navigator::instance().remove(screen);
            drainEvents();
        }
    }

    void menuScreenTypeChoice() {
        auto *screen = open<LSConfirmNotMenu>(QSize(420, 900));
        auto *types = screen->findChild<GlobalRadioButton *>("typeChoice");
        QVERIFY(types);
        QCOMPARE(types->options(), (QStringList{"All", "Confirm", "Not Confrim"}));
        types->radio(2)->click();
        QCOMPARE(screen->controller().selectedType(), 2);
        QCOMPARE(types->selected(), QString("Not Confrim"));
        grab(screen, "menu_report_narrow_en");
        Translator::instance().updateLocale("gu", "IN");
        Navigator::instance().rebuildAll();
        grab(Navigator::instance().topScreen(), "menu_report_narrow_gu");
        f.host()->resize(1000, 700);
        grab(Navigator::instance().topScreen(), "menu_report_wide_gu");
    }

    // The recipe dialog: OK prints and leaves the dialog open; the language chosen stays.
    void recipeDialogPrintsAndStaysOpen() {
        f.host()->show();
        f.svc.on(f.path("recepinotaddedreport"),
                 FakeService::json(
                     200, {{"data", QJsonArray{QJsonObject{{"name_eng", "Kaju Katli"}, {"cat_eng", "Sweets"}}}}}));
        showRadioDialogrecepenotadded(f.host());
        auto *dialog = qobject_cast<RecipeReportDialog *>(Navigator::instance().topDialog());
        QVERIFY(dialog);
        dialog->findChild<GlobalRadioButton *>("recipeLanguageChoice")->radio(2)->click();
        QCOMPARE(recepiNotaddcontroller()->selectedLanguage(), 2);
        grab(dialog, "recipe_dialog_en");
        recepiNotaddcontroller()->selectedLanguage = 0;
        m_desktop->saveAnswers << m_out->filePath("without.pdf");
        QCoro::waitFor(dialog->runReport());
        QVERIFY(m_desktop->asked.contains("Without-recipe-report.pdf"));
        QVERIFY(pdftest::text(m_out->filePath("without.pdf")).contains("Kaju Katli"));
        QCOMPARE(Navigator::instance().topDialog(), dialog);
        dialog->findChild<QAbstractButton *>("recipeCancel")->click();
        QCOMPARE(Navigator::instance().dialogCount(), 0);
    }
};

#include "support/test_env.h"
ZESTIVA_TEST_MAIN(TestReportScreens)
#include "tst_report_screens.moc"
