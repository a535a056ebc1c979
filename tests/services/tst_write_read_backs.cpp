// Every write a screen sends, read back against the real stand-in behind a proxy that fails single
// answers. The rows come from the declaration of read-backs itself: a write of the catalogue that
// some controller sends and has no entry fails, and so does an entry whose read does not return
// the fields it names. For each entry with a read-back, with a record that looks the same already
// there:
//   saved, answer lost    the stand-in stores the write and the proxy answers 502: the reply is a
//                         success, "found saved" is told, and there is one record more
//   lost on the way       the proxy answers 502 and the stand-in never sees the write: the reply
//                         is a failure, "not saved" is told, and the stand-in's data is unchanged
// Every update is tried once more for each field it sends, that field alone changed: lost on the
// way it is never "found saved"; saved with its answer lost it is found saved where the read shows
// the field, and stays unknown (asking before the record is sent again) where no read does.

#include "field_limits.h"
#include "platform/async.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "services/api_service.h"
#include "services/read_back.h"
#include "services/request.h"
#include "services/write_read_backs.h"
#include "support/picture_bytes.h"
#include "support/standin_sign_in.h"
#include "support/test_env.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

template <typename T>
T run(QCoro::Task<T> task) {
    return QCoro::waitFor(std::move(task));
}

QString idText(const QJsonValue &v) { return Fields::textOf(v).trimmed(); }

// The writes the controllers send: every `ApiService::<write>()` named in src/controllers and
// src/views.
QStringList writesSentByScreens() {
    const QString root = qEnvironmentVariable("ZESTIVA_TEST_SOURCE_DIR");
    QSet<QString> named;
    static const QRegularExpression call(QStringLiteral("ApiService::(\\w+)\\(\\)"));
    for (const char *folder : {"/src/controllers", "/src/views"}) {
        QDirIterator it(root + QString::fromLatin1(folder), {"*.cpp", "*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (auto m = call.globalMatch(text); m.hasNext();)
                named.insert(m.next().captured(1));
        }
    }
    QStringList writes;
    for (const QString &op : ApiService::operationNames())
        if (named.contains(op) && ApiService::changesData(op))
            writes << op;
    return writes;
}

}  // namespace

class TestWriteReadBacks : public QObject {
    Q_OBJECT

    StandinSignIn m_app;
    int m_serial = 0;

    // The sample data the bodies name.
    QString m_customer, m_event, m_eventName, m_item, m_menuCategory, m_gcategory, m_gitem, m_unit, m_cook, m_labour,
        m_recipeItem;
    // Another of each kind an update can pick instead, and a manager an event can be given.
    QString m_otherEventName, m_otherGcategory, m_otherGitem, m_otherUnit, m_manager;
    QString m_eventCustomer;
    int m_eventsOfCustomer = 0;

    QString admin() const { return m_app.standin.admin.idText(); }

    QJsonArray listOf(const QString &op, const QJsonObject &body, const QString &key) const {
        return m_app.standin.list(m_app.standin.json(op, body), key);
    }
    QString firstId(const QString &op, const QJsonObject &body, const QString &key) const {
        return idText(listOf(op, body, key).at(0).toObject().value("id"));
    }

    // A package of its own for each row add (a package holds one row of a category).
    QString newPackage(const QString &op) {
        const QString name = QStringLiteral("Row Thali %1").arg(++m_serial);
        const QJsonObject body{
            {"userid", admin()}, {"name_eng", name}, {"name_hin", name}, {"name_oth", name},
            {"rate", "300"},     {"notes", ""},      {"isdisable", "1"}, {"subpackage", QJsonArray{}}};
        const PlainResponse r = m_app.standin.json(op, body);
        return idText(r.json().value("id"));
    }

    // The customer whose events the bodies add: a new one before the service's most events of one
    // customer is reached.
    QString eventCustomer() {
        if (m_eventCustomer.isEmpty() || ++m_eventsOfCustomer >= 100) {
            QJsonObject customer = addBody("addcustomer");
            m_eventCustomer = idText(m_app.standin.json("addcustomer", customer).json().value("id"));
            m_eventsOfCustomer = 0;
        }
        return m_eventCustomer;
    }

    // An item of its own, without a recipe.
    QString newItem() { return idText(m_app.standin.json("additem", addBody("additem")).json().value("id")); }

