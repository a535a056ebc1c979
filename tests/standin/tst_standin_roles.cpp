// Which role may call each operation of the service, over real HTTP: the whole catalogue of the
// application's operations against the three sample roles. A role that may not call an
// operation is refused with 403 before anything else is looked at and the data stays as it was;
// a role that may call it gets past that check (the answer may still refuse the body). The
// expectations follow what the application offers each role: the drawer's entries, the buttons
// of the customer and event cards, and the fields of the forms.

#include "services/api_service.h"
#include "support/standin_session.h"

#include <QSet>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// The dashboard, the customers' list and events, the event form (the day list's Edit and List
// open it for every role), the event menu editor (with the item form, its
// recipe screen and the add-item page it opens, whose menu-category pickers start the package
// controller and so read the package list), the event card's Message, Pdf and Expanse, the
// customer card's Pdf and the own profile.
const QStringList kEveryone{"dashboard",
                            "dashboarddetails",
                            "getallimages",
                            "geteventsummarybymonth",
                            "geteventsbydate",
                            "updatepassword",
                            "updateprofilepicture",
                            "getallcustomer",
                            "getalleventlist",
                            "getsingleeventlist",
                            "getmenulist",
                            "getItemsbymenulist",
                            "getallitem",
                            "additemsinmenu",
                            "deletemenuitem",
                            "getcategorieswithitems",
                            "getsingleitem",
                            "additem",
                            "updateitem",
                            "getallrecipe",
                            "getsinglerecipe",
                            "addrecipe",
                            "updaterecipe",
                            "deleterecipe",
                            "copyrecipe",
                            "getallunit",
                            "getallgcategory",
                            "getcategorieswithgitems",
                            "getallcook",
                            "getallcategory",
                            "getallpackage",
                            "getallevent",
                            "getmessage",
                            "addmessage",
                            "getevent_menu_simple",
                            "getevent_menu_withdetail",
                            "getevent_menu_wtihing",
                            "getalleventpayment",
                            "getsingleeventpayment",
                            "addeventpayment",
                            "updateeventpayment",
                            "deleteevnetpayment",
                            "getcustomer_menu_simple",
                            "getcustomer_menu_detail",
                            "getcustomer_menu_withing"};

// The drawer's entries for admin and manager (event list, packages, masters but the cost master,
// grocery, reports), the customer card's Edit, Grocery and Manager, the event card's Edit, Labour
// List and Cook List, and the event form's SUBMIT.
const QStringList kAdminAndManager{"getsinglecustomer",
                                   "addeventlist",
                                   "updateeventlist",
                                   "getLabourData",
                                   "insertupdatelabour",
                                   "deleteLabourlist",
                                   "getalllabour",
                                   "getmanagerpdfdata",
                                   "getallgrocerylist",
                                   "getsinglegrocerylist",
                                   "addgrocerylist",
                                   "updategrocerylist",
                                   "deletegrocerylist",
                                   "getgrocerylistdata",
                                   "getsavedgroceryitem",
                                   "savegroceryitem",
                                   "resetgroceryevent",
                                   "getcustomerevents_withcategory",
                                   "updatecustomerevents",
                                   "getsingleevent",
                                   "addevent",
                                   "updateevent",
                                   "updateeventstatus",
                                   "reorder_event",
                                   "getsinglecategory",
                                   "addcategory",
                                   "updatecategory",
                                   "updatecategorystatus",
                                   "reorder_category",
                                   "updateitemstatus",
                                   "getsinglecook",
                                   "addcook",
                                   "updatecook",
                                   "updatecookstatus",
                                   "reorder_cook",
                                   "getsinglelabour",
                                   "addlabour",
                                   "updatelabour",
                                   "updatelabourstatus",
                                   "reorder_labour",
                                   "getsingleunit",
                                   "addunit",
                                   "updateunit",
                                   "updateunitstatus",
                                   "deleteunit",
                                   "getsinglegcategory",
                                   "addgcategory",
                                   "updategcategory",
                                   "updategcategorystatus",
                                   "reorder_gcategory",
                                   "deletegcategory",
                                   "getsinglegitem",
                                   "addgitem",
                                   "updategitem",
                                   "updategitemstatus",
                                   "deletegitem",
                                   "getsinglepackage",
                                   "addpackage",
                                   "updatepackage",
                                   "deletepackage",
                                   "addSubPackage",
                                   "updateSubPackage",
                                   "deleteSubPackage",
                                   "getallpackage_name",
                                   "getsinglepackage_name",
                                   "addpackage_name",
                                   "updatepackage_name",
                                   "deletepackage_name",
                                   "addSubPackage_name",
                                   "updateSubPackage_name",
                                   "deleteSubPackage_name",
                                   "eventreport",
                                   "cookEvents",
                                   "getlaboursummary",
                                   "getitemswithrecipe",
                                   "recepinotaddedreport"};

