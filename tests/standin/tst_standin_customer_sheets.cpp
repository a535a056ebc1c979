// A customer's printed sheets from the stand-in's answers, printed through the real browser: the
// manager sheet names each dish's cook as the menu gives it and says when each labour row starts
// ("11-12-2026 08:00 PM"); the gala menu with details prints a dish without ingredients on a
// single line, with no empty ingredient line under it.

#include "documents/customer_menu.h"
#include "documents/gala_menu.h"
#include "documents/manager_sheet.h"
#include "documents/page_setup.h"
#include "pdf/pdf_tools.h"
#include "services/html_to_pdf.h"
#include "support/pdf_page_check.h"
#include "support/standin_session.h"
#include "support/test_env.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

const QString kMonth = QStringLiteral("2025-03");

// Where the words of `text` first stand one after the other: the page (1-based, 0 when
// nowhere) and the top of the first word.
QPair<int, double> placeOf(const QList<pdftest::PdfPage> &pages, const QString &text) {
    const QStringList wanted = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const QList<pdftest::PdfWord> &words = pages[p].words;
        for (qsizetype i = 0; i + wanted.size() <= words.size(); ++i) {
            bool all = true;
            for (qsizetype k = 0; k < wanted.size() && all; ++k)
                all = words[i + k].text == wanted[k];
            if (all)
                return {int(p + 1), words[i].box.top()};
        }
    }
    return {0, 0};
}

}  // namespace

class TestStandinCustomerSheets : public QObject {
    Q_OBJECT

    StandinSession m_s;
    QTemporaryDir m_tmp;

    QString print(const QString &html, const QString &name) {
        const QString pdf = pdftest::printThrough(pdftest::PdfPath::compact, html, PageSetup::a4(), m_tmp.path(), name);
        pdftest::keepPages(pdf, name, 3);
        return pdf;
    }

    // One value of the stand-in's own records.
    QVariant query(const QString &sql) const {
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("sheets"));
        QSqlQuery q(db);
        if (!q.exec(sql) || !q.next())
            return {};
        return q.value(0);
    }
    bool exec(const QString &sql) const {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("sheets")));
        return q.exec(sql);
    }

