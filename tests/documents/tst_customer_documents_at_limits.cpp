// The manager sheet and the customer gala menu with their free texts at the longest the service
// takes (venues, cook and labour notes of 2,000 characters, dishes and customer names of 150,
// cooks, agencies, labour kinds and event names of 100), in English, Hindi and Gujarati, printed
// by the real browser. Every long text is made of sentences that each open with a marker of its
// own ("C1.7"): every marker in the PDF's text layer means nothing was cut off or left out; the
// page check then finds each word inside the page picture's frame, off its ornaments and off
// every other word (a note printed over the next event shows as words on words). The gala's
// particulars keep under the cover's emblem. Also: the customer menus print an empty heading for
// a category without any name, where the one-event menus print "Default Category Name".

#include "Language/otherlanguage.h"
#include "documents/customer_menu_templates.h"
#include "documents/document_pages_fixture.h"
#include "documents/gala_menu.h"
#include "documents/manager_sheet.h"
#include "documents/text_fit.h"
#include "services/html_to_pdf.h"
#include "support/pdf_page_check.h"
#include "support/shots.h"
#include "support/test_env.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

using namespace zestiva;
using namespace zestiva::menu;

namespace {

// A text of exactly `length` characters in `script` (0 English, 1 Hindi, 2 Gujarati): sentences
// each opened by a marker (`tag` and its number), the markers added to *markers.
QString limitText(int script, const QString &tag, int length, QStringList *markers) {
    static const QString sentences[3] = {
        QStringLiteral("Keep the hot counter stocked and the serving spoons clean until the last guest has eaten."),
        QStringLiteral("आखिरी मेहमान के खाने तक गरम काउंटर भरा रखें और परोसने के चम्मच साफ रखें।"),
        QStringLiteral("છેલ્લા મહેમાન જમે ત્યાં સુધી ગરમ કાઉન્ટર ભરેલું રાખો અને પીરસવાના ચમચા સાફ રાખો.")};
    const QString &sentence = sentences[qBound(0, script, 2)];
    QString out;
    for (int n = 1;; ++n) {
        const QString marker = tag + QString::number(n);
        const QString lead = (out.isEmpty() ? QString() : QStringLiteral(" ")) + marker + u' ';
        if (out.size() + lead.size() + 1 > length)
            break;
        *markers << marker;
        out += lead + sentence.left(length - out.size() - lead.size());
    }
    return out.leftJustified(length, u'.');
}

// A venue of `length` characters of wide capitals, words of ten, a marker every fifth word: the
// most room a text of that length takes.
QString wideText(const QString &tag, int length, QStringList *markers) {
    QString out;
    for (int n = 1;; ++n) {
        const QString word = n % 5 == 1 ? tag + QString::number(n / 5 + 1) : QStringLiteral("WMWMWMWMWM");
        if (out.size() + 1 + word.size() > length)
            break;
        if (n % 5 == 1)
            *markers << word;
        out += (out.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    return out.leftJustified(length, u'W');
}

QString picked(int script, const QString &eng, const QString &hin, const QString &oth) {
    return script == 0 ? eng : script == 1 ? hin : oth;
}

// The markers a test expects, each with the number of times it prints.
using Expected = QHash<QString, int>;

void expect(Expected &expected, const QStringList &markers, int times) {
    for (const QString &m : markers)
        expected[m] += times;
}

// The manager sheet's answer with every text at its limit in `script`:
// - a wedding of 40 dishes (names of 72 to 150, cooks of 100, every fourth without a cook), a 2,000-character
//   venue and cook note, three labour rows (kinds and agencies of 100);
// - a reception of three dishes whose venue is 2,000 wide capitals (a labour row taller than a
//   page), a 2,000-character cook note and one labour row;
// - a haldi with a 300-character venue, a 2,000-character cook note (at a page's foot: it goes on
//   on the next page), 20 labour rows and a 2,000-character labour note.
QJsonObject managerAnswer(int script, Expected *expected, QStringList *dishNames) {
    const auto text = [script](const QString &tag, int length, QStringList *markers) {
        return limitText(script, tag, length, markers);
    };
    QStringList unused;
    // Dishes of 150 characters and shorter ones, two characters less each, so that in each script
    // some dish's last line ends near the cell's edge, where " (cook)" wraps.
    int dishes = 0;
    const auto dish = [&](const QString &tag, bool cook) {
        QStringList markers;
        const int length = 150 - 2 * (dishes++ % 40);
        QJsonObject d{{picked(script, "item_eng", "item_hin", "item_oth"), text(tag, length, &markers)}};
        if (script != 0)
            d.insert("item_eng", QStringLiteral("English name of %1").arg(tag));
        if (cook)
            d.insert(picked(script, "cook_eng", "cook_hin", "cook_oth"), text(QStringLiteral("K"), 100, &unused));
        expect(*expected, markers, 1);
        *dishNames << d.value(picked(script, "item_eng", "item_hin", "item_oth")).toString();
        return d;
    };
    const auto labourRows = [&](const QString &tag, int count) {
        QJsonArray rows;
        for (int i = 1; i <= count; ++i) {
            QStringList markers;
            rows.append(QJsonObject{{"labourtype", text(QStringLiteral("%1.%2.").arg(tag).arg(i), 100, &markers)},
                                    {"qty", 120},
                                    {"pqty", 118},
                                    {"time", "2026-12-11 18:00:00"},
                                    {picked(script, "lab_eng", "lab_hin", "lab_oth"), text("A", 100, &unused)}});
            expect(*expected, markers.mid(0, 1), 1);
        }
        return rows;
    };
    const auto event = [&](const QString &name, const QString &date) {
        return QJsonObject{
            {"event_date", date},
            {"event_time", "12:00:00"},
            {"booked_dish", 350},
            {picked(script, "event_name_eng", "event_name_hin", "event_name_oth"), text(name, 100, &unused)}};
    };
    QStringList venue1, venue2, venue3, markers;
    QJsonObject wedding = event(QStringLiteral("W"), "2026-12-11");
    wedding.insert("address", text(QStringLiteral("V1."), 2000, &venue1));
    QJsonArray weddingDishes;
    for (int i = 1; i <= 40; ++i)
        weddingDishes.append(dish(QStringLiteral("D1.%1.").arg(i), i % 4 != 0));
    wedding.insert("menu_list", weddingDishes);
    wedding.insert("cook_note", text(QStringLiteral("C1."), 2000, &markers));
    expect(*expected, markers, 1);
    wedding.insert("labour_list", labourRows(QStringLiteral("T1"), 3));
    wedding.insert("labour_note", QStringLiteral("Uniforms at 5 pm"));
    expect(*expected, venue1, 1 + 3);  // the menu's header and each labour row

    QJsonObject reception = event(QStringLiteral("R"), "2026-12-12");
    reception.insert("address", wideText(QStringLiteral("X"), 2000, &venue2));
    reception.insert("menu_list", QJsonArray{dish(QStringLiteral("D2.1."), true), dish(QStringLiteral("D2.2."), true),
                                             dish(QStringLiteral("D2.3."), true)});
    markers.clear();
    reception.insert("cook_note", text(QStringLiteral("C2."), 2000, &markers));
    expect(*expected, markers, 1);
    reception.insert("labour_list", labourRows(QStringLiteral("T2"), 1));
    expect(*expected, venue2, 1 + 1);

    QJsonObject haldi = event(QStringLiteral("H"), "2026-12-13");
    haldi.insert("address", text(QStringLiteral("V3."), 300, &venue3));
    haldi.insert("menu_list", QJsonArray{dish(QStringLiteral("D3.1."), true)});
    markers.clear();
    haldi.insert("cook_note", text(QStringLiteral("C3."), 2000, &markers));
    expect(*expected, markers, 1);
    haldi.insert("labour_list", labourRows(QStringLiteral("T3"), 20));
    markers.clear();
    haldi.insert("labour_note", text(QStringLiteral("L3."), 2000, &markers));
    expect(*expected, markers, 1);
    expect(*expected, venue3, 1 + 20);

    for (QJsonObject *e : {&wedding, &reception, &haldi})
        e->insert("venue", e->value("address"));
    QJsonObject customer{{picked(script, "name_eng", "name_hin", "name_oth"), text(QStringLiteral("N"), 150, &unused)},
                         {"address", text(QStringLiteral("AD"), 500, &unused)},
                         {"city", text(QStringLiteral("CT"), 100, &unused)},
                         {"contact", QStringLiteral("+91 98765 43210 / +91 98250 12345").left(30)}};
    return {{"customer", customer},
            {"menu_event", QJsonArray{wedding, reception, haldi}},
            {"labour_event", QJsonArray{wedding, reception, haldi}}};
}

// The markers that do not print as often as expected, one line each.
QStringList missingMarkers(const QList<pdftest::PdfPage> &pages, const Expected &expected) {
    QHash<QString, int> seen;
    static const QRegularExpression marker(QStringLiteral("^[A-Z][A-Z0-9.]*[0-9]"));
    for (const pdftest::PdfPage &page : pages)
        for (const pdftest::PdfWord &w : page.words)
            if (const auto m = marker.match(w.text); m.hasMatch())
                ++seen[m.captured(0)];
    QStringList problems;
    for (auto it = expected.begin(); it != expected.end(); ++it)
        if (seen.value(it.key()) < it.value())
            problems << QStringLiteral("%1 printed %2 times, not %3")
                            .arg(it.key())
                            .arg(seen.value(it.key()))
                            .arg(it.value());
    problems.sort();
    return problems;
}

// The words that open with "(" (a cook's bracket) and stand first on their line in their cell:
// the bracket wrapped away from its dish.
QStringList bracketsAlone(const QList<pdftest::PdfPage> &pages) {
    QStringList problems;
    for (qsizetype p = 0; p < pages.size(); ++p)
        for (const pdftest::PdfWord &w : pages[p].words) {
            if (!w.text.startsWith(u'('))
                continue;
            bool joined = false;
            for (const pdftest::PdfWord &v : pages[p].words)
                joined = joined || (&v != &w && qAbs(v.box.center().y() - w.box.center().y()) < 2 &&
                                    v.box.right() <= w.box.left() + 1 && w.box.left() - v.box.right() < 8);
            if (!joined)
                problems << QStringLiteral("page %1: \"%2\" starts a line of its own").arg(p + 1).arg(w.text);
        }
    return problems;
}

QString scriptName(int script) {
    return script == 0 ? QStringLiteral("English") : script == 1 ? QStringLiteral("Hindi") : QStringLiteral("Gujarati");
}

// The gala's customer event: names at their limits in every script (markers "N" and "E"), a
// venue of `venueLength` (markers "V"), a short menu with a category that has no name.
CustomerMenu galaCustomer(int venueLength, int script, Expected *expected) {
    QStringList unused, name, event, venue;
    const auto text = [script](const QString &tag, int length, QStringList *markers) {
        return limitText(script, tag, length, markers);
    };
    QJsonObject e{{"cus_eng", limitText(0, QStringLiteral("N"), 150, script == 0 ? &name : &unused)},
                  {"evt_eng", limitText(0, QStringLiteral("E"), 100, script == 0 ? &event : &unused)},
                  {"event_date", "2026-12-11"},
                  {"event_time", "12:00:00"},
                  {"venue", text(QStringLiteral("V"), venueLength, &venue)},
                  {"booked_dish", 350}};
    if (script != 0) {
        e.insert(script == 1 ? "cus_hin" : "cus_oth", text(QStringLiteral("N"), 150, &name));
        e.insert(script == 1 ? "evt_hin" : "evt_oth", text(QStringLiteral("E"), 100, &event));
    }
    expect(*expected, name + event + venue, 1);
    QJsonArray rows = pagefixture::rows(pagefixture::Shape::details, 2, 4);
    rows.append(QJsonObject{{"type", "CATEGORY"}});
    rows.append(QJsonObject{{"type", "item"}, {"item_eng", "Jalebi"}, {"item_hin", "जलेबी"}, {"item_oth", "જલેબી"}});
    return CustomerMenu::fromJson({{"data", QJsonArray{QJsonObject{{"event", e}, {"menu", rows}}}}});
}

MenuLanguage language(int script) { return {QString::number(script), Otherlanguage::gujaratiName()}; }

}  // namespace

Q_DECLARE_METATYPE(pagefixture::Menu)

class CustomerDocumentsAtLimitsTest : public QObject {
    Q_OBJECT
    pagefixture::PrintFolder m_folder;
    pagefixture::Pictures m_templates;

    QString print(const QString &html, bool compact, const QString &name) {
        const QString pdf = m_folder.print(html, compact, PageSetup::a4(), name);
        pdftest::keepPages(pdf, name, pdftest::kEveryPage);
        return pdf;
    }

    // The manager sheet of the limit answer in `script`, printed once for the tests below.
    struct Sheet {
        QString html, pdf;
        QList<pdftest::PdfPage> pages;
        Expected expected;
        QStringList dishes;
        QStringList problems;  // the page check's
        // The PDF's pages (1-based) of the menu section, the labour section and the sign-off
        // table: from, to.
        int menuFrom = 0, labourFrom = 0, signOffFrom = 0;
        // The problems of pages from..to of the page check.
        QStringList problemsOn(int from, int to) const {
            QStringList out;
            static const QRegularExpression page(QStringLiteral(": page (\\d+):"));
            for (const QString &p : problems)
                if (const auto m = page.match(p);
                    !m.hasMatch() || (m.captured(1).toInt() >= from && m.captured(1).toInt() <= to))
                    out << p;
            return out;
        }
    };
    QHash<int, Sheet> m_sheets;

    const Sheet &sheet(int script) {
        if (m_sheets.contains(script))
            return m_sheets[script];
        Sheet &s = m_sheets[script];
        const QJsonObject answer = managerAnswer(script, &s.expected, &s.dishes);
        manager::SheetOptions o;
        o.language = script;
        o.compact = script == 2;
        o.fontFamily = pagefixture::fontFamily();
        o.nameColour = "#7B1E1E";
        o.itemColour = "#123456";
        o.pagePicture = pagefixture::Pictures::url(m_templates.background);
        o.coverPicture = pagefixture::Pictures::url(m_templates.cover);
        s.html = manager::composeManagerSheet(answer, o);
        s.pdf = print(s.html, o.compact, QStringLiteral("manager-limits-") + scriptName(script));
        s.pages = pdftest::readPdfPages(s.pdf);
        // Page blocks before a section's first mark, and the cover.
        const auto pageOf = [&s](const QString &mark) {
            return 1 + int(s.html.left(s.html.indexOf(mark)).count(QStringLiteral("<div class=\"page\">")));
        };
        s.menuFrom = 2;
        s.labourFrom = pageOf(QStringLiteral("class=\"labour-header\""));
        s.signOffFrom = pageOf(QStringLiteral("class=\"event-header-row\""));
        pdftest::PageCheck check;
        check.plannedPages = 1 + int(s.html.count(QStringLiteral("<div class=\"page\">")));
        check.frame = pdftest::menuPageFrame();
        check.frame.keepOut << pdftest::coverOrnaments(1);
        check.names = s.dishes;
        s.problems = pdftest::pageProblems(s.pdf, check);
        return s;
    }

    // The markers of `expected` whose text starts with one of `tags`.
    static Expected only(const Expected &expected, const QStringList &tags) {
        Expected out;
        for (auto it = expected.begin(); it != expected.end(); ++it)
            for (const QString &tag : tags)
                if (it.key().startsWith(tag))
                    out.insert(it.key(), it.value());
        return out;
    }

    void languages_data() {
        QTest::addColumn<int>("script");
        QTest::newRow("English, desktop") << 0;
        QTest::newRow("Hindi, desktop") << 1;
        QTest::newRow("Gujarati, compact") << 2;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_folder.prepare());
        m_templates = pagefixture::templatePictures(m_folder.dir.path(), false, m_folder.pictures);
        QVERIFY(!m_templates.background.isEmpty());
        HtmlToPdf::channel();
    }

    // The menu section at the limits: each cook's note of 2,000 characters whole, taking the
    // lines it wraps onto (what the page has no room for goes on on the next page), the next
    // event below it; every dish whole; the cover, the menu pages inside the frame and nothing
    // printed over anything.
    void managerSheetMenuSectionAtTheLimits_data() { languages_data(); }
    void managerSheetMenuSectionAtTheLimits() {
        QFETCH(int, script);
        const Sheet &s = sheet(script);
        QVERIFY(!s.pdf.isEmpty());
        QStringList problems = missingMarkers(s.pages, only(s.expected, {"C", "D"}));
        problems << s.problemsOn(1, s.labourFrom - 1);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // A dish's " (cook)" (also "(-)" for none) starts on the dish's line.
    void managerSheetCookOnTheDishLine_data() { languages_data(); }
    void managerSheetCookOnTheDishLine() {
        QFETCH(int, script);
        const Sheet &s = sheet(script);
        const QStringList alone = bracketsAlone(s.pages.mid(0, s.labourFrom - 1));
        QVERIFY2(alone.isEmpty(), qPrintable(alone.join(u'\n')));
    }

    // The labour section at the limits: every labour row (three with a 2,000-character venue, one
    // whose venue is taller than a page and goes on over the next pages) and the 2,000-character
    // labour note whole, inside the frame, off its foot ornaments; the 20 rows of a 300-character
    // venue on a few pages, not ten; then the sign-off table.
    void managerSheetLabourSectionAtTheLimits_data() { languages_data(); }
    void managerSheetLabourSectionAtTheLimits() {
        QFETCH(int, script);
        const Sheet &s = sheet(script);
        QStringList problems = missingMarkers(s.pages, only(s.expected, {"T", "L", "V", "X"}));
        problems << s.problemsOn(s.labourFrom, int(s.pages.size()));
        // The haldi's 20 labour rows, from the page of its first to the page of its last.
        qsizetype first = -1, last = -1;
        for (qsizetype p = 0; p < s.pages.size(); ++p)
            for (const pdftest::PdfWord &w : s.pages[p].words) {
                if (w.text == QLatin1String("T3.1.1") && first < 0)
                    first = p;
                if (w.text == QLatin1String("T3.20.1"))
                    last = p;
            }
        if (first < 0 || last < first || last - first + 1 > 4)
            problems << QStringLiteral("the 20 rows of a 300-character venue on pages %1 to %2")
                            .arg(first + 1)
                            .arg(last + 1);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // A cook's note and a labour note that reach a page's foot go on at the top of the next page:
    // 28 dish rows leave the note two lines, 23 labour rows leave the labour note two units.
    void managerSheetNotesGoOnOnTheNextPage_data() { languages_data(); }
    void managerSheetNotesGoOnOnTheNextPage() {
        QFETCH(int, script);
        Expected expected;
        QStringList cookNote, labourNote;
        QJsonArray dishes, labour;
        for (int i = 1; i <= 56; ++i)
            dishes.append(QJsonObject{{"item_eng", QStringLiteral("Dal %1").arg(i)},
                                      {"item_hin", QStringLiteral("दाल %1").arg(i)},
                                      {"item_oth", QStringLiteral("દાળ %1").arg(i)},
                                      {"cook_eng", "Ramesh"}});
        for (int i = 1; i <= 23; ++i)
            labour.append(
                QJsonObject{{"labourtype", "Waiter"}, {"qty", 4}, {"pqty", 3}, {"time", "2026-12-11 18:00:00"}});
        const QJsonObject e{{"event_date", "2026-12-11"},
                            {"event_name_eng", "Wedding"},
                            {"event_time", "20:00:00"},
                            {"address", "Town Hall"},
                            {"venue", "Town Hall"},
                            {"menu_list", dishes},
                            {"cook_note", limitText(script, QStringLiteral("C"), 2000, &cookNote)},
                            {"labour_list", labour},
                            {"labour_note", limitText(script, QStringLiteral("L"), 2000, &labourNote)}};
        expect(expected, cookNote + labourNote, 1);
        manager::SheetOptions o;
        o.language = script;
        o.fontFamily = pagefixture::fontFamily();
        o.pagePicture = pagefixture::Pictures::url(m_templates.background);
        o.coverPicture = pagefixture::Pictures::url(m_templates.cover);
        const QString html =
            manager::composeManagerSheet({{"menu_event", QJsonArray{e}}, {"labour_event", QJsonArray{e}}}, o);
        // Each note in two parts, a page between them.
        for (const QString &part : {QStringLiteral("class=\"note-header\""), QStringLiteral("class=\"note\"")}) {
            const qsizetype first = html.indexOf(part), second = html.indexOf(part, first + 1);
            QVERIFY2(first > 0 && second > first, qPrintable(part));
            QVERIFY(html.mid(first, second - first).contains(QStringLiteral("<div class=\"page\">")));
        }
        const QString pdf = print(html, false, QStringLiteral("manager-notes-") + scriptName(script));
        QVERIFY(!pdf.isEmpty());
        QStringList problems = missingMarkers(pdftest::readPdfPages(pdf), expected);
        pdftest::PageCheck check;
        check.plannedPages = 1 + int(html.count(QStringLiteral("<div class=\"page\">")));
        check.frame = pdftest::menuPageFrame();
        problems << pdftest::pageProblems(pdf, check);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // An event's name wider than its header's line takes lines of its own in the header (shrunk,
    // else wrapped), the date, time and dish around it, and the header grows by them: the
    // address under them keeps inside the header, off the dish rows below, at a page's top and
    // in its middle.
    void managerSheetHeaderHoldsALongEventName_data() { languages_data(); }
    void managerSheetHeaderHoldsALongEventName() {
        QFETCH(int, script);
        QStringList unused;
        const QString name = wideText(QStringLiteral("E"), 100, &unused);
        const QString address = limitText(script, QStringLiteral("A"), 500, &unused);
        QJsonArray dishes;
        for (int i = 1; i <= 6; ++i)
            dishes.append(QJsonObject{{"item_eng", QStringLiteral("Dal %1").arg(i)}, {"cook_eng", "Ramesh"}});
        QJsonObject e{{"event_date", "2026-12-11"}, {"event_time", "20:00:00"}, {"booked_dish", 350},
                      {"address", address},         {"menu_list", dishes},      {"cook_note", "Less salt"}};
        e.insert(picked(script, "event_name_eng", "event_name_hin", "event_name_oth"), name);
        manager::SheetOptions o;
        o.language = script;
        o.compact = script == 2;
        o.fontFamily = pagefixture::fontFamily();
        o.itemColour = "#123456";
        o.pagePicture = pagefixture::Pictures::url(m_templates.background);
        o.coverPicture = pagefixture::Pictures::url(m_templates.cover);
        const QString html = manager::composeManagerSheet({{"menu_event", QJsonArray{e, e}}}, o);
        const QString pdf = print(html, o.compact, QStringLiteral("manager-event-name-") + scriptName(script));
        QVERIFY(!pdf.isEmpty());
        pdftest::PageCheck check;
        check.plannedPages = 1 + int(html.count(QStringLiteral("<div class=\"page\">")));
        check.frame = pdftest::menuPageFrame();
        check.texts = {name, address};
        const QStringList problems = pdftest::pageProblems(pdf, check);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // The customer gala's particulars at the limits, as a manager prints the customer's menus:
    // every one of them in the PDF, under the cover's emblem and its beads and inside the page; a venue too
    // long for the cover goes on on the page after it.
    void customerGalaParticularsAtTheLimits_data() {
        QTest::addColumn<int>("script");
        QTest::addColumn<int>("venueLength");
        QTest::addColumn<bool>("compact");
        for (int script = 0; script < 3; ++script)
            for (const int venue : {400, 2000})
                QTest::addRow("%s, venue of %d", qPrintable(scriptName(script)), venue)
                    << script << venue << (script == 2);
    }
    void customerGalaParticularsAtTheLimits() {
        QFETCH(int, script);
        QFETCH(int, venueLength);
        QFETCH(bool, compact);
        Expected expected;
        const CustomerMenu menu = galaCustomer(venueLength, script, &expected);
        const QString html = composeCustomerGalaMenu(
            menu, pagefixture::frameOptions(pagefixture::Member{compact, false}, language(script), m_templates), false);
        const QString pdf =
            print(html, compact, QStringLiteral("gala-limits-%1-%2").arg(scriptName(script)).arg(venueLength));
        QVERIFY(!pdf.isEmpty());
        const QList<pdftest::PdfPage> pages = pdftest::readPdfPages(pdf);
        const QStringList missing = missingMarkers(pages, expected);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
        // Every label and the time on the cover.
        const HeaderLabels labels = HeaderLabels::of(language(script));
        for (QString label : {labels.name, labels.date, labels.dish, labels.event, labels.time, labels.venue}) {
            label.chop(label.endsWith(QLatin1String(" :")) ? 2 : 0);
            QVERIFY2(pages.first().shows(label), qPrintable(label + QStringLiteral(": ") + pages.first().text()));
        }
        QVERIFY2(pages.first().shows(QStringLiteral("12:00")), qPrintable(pages.first().text()));

        pdftest::PageCheck check;
        check.plannedPages = pagefixture::plannedMenuPages(pagefixture::Menu::customerGala, html);
        check.frame = pdftest::menuPageFrame();
        check.frame.keepOut << pdftest::coverOrnaments(1);
        const QStringList problems = pdftest::pageProblems(pdf, check);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // A text split where the room a page has left ends: at a blank, a word longer than a line
    // between letters, never inside a Devanagari or Gujarati letter cluster; head and rest give
    // the text back.
    void takeLinesSplitsWhereTheRoomEnds_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxLines");
        QTest::newRow("English") << QStringLiteral("Keep the hot counter stocked until the last guest has eaten") << 1;
        QTest::newRow("Hindi") << QStringLiteral("आखिरी मेहमान के खाने तक गरम काउंटर भरा रखें और चम्मच साफ रखें") << 1;
        QTest::newRow("Gujarati") << QStringLiteral("છેલ્લા મહેમાન જમે ત્યાં સુધી ગરમ કાઉન્ટર ભરેલું રાખો") << 1;
        QTest::newRow("one long word") << QString(60, u'W') << 2;
        QTest::newRow("a conjunct at the edge") << QString(QStringLiteral("स्त्र")).repeated(30) << 1;
        QTest::newRow("all of it fits") << QStringLiteral("Less oil") << 1;
    }
    void takeLinesSplitsWhereTheRoomEnds() {
        QFETCH(QString, text);
        QFETCH(int, maxLines);
        constexpr double box = 150, size = 12;
        const auto [head, rest] = textfit::takeLines(text, maxLines, box, size);
        QVERIFY(!head.isEmpty());
        QVERIFY(textfit::lines(head, box, size) <= maxLines);
        QCOMPARE(rest.isEmpty(), textfit::lines(text, box, size) <= maxLines);
        QCOMPARE(QString(head + rest).remove(u' '), QString(text).remove(u' '));
        if (rest.isEmpty())
            return;
        // Never inside a letter cluster; split at a blank, the next word would not have fitted.
        QVERIFY2(!rest.at(0).isMark() && !head.endsWith(QChar(0x094D)), qPrintable(head + u'|' + rest));
        if (text.at(head.size()) == u' ')
            QVERIFY(textfit::lines(head + u' ' + rest.section(u' ', 0, 0), box, size) > maxLines);
    }

    // A category without a name in any language: an empty heading in the customer menus (simple,
    // with ingredients, gala), "Default Category Name" in the one-event simple and gala menus.
    void namelessCategory_data() {
        QTest::addColumn<pagefixture::Menu>("kind");
        QTest::addColumn<bool>("defaultName");
        QTest::newRow("customer simple") << pagefixture::Menu::customerSimple << false;
        QTest::newRow("customer with ingredients") << pagefixture::Menu::customerIngredients << false;
        QTest::newRow("customer gala") << pagefixture::Menu::customerGala << false;
        QTest::newRow("event simple") << pagefixture::Menu::simple << true;
        QTest::newRow("event gala") << pagefixture::Menu::gala << true;
    }
    void namelessCategory() {
        QFETCH(pagefixture::Menu, kind);
        QFETCH(bool, defaultName);
        for (int script = 0; script < 3; ++script) {
            for (const bool compact : {false, true}) {
                Expected unused;
                const QString html =
                    pagefixture::composeMenu(kind, pagefixture::Member{compact, false}, language(script), m_templates,
                                             galaCustomer(100, script, &unused));
                const QString where = scriptName(script) + (compact ? QStringLiteral(", compact") : QString());
                QVERIFY2(html.contains(QStringLiteral("Default Category Name")) == defaultName, qPrintable(where));
                if (!defaultName)
                    QVERIFY2(html.contains(QRegularExpression(QStringLiteral("<h2[^>]*></h2>"))), qPrintable(where));
                // The named categories print as before.
                QVERIFY2(html.contains(picked(script, QStringLiteral("Category 1 Specialities"),
                                              QStringLiteral("श्रेणी 1"), QStringLiteral("વિભાગ 1 વિશેષ"))),
                         qPrintable(where));
            }
        }
    }
};

ZESTIVA_TEST_MAIN(CustomerDocumentsAtLimitsTest)
#include "tst_customer_documents_at_limits.moc"
