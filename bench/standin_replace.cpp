// What the hundredth save of the same list costs against the second, for each write of the
// stand-in that replaces a list, with lists as large as the application's screens send: a grocery
// list's 2,000 item quantities (savegroceryitem), the shares of about 2,000 events and grocery
// categories (updatecustomerevents), an event's 40 dishes taken out and put in again
// (deletemenuitem, additemsinmenu) and its 100 labour rows sent back with one deleted and one new
// (insertupdatelabour). Each stand-in binary given is started on 127.0.0.1 with a throwaway data
// folder; every figure is the median of nine saves from the second on and of the last nine.
// The count of saves is fixed: the program ends by itself. Usage:
//   bench_standin_replace --standin PATH [--baseline PATH] [--saves 100]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

// Times repeated list-replacing requests over HTTP against a freshly started process and compares
// early saves with late ones. main calls measure once per binary; measure starts the process,
// reads its port, signs a Client in and walks the list that writes builds. The Write entries share
// one Fixture by reference: the first prepare fills it, and the saves then read their ids from it.
// Requests go out one at a time over a single blocking connection, so a save's time is the sum of
// its round trips. The order matters: sign-in comes before the fixture, and the fixture before a
// save.
struct Answer {
    // Stays 0 when no complete answer came, so a check for 200 covers lost connections and
    // timeouts too.
    int status = 0;
    QJsonObject json;
};

// Blocking HTTP client that keeps its socket open between posts, so connecting is not part of a
// save's time unless the connection was dropped.
class Client {
public:
    explicit Client(quint16 port) : m_port(port) {}

    // Sends one request and blocks until its whole answer is in; a failed connection, a drop or
    // the time limit gives a default Answer. The buffer starts empty on each call, which relies on
    // one answer per request and no pipelining.
    Answer post(const QString &operation, const QJsonObject &body) {
        const QByteArray json = QJsonDocument(body).toJson(QJsonDocument::Compact);
        QByteArray r =
            "POST /api/" + operation.toLatin1() + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
        // The token is empty until signIn has succeeded, so the login request itself goes out
        // without this header.
        if (!m_token.isEmpty())
            r += "Authorization: Bearer " + m_token + "\r\n";
        // The size is taken from the encoded bytes, not from characters, as Content-Length
        // requires.
        r += "Content-Length: " + QByteArray::number(json.size()) + "\r\n\r\n" + json;
        if (m_socket.state() != QAbstractSocket::ConnectedState) {
            // Resets a socket left half closed or in error, since connectToHost needs an
            // unconnected one.
            m_socket.abort();
            m_socket.connectToHost(QHostAddress::LocalHost, m_port);
            if (!m_socket.waitForConnected(10000))
                return {};
        }
        m_socket.write(r);
        QByteArray buffer;
        static const QRegularExpression length(QStringLiteral("(?i)\r\ncontent-length:\\s*(\\d+)"));
        // Bounded: a save that takes longer than two minutes ends the measure.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 120000) {
            // A second without data is no failure while the connection stands: the loop goes round
            // again until the time limit. Only a wait that fails on a closed connection gives up
            // here.
            if (!m_socket.waitForReadyRead(1000) && m_socket.state() != QAbstractSocket::ConnectedState)
                return {};
            buffer += m_socket.readAll();
            const qsizetype end = buffer.indexOf("\r\n\r\n");
            if (end < 0)
                continue;
            const auto m = length.match(QString::fromLatin1(buffer.left(end)));
            // Without a Content-Length the body counts as empty and the answer is complete at the
            // end of its headers.
            const qsizetype bodyLength = m.hasMatch() ? m.captured(1).toLongLong() : 0;
            // The 4 is the blank line's \r\n\r\n. With headers ending at 120 and a body of 50, the
            // answer is complete at 174 bytes; until then more is read.
            if (buffer.size() < end + 4 + bodyLength)
                continue;
            // In "HTTP/1.1 200 OK" the status code is the three characters from index 9. A body
            // that is not a JSON object gives an empty object, so later lookups yield defaults.
            return {buffer.mid(9, 3).toInt(), QJsonDocument::fromJson(buffer.mid(end + 4, bodyLength)).object()};
        }
        return {};
    }
    // Success is judged by the token alone: a failed login leaves it empty. The user id is kept as
    // text because the requests send it that way.
    bool signIn() {
        const Answer a = post(QStringLiteral("login"), {{"email", "9999999999"}, {"password", "demo1234"}});
        m_token = a.json.value("token").toString().toLatin1();
        m_user = QString::number(a.json.value("user").toObject().value("id").toInteger());
        return !m_token.isEmpty();
    }
    QString user() const { return m_user; }

