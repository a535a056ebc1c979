#pragma once
// Controls shared by the estimate, payment and expense screens: a "Label : value" line, the white
// form dialog, the filled buttons of the forms and cards, and the dates they show.

#include "platform/rx.h"
#include "views/widget/global_text_field.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <functional>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace zestiva {

class FilledButton;

// "<translated label> : <value>" in one label.
QLabel *labelLine(const QString &labelKey, const QString &value, const QString &objectName, QWidget *parent,
                  qreal size = 15);
// A filled button that runs `action` when tapped.
FilledButton *actionButton(const QString &textKey, const QColor &fill, const QString &objectName,
                           std::function<void()> action, QWidget *parent = nullptr);
// A round button showing a Material symbol (0xe145 add, 0xe415 PDF, 0xe872 delete).
QToolButton *glyphButton(char16_t glyph, const QColor &color, const QString &objectName, const QString &tipKey,
                         std::function<void()> action, QWidget *parent = nullptr, int size = 26);
// A white panel with a bold title, opened as a dialog route; its column is returned in `body`.
QWidget *openFormDialog(const QString &objectName, const QString &title, QVBoxLayout *&body, int width = 440);
// A number field (digits, at most two decimals) on `text`, whose clear mark empties it.
GlobalTextField *numberField(TextController &text, const QString &hintKey, const QString &labelKey,
                             const QString &objectName);
// A text field on `text`, whose clear mark empties it.
GlobalTextField *textField(TextController &text, const QString &hintKey, const QString &labelKey,
                           const QString &objectName);

}  // namespace zestiva
