#pragma once
// The text inputs the shared fields are built on.
//
// A field edits a text controller that its caller owns: `TextController`, an observable text
// (Rx<QString>). Forms keep one per input in their controller and read or clear it there:
//     Rx<QString> name;                     // in the form's controller
//     globalTextFormField(name, "Enter Name", "name *", {.onPressed = [&] { name.set({}); }});
//     ... name.value() when the form is submitted; name.set("x") shows "x" in the field.
// The binding runs both ways: typing sets the controller, setting the controller shows the text.
//
// `TextInput` (one line) and `MultilineInput` draw their own text cursor so that its colour can
// differ from the text's: the theme's blue unless a field sets another.

#include "platform/rx.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace zestiva {

// An input filter run after every edit: given the edited text, returns the text to keep.
using TextFormatter = std::function<QString(const QString &)>;

// What a number field tells when it refuses what was typed.
inline constexpr char kNumberFieldRefusal[] =
    "Only a number can be typed here: digits, with a point and at most two decimals.";

namespace formatters {
// Keeps the leading part that matches ^\d+\.?\d{0,2} (digits, an optional point, at most two
// decimals); the rest of the edit is dropped. A text with no such beginning becomes empty.
QString numericPrefix(const QString &text);
TextFormatter numeric();
// Keeps the digits only.
TextFormatter digitsOnly();
// Cuts the text after `max` characters.
TextFormatter lengthLimit(int max);
// Runs `list` in order.
QString apply(const QList<TextFormatter> &list, const QString &text);
}  // namespace formatters

// Blinks a drawn text cursor: on for half the system's flash time, off for the other half;
// every restart() shows it at once.
class CursorBlink : public QObject {
    Q_OBJECT
public:
    explicit CursorBlink(QWidget *target);
    void restart();
    void stop();
    bool isOn() const { return m_on; }

private:
    QWidget *m_target;
    QTimer m_timer;
    bool m_on = false;
};

class TextInput : public QLineEdit {
    Q_OBJECT
public:
    explicit TextInput(TextController *controller = nullptr, QWidget *parent = nullptr);

    TextController *controller() const { return m_controller; }
    void setFormatters(QList<TextFormatter> formatters) { m_formatters = std::move(formatters); }
    // What the user is told, as a short notice, when the formatters refuse some of what was typed
    // or pasted (a letter or a sign in a number): the field never drops it without a word.
    void setRefusalText(QString text) { m_refusalText = std::move(text); }
    QString refusalText() const { return m_refusalText; }
    void setCursorColor(const QColor &color);
    QColor cursorColor() const { return m_cursorColor; }

signals:
    // After every edit by the user, with the text as kept by the formatters.
    void userEdited(const QString &text);

protected:
    // A read-only input (a picker's choice) whose text is wider than its room shows the start of
    // it ending with an ellipsis, and the whole text when hovered.
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void onEdited(const QString &text);
    // Where the text is drawn, and whether a read-only text is cut to it.
    QRect textArea() const;
    bool elidesText() const;

    QPointer<TextController> m_controller;
    QList<TextFormatter> m_formatters;
    QString m_refusalText;
    // The refusal was told for the keys refused since the last edit kept: a run of refused keys
    // (a pasted text, a key held down) is told once.
    bool m_refusalTold = false;
    QColor m_cursorColor;
    CursorBlink m_blink{this};
};

// True when a field holding `text` shows only what its form put there: a lone zero ("0", "0.00")
// or its starting value `starting` (not "").
bool holdsStartingValue(const QString &text, const QString &starting);
// For a plain QLineEdit a page fills itself (not a TextInput, which learns its starting value
// from its controller): the text it shows now is its starting value, and while it holds that (or
// a lone zero) it is selected whole when it takes the focus, so that what is typed replaces it
// ("50", not "50100").
void selectStartingValueOnFocus(QLineEdit *field);

class MultilineInput : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MultilineInput(TextController *controller = nullptr, QWidget *parent = nullptr);
    TextController *controller() const { return m_controller; }
    void setCursorColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QPointer<TextController> m_controller;
    QColor m_cursorColor;
    CursorBlink m_blink{viewport()};
};

}  // namespace zestiva