    // What a screen sends for an add, the `n`th of the run: names that a second record may share.
    QJsonObject addBody(const QString &op) {
        const QString n = QString::number(++m_serial);
        const QString name = QStringLiteral("Sample %1").arg(n);
        const auto named = [&](const char *eng, const char *hin, const char *oth) {
            return QJsonObject{{"userid", admin()}, {eng, name}, {hin, name}, {oth, name}, {"isdisable", "1"}};
        };
        if (op == "addcategory" || op == "addcostmaster" || op == "addgcategory")
            return named("cat_eng", "cat_hin", "cat_oth");
        if (op == "addunit")
            return named("unit_eng", "unit_hin", "unit_oth");
        if (op == "addevent")
            return named("name_eng", "name_hin", "name_oth");
        if (op == "addcook" || op == "addlabour") {
            QJsonObject o = named("name_eng", "name_hin", "name_oth");
            o.insert("contact", "98250" + QString("%1").arg(m_serial, 5, 10, QChar('0')));
            return o;
        }
        if (op == "addgitem") {
            QJsonObject o = named("name_eng", "name_hin", "name_oth");
            o.insert("category", m_gcategory);
            o.insert("unit", m_unit);
            o.insert("price", "12.50");
            return o;
        }
        if (op == "additem") {
            QJsonObject o = named("name_eng", "name_hin", "name_oth");
            for (const char *k : {"ing_eng", "ing_hin", "ing_oth", "with_eng", "with_hin", "with_oth"})
                o.insert(k, "");
            o.insert("category", m_menuCategory);
            o.insert("price", "120.50");
            o.insert("otherprice", "60.25");
            o.insert("defaultadd", "1");
            o.insert("withmaterial", "0");
            o.insert("costby", "1");
            o.insert("cook", m_cook);
            return o;
        }
        if (op == "addrecipe")
            return {{"itemcode", newItem()},
                    {"catitem", m_gitem},
                    {"qty", "2.0"},
                    {"unit", m_unit},
                    {"created_by", admin()}};
        if (op == "copyrecipe")
            return {{"currentitemcode", newItem()}, {"newitemcode", m_recipeItem}, {"userid", admin()}};
        if (op == "addcustomer")
            return {{"userid", admin()},
                    {"name_eng", name},
                    {"name_hin", name},
                    {"name_oth", name},
                    {"contact", "9825011111"},
                    {"altcontact", "2612345678"},
                    {"bride_name", ""},
                    {"groom_name", ""},
                    {"address", "4, Ring Road"},
                    {"city", "Surat"},
                    {"ref", ""}};
        if (op == "addpayment")
            return {{"userid", admin()},
                    {"cusid", m_customer},
                    {"amount", "1111"},
                    {"paydate", "2025-03-05 00:00:00.000"},
                    {"details", "P" + n}};
        if (op == "addsingleestimate")
            return {{"created_by", admin()},
                    {"type", "extra"},
                    {"details", "Flowers " + n},
                    {"qty", "2"},
                    {"rate", "250"},
                    {"cdate", "2025-03-05 00:00:00.000"},
                    {"cusid", m_customer}};
        if (op == "addgrocerylist")
            return {{"cusid", m_customer}, {"name", "List " + n}, {"sort", "0"}, {"created_by", admin()}};
        if (op == "addeventlist")
            return {{"userid", admin()},
                    {"customerid", eventCustomer()},
                    {"event", m_eventName},
                    {"event_date", "2025-03-20 00:00:00.000"},
                    {"event_time", "2025-01-31 19:45:00.000"},
                    {"booked_dish", "320"},
                    {"final_dish", "0"},
                    {"rate", "475"},
                    {"venue", "Hall " + n},
                    {"menu_confirm", "0"},
                    {"event_confirm", "1"},
                    {"customer_note", ""},
                    {"cook_note", ""},
                    {"labour_note", ""}};
        if (op == "addeventpayment")
            return {{"eventid", m_event},
                    {"amount", "450.50"},
                    {"payment_type", ""},
                    {"tra_type", "0"},
                    {"tra_details", "Flowers " + n},
                    {"notes", ""},
                    {"userid", admin()},
                    {"paydate", "2025-03-07 14:05:09"}};
        if (op == "addmessage")
            return {{"message", "Bring chairs " + n}, {"eventid", m_event}, {"userid", admin()}};
        if (op == "additemsinmenu") {
            // A fresh event's menu, so the item is not there before.
            QJsonObject event = addBody("addeventlist");
            const QString id = idText(m_app.standin.json("addeventlist", event).json().value("id"));
            return {{"evtid", id},
                    {"cusid", event.value("customerid")},
                    {"userid", admin()},
                    {"menulist", QJsonArray{QJsonObject{{"itemid", m_item}, {"onoroff", "1"}}}}};
        }
        if (op == "addpackage" || op == "addpackagename")
            return {{"userid", admin()}, {"name_eng", name}, {"name_hin", name}, {"name_oth", name},
                    {"rate", "410.50"},  {"notes", ""},      {"isdisable", "1"}, {"subpackage", QJsonArray{}}};
        if (op == "addSubPackage" || op == "addSubPackagename") {
            const bool custom = op == "addSubPackagename";
            return {{"userid", admin()},
                    {"packageid", newPackage(custom ? "addpackage_name" : "addpackage")},
                    {"menuqty", custom ? "Dal " + n : "2"},
                    {"menuid", m_menuCategory}};
        }
        if (op == "insertupdatelabour")
            return {{"labourlist", QJsonArray{QJsonObject{{"cusid", m_customer},
                                                          {"eventid", m_event},
                                                          {"time", "19:00:00"},
                                                          {"evtdate", "2025-03-20"},
                                                          {"labourid", m_labour},
                                                          {"labourtype", "Waiter " + n},
                                                          {"qty", "10"},
                                                          {"pqty", "0"},
                                                          {"datatype", "default"},
                                                          {"id", "0"}}}}};
        if (op == "addUser")
            return {{"user_id", admin()},
                    {"name", name},
                    {"mobile", "90" + QString("%1").arg(m_serial, 8, 10, QChar('0'))},
                    {"password", "s3cret-pass"},
                    {"role", "staff"},
                    {"lancode", "hi"},
                    {"partnership", "0"}};
        return {};
    }

    // The add that makes the records an update or a delete of `entry` works on.
    static const WriteReadBack *addOf(const WriteReadBack &entry) {
        for (const WriteReadBack &other : writeReadBacks())
            if (other.kind == WriteReadBack::Kind::add && other.read.operation == entry.read.operation)
                return &other;
        return nullptr;
    }

    // Stores the add's body directly at the stand-in and gives the new record's id.
    QString store(const WriteReadBack &add, const QJsonObject &body) {
        const auto before = run(readback::readRows(add, body));
        if (!before)
            return {};
        const PlainResponse r = m_app.standin.json(ApiService::pathWord(add.write), body);
        if (r.statusCode != 200)
            return {};
        const auto after = run(readback::readRows(add, body));
        if (!after)
            return {};
        const QSet<QString> old = readback::namingIds(add, *before, body);
        for (const QString &id : readback::namingIds(add, *after, body))
            if (!old.contains(id))
                return id;
        return {};
    }

    // The body of the write of `entry`, with a record like it already there. Empty when the
    // table has no body for it.
    QJsonObject bodyFor(const WriteReadBack &entry) {
        switch (entry.kind) {
        case WriteReadBack::Kind::add:
        case WriteReadBack::Kind::rows:
        case WriteReadBack::Kind::holdsAll: {
            const QJsonObject body = addBody(entry.write);
            if (entry.kind == WriteReadBack::Kind::holdsAll || body.isEmpty())
                return body;
            // The look-alike: the same body stored before. Where the stand-in keeps records of
            // one name apart (a second is refused), the write sends another of the same kind.
            const QString word = ApiService::pathWord(entry.write);
            if (m_app.standin.json(word, body).statusCode != 200)
                return {};
            if (m_app.standin.json(word, body).statusCode != 200)
                return addBody(entry.write);
            return body;
        }
        case WriteReadBack::Kind::update:
        case WriteReadBack::Kind::remove: {
            const WriteReadBack *add = addOf(entry);
            if (!add)
                return {};
            QJsonObject body = addBody(add->write);
            const QString id = store(*add, body);
            if (id.isEmpty())
                return {};
            if (entry.kind == WriteReadBack::Kind::remove)
                return {{entry.sentId, id}, {"userid", admin()}};
            // The update changes what names the record; what no read shows is tried in
            // everyFieldOfAnUpdate.
            body = updateBody(entry, body, id);
            for (const QString &field : body.keys())
                if (unseenByAnyRead(entry.write, field))
                    body.remove(field);
            const auto number = std::find_if(entry.naming.begin(), entry.naming.end(),
                                             [](const ReadBackNaming &n) { return n.held == Held::number; });
            if (number != entry.naming.end())
                body.insert(number->sent, QStringLiteral("3"));
            else
                for (const ReadBackNaming &n : entry.naming)
                    if (bool digits = false; idText(body.value(n.sent)).toLongLong(&digits), !digits) {
                        body.insert(n.sent, idText(body.value(n.sent)) + " changed");  // not an id
                        break;
                    }
            return body;
        }
        case WriteReadBack::Kind::none:
            break;
        }
        return {};
    }

