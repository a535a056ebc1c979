// Every operation of the service against bodies it does not expect, over real HTTP on the
// loopback: no body, empty bodies of each kind, and plausible bodies in which fields are left
// out or sent as the wrong kind (null, true, a list, an object, a fraction, a huge number, a
// long text, a date that is no date). Each answer is a success or a refusal with its message,
// never an internal error. Bounded: a fixed seed, a fixed number of bodies per operation and a
// time budget for the whole sweep.

#include "services/api_service.h"
#include "support/standin_session.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

constexpr int kBodiesPerOperation = 40;
constexpr qint64 kBudgetMs = 120 * 1000;

// Records of the sample data that the plausible bodies name.
struct Sample {
    QString customer, event, package, packageRow, customPackage, customRow, labourRow, category, item, cook, agency,
        unit, gcategory, gitem;
};

// The keys the operations read, with a plausible value each (records of the sample data; never
// the signed-in administrator's own user id, so that the sweep does not lock itself out).
QJsonObject plausible(const QString &op, const SignedIn &admin, const Sample &x) {
    QJsonObject body{{"userid", admin.idText()},
                     {"user_id", admin.idText()},
                     {"currentuserid", admin.idText()},
                     {"customerid", x.customer},
                     {"cusid", x.customer},
                     {"eventid", x.event},
                     {"eventlistid", x.event},
                     {"event_id", x.event},
                     {"evtid", x.event},
                     {"itemid", x.item},
                     {"id", "2"},
                     {"cookid", x.cook},
                     {"categoryid", x.category},
                     {"menuid", x.category},
                     {"unitid", x.unit},
                     {"labourid", x.agency},
                     {"packageid", x.package},
                     {"gcategoryid", x.gcategory},
                     {"gitemid", x.gitem},
                     {"target_user_id", "2"},
                     {"name_eng", "Fuzz"},
                     {"name_hin", "फज़"},
                     {"name_oth", "ફઝ"},
                     {"cat_eng", "Fuzz"},
                     {"unit_eng", "Fuzz"},
                     {"category", x.category},
                     {"isdisable", "1"},
                     {"menu_confirm", "1"},
                     {"event_confirm", "1"},
                     {"oldIndex", "0"},
                     {"newIndex", "1"},
                     {"menuqty", "2"},
                     {"rate", "100"},
                     {"qty", "2"},
                     {"price", "10"},
                     {"amount", "10"},
                     {"from_date", "2025-03-01"},
                     {"to_date", "2025-03-31"},
                     {"date", "2025-03-12"},
                     {"month", "2025-03"},
                     {"event", "2"},
                     {"event_date", "2025-03-15 00:00:00.000"},
                     {"event_time", "2025-03-15 18:30:00.000"},
                     {"message", "Fuzz"},
                     {"search", "a"},
                     {"page", "1"},
                     {"lang", "0"},
                     {"mobile", "9123456780"},
                     {"role", "staff"},
                     {"password", "fuzz-pass"},
                     {"booked_dish", "10"},
                     {"menulist", QJsonArray{QJsonObject{{"itemid", x.item}, {"onoroff", "0"}}}},
                     {"labourlist", QJsonArray{QJsonObject{{"id", "0"},
                                                           {"cusid", x.customer},
                                                           {"eventid", x.event},
                                                           {"evtdate", "2025-03-12"},
                                                           {"time", "2025-03-12 18:30:00"},
                                                           {"labourid", x.agency},
                                                           {"labourtype", "waiter"},
                                                           {"qty", "2"},
                                                           {"pqty", "1"}}}}};
    // "id" names a different record for each kind of operation.
    if (op.endsWith("_name")) {
        body.insert("packageid", x.customPackage);
        body.insert("id", x.customRow);
    } else if (op.contains("ackage")) {
        body.insert("id", x.packageRow);
    } else if (op == "deleteLabourlist") {
        body.insert("id", x.labourRow);
    }
    return body;
}

QJsonValue hostile(QRandomGenerator &random) {
    static const QJsonValue values[] = {QJsonValue(QJsonValue::Null),
                                        QJsonValue(true),
                                        QJsonValue(false),
                                        QJsonArray{},
                                        QJsonArray{1, "a", QJsonValue()},
                                        QJsonObject{},
                                        QJsonObject{{"a", 1}},
                                        1.5,
                                        1e308,
                                        -1,
                                        0,
                                        "",
                                        "   ",
                                        "abc",
                                        "null",
                                        "1e308",
                                        "-5",
                                        "9999999999999999999999",
                                        "2025-13-45",
                                        "31/01/2025",
                                        "25:99:00",
                                        "<b>x</b>",
                                        "' OR 1=1 --",
                                        QString(100 * 1024, QLatin1Char('x'))};
    return values[random.bounded(int(std::size(values)))];
}

// The path words of every operation of the application.
QStringList catalogue() {
    QStringList out;
    for (const QString &name : ApiService::operationNames())
        out << ApiService::pathWord(name);
    return out;
}

}  // namespace

