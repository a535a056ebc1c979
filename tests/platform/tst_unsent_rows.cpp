// The rows a reload keeps: what the user changed or added on a page and has not sent stays over
// the rows the service holds now, and a changed row that the service no longer holds is counted
// as left out.

#include "platform/unsent_rows.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace zestiva;

namespace {

// Checks keepUnsentRows() with a table of JSON texts: the list loaded earlier, the list now shown,
// the fresh list, and the rows and count expected back. rows() parses the texts, idOf() is handed
// in to match rows, and text() turns result and expectation into compact JSON, so one comparison
// covers row order and values. JSON that does not parse becomes an empty list, so a typing slip in
// the table reads as no rows.
QList<QJsonObject> rows(const char *json) {
    QList<QJsonObject> out;
    for (const QJsonValue &v : QJsonDocument::fromJson(json).array())
        out.append(v.toObject());
    return out;
}

// Going through QVariant gives "1" for both 1 and "1"; toString() on the JSON value itself would
// give an empty text for a number.
QString idOf(const QJsonObject &row) { return row.value("id").toVariant().toString(); }

QByteArray text(const QList<QJsonObject> &list) {
    QJsonArray a;
    for (const QJsonObject &o : list)
        a.append(o);
    return QJsonDocument(a).toJson(QJsonDocument::Compact);
}

}  // namespace

class TestUnsentRows : public QObject {
    Q_OBJECT

private slots:
    void keepsWhatWasNotSent_data() {
        QTest::addColumn<QByteArray>("loaded");
        QTest::addColumn<QByteArray>("shown");
        QTest::addColumn<QByteArray>("fresh");
        QTest::addColumn<QByteArray>("kept");
        QTest::addColumn<int>("dropped");
        QTest::newRow("nothing changed: the service's rows")
            << QByteArray(R"([{"id":1,"qty":"12"},{"id":2,"qty":"4"}])")
            << QByteArray(R"([{"id":1,"qty":"12"},{"id":2,"qty":"4"}])")
            << QByteArray(R"([{"id":1,"qty":"13"},{"id":3,"qty":"1"}])")
            << QByteArray(R"([{"id":1,"qty":"13"},{"id":3,"qty":"1"}])") << 0;
        // Only qty differs between loaded and shown (12 to 15), so 15 is kept, while pqty was left
        // at 0 and takes the fresh 9.
        QTest::newRow("a typed value over the row, its other values the service's")
            << QByteArray(R"([{"id":1,"qty":"12","pqty":"0"}])") << QByteArray(R"([{"id":1,"qty":"15","pqty":"0"}])")
            << QByteArray(R"([{"id":1,"qty":"12","pqty":"9"}])") << QByteArray(R"([{"id":1,"pqty":"9","qty":"15"}])")
            << 0;
        // Id 2 is still as loaded, so its absence from the fresh rows counts nothing; id 0 was not
        // among the loaded rows and goes last.
        QTest::newRow("a row not sent yet follows the service's rows")
            << QByteArray(R"([{"id":1,"qty":"12"},{"id":2,"qty":"4"}])")
            << QByteArray(R"([{"id":1,"qty":"12"},{"id":2,"qty":"4"},{"id":0,"qty":"3"}])")
            << QByteArray(R"([{"id":1,"qty":"12"}])") << QByteArray(R"([{"id":1,"qty":"12"},{"id":0,"qty":"3"}])") << 0;
        QTest::newRow("a changed row the service no longer holds is left out and counted")
            << QByteArray(R"([{"id":1,"qty":"12"},{"id":2,"qty":"4"}])")
            << QByteArray(R"([{"id":1,"qty":"12"},{"id":2,"qty":"6"}])") << QByteArray(R"([{"id":1,"qty":"12"}])")
            << QByteArray(R"([{"id":1,"qty":"12"}])") << 1;
        // The kept row has the fresh row's number 1, not the shown text "1"; text() would tell the
        // two apart.
        QTest::newRow("ids as text or number name the same row")
            << QByteArray(R"([{"id":"1","qty":"12"}])") << QByteArray(R"([{"id":"1","qty":"15"}])")
            << QByteArray(R"([{"id":1,"qty":"12"}])") << QByteArray(R"([{"id":1,"qty":"15"}])") << 0;
        QTest::newRow("nothing loaded before: only the rows not sent are kept")
            << QByteArray("[]") << QByteArray(R"([{"id":0,"qty":"3"}])") << QByteArray(R"([{"id":1,"qty":"12"}])")
            << QByteArray(R"([{"id":1,"qty":"12"},{"id":0,"qty":"3"}])") << 0;
    }
    void keepsWhatWasNotSent() {
        QFETCH(QByteArray, loaded);
        QFETCH(QByteArray, shown);
        QFETCH(QByteArray, fresh);
        QFETCH(QByteArray, kept);
        QFETCH(int, dropped);
        // All three lists have the same type, so swapped arguments would still compile.
        const KeptRows out = keepUnsentRows(rows(loaded), rows(shown), rows(fresh), &idOf);
        QCOMPARE(text(out.rows), text(rows(kept)));
        QCOMPARE(out.dropped, dropped);
    }
};

ZESTIVA_TEST_MAIN(TestUnsentRows)
#include "tst_unsent_rows.moc"
