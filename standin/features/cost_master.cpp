// Cost heads: the extra costs of an event beside its dishes and its labour (tent, decoration,
// transport...), kept in the shape of menu categories (cat_eng, cat_hin, cat_oth, the three
// details texts and three free slots), enabled or disabled and in an order of their own. The
// service offers no reorder of cost heads.

#include "features/master_table.h"

namespace standin {

namespace {

MasterTable costMaster() {
    return {
        .table = "costmaster",
        .noun = "cost head",
        .answerKey = "category",
        .operations = {.list = "getallcostmaster",
                       .single = "getsinglecostmaster",
                       .add = "addcostmaster",
                       .update = "updatecostmaster",
                       .remove = "deletecostmaster",
                       .status = "updatecostmasterstatus"},
        .idKey = "categoryid",
        .fields = {{.name = "cat_eng", .required = true, .unique = true},
                   {.name = "cat_hin"},
                   {.name = "cat_oth"},
                   {.name = "eng_details"},
                   {.name = "hin_details"},
                   {.name = "oth_details"},
                   {.name = "slot1"},
                   {.name = "slot2"},
                   {.name = "slot3"}},
        .orderColumn = "sort",
        .samples = {{{"Tent and Pandal", "टेंट और पंडाल", "ટેન્ટ અને મંડપ", "", "", "", "", "", ""}},
                    {{"Decoration", "सजावट", "સજાવટ", "", "", "", "", "", ""}},
                    {{"Transport", "परिवहन", "પરિવહન", "", "", "", "", "", ""}},
                    {{"Gas Cylinders", "गैस सिलेंडर", "ગેસ સિલિન્ડર", "", "", "", "", "", ""}},
                    {{"Sound System", "साउंड सिस्टम", "સાઉન્ડ સિસ્ટમ", "", "", "", "", "", ""}, false}},
    };
}

}  // namespace

Feature costMasterFeature() { return masterFeature("costmaster", costMaster()); }

}  // namespace standin
