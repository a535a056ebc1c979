// The document-label table: lookup by label key and language name with its fallbacks, the
// 74 keys of every language, the fixed endings and the script of every label.

#include "Language/otherlanguage.h"
#include "script_check.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <optional>

using namespace zestiva;
using namespace zestiva::test;

// Checks the label table from two sides: what a lookup through getText returns, and what the table
// and its JSON resource hold. The data-driven slots get their rows from the matching _data slot,
// lookup cases for getText and one row per language for labels. The last slot reads the resource
// directly, because a repeated key can no longer be seen once the JSON is parsed. The slots share
// no state and can run in any order.
Q_DECLARE_METATYPE(std::optional<QString>)

class TestOtherlanguage : public QObject {
    Q_OBJECT

private slots:
    void getText_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<std::optional<QString>>("language");
        QTest::addColumn<QString>("expected");
        // Wraps a plain name so that the streamed value has exactly the column's type; Qt Test
        // rejects a QString in a std::optional<QString> column.
        const auto name = [](const QString &n) { return std::optional<QString>(n); };
        QTest::newRow("cook_name in Gujarati")
            << "cook_name" << name(Otherlanguage::gujaratiName()) << QStringLiteral("રસોઈયાનું નામ");
        // The table has one default name, so of "Other", "English" and "default" at least two
        // reach the English labels by fallback.
        QTest::newRow("cook_name in Other") << "cook_name" << name("Other") << "Cook Name";
        QTest::newRow("from_date in English") << "from_date" << name("English") << "From Date : ";
        QTest::newRow("to_date absent language") << "to_date" << std::optional<QString>() << "To Date : ";
        QTest::newRow("menucategory_name default") << "menucategory_name" << name("default") << "Category Name ";
        QTest::newRow("menucategory_name Hindi")
            << "menucategory_name" << name(Otherlanguage::hindiName()) << QStringLiteral("श्रेणी का नाम");
        QTest::newRow("Marathi in Bengali letters")
            << "event_name" << name(QStringLiteral("মারাঠি")) << QStringLiteral("इव्हेंटचे नाव");
        // The Marathi name is matched by its exact letters: the usual Devanagari spelling is no
        // language of the table and gets the English label.
        QTest::newRow("Marathi in Devanagari letters") << "event_name" << name(QStringLiteral("मराठी")) << "Event Name";
        QTest::newRow("Hindi spelled with a half na") << "name" << name(QStringLiteral("हिन्दी")) << "Name";
        // A present but empty name, unlike the absent one of the to_date row, ends at the same
        // English labels.
        QTest::newRow("empty language name") << "addname" << name(QString()) << "Add Name";
        QTest::newRow("unknown key in Hindi") << "Total Amount" << name(Otherlanguage::hindiName()) << "Total Amount";
        QTest::newRow("unknown key, no language") << "Total Amount" << std::optional<QString>() << "Total Amount";
        // A key that is not found comes back unchanged. A lookup that ignored case would give the
        // Gujarati label of "Ingredients" here.
        QTest::newRow("key case counts") << "ingredients" << name(Otherlanguage::gujaratiName()) << "ingredients";
        QTest::newRow("itemname") << "itemname" << name("default") << "Item Name";
        QTest::newRow("item_name") << "item_name" << name("default") << "Item Name";
        QTest::newRow("Ingredients in Gujarati")
            << "Ingredients" << name(Otherlanguage::gujaratiName()) << QStringLiteral("સામગ્રી");
    }
    void getText() {
        QFETCH(QString, key);
        QFETCH(std::optional<QString>, language);
        QFETCH(QString, expected);
        QCOMPARE(Otherlanguage::getText(key, language), expected);
    }

    void overloadWithoutLanguage() {
        QCOMPARE(Otherlanguage::getText("procouple"), QStringLiteral("Pro Couple"));
        QCOMPARE(Otherlanguage::getText("no such label"), QStringLiteral("no such label"));
    }

    void languageNames() {
        const QStringList names = Otherlanguage::_translations().keys();
        // The inner parentheses keep the commas of the braced list from splitting the macro's
        // arguments.
        QCOMPARE(QSet<QString>(names.cbegin(), names.cend()),
                 (QSet<QString>{Otherlanguage::defaultName(), Otherlanguage::hindiName(), Otherlanguage::gujaratiName(),
                                Otherlanguage::marathiName()}));
        // The Marathi name is in Bengali letters, exactly as the account stores it.
        QVERIFY(hasBengali(Otherlanguage::marathiName()) && !hasDevanagari(Otherlanguage::marathiName()));
    }

    // Every language holds the same 74 keys, each with a label in its own script.
    void labels_data() {
        QTest::addColumn<QString>("language");
        for (const QString &name : {Otherlanguage::defaultName(), Otherlanguage::hindiName(),
                                    Otherlanguage::gujaratiName(), Otherlanguage::marathiName()})
            QTest::newRow(name.toUtf8()) << name;
    }
    void labels() {
        QFETCH(QString, language);
        const auto &table = Otherlanguage::_translations();
        // An unknown language would give an empty map here, which the size check stops before the
        // loop could pass without testing a label.
        const auto labels = table.value(language);
        const auto english = table.value(Otherlanguage::defaultName());
        QCOMPARE(labels.size(), 74);
        // The size alone would accept a misspelled key; comparing with the English set catches it.
        QCOMPARE(QSet<QString>(labels.keyBegin(), labels.keyEnd()),
                 QSet<QString>(english.keyBegin(), english.keyEnd()));
        for (auto it = labels.cbegin(); it != labels.cend(); ++it) {
            const QString &label = it.value();
            // The row's tag tells only the language, so a failure also needs the key and label.
            const QByteArray what = (it.key() + " -> " + label).toUtf8();
            QVERIFY2(!label.trimmed().isEmpty(), what);
            QVERIFY2(!hasBengali(label), what);
            if (language == Otherlanguage::defaultName()) {
                QVERIFY2(!hasDevanagari(label) && !hasGujarati(label), what);
            } else if (language == Otherlanguage::gujaratiName()) {
                QVERIFY2(!hasDevanagari(label), what);
            } else {
                // Hindi and Marathi both use Devanagari, so only Gujarati letters are foreign
                // here.
                QVERIFY2(!hasGujarati(label), what);
            }
            // Tax abbreviations stay as printed on invoices; every other label is translated.
            const bool abbreviation = QStringList{"cgst", "sgst", "lgst"}.contains(it.key());
            // Latin letters pass the script checks above, so this comparison is what catches an
            // English label left in another language.
            if (language != Otherlanguage::defaultName() && !abbreviation)
                QVERIFY2(label != english.value(it.key()), what);
        }
        QVERIFY(labels.value("from_date").endsWith(" : "));
        QVERIFY(labels.value("to_date").endsWith(" : "));
        // The English label keeps its closing space, so trimming the data would fail here.
        if (language == Otherlanguage::defaultName())
            QCOMPARE(labels.value("menucategory_name"), QStringLiteral("Category Name "));
        else
            QVERIFY(!labels.value("menucategory_name").endsWith(' '));
    }

    // The data file writes each language once and each key once within its language.
    void dataFileHasNoRepeatedKey() {
        QFile file(QStringLiteral(":/assets/lang/document_labels.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QJsonParseError error{};
        const QJsonObject object = QJsonDocument::fromJson(bytes, &error).object();
        // A failed parse yields an empty object, so this comes before the counts that rely on it.
        QCOMPARE(error.error, QJsonParseError::NoError);
        const QString text = QString::fromUtf8(bytes);
        // Parsing keeps one value per repeated key, while the text keeps each line. With four
        // languages of 74 keys, one repeat gives 297 lines against 296 parsed labels. The counts
        // depend on the file's layout: languages indented by 2, labels by 4.
        QCOMPARE(keyLinesAtIndent(text, 2), object.size());
        int labelLines = 0;
        for (auto it = object.begin(); it != object.end(); ++it)
            labelLines += it.value().toObject().size();
        QCOMPARE(keyLinesAtIndent(text, 4), labelLines);
    }
};

// Lookups and resources need only a core application, so no display is required.
QTEST_GUILESS_MAIN(TestOtherlanguage)
#include "tst_otherlanguage.moc"
