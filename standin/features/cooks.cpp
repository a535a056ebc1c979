// Cook agencies: the cooks and cooking contractors to whom an event's dishes are given, each
// named in English, Hindi and Gujarati with a contact number and a working language ("0"
// English, "1" Hindi, "2" the account's third language), enabled or disabled and in an order of
// their own. Items name their default cook agency; event menus name the agency of each dish.

#include "features/menu_masters.h"

namespace standin {

MasterTable cookMaster() {
    return {
        .table = "cook",
        .noun = "cook agency",
        .answerKey = "cook",
        .operations = {.list = "getallcook",
                       .single = "getsinglecook",
                       .add = "addcook",
                       .update = "updatecook",
                       .remove = "deletecook",
                       .status = "updatecookstatus",
                       .reorder = "reorder_cook"},
        .idKey = "cookid",
        .fields = {{.name = "name_eng", .required = true, .unique = true},
                   {.name = "name_hin"},
                   {.name = "name_oth"},
                   {.name = "language", .fallback = QStringLiteral("0")},
                   {.name = "contact"},
                   {.name = "with_material", .kind = FieldKind::Flag, .fallback = QStringLiteral("0")}},
        .orderColumn = "sort",
        .samples = {{{"Maharaj Rameshbhai", "महाराज रमेशभाई", "મહારાજ રમેશભાઈ", "2", "9825511111", "1"}},
                    {{"Annapurna Caterers", "अन्नपूर्णा कैटरर्स", "અન્નપૂર્ણા કેટરર્સ", "0", "9825522222", "0"}},
                    {{"Shree Jalaram Rasoi", "श्री जलाराम रसोई", "શ્રી જલારામ રસોઈ", "1", "9825533333", "1"}},
                    {{"Ganesh Sweets", "गणेश स्वीट्स", "ગણેશ સ્વીટ્સ", "2", "9825544444", "0"}, false}},
    };
}

Feature cooksFeature() { return masterFeature("cooks", cookMaster()); }

}  // namespace standin
