// Customers of the business: a master of its own, paged ten to a page with the newest customer
// first, searched in the three names, each row carrying the dates of the customer's first and
// last event. Only an administrator deletes a customer; the customer's events then leave every
// list with it. Sample data: customers named in English, Hindi and Gujarati, enough for three
// pages.

#include "context.h"
#include "features/master_table.h"
#include "store.h"

namespace standin {

namespace {

// The dates of the customer's first and last live event ("yyyy-MM-dd"; null without events).
QString eventDate(const char *aggregate) {
    return QStringLiteral("SELECT %1(e.event_date) FROM eventlist e WHERE e.customerid = t.id AND e.deleted_at IS NULL")
        .arg(QLatin1String(aggregate));
}

struct SampleCustomer {
    const char *eng;
    const char *hin;
    const char *guj;
    const char *contact;
    const char *city;
};

// The first six are the customers of the sample events; the list shows the newest first.
const SampleCustomer kCustomers[] = {
    {"Ramesh Patel", "रमेश पटेल", "રમેશ પટેલ", "9825012345", "Ahmedabad"},
    {"Sita Sharma", "सीता शर्मा", "સીતા શર્મા", "9824023456", "Surat"},
    {"Amit Shah", "अमित शाह", "અમિત શાહ", "9879034567", "Vadodara"},
    {"Priya Desai", "प्रिया देसाई", "પ્રિયા દેસાઈ", "9898045678", "Rajkot"},
    {"Kiran Mehta", "किरण मेहता", "કિરણ મહેતા", "9426056789", "Junagadh"},
    {"Nilesh Joshi", "निलेश जोशी", "નિલેશ જોશી", "9537067890", "Gandhinagar"},
    {"Hetal Parikh", "हेतल पारिख", "હેતલ પારેખ", "9712078901", "Ahmedabad"},
    {"Bhavesh Modi", "भावेश मोदी", "ભાવેશ મોદી", "9727089012", "Mehsana"},
    {"Jignesh Trivedi", "जिग्नेश त्रिवेदी", "જિજ્ઞેશ ત્રિવેદી", "9909090123", "Bhavnagar"},
    {"Nisha Bhatt", "निशा भट्ट", "નિશા ભટ્ટ", "9824101234", "Surat"},
    {"Chirag Vyas", "चिराग व्यास", "ચિરાગ વ્યાસ", "9879112345", "Anand"},
    {"Komal Panchal", "कोमल पंचाल", "કોમલ પંચાલ", "9898123456", "Nadiad"},
    {"Vipul Chauhan", "विपुल चौहान", "વિપુલ ચૌહાણ", "9426134567", "Bharuch"},
    {"Dipti Soni", "दीप्ति सोनी", "દીપ્તિ સોની", "9537145678", "Vapi"},
    {"Manish Gandhi", "मनीष गांधी", "મનીષ ગાંધી", "9712156789", "Navsari"},
    {"Pooja Thakkar", "पूजा ठक्कर", "પૂજા ઠક્કર", "9727167890", "Bhuj"},
    {"Rakesh Rathod", "राकेश राठौड़", "રાકેશ રાઠોડ", "9909178901", "Jamnagar"},
    {"Falguni Dave", "फाल्गुनी दवे", "ફાલ્ગુની દવે", "9824189012", "Porbandar"},
    {"Sanjay Barot", "संजय बारोट", "સંજય બારોટ", "9879190123", "Palanpur"},
    {"Meera Kapadia", "मीरा कापड़िया", "મીરા કાપડિયા", "9898201234", "Surat"},
    {"Tushar Pandya", "तुषार पंड्या", "તુષાર પંડ્યા", "9426212345", "Godhra"},
    {"Asha Solanki", "आशा सोलंकी", "આશા સોલંકી", "9537223456", "Morbi"},
    {"Hardik Jadeja", "हार्दिक जडेजा", "હાર્દિક જાડેજા", "9712234567", "Rajkot"},
    {"Kinjal Oza", "किंजल ओझा", "કિંજલ ઓઝા", "9727245678", "Vadodara"},
    {"Paresh Raval", "परेश रावल", "પરેશ રાવલ", "9909256789", "Amreli"},
    {"Rina Makwana", "रीना मकवाना", "રીના મકવાણા", "9824267890", "Botad"},
    {"Yogesh Prajapati", "योगेश प्रजापति", "યોગેશ પ્રજાપતિ", "9879278901", "Himmatnagar"},
    {"Zarna Nanavati", "ज़रना नानावटी", "ઝરણા નાણાવટી", "9898289012", "Ahmedabad"},
};

// The couples of the customers who book weddings (every fourth customer, from the first).
const char *const kCouples[][2] = {{"Riya", "Karan"}, {"Ananya", "Dhruv"}, {"Khushi", "Parth"}, {"Isha", "Jay"},
                                   {"Diya", "Harsh"}, {"Mansi", "Rohan"},  {"Krupa", "Nirav"}};

QList<MasterSample> sampleCustomers() {
    QList<MasterSample> out;
    int n = 0;
    for (const SampleCustomer &c : kCustomers) {
        // Some carry a wedding's couple and a second number, as real ones do.
        const bool wedding = n % 4 == 0;
        const QString surname = QString::fromUtf8(c.eng).section(QLatin1Char(' '), 1);
        out.append({{QString::fromUtf8(c.eng), QString::fromUtf8(c.hin), QString::fromUtf8(c.guj),
                     QString::fromUtf8(c.contact), wedding ? QStringLiteral("98250%1").arg(10001 + n) : QString(),
                     wedding ? QString::fromUtf8(kCouples[n / 4][0]) + QLatin1Char(' ') + surname : QString(),
                     wedding ? QString::fromUtf8(kCouples[n / 4][1]) : QString(),
                     QStringLiteral("%1, Station Road").arg(11 + n), QString::fromUtf8(c.city),
                     n % 3 == 2 ? QStringLiteral("Word of mouth") : QString()}});
        ++n;
    }
    return out;
}

MasterTable customerMaster() {
    return {
        .table = "customer",
        .noun = "customer",
        .answerKey = "customer",
        .operations = {.list = "getallcustomer",
                       .single = "getsinglecustomer",
                       .add = "addcustomer",
                       .update = "updatecustomer",
                       .remove = "deletecustomer"},
        .idKey = "customerid",
        .fields = {{.name = "name_eng", .required = true, .searchable = true},
                   {.name = "name_hin", .searchable = true},
                   {.name = "name_oth", .searchable = true},
                   {.name = "contact"},
                   {.name = "altcontact"},
                   {.name = "bride_name"},
                   {.name = "groom_name"},
                   {.name = "address"},
                   {.name = "city"},
                   {.name = "ref"}},
        .computed = {{"mindate", eventDate("MIN")}, {"maxdate", eventDate("MAX")}},
        .statusColumn = QString(),
        .newestFirst = true,
        .pageKey = "page",
        .pageSize = 10,
        .searchKey = "search",
        .samples = sampleCustomers(),
    };
}

}  // namespace

Feature customersFeature() { return masterFeature("customers", customerMaster()); }

}  // namespace standin
