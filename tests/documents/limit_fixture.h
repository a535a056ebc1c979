#pragma once
// Every free text a document prints at the longest the service accepts, in each script: the
// fixture reads the stand-in's own table of field limits (standin/field_limits.h), so that a limit
// changed there changes the texts here, and a field the fixture asks for that has no limit stops
// the test. Each text is filled from words of its script (English, Hindi, Gujarati) up to exactly
// its limit, and starts with a tag of its own ("#3 ..."), so that no two texts of a document are
// alike and one printed twice cannot stand in for another that is missing.
//
//     const QString venue = limits::text("eventlist", "venue", script);     // 2,000 characters
//     const limits::Names name = limits::names("customer", "name");          // name_eng/_hin/_oth
//
// `limits::asked()` names every field the fixture filled; `limits::unprinted()` the limited
// fields no document prints (telephone numbers, the working language of a cook...). A test checks
// that the two cover the table, so that a field added to the service later is either printed at
// its limit by the fixture or named here as not printed.

#include "documents/document_pages_fixture.h"
#include "field_limits.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTest>

namespace limits {

using Names = pagefixture::big::Names;

// The scripts of the documents' languages: 0 English, 1 Hindi, 2 Gujarati.
inline constexpr int kScripts = 3;

inline QSet<QString> &asked() {
    static QSet<QString> fields;
    return fields;
}

inline QString key(const char *record, const char *field) {
    return QLatin1String(record) + u'.' + QLatin1String(field);
}

// The fields that no document prints.
inline const QSet<QString> &unprinted() {
    static const QSet<QString> fields{key("customer", "altcontact"),
                                      key("customer", "bride_name"),
                                      key("customer", "groom_name"),
                                      key("customer", "ref"),
                                      key("eventlist", "customer_note"),
                                      key("category", "slot1"),
                                      key("category", "slot2"),
                                      key("category", "slot3"),
                                      key("item", "slot1"),
                                      key("item", "slot2"),
                                      key("item", "slot3"),
                                      key("item", "with_eng"),
                                      key("item", "with_hin"),
                                      key("item", "with_oth"),
                                      key("cook", "language"),
                                      key("cook", "contact"),
                                      key("labour", "contact"),
                                      key("costmaster", "cat_eng"),
                                      key("costmaster", "cat_hin"),
                                      key("costmaster", "cat_oth"),
                                      key("costmaster", "eng_details"),
                                      key("costmaster", "hin_details"),
                                      key("costmaster", "oth_details"),
                                      key("costmaster", "slot1"),
                                      key("costmaster", "slot2"),
                                      key("costmaster", "slot3"),
                                      key("test_record", "name_eng"),
                                      key("glist", "name"),
                                      key("customerpayment", "details"),
                                      key("eventpayment", "payment_type"),
                                      key("eventpayment", "tra_details"),
                                      key("eventpayment", "notes"),
                                      key("eventmessage", "message"),
                                      key("user", "name"),
                                      key("user", "partnership")};
    return fields;
}

// The most characters of `field` of `record` (the stand-in's limit; none listed stops the test).
inline int most(const char *record, const char *field) {
    asked().insert(key(record, field));
    return standin::fieldLimit(record, field);
}

// The words of `script`: those of the big event's long dishes.
inline const QStringList &words(int script) {
    static const QList<QStringList> pools = [] {
        QList<QStringList> out(kScripts);
        for (const Names &n : pagefixture::big::longDishes()) {
            out[0] << n.eng.split(u' ', Qt::SkipEmptyParts);
            out[1] << n.hin.split(u' ', Qt::SkipEmptyParts);
            out[2] << n.oth.split(u' ', Qt::SkipEmptyParts);
        }
        return out;
    }();
    return pools.at(script);
}

// A text of `length` characters in `script`: "#<tag>" and words of the script in an order of
// the tag's own (so that no two texts share more than a word or two in a row), cut at the length
// (a blank at the cut becomes a full stop).
inline QString filled(int length, int script, int tag) {
    const QStringList &pool = words(script);
    QString out = QStringLiteral("#%1").arg(tag);
    quint32 state = quint32(tag) * 2654435761u + 12345u;
    while (out.size() < length) {
        state = state * 1664525u + 1013904223u;
        out += u' ' + pool.at(qsizetype((state >> 8) % quint32(pool.size())));
    }
    out.truncate(length);
    if (out.endsWith(u' '))
        out[out.size() - 1] = u'.';
    return out;
}

// The tag of the next text: every text of a run of the fixture has its own.
inline int nextTag() {
    static int tag = 0;
    return ++tag;
}

// `field` of `record` at its limit, in `script`.
inline QString text(const char *record, const char *field, int script) {
    return filled(most(record, field), script, nextTag());
}

// The three names `<base>_eng`, `_hin` and `_oth` of `record` at their limits, each in its script.
inline Names names(const char *record, const char *base) {
    const QByteArray b(base);
    return {text(record, b + "_eng", 0), text(record, b + "_hin", 1), text(record, b + "_oth", 2)};
}
// The same with the suffix first: `eng_<base>`, `hin_<base>`, `oth_<base>` (the details).
inline Names prefixedNames(const char *record, const char *base) {
    const QByteArray b(base);
    return {text(record, "eng_" + b, 0), text(record, "hin_" + b, 1), text(record, "oth_" + b, 2)};
}

// A name of one word: `text` without its blanks, cut to `length` characters (a dish name wider
// than any line or card it prints on).
inline QString oneWord(const QString &text, int length) { return QString(text).remove(u' ').left(length); }
// `names` with their words joined by hyphens ("Dal-Baati-Churma-..."): one word to a fitting that
// breaks only at blanks, several to the browser.
inline Names hyphenated(Names names) {
    for (QString *n : {&names.eng, &names.hin, &names.oth})
        n->replace(u' ', u'-');
    return names;
}
// `names` each made one word of `length` characters (oneWord).
inline Names oneWord(Names names, int length) {
    for (QString *n : {&names.eng, &names.hin, &names.oth})
        *n = oneWord(*n, length);
    return names;
}

// The name of `names` in the language of index `language` (0 English, 1 Hindi, 2 Gujarati).
inline const QString &picked(const Names &names, int language) {
    return language == 0 ? names.eng : language == 1 ? names.hin : names.oth;
}

// `o` with `<key>_eng`, `_hin` and `_oth` set to `names`.
inline void put(QJsonObject &o, const QString &key, const Names &names) {
    o.insert(key + QStringLiteral("_eng"), names.eng);
    o.insert(key + QStringLiteral("_hin"), names.hin);
    o.insert(key + QStringLiteral("_oth"), names.oth);
}

// A telephone number at the contact's limit (digits print in every script alike).
inline QString contact(const char *record) {
    QString digits;
    for (int k = 0, n = most(record, "contact"); k < n; ++k)
        digits += QChar(u'0' + (k * 7 + 3) % 10);
    return digits;
}

// The problems of a row as its failure reads: every one goes to the log on a line of its own
// (a failure's own message is cut short), the message gives their number and the first.
inline QString failure(const QStringList &problems) {
    for (const QString &p : problems)
        qWarning().noquote() << p;
    return problems.isEmpty() ? QString()
                              : QStringLiteral("%1 problems, the first: %2").arg(problems.size()).arg(problems.first());
}

// The problems the page check finds in `html` printed through `folder`, named after the test row
// (its pages kept among the shots).
// One document's data in one language: the texts it must print whole, and its kinds of text
// (a column's entries, a document's category headings), each of which prints at one size.
struct Printed {
    QStringList texts;
    QList<pdftest::TextKind> kinds;
    // The headings, each with its details and first entry: each prints on the page of what it heads.
    QList<pdftest::Heading> headings;