// The event form's manager list, a field of admin and staff.
const QStringList kAdminAndStaff{"deletemanager"};

// The customer form's "+" and SUBMIT and its bin; the event card's Delete, History and Calc and
// its confirmation switches; the cook list's SUBMIT; Estimate and Payment; the deletes a manager's
// master rows lack; the cost master, users and settings.
const QStringList kAdminOnly{"addcustomer",          "updatecustomer",    "deletecustomer",    "deleteeventlist",
                             "eventconfirmstatus",   "menuconfirmstatus", "updatecooklist",    "geteventlogs",
                             "getcostdata",          "getsingleestimate", "addsingleestimate", "updateestimate",
                             "deleteestimate",       "getallpayment",     "getsinglepayment",  "addpayment",
                             "updatepayment",        "deletepayment",     "deleteevent",       "deletecategory",
                             "deleteitem",           "deletecook",        "deletelabour",      "getallcostmaster",
                             "getsinglecostmaster",  "addcostmaster",     "updatecostmaster",  "updatecostmasterstatus",
                             "deletecostmaster",     "getallusers",       "getsingleusers",    "createuser",
                             "updateuser",           "deleteuser",        "resetpassword",     "getallcaterersettings",
                             "updatecaterersettings"};

bool allowed(const QString &operation, const QString &role) {
    if (kEveryone.contains(operation) || (kAdminOnly.contains(operation) && role == "admin"))
        return true;
    if (kAdminAndManager.contains(operation))
        return role != "staff";
    if (kAdminAndStaff.contains(operation))
        return role != "manager";
    return false;
}

// The path words of the application's operations that need a sign-in.
QStringList catalogue() {
    QStringList out;
    for (const QString &name : ApiService::operationNames()) {
        const QString word = ApiService::pathWord(name);
        if (word != "login")
            out << word;
    }
    return out;
}

// A body that most operations would take from a user allowed to call them: records of the sample
// data and plausible values under the keys the operations read.
QJsonObject plausibleBody(const SignedIn &who) {
    return {{"userid", who.idText()},
            {"user_id", who.idText()},
            {"customerid", "1"},
            {"eventid", "1"},
            {"eventlistid", "1"},
            {"itemid", "1"},
            {"id", "2"},
            {"cookid", "1"},
            {"categoryid", "1"},
            {"menuid", "1"},
            {"evtid", "1"},
            {"cusid", "1"},
            {"unitid", "1"},
            {"labourid", "1"},
            {"packageid", "1"},
            {"target_user_id", "2"},
            {"name_eng", "Role check"},
            {"cat_eng", "Role check"},
            {"unit_eng", "Role check"},
            {"category", "1"},
            {"isdisable", "0"},
            {"menu_confirm", "1"},
            {"event_confirm", "1"},
            {"oldIndex", "0"},
            {"newIndex", "1"},
            {"menuqty", "2"},
            {"rate", "100"},
            {"from_date", "2025-01-01"},
            {"to_date", "2025-12-31"},
            {"message", "Role check"},
            {"menulist", QJsonArray{QJsonObject{{"itemid", "1"}, {"onoroff", "0"}}}}};
}

const char *const kRoles[] = {"admin", "manager", "staff"};

bool isRoleRefusal(const PlainResponse &r) {
    return r.statusCode == 403 && r.json().value("message").toString().startsWith("The role ");
}

}  // namespace

