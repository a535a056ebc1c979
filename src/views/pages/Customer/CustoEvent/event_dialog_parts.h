#pragma once
// Pieces the event card's document dialogs share: the heading of a choice, a radio group bound to
// an observable position, and the viewer's title.

#include "consts/icons.h"
#include "platform/rx.h"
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
// The customer's name in the interface language.
QString interfaceName(const EventCardDocument &doc);

}  // namespace eventdialog
}  // namespace zestiva
