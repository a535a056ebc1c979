// The name a document prints for its language index, and where it falls back to English.

#include "utils/document_name.h"

#include <QTest>

using namespace zestiva;

Q_DECLARE_METATYPE(std::optional<QString>)

class TestDocumentName : public QObject {
    Q_OBJECT
private slots:
    void documentNames_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<std::optional<QString>>("hin");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("plain");  // "-" for none
        QTest::addColumn<QString>("withFallback");
        const std::optional<QString> none;
        QTest::newRow("English") << 0 << std::optional<QString>("पनीर") << "name_eng"
                                 << "Paneer"
                                 << "Paneer";
        QTest::newRow("Hindi") << 1 << std::optional<QString>("पनीर") << "name_hin"
                               << "पनीर"
                               << "पनीर";
        QTest::newRow("third") << 2 << std::optional<QString>("पनीर") << "name_oth"
                               << "પનીર"
                               << "પનીર";
        QTest::newRow("any other index is the third") << 7 << none << "name_oth"
                                                      << "પનીર"
                                                      << "પનીર";
        QTest::newRow("Hindi missing") << 1 << none << "name_hin"
                                       << "-"
                                       << "Paneer";
        QTest::newRow("Hindi blank") << 1 << std::optional<QString>(" \t") << "name_hin"
                                     << " \t"
                                     << "Paneer";
    }
    void documentNames() {
        QFETCH(int, index);
        QFETCH(std::optional<QString>, hin);
        QFETCH(QString, key);
        QFETCH(QString, plain);
        QFETCH(QString, withFallback);
        const std::optional<QString> eng(QStringLiteral("Paneer")), oth(QStringLiteral("પનીર"));
        QCOMPARE(documentNameKey(QStringLiteral("name"), index), key);
        QCOMPARE(documentName(eng, hin, oth, index).value_or(QStringLiteral("-")), plain);
        QCOMPARE(documentName(eng, hin, oth, index, true).value_or(QStringLiteral("-")), withFallback);
    }
};

QTEST_GUILESS_MAIN(TestDocumentName)
#include "tst_document_name.moc"
