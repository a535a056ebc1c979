/*
 * Builds the message dialogs from one frame: a title, a wrapping message and a row of buttons.
 * Each dialog function creates a DialogFrame, adds its buttons and hands it to presentDialog,
 * which opens it through the Navigator and fades it in. The frame works out its own width from its
 * texts and does so again when a message is appended. Buttons must be added before the dialog is
 * presented, and the frame keeps one of them marked as the default for Enter. Most buttons close
 * their dialog through a guarded closer, while Globelpopup leaves closing to its caller.
 */
#include "views/widget/global_dialogs.h"

#include "consts/color.h"
#include "consts/icons.h"
#include "platform/clock.h"
#include "platform/navigator.h"
#include "platform/translator.h"
#include "views/widget/dialog_face.h"
#include "views/widget/filled_button.h"
#include "views/widget/wrap_layout.h"
#include "views/widget/plain_label.h"

#include <QAbstractButton>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QVBoxLayout>
#include <algorithm>

namespace zestiva {

namespace {

constexpr int kMinWidth = 280;
constexpr int kMaxWidth = 460;

const QColor kRed = QColor::fromRgba(0xFFF44336);
const QColor kTitleDark = QColor::fromRgba(0xDD000000);

TextStyle messageStyle() { return normalTextStyle(16, kTitleDark); }

// The button is created without a parent and joins the frame through addButton. An empty action is
// allowed: the button then does nothing when clicked.
FilledButton *dialogButton(const QString &objectName, const QString &label, const TextStyle &labelStyle, Icon icon,
                           const QColor &fill, std::function<void()> action) {
    auto *b = new FilledButton(label, fill);
    b->setObjectName(objectName);
    b->setRadius(8);
    b->setLabelStyle(labelStyle);
    b->setLeadingIcon(icon, color::White, 18);
    QObject::connect(b, &QAbstractButton::clicked, b, [action = std::move(action)] {
        if (action)
            action();
    });
    return b;
}

// Closes the dialog that holds `frame` (the route above it stays as it is).
std::function<void()> closer(QWidget *frame) {
    // The frame may already be gone when the function runs, for instance at a second click, and
    // the guard then makes the call do nothing.
    QPointer<QWidget> guard(frame);
    return [guard] {
        if (guard)
            Navigator::instance().remove(guard);
    };
}

// A centred label that wraps, showing `text` as written.
QLabel *centredText(QWidget *parent, const QString &text, const QString &objectName, const TextStyle &style) {
    auto *label = new PlainLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    style.applyTo(label);
    return label;
}

}  // namespace

// Lays out title, message and an empty button row. The texts and fonts are also stored, because
// fitWidth measures them again after appendMessage. It runs at the end, when all the widgets it
// sizes exist.
DialogFrame::DialogFrame(const QString &title, const TextStyle &titleStyle, int titleTop, const QString &message,
                         const TextStyle &msgStyle, int margin, QWidget *parent)
    : QWidget(parent), m_title(title), m_message(message) {
    setAttribute(Qt::WA_StyledBackground, false);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, titleTop, 0, 0);
    column->setSpacing(0);
    // The frame always takes the layout's size hint, so the fixed widths set by fitWidth decide
    // the size of the whole dialog.
    column->setSizeConstraint(QLayout::SetFixedSize);

    // Titles and messages may come from the service: they are shown as written, never as markup.
    m_titleLabel = centredText(this, title, QStringLiteral("dialogTitle"), titleStyle);
    column->addWidget(m_titleLabel);

    m_content = new QWidget(this);
    auto *contentColumn = new QVBoxLayout(m_content);
    contentColumn->setContentsMargins(margin, margin, margin, margin);
    contentColumn->setSpacing(0);
    m_messageLabel = centredText(m_content, message, QStringLiteral("dialogMessage"), msgStyle);
    m_messageLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    contentColumn->addWidget(m_messageLabel);
    contentColumn->addSpacing(16);
    m_buttonHost = new QWidget(m_content);
    m_buttons = new WrapLayout(m_buttonHost, 8, 8);
    contentColumn->addWidget(m_buttonHost);
    column->addWidget(m_content);

    m_titleFont = titleStyle.font;
    m_messageFont = msgStyle.font;
    m_margin = margin;
    fitWidth();
}

// With a margin of 15, a widest line of 300 gives 330, and one of 600 gives 630, which is cut to
// 460 so the text wraps. In a window 400 wide the upper bound falls to 368. The lower bound of 280
// holds even in a narrower window, which also keeps the range valid for the clamp.
void DialogFrame::fitWidth() {
    // Width: the widest of title, message paragraphs and button row, kept between the dialog
    // bounds.
    int textW = QFontMetrics(m_titleFont).horizontalAdvance(m_title);
    // A line break starts a new line in the label, so each paragraph is measured alone; measuring
    // the message as one string would make the dialog too wide.
    for (const QString &paragraph : m_message.split(QLatin1Char('\n')))
        textW = std::max(textW, QFontMetrics(m_messageFont).horizontalAdvance(paragraph));
    // In a narrow window the dialog keeps a margin of 16 on either side.
    int widest = kMaxWidth;
    if (const QWidget *host = Navigator::instance().host(); host && host->width() > 0)
        widest = std::clamp(host->width() - 32, kMinWidth, kMaxWidth);
    const int w = std::clamp(textW + 2 * m_margin, kMinWidth, widest);
    m_titleLabel->setFixedWidth(w);
    m_content->setFixedWidth(w);
    m_buttonHost->setFixedWidth(w - 2 * m_margin);
    // The row is still empty when the constructor calls this, and addButton sets its height later.
    // After appendMessage the width may have changed, so the buttons may wrap differently and need
    // a new height.
    if (!m_buttons->isEmpty())
        m_buttonHost->setFixedHeight(m_buttons->heightForWidth(m_buttonHost->width()));
}

