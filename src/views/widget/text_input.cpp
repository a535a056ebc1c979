/*
 * Binds one-line and multi-line editors to a text controller and draws their cursors by hand. A
 * user's edit of a TextInput passes through onEdited(), where the formatters run, a refused edit
 * is put right, and the kept text goes to the controller and then out by userEdited(). A change of
 * the controller comes back through its changed signal and is applied only when it differs from
 * the text shown. Focus starts and stops the blinking, and in a one-line field it also selects a
 * text that is still the starting value.
 */
#include "views/widget/text_input.h"

#include "consts/color.h"
#include "platform/notices.h"
#include "views/widget/plain_label.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QStyleFactory>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QToolTip>
#include <QTextBlock>
#include <algorithm>

namespace zestiva {

namespace {

// The application's style without the toolkit's own line-edit cursor (the inputs draw theirs).
class NoCursorStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override {
        // QLineEdit takes its cursor's width from this metric; at 0 only the cursor drawn in
        // TextInput::paintEvent() shows.
        if (metric == PM_TextCursorWidth)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QStyle *noCursorStyle() {
    // One style serves all the inputs, because setStyle() does not take ownership; the application
    // owns it. The QPointer lets a later call build a new one if it has been destroyed.
    static QPointer<QStyle> style;
    if (!style) {
        // A proxy style owns its base, so it gets a new instance of the same name and not the
        // application's own style object.
        QStyle *base = QStyleFactory::create(QApplication::style()->name());
        style = new NoCursorStyle(base ? base : QStyleFactory::create(QStringLiteral("Fusion")));
        style->setParent(qApp);
    }
    return style;
}

void drawCursor(QPainter &p, const QRectF &r, const QColor &color) { p.fillRect(r, color); }

}  // namespace

QString formatters::numericPrefix(const QString &text) {
    // "12.345" gives "12.34" and "1a2" gives "1"; ".5" gives an empty text, as a digit must come
    // first.
    static const QRegularExpression re(QStringLiteral("^\\d+\\.?\\d{0,2}"));
    const QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() ? m.captured(0) : QString();
}

TextFormatter formatters::numeric() {
    return [](const QString &t) { return numericPrefix(t); };
}

TextFormatter formatters::digitsOnly() {
    // Characters other than 0-9 are skipped wherever they stand, so "1a2" gives "12", where
    // numericPrefix() would stop at "1".
    return [](const QString &t) {
        QString out;
        for (QChar c : t)
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                out += c;
        return out;
    };
}

TextFormatter formatters::lengthLimit(int max) {
    return [max](const QString &t) { return t.left(max); };
}

// Each formatter gets the result of the one before, so the order counts: "a1234" through
// lengthLimit(3) and then digitsOnly() gives "12", the other way round "123". Empty functions are
// passed over.
QString formatters::apply(const QList<TextFormatter> &list, const QString &text) {
    QString out = text;
    for (const auto &f : list)
        if (f)
            out = f(out);
    return out;
}

CursorBlink::CursorBlink(QWidget *target) : QObject(target), m_target(target) {
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_on = !m_on;
        m_target->update();
    });
}

void CursorBlink::restart() {
    m_on = true;
    const int half = QGuiApplication::styleHints()->cursorFlashTime() / 2;
    // A flash time of 0 means no blinking: the timer is not started here and the cursor stays on.
    // With 1000 ms it changes every 500 ms.
    if (half > 0)
        m_timer.start(half);
    m_target->update();
}

void CursorBlink::stop() {
    m_timer.stop();
    m_on = false;
    m_target->update();
}

