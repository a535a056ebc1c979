/*
 * Builds the small widgets the money forms are put together from, giving each one an object name
 * to be found by. Keys are looked up with trKey at the time of the call, while the value of a line
 * and the title of a dialog are shown as passed. The functions keep no state: what a button or
 * field does later lives in the callback handed to it, and openFormDialog hands back a column for
 * the caller to fill.
 */
#include "views/widget/money_page_parts.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "platform/clock.h"
#include "platform/translator.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_dialogs.h"
#include "views/widget/rounded_card.h"

#include "views/widget/material_icon.h"
#include "views/widget/plain_label.h"
#include "utils/date_time_text.h"

#include <QIcon>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace zestiva {

QLabel *labelLine(const QString &labelKey, const QString &value, const QString &objectName, QWidget *parent,
                  qreal size) {
    auto *label = new PlainLabel(trKey(labelKey) + QStringLiteral(" : ") + value, parent);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    // Plain text keeps a value that contains markup, such as "<b>", from being formatted: it is
    // shown letter by letter.
    label->setTextFormat(Qt::PlainText);
    mediumTextStyle(size, color::TextBlack).applyTo(label);
    return label;
}

FilledButton *actionButton(const QString &textKey, const QColor &fill, const QString &objectName,
                           std::function<void()> action, QWidget *parent) {
    auto *button = new FilledButton(trKey(textKey), fill, parent);
    button->setObjectName(objectName);
    button->setLabelStyle(mediumTextStyle(14, color::White));
    button->setMinimumButtonSize(QSize(84, 36));
    // The button is also the connection's context, so the handler and whatever the action captured
    // go with the button. An empty action is allowed and does nothing, where calling an empty
    // std::function would throw.
    QObject::connect(button, &QAbstractButton::clicked, button, [action = std::move(action)] {
        if (action)
            action();
    });
    return button;
}

QToolButton *glyphButton(char16_t glyph, const QColor &color, const QString &objectName, const QString &tipKey,
                         std::function<void()> action, QWidget *parent, int size) {
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setToolTip(trKey(tipKey));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    // The symbol is drawn at the same size as the icon size set below, so it is not scaled. No
    // pixel ratio is passed, so the application's own is used.
    button->setIcon(QIcon(materialIconPixmap(glyph, size, color)));
    button->setIconSize(QSize(size, size));
    QObject::connect(button, &QToolButton::clicked, button, [action = std::move(action)] {
        if (action)
            action();
    });
    return button;
}

// The panel is presented with only its heading in it, and the caller adds its fields to `body`
// afterwards. Whatever `body` pointed to before the call is overwritten. The layout belongs to the
// panel, so `body` must not be used once the panel is gone.
QWidget *openFormDialog(const QString &objectName, const QString &title, QVBoxLayout *&body, int width) {
    auto *panel = new RoundedCard(10, color::white, nullptr);
    panel->setObjectName(objectName);
    panel->setShadow(std::nullopt);
    panel->setFixedWidth(width);
    body = new QVBoxLayout(panel);
    body->setContentsMargins(18, 16, 18, 16);
    body->setSpacing(6);
    auto *heading = new PlainLabel(title, panel);
    heading->setObjectName(QStringLiteral("dialogTitle"));
    heading->setWordWrap(true);
    boldTextStyle(18, color::TextBlack).applyTo(heading);
    body->addWidget(heading);
    presentDialog(panel);
    return panel;
}

// The clear handler holds a reference to `text`, not a copy, so the controller must outlive the
// field.
GlobalTextField *numberField(TextController &text, const QString &hintKey, const QString &labelKey,
                             const QString &objectName) {
    TextFieldOptions options;
    options.inputType = QStringLiteral("number");
    options.onPressed = [&text] { text = QString(); };
    GlobalTextField *field = globalTextFormField(text, trKey(hintKey), trKey(labelKey), options);
    field->setObjectName(objectName);
    return field;
}

// Built like numberField but with the input type left at its default; here too the controller must
// outlive the field.
GlobalTextField *textField(TextController &text, const QString &hintKey, const QString &labelKey,
                           const QString &objectName) {
    TextFieldOptions options;
    options.onPressed = [&text] { text = QString(); };
    GlobalTextField *field = globalTextFormField(text, trKey(hintKey), trKey(labelKey), options);
    field->setObjectName(objectName);
    return field;
}

}  // namespace zestiva