private:
    quint16 m_port;
    QTcpSocket m_socket;
    QByteArray m_token;
    QString m_user;
};

// Turns a numeric id into the text form the requests use. A missing or non-numeric value becomes
// "0", not an empty string, so an isEmpty check does not detect it.
QString idOf(const QJsonValue &v, const char *key = "id") {
    return QString::number(v.toObject().value(QLatin1String(key)).toInteger());
}

// One replacing write: its fixture, made once, and one save of the same list.
struct Write {
    const char *name;
    std::function<bool(Client &)> prepare;
    std::function<bool(Client &)> save;
};

// Ids shared by the writes of one measure run. The lambdas hold it by reference, so it must
// outlive the list that writes returns.
struct Fixture {
    QString customer;
    QString list;
    QString event;
    QStringList items;  // menu items
    QStringList gitems;
};

// Builds the four measured writes in the order they run. They have the same prepare step, and
// nothing is sent until measure calls prepare or save.
QList<Write> writes(Fixture &f) {
    const auto ok = [](const Answer &a) { return a.status == 200; };
    QList<Write> out;
    const auto customer = [&f, ok](Client &c) {
        // The customer id doubles as the "already made" mark: the first write builds the fixture
        // and the later ones return here at once.
        if (!f.customer.isEmpty())
            return true;
        const Answer added = c.post(QStringLiteral("addcustomer"), {{"userid", c.user()},
                                                                    {"created_by", c.user()},
                                                                    {"name_eng", "Bench Customer"},
                                                                    {"contact", "9000000000"}});
        if (!ok(added))
            return false;
        f.customer = idOf(added.json);
        // 47 events and 41 grocery categories: about 2,000 shares (the list's most of entries).
        for (int i = 0; i < 47; ++i) {
            // Days run from 1 to 28 and then wrap, padded to two digits: i = 0 gives 2025-09-01, i
            // = 27 gives 2025-09-28 and i = 28 gives 2025-09-01 again.
            const Answer e = c.post(QStringLiteral("addeventlist"),
                                    {{"userid", c.user()},
                                     {"customerid", f.customer},
                                     {"event", "1"},
                                     {"event_date", QStringLiteral("2025-09-%1").arg(1 + i % 28, 2, 10, QChar('0'))},
                                     {"event_time", "12:00:00"},
                                     {"booked_dish", "100"},
                                     {"venue", "Town Hall"}});
            if (!ok(e))
                return false;
            // Only the first event's id is kept; the menu and labour writes work on that one
            // event.
            if (f.event.isEmpty())
                f.event = idOf(e.json);
        }
        // The 41 categories named above count 8 as present beforehand: 33 + 8 = 41, and 47 x 41 =
        // 1,927 shares.
        for (int i = 0; i < 33; ++i)
            if (!ok(c.post(QStringLiteral("addgcategory"), {{"userid", c.user()},
                                                            {"created_by", c.user()},
                                                            {"cat_eng", QStringLiteral("Bench category %1").arg(i)}})))
                return false;
        const Answer list = c.post(QStringLiteral("addgrocerylist"),
                                   {{"cusid", f.customer}, {"name", "Bench list"}, {"created_by", c.user()}});
        f.list = idOf(list.json);
        for (const QJsonValue &cat :
             c.post(QStringLiteral("getcategorieswithgitems"), {}).json.value("category").toArray())
            for (const QJsonValue &g : cat.toObject().value("items").toArray())
                f.gitems.append(idOf(g));
        for (const QJsonValue &cat :
             c.post(QStringLiteral("getItemsbymenulist"), {{"eventid", f.event}}).json.value("category").toArray())
            for (const QJsonValue &i : cat.toObject().value("items").toArray())
                if (f.items.size() < 40)
                    f.items.append(idOf(i));
        // An empty gitems would make the first write's modulo divide by zero, and without dishes
        // the menu write would send an empty list.
        return ok(list) && !f.gitems.isEmpty() && !f.items.isEmpty();
    };
    out.append({"savegroceryitem (2,000 items)", customer, [&f, ok](Client &c) {
                    QJsonArray data;
                    // The ids are reused in turn when there are fewer than 2,000, so the list's
                    // length stays fixed. Quantities cycle from 1 to 7.
                    for (int i = 0; i < 2000; ++i)
                        data.append(QJsonObject{{"gitem", f.gitems[i % f.gitems.size()]}, {"gqty", 1 + i % 7}});
                    return ok(c.post(QStringLiteral("savegroceryitem"), {{"glistid", f.list}, {"data", data}}));
                }});
    out.append({"updatecustomerevents (about 2,000 shares)", customer, [&f, ok](Client &c) {
                    // This read is inside the timed save, so the figure covers the read and the
                    // write together.
                    const Answer read = c.post(QStringLiteral("getcustomerevents_withcategory"), {{"glistid", f.list}});
                    QJsonArray data;
                    for (const QJsonValue &v : read.json.value("data").toArray()) {
                        QJsonArray shares;
                        for (const QJsonValue &s : v.toObject().value("subcategory").toArray())
                            shares.append(QJsonObject{{"catid", s.toObject().value("catid")}, {"catper", 50}});
                        data.append(QJsonObject{{"glistid", f.list},
                                                {"eventid", v.toObject().value("eventid")},
                                                {"isselected", 1},
                                                {"subcategory", shares}});
                    }
                    return ok(read) && ok(c.post(QStringLiteral("updatecustomerevents"), {{"data", data}}));
                }});
    out.append({"deletemenuitem + additemsinmenu (40 dishes)", customer, [&f, ok](Client &c) {
                    // Dishes are deleted one request each and then added in a single one. With 40
                    // dishes on the menu a save takes 42 round trips: one read, 40 deletes and one
                    // add.
                    const Answer menu = c.post(QStringLiteral("getmenulist"), {{"eventid", f.event}});
                    for (const QJsonValue &cat : menu.json.value("menulist").toArray())
                        for (const QJsonValue &d : cat.toObject().value("items").toArray())
                            if (!ok(c.post(QStringLiteral("deletemenuitem"),
                                           {{"menuid", idOf(d, "menuid")}, {"userid", c.user()}})))
                                return false;
                    QJsonArray list;
                    for (const QString &i : f.items)
                        list.append(QJsonObject{{"itemid", i}, {"onoroff", "1"}});
                    return ok(c.post(QStringLiteral("additemsinmenu"),
                                     {{"evtid", f.event}, {"userid", c.user()}, {"menulist", list}}));
                }});
    out.append(
        {"insertupdatelabour (100 rows, one deleted, one new)", customer, [&f, ok](Client &c) {
             const QJsonArray rows =
                 c.post(QStringLiteral("getLabourData"), {{"eventid", f.event}}).json.value("labourdata").toArray();
             QJsonArray list;
             for (qsizetype i = 0; i < rows.size(); ++i) {
                 // Below 100 rows nothing is deleted, so the first saves can fill the list. From
                 // 100 on, the first row is deleted and left out of what is sent back: 100 rows
                 // become 99 kept.
                 if (i == 0 && rows.size() >= 100) {
                     if (!ok(c.post(QStringLiteral("deleteLabourlist"), {{"id", idOf(rows[i])}, {"userid", c.user()}})))
                         return false;
                     continue;
                 }
                 list.append(rows[i]);
             }
             // Tops the list up to 100 with rows of id 0: one row when 99 were kept, all 100 when
             // the event had none.
             while (list.size() < 100)
                 list.append(QJsonObject{{"id", 0},
                                         {"cusid", f.customer},
                                         {"eventid", f.event},
                                         {"labourtype", "waiter"},
                                         {"evtdate", "2025-09-01"},
                                         {"time", "12:00:00"},
                                         {"qty", 4},
                                         {"pqty", 3}});
             return ok(c.post(QStringLiteral("insertupdatelabour"), {{"labourlist", list}}));
         }});
    return out;
}