// The blank line between paragraphs is also what showSuccessDialog splits on to find a repeated
// message, so the two must use the same separator.
void DialogFrame::appendMessage(const QString &paragraph) {
    m_message += QStringLiteral("\n\n") + paragraph;
    m_messageLabel->setText(m_message);
    fitWidth();
    // Applies the new size at once instead of waiting for the next layout event, as the dialog may
    // already be on screen.
    if (QLayout *l = layout())
        l->activate();
}

// Keeps at most one default button and updates the height of the row. Widgets that are not
// buttons, such as a spacer, skip the default marking.
void DialogFrame::addButton(QWidget *button) {
    // Enter presses the first button ("ok", "Yes") unless a button comes marked as the default.
    if (qobject_cast<QAbstractButton *>(button)) {
        if (button->property(Navigator::defaultButtonProperty).toBool()) {
            // The marks are cleared before the new button joins the row, so a button handed over
            // without a parent is not among those found and keeps its own mark.
            for (QAbstractButton *other : findChildren<QAbstractButton *>())
                other->setProperty(Navigator::defaultButtonProperty, false);
        } else if (std::ranges::none_of(findChildren<QAbstractButton *>(), [](const QAbstractButton *b) {
                       return b->property(Navigator::defaultButtonProperty).toBool();
                   })) {
            button->setProperty(Navigator::defaultButtonProperty, true);
        }
    }
    m_buttons->addWidget(button);
    // The row has a fixed width, so its height has to be recomputed after each addition in case
    // the new widget wraps to another line.
    if (QWidget *host = m_buttons->parentWidget())
        host->setFixedHeight(m_buttons->heightForWidth(host->width()));
}

void DialogFrame::paintEvent(QPaintEvent *) { paintDialogFace(this); }