    // `heading` heads `first` (with `details` between them, when given).
    void heads(const QString &heading, const QString &first, const QString &details = {}) {
        headings << pdftest::Heading{heading, details, first};
    }

    // `text` must print whole, at the size of the other texts of `kind`.
    void add(const QString &kind, const QString &text) {
        texts << text;
        kindOf(kind).texts << text;
    }
    // `entry`, as one of the list `kind` prints it (its number included), prints at the size of
    // the list's other entries; `text`, its name, must print whole (none for a filler).
    void addEntry(const QString &kind, const QString &entry, const QString &text) {
        if (!text.isEmpty())
            texts << text;
        pdftest::TextKind &k = kindOf(kind);
        k.texts << entry;
        k.everyText = true;
    }
    // `cell`, a cell of the header row `kind`, prints at the size of the row's other cells
    // wherever the row prints.
    void addCell(const QString &kind, const QString &cell) {
        addEntry(kind, cell, QString());
        kindOf(kind).rows = true;
    }
    // No text of `kind` prints below `px` (its list's floor: the base size shrunk to the fitting's
    // floor, which a long name or a word wider than its room must not push the list under).
    void least(const QString &kind, double px) { kindOf(kind).leastPx = px; }
    // The same floor for every kind of the document.
    void leastForAll(double px) {
        for (pdftest::TextKind &k : kinds)
            k.leastPx = px;
    }

private:
    pdftest::TextKind &kindOf(const QString &kind) {
        for (pdftest::TextKind &k : kinds)
            if (k.what == kind)
                return k;
        kinds << pdftest::TextKind{kind, {}};
        return kinds.last();
    }
};

// The texts of the cells of the first row of class `rowClass` in `html` (a header row of divs,
// each cell a div of its own holding its label alone).
inline QStringList rowCells(const QString &html, const QString &rowClass) {
    const qsizetype at = html.indexOf(QStringLiteral("class=\"%1\"").arg(rowClass));
    if (at < 0)
        return {};
    // The row's cells up to the end of the row (the first close of a div right after another).
    const qsizetype end = html.indexOf(QStringLiteral("</div></div>"), at);
    static const QRegularExpression cell(QStringLiteral("<div class=\"[^\"]*\"[^>]*>([^<]+)</div>"));
    QStringList out;
    for (auto it = cell.globalMatch(QStringView(html).mid(at, end + 12 - at)); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

// The one way every sweep prints and checks a document: `check` as the document's layout states
// it (frame, planned pages, the pages that are their picture alone), and from the data `printed`
// the texts that print whole and the kinds that print at one size each. Every page shows a word
// unless `check.wordless` names it.
inline QStringList printedProblems(pagefixture::PrintFolder &folder, const QString &html, bool compact,
                                   const zestiva::PageSetup &page, pdftest::PageCheck check, const Printed &printed) {
    const QString name = QStringLiteral("limits-%1").arg(QTest::currentDataTag()).remove(u',').replace(u' ', u'-');
    const QString pdf = folder.print(html, compact, page, name);
    if (pdf.isEmpty())
        return {QStringLiteral("the document did not print")};
    pdftest::keepPages(pdf, name, pdftest::kEveryPage);
    check.texts << printed.texts;
    check.kinds << printed.kinds;
    check.headings << printed.headings;
    check.checkWordless = true;
    return pdftest::pageProblems(pdf, check);
}

}  // namespace limits