// Takes its list by value, so sorting leaves the caller's samples in save order. Of nine values it
// picks index 4, the fifth smallest; for an even count it takes the upper of the middle two.
double median(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

// Runs every write's saves on a new stand-in; prints one line per write.
bool measure(const QString &binary, const char *label, int saves) {
    // Declared before the process so that it is destroyed after it: on an early return QProcess's
    // destructor ends the process first, and only then is the folder removed.
    QTemporaryDir data;
    QProcess standin;
    // Keeps error output apart from standard output, so that the line read for the port cannot be
    // a message from the error channel.
    standin.setProcessChannelMode(QProcess::SeparateChannels);
    standin.start(binary, {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"), data.path(),
                           QStringLiteral("--quiet")});
    if (!standin.waitForReadyRead(30000))
        return false;
    // The process is started with port 0, so the actual port is known only from its first output
    // line.
    const auto m =
        QRegularExpression(QStringLiteral("listening on (\\d+)")).match(QString::fromLatin1(standin.readLine()));
    if (!m.hasMatch())
        return false;
    Client client(quint16(m.captured(1).toUInt()));
    if (!client.signIn())
        return false;
    Fixture fixture;
    for (const Write &w : writes(fixture)) {
        if (!w.prepare(client)) {
            std::printf("%-10s %-52s fixture failed\n", label, w.name);
            return false;
        }
        QList<double> ms;
        for (int i = 1; i <= saves; ++i) {
            QElapsedTimer clock;
            clock.start();
            if (!w.save(client)) {
                std::printf("%-10s %-52s save %d failed\n", label, w.name, i);
                break;
            }
            ms.append(clock.nsecsElapsed() / 1e6);
        }
        // A write whose save failed prints no figures, as the slices below need the full count;
        // the remaining writes still run.
        if (ms.size() < saves)
            continue;
        // Saves 2 to 10 and the last nine: a busy machine's stray pause moves neither median.
        const double second = median(ms.mid(1, 9));
        // Index 0 holds save 1. With 100 saves this slice covers indexes 91 to 99, which are saves
        // 92 to 100.
        const double last = median(ms.mid(saves - 9, 9));
        std::printf("%-10s %-52s save 2: %8.1f ms   save %d: %8.1f ms   ratio %.2f\n", label, w.name, second, saves,
                    last, last / second);
        std::fflush(stdout);
    }
    standin.terminate();
    standin.waitForFinished(10000);
    return true;
}

}  // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QString standin, baseline;
    int saves = 100;
    const QStringList args = app.arguments();
    // Options are read in pairs of name and value; a last name without a value is ignored.
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--standin"))
            standin = args[i + 1];
        else if (args[i] == QLatin1String("--baseline"))
            baseline = args[i + 1];
        else if (args[i] == QLatin1String("--saves"))
            saves = std::max(20, args[i + 1].toInt());
    }
    if (standin.isEmpty()) {
        std::fprintf(stderr, "usage: bench_standin_replace --standin PATH [--baseline PATH] [--saves 100]\n");
        return 2;
    }
    bool ok = measure(standin, "stand-in", saves);
    // measure stands before the && so that the baseline runs even when the first binary failed.
    if (!baseline.isEmpty())
        ok = measure(baseline, "baseline", saves) && ok;
    return ok ? 0 : 1;
}
