#pragma once
// The labels the forms show for the body keys of their writes, so that a refusal naming a field
// (the service's "The field qty must be a number from 0 to 100000.", or the same words of the
// client's own range check) names it as the form does: "The field "Quantity per 100" must be a
// number from 0 to 100000.". A list sent whole names its entries' fields under the list's label:
// "The field "Quantity" of a row of "Labour List" ...".

#include <QList>
#include <QString>

namespace zestiva {

struct FieldLabel {
    const char *operation;  // the write's address word ("addrecipe")
    const char *field;  // a body key, or a key of the entries of `listField`
    const char *label;  // the form's label of the field, a translation key
    const char *listField = nullptr;  // the list field whose entries carry `field`
    // `label` is a key of the third language's texts (Otherlanguage), shown in the account's
    // third language as the forms show it.
    bool thirdLanguage = false;
};

// Every labelled field, by the writes that send it.
const QList<FieldLabel> &fieldLabels();

// The form's label of `field` sent to `operation` (of the entries of `listField` when given),
// translated; empty when the table has none.
QString fieldLabel(const QString &operation, const QString &field, const QString &listField = QString());

// `message` with each field it names ("The field qty", "The field qty of an entry of
// labourlist") written as the form of `operation` names it; a name the table does not know stays
// as it is.
QString inFormWords(const QString &operation, const QString &message);

}  // namespace zestiva
