// Two masters that together use most options of the master helper, for the stand-in's own tests
// (listed only when ZESTIVA_STANDIN_TEST_MASTERS is 1): records with fields of each kind but pictures, paged,
// searched and reordered; and notes that belong to the user who wrote them and name a record.

#include "field_limits.h"
#include "features/master_table.h"

#include "context.h"

namespace standin {

namespace {

MasterTable recordMaster() {
    // C++20 designated initializers must follow the order in which the struct declares its
    // members, so a new option goes in at its declared place, not at the end.
    return {
        .table = "test_record",
        .noun = "record",
        .answerKey = "record",
        .operations = {.list = "getalltestrecord",
                       .single = "getsingletestrecord",
                       .add = "addtestrecord",
                       .update = "updatetestrecord",
                       .remove = "deletetestrecord",
                       .status = "updatetestrecordstatus",
                       .reorder = "reorder_testrecord"},
        .idKey = "recordid",
        .fields = {{.name = "name_eng", .required = true, .unique = true, .searchable = true},
                   {.name = "name_hin", .searchable = true},
                   {.name = "name_oth", .searchable = true},
                   {.name = "quantity",
                    .kind = FieldKind::Integer,
                    .minimum = numberRange("test_record", "quantity").least,
                    .maximum = numberRange("test_record", "quantity").most},
                   {.name = "rate",
                    .kind = FieldKind::Decimal,
                    .minimum = numberRange("test_record", "rate").least,
                    .maximum = numberRange("test_record", "rate").most},
                   {.name = "ready_on", .kind = FieldKind::Date},
                   {.name = "urgent", .kind = FieldKind::Flag}},
        .orderColumn = "sort",
        .pageKey = "page",
        .pageSize = 3,
        .searchKey = "search",
        .samples = {{{"Alpha", "अल्फा", "આલ્ફા", "10", "2.5", "2024-01-31", "0"}},
                    {{"Bravo", "ब्रावो", "બ્રાવો", "20", "", "", "1"}},
                    {{"Charlie", "चार्ली", "ચાર્લી", "", "", "", ""}, false},
                    {{"Delta", "डेल्टा", "ડેલ્ટા", "40", "0", "2024-02-29", "0"}},
                    {{"Echo", "इको", "ઇકો", "50", "12.75", "", "0"}}},
    };
}

MasterTable noteMaster() {
    return {
        .table = "test_note",
        .noun = "note",
        .answerKey = "note",
        .operations = {.list = "getalltestnote",
                       .single = "getsingletestnote",
                       .add = "addtestnote",
                       .update = "updatetestnote",
                       .remove = "deletetestnote",
                       .reorder = "reorder_testnote"},
        .idKey = "noteid",
        .fields = {{.name = "note", .required = true},
                   {.name = "record", .kind = FieldKind::Reference, .references = "test_record"}},
        .statusColumn = QString(),
        .orderColumn = "sort",
        .ownerColumn = "user_id",
    };
}

}  // namespace

Feature testMastersFeature() {
    const MasterTable records = recordMaster();
    const MasterTable notes = noteMaster();
    // The lambdas capture by copy because they are called after this function has returned, when
    // references to `records` and `notes` would dangle. Only the records are seeded; the notes
    // define no samples.
    return {"test-masters",
            [=](Store &store) {
                // The records' table is made first, since the notes' `record` field refers to it.
                createMasterTable(store, records);
                createMasterTable(store, notes);
            },
            [=](Context &ctx) { seedMasterTable(ctx.store(), records); },
            {},
            [=](Router &router) {
                registerMasterOperations(router, records);
                registerMasterOperations(router, notes);
            }};
}

}  // namespace standin
