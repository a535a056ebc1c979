/*
 * Draws a push button entirely by hand and offers factory functions that set it up with an action
 * and a minimum size. Setters store the look and ask for a repaint, and also for a new layout pass
 * where the size can change. Hover and press drive one animated highlight value, m_overlay, which
 * paintEvent lays over the fill as translucent white. The size hint, the painting and the
 * shortened label share the same icon allowance, the icon size plus 8, and must stay in step.
 */
#include "views/widget/filled_button.h"

#include "consts/color.h"
#include "platform/clock.h"
#include "views/widget/box_decoration.h"
#include "views/widget/plain_label.h"
#include "views/widget/text_centre.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace zestiva {

FilledButton::FilledButton(const QString &text, const QColor &fill, QWidget *parent)
    : QAbstractButton(parent), m_fill(fill), m_style(boldTextStyle(16, color::White)) {
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setFont(m_style.font);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_overlayAnim.setEasingCurve(QEasingCurve::OutCubic);
    // Each animation step stores the highlight strength and repaints; paintEvent reads only
    // m_overlay, never the animation.
    connect(&m_overlayAnim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_overlay = v.toReal();
        update();
    });
    connect(this, &QAbstractButton::pressed, this, [this] { animateOverlay(1.0); });
    // After a release the highlight falls back to the hover level if the pointer is still over the
    // button, and to nothing if it was dragged away.
    connect(this, &QAbstractButton::released, this, [this] { animateOverlay(underMouse() ? 0.5 : 0.0); });
}

void FilledButton::setFill(const QColor &fill) {
    m_fill = fill;
    update();
}

void FilledButton::setRadius(qreal radius) {
    m_radius = radius;
    update();
}

// The font is also set on the widget, but measuring and drawing use m_style.font, so both must
// change together.
void FilledButton::setLabelStyle(const TextStyle &style) {
    m_style = style;
    setFont(style.font);
    updateGeometry();
    update();
}

void FilledButton::setLeadingIcon(Icon icon, const QColor &color, int size) {
    m_icon = icon;
    m_iconColor = color;
    m_iconSize = size;
    updateGeometry();
    update();
}

void FilledButton::setMinimumButtonSize(const QSize &size) {
    m_minimum = size;
    updateGeometry();
}

void FilledButton::setRaised(bool raised) {
    m_raised = raised;
    update();
}

// The label is set at once and again at each change. The raw pointer in the lambda stays valid
// because `text` is itself the sender, so the connection ends when it is destroyed. Each call adds
// a connection and keeps earlier ones, so bind a button to one source only.
void FilledButton::bindText(Rx<QString> &text) {
    setText(text.value());
    connect(&text, &RxNotifier::changed, this, [this, t = &text] {
        setText(t->value());
        updateGeometry();
    });
}

// The width is the label plus 16 on each side, plus the icon and its gap of 8, then raised to the
// minimum. A label 100 wide with a 20 px icon gives 100 + 32 + 28 = 160, while a label 10 wide
// without one gives 42, which the default minimum lifts to 64.
QSize FilledButton::sizeHint() const {
    const QFontMetrics fm(m_style.font);
    int w = fm.horizontalAdvance(text()) + 32;
    if (m_icon)
        w += m_iconSize + 8;
    const int h = std::max(fm.height() + 16, 36);
    return QSize(std::max(w, m_minimum.width()), std::max(h, m_minimum.height()));
}

QSize FilledButton::minimumSizeHint() const { return sizeHint(); }

// Starts from the current strength, not from the last target, so a press in the middle of the
// hover fade goes on smoothly instead of jumping. The duration is held at 1 ms or more even when
// the clock scales it down to nothing.
void FilledButton::animateOverlay(qreal to) {
    m_overlayAnim.stop();
    m_overlayAnim.setStartValue(m_overlay);
    m_overlayAnim.setEndValue(to);
    m_overlayAnim.setDuration(qMax(1, Clock::scaled(300)));
    m_overlayAnim.start();
}

void FilledButton::enterEvent(QEnterEvent *event) {
    // The pointer may come back with the button still held down, which calls for the full press
    // highlight and not the hover one.
    animateOverlay(isDown() ? 1.0 : 0.5);
    QAbstractButton::enterEvent(event);
}

void FilledButton::leaveEvent(QEvent *event) {
    animateOverlay(0.0);
    QAbstractButton::leaveEvent(event);
}

void FilledButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF box = QRectF(rect());
    std::optional<BoxShadow> shadow;
    if (m_raised) {
        // The fill shrinks to leave room for the shadow within the widget, with more space at the
        // bottom because the shadow is shifted down by 2.
        box.adjust(1, 1, -1, -3);
        shadow = BoxShadow{QColor(0, 0, 0, 60), 3, 0, QPointF(0, 2)};
    }
    QColor fill = isEnabled() ? m_fill : QColor::fromRgba(0x1F000000);
    paintBox(p, box, m_radius, fill, shadow);
    if (m_overlay > 0 && isEnabled()) {
        p.setPen(Qt::NoPen);
        // The highlight stays faint: hover at 0.5 gives an alpha of 20 out of 255 and a full press
        // gives 40.
        p.setBrush(QColor(255, 255, 255, int(40 * m_overlay)));
        p.drawRoundedRect(box, m_radius, m_radius);
    }
    // White on a coloured fill; the focus blue on a light one, where white would not show.
    if (hasFocus() && focusPolicy() != Qt::NoFocus)
        paintFocusRing(p, box, m_radius, fill.lightness() > 200 ? focusRingColor() : QColor(255, 255, 255, 160));
    const QFontMetrics fm(m_style.font);
    const QString shown = shownText();
    const int textW = fm.horizontalAdvance(shown);
    const int iconW = m_icon ? m_iconSize + 8 : 0;
    // Icon and label are centred as one group. In a box centred at 100, a label 72 wide with a 20
    // px icon takes 100 in all, so the icon starts at 50 and the text at 78.
    const qreal left = box.center().x() - (textW + iconW) / 2.0;
    // A disabled button ignores the style's colour and uses translucent black, for its icon as
    // well. A style without a colour falls back to white.
    const QColor textColor = isEnabled() ? m_style.color.value_or(color::White) : QColor::fromRgba(0x61000000);
    if (m_icon)
        paintIcon(p, *m_icon, QRectF(left, box.center().y() - m_iconSize / 2.0, m_iconSize, m_iconSize),
                  isEnabled() ? m_iconColor : textColor);
    p.setFont(m_style.font);
    p.setPen(textColor);
    p.drawText(QPointF(left + iconW, centredBaseline(m_style.font, text(), box)), shown);
}

QString FilledButton::shownText() const {
    // The label keeps a few pixels from each edge of the fill; cut, it ends with an ellipsis
    // rather than lose letters at both ends.
    constexpr int kEdge = 4;
    // A button 100 wide with a 20 px icon leaves 100 - 8 - 28 = 64 for the label. The floor of 0
    // covers a button too narrow for even the icon.
    const int room = std::max(0, width() - 2 * kEdge - (m_icon ? m_iconSize + 8 : 0));
    return QFontMetrics(m_style.font).elidedText(text(), Qt::ElideRight, room);
}

bool FilledButton::event(QEvent *event) {
    // The full label appears as a tool tip only when it is cut and no tool tip was set; a tool tip
    // of the button's own goes to the base class as usual.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && shownText() != text()) {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), plainToolTip(text()), this);
        return true;
    }
    return QAbstractButton::event(event);
}

namespace {

// Shared by the factories. The button has no parent yet, so the caller must place it. Height and
// width fall back to the theme minimum separately, so giving just one of them is fine. An empty
// action is not connected, which leaves a button that does nothing when clicked.
FilledButton *makeFilled(const QString &text, const QColor &fill, std::function<void()> action, ButtonSize size,
                         std::optional<TextStyle> labelStyle) {
    auto *b = new FilledButton(text, fill);
    if (labelStyle)
        b->setLabelStyle(*labelStyle);
    const QSize theme = FilledButton::themeMinimumSize();
    b->setMinimumButtonSize(QSize(size.width.value_or(theme.width()), size.height.value_or(theme.height())));
    if (action)
        QObject::connect(b, &QAbstractButton::clicked, b, [action = std::move(action)] { action(); });
    return b;
}

}  // namespace

FilledButton *globalappbtn(const QString &text, const QColor &fill, std::function<void()> action, ButtonSize size,
                           std::optional<TextStyle> labelStyle) {
    return makeFilled(text, fill, std::move(action), size, std::move(labelStyle));
}

FilledButton *globalappbtn(Rx<QString> &text, const QColor &fill, std::function<void()> action, ButtonSize size,
                           std::optional<TextStyle> labelStyle) {
    FilledButton *b = makeFilled(text.value(), fill, std::move(action), size, std::move(labelStyle));
    b->bindText(text);
    return b;
}

FilledButton *appBtn(std::function<void()> action, const QString &label) {
    // ButtonSize lists height before width, so this is 45 high and 150 wide.
    return makeFilled(label, color::Blue, std::move(action), ButtonSize{45, 150}, boldTextStyle(16, color::White));
}

}  // namespace zestiva
