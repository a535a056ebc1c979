#pragma once
// The shared text fields of the forms: a white box with rounded corners and a soft shadow, a
// label that floats onto the box's top line when the field is focused or filled, and a red
// clear button (or a control of the caller's) at the end.
//
//   globalTextFormField           the ordinary one-line field (optional numeric filter)
//   globalmultilineTextFormField  five lines for notes, scroll bar always visible
//   loginTextFormField            the sign-in style field: larger text, blue line when focused,
//                                 an optional icon before the text, hidden input for passwords
//
// Each edits the caller's `TextController` (see text_input.h). None validates its content.
// Options are plain structs; fill a named one (GCC 12 warns about designated initializers
// that leave members out):
//     TextFieldOptions rate;
//     rate.inputType = "number";
//     rate.onPressed = [&] { ctrl.rate.set({}); };
//     layout->addWidget(globalTextFormField(ctrl.rate, trKey("Enter Rate"), trKey("Rate"), rate));

#include "consts/decoration.h"
#include "consts/icons.h"
#include "views/widget/box_decoration.h"
#include "views/widget/text_input.h"

#include <QMargins>
#include <QPointer>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <optional>

namespace zestiva {

enum class FloatingLabel { Auto, Always, Never };

// A round icon button (the clear buttons of the fields).
class IconButton : public QToolButton {
    Q_OBJECT
public:
    IconButton(Icon icon, const QColor &color, int iconSize = 24, QWidget *parent = nullptr);
};

// How a field looks; the factory functions below fill it in.
struct FieldLook {
    qreal radius = 12;
    std::optional<BoxShadow> shadow = defaultShadow();
    QColor fill = Qt::white;
    QColor enabledLine;  // enabled, not focused
    QColor focusedLine;
    QColor disabledLine;
    qreal lineWidth = 1;
    QColor cursor;
    TextStyle text;
    TextStyle label;
    TextStyle hint;
    FloatingLabel floating = FloatingLabel::Auto;
    QMargins padding{5, 8, 5, 8};  // around the box
    QMargins contentPadding{12, 4, 12, 4};  // between the box's edge and the text
    int height = 55;  // of the box
};

class GlobalTextField : public QWidget {
    Q_OBJECT
public:
    GlobalTextField(TextController *controller, const QString &hint, const QString &label, FieldLook look,
                    QWidget *parent = nullptr);

    TextInput *input() const { return m_input; }
    QString hintText() const { return m_hint; }
    QString labelText() const { return m_label; }
    bool isLabelFloating() const;
    const FieldLook &look() const { return m_look; }
    // The line drawn around the box in the current state (invalid: none).
    QColor currentLine() const;

    // A widget before the text (login field's icon), after the text (clear button or the
    // caller's control). The field takes ownership.
    void setLeading(QWidget *widget);
    void setTrailing(QWidget *widget);
    QWidget *leading() const { return m_leading; }
    QWidget *trailing() const { return m_trailing; }
    IconButton *clearButton() const { return qobject_cast<IconButton *>(m_trailing.data()); }

    void setFieldEnabled(bool enabled);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

    QRectF boxRect() const;
    // Relayout after a state change (focus, text, enabled).
    void relayout();

private:
    void replaceSlot(QPointer<QWidget> &slot, QWidget *widget);
    QFont floatingLabelFont() const;
    // True when the box has no room above it for the label to sit on its top line.
    bool labelInside() const;

    FieldLook m_look;
    QString m_hint;
    QString m_label;
    TextInput *m_input;
    QPointer<QWidget> m_leading;
    QPointer<QWidget> m_trailing;
};

struct TextFieldOptions {
    std::optional<BoxShadow> boxShadow = defaultShadow();  // std::nullopt: no shadow
    std::optional<QMargins> contentPadding;
    QList<TextFormatter> customFormatters;
    FloatingLabel floatingLabelBehavior = FloatingLabel::Auto;
    int height = 55;
    QString inputType;  // "number", "email", "multiline" or anything else
    bool isenable = true;
    std::function<void(const QString &)> onChanged;
    std::function<void()> onPressed;  // the clear button's action
    QMargins padding{5, 8, 5, 8};
    QWidget *suffixIcon = nullptr;  // takes the place of the clear button
    // Told when the formatters refuse what was typed (a number field tells its own by default).
    QString refusalText;
};

GlobalTextField *globalTextFormField(TextController &controller, const QString &hint, const QString &label,
                                     TextFieldOptions options = {});

class MultilineTextField : public QWidget {
    Q_OBJECT
public:
    MultilineTextField(TextController *controller, const QString &hint, std::function<void()> onClear,
                       QWidget *parent = nullptr);
    MultilineInput *input() const { return m_input; }
    IconButton *clearButton() const { return m_clear; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    MultilineInput *m_input;
    IconButton *m_clear;
};

MultilineTextField *globalmultilineTextFormField(TextController &controller, const QString &hint,
                                                 std::function<void()> onClear);

struct LoginFieldOptions {
    std::optional<BoxShadow> boxShadow = defaultShadow();
    FloatingLabel floatingLabelBehavior = FloatingLabel::Auto;
    // Line height of the hint as a factor of its size. The one-line input keeps its hint
    // centred, so only the field's height places it.
    qreal hintheight = 1.8;
    QString inputType;  // "number": numeric filter; "email"; anything else: plain text
    bool isenable = true;
    bool obscureText = false;
    QMargins padding{5, 0, 5, 0};
    QWidget *prefixIcon = nullptr;
    QWidget *suffixIcon = nullptr;
};

GlobalTextField *loginTextFormField(TextController &controller, const QString &hint, const QString &label, int height,
                                    LoginFieldOptions options = {});

// The look of `globalTextFormField` (also the base of the other fields' looks).
FieldLook globalFieldLook();

}  // namespace zestiva