class TestStandinFuzz : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(m_s.start({"--seed-month", "2025-03"}));
        const auto first = [this](const QString &op, const QString &key, const QJsonObject &body = {}) {
            return idText(m_s.list(m_s.json(op, body), key)[0].toObject());
        };
        const QJsonObject event = m_s.list(m_s.json("geteventsbydate", {{"date", "2025-03-12"}}), "data")[0].toObject();
        m_x.event = idText(event);
        m_x.customer = idText(event, "customerid");
        m_x.package = first("getallpackage", "package");
        m_x.packageRow = first("getsinglepackage", "subpackage", {{"packageid", m_x.package}});
        m_x.customPackage = first("getallpackage_name", "package");
        m_x.customRow =
            idText(m_s.list(m_s.json("getsinglepackage_name", {{"packageid", m_x.customPackage}}), "subpackage")[0]
                       .toObject()
                       .value("items")
                       .toArray()[0]
                       .toObject());
        m_x.labourRow = first("getLabourData", "labourdata", {{"eventid", m_x.event}});
        m_x.category = first("getallcategory", "category");
        m_x.item = first("getallitem", "item");
        m_x.cook = first("getallcook", "cook");
        m_x.agency = first("getalllabour", "labour");
        m_x.unit = first("getallunit", "unit");
        m_x.gcategory = first("getallgcategory", "g_category");
        m_x.gitem = "2";
        for (const QString &id : {m_x.event, m_x.customer, m_x.package, m_x.packageRow, m_x.customPackage,
                                  m_x.customRow, m_x.labourRow, m_x.category, m_x.cook, m_x.agency, m_x.unit})
            QVERIFY(id != "0");
    }

    void noOperationFailsOnBodiesItDoesNotExpect() {
        QRandomGenerator random(20250131);
        QElapsedTimer clock;
        clock.start();
        QStringList failures;
        int sent = 0;
        const auto check = [&](const QString &op, const PlainResponse &r, const QByteArray &what) {
            ++sent;
            const QJsonObject answer = r.json();
            const bool refusal = r.statusCode >= 400 && r.statusCode < 500 &&
                                 answer.value("status") == QJsonValue(false) &&
                                 !answer.value("message").toString().isEmpty();
            if (r.statusCode != 200 && !refusal)
                failures << QString("%1 %2 %3 <- %4")
                                .arg(op)
                                .arg(r.statusCode)
                                .arg(r.text().left(200), QString::fromUtf8(what.left(300)));
        };
        for (const QString &op : catalogue()) {
            if (clock.elapsed() > kBudgetMs)
                break;
            if (m_s.json("dashboarddetails").statusCode == 401)
                m_s.admin = m_s.signIn(kAdminAccount);
            const Headers auth{bearer(m_s.admin.token)};
            const QString url = m_s.process().api(op);
            // Nothing, and empty bodies of each kind.
            check(op, postRaw(url, QByteArray(), QByteArray(), auth), "no body");
            check(op, postRaw(url, "{}", "application/json", auth), "{}");
            check(op, postRaw(url, "[]", "application/json", auth), "[]");
            check(op, postRaw(url, "null", "application/json", auth), "null");
            check(op, postForm(url, Fields{}, auth), "empty form");

            // The fields it asks for, found from its refusals, then plausible bodies with some
            // fields left out or spoilt.
            QJsonObject base = plausible(op, m_s.admin, m_x);
            base.insert("token", m_s.admin.token);
            for (int i = 0; i < 8; ++i) {
                const PlainResponse r = postJson(url, base, auth);
                check(op, r, QJsonDocument(base).toJson(QJsonDocument::Compact));
                const auto asked =
                    QRegularExpression("The field (\\w+) is required").match(r.json().value("message").toString());
                if (!asked.hasMatch() || base.contains(asked.captured(1)))
                    break;
                base.insert(asked.captured(1), "2");
            }
            const QStringList keys = base.keys();
            for (int n = 0; n < kBodiesPerOperation; ++n) {
                QJsonObject body = base;
                const int changes = 1 + random.bounded(3);
                for (int c = 0; c < changes; ++c) {
                    const QString key = keys[random.bounded(int(keys.size()))];
                    if (key == "token")
                        continue;
                    const QJsonValue held = body.value(key);
                    if (held.isArray() && held.toArray().first().isObject() && random.bounded(2) == 0) {
                        // A field of the first row of a list (labour rows, menu rows).
                        QJsonArray rows = held.toArray();
                        QJsonObject row = rows.first().toObject();
                        const QString inner = row.keys().at(random.bounded(int(row.size())));
                        if (random.bounded(4) == 0)
                            row.remove(inner);
                        else
                            row.insert(inner, hostile(random));
                        rows.replace(0, row);
                        body.insert(key, rows);
                    } else if (random.bounded(4) == 0) {
                        body.remove(key);
                    } else {
                        body.insert(key, hostile(random));
                    }
                }
                if (random.bounded(4) == 0) {
                    // The same as a form: every value as text.
                    Fields fields;
                    for (auto it = body.constBegin(); it != body.constEnd(); ++it)
                        fields.add(it.key(),
                                   it.value().isString()
                                       ? it.value().toString()
                                       : QString::fromUtf8(
                                             QJsonDocument(QJsonArray{it.value()}).toJson(QJsonDocument::Compact))
                                             .mid(1)
                                             .chopped(1));
                    check(op, postForm(url, fields, auth),
                          "form of " + QJsonDocument(body).toJson(QJsonDocument::Compact));
                } else {
                    check(op, postJson(url, body, auth), QJsonDocument(body).toJson(QJsonDocument::Compact));
                }
            }
        }
        qInfo("%d requests in %lld ms", sent, clock.elapsed());
        QVERIFY2(failures.isEmpty(), qPrintable(failures.mid(0, 30).join("\n")));
    }

private:
    StandinSession m_s;
    Sample m_x;
};

QTEST_GUILESS_MAIN(TestStandinFuzz)
#include "tst_standin_fuzz.moc"