    // How many records the entry's read shows that name what `body` sends.
    int naming(const WriteReadBack &entry, const QJsonObject &body) {
        const auto rows = run(readback::readRows(entry, body));
        if (!rows)
            return -1;
        if (entry.kind == WriteReadBack::Kind::holdsAll)
            return readback::decide(entry, *rows, body, std::nullopt) == ReadBack::found ? 1 : 0;
        if (entry.kind == WriteReadBack::Kind::add || entry.kind == WriteReadBack::Kind::rows)
            return int(readback::namingIds(entry, *rows, body).size());
        // An update: the row with the id holding the values; a delete: the row with the id.
        const QString id = idText(body.value(entry.sentId));
        int n = 0;
        for (const QJsonObject &row : *rows)
            if (idText(row.value(entry.read.rowId)) == id &&
                (entry.kind == WriteReadBack::Kind::remove || readback::names(entry.naming, row, body)))
                ++n;
        return n;
    }

    // The sent fields of an update that no read returns: they can never be seen held.
    static bool unseenByAnyRead(const QString &operation, const QString &field) {
        static const QSet<QPair<QString, QString>> unseen{{"updateUser", "password"}, {"updatecategory", "cat_photo"}};
        return unseen.contains({operation, field});
    }

    // What the screen of an update sends besides the fields of its add, on a record stored with
    // `added`: the record's id, and what only an edit sends.
    QJsonObject updateBody(const WriteReadBack &entry, QJsonObject added, const QString &id) {
        added.insert(entry.sentId, id);
        if (entry.write == "updaterecipe") {  // an edit names who changes it, not who created it
            added.remove("created_by");
            added.insert("userid", admin());
        }
        if (entry.write == "updateeventlist")
            added.insert("current_manager", QJsonArray{});
        return added;
    }

    // The value of `field` that differs from `value` and that the stand-in takes.
    QJsonValue changedValue(const QString &field, const QJsonValue &value, const QString &eventId) const {
        const QString text = idText(value);
        if (field == "current_manager")
            return QJsonArray{
                QJsonObject{{"id", "0"}, {"manager_id", m_manager}, {"evtid", eventId}, {"cusid", m_eventCustomer}}};
        if (field == "password")
            return "an0ther-pass";
        if (field == "role")
            return text == "staff" ? "manager" : "staff";
        if (field == "lancode")
            return text == "hi" ? "en" : "hi";
        if (field == "event")
            return text == m_eventName ? m_otherEventName : m_eventName;
        if (field == "category")
            return text == m_gcategory ? m_otherGcategory : m_gcategory;
        if (field == "catitem")
            return text == m_gitem ? m_otherGitem : m_gitem;
        if (field == "unit")
            return text == m_unit ? m_otherUnit : m_unit;
        if (QStringList{"isdisable", "menu_confirm", "event_confirm", "tra_type", "partnership"}.contains(field))
            return text == "1" ? "0" : "1";
        if (field == "contact" || field == "mobile" || field == "altcontact")
            return "97" + QString::number(QDateTime::currentMSecsSinceEpoch() % 100000000).rightJustified(8, '0');
        // A date, or a time on its placeholder day: a day or an hour later.
        static const QRegularExpression moment(R"(^(\d{4}-\d{2}-\d{2}) (\d{2}):(\d{2}:\d{2}(?:\.\d+)?)$)");
        if (const auto m = moment.match(text); m.hasMatch()) {
            if (field == "event_time")
                return m.captured(1) + QStringLiteral(" %1:").arg(m.captured(2).toInt() + 1, 2, 10, QChar('0')) +
                       m.captured(3);
            return QDate::fromString(m.captured(1), Qt::ISODate).addDays(1).toString(Qt::ISODate) + " " +
                   m.captured(2) + ":" + m.captured(3);
        }
        if (bool number = false; text.toDouble(&number), number && !text.isEmpty())
            return QString::number(text.toDouble() + 1);
        return text.isEmpty() ? QStringLiteral("Noted") : text + " changed";
    }

    // A field of a write's body that holds a value of the record: not its id, not who sends it,
    // not the list it is in, not a field the entry leaves uncompared, not what no read shows.
    static bool isValueField(const WriteReadBack &entry, const QString &field) {
        if (field == entry.sentId || entry.context.contains(field) || field == entry.sentList)
            return false;
        if (QStringList{"userid", "user_id", "created_by"}.contains(field))
            return false;
        for (const auto &[readField, from] : entry.read.fromSent)
            if (from == field || from.endsWith('/' + field))
                return false;
        for (const auto &[left, why] : entry.notCompared)
            if (left == field)
                return false;
        return !unseenByAnyRead(entry.write, field);
    }

    // A choice from a list: the form sends the id the service gave the chosen record.
    static bool isChoice(const QString &field) {
        static const QStringList choices{"category", "unit",     "catitem", "event",
                                         "menuid",   "labourid", "itemid",  "cook"};
        return choices.contains(field);
    }

    // What a form sends for a field left alone, by how the service keeps it, and the field's
    // value with a leading zero where it is written in digits.
    static QList<QPair<QString, QJsonValue>> formValues(const WriteReadBack &entry, const QString &field,
                                                        const QJsonValue &normal) {
        QList<QPair<QString, QJsonValue>> out{{"empty", QString()}};
        const Held held = heldOf(entry, field);
        if (held == Held::number || held == Held::zeroWhenNone)
            out.append({"zero", 0});
        static const QRegularExpression digits(QStringLiteral("^\\d+$"));
        if (normal.isString() && digits.match(normal.toString()).hasMatch() && !isChoice(field))
            out.append({"with a leading zero", QStringLiteral("0") + normal.toString()});
        return out;
    }

private slots:
    void initTestCase() {
        QVERIFY2(m_app.start({"--seed-month", "2025-03"}), "the stand-in did not start");

        m_customer = idText(listOf("getallcustomer", {{"page", "1"}, {"search", "Ramesh Patel"}}, "customer")
                                .at(0)
                                .toObject()
                                .value("id"));
        m_event = firstId("getalleventlist", {{"customerid", m_customer}}, "eventlist");
        m_eventName = firstId("getallevent", {{"user_id", admin()}}, "event");
        const QJsonObject category = listOf("getcategorieswithitems", {}, "category").at(0).toObject();
        m_menuCategory = idText(category.value("id"));
        m_item = idText(category.value("items").toArray().at(0).toObject().value("id"));
        const QJsonObject gcategory = listOf("getcategorieswithgitems", {}, "category").at(0).toObject();
        m_gcategory = idText(gcategory.value("id"));
        m_gitem = idText(gcategory.value("items").toArray().at(0).toObject().value("id"));
        m_unit = firstId("getallunit", {}, "unit");
        m_cook = firstId("getallcook", {}, "cook");
        m_labour = firstId("getalllabour", {}, "labour");
        // An item with a recipe to copy.
        m_recipeItem = newItem();
        QCOMPARE(m_app.standin
                     .json("addrecipe", {{"itemcode", m_recipeItem},
                                         {"catitem", m_gitem},
                                         {"qty", "1.5"},
                                         {"unit", m_unit},
                                         {"created_by", admin()}})
                     .statusCode,
                 200);
        m_otherEventName = idText(listOf("getallevent", {{"user_id", admin()}}, "event").at(1).toObject().value("id"));
        const QJsonObject otherGcategory = listOf("getcategorieswithgitems", {}, "category").at(1).toObject();
        m_otherGcategory = idText(otherGcategory.value("id"));
        m_otherGitem = idText(otherGcategory.value("items").toArray().at(0).toObject().value("id"));
        m_otherUnit = idText(listOf("getallunit", {}, "unit").at(1).toObject().value("id"));
        const PlainResponse manager = m_app.standin.json("createuser", {{"user_id", admin()},
                                                                        {"name", "Manager Mehta"},
                                                                        {"mobile", "9099001122"},
                                                                        {"password", "s3cret-pass"},
                                                                        {"role", "manager"},
                                                                        {"lancode", "en"},
                                                                        {"partnership", "0"}});
        m_manager = idText(manager.json().value("id"));
        for (const QString &id :
             {m_customer, m_event, m_eventName, m_menuCategory, m_item, m_gcategory, m_gitem, m_unit, m_cook, m_labour,
              m_otherEventName, m_otherGcategory, m_otherGitem, m_otherUnit, m_manager})
            QVERIFY(!id.isEmpty());
    }

