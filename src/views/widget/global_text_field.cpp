/*
 * Wraps bare text inputs in widgets that paint the box, the outline and the label around them.
 * GlobalTextField has no layout object: relayout() places the input and the leading and trailing
 * widgets by hand, and changes of text, focus, size, enabled state or slot lead back to it.
 * Painting then reads the input's geometry to place the label, so positions have to be settled
 * before a repaint. The factory functions fill in a FieldLook, build the field and then set up its
 * input, while the multi-line field uses an ordinary layout and paints its frame from the same
 * global look.
 */
#include "views/widget/global_text_field.h"

#include "consts/color.h"
#include "consts/icons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

namespace zestiva {

namespace {

constexpr qreal kFloatScale = 0.75;
// Space cleared in the outline on each side of a label that sits on the box's top edge.
constexpr int kLabelGap = 4;

QColor withAlpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

// The bar and gaps that stand before the icon-led login fields' text.
class PrefixBox : public QWidget {
public:
    // Takes over the icon. The right margin holds a gap of 10, the bar of 2 and a gap of 8 before
    // the text: an icon 24 wide makes the box 54 wide, with the bar from 44 to 46. paintEvent()
    // repeats the 8 and the 2, so they must change in both places.
    explicit PrefixBox(QWidget *icon, QWidget *parent = nullptr) : QWidget(parent) {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(10, 0, 8 + 2 + 10, 0);
        layout->setSpacing(0);
        icon->setParent(this);
        layout->addWidget(icon, 0, Qt::AlignVCenter);
        setAttribute(Qt::WA_TransparentForMouseEvents, false);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal x = width() - 8 - 2;
        // The bar is 35 high at most. relayout() gives this box its size hint, and there are no
        // vertical margins, so beside an icon 24 high the bar is 24 high as well.
        const qreal h = std::min<qreal>(35, height());
        p.setPen(Qt::NoPen);
        p.setBrush(color::border);
        p.drawRoundedRect(QRectF(x, (height() - h) / 2, 2, h), 1, 1);
    }
};

}  // namespace

IconButton::IconButton(Icon icon, const QColor &color, int iconSize, QWidget *parent) : QToolButton(parent) {
    setIcon(makeIcon(icon, color, iconSize));
    setIconSize(QSize(iconSize, iconSize));
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    // Without focus of its own, the button leaves the cursor in the input when clicked, so the
    // field's label and outline do not flicker between their states.
    setFocusPolicy(Qt::NoFocus);
    // Leaves 8 around the symbol on each side: a symbol of 22 gives a button of 38 x 38.
    setFixedSize(iconSize + 16, iconSize + 16);
}

// The common starting point of the single-line and multi-line fields. It returns a fresh copy, so
// a factory can change its look without affecting other fields; members not set here keep the
// defaults of FieldLook.
FieldLook globalFieldLook() {
    FieldLook look;
    look.enabledLine = withAlpha(color::border, 0xB2);
    look.focusedLine = color::border;
    look.disabledLine = color::border;
    look.cursor = palette::fieldCursor;
    look.text = mediumTextStyle(15, color::TextBlack);
    look.label = mediumTextStyle(14, color::TextBlack);
    look.hint = mediumTextStyle(14, palette::hint);
    return look;
}

GlobalTextField::GlobalTextField(TextController *controller, const QString &hint, const QString &label, FieldLook look,
                                 QWidget *parent)
    : QWidget(parent), m_look(std::move(look)), m_hint(hint), m_label(label) {
    m_input = new TextInput(controller, this);
    m_input->setObjectName(QStringLiteral("input"));
    m_look.text.applyTo(m_input);
    // The palette is read back after the text style has been applied, and just the placeholder
    // role is replaced, so its other colours are kept.
    QPalette pal = m_input->palette();
    pal.setColor(QPalette::PlaceholderText, m_look.hint.color.value_or(palette::hint));
    m_input->setPalette(pal);
    if (m_look.cursor.isValid())
        m_input->setCursorColor(m_look.cursor);
    m_input->installEventFilter(this);
    connect(m_input, &QLineEdit::textChanged, this, [this] { relayout(); });
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Giving focus to the field puts the cursor in the input.
    setFocusProxy(m_input);
    relayout();
}

QSize GlobalTextField::sizeHint() const {
    // The look's height is that of the box alone, and the outer padding comes on top: a height of
    // 50 with 8 above and below asks for 66.
    return QSize(240, m_look.height + m_look.padding.top() + m_look.padding.bottom());
}

QSize GlobalTextField::minimumSizeHint() const { return QSize(80, sizeHint().height()); }

QRectF GlobalTextField::boxRect() const { return QRectF(rect().marginsRemoved(m_look.padding)); }

// Without a label nothing floats, even with Always. In Auto the label rises while the input has
// focus or holds text, so a filled field keeps it up after losing focus.
bool GlobalTextField::isLabelFloating() const {
    if (m_label.isEmpty())
        return false;
    switch (m_look.floating) {
    case FloatingLabel::Always:
        return true;
    case FloatingLabel::Never:
        return false;
    case FloatingLabel::Auto:
        break;
    }
    return m_input->hasFocus() || !m_input->text().isEmpty();
}

QColor GlobalTextField::currentLine() const {
    // Both are asked because setFieldEnabled() disables the input and leaves this widget enabled,
    // while disabling this widget or a parent shows in isEnabled().
    if (!isEnabled() || !m_input->isEnabled())
        return m_look.disabledLine;
    return m_input->hasFocus() ? m_look.focusedLine : m_look.enabledLine;
}

// Deletes the widget held so far and takes over the new one; null empties the slot. The new widget
// must not be the one already held, as that one is deleted first. show() is needed because a child
// added to a visible parent stays hidden otherwise.
void GlobalTextField::replaceSlot(QPointer<QWidget> &slot, QWidget *widget) {
    delete slot;
    slot = widget;
    if (widget) {
        widget->setParent(this);
        widget->show();
    }
    relayout();
}

void GlobalTextField::setLeading(QWidget *widget) { replaceSlot(m_leading, widget); }
void GlobalTextField::setTrailing(QWidget *widget) { replaceSlot(m_trailing, widget); }

// Reaches the input and the trailing widget that is in place at the time, so a trailing widget has
// to be set before the field is disabled. The leading widget is not touched.
void GlobalTextField::setFieldEnabled(bool enabled) {
    m_input->setEnabled(enabled);
    if (m_trailing)
        m_trailing->setEnabled(enabled);
    update();
}

// A label centred on the top edge needs half its height above the box. With a font height of 14
// the limit is 14 / 2 + 1 = 8: a top padding of 8 leaves the label on the edge, 7 moves it inside.
bool GlobalTextField::labelInside() const {
    return m_look.padding.top() < QFontMetrics(floatingLabelFont()).height() / 2 + 1;
}

QFont GlobalTextField::floatingLabelFont() const {
    QFont f = m_look.label.font;
    // A label of 14 pixels gives 10.5, which rounds to 11; one of 10 gives 7.5 and ends at 8, the
    // least size allowed. The label's font must be sized in pixels, since pixelSize() returns -1
    // for a font sized in points.
    f.setPixelSize(std::max(8, int(std::lround(f.pixelSize() * kFloatScale))));
    return f;
}

// Works inwards from both ends of the box: a filled slot takes its width, an empty one leaves the
// content padding, and the input gets what remains. It has to run again whenever isLabelFloating()
// may have changed, because the input's top and its hint depend on it.
void GlobalTextField::relayout() {
    const QRectF box = boxRect();
    qreal left = box.left();
    qreal right = box.right();
    if (m_leading) {
        const QSize s = m_leading->sizeHint();
        m_leading->setGeometry(int(left), int(box.top() + (box.height() - s.height()) / 2), s.width(), s.height());
        left += s.width();
    } else {
        left += m_look.contentPadding.left();
    }
    if (m_trailing) {
        // The minimum size counts too, so a widget with a fixed size larger than its hint is not
        // squeezed. A button 38 wide starts 42 before the box's right edge, which leaves 4 free
        // behind it, and the text ends where the button begins.
        const QSize s = m_trailing->sizeHint().expandedTo(m_trailing->minimumSize());
        right -= s.width() + 4;
        m_trailing->setGeometry(int(right), int(box.top() + (box.height() - s.height()) / 2), s.width(), s.height());
    } else {
        right -= m_look.contentPadding.right();
    }
    const int lineH = QFontMetrics(m_input->font()).height() + 6;
    int top = int(box.top() + (box.height() - lineH) / 2);
    if (isLabelFloating() && labelInside()) {
        // No room above the box: the label sits in its top edge and the text just below it.
        const int labelBottom = int(box.top()) + 3 + QFontMetrics(floatingLabelFont()).height();
        // With the box's top at 4 and a label 14 high, the label ends at 4 + 3 + 14 = 21; text
        // that would be centred at 17 is moved down to 21, while text already lower stays where it
        // is.
        top = std::max(top, labelBottom);
    }
    // The width is kept at 10 or more, so the input has a valid geometry even when the slots use
    // up a very narrow box.
    m_input->setGeometry(int(left), top, std::max(10, int(right - left)), lineH);
    // The hint shows while the label is up (or when there is no label).
    const bool showHint = m_label.isEmpty() || isLabelFloating();
    m_input->setPlaceholderText(showHint ? m_hint : QString());
    update();
}

void GlobalTextField::resizeEvent(QResizeEvent *) { relayout(); }

// Focus and enabled changes alter the label and the outline without changing the text, so
// textChanged does not cover them. hasFocus() already gives the new state when the filter runs,
// and the event is passed on so that the input still handles it.
bool GlobalTextField::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_input && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut ||
                               event->type() == QEvent::EnabledChange))
        relayout();
    return QWidget::eventFilter(watched, event);
}

