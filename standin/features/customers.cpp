// Customers of the business. Sample data: customers named in English, Hindi and Gujarati.

#include "accounts.h"
#include "context.h"
#include "features/feature.h"
#include "features/sample_records.h"
#include "store.h"

namespace standin {

namespace {

void createSchema(Store &store) {
    store.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS customer ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " name_eng TEXT NOT NULL, name_hin TEXT, name_oth TEXT,"
        " contact TEXT, altcontact TEXT, bride_name TEXT, groom_name TEXT,"
        " address TEXT, city TEXT, ref TEXT,") + auditColumns() + QStringLiteral(")"));
}

struct SampleCustomer {
    SampleNames name;
    const char *contact;
    const char *city;
};

const SampleCustomer kCustomers[] = {
    {{"Ramesh Patel", "रमेश पटेल", "રમેશ પટેલ"}, "9825012345", "Ahmedabad"},
    {{"Sita Sharma", "सीता शर्मा", "સીતા શર્મા"}, "9824023456", "Surat"},
    {{"Amit Shah", "अमित शाह", "અમિત શાહ"}, "9879034567", "Vadodara"},
    {{"Priya Desai", "प्रिया देसाई", "પ્રિયા દેસાઈ"}, "9898045678", "Rajkot"},
    {{"Kiran Mehta", "किरण मेहता", "કિરણ મહેતા"}, "9426056789", "Junagadh"},
    {{"Nilesh Joshi", "निलेश जोशी", "નિલેશ જોશી"}, "9537067890", "Gandhinagar"},
};

void seedCustomers(Context &ctx) {
    Store &store = ctx.store();
    const QVariant admin = sampleAuthor(store);
    const QString now = nowText();
    for (const SampleCustomer &c : kCustomers) {
        store.insert(
            QStringLiteral("INSERT INTO customer (name_eng, name_hin, name_oth, contact, city, address,"
                           " created_at, created_by, updated_at, updated_by) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {utf8(c.name.eng), utf8(c.name.hin), utf8(c.name.guj), utf8(c.contact), utf8(c.city), utf8(c.city), now,
             admin, now, admin});
    }
}

}  // namespace

Feature customersFeature() { return {QStringLiteral("customers"), createSchema, seedCustomers, {}, {}}; }

}  // namespace standin