// Opens the frame with the Navigator's own fade switched off and fades the whole barrier, dialog
// included, from clear to opaque. Without a barrier there is nothing to animate.
void presentDialog(QWidget *frame) {
    DialogOptions options;
    options.barrierColor = QColor::fromRgba(0x8A000000);
    options.fade = false;
    QWidget *barrier = Navigator::instance().openDialog(frame, options);
    if (!barrier)
        return;
    auto *effect = new QGraphicsOpacityEffect(barrier);
    // Starts fully transparent before the animation runs, so the dialog does not flash at full
    // strength first.
    effect->setOpacity(0.0);
    barrier->setGraphicsEffect(effect);
    auto *fade = new QPropertyAnimation(effect, "opacity", barrier);
    fade->setDuration(qMax(1, Clock::scaled(300)));
    fade->setEasingCurve(QEasingCurve::OutQuad);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    // Removing the effect also deletes it, so the widgets are painted directly again once the fade
    // is over. With the barrier as context, the call is dropped if the dialog closes before the
    // fade ends.
    QObject::connect(fade, &QPropertyAnimation::finished, barrier, [barrier] { barrier->setGraphicsEffect(nullptr); });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void errorDialog(const QString &message, const QString &buttonText) {
    auto *frame = new DialogFrame(trKey(QStringLiteral("Not Success!")), mediumTextStyle(25, kRed), 15, message,
                                  messageStyle(), 15);
    frame->setObjectName(QStringLiteral("errorDialog"));
    frame->setProperty(Navigator::noticeProperty, true);
    // The closer needs the frame, so the frame is built first and the button added to it
    // afterwards.
    FilledButton *ok = dialogButton(QStringLiteral("dialogButton"), buttonText, mediumTextStyle(14, color::White),
                                    Icon::Check, kRed, closer(frame));
    ok->setRaised(true);
    frame->addButton(ok);
    presentDialog(frame);
}

namespace {

// A dialog that tells how a write ended when that was neither a success nor a failure: its
// title in the dark of a message, its button in the blue of a submit.
void neutralDialog(const QString &name, const QString &titleKey, const QString &message, const QString &buttonText) {
    // `titleKey` is translated here, while `message` and `buttonText` are shown as passed, so
    // callers translate those themselves.
    auto *frame = new DialogFrame(trKey(titleKey), mediumTextStyle(25, kTitleDark), 15, message, messageStyle(), 15);
    frame->setObjectName(name);
    frame->setProperty(Navigator::noticeProperty, true);
    frame->addButton(dialogButton(QStringLiteral("dialogButton"), buttonText, mediumTextStyle(17, color::White),
                                  Icon::Check, color::Submit, closer(frame)));
    presentDialog(frame);
}

}  // namespace

void uncertainDialog(const QString &message, const QString &buttonText) {
    neutralDialog(QStringLiteral("uncertainDialog"), QStringLiteral("Not Known"), message, buttonText);
}

void notSentDialog(const QString &message, const QString &buttonText) {
    neutralDialog(QStringLiteral("notSentDialog"), QStringLiteral("Not Sent"), message, buttonText);
}

// Only the topmost dialog is considered, recognised by its type and object name, so renaming the
// object below would stop the joining. With another dialog on top, a new one opens.
void showSuccessDialog(const QString &message, const QString &buttonText) {
    // A second success told while the first is still open (a write found saved by reading it
    // back, then the screen's own success) joins it: the user answers one dialog.
    if (auto *open = qobject_cast<DialogFrame *>(Navigator::instance().topDialog());
        open && open->objectName() == QLatin1String("showSuccessDialog")) {
        // Whole paragraphs are compared: with "Saved" open, another "Saved" adds nothing, while
        // "Sent" is appended below it. The open dialog keeps its first button text.
        if (!open->message().split(QStringLiteral("\n\n")).contains(message))
            open->appendMessage(message);
        return;
    }
    auto *frame = new DialogFrame(trKey(QStringLiteral("Success!")), mediumTextStyle(25, kTitleDark), 15, message,
                                  messageStyle(), 15);
    frame->setObjectName(QStringLiteral("showSuccessDialog"));
    frame->setProperty(Navigator::noticeProperty, true);
    frame->addButton(dialogButton(QStringLiteral("dialogButton"), buttonText, mediumTextStyle(17, color::White),
                                  Icon::Check, color::Edit, closer(frame)));
    presentDialog(frame);
}

// Without `text` the question about resetting a password is asked, so callers with any other
// purpose must pass their own.
void confirmDialog(std::function<void()> action, std::optional<QString> text) {
    const QString message = text ? *text : trKey(QStringLiteral("Are you sure for Reset Password"));
    auto *frame = new DialogFrame(trKey(QStringLiteral("Are You Sure?")), mediumTextStyle(25, kTitleDark), 15, message,
                                  messageStyle(), 15);
    frame->setObjectName(QStringLiteral("confirmDialog"));
    // The question is answered once: "Yes" closes it before its action starts, so a second press
    // (or a held key) finds nothing to send again.
    auto answered = std::make_shared<bool>(false);
    auto close = closer(frame);
    auto yes = [answered, close, action = std::move(action)] {
        if (*answered)
            return;
        *answered = true;
        // Closing first also means that a dialog opened by the action does not appear on top of
        // this one.
        close();
        if (action)
            action();
    };
    auto no = [answered, close] {
        if (*answered)
            return;
        *answered = true;
        close();
    };
    // As the first button, "Yes" is marked default by addButton for the moment; adding "No", which
    // comes already marked, takes the mark away again.
    frame->addButton(dialogButton(QStringLiteral("confirmYes"), trKey(QStringLiteral("Yes")),
                                  mediumTextStyle(16, color::White), Icon::Check, color::Edit, std::move(yes)));
    // The question opens on "No": a deletion is never one key press away.
    FilledButton *noButton =
        dialogButton(QStringLiteral("confirmNo"), trKey(QStringLiteral("No")), mediumTextStyle(16, color::White),
                     Icon::CloseRounded, color::Delete, std::move(no));
    noButton->setProperty(Navigator::defaultButtonProperty, true);
    frame->addButton(noButton);
    presentDialog(frame);
}

// Neither button is tied to a closer here: each runs just the given action, so both actions have
// to close the popup themselves. Title and texts are shown as passed, without translation.
void Globelpopup(const QString &message, const QString &title, std::function<void()> yesAction, const QString &yesText,
                 std::function<void()> noAction, const QString &noText) {
    auto *frame = new DialogFrame(title, mediumTextStyle(22, color::Delete), 12, message,
                                  normalTextStyle(17, color::TextGrey), 8);
    frame->setObjectName(QStringLiteral("Globelpopup"));
    frame->addButton(dialogButton(QStringLiteral("popupYes"), yesText, normalTextStyle(14, color::White), Icon::Check,
                                  color::Swipe, std::move(yesAction)));
    // It opens on the no answer, the one that changes nothing (the drawer's sign-out asks here).
    FilledButton *noButton = dialogButton(QStringLiteral("popupNo"), noText, normalTextStyle(14, color::White),
                                          Icon::Close, color::Delete, std::move(noAction));
    noButton->setProperty(Navigator::defaultButtonProperty, true);
    frame->addButton(noButton);
    // The spacer goes through addButton as a plain widget, so it is laid out in the button row
    // without affecting which button is the default.
    auto *gap = new QWidget;
    gap->setFixedSize(0, 20);
    frame->addButton(gap);
    presentDialog(frame);
}

}  // namespace zestiva
