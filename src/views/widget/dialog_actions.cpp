/*
 * Builds the Cancel and OK buttons of a dialog and the row that holds them. Both buttons come from
 * dialogActionButton(), so they differ only in name, text, colour, icon and the default-button
 * property of OK. addCancelOkRow() places them and then wires the clicks.
 */
#include "views/widget/dialog_actions.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "platform/navigator.h"
#include "platform/translator.h"
#include "views/widget/filled_button.h"

#include <QHBoxLayout>

namespace zestiva {

FilledButton *dialogActionButton(const QString &objectName, const QString &key, const QColor &fill, Icon icon) {
    auto *b = new FilledButton(trKey(key), fill);
    b->setObjectName(objectName);
    b->setRadius(8);
    b->setLabelStyle(mediumTextStyle(15, color::White));
    b->setLeadingIcon(icon, color::White, 18);
    b->setMinimumButtonSize({110, 40});
    return b;
}

FilledButton *dialogCancelButton(const QString &objectName) {
    return dialogActionButton(objectName, QStringLiteral("Cancel"), color::Delete, Icon::CloseRounded);
}

FilledButton *dialogOkButton(const QString &objectName) {
    FilledButton *b = dialogActionButton(objectName, QStringLiteral("OK"), color::Edit, Icon::Check);
    // Enter in the dialog presses OK.
    b->setProperty(Navigator::defaultButtonProperty, true);
    return b;
}

FilledButton *addCancelOkRow(QBoxLayout *into, QWidget *dialog, const QString &prefix, std::function<void()> ok,
                             const QMargins &margins) {
    auto *actions = new QHBoxLayout;
    actions->setContentsMargins(margins);
    actions->setSpacing(12);
    actions->addStretch(1);
    // The buttons are made without a parent; once their row is added to a layout installed on a
    // widget, that widget owns them.
    FilledButton *cancel = dialogCancelButton(prefix + QStringLiteral("Cancel"));
    FilledButton *okButton = dialogOkButton(prefix + QStringLiteral("Ok"));
    actions->addWidget(cancel);
    actions->addWidget(okButton);
    actions->addStretch(1);
    into->addLayout(actions);
    QObject::connect(cancel, &QAbstractButton::clicked, dialog, [dialog] { Navigator::instance().remove(dialog); });
    // OK does not close the dialog by itself: `ok` has to do that where it is wanted, as
    // DocumentDialog::ok() does. With `dialog` as the context, the connection ends when the dialog
    // is destroyed.
    QObject::connect(okButton, &QAbstractButton::clicked, dialog, std::move(ok));
    return okButton;
}

}  // namespace zestiva