TextInput::TextInput(TextController *controller, QWidget *parent)
    : QLineEdit(parent), m_controller(controller), m_cursorColor(palette::cursor) {
    setStyle(noCursorStyle());
    setFrame(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    setPalette(pal);
    // Under a card with a style sheet of its own the toolkit paints the input's panel from the
    // sheet's palette, not this one, and so covers the label the field draws behind the input.
    setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    if (m_controller) {
        setText(m_controller->value());
        // setText() does not emit textEdited, so a text set through the controller does not pass
        // the formatters or raise userEdited().
        connect(m_controller, &RxNotifier::changed, this, [this] {
            if (m_controller && m_controller->value() != text())
                setText(m_controller->value());
        });
    }
    connect(this, &QLineEdit::textEdited, this, &TextInput::onEdited);
    // Each move of the cursor starts the blink afresh, so it stays in sight while the user types.
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] {
        if (hasFocus())
            m_blink.restart();
    });
}

void TextInput::setCursorColor(const QColor &color) {
    m_cursorColor = color;
    update();
}

void TextInput::onEdited(const QString &edited) {
    QString kept = formatters::apply(m_formatters, edited);
    int pos = cursorPosition();
    // A key the formatters refuse (a letter in a number) leaves the text as it was (the
    // controller still holds it), the cursor where it stood: it never takes away what was there.
    const QString before = m_controller ? m_controller->value() : QString();
    // Typing "a" in front of "12" gives "a12", which numericPrefix() makes empty. That is shorter
    // than before, so "12" is restored and the cursor goes from 1 back to 1 - (3 - 2) = 0. With
    // "12a" the prefix "12" is already right.
    if (kept != edited && kept.size() < before.size()) {
        kept = before;
        pos -= std::max<int>(0, int(edited.size() - kept.size()));
    }
    if (kept != edited) {
        // setText() puts the cursor at the end, so its place is worked out first, kept within the
        // text and set again afterwards.
        pos = std::clamp<int>(pos, 0, int(kept.size()));
        setText(kept);
        setCursorPosition(pos);
        if (!m_refusalText.isEmpty() && !m_refusalTold)
            Notices::notice(m_refusalText);
        m_refusalTold = true;
    } else {
        m_refusalTold = false;
    }
    // Set only once the field shows the kept text: the changed handler then finds both equal and
    // does not call setText(), which would move the cursor to the end.
    if (m_controller)
        m_controller->set(kept);
    emit userEdited(kept);
}

// The text's rectangle within the style's contents; elidesText() measures against it and
// paintEvent() draws in it, so both agree on when the text is cut.
QRect TextInput::textArea() const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    // QLineEdit keeps 2 pixels on each side of its text inside the contents.
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
        .marginsRemoved(textMargins())
        .adjusted(2, 0, -2, 0);
}

bool TextInput::elidesText() const {
    return isReadOnly() && echoMode() == QLineEdit::Normal && !text().isEmpty() &&
           fontMetrics().horizontalAdvance(text()) > textArea().width();
}

bool TextInput::event(QEvent *event) {
    // A tool tip set on the field itself goes before the full text.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && elidesText()) {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), plainToolTip(text()), this);
        return true;
    }
    return QLineEdit::event(event);
}

void TextInput::paintEvent(QPaintEvent *event) {
    // This branch replaces QLineEdit's painting altogether, so it has to draw the panel as well as
    // the shortened text.
    if (elidesText()) {
        QPainter p(this);
        QStyleOptionFrame panel;
        initStyleOption(&panel);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
        const QRect area = textArea();
        p.setPen(palette().color(QPalette::Text));
        p.drawText(area, Qt::AlignVCenter | Qt::AlignLeft,
                   fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
        return;
    }
    QLineEdit::paintEvent(event);
    // The cursor goes on top of the finished text, and is left out while a selection is shown.
    if (!hasFocus() || isReadOnly() || hasSelectedText() || !m_blink.isOn())
        return;
    const QRect r = cursorRect();
    QPainter p(this);
    drawCursor(p, QRectF(r.left() + 4, r.top(), 2, r.height() - 1), m_cursorColor);
}

bool holdsStartingValue(const QString &text, const QString &starting) {
    // Matches "0", "00", "0." and "0.00", but not "0.5" or "10". An empty text does not count as a
    // starting value.
    static const QRegularExpression zero(QStringLiteral("^0+(\\.0*)?$"));
    return zero.match(text).hasMatch() || (!text.isEmpty() && text == starting);
}

namespace {

// Selects the whole of `field` after the press that gave it the focus (which places the cursor),
// while it still holds its starting value.
void selectWholeAtStart(QLineEdit *field, const std::function<QString()> &starting) {
    if (field->isReadOnly() || !holdsStartingValue(field->text(), starting()))
        return;
    QPointer<QLineEdit> self(field);
    // Selecting at once would be undone by the press still to come, so it waits for the next turn
    // of the event loop. By then the focus or the text may have changed, hence the second check.
    QTimer::singleShot(0, field, [self, starting] {
        if (self && self->hasFocus() && holdsStartingValue(self->text(), starting()))
            self->selectAll();
    });
}

class StartingValueFilter : public QObject {
public:
    StartingValueFilter(QLineEdit *field, QString starting) : QObject(field), m_starting(std::move(starting)) {
        field->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::FocusIn)
            if (auto *field = qobject_cast<QLineEdit *>(watched))
                selectWholeAtStart(field, [starting = m_starting] { return starting; });
        // The event is only watched; the field still has to handle its own focus.
        return false;
    }

private:
    QString m_starting;
};

}  // namespace

