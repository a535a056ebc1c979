// Labour agencies: the contractors that supply hired staff for events, each named in English,
// Hindi and Gujarati with a contact number, enabled or disabled, in an order of their own, and
// with a flag and a rate for each of the ten kinds of hired labour. The account settings name a
// default agency per kind, and events' labour rows pick from this list.

#include "field_limits.h"
#include "features/master_table.h"

namespace standin {

namespace {

const char *const kLabourKinds[] = {"waiter",    "wiping",     "mt",           "proboys", "progirls",
                                    "procouple", "localstaff", "kitchenstaff", "ghati",   "loading"};

MasterTable labourMaster() {
    MasterTable m{
        .table = "labour",
        .noun = "labour agency",
        .answerKey = "labour",
        .operations = {.list = "getalllabour",
                       .single = "getsinglelabour",
                       .add = "addlabour",
                       .update = "updatelabour",
                       .remove = "deletelabour",
                       .status = "updatelabourstatus",
                       .reorder = "reorder_labour"},
        .idKey = "labourid",
        .fields = {{.name = "name_eng", .required = true, .unique = true},
                   {.name = "name_hin"},
                   {.name = "name_oth"},
                   {.name = "contact"}},
        .orderColumn = "sort",
    };
    for (const char *kind : kLabourKinds) {
        const QByteArray price = QByteArray(kind) + "price";
        m.fields.append({.name = QLatin1String(kind), .kind = FieldKind::Flag, .fallback = QStringLiteral("0")});
        m.fields.append({.name = QLatin1String(kind) + QStringLiteral("price"),
                         .kind = FieldKind::Decimal,
                         .minimum = numberRange("labour", price.constData()).least,
                         .maximum = numberRange("labour", price.constData()).most,
                         .decimals = 2,
                         .fallback = QStringLiteral("0")});
    }
    // name_eng, name_hin, name_oth, contact, then flag and rate of each kind in the order above.
    auto sample = [](const char *eng, const char *hin, const char *oth, const char *contact, int base) {
        QStringList v{QString::fromUtf8(eng), QString::fromUtf8(hin), QString::fromUtf8(oth),
                      QString::fromUtf8(contact)};
        for (int i = 0; i < 10; ++i) {
            v << QStringLiteral("0") << QString::number(base + 50 * i);
        }
        return v;
    };
    m.samples = {
        {sample("Shiv Shakti Manpower", "शिव शक्ति मैनपावर", "શિવ શક્તિ મેનપાવર", "9824011111", 400)},
        {sample("Jay Ambe Services", "जय अंबे सर्विसेज", "જય અંબે સર્વિસીસ", "9824022222", 450)},
        {sample("Royal Waiters Group", "रॉयल वेटर्स ग्रुप", "રોયલ વેટર્સ ગ્રુપ", "9824033333", 500)},
        {sample("Krishna Labour Contractor", "कृष्णा लेबर कॉन्ट्रैक्टर", "કૃષ્ણા લેબર કોન્ટ્રાક્ટર", "9824044444", 350), false}};
    return m;
}

}  // namespace

Feature labourFeature() { return masterFeature("labour", labourMaster()); }

}  // namespace standin
