#include "views/pages/Customer/CustoEvent/event_dialog_parts.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "platform/translator.h"
#include "views/widget/global_radio_button.h"
#include "views/widget/plain_label.h"

#include <QLabel>

namespace zestiva {

namespace eventdialog {

QLabel *heading(const QString &key, QWidget *parent) {
    auto *label = new PlainLabel(trKey(key) + QStringLiteral("  :"), parent);
    label->setTextFormat(Qt::PlainText);
    mediumTextStyle(16, color::TextBlack).applyTo(label);
    return label;
}

// A group over `options` bound to `field`: marked from it, redrawn when it changes, and a tap
// stores the position of the first option with the tapped label.
GlobalRadioButton *choiceGroup(const QString &objectName, const QStringList &options, Rx<int> &field, QWidget *parent) {
    auto *group = new GlobalRadioButton(options, options.value(field()), [&field, options](const QString &tapped) {
        const int at = int(options.indexOf(tapped));
        if (at >= 0)
            field.set(at);
    });
    group->setParent(parent);
    group->setObjectName(objectName);
    QObject::connect(&field, &RxNotifier::changed, group,
                     [group, &field, options] { group->setSelected(options.value(field())); });
    return group;
}

}  // namespace eventdialog

}  // namespace zestiva