// The field owns the filter, so the two end together. The text is taken at this call, which must
// therefore come after the page has filled the field.
void selectStartingValueOnFocus(QLineEdit *field) { new StartingValueFilter(field, field->text()); }

void TextInput::focusInEvent(QFocusEvent *event) {
    QLineEdit::focusInEvent(event);
    m_blink.restart();
    // A field that holds only a zero, or the starting value its form put there, is selected
    // whole, so that what is typed takes its place ("300", not "0300"; "2", not "12").
    const QPointer<TextController> controller(m_controller);
    selectWholeAtStart(this, [controller] { return controller ? startingValue(*controller) : QString(); });
}

void TextInput::focusOutEvent(QFocusEvent *event) {
    QLineEdit::focusOutEvent(event);
    m_blink.stop();
}

MultilineInput::MultilineInput(TextController *controller, QWidget *parent)
    : QPlainTextEdit(parent), m_controller(controller), m_cursorColor(palette::cursor) {
    // The text edit has a setting for this, so no style of its own is needed to hide the toolkit's
    // cursor.
    setCursorWidth(0);
    setTabChangesFocus(true);  // Tab goes on to the next control; a line break is Enter's
    setFrameShape(QFrame::NoFrame);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    setPalette(pal);
    viewport()->setAutoFillBackground(false);
    if (m_controller) {
        setPlainText(m_controller->value());
        connect(m_controller, &RxNotifier::changed, this, [this] {
            if (m_controller && m_controller->value() != toPlainText())
                setPlainText(m_controller->value());
        });
    }
    // Unlike textEdited, textChanged also fires for setPlainText(), so a text from the controller
    // is written back to it; the comparison above ends the round there.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (m_controller)
            m_controller->set(toPlainText());
    });
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (hasFocus())
            m_blink.restart();
    });
}

void MultilineInput::setCursorColor(const QColor &color) {
    m_cursorColor = color;
    // The text and cursor are painted on the viewport, so that is what must be repainted; m_blink
    // has it as its target for the same reason.
    viewport()->update();
}

void MultilineInput::paintEvent(QPaintEvent *event) {
    QPlainTextEdit::paintEvent(event);
    if (!hasFocus() || isReadOnly() || textCursor().hasSelection() || !m_blink.isOn())
        return;
    const QRect r = cursorRect();
    QPainter p(viewport());
    drawCursor(p, QRectF(r.left(), r.top(), 2, r.height()), m_cursorColor);
}

void MultilineInput::focusInEvent(QFocusEvent *event) {
    QPlainTextEdit::focusInEvent(event);
    m_blink.restart();
}

void MultilineInput::focusOutEvent(QFocusEvent *event) {
    // stop() also turns the cursor off, so none is left standing in a field without focus.
    QPlainTextEdit::focusOutEvent(event);
    m_blink.stop();
}

}  // namespace zestiva
