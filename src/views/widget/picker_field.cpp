/*
 * Draws a tappable box with a label and a value, and ties one variant of it to an observable time.
 * A left click released on the box, or Space or Enter, emits tapped(), which by itself changes no
 * value. In the bound variant that signal opens the time picker; the answer goes onto the
 * observable's current day and is written back to it, and its change signal brings the new text in
 * through refresh(). Painting and stacked() measure with the same fonts, margins and gaps, so they
 * agree on when the label moves above the value.
 */
#include "views/widget/picker_field.h"

#include "views/widget/picker_dialogs.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace zestiva {

namespace {
// Shared by sizeHint(), stacked() and the one-line painting, so changing it also moves the width
// at which the field goes to two lines.
constexpr int kValueGap = 8;
}

PickerField::PickerField(PickerLook look, const QString &label, QWidget *parent)
    : QWidget(parent), m_look(std::move(look)), m_label(label) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The margins are added outside the box, so the box keeps its full height: the outlined look
    // gives 55 + 2 + 4 = 61.
    setFixedHeight(m_look.height + m_look.margin.top() + m_look.margin.bottom());
}

void PickerField::setValueText(const QString &text) {
    if (text == m_value)
        return;
    m_value = text;
    update();
}

QSize PickerField::sizeHint() const {
    const int w = QFontMetrics(m_look.label.font).horizontalAdvance(m_label) +
                  QFontMetrics(m_look.value.font).horizontalAdvance(m_value) + m_look.labelLeft + kValueGap + 16;
    // The floor of 160 applies before the margins. With the outlined margins, a text width of 144
    // is raised to 160 and gives 164.
    return QSize(std::max(w, 160) + m_look.margin.left() + m_look.margin.right(),
                 m_look.height + m_look.margin.top() + m_look.margin.bottom());
}

QSize PickerField::minimumSizeHint() const { return QSize(100, sizeHint().height()); }

void PickerField::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF box = QRectF(rect().marginsRemoved(m_look.margin));
    QColor fill = Qt::white;
    if (m_pressed)
        fill = QColor::fromRgba(0xFFF5F5F5);
    QPen line = m_look.line.isValid() ? QPen(m_look.line, m_look.lineWidth) : QPen(Qt::NoPen);
    // Focus replaces the look's own line and is at least 1.5 wide, so it shows even on a look
    // without a line.
    if (hasFocus())
        line = QPen(QColor::fromRgba(0xFF2196F3), std::max<qreal>(1.5, m_look.lineWidth));
    paintBox(p, box, m_look.radius, fill, m_look.shadow, line);

    const QColor fallback = palette().color(QPalette::WindowText);
    const QFontMetrics lfm(m_look.label.font);
    const QFontMetrics vfm(m_look.value.font);
    const qreal labelX = box.left() + m_look.labelLeft;
    const qreal right = box.right() - 8;
    const int labelW = lfm.horizontalAdvance(m_label);
    const QColor labelColor = m_look.label.color.value_or(fallback);
    const QColor valueColor = m_look.value.color.value_or(fallback);
    if (!stacked()) {
        // One line: the label, then the value.
        p.setFont(m_look.label.font);
        p.setPen(labelColor);
        // The label can only be cut here when there is no value: with one, not being stacked means
        // that both fit.
        p.drawText(QRectF(labelX, box.top(), labelW + 1, box.height()), Qt::AlignVCenter | Qt::AlignLeft,
                   lfm.elidedText(m_label, Qt::ElideRight, int(std::max<qreal>(0, right - labelX))));
        const qreal valueX = labelX + labelW + kValueGap;
        if (right - valueX <= 0)
            return;
        p.setFont(m_look.value.font);
        p.setPen(valueColor);
        p.drawText(QRectF(valueX, box.top(), right - valueX, box.height()), Qt::AlignVCenter | Qt::AlignLeft, m_value);
        return;
    }
    // Too narrow for both on one line: the label above the value, so the value is never cut
    // while there is room for it.
    const qreal width = std::max<qreal>(0, right - labelX);
    const qreal total = lfm.height() + vfm.height();
    // Centres the two lines as a block: heights 17 and 20 in a box of 55 start 9 below its top.
    // Fonts taller than the box start at the top edge.
    const qreal top = box.top() + std::max<qreal>(0, (box.height() - total) / 2);
    p.setFont(m_look.label.font);
    p.setPen(labelColor);
    p.drawText(QRectF(labelX, top, width, lfm.height()), Qt::AlignVCenter | Qt::AlignLeft,
               lfm.elidedText(m_label, Qt::ElideRight, int(width)));
    p.setFont(m_look.value.font);
    p.setPen(valueColor);
    p.drawText(QRectF(labelX, top + lfm.height(), width, vfm.height()), Qt::AlignVCenter | Qt::AlignLeft,
               vfm.elidedText(m_value, Qt::ElideRight, int(width)));
}

