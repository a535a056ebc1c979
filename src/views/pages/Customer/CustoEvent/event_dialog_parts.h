#pragma once
// Pieces the event card's document dialogs share: the heading of a choice, a radio group bound to
// an observable position, and the viewer's title.

#include "consts/icons.h"
#include "platform/rx.h"
#include "utils/name_by_language.h"
#include "views/pages/Customer/CustoEvent/event_card_dialogs.h"

#include <QColor>
#include <QMargins>
#include <functional>
#include <QStringList>

class QBoxLayout;
class QLabel;
class QWidget;

namespace zestiva {

class FilledButton;
class GlobalRadioButton;

namespace eventdialog {

QLabel *heading(const QString &key, QWidget *parent);
GlobalRadioButton *choiceGroup(const QString &objectName, const QStringList &options, Rx<int> &field, QWidget *parent);
// The customer's name in the interface language (the viewer's title) of a document that carries
// the three names (`nameEng`, `nameHin`, `nameOth`).
template <typename Document>
QString interfaceName(const Document &doc) {
    return nameByLanguage(doc.nameEng, doc.nameHin, doc.nameOth).value_or(QString());
}

}  // namespace eventdialog
}  // namespace zestiva
