// The customer-wide documents as composed text: the simple menus of several events one after
// another (each with its own page start, header and line count), the header labels per language
// code, names that fall back to English, and the manager sheet's rows, labels and page breaks.

#include "documents/customer_menu.h"
#include "documents/manager_sheet.h"
#include "documents/text_fit.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace zestiva;
using namespace zestiva::menu;

namespace {

QJsonObject eventRecord(const QString &name, const QString &hin = {}) {
    QJsonObject e{
        {"cus_eng", "Asha Patel"},  {"cus_oth", "આશા પટેલ"}, {"evt_eng", name},    {"event_date", "2026-12-20"},
        {"event_time", "19:30:00"}, {"venue", "Town Hall"}, {"booked_dish", 120}, {"rate", 450}};
    if (!hin.isEmpty())
        e.insert("evt_hin", hin);
    return e;
}

QJsonObject dish(const QString &eng, const QJsonValue &hin = QJsonValue::Undefined) {
    QJsonObject r{{"type", "item"}, {"item_eng", eng}};
    if (!hin.isUndefined())
        r.insert("item_hin", hin);
    return r;
}

QJsonArray dishes(const QString &prefix, int count) {
    QJsonArray rows;
    for (int i = 1; i <= count; ++i)
        rows.append(dish(QStringLiteral("%1%2").arg(prefix).arg(i)));
    return rows;
}

QJsonObject answer(const QList<std::pair<QJsonObject, QJsonArray>> &groups) {
    QJsonArray data;
    for (const auto &[e, rows] : groups)
        data.append(QJsonObject{{"event", e}, {"menu", rows}});
    return {{"data", data}};
}

MenuFrameOptions options(const QString &language) {
    MenuFrameOptions o;
    o.language = MenuLanguage{language, QStringLiteral("ગુજરાતી")};
    o.notes.text = QStringLiteral("Thank you");
    return o;
}

// The body as pages of tokens: "B" blank line, "E:<event name>" a header block's event value,
// "<name>" a dish. The cover and end pages are left out.
QList<QStringList> pages(const QString &html) {
    QList<QStringList> out;
    static const QRegularExpression token(
        QStringLiteral("(page-break-before: always)|class=\"blank-line\"|<li[^>]*>([^<]*)</li>|Event :</b> ([^<]*)<"));
    for (auto it = token.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty())
            out << QStringList();
        else if (m.captured(0) == QLatin1String("class=\"blank-line\""))
            out.last() << QStringLiteral("B");
        else if (!m.captured(2).isEmpty())
            out.last() << m.captured(2);
        else
            out.last() << QStringLiteral("E:") + m.captured(3);
    }
    out.removeLast();  // the end page
    return out;
}

QString sheet(const QJsonObject &answer, int language = 0) {
    manager::SheetOptions o;
    o.language = language;
    return manager::composeManagerSheet(answer, o);
}

int count(const QString &text, const QString &what) { return int(text.count(what)); }

}  // namespace

class TestCustomerDocuments : public QObject {
    Q_OBJECT

private slots:
    // The second event opens a new page with three blank lines and its header, and its line
    // count restarts: 24 dishes in each event break before the 24th in both.
    void severalEventsBreakEachOnItsOwnCount() {
        const CustomerMenu menu = CustomerMenu::fromJson(
            answer({{eventRecord("Wedding"), dishes("A", 24)}, {eventRecord("Reception"), dishes("B", 24)}}));
        const QList<QStringList> p = pages(composeCustomerSimpleMenu(menu, options("0")));
        QCOMPARE(p.size(), 4);
        QCOMPARE(p[0].mid(0, 4), (QStringList{"B", "B", "B", "E:Wedding"}));
        QCOMPARE(p[0].size(), 4 + 23);
        QCOMPARE(p[0].last(), QStringLiteral("A23"));
        QCOMPARE(p[1], (QStringList{"B", "B", "B", "A24"}));
        QCOMPARE(p[2].mid(0, 5), (QStringList{"B", "B", "B", "E:Reception", "B1"}));
        QCOMPARE(p[2].size(), 4 + 23);
        QCOMPARE(p[3], (QStringList{"B", "B", "B", "B24"}));
    }

