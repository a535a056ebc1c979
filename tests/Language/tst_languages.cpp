// The interface translation tables through the real translation facility: the lookup chain
// (current locale, same language, en_US, the text itself), which locale holds which key,
// the texts fixed in every locale and the script of every text.

#include "Language/languages.h"
#include "controllers/masters/item_controller.h"
#include "controllers/package/package_controller_base.h"
#include "controllers/setting_controller.h"
#include "platform/translator.h"
#include "model/grocery_list.h"
#include "services/photo_limit.h"
#include "services/list_read.h"
#include "services/request.h"
#include "script_check.h"
#ifndef Q_MOC_RUN  // its raw-string patterns are beyond the moc's reader
#include "source_texts.h"
#endif

#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

const QString kNoLocale;

// The lower-case labour kinds that only the Hindi table holds.
const QStringList kHindiOnlyLabourKinds = {
    "wiping", "mt", "proboys", "progirls", "localstaff", "kitchen", "procouple", "ghati", "loading",
};

// Which locales hold a key, for every key that not all four locales hold.
struct Membership {
    QStringList locales;
    QStringList keys;
};
const QList<Membership> kPartialMembership = {
    {{"en_US", "hi_IN", "mr_IN"}, {"HINDI"}},
    {{"en_US", "gu_IN", "mr_IN"}, {"name", "RESET"}},
    {{"en_US", "mr_IN"},
     {"Clear", "Category Name", "Item", "Select Size", "Total Amoount", "Enter Total Amoount", "Package is"}},
    {{"gu_IN", "hi_IN"},
     {"Choose a language",
      "Add Event",
      "Add Category",
      "Update Category",
      "Payment",
      "Event",
      "Pdf",
      "Bill",
      "Total Amount",
      "Enter Total Amount",
      "Do you want to submit new added item to your menu list?",
      "Package is Enable",
      "Package is Disable",
      "Get Items With Recepe",
      "NAME",
      "SR.",
      "DATE",
      "TIME",
      "PQTY",
      "CONTACT",
      "SIGNATURE",
      "NOTE",
      "ADDRESS",
      "CONTRACTOR",
      "LABOUR",
      "DISH"}},
    {{"gu_IN"}, {"Image Yes", "Image No"}},
    {{"hi_IN"}, kHindiOnlyLabourKinds},
};

// The texts shown through the translation that every locale shows as written: no table holds them.
const QStringList kTextsShownAsWritten = {
    "Some Problem",
    "No grocery data found",
    "The Payment list is not available because your role is manager/staff.",
};

// The en_US rows whose text differs from the key.
const QList<QPair<QString, QString>> kEnglishTextsOtherThanKey = {
    {"added Successfully", "Added Successfully"},
    {"name", "Name"},
    {"language", "English"},
    {"ITEMS", "Items"},
    {"labour", "Labours"},
    {"extra", "Extra"},
    {"Enter Slot1 Counter", "Slot1 Counter"},
    {"Enter Slot2 Counter", "Slot2 Counter"},
    {"Enter Slot3 Counter", "Slot3 Counter"},
    {"With_Material", "With\nMaterial"},
    {"Evt from to : ", "Event from : "},
    {"Evtto", "Event To : "},
    {"Total Amoount", "Total Amount"},
    {"Slot 1 :", "Slot 1 "},
    {"Slot 2 :", "Slot 2 "},
    {"Slot 3 :", "Slot 3 "},
    {"Search here (અહીં શોધો)", "Search here"},
    {"QTY", "Qty"},
    {"RECEPE NOT ADDED", "RECIPE NOT ADDED"},
    {"Recepe Not Added Report", "Recipe Not Added Report"},
    {"GET ITEMS WITH RECEPE", "GET ITEMS WITH RECIPE"},
    {"Menu List", "Menu REPORT"},
    {"ITEMS_RECIPE_LIST", "ITEMS RECIPE LIST"},
    {"Calculator", "Cost Calculator"},
    {"Category_Name", "Category Name : "},
};