    void init() {
        resetState();
        QVERIFY(m_app.signIn());
    }

    void cleanup() { m_app.tearDown(); }

    // Every value field of every write sends a kind the service's own record rules give it.
    void theKindsAreTheServices() {
        using standin::Kept;
        int checked = 0;
        for (const WriteReadBack &entry : writeReadBacks()) {
            if (entry.kind == WriteReadBack::Kind::none)
                continue;
            const QString word = ApiService::pathWord(entry.write);
            const standin::WriteTexts *texts = standin::writeTextsOf(word);
            QSet<QString> fields;
            for (const ReadBackNaming &n : entry.naming)
                fields.insert(n.sent);
            for (auto it = entry.held.begin(); it != entry.held.end(); ++it)
                fields.insert(it.key());
            for (const standin::KeptValue &k : standin::keptValues())
                if (word == QLatin1String(k.operation))
                    fields.insert(QLatin1String(k.field));
            const auto ofRecord = [&](const char *record) {
                return texts && record &&
                       ((texts->record && qstrcmp(record, texts->record) == 0) ||
                        (texts->rowRecord && qstrcmp(record, texts->rowRecord) == 0));
            };
            for (const standin::NumberRange &r : standin::numberRanges())
                if (ofRecord(r.record))
                    fields.insert(QLatin1String(r.field));
            for (const standin::FieldLimit &l : standin::fieldLimits())
                if (ofRecord(l.record))
                    fields.insert(QLatin1String(l.field));
            for (const QString &field : fields) {
                Held service = Held::text;
                bool kept = false;
                for (const standin::KeptValue &k : standin::keptValues())
                    if (word == QLatin1String(k.operation) && field == QLatin1String(k.field)) {
                        service = k.kept == Kept::day      ? Held::day
                                  : k.kept == Kept::moment ? Held::moment
                                                           : Held::zeroWhenNone;
                        kept = true;
                    }
                if (!kept)
                    for (const standin::NumberRange &r : standin::numberRanges())
                        if (ofRecord(r.record) && field == QLatin1String(r.field))
                            service = Held::number;
                QVERIFY2(heldOf(entry, field) == service,
                         qPrintable(entry.write + " compares " + field + " otherwise than the service keeps it"));
                ++checked;
            }
        }
        QVERIFY(checked > 0);
    }

    // Every write a screen sends has an entry, and every entry is a write of the catalogue whose
    // read is a read of the catalogue.
    void everyWriteIsDeclared() {
        const QStringList sent = writesSentByScreens();
        QVERIFY(sent.contains("addcustomer"));
        for (const QString &op : sent) {
            const WriteReadBack *entry = writeReadBack(op);
            QVERIFY2(entry, qPrintable(op + " is sent by a screen and has no read-back entry"));
            if (entry->kind == WriteReadBack::Kind::none)
                QVERIFY2(!entry->why.isEmpty(), qPrintable(op + " has no read-back and says not why"));
        }
        for (const WriteReadBack &entry : writeReadBacks()) {
            QVERIFY2(ApiService::operationNames().contains(entry.write) && ApiService::changesData(entry.write),
                     qPrintable(entry.write + " is no write of the catalogue"));
            if (entry.kind != WriteReadBack::Kind::none)
                QVERIFY2(ApiService::operationNames().contains(entry.read.operation) &&
                             !ApiService::changesData(entry.read.operation),
                         qPrintable(entry.write + " reads back through " + entry.read.operation + ", no read"));
        }
    }