private slots:
    void initTestCase() {
        QVERIFY(m_tmp.isValid());
        QVERIFY(m_s.start({"--seed-month", kMonth}));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sheets"));
        db.setDatabaseName(m_s.dbPath());
        QVERIFY(db.open());
        HtmlToPdf::channel();
    }

    void cleanupTestCase() { QSqlDatabase::removeDatabase(QStringLiteral("sheets")); }

    // Each dish prints "(cook)" with the cook its menu row names; the labour TIME column shows the
    // row's date and start time once, "dd-MM-yyyy hh:mm AM".
    void managerSheetShowsCooksAndStartTimes() {
        const QString customer =
            query(QStringLiteral("SELECT m.customerid FROM eventmenu m JOIN eventlabour l ON l.eventid = m.eventid"
                                 " WHERE m.cook IS NOT NULL AND m.deleted_at IS NULL AND l.deleted_at IS NULL"
                                 " ORDER BY m.customerid LIMIT 1"))
                .toString();
        QVERIFY(!customer.isEmpty());
        const PlainResponse r = m_s.json(QStringLiteral("getmanagerpdfdata"), {{"cusid", customer}});
        QCOMPARE(r.statusCode, 200);
        const QJsonObject answer = r.json();

        // The cooks of the answer are the menu's.
        QStringList cooked;  // "dish (cook)" as printed
        for (const QJsonValue &e : answer.value("menu_event").toArray())
            for (const QJsonValue &d : e.toObject().value("menu_list").toArray()) {
                const QJsonObject dish = d.toObject();
                if (!dish.value("cook_eng").isNull())
                    cooked << dish.value("item_eng").toString() + " (" + dish.value("cook_eng").toString() + ")";
            }
        QVERIFY2(!cooked.isEmpty(), "dishes whose menu names a cook carry the cook's name");

        QStringList starts;
        static const QRegularExpression dateTime(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
        for (const QJsonValue &e : answer.value("labour_event").toArray())
            for (const QJsonValue &l : e.toObject().value("labour_list").toArray()) {
                const QString time = l.toObject().value("time").toString();
                QVERIFY2(dateTime.match(time).hasMatch(), qPrintable(time));
                starts << QLocale(QLocale::English)
                              .toString(QDateTime::fromString(time, "yyyy-MM-dd HH:mm:ss"), "dd-MM-yyyy hh:mm AP");
            }
        QVERIFY(!starts.isEmpty());

        manager::SheetOptions options;
        options.fontFamily = "sans-serif";
        const QString pdf = print(manager::composeManagerSheet(answer, options), QStringLiteral("manager-sheet"));
        const QString text = pdftest::text(pdf);
        for (const QString &dish : cooked)
            QVERIFY2(pdftest::shows(text, dish), qPrintable(dish));
        for (const QString &start : starts)
            QVERIFY2(pdftest::shows(text, start), qPrintable(start));
        QVERIFY(!text.contains(QStringLiteral("00:00:00")));
    }

    // A dish without ingredients is one line of the gala: the dish after it follows one line
    // (37 px) below, not two.
    void galaPrintsNoLineForMissingIngredients() {
        // A customer with one event whose first category (at the top of the event's first menu
        // page) has two dishes or more; its first two are left without ingredients.
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("sheets")));
        QStringList events;
        QVERIFY(
            q.exec(QStringLiteral("SELECT DISTINCT eventid FROM eventmenu WHERE deleted_at IS NULL ORDER BY eventid")));
        while (q.next())
            events << q.value(0).toString();
        QString event;
        QStringList dishes, ids;
        for (const QString &candidate : events) {
            QVERIFY(q.exec(QStringLiteral("SELECT i.id, i.name_eng, i.category FROM eventmenu m"
                                          " JOIN item i ON i.id = m.itemid JOIN category c ON c.id = i.category"
                                          " WHERE m.eventid = %1 AND m.deleted_at IS NULL"
                                          " ORDER BY c.sort, c.id, m.sort, m.id LIMIT 2")
                               .arg(candidate)));
            QStringList categories;
            dishes.clear();
            ids.clear();
            while (q.next()) {
                ids << q.value(0).toString();
                dishes << q.value(1).toString();
                categories << q.value(2).toString();
            }
            if (categories.size() == 2 && categories.first() == categories.last()) {
                event = candidate;
                break;
            }
        }
        QVERIFY2(!event.isEmpty(), "an event whose first category has two dishes");
        const QString customer =
            query(QStringLiteral("SELECT customerid FROM eventlist WHERE id = %1").arg(event)).toString();
        QVERIFY(exec(QStringLiteral("UPDATE eventlist SET deleted_at = '2025-01-01 00:00:00'"
                                    " WHERE customerid = %1 AND id <> %2")
                         .arg(customer, event)));
        QCOMPARE(dishes.size(), 2);
        QVERIFY(exec(QStringLiteral("UPDATE item SET ing_eng = NULL, ing_hin = '', ing_oth = NULL WHERE id IN (%1, %2)")
                         .arg(ids[0], ids[1])));

        const PlainResponse r = m_s.json(QStringLiteral("getcustomer_menu_detail"), {{"customerid", customer}});
        QCOMPARE(r.statusCode, 200);
        for (const QJsonValue &e : r.json().value("data").toArray())
            for (const QJsonValue &v : e.toObject().value("menu").toArray()) {
                const QJsonObject row = v.toObject();
                if (row.value("type") == QStringLiteral("ing"))
                    QVERIFY2(!row.value("ing_eng").toString().isEmpty(), "an ingredient row carries its text");
            }

        menu::MenuFrameOptions options;
        options.language = {QStringLiteral("0"), QStringLiteral("English")};
        options.fontFamily = "sans-serif";
        const QString pdf = print(menu::composeCustomerGalaMenu(menu::CustomerMenu::fromJson(r.json()), options, true),
                                  QStringLiteral("gala"));
        const QList<pdftest::PdfPage> pages = pdftest::readPdfPages(pdf);
        const auto first = placeOf(pages, dishes[0]), second = placeOf(pages, dishes[1]);
        QVERIFY2(first.first > 0 && second.first == first.first, qPrintable(dishes.join(", ")));
        // 37 px are 27.75 points; an empty ingredient line would double the step.
        QVERIFY2(qAbs(second.second - first.second - 27.75) < 3,
                 qPrintable(QString::number(second.second - first.second)));
    }
};

ZESTIVA_TEST_MAIN(TestStandinCustomerSheets)
#include "tst_standin_customer_sheets.moc"
