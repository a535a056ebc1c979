#pragma once
// The dialogs through which screens report how an operation ended or ask before a destructive
// one. Each opens as a dialog route of the Navigator (faded in, over a dark barrier, stacked
// above whatever is open) and returns at once; none waits for the user. A tap outside a dialog
// closes it without running anything.
//
//   errorDialog(message, buttonText)        "Not Success!", one red button that closes it
//   showSuccessDialog(message, buttonText)  "Success!", one green button that closes it
//   uncertainDialog(message, buttonText)    "Not Known" (a write whose outcome is not known), one
//                                           blue button that closes it
//   notSentDialog(message, buttonText)      "Not Sent" (a write the user chose not to send), the same
//   confirmDialog(action, text)             "Are You Sure?": "Yes" closes it, then runs `action`
//                                           (once); "No" closes
//   Globelpopup(message, title, yesAction, yesText, noAction, noText)
//                                           both buttons only run their action
//
// Texts the functions supply themselves are shown through the interface translation; texts
// passed in are shown as given (callers translate them).

#include "consts/decoration.h"

#include <QFont>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace zestiva {

class FilledButton;
class WrapLayout;

// The rounded white frame shared by the dialogs: a centred title, the centred message, a gap
// of 16 and the buttons in centred rows that wrap.
class DialogFrame : public QWidget {
    Q_OBJECT
public:
    DialogFrame(const QString &title, const TextStyle &titleStyle, int titleTop, const QString &message,
                const TextStyle &messageStyle, int margin, QWidget *parent = nullptr);
    // Adds a button to the row. Enter presses the first button added, or the one that comes
    // marked with Navigator::defaultButtonProperty.
    void addButton(QWidget *button);
    QString title() const { return m_title; }
    QString message() const { return m_message; }
    // Adds a paragraph under the message (a second outcome told in the dialog already open) and
    // sizes the dialog again.
    void appendMessage(const QString &paragraph);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void fitWidth();

    QString m_title;
    QString m_message;
    WrapLayout *m_buttons;
    QLabel *m_titleLabel;
    QLabel *m_messageLabel;
    QWidget *m_content;
    QWidget *m_buttonHost;
    QFont m_titleFont;
    QFont m_messageFont;
    int m_margin;
};

void errorDialog(const QString &message, const QString &buttonText);
void showSuccessDialog(const QString &message, const QString &buttonText);
void uncertainDialog(const QString &message, const QString &buttonText);
void notSentDialog(const QString &message, const QString &buttonText);
// Without `text` the message is "Are you sure for Reset Password" (translated).
void confirmDialog(std::function<void()> action, std::optional<QString> text = std::nullopt);
void Globelpopup(const QString &message, const QString &title, std::function<void()> yesAction, const QString &yesText,
                 std::function<void()> noAction, const QString &noText);

// Opens `frame` as a dialog route: barrier 0x8A000000, fade-in of 300 ms (ease-out quad), a tap
// outside closes it.
void presentDialog(QWidget *frame);

}  // namespace zestiva
