/*
 * Turns the raw field names of service operations into the labels of the forms, so that a failure
 * message can speak of a field as the form shows it. A static table pairs an operation and a
 * field, and for fields inside a sent list also the list's name, with a label or a translation
 * key. The lookup scans that table and translates what it finds at the moment of the call. The
 * message rewriter finds field names in a text by pattern, looks each one up, and leaves the
 * wording alone where the table has no entry.
 */
#include "services/field_labels.h"

#include "Language/otherlanguage.h"
#include "platform/session.h"
#include "platform/translator.h"

#include <QRegularExpression>

namespace zestiva {

// Built once, on the first call, by the lambda below; later calls return the same list. It holds
// untranslated labels and keys only, so a change of language needs no rebuild: fieldLabel()
// translates at each lookup.
const QList<FieldLabel> &fieldLabels() {
    static const QList<FieldLabel> table = [] {
        QList<FieldLabel> t;
        const auto both = [&t](const char *add, const char *update, const char *field, const char *label) {
            t.append({add, field, label});
            t.append({update, field, label});
        };
        // The customer form.
        both("addcustomer", "updatecustomer", "name_eng", "Name");
        both("addcustomer", "updatecustomer", "name_hin", "नाम");
        both("addcustomer", "updatecustomer", "name_oth", "નામ");
        both("addcustomer", "updatecustomer", "bride_name", "Bride Name");
        both("addcustomer", "updatecustomer", "groom_name", "Groom Name");
        both("addcustomer", "updatecustomer", "address", "Address");
        both("addcustomer", "updatecustomer", "contact", "Contact");
        both("addcustomer", "updatecustomer", "city", "City");
        both("addcustomer", "updatecustomer", "altcontact", "Alternet Contact");
        both("addcustomer", "updatecustomer", "ref", "Reference");
        // The event form.
        both("addeventlist", "updateeventlist", "booked_dish", "Book Dish");
        both("addeventlist", "updateeventlist", "final_dish", "Final Dish");
        both("addeventlist", "updateeventlist", "rate", "Rate");
        both("addeventlist", "updateeventlist", "customer_note", "Customer Notes");
        both("addeventlist", "updateeventlist", "cook_note", "Note for cook");
        both("addeventlist", "updateeventlist", "labour_note", "Note for labour");
        both("addeventlist", "updateeventlist", "venue", "Venue");
        // The recipe sheets.
        both("addrecipe", "updaterecipe", "catitem", "Select Grocery item");
        both("addrecipe", "updaterecipe", "qty", "Quantity per 100");
        both("addrecipe", "updaterecipe", "unit", "Select Unit");
        // The estimate's extra lines and the customer's payments.
        both("addsingleestimate", "updateestimate", "details", "Details");
        both("addsingleestimate", "updateestimate", "qty", "Quantity");
        both("addsingleestimate", "updateestimate", "rate", "Rate");
        both("addpayment", "updatepayment", "amount", "Amount");
        both("addpayment", "updatepayment", "details", "Details");
        // An event's messages.
        t.append({"addmessage", "message", "Message"});
        // The masters' forms: a name in English, in Hindi, and in the account's third language
        // (labelled in that language).
        const auto names = [&both, &t](const char *add, const char *update, const char *english, const char *hindi,
                                       const char *thirdKey, const char *eng = "name_eng", const char *hin = "name_hin",
                                       const char *oth = "name_oth") {
            // One call adds six entries. For "addunit" and "updateunit" these are unit_eng,
            // unit_hin and unit_oth, each under both operations.
            both(add, update, eng, english);
            both(add, update, hin, hindi);
            // Here the label slot holds a key for Otherlanguage::getText, not text to show; the
            // trailing true tells fieldLabel() to take that path. The nullptr before it says that
            // the field stands in no list.
            t.append({add, oth, thirdKey, nullptr, true});
            t.append({update, oth, thirdKey, nullptr, true});
        };
        names("addevent", "updateevent", "Event name", "आयोजन का नाम", "event_name");
        names("addunit", "updateunit", "Unit Name", "यूनिट का नाम", "unit_name", "unit_eng", "unit_hin", "unit_oth");
        names("addcook", "updatecook", "Cook Name", "कुक का नाम", "cook_name");
        both("addcook", "updatecook", "contact", "Contact No");
        both("addcook", "updatecook", "language", "Choose Language");
        names("addlabour", "updatelabour", "Name", "नाम", "name");
        both("addlabour", "updatelabour", "contact", "Contact No");
        // Ten pairs give twenty entries. The first one is spelled std::pair because the type of
        // the whole braced list is deduced from it; the bare braces after it could not supply one.
        for (const auto &[price, label] : {std::pair{"waiterprice", "Waiter Rate"},
                                           {"wipingprice", "Wiping Rate"},
                                           {"mtprice", "MT Rate"},
                                           {"proboysprice", "Pro boys Rate"},
                                           {"progirlsprice", "Pro girls Rate"},
                                           {"procoupleprice", "Pro couple Rate"},
                                           {"localstaffprice", "Local Staff Rate"},
                                           {"kitchenstaffprice", "Kitchen Staff Rate"},
                                           {"ghatiprice", "Ghati Rate"},
                                           {"loadingprice", "Loading Rate"}})
            both("addlabour", "updatelabour", price, label);
        names("addcostmaster", "updatecostmaster", "name", "नाम", "name", "cat_eng", "cat_hin", "cat_oth");
        // The menu: its categories and items.
        names("addcategory", "updatecategory", "Category Name", "केटेगरी का नाम", "menucategory_name", "cat_eng",
              "cat_hin", "cat_oth");
        names("addcategory", "updatecategory", "Category Details", "केटेगरी की विगत", "category_details", "eng_details",
              "hin_details", "oth_details");
        names("additem", "updateitem", "Item Name", "आइटम का नाम", "item_name");
        names("additem", "updateitem", "Main Ingredient", "सामग्री का नाम", "ing_name", "ing_eng", "ing_hin", "ing_oth");
        both("additem", "updateitem", "price", "Dish Price");
        both("additem", "updateitem", "otherprice", "Other Price");
        // Groceries: categories, items, a customer's lists and their quantities.
        names("addgcategory", "updategcategory", "Category Name", "केटेगरी का नाम", "menucategory_name", "cat_eng",
              "cat_hin", "cat_oth");
        names("addgitem", "updategitem", "Item Name", "आइटम का नाम", "menucategory_name");
        both("addgitem", "updategitem", "price", "Price");
        both("addgrocerylist", "updategrocerylist", "name", "Name");
        // A list needs an entry of its own, without a list name, besides those of its row fields:
        // inFormWords() looks up both to word one message. The row field's fourth value must equal
        // the list's field name, here "data".
        t.append({"savegroceryitem", "data", "Grocery List"});
        t.append({"savegroceryitem", "gqty", "Quantity", "data"});
        // Packages, set menus and custom ones, on one form.
        for (const auto &[add, update] :
             {std::pair{"addpackage", "updatepackage"}, std::pair{"addpackage_name", "updatepackage_name"}}) {
            names(add, update, "Package Name", "पैकेज नाम", "packagename");
            both(add, update, "rate", "Rate");
            both(add, update, "notes", "Enter Notes");
        }
        t.append({"addpackage_name", "subpackage", "ADD CATEGORY"});
        t.append({"addpackage_name", "menuqty", "Item Name", "subpackage"});
        // Under this operation menuqty stands on its own, while under addpackage_name it belongs
        // to the rows of subpackage. A lookup that names a list therefore finds nothing here.
        t.append({"addSubPackage_name", "menuqty", "Item Name"});
        t.append({"updateSubPackage_name", "menuqty", "Menu Quentity"});
        // An event's expense lines.
        both("addeventpayment", "updateeventpayment", "amount", "Amount");
        both("addeventpayment", "updateeventpayment", "tra_details", "Details");
        both("addeventpayment", "updateeventpayment", "notes", "Notes");
        // The users and the documents' settings.
        both("createuser", "updateuser", "name", "User name");
        t.append({"updatecaterersettings", "notes_eng", "Notes (English)"});
        t.append({"updatecaterersettings", "notes_hin", "Notes (Hindi)"});
        t.append({"updatecaterersettings", "notes_oth", "Notes (Other)"});
        t.append({"updatecaterersettings", "coverline", "Cover Lines"});
        // The labour rows of an event, sent whole.
        t.append({"insertupdatelabour", "labourlist", "Labour List"});
        t.append({"insertupdatelabour", "qty", "Quantity", "labourlist"});
        t.append({"insertupdatelabour", "pqty", "Presant", "labourlist"});
        t.append({"insertupdatelabour", "labourtype", "Select Labour", "labourlist"});
        return t;
    }();
    return table;
}

// Returns the label of the first entry that matches, so an earlier entry hides a later one with
// the same operation, field and list. Without a match the result is an empty string, which
// inFormWords() takes as the sign to keep the original words.
QString fieldLabel(const QString &operation, const QString &field, const QString &listField) {
    for (const FieldLabel &l : fieldLabels()) {
        if (operation != QLatin1String(l.operation) || field != QString::fromUtf8(l.field))
            continue;
        // The list must agree in both directions. With "savegroceryitem", "gqty" is found only
        // when the list "data" is given, and "data" itself only when none is. An entry without a
        // list compares as "", which can't equal the non-empty name reaching that branch.
        if (listField.isEmpty() ? l.listField != nullptr : listField != QLatin1String(l.listField ? l.listField : ""))
            continue;
        if (l.thirdLanguage) {
            // Read at each call, so the label follows the session's current language; an empty one
            // is looked up as "Other".
            const QString language = Session::language();
            return Otherlanguage::getText(QString::fromUtf8(l.label),
                                          language.isEmpty() ? QStringLiteral("Other") : language);
        }
        // Decoded as UTF-8 because some labels are in Hindi or Gujarati script, which Latin-1
        // would garble.
        return trKey(QString::fromUtf8(l.label));
    }
    return {};
}

// Replaces each "The field x" or "The field x of an entry of y" in the message by the form's
// wording and copies the rest unchanged. An empty operation gives nothing to look up, so the
// message comes back as it was.
QString inFormWords(const QString &operation, const QString &message) {
    if (operation.isEmpty())
        return message;
    // The match is case-sensitive, and the second group is optional: when the list part is absent,
    // captured(2) is empty, which selects the branch below.
    static const QRegularExpression named(QStringLiteral("\\bThe field (\\w+)(?: of an entry of (\\w+))?"));
    const auto quoted = [](const QString &label) { return QStringLiteral("\"%1\"").arg(label); };
    QString out;
    qsizetype from = 0;
    auto it = named.globalMatch(message);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString field = m.captured(1), list = m.captured(2);
        // Starts as the matched text itself, so a field without a label passes through untouched.
        QString words = m.captured(0);
        if (list.isEmpty()) {
            const QString label = fieldLabel(operation, field);
            if (!label.isEmpty())
                words = QStringLiteral("The field ") + quoted(label);
        } else {
            const QString label = fieldLabel(operation, field, list);
            const QString listLabel = fieldLabel(operation, list);
            // A missing field label keeps the whole phrase, even if the list has one; a missing
            // list label only leaves the list's raw name, unquoted. If translation leaves the
            // labels as they are, "The field gqty of an entry of data" under savegroceryitem
            // becomes: The field "Quantity" of a row of "Grocery List". Both values go into one
            // arg() call, so a percent sign in the first is not taken for a placeholder.
            if (!label.isEmpty())
                words = QStringLiteral("The field %1 of a row of %2")
                            .arg(quoted(label), listLabel.isEmpty() ? list : quoted(listLabel));
        }
        // Offsets refer to the original message, not to the growing result, so replacements of
        // another length don't shift the later matches.
        out += message.mid(from, m.capturedStart(0) - from) + words;
        from = m.capturedEnd(0);
    }
    // Adds the text after the last match; with no match at all, from is still 0 and this is the
    // whole message.
    return out + message.mid(from);
}

}  // namespace zestiva