// Presses on the padding or on parts of the box outside the input arrive here and put the cursor
// in the input, so the whole field acts as the click target.
void GlobalTextField::mousePressEvent(QMouseEvent *event) {
    if (m_input->isEnabled())
        m_input->setFocus(Qt::MouseFocusReason);
    event->accept();
}

void GlobalTextField::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF box = boxRect();
    paintBox(p, box, m_look.radius, m_look.fill, m_look.shadow);

    const bool floating = isLabelFloating();
    const QFont labelFont = floatingLabelFont();
    const QFontMetricsF lfm(labelFont);
    const qreal labelX = m_input->geometry().left() - (m_leading ? 0 : 0);
    QRectF gap;
    if (floating && !labelInside())
        gap = QRectF(labelX - kLabelGap, box.top() - 1, lfm.horizontalAdvance(m_label) + 2 * kLabelGap, 3);

    const QColor line = currentLine();
    if (line.isValid() && line.alpha() > 0 && m_look.lineWidth > 0) {
        // The pen is centred on its path, so the path is moved in by half the line's width to keep
        // the line inside the box. A line of 2 on a radius of 12 gives an inset of 1 and a radius
        // of 11.
        const qreal half = m_look.lineWidth / 2;
        const QRectF r = box.adjusted(half, half, -half, -half);
        const qreal rad = std::max<qreal>(0, m_look.radius - half);
        p.save();
        // The outline is clipped around the gap instead of being painted over, so the fill and the
        // shadow behind the label stay visible. The clip ends with restore(); left in place, it
        // would cut the label drawn next.
        if (!gap.isNull()) {
            QPainterPath clip;
            clip.addRect(QRectF(rect()));
            QPainterPath hole;
            hole.addRect(gap);
            p.setClipPath(clip.subtracted(hole));
        }
        p.setPen(QPen(line, m_look.lineWidth));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r, rad, rad);
        p.restore();
    }

    if (m_label.isEmpty())
        return;
    const QColor labelColor = m_look.label.color.value_or(palette().color(QPalette::WindowText));
    if (floating) {
        p.setFont(labelFont);
        p.setPen(isEnabled() ? labelColor : withAlpha(labelColor, 0x61));
        // Inside the box the label starts 3 below the top edge, the same 3 that relayout() counts
        // when it moves the text down; otherwise its middle lies on the edge.
        const qreal labelTop = labelInside() ? box.top() + 3 : box.top() - lfm.height() / 2;
        p.drawText(QRectF(labelX, labelTop, lfm.horizontalAdvance(m_label) + 2, lfm.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, m_label);
    } else if (m_input->text().isEmpty()) {
        // The label rests where the text goes.
        p.setFont(m_look.label.font);
        p.setPen(isEnabled() ? labelColor : withAlpha(labelColor, 0x61));
        const QRect ir = m_input->geometry();
        p.drawText(QRectF(ir.left() + 2, ir.top(), ir.width(), ir.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(m_look.label.font).elidedText(m_label, Qt::ElideRight, ir.width() - 2));
    }
}

// Returns a field without a parent, which the caller has to place. Options override the global
// look before the field is built, because the constructor keeps its own copy of the look.
GlobalTextField *globalTextFormField(TextController &controller, const QString &hint, const QString &label,
                                     TextFieldOptions options) {
    FieldLook look = globalFieldLook();
    look.shadow = options.boxShadow;
    look.floating = options.floatingLabelBehavior;
    look.height = options.height;
    look.padding = options.padding;
    if (options.contentPadding)
        look.contentPadding = *options.contentPadding;
    auto *field = new GlobalTextField(&controller, hint, label, look);
    QList<TextFormatter> filters = options.customFormatters;
    if (options.inputType == QLatin1String("number")) {
        filters.append(formatters::numeric());
        field->input()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        field->input()->setRefusalText(QString::fromUtf8(kNumberFieldRefusal));
    } else if (options.inputType == QLatin1String("email")) {
        field->input()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    }
    // Set once with the whole list: the caller's formatters come first and the numeric one, for
    // number fields, comes last.
    field->input()->setFormatters(filters);
    // Comes after the number branch so that a text given by the caller replaces the standard one.
    if (!options.refusalText.isEmpty())
        field->input()->setRefusalText(options.refusalText);
    if (options.onChanged)
        QObject::connect(field->input(), &TextInput::userEdited, field,
                         [cb = options.onChanged](const QString &t) { cb(t); });
    // A suffix widget takes the place of the clear button, and `onPressed` is then not connected
    // to anything. The clear button itself does not empty the text; it runs `onPressed`, which has
    // to do so.
    if (options.suffixIcon) {
        field->setTrailing(options.suffixIcon);
    } else {
        auto *clear = new IconButton(Icon::CloseRounded, color::Delete, 22);
        clear->setObjectName(QStringLiteral("clearButton"));
        QObject::connect(clear, &QToolButton::clicked, field, [cb = options.onPressed] {
            if (cb)
                cb();
        });
        field->setTrailing(clear);
    }
    // Comes last so that the trailing widget set above is enabled or disabled along with the
    // input.
    field->setFieldEnabled(options.isenable);
    return field;
}

// Differs from the general form field in its colours and text sizes and in having no clear button:
// without a suffix icon the trailing slot stays empty. The icons passed in become the field's own,
// the prefix icon by way of a PrefixBox.
GlobalTextField *loginTextFormField(TextController &controller, const QString &hint, const QString &label, int height,
                                    LoginFieldOptions options) {
    FieldLook look = globalFieldLook();
    look.shadow = options.boxShadow;
    look.floating = options.floatingLabelBehavior;
    look.height = height;
    look.padding = options.padding;
    look.enabledLine = color::border;
    look.focusedLine = color::Blue;
    look.text = mediumTextStyle(17, color::TextBlack);
    look.label = mediumTextStyle(15, color::TextGrey);
    look.hint = {styleFont(fonts::medium, QFont::Normal, 14), color::icon, std::nullopt};
    auto *field = new GlobalTextField(&controller, hint, label, look);
    if (options.inputType == QLatin1String("number")) {
        field->input()->setFormatters({formatters::numeric()});
        field->input()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        field->input()->setRefusalText(QString::fromUtf8(kNumberFieldRefusal));
    } else if (options.inputType == QLatin1String("email")) {
        field->input()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    }
    if (options.obscureText)
        field->input()->setEchoMode(QLineEdit::Password);
    if (options.prefixIcon)
        field->setLeading(new PrefixBox(options.prefixIcon));
    if (options.suffixIcon)
        field->setTrailing(options.suffixIcon);
    field->setFieldEnabled(options.isenable);
    return field;
}

MultilineTextField::MultilineTextField(TextController *controller, const QString &hint, std::function<void()> onClear,
                                       QWidget *parent)
    : QWidget(parent) {
    const FieldLook look = globalFieldLook();
    m_input = new MultilineInput(controller, this);
    m_input->setObjectName(QStringLiteral("input"));
    m_input->setPlaceholderText(hint);
    look.text.applyTo(m_input);
    QPalette pal = m_input->palette();
    pal.setColor(QPalette::PlaceholderText, palette::hint);
    m_input->setPalette(pal);
    m_input->setCursorColor(look.cursor);
    // Once the text is longer than five lines the bar shows and stays (it does not fade).
    m_input->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_input->verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { width: 6px; background: transparent; margin: 2px 0; }"
                       "QScrollBar::handle:vertical { background: #2196F3; border-radius: 3px; min-height: 24px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"));
    m_input->installEventFilter(this);
    // Room for five lines, measured after the text style has set the font: a line spacing of 20
    // and a document margin of 4 give 100 + 8 + 4 = 112. Longer text scrolls instead of making the
    // field grow.
    const int lines =
        QFontMetrics(m_input->font()).lineSpacing() * 5 + int(2 * m_input->document()->documentMargin()) + 4;
    m_input->setFixedHeight(lines);

    m_clear = new IconButton(Icon::CloseRounded, color::Delete, 22, this);
    m_clear->setObjectName(QStringLiteral("clearButton"));
    // The button leaves the text alone and runs the callback, if there is one; emptying the text
    // is up to the callback.
    connect(m_clear, &QToolButton::clicked, this, [onClear = std::move(onClear)] {
        if (onClear)
            onClear();
    });
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(5 + 12, 8 + 8, 5 + 6, 8 + 8);
    layout->setSpacing(4);
    layout->addWidget(m_input, 1);
    layout->addWidget(m_clear, 0, Qt::AlignTop);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_input, &QPlainTextEdit::textChanged, this, &MultilineTextField::refresh);
    // Sets the button's first state, since no signal has arrived yet: a field that starts empty
    // and without focus hides it.
    refresh();
}

// Shows the clear button while the input has focus or holds text, and repaints because the
// outline's colour follows the focus.
void MultilineTextField::refresh() {
    m_clear->setVisible(m_input->hasFocus() || !m_input->toPlainText().isEmpty());
    update();
}

bool MultilineTextField::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_input && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        refresh();
    return QWidget::eventFilter(watched, event);
}

void MultilineTextField::paintEvent(QPaintEvent *) {
    const FieldLook look = globalFieldLook();
    QPainter p(this);
    const QRectF box = QRectF(rect().marginsRemoved(look.padding));
    // Disabled comes before focus, so a disabled field does not show the focused line.
    const QColor line = !isEnabled() ? look.disabledLine : m_input->hasFocus() ? look.focusedLine : look.enabledLine;
    paintBox(p, box, look.radius, look.fill, look.shadow, QPen(line, look.lineWidth));
}

MultilineTextField *globalmultilineTextFormField(TextController &controller, const QString &hint,
                                                 std::function<void()> onClear) {
    return new MultilineTextField(&controller, hint, std::move(onClear));
}

}  // namespace zestiva
