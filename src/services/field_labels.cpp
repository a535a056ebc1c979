#include "services/field_labels.h"

#include "platform/translator.h"

#include <QRegularExpression>

namespace zestiva {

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
        // The labour rows of an event, sent whole.
        t.append({"insertupdatelabour", "labourlist", "Labour List"});
        t.append({"insertupdatelabour", "qty", "Quantity", "labourlist"});
        t.append({"insertupdatelabour", "pqty", "Presant", "labourlist"});
        t.append({"insertupdatelabour", "labourtype", "Select Labour", "labourlist"});
        return t;
    }();
    return table;
}

QString fieldLabel(const QString &operation, const QString &field, const QString &listField) {
    for (const FieldLabel &l : fieldLabels()) {
        if (operation != QLatin1String(l.operation) || field != QString::fromUtf8(l.field))
            continue;
        if (listField.isEmpty() ? l.listField != nullptr : listField != QLatin1String(l.listField ? l.listField : ""))
            continue;
        return trKey(QString::fromUtf8(l.label));
    }
    return {};
}

QString inFormWords(const QString &operation, const QString &message) {
    if (operation.isEmpty())
        return message;
    static const QRegularExpression named(QStringLiteral("\\bThe field (\\w+)(?: of an entry of (\\w+))?"));
    const auto quoted = [](const QString &label) { return QStringLiteral("\"%1\"").arg(label); };
    QString out;
    qsizetype from = 0;
    auto it = named.globalMatch(message);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString field = m.captured(1), list = m.captured(2);
        QString words = m.captured(0);
        if (list.isEmpty()) {
            const QString label = fieldLabel(operation, field);
            if (!label.isEmpty())
                words = QStringLiteral("The field ") + quoted(label);
        } else {
            const QString label = fieldLabel(operation, field, list);
            const QString listLabel = fieldLabel(operation, list);
            if (!label.isEmpty())
                words = QStringLiteral("The field %1 of a row of %2")
                            .arg(quoted(label), listLabel.isEmpty() ? list : quoted(listLabel));
        }
        out += message.mid(from, m.capturedStart(0) - from) + words;
        from = m.capturedEnd(0);
    }
    return out + message.mid(from);
}

}  // namespace zestiva