void setLocale(const QString &locale) {
    if (locale.isEmpty())
        Translator::instance().clearLocale();
    else
        Translator::instance().updateLocale(locale.section('_', 0, 0), locale.section('_', 1));
}

// The texts of the sources that tell how a write ended or why a record is not on its form:
// every text constant of the request path (services/request.h), and every "The ... could not
// be loaded" and "The ... is still loading" text anywhere in src/.
QStringList outcomeAndLoadTextsOfTheSources() {
    const QString root = qEnvironmentVariable("ZESTIVA_TEST_SOURCE_DIR") + QStringLiteral("/src");
    static const QRegularExpression literals(QStringLiteral(R"re((?:"(?:[^"\\]|\\.)*"\s*)+)re"));
    static const QRegularExpression requestConstant(
        QStringLiteral(R"re(inline constexpr char k\w+\[\]\s*=\s*((?:"(?:[^"\\]|\\.)*"\s*)+);)re"));
    static const QRegularExpression loadText(
        QStringLiteral(R"re(^The [^%]+ (could not be loaded|is still loading)\b[^%]*$)re"));
    QStringList texts;
    for (auto it = requestConstant.globalMatch(codeOf(root + QStringLiteral("/services/request.h"))); it.hasNext();)
        texts << literalText(it.next().captured(1));
    QDirIterator files(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString code = codeOf(files.next());
        for (auto it = literals.globalMatch(code); it.hasNext();) {
            const QString text = literalText(it.next().captured(0));
            if (loadText.match(text).hasMatch())
                texts << text;
        }
    }
    texts.removeDuplicates();
    return texts;
}

}  // namespace

class TestLanguages : public QObject {
    Q_OBJECT

private:
    TranslationTables m_tables;

    // The locales whose table holds `key`, in the locales' order.
    QStringList holdersOf(const QString &key) const {
        QStringList holders;
        for (const QString &locale : Languages::locales())
            if (m_tables.value(locale).contains(key))
                holders << locale;
        return holders;
    }

    void addLookupRow(const QString &locale, const QString &key, const QString &expected) {
        const QString label = (locale.isEmpty() ? QStringLiteral("unset") : locale) + ' ' + key;
        QTest::newRow(qPrintable(label)) << locale << key << expected;
    }

    static void addLocaleRows() {
        QTest::addColumn<QString>("locale");
        for (const QString &locale : Languages::locales())
            QTest::newRow(qPrintable(locale)) << locale;
    }

private slots:
    void initTestCase() {
        m_tables = Languages::keys();
        Translator::instance().setTables(m_tables);
        Translator::instance().setFallbackLocale(QStringLiteral("en_US"));
    }
    void cleanup() { Translator::instance().clearLocale(); }

    void lookup_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // No locale yet: every text shows as written.
        addLookupRow(kNoLocale, "ITEMS", "ITEMS");
        addLookupRow(kNoLocale, "language", "language");
        addLookupRow(kNoLocale, "Slot 1 :", "Slot 1 :");
        // en_US entries.
        addLookupRow("en_US", "ITEMS", "Items");
        addLookupRow("en_US", "With_Material", "With\nMaterial");
        addLookupRow("en_US", "Evt from to : ", "Event from : ");
        addLookupRow("en_US", "proboys", "proboys");
        // Keys are exact: case, trailing blanks and punctuation count.
        addLookupRow("en_US", "Evt from to :", "Evt from to :");
        addLookupRow("en_US", "items", "items");
        addLookupRow("gu_IN", "Ok", "Ok");
        // A key the locale lacks falls back to en_US.
        addLookupRow("gu_IN", "HINDI", "HINDI");
        addLookupRow("gu_IN", "Category Name", "Category Name");
        addLookupRow("hi_IN", "name", "Name");
        addLookupRow("hi_IN", "RESET", "RESET");
        addLookupRow("hi_IN", "Total Amoount", "Total Amount");
        // Neither mr_IN nor en_US holds it: the text itself.
        addLookupRow("mr_IN", "Add Event", "Add Event");
        addLookupRow("mr_IN", "DISH", "DISH");
        // A country with no table reads the table of its language.
        addLookupRow("hi_XX", "HINDI", "हिन्दी");
        addLookupRow("mr_XX", "Other", "इतर");
        addLookupRow("gu_XX", "HINDI", "HINDI");
        addLookupRow("en_IN", "ITEMS", "Items");
        addLookupRow("en_IN", "Calculator", "Cost Calculator");
        // A language without any table reads en_US, then the text.
        addLookupRow("ta_IN", "ITEMS", "Items");
        addLookupRow("ta_IN", "Evtto", "Event To : ");
        addLookupRow("ta_IN", "Add Event", "Add Event");
        for (const QString locale : {"en_US", "gu_IN", "hi_IN", "mr_IN", "ta_IN"})
            for (const QString &text : kTextsShownAsWritten)
                addLookupRow(locale, text, text);
    }
    void lookup() {
        QFETCH(QString, locale);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        setLocale(locale);
        QCOMPARE(Translator::instance().translate(key), expected);
        QCOMPARE(trKey(key), expected);
    }

    // The hint under an empty photo box names the size limit that a chosen photo is held to, in
    // every language's own text (its figures in any script), and no other figure.
    void photoHintNamesTheAppliedLimit_data() { addLocaleRows(); }
    void photoHintNamesTheAppliedLimit() {
        QFETCH(QString, locale);
        QCOMPARE(photoLimitHintKey(), QString("(Valid under 1MB)"));
        QVERIFY2(m_tables.value(locale).contains(photoLimitHintKey()), "the locale has its own text");
        setLocale(locale);
        const QString hint = trKey(photoLimitHintKey());
        QList<int> figures;
        int figure = -1;
        for (const QChar c : hint + ' ') {
            if (c.isDigit()) {
                figure = std::max(figure, 0) * 10 + c.digitValue();
            } else if (figure >= 0) {
                figures << figure;
                figure = -1;
            }
        }
        QCOMPARE(figures, QList<int>{int(kMaxPhotoMegabytes)});
    }

    // The rows whose texts every locale fixes.
    void fixedTexts_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        struct Row {
            QString key, en, gu, hi, mr;
        };
        const QList<Row> rows = {
            {"language", "English", "ગુજરાતી", "हिंदी", "মারাঠি"},
            {"ENGLISH", "ENGLISH", "અંગ્રેજી", "अंग्रेजी", "इंग्रजी"},
            {"English", "English", "અંગ્રેજી", "अंग्रेजी", "इंग्रजी"},
            {"HINDI", "HINDI", "HINDI", "हिन्दी", "हिंदी"},
            {"Hindi", "Hindi", "હિન્દી", "हिन्दी", "हिंदी"},
            {"GUJARATI", "GUJARATI", "ગુજરાતી", "गुजराती", "गुजराती"},
            {"Other", "Other", "અન્ય", "अन्य", "इतर"},
            {"QUORVEL", "QUORVEL", {}, {}, {}},
            {"(Valid under 1MB)", "(Valid under 1MB)", "(1 એમબી કરતા ઓછા ફોટા માન્ય)", "(1MB से कम के लिए मान्य)",
             "(१ एमबीपेक्षा कमी वैध)"},
            {"Search here (અહીં શોધો)", "Search here", "Search here (અહીંથી શોધો)", "Search here (यहाँ से खोजें)", "येथे शोधा"},
            {"Slot 1 :", "Slot 1 ", "સ્લોટ 1 ", "स्लॉट 1 ", "स्लॉट १ :"},
            {"Slot 2 :", "Slot 2 ", "સ્લોટ 2 ", "स्लॉट 2 ", "स्लॉट २ :"},
            {"Slot 3 :", "Slot 3 ", "સ્લોટ 3 ", "स्लॉट 3 ", "स्लॉट ३ :"},
        };
        for (const Row &r : rows) {
            const QList<QPair<QString, QString>> perLocale = {
                {"en_US", r.en}, {"gu_IN", r.gu}, {"hi_IN", r.hi}, {"mr_IN", r.mr}};
            for (const auto &[locale, text] : perLocale) {
                if (!text.isNull())
                    addLookupRow(locale, r.key, text);
            }
        }
    }
    void fixedTexts() { lookup(); }

    // The scan of the sources sees the texts the request path and the forms show.
    void sourceScanSeesTheShownTexts() {
        const QStringList texts = outcomeAndLoadTextsOfTheSources();
        for (const char *shown :
             {kOutcomeUnknownText, kFoundSavedText, kNotSavedText, kStillUnknownText, kSendAgainQuestion,
              kNothingSentText, kTooSlowText, kItemNotLoaded, kPackageNotLoaded, kSettingsNotLoaded})
            QVERIFY2(texts.contains(QString::fromUtf8(shown)), shown);
        QVERIFY(texts.contains("The record could not be loaded. Please try again"));
    }

    // The texts that tell how a write or a save ended, and why a value, a record or a list is
    // missing: each shows in the interface language, in its script.
    void writeAndLoadTextsAreTranslated_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("key");
        QStringList keys = outcomeAndLoadTextsOfTheSources();
        keys += QStringList{
            QString::fromUtf8(kOutcomeUnknownText),
            QString::fromUtf8(kOutcomeUnknownNoListText),
            // The titles of an outcome not known and of a write not sent.
            "Not Known",
            "Not Sent",
            QString::fromUtf8(kTooSlowText),
            QString::fromLatin1(kPercentageProblem),
            // What a list whose load failed shows in its place, and why.
            QString::fromUtf8(kListNotLoadedText),
            QString::fromUtf8(kListTooLargeText),
            "Network error. Please try again.",
            "No internet connection.",
            "Connection timeout. Retried multiple times.",
            "Events updated successfully",
            "The labour agencies could not be loaded. Please try again",
            "The labour defaults shown were saved. These kept their saved agency, which could not be loaded:",
        };
        keys.removeDuplicates();
        for (const QString &locale : Languages::locales())
            for (const QString &key : keys)
                QTest::newRow(qPrintable(locale + ' ' + key)) << locale << key;
    }
    void writeAndLoadTextsAreTranslated() {
        QFETCH(QString, locale);
        QFETCH(QString, key);
        QVERIFY2(m_tables.value(locale).contains(key), "not in the table");
        setLocale(locale);
        const QString shown = trKey(key);
        if (locale == "en_US") {
            QCOMPARE(shown, key);
        } else {
            QVERIFY(shown != key);
            QVERIFY2(locale == "gu_IN" ? hasGujarati(shown) : hasDevanagari(shown), qPrintable(shown));
            QVERIFY2(!shown.contains(QRegularExpression("[A-Za-z]")), qPrintable(shown));
        }
    }

    // The scan of the sources takes a key in each of its forms, and no piece of a joined text.
    void sourceKeyScanSeesEveryForm() {
        const ShownTexts shown = shownTextsOfTheSources();
        for (const QString key : {
                 "Estimate List",  // a literal
                 "Crop Image (16:9)", "Crop Image (1:1)",  // both branches of a choice
                 "This figure is too large to work out",  // a text constant
                 "Please enter a percentage of 0 or more",
                 "Password Reset Successfully",  // a success dialog
                 "Login Failed: Invalid credentials",  // a request's notice
                 "With Material Yes", "Default add in Menu Disable",  // composed before the lookup
                 "Update Cook", "Are you sure for delete this labour?",  // given to a key member
             })
            QVERIFY2(shown.keys.contains(key), qPrintable(key));
        for (const QString piece : {" (", ")", ": ", "\n\n"})
            QVERIFY2(!shown.keys.contains(piece), qPrintable(piece));
    }

    // Every key the sources show through the translation has a row in every table, but for the
    // keys whose holders are fixed above and the texts every locale shows as written.
    void everySourceKeyHasItsRows_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("holders");
        QHash<QString, QStringList> fixed;
        for (const Membership &m : kPartialMembership)
            for (const QString &key : m.keys)
                fixed.insert(key, m.locales);
        for (const QString &text : kTextsShownAsWritten)
            fixed.insert(text, {});
        const ShownTexts shown = shownTextsOfTheSources();
        for (auto it = shown.keys.cbegin(); it != shown.keys.cend(); ++it)
            QTest::newRow(qPrintable(it.key() + QStringLiteral(" (") + it.value() + ')'))
                << it.key() << fixed.value(it.key(), Languages::locales());
    }
    void everySourceKeyHasItsRows() {
        QFETCH(QString, key);
        QFETCH(QStringList, holders);
        QCOMPARE(holdersOf(key), holders);
    }

    // A text shown through the translation is a whole key: a word joined to it with `+` would
    // show in English under every locale.
    void noShownTextJoinsAWord() {
        const QStringList composed = shownTextsOfTheSources().composed;
        QVERIFY2(composed.isEmpty(), qPrintable(composed.join(QStringLiteral(" | "))));
    }

    // Only hi_IN holds the lower-case labour kinds; the other locales show the key.
    void hindiOnlyLabourKinds_data() {
        QTest::addColumn<QString>("key");
        for (const QString &key : kHindiOnlyLabourKinds)
            QTest::newRow(qPrintable(key)) << key;
    }
    void hindiOnlyLabourKinds() {
        QFETCH(QString, key);
        setLocale("hi_IN");
        const QString hindi = trKey(key);
        QVERIFY2(hindi != key && hasDevanagari(hindi), qPrintable(hindi));
        for (const QString locale : {"en_US", "gu_IN", "mr_IN", "en_IN", "ta_IN"}) {
            setLocale(locale);
            QCOMPARE(trKey(key), key);
        }
    }

    // Keys that callers compose before the lookup are held by every locale.
    void composedKeys_data() {
        QTest::addColumn<QString>("key");
        QStringList keys;
        for (const QString prefix : {"Cook is ", "Cost is ", "Event is ", "Labour is ", "Default add in Menu "}) {
            keys << prefix + "Enable" << prefix + "Disable";
        }
        keys << "With Material Yes"
             << "With Material No";
        for (const QString &key : keys)
            QTest::newRow(qPrintable(key)) << key;
    }
    void composedKeys() {
        QFETCH(QString, key);
        for (const QString &locale : Languages::locales())
            QVERIFY2(m_tables.value(locale).contains(key), qPrintable(locale));
        setLocale("gu_IN");
        QVERIFY(hasGujarati(trKey(key)));
    }

    void sizes_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("entries");
        QTest::newRow("en_US") << "en_US" << 610;
        QTest::newRow("gu_IN") << "gu_IN" << 630;
        QTest::newRow("hi_IN") << "hi_IN" << 636;
        QTest::newRow("mr_IN") << "mr_IN" << 610;
    }
    void sizes() {
        QFETCH(QString, locale);
        QFETCH(int, entries);
        QCOMPARE(m_tables.value(locale).size(), entries);
    }

    void allLocalesAndDistinctKeys() {
        QCOMPARE(m_tables.keys(), Languages::locales());
        QSet<QString> all;
        for (const auto &table : std::as_const(m_tables))
            for (auto it = table.cbegin(); it != table.cend(); ++it)
                all.insert(it.key());
        QCOMPARE(all.size(), 647);
        // Every key outside the partial rows is held by all four locales.
        int shared = 0;
        for (const QString &key : std::as_const(all)) {
            int holders = 0;
            for (const auto &table : std::as_const(m_tables))
                holders += table.contains(key) ? 1 : 0;
            shared += holders == 4 ? 1 : 0;
        }
        QCOMPARE(shared, 600);
    }

    void partialMembership_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("holders");
        for (const Membership &m : kPartialMembership)
            for (const QString &key : m.keys)
                QTest::newRow(qPrintable(key)) << key << m.locales;
    }
    void partialMembership() {
        QFETCH(QString, key);
        QFETCH(QStringList, holders);
        QCOMPARE(holdersOf(key), holders);
    }

    void englishTexts_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        for (const auto &[key, text] : kEnglishTextsOtherThanKey)
            QTest::newRow(qPrintable(key)) << key << text;
    }
    void englishTexts() {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QCOMPARE(m_tables.value("en_US").value(key), text);
    }
    void englishTextsOtherwiseEqualTheirKey() {
        const auto &en = m_tables.value("en_US");
        QStringList differing;
        for (auto it = en.cbegin(); it != en.cend(); ++it) {
            if (it.key() != it.value())
                differing << it.key();
        }
        QCOMPARE(differing.size(), kEnglishTextsOtherThanKey.size());
    }

    // Each locale file is one pretty-printed JSON object, one key per line, no key twice,
    // every value a non-empty string.
    void localeFiles_data() { addLocaleRows(); }
    void localeFiles() {
        QFETCH(QString, locale);
        QFile file(QStringLiteral(":/assets/lang/%1.json").arg(locale));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QJsonParseError error{};
        const QJsonObject object = QJsonDocument::fromJson(bytes, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(keyLinesAtIndent(QString::fromUtf8(bytes), 2), object.size());
        for (auto it = object.begin(); it != object.end(); ++it) {
            QVERIFY2(it.value().isString(), qPrintable(it.key()));
            QVERIFY2(!it.value().toString().trimmed().isEmpty(), qPrintable(it.key()));
        }
    }

    // Gujarati texts are in Gujarati letters, Hindi and Marathi texts in Devanagari, and no
    // text mixes them in. The button "Pdf" may stay in Latin letters ("PDF"); the Marathi
    // name of the language itself is written in Bengali letters.
    void scripts_data() { addLocaleRows(); }
    void scripts() {
        QFETCH(QString, locale);
        const auto &table = m_tables.value(locale);
        for (auto it = table.cbegin(); it != table.cend(); ++it) {
            const QString &key = it.key();
            const QString &text = it.value();
            const QByteArray what = (key + " -> " + text).toUtf8();
            if (locale == "en_US") {
                QVERIFY2(!hasGujarati(text) && !hasDevanagari(text) && !hasBengali(text), what);
            } else if (locale == "gu_IN") {
                QVERIFY2(!hasDevanagari(text) && !hasBengali(text), what);
                QVERIFY2(hasGujarati(text) || key == "Pdf", what);
            } else if (locale == "mr_IN" && key == "language") {
                QVERIFY2(hasBengali(text) && !hasDevanagari(text), what);
            } else {
                QVERIFY2(!hasGujarati(text) && !hasBengali(text), what);
                QVERIFY2(hasDevanagari(text) || key == "Pdf", what);
            }
        }
    }

    // Start-up hands the translator a reader instead of the tables: nothing is read while no
    // locale is chosen (every text shows as written), the first choice reads them once, and the
    // lookups are then those of the tables themselves.
    void tablesReadWhenALocaleIsFirstChosen() {
        int reads = 0;
        Translator::instance().setTableReader([&reads] {
            ++reads;
            return Languages::keys();
        });
        QCOMPARE(trKey(QStringLiteral("ITEMS")), QStringLiteral("ITEMS"));
        QCOMPARE(reads, 0);
        setLocale(QStringLiteral("hi_IN"));
        QCOMPARE(reads, 1);
        QCOMPARE(trKey(QStringLiteral("name")), QStringLiteral("Name"));
        QCOMPARE(trKey(QStringLiteral("Total Amoount")), QStringLiteral("Total Amount"));
        setLocale(QStringLiteral("gu_IN"));
        setLocale(QString());
        setLocale(QStringLiteral("en_US"));
        QCOMPARE(reads, 1);
        QCOMPARE(trKey(QStringLiteral("ITEMS")), QStringLiteral("Items"));
        Translator::instance().setTables(m_tables);
    }
};

QTEST_GUILESS_MAIN(TestLanguages)
#include "tst_languages.moc"