    void eventWithoutRowsAndNoEvents() {
        const CustomerMenu menu =
            CustomerMenu::fromJson(answer({{eventRecord("Haldi"), {}}, {eventRecord("Wedding"), dishes("A", 1)}}));
        const QList<QStringList> p = pages(composeCustomerSimpleMenu(menu, options("0")));
        QCOMPARE(p.size(), 2);
        QCOMPARE(p[0], (QStringList{"B", "B", "B", "E:Haldi"}));
        QCOMPARE(p[1], (QStringList{"B", "B", "B", "E:Wedding", "A1"}));
        QVERIFY(composeCustomerSimpleMenu(CustomerMenu::fromJson(answer({})), options("0")).isEmpty());
    }

    void labelsPerLanguageCode_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("nameLabel");
        QTest::newRow("English") << "0"
                                 << "Name :";
        QTest::newRow("Hindi") << "1"
                               << "नाम :";
        QTest::newRow("third language") << "2" << HeaderLabels::of(MenuLanguage{"2", "ગુજરાતી"}).name;
        QTest::newRow("other code: no header") << "7" << QString();
    }
    void labelsPerLanguageCode() {
        QFETCH(QString, code);
        QFETCH(QString, nameLabel);
        const CustomerMenu menu = CustomerMenu::fromJson(
            answer({{eventRecord("Wedding"), dishes("A", 2)}, {eventRecord("Reception"), dishes("B", 2)}}));
        const QString html = composeCustomerSimpleMenu(menu, options(code));
        if (nameLabel.isEmpty()) {
            QVERIFY(!html.contains("class=\"header\""));
            return;
        }
        // Both events carry the header in the chosen language.
        QCOMPARE(count(html, nameLabel + QStringLiteral("</b>")), 2);
    }

    // A Hindi or third-language name that is missing or blank prints the English one: dishes,
    // the customer and the event.
    void namesFallBackToEnglish() {
        QJsonArray rows{QJsonObject{{"type", "CATEGORY"}, {"cat_eng", "Sweets"}, {"cat_hin", "मिठाई"}},
                        dish("Jalebi", "जलेबी"), dish("Rasgulla"), dish("Barfi", "  "), dish("Ladoo", QJsonValue())};
        const CustomerMenu menu =
            CustomerMenu::fromJson(answer({{eventRecord("Wedding", "शादी"), rows}, {eventRecord("Reception"), rows}}));
        const QString hindi = composeCustomerSimpleMenu(menu, options("1"));
        for (const char *shown : {"मिठाई", "जलेबी", "Rasgulla", "Barfi", "Ladoo", "शादी", "Reception", "Asha Patel"})
            QVERIFY2(hindi.contains(QString::fromUtf8(shown)), shown);
        const QString gujarati = composeCustomerSimpleMenu(menu, options("2"));
        for (const char *shown : {"Sweets", "Jalebi", "Wedding", "આશા પટેલ"})
            QVERIFY2(gujarati.contains(QString::fromUtf8(shown)), shown);
    }

    // Seven dishes give four rows, the last with "-" for the missing dish and cook; the labels
    // and names follow the index.
    void managerSheetRowsAndLabels() {
        QJsonArray list;
        for (int i = 1; i <= 7; ++i)
            list.append(QJsonObject{{"item_eng", QStringLiteral("Dish%1").arg(i)},
                                    {"item_hin", i == 1 ? QStringLiteral("पनीर") : QString()},
                                    {"cook_eng", "Ramesh"}});
        const QJsonObject e{{"event_date", "2026-12-20"}, {"event_name_eng", "Wedding"}, {"event_time", "19:30:00"},
                            {"address", "Town Hall"},     {"menu_list", list},           {"cook_note", "Less oil"}};
        const QJsonObject a{{"customer", QJsonObject{{"name_eng", "Asha"}, {"name_hin", "आशा"}}},
                            {"menu_event", QJsonArray{e}},
                            {"labour_event", QJsonArray{e}}};
        const QString en = sheet(a, 0);
        QCOMPARE(count(en, "class=\"item-row\""), 4);
        // The cook's bracket never breaks from the dish's last word.
        QVERIFY(en.contains(QRegularExpression(
            "<span[^>]*>Dish7\\x{00A0}\\(Ramesh\\)</span><span></span><span[^>]*>-\\x{00A0}\\(-\\)</span>")));
        QVERIFY(en.contains("DATE : 20-12-2026") && en.contains("TIME : 07:30 PM") && en.contains("DISH : 0"));
        QVERIFY(en.contains("NOTE : Less oil"));
        // No labour: no labour section; dishes: the sign-off table, its dish cell empty.
        QVERIFY(!en.contains("class=\"labour-header\""));
        QCOMPARE(count(en, "class=\"data-row\""), 1);
        const QString hi = sheet(a, 1);
        QVERIFY(hi.contains(QStringLiteral("पनीर\u00A0(Ramesh)")) &&
                hi.contains(QStringLiteral("Dish2\u00A0(Ramesh)")) && hi.contains("आशा"));
        QVERIFY(hi.contains("डेट : ") && hi.contains("इवेंट : Wedding"));
        QVERIFY(sheet(a, 2).contains("તારીખ : ") && sheet(a, 5).contains("Asha"));
    }

    // The labour table's headings print at one size: the size the narrowest of them needs (a
    // cell's share is its width inside its padding), the Hindi serial heading as well, never
    // below the floor.
    void labourHeadingsShrinkOnlyAsNeeded() {
        const QJsonArray labour{QJsonObject{{"labourtype", "Waiter"}, {"qty", 4}, {"pqty", 3}}};
        const QString hi = sheet({{"labour_event", QJsonArray{QJsonObject{{"labour_list", labour}}}}}, 1);
        const QString header =
            hi.section(QStringLiteral("class=\"labour-header\""), 1).section(QStringLiteral("</div></div>"), 0, 0);
        QVERIFY2(header.contains(QStringLiteral(">क्रमांक<")), qPrintable(header.left(600)));
        static const QRegularExpression size(QStringLiteral("font-size: ([\\d.]+)px"));
        QSet<QString> sizes;
        for (auto it = size.globalMatch(header); it.hasNext();)
            sizes.insert(it.next().captured(1));
        QCOMPARE(sizes.size(), 1);
        QVERIFY2(sizes.begin()->toDouble() >= 12 * textfit::kFitFloor - 0.1, qPrintable(*sizes.begin()));
    }

    // 60 labour rows in one event: 24 on the first page, 25, then 11, each page with its header;
    // 26 events give the sign-off table a second page, 25 do not.
    void managerSheetPageBreaks() {
        QJsonArray labour;
        for (int i = 0; i < 60; ++i)
            labour.append(
                QJsonObject{{"labourtype", "Waiter"}, {"qty", 4}, {"pqty", 3}, {"time", "2026-12-20 18:00:00"}});
        QJsonArray labourEvents{QJsonObject{{"event_date", "2026-12-20"}, {"labour_list", labour}}};
        const QJsonObject menuEvent{{"menu_list", QJsonArray{QJsonObject{{"item_eng", "Dal"}}}}};
        const QString one = sheet({{"menu_event", QJsonArray{menuEvent}}, {"labour_event", labourEvents}});
        QCOMPARE(count(one, "class=\"labour-header\""), 3);
        QCOMPARE(count(one, "class=\"labour-row\""), 60);
        QVERIFY(one.contains("20-12-2026 06:00 PM") && one.contains(">-</div>"));
        const int second = int(one.indexOf("class=\"labour-header\"", one.indexOf("class=\"labour-header\"") + 1));
        QCOMPARE(count(one.left(second), "class=\"labour-row\""), 24);

        for (const int events : {25, 26}) {
            QJsonArray list;
            for (int i = 0; i < events; ++i)
                list.append(QJsonObject{{"event_name_eng", QStringLiteral("E%1").arg(i)}});
            const QString s = sheet({{"menu_event", QJsonArray{menuEvent}}, {"labour_event", list}});
            QCOMPARE(count(s, "class=\"data-row\""), events);
            QCOMPARE(count(s, "class=\"event-header-row\""), events == 25 ? 1 : 2);
        }
        // Without a dish in any menu event there is no sign-off table.
        QVERIFY(!sheet({{"labour_event", labourEvents}}).contains("class=\"event-header-row\""));
    }

    void formatTimeToAmPm() {
        QCOMPARE(manager::formatTimeToAmPm("07:05:00"), QStringLiteral("07:05 AM"));
        QCOMPARE(manager::formatTimeToAmPm("19:30:00"), QStringLiteral("07:30 PM"));
        QCOMPARE(manager::formatTimeToAmPm("7 pm"), QStringLiteral("7 pm"));
    }
};

ZESTIVA_TEST_MAIN(TestCustomerDocuments)
#include "tst_customer_documents.moc"