    void readBackAgainstTheStandin_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("reachesService");
        for (const WriteReadBack &entry : writeReadBacks()) {
            if (entry.kind == WriteReadBack::Kind::none)
                continue;
            QTest::newRow(qPrintable(entry.write + ", saved, answer lost")) << entry.write << true;
            QTest::newRow(qPrintable(entry.write + ", lost on the way")) << entry.write << false;
        }
    }
    void readBackAgainstTheStandin() {
        QFETCH(QString, operation);
        QFETCH(bool, reachesService);
        const WriteReadBack &entry = *writeReadBack(operation);
        const QJsonObject body = bodyFor(entry);
        QVERIFY2(!body.isEmpty(), "the table has no body for this write");
        // What names a record is sent (else nothing would be compared).
        for (const ReadBackNaming &n : entry.naming)
            QVERIFY2(!entry.sentList.isEmpty() || body.contains(n.sent), qPrintable(n.sent + " is named but not sent"));
        const int before = naming(entry, body);
        QVERIFY2(before >= 0, "the entry's read failed");
        const QByteArray storedBefore = m_app.standin.footprint();
        const QString word = ApiService::pathWord(operation);

        m_app.proxy().failNext(
            word, reachesService ? FailingProxy::Fail::afterForwarding : FailingProxy::Fail::insteadOfForwarding);
        const int forwarded = m_app.proxy().forwarded(word);
        Fields fields;
        for (auto it = body.begin(); it != body.end(); ++it)
            fields.add(it.key(), it.value());
        const auto request = Request(m_app.api() + word).json(fields);
        const auto reply = run(request.send());
        QCOMPARE(m_app.proxy().forwarded(word), forwarded + (reachesService ? 1 : 0));
        const QStringList failures = m_app.notices().texts(Notices::Kind::failure);
        if (reachesService) {
            QVERIFY2(bool(reply), qPrintable(failures.join('\n')));
            QVERIFY(m_app.notices().texts(Notices::Kind::success).contains(QString::fromUtf8(kFoundSavedText)));
            const int now = naming(entry, body);
            if (entry.kind == WriteReadBack::Kind::add && entry.naming.isEmpty())
                QVERIFY(now > before);  // a copy adds the rows it copies
            else
                QCOMPARE(now, entry.kind == WriteReadBack::Kind::remove ? 0
                              : entry.kind == WriteReadBack::Kind::add || entry.kind == WriteReadBack::Kind::rows
                                  ? before + 1
                                  : 1);
        } else {
            QVERIFY(!reply);
            QVERIFY2(failures == QStringList{QString::fromUtf8(kNotSavedText)}, qPrintable(failures.join('\n')));
            QCOMPARE(naming(entry, body), before);
            QVERIFY(m_app.standin.footprint() == storedBefore);
        }
        QVERIFY(!WriteOutcome::instance().remembered(readback::recordKey(operation, body)));
    }

    // Every update a screen sends, and each field it sends changed alone: an update is found
    // saved only when the read shows every value it sent held.
    void everyFieldOfAnUpdate_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("reachesService");
        for (const WriteReadBack &entry : writeReadBacks()) {
            if (entry.kind != WriteReadBack::Kind::update)
                continue;
            const WriteReadBack *add = addOf(entry);
            QVERIFY2(add, qPrintable(entry.write + " has no add to make its record"));
            QStringList fields = updateBody(entry, addBody(add->write), "1").keys();
            if (entry.write == "updatecategory")
                fields << "cat_photo";  // a file: a new photo goes with the form
            for (const QString &field : fields) {
                // The id, the list the record is in and who sends it are no values to change.
                if (field == entry.sentId || entry.context.contains(field) ||
                    std::any_of(entry.read.fromSent.begin(), entry.read.fromSent.end(),
                                [&](const auto &f) { return f.second == field; }))
                    continue;
                for (const bool reaches : {false, true})
                    QTest::newRow(qPrintable(entry.write + ", " + field + (reaches ? ", answer lost" : ", lost")))
                        << entry.write << field << reaches;
            }
        }
    }
    void everyFieldOfAnUpdate() {
        QFETCH(QString, operation);
        QFETCH(QString, field);
        QFETCH(bool, reachesService);
        const WriteReadBack &entry = *writeReadBack(operation);
        const WriteReadBack &add = *addOf(entry);
        const QJsonObject added = addBody(add.write);
        const QString id = store(add, added);
        QVERIFY2(!id.isEmpty(), "the record to update could not be stored");
        QJsonObject body = updateBody(entry, added, id);
        const QString eventId = operation == "updateeventlist" ? id : m_event;
        QList<MultipartFile> files;
        if (field == "cat_photo")
            files << MultipartFile{"cat_photo", "cropped_image.png", {}, pngBytes(Qt::darkGreen), "image/png"};
        else
            body.insert(field, changedValue(field, body.value(field), eventId));

        const QString word = ApiService::pathWord(operation);
        m_app.proxy().failNext(
            word, reachesService ? FailingProxy::Fail::afterForwarding : FailingProxy::Fail::insteadOfForwarding);
        const int forwarded = m_app.proxy().forwarded(word);
        Fields fields;
        for (auto it = body.begin(); it != body.end(); ++it)
            fields.add(it.key(), it.value());
        Request request(m_app.api() + word);
        if (files.isEmpty())
            request.json(fields);
        else
            request.multipart(MultipartForm{fields, files});
        const auto reply = run(request.send());
        QCOMPARE(m_app.proxy().forwarded(word), forwarded + (reachesService ? 1 : 0));

        // The changed field, when a read shows it, tells a lost update by its old value; the
        // update is found saved only when nothing it sent (the user's form sends a password
        // every time) is beyond what a read shows.
        const bool changeSeen = !unseenByAnyRead(operation, field);
        const QStringList sent = body.keys();
        const bool allSeen =
            changeSeen && files.isEmpty() &&
            std::none_of(sent.begin(), sent.end(), [&](const QString &k) { return unseenByAnyRead(operation, k); });
        const bool saved = reachesService && allSeen;
        const bool notSaved = !reachesService && changeSeen;
        const QStringList failures = m_app.notices().texts(Notices::Kind::failure);
        const bool foundSaved =
            m_app.notices().texts(Notices::Kind::success).contains(QString::fromUtf8(kFoundSavedText));
        QVERIFY2(foundSaved == saved, qPrintable(failures.join('\n')));
        QCOMPARE(bool(reply), saved);
        if (notSaved)
            QCOMPARE(failures, QStringList{QString::fromUtf8(kNotSavedText)});
        else if (!saved) {
            QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
            QCOMPARE(m_app.notices().texts(Notices::Kind::uncertain), QStringList{QString::fromUtf8(kNotAllSeenText)});
        } else
            QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
        // What stays unknown is asked about before that record is sent again.
        QCOMPARE(WriteOutcome::instance().remembered(readback::recordKey(operation, body)), !saved && !notSaved);
    }

    // An event's managers are seen only in the event's own read: while that read fails, the
    // update is told as unknown because reading back failed, not as one no read can show.
    void anUpdateWhoseOwnReadFailsStaysUnknown() {
        const WriteReadBack &entry = *writeReadBack("updateeventlist");
        const WriteReadBack &add = *addOf(entry);
        const QJsonObject added = addBody(add.write);
        const QString id = store(add, added);
        QVERIFY(!id.isEmpty());
        QJsonObject body = updateBody(entry, added, id);
        body.insert("current_manager", changedValue("current_manager", {}, id));
        Fields fields;
        for (auto it = body.begin(); it != body.end(); ++it)
            fields.add(it.key(), it.value());
        m_app.proxy().failNext("getsingleeventlist", FailingProxy::Fail::insteadOfForwarding, 502, 100);
        m_app.proxy().failNext("updateeventlist", FailingProxy::Fail::afterForwarding);
        const auto request = Request(m_app.api() + "updateeventlist").json(fields);
        QVERIFY(!run(request.send()));
        m_app.proxy().stopFailing("getsingleeventlist");
        QCOMPARE(m_app.notices().texts(Notices::Kind::uncertain), QStringList{QString::fromUtf8(kStillUnknownText)});
        QVERIFY(WriteOutcome::instance().remembered(readback::recordKey("updateeventlist", body)));
    }

    // The estimate lists the customer's events as lines too, under the events' own ids: an
    // update of an extra line is judged by that line, never by an event that shares its id.
    void anUpdateIsJudgedByItsOwnKindOfRow() {
        const WriteReadBack &entry = *writeReadBack("updateestimate");
        const QJsonObject answer{{"status", true},
                                 {"data", QJsonArray{QJsonObject{{"id", "7"},
                                                                 {"type", "event"},
                                                                 {"details", "Wedding (2025-03-20)"},
                                                                 {"qty", "320"},
                                                                 {"rate", "475.00"},
                                                                 {"cdate", "2025-03-20"}},
                                                     QJsonObject{{"id", "7"},
                                                                 {"type", "extra"},
                                                                 {"details", "Flowers"},
                                                                 {"qty", "2.00"},
                                                                 {"rate", "250.00"},
                                                                 {"cdate", "2025-03-05"}}}}};
        const auto rows = readback::rowsOf(entry.read, answer);
        QVERIFY(rows);
        QJsonObject sent{{"created_by", admin()}, {"type", "extra"},
                         {"details", "Flowers"},  {"qty", "2"},
                         {"rate", "250"},         {"cdate", "2025-03-05 00:00:00.000"},
                         {"cusid", m_customer},   {"id", "7"}};
        QCOMPARE(readback::decide(entry, *rows, sent, std::nullopt), ReadBack::found);
        sent.insert("details", "Chairs");
        QCOMPARE(readback::decide(entry, *rows, sent, std::nullopt), ReadBack::notFound);
    }

    // A list sent whole is one record: after its outcome stayed unknown, the next send of that
    // list asks first, even with a row more, and No sends nothing.
    void aListSentWholeAsksFirstWithARowMore() {
        const QString word = ApiService::pathWord("insertupdatelabour");
        const int forwardedBefore = m_app.proxy().forwarded(word);
        const auto row = [&](const QString &type) {
            return QJsonObject{
                {"cusid", m_customer},   {"eventid", m_event}, {"time", "19:00:00"}, {"evtdate", "2025-03-20"},
                {"labourid", m_labour},  {"labourtype", type}, {"qty", "10"},        {"pqty", "0"},
                {"datatype", "default"}, {"id", "0"}};
        };
        const auto send = [&](QJsonArray rows) {
            const Fields body{{"labourlist", rows}};
            const auto request = Request(m_app.api() + word).json(body).success(Success::statusCode);
            return request.send();
        };
        const auto stored = [&](const QString &type) {
            int n = 0;
            for (const QJsonValue &v : listOf("getLabourData", {{"eventid", m_event}}, "labourdata"))
                n += v.toObject().value("labourtype").toString() == type;
            return n;
        };
        const QString waiter = QStringLiteral("Waiter %1").arg(++m_serial);
        // Saved with its answer lost, and the list cannot be read back.
        m_app.proxy().failNext("getLabourData", FailingProxy::Fail::insteadOfForwarding, 502, 100);
        m_app.proxy().failNext(word, FailingProxy::Fail::afterForwarding);
        QVERIFY(!run(send({row(waiter)})));
        m_app.proxy().stopFailing("getLabourData");
        QCOMPARE(m_app.notices().texts(Notices::Kind::uncertain), QStringList{QString::fromUtf8(kStillUnknownText)});
        QCOMPARE(stored(waiter), 1);

        bool done = false;
        bool sent = true;
        const QJsonArray withARowMore{row(waiter), row(QStringLiteral("Cleaner"))};
        const auto sendAgain = [&]() -> QCoro::Task<> {
            const auto reply = co_await send(withARowMore);
            sent = !reply.notSent();
            done = true;
        };
        spawn(sendAgain());
        const auto noButton = [] {
            QWidget *dialog = Navigator::instance().topDialog();
            return dialog ? dialog->findChild<QWidget *>("popupNo") : nullptr;
        };
        QTRY_VERIFY(noButton());
        QTest::mouseClick(noButton(), Qt::LeftButton);
        QTRY_VERIFY(done);
        QVERIFY(!sent);
        QCOMPARE(m_app.proxy().forwarded(word), forwardedBefore + 1);
        QCOMPARE(stored(waiter), 1);
    }

    // Every write a screen sends with a read-back, every value field it sends, at what a form
    // sends for a field left alone (empty, 0, no choice) and at a value that differs from one the
    // service holds only as text (a leading zero): lost after the service it is found saved with
    // one record more (or the record holding it), lost before it never is. The rows of a list
    // sent whole are tried as new rows and as stored rows changed.
    void everyFieldAtWhatAFormSends_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("storedRow");
        QTest::addColumn<bool>("reachesService");
        for (const WriteReadBack &entry : writeReadBacks()) {
            const bool rows = entry.kind == WriteReadBack::Kind::rows;
            if (entry.kind != WriteReadBack::Kind::add && entry.kind != WriteReadBack::Kind::update && !rows)
                continue;
            if (entry.kind == WriteReadBack::Kind::add && entry.naming.isEmpty())
                continue;  // a copy sends no values of its own
            const WriteReadBack *add = entry.kind == WriteReadBack::Kind::update ? addOf(entry) : &entry;
            QVERIFY(add);
            QJsonObject body = addBody(add->write);
            if (entry.kind == WriteReadBack::Kind::update)
                body = updateBody(entry, body, "1");
            if (rows)
                body = body.value(entry.sentList).toArray().at(0).toObject();
            for (const QString &field : body.keys()) {
                // A list sent with the record is sent as a list, left alone or not.
                if (!isValueField(entry, field) || body.value(field).isArray())
                    continue;
                for (const auto &[label, value] : formValues(entry, field, body.value(field)))
                    for (const bool stored : rows ? QList<bool>{false, true} : QList<bool>{false})
                        for (const bool reaches : {false, true})
                            QTest::newRow(qPrintable(QStringLiteral("%1, %2 %3%4, %5")
                                                         .arg(entry.write, field, label,
                                                              stored ? QStringLiteral(" on a stored row") : QString(),
                                                              reaches ? "answer lost" : "lost")))
                                << entry.write << field << label << stored << reaches;
            }
        }
    }
    void everyFieldAtWhatAFormSends() {
        QFETCH(QString, operation);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, storedRow);
        QFETCH(bool, reachesService);
        const WriteReadBack &entry = *writeReadBack(operation);
        const QString word = ApiService::pathWord(operation);
        const bool rows = entry.kind == WriteReadBack::Kind::rows;
        const bool isUpdate = entry.kind == WriteReadBack::Kind::update;

        // The value as the form sends it, and one the service keeps otherwise for the record
        // that is there before.
        const WriteReadBack *add = isUpdate ? addOf(entry) : &entry;
        QJsonObject base = addBody(add->write);
        const QJsonValue normal = rows ? base.value(entry.sentList).toArray().at(0).toObject().value(field)
                                       : (isUpdate ? updateBody(entry, base, "1") : base).value(field);
        const auto variantOf = [&](const QJsonValue &given) {
            QJsonValue out;
            for (const auto &[label, v] : formValues(entry, field, given))
                if (label == value)
                    out = v;
            return out;
        };
        const QJsonValue sentValue = variantOf(normal);
        QVERIFY(!sentValue.isUndefined());
        const auto valueIn = [&](const QJsonObject &body) {
            return rows ? body.value(entry.sentList).toArray().at(0).toObject().value(field) : body.value(field);
        };
        const auto withField = [&](QJsonObject body, const QJsonValue &v) {
            if (!rows) {
                body.insert(field, v);
                return body;
            }
            QJsonArray list = body.value(entry.sentList).toArray();
            QJsonObject row = list.at(0).toObject();
            row.insert(field, v);
            list.replace(0, row);
            body.insert(entry.sentList, list);
            return body;
        };
        const auto withRowId = [&](QJsonObject body, const QString &id) {
            QJsonArray list = body.value(entry.sentList).toArray();
            QJsonObject row = list.at(0).toObject();
            row.insert(entry.sentId, id);
            list.replace(0, row);
            body.insert(entry.sentList, list);
            return body;
        };
        // A body of the add whose field the service keeps otherwise than the form's value.
        const auto otherwise = [&] {
            const QJsonObject fresh = addBody(add->write);
            if (!readback::sameHeld(heldOf(entry, field), sentValue, valueIn(fresh)))
                return fresh;
            return withField(fresh, changedValue(field, valueIn(fresh), m_event));
        };

        QJsonObject body;
        if (isUpdate || (rows && storedRow)) {
            // The record, stored with another value; the service must take the form's value (a
            // record of its own tells).
            const QString trial = store(*add, otherwise());
            QVERIFY2(!trial.isEmpty(), "the record to update could not be stored");
            const QJsonObject stored = otherwise();
            const QString id = store(*add, stored);
            QVERIFY(!id.isEmpty());
            const QJsonObject trialBody = rows ? withRowId(withField(otherwise(), sentValue), trial)
                                               : withField(updateBody(entry, addBody(add->write), trial), sentValue);
            if (m_app.standin.json(word, trialBody).statusCode != 200)
                QSKIP("the service does not take this value");
            body = rows ? withRowId(withField(stored, sentValue), id)
                        : withField(updateBody(entry, stored, id), sentValue);
            // The stored record keeps the other value until this write.
            const auto held = run(readback::readRows(entry, body));
            QVERIFY(held);
            QVERIFY(readback::decide(entry, *held, body, QSet<QString>()) != ReadBack::found);
        } else {
            // A record like it is there already (where the service keeps two alike).
            body = withField(addBody(entry.write), sentValue);
            if (m_app.standin.json(word, body).statusCode != 200)
                QSKIP("the service does not take this value");
            if (m_app.standin.json(word, body).statusCode != 200) {
                const QJsonObject fresh = addBody(entry.write);
                body = withField(fresh, variantOf(valueIn(fresh)));
            }
        }
        const int before = naming(entry, body);
        QVERIFY(before >= 0);

        m_app.proxy().failNext(
            word, reachesService ? FailingProxy::Fail::afterForwarding : FailingProxy::Fail::insteadOfForwarding);
        Fields fields;
        for (auto it = body.begin(); it != body.end(); ++it)
            fields.add(it.key(), it.value());
        const auto request = Request(m_app.api() + word).json(fields).success(Success::statusCode);
        const auto reply = run(request.send());

        const QStringList sent = body.keys();
        const bool allSeen =
            std::none_of(sent.begin(), sent.end(), [&](const QString &k) { return unseenByAnyRead(operation, k); });
        const bool foundSaved =
            m_app.notices().texts(Notices::Kind::success).contains(QString::fromUtf8(kFoundSavedText));
        const QStringList failures = m_app.notices().texts(Notices::Kind::failure);
        if (reachesService && allSeen) {
            QVERIFY2(foundSaved && reply, qPrintable(failures.join('\n')));
            if (storedRow) {
                const auto held = run(readback::readRows(entry, body));
                QVERIFY(held);
                QCOMPARE(readback::decide(entry, *held, body, QSet<QString>()), ReadBack::found);
            } else {
                QCOMPARE(naming(entry, body), isUpdate ? 1 : before + 1);
            }
        } else {
            QVERIFY2(!foundSaved && !reply, qPrintable(QStringLiteral("told found saved")));
            if (!reachesService)
                QCOMPARE(naming(entry, body), before);
        }
    }

    // A labour row booked as the form leaves it (no agency, no present count) whose answer is lost
    // after the service stored it is found saved, and sending the list again stores it no twice:
    // the list sent again is the one read back, with the row's id.
    void aBookedLabourRowIsFoundSavedAndNotStoredTwice() {
        const QString word = ApiService::pathWord("insertupdatelabour");
        const QString type = QStringLiteral("Waiter %1").arg(++m_serial);
        const QJsonObject row{{"cusid", m_customer},
                              {"eventid", m_event},
                              {"time", "2026-12-18 19:00:00"},
                              {"evtdate", "2026-12-18 10:13:41.123"},
                              {"labourid", 0},
                              {"labourtype", type},
                              {"qty", "5"},
                              {"pqty", ""},
                              {"datatype", "extra"},
                              {"id", "0"}};
        const auto stored = [&] {
            QJsonArray out;
            for (const QJsonValue &v : listOf("getLabourData", {{"eventid", m_event}}, "labourdata"))
                if (v.toObject().value("labourtype").toString() == type)
                    out.append(v);
            return out;
        };
        m_app.proxy().failNext(word, FailingProxy::Fail::afterForwarding);
        const Fields body{{"labourlist", QJsonArray{row}}};
        const auto request = Request(m_app.api() + word).json(body).success(Success::statusCode);
        QVERIFY(run(request.send()));
        QVERIFY(m_app.notices().texts(Notices::Kind::success).contains(QString::fromUtf8(kFoundSavedText)));
        QCOMPARE(stored().size(), 1);
    }

    // A labour row's start time or day changed alone on its card and lost before the service is
    // never found saved.
    void aLabourRowsTimeOrDayChangedAloneIsNotFoundSaved_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("changed");
        QTest::newRow("time") << "time"
                              << "2026-12-18T21:30:00.000";
        QTest::newRow("evtdate") << "evtdate"
                                 << "2025-03-21";
    }
    void aLabourRowsTimeOrDayChangedAloneIsNotFoundSaved() {
        QFETCH(QString, field);
        QFETCH(QString, changed);
        const QString word = ApiService::pathWord("insertupdatelabour");
        const QString type = QStringLiteral("Waiter %1").arg(++m_serial);
        QJsonObject row{{"cusid", m_customer},
                        {"eventid", m_event},
                        {"time", "2026-12-18 19:00:00"},
                        {"evtdate", "2025-03-20"},
                        {"labourid", m_labour},
                        {"labourtype", type},
                        {"qty", "5"},
                        {"pqty", "0"},
                        {"datatype", "extra"},
                        {"id", "0"}};
        QCOMPARE(m_app.standin.json(word, {{"labourlist", QJsonArray{row}}}).statusCode, 200);
        QString id;
        for (const QJsonValue &v : listOf("getLabourData", {{"eventid", m_event}}, "labourdata"))
            if (v.toObject().value("labourtype").toString() == type)
                id = idText(v.toObject().value("id"));
        QVERIFY(!id.isEmpty());
        row.insert("id", id);
        row.insert(field, changed);
        m_app.proxy().failNext(word, FailingProxy::Fail::insteadOfForwarding);
        const Fields body{{"labourlist", QJsonArray{row}}};
        const auto request = Request(m_app.api() + word).json(body).success(Success::statusCode);
        QVERIFY(!run(request.send()));
        QCOMPARE(m_app.notices().texts(Notices::Kind::failure), QStringList{QString::fromUtf8(kNotSavedText)});
    }

    // An add whose answer is lost while it waits at the service is read back before it lands: not
    // found. It lands. Sent again, it is read for first, found there and not sent: one record.
    void anAddThatLandsAfterItsReadBackIsNotSentTwice() {
        const QString word = ApiService::pathWord("addcustomer");
        const QJsonObject body = addBody("addcustomer");
        Fields fields;
        for (auto it = body.begin(); it != body.end(); ++it)
            fields.add(it.key(), it.value());
        const auto customers = [&] {
            int n = 0;
            for (const QJsonValue &v :
                 listOf("getallcustomer", {{"page", "1"}, {"search", body.value("name_eng")}}, "customer"))
                n += v.toObject().value("name_eng") == body.value("name_eng");
            return n;
        };
        m_app.proxy().failNext(word, FailingProxy::Fail::forwardedLater, 504);
        const auto first = Request(m_app.api() + word).json(fields);
        QVERIFY(!run(first.send()));
        QCOMPARE(m_app.notices().texts(Notices::Kind::failure), QStringList{QString::fromUtf8(kNotSavedText)});
        QCOMPARE(customers(), 0);

        m_app.proxy().forwardHeld();  // the add lands
        QCOMPARE(customers(), 1);
        const int forwarded = m_app.proxy().forwarded(word);
        const auto again = Request(m_app.api() + word).json(fields);
        QVERIFY(run(again.send()));
        QCOMPARE(m_app.proxy().forwarded(word), forwarded);
        QVERIFY(m_app.notices().texts(Notices::Kind::success).contains(QString::fromUtf8(kFoundSavedLaterText)));
        QCOMPARE(customers(), 1);

        // Still not there when read for again: it is sent.
        m_app.proxy().failNext(word, FailingProxy::Fail::insteadOfForwarding);
        QJsonObject other = addBody("addcustomer");
        Fields otherFields;
        for (auto it = other.begin(); it != other.end(); ++it)
            otherFields.add(it.key(), it.value());
        const auto lost = Request(m_app.api() + word).json(otherFields);
        QVERIFY(!run(lost.send()));
        const auto sentAgain = Request(m_app.api() + word).json(otherFields);
        QVERIFY(run(sentAgain.send()));
        QCOMPARE(m_app.proxy().forwarded(word), forwarded + 1);
    }

    // A write that cannot be read back is remembered by its record: after its outcome stayed
    // unknown, a send to that record with another value asks first, and No sends nothing; a send
    // to another record does not ask.
    void aWriteWithoutReadBackIsRememberedByItsRecord_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("idField");
        QTest::addColumn<QString>("field");
        QTest::newRow("an item's price") << "updateitem"
                                         << "id"
                                         << "price";
        QTest::newRow("a package's rate") << "updatepackage"
                                          << "packageid"
                                          << "rate";
    }
    void aWriteWithoutReadBackIsRememberedByItsRecord() {
        QFETCH(QString, operation);
        QFETCH(QString, idField);
        QFETCH(QString, field);
        const QString word = ApiService::pathWord(operation);
        const auto bodyOf = [&](const QString &id, const QString &value) {
            return Fields{{idField, id}, {"userid", admin()}, {field, value}, {"name_eng", "Kaju Katli"}};
        };
        m_app.proxy().failNext(word, FailingProxy::Fail::insteadOfForwarding);
        const auto first = Request(m_app.api() + word).json(bodyOf("987654", "48"));
        QVERIFY(!run(first.send()));
        QVERIFY(!m_app.notices().texts(Notices::Kind::uncertain).isEmpty());
        const int forwarded = m_app.proxy().forwarded(word);

        bool done = false;
        bool sent = true;
        const auto sendAgain = [&]() -> QCoro::Task<> {
            const auto request = Request(m_app.api() + word).json(bodyOf("987654", "49"));
            const auto reply = co_await request.send();
            sent = !reply.notSent();
            done = true;
        };
        spawn(sendAgain());
        const auto noButton = [] {
            QWidget *dialog = Navigator::instance().topDialog();
            return dialog ? dialog->findChild<QWidget *>("popupNo") : nullptr;
        };
        QTRY_VERIFY(noButton());
        QTest::mouseClick(noButton(), Qt::LeftButton);
        QTRY_VERIFY(done);
        QVERIFY(!sent);
        QCOMPARE(m_app.proxy().forwarded(word), forwarded);

        // Another record is no send of the one left unknown.
        QVERIFY(
            !WriteOutcome::instance().remembered(readback::recordKey(operation, bodyOf("987655", "49").toObject())));
    }

    // An entry that names a field its read does not return can never find a saved write.
    void aFieldTheReadDoesNotReturnFails() {
        WriteReadBack entry = *writeReadBack("addUser");
        entry.naming = {{"name", "name", Held::text}, {"mobile", "mobile", Held::text}};
        const QJsonObject body = addBody("addUser");
        const auto rowsBefore = run(readback::readRows(entry, body));
        QVERIFY(rowsBefore);
        const QSet<QString> before = readback::namingIds(entry, *rowsBefore, body);
        QCOMPARE(m_app.standin.json("createuser", body).statusCode, 200);
        const auto rows = run(readback::readRows(entry, body));
        QVERIFY(rows);
        QCOMPARE(readback::decide(entry, *rows, body, before), ReadBack::notFound);
        // As declared, it is found.
        QCOMPARE(readback::decide(*writeReadBack("addUser"), *rows, body,
                                  readback::namingIds(*writeReadBack("addUser"), {}, body)),
                 ReadBack::found);
    }
};

ZESTIVA_TEST_MAIN(TestWriteReadBacks)
#include "tst_write_read_backs.moc"