bool PickerField::stacked() const {
    const QRectF box = QRectF(rect().marginsRemoved(m_look.margin));
    const qreal room = box.width() - m_look.labelLeft - 8;
    const int oneLine = QFontMetrics(m_look.label.font).horizontalAdvance(m_label) + kValueGap +
                        QFontMetrics(m_look.value.font).horizontalAdvance(m_value);
    // Example: a box 156 wide with labelLeft 10 has 138 of room; a label of 80, the gap of 8 and a
    // value of 60 need 148, so they stack. Without a value there is nothing to cut.
    return !m_value.isEmpty() && oneLine > room;
}

void PickerField::mousePressEvent(QMouseEvent *e) {
    if (e->button() == Qt::LeftButton) {
        m_pressed = true;
        update();
    }
    e->accept();
}

void PickerField::mouseReleaseEvent(QMouseEvent *e) {
    const bool wasPressed = m_pressed;
    m_pressed = false;
    update();
    // Dragging off before the release cancels the tap. The margins around the box count as part of
    // it.
    if (wasPressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit tapped();
}

void PickerField::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        emit tapped();
        return;
    }
    QWidget::keyPressEvent(e);
}

PickerLook outlinedPickerLook(int labelLeft, TextStyle label, TextStyle value) {
    PickerLook look;
    look.radius = 10;
    look.line = QColor::fromRgba(0xB2CACFD6);
    look.lineWidth = 1.5;
    look.height = 55;
    look.margin = QMargins(2, 2, 2, 4);
    look.labelLeft = labelLeft;
    look.label = std::move(label);
    look.value = std::move(value);
    return look;
}

BoundTimeField::BoundTimeField(PickerLook look, Rx<QDateTime> &time, const QString &label,
                               std::function<void(const QDateTime &)> onChanged, QWidget *parent)
    : PickerField(std::move(look), label, parent), m_time(&time), m_onChanged(std::move(onChanged)) {
    // No first refresh() here: shownText() is pure virtual and the subclass part does not exist
    // yet.
    connect(&time, &RxNotifier::changed, this, &BoundTimeField::refresh);
    connect(this, &PickerField::tapped, this, &BoundTimeField::openPicker);
}

QTime BoundTimeField::currentTime() const { return m_time ? m_time->value().time() : QTime(); }

void BoundTimeField::refresh() { setValueText(shownText(currentTime())); }

void BoundTimeField::openPicker() {
    if (!m_time)
        return;
    // The dialog does not block, so the field or its observable may be gone by the time of the
    // answer; both are checked again then.
    QPointer<BoundTimeField> self(this);
    showTimePicker(initialTime(), [self](const QTime &picked) {
        if (!self || !self->m_time)
            return;
        const QDateTime value = timeOnDayOf(self->m_time->value(), picked);
        // Set before the callback runs, so onChanged already finds the new value in the
        // observable.
        self->m_time->set(value);
        if (self->m_onChanged)
            self->m_onChanged(value);
    });
}

}  // namespace zestiva
