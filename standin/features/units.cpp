// Units: the units in which recipe and grocery quantities are counted, each named in English,
// Hindi and the account's third language and enabled or disabled. The list keeps the order in
// which the units were made (units are not reordered).

#include "features/master_table.h"

namespace standin {

namespace {

MasterTable unitMaster() {
    return {
        .table = "unit",
        .noun = "unit",
        .answerKey = "unit",
        .operations = {.list = "getallunit",
                       .single = "getsingleunit",
                       .add = "addunit",
                       .update = "updateunit",
                       .remove = "deleteunit",
                       .status = "updateunitstatus"},
        .idKey = "unitid",
        .fields = {{.name = "unit_eng", .required = true, .unique = true}, {.name = "unit_hin"}, {.name = "unit_oth"}},
        .samples = {{{"Kilogram", "किलोग्राम", "કિલોગ્રામ"}},
                    {{"Gram", "ग्राम", "ગ્રામ"}},
                    {{"Litre", "लीटर", "લિટર"}},
                    {{"Millilitre", "मिलीलीटर", "મિલિલિટર"}},
                    {{"Piece", "नग", "નંગ"}},
                    {{"Packet", "पैकेट", "પેકેટ"}},
                    {{"Dozen", "दर्जन", "ડઝન"}},
                    {{"Bunch", "गड्डी", "ઝૂડી"}, false}},
    };
}

}  // namespace

Feature unitsFeature() { return masterFeature("units", unitMaster()); }

}  // namespace standin