class TestStandinRoles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_s.start()); }

    void everyOperationHasItsRoles() {
        // Each operation of the application is placed once, and nothing else is.
        const QStringList placed = kEveryone + kAdminAndManager + kAdminAndStaff + kAdminOnly;
        QCOMPARE(QSet<QString>(placed.begin(), placed.end()).size(), placed.size());
        QStringList expected = catalogue();
        QStringList got = placed;
        expected.sort();
        got.sort();
        QCOMPARE(got, expected);
    }

    // The role is checked before the body is read: a refused role gets 403 whatever it sends,
    // a body that is not even readable included.
    void roleComesBeforeTheBody() {
        for (const QByteArray &body : {QByteArray("{not json"), QByteArray(), QByteArray("[1,2]")}) {
            const PlainResponse r =
                postRaw(m_s.process().api("createuser"), body, "application/json", {bearer(m_s.staff.token)});
            QVERIFY2(isRoleRefusal(r), r.body.constData());
        }
        // An unknown operation is not found, for every role; no token is not signed in.
        checkRefusal(m_s.json("nosuchoperation", {}, m_s.staff), 404);
        checkRefusal(postJson(m_s.process().api("createuser"), {}), 401);
    }

    // Writes the application never offers a role, each with a body that the allowed role's
    // same call then saves: the refusal changed nothing, and only the role made it.
    void refusedWritesChangeNothing_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("allowedRole");
        QTest::newRow("staff adds a unit") << "addunit"
                                           << "staff" << QJsonObject{{"unit_eng", "Tumbler"}} << "manager";
        QTest::newRow("staff adds a package")
            << "addpackage"
            << "staff" << QJsonObject{{"name_eng", "Role Check Thali"}, {"rate", "350"}} << "manager";
        QTest::newRow("manager adds a cost head") << "addcostmaster"
                                                  << "manager" << QJsonObject{{"cat_eng", "Generator"}} << "admin";
        QTest::newRow("manager deletes a cook agency") << "deletecook"
                                                       << "manager" << QJsonObject{{"cookid", "1"}} << "admin";
        QTest::newRow("staff switches a menu category off")
            << "updatecategorystatus"
            << "staff" << QJsonObject{{"categoryid", "2"}, {"isdisable", "0"}} << "manager";
    }

    void refusedWritesChangeNothing() {
        QFETCH(QString, operation);
        QFETCH(QString, role);
        QFETCH(QJsonObject, body);
        QFETCH(QString, allowedRole);
        const auto signedIn = [&](const QString &r) -> const SignedIn & {
            return r == "admin" ? m_s.admin : r == "manager" ? m_s.manager : m_s.staff;
        };
        const QByteArray before = m_s.footprint();
        const PlainResponse refused = m_s.json(operation, body, signedIn(role));
        QVERIFY2(isRoleRefusal(refused), refused.body.constData());
        QCOMPARE(m_s.footprint(), before);
        const PlainResponse done = m_s.json(operation, body, signedIn(allowedRole));
        QVERIFY2(done.statusCode == 200, done.body.constData());
    }

    // Last: the allowed calls of the sweep change and delete sample records.
    void eachRoleCallsWhatItIsOffered_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("role");
        for (const QString &op : catalogue()) {
            for (const char *role : kRoles)
                QTest::addRow("%s by %s", qPrintable(op), role) << op << QString::fromLatin1(role);
        }
    }

    void eachRoleCallsWhatItIsOffered() {
        QFETCH(QString, operation);
        QFETCH(QString, role);
        const SignedIn &who = role == "admin" ? m_s.admin : role == "manager" ? m_s.manager : m_s.staff;
        QJsonObject body = plausibleBody(who);
        body.insert("token", who.token);  // where the operation takes its token from the body
        // The sample users stay signed in: the user operations name nobody.
        if (operation.endsWith("user") || operation.endsWith("users") || operation == "resetpassword") {
            body.insert("id", "999999");
            body.insert("target_user_id", "999999");
        }
        const QByteArray before = m_s.footprint();
        const PlainResponse r = m_s.json(operation, body, who);
        QVERIFY2(r.statusCode != 500, r.body.constData());
        if (allowed(operation, role)) {
            QVERIFY2(!isRoleRefusal(r), r.body.constData());
        } else {
            QVERIFY2(isRoleRefusal(r), qPrintable(QString("%1 %2").arg(r.statusCode).arg(r.text())));
            checkRefusal(r, 403);
            QCOMPARE(m_s.footprint(), before);
        }
    }

private:
    StandinSession m_s;
};

QTEST_GUILESS_MAIN(TestStandinRoles)
#include "tst_standin_roles.moc"
