/*
 * Gives a text field a drop-down list of suggestions that can be chosen with the pointer or the
 * keys. Opening the list, or a pause in typing while it is open, numbers a new request and passes
 * it to fetch; the answer comes back through deliver, which builds the rows, and a chosen row goes
 * to choose before the list closes. The shared request number decides whether an answer still
 * counts. The list is a child of the surrounding screen or dialog, not of the field, so this code
 * must place, hide and delete it itself. An application-wide press filter runs while it is open.
 */
#include "views/widget/global_type_ahead.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "platform/clock.h"
#include "platform/navigator.h"
#include "platform/translator.h"
#include "views/widget/box_decoration.h"
#include "views/widget/global_text_field.h"
#include "views/widget/plain_label.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace zestiva {

namespace {

constexpr int kMaxListHeight = 300;
constexpr int kListGap = 2;

// One row of the list: the caller's widget with some room, highlighted under the pointer.
class SuggestionRow : public QWidget {
public:
    SuggestionRow(QWidget *content, std::function<void()> onChoose, QWidget *parent)
        : QWidget(parent), m_content(content), m_onChoose(std::move(onChoose)) {
        setObjectName(QStringLiteral("suggestionRow"));
        // Makes Qt repaint the row when the pointer enters or leaves, which the underMouse check
        // in paintEvent depends on.
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(16, 10, 16, 10);
        content->setParent(this);
        // Presses pass through the content and its children to the row, so a click anywhere on it
        // counts as a choice.
        content->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(content);
    }
    void setHighlighted(bool on) {
        m_highlighted = on;
        update();
    }

protected:
    // The row takes the pointer for its content, and shows the content's tool tip when hovered
    // (a name cut with an ellipsis shows whole).
    bool event(QEvent *e) override {
        if (e->type() == QEvent::ToolTip && m_content) {
            const auto *help = static_cast<QHelpEvent *>(e);
            // The position is translated to the content's coordinates: with the content at (16,
            // 10), a pointer at (20, 15) in the row becomes (4, 5).
            QHelpEvent inner(QEvent::ToolTip, m_content->mapFrom(this, help->pos()), help->globalPos());
            // The content gets no help event from Qt because it is transparent to the mouse, so it
            // is called directly. event is protected in QWidget but public in QObject, hence the
            // cast.
            static_cast<QObject *>(m_content.data())->event(&inner);
            // A widget without a tool tip ignores the event, and the row's own handling then
            // follows.
            if (inner.isAccepted())
                return true;
        }
        return QWidget::event(e);
    }
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        if (m_highlighted)
            p.fillRect(rect(), QColor::fromRgba(0x1F2196F3));
        else if (underMouse())
            p.fillRect(rect(), QColor::fromRgba(0x0F000000));
    }
    // Accepting the press makes the row receive the matching release, which is where the choice is
    // made.
    void mousePressEvent(QMouseEvent *e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent *e) override {
        // Letting go outside the row cancels the choice.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_onChoose)
            m_onChoose();
    }

private:
    QPointer<QWidget> m_content;
    std::function<void()> m_onChoose;
    bool m_highlighted = false;
};

// Reports every mouse press in the application (while the list is open).
class PressWatcher : public QObject {
public:
    PressWatcher(std::function<void(QWidget *)> onPress, QObject *parent)
        : QObject(parent), m_onPress(std::move(onPress)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::MouseButtonPress)
            if (auto *w = qobject_cast<QWidget *>(watched))
                m_onPress(w);
        // The press is only observed; returning true would keep it from the widget that was
        // pressed.
        return false;
    }

private:
    std::function<void(QWidget *)> m_onPress;
};

// The white box the rows lie in.
class SuggestionBox : public QWidget {
public:
    explicit SuggestionBox(QWidget *parent) : QWidget(parent) { setObjectName(QStringLiteral("suggestionList")); }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        // The inset leaves room for the shadow at the sides and bottom. It goes together with the
        // layout margins set in openList and the extra 8 pixels of width in placeList, so change
        // them together.
        const QRectF box = QRectF(rect()).adjusted(4, 0, -4, -6);
        paintBox(p, box, 8, Qt::white, BoxShadow{QColor(0, 0, 0, 50), 6, 0, QPointF(0, 2)});
    }
    // Stops the press here. Passed on to the container, it would reach PressWatcher as a press
    // outside the list and close it.
    void mousePressEvent(QMouseEvent *e) override { e->accept(); }
};

// The screen or dialog that holds `w` (the list is laid on it, above the field's siblings).
QWidget *listContainer(QWidget *w) {
    QWidget *host = Navigator::instance().host();
    QWidget *c = w;
    // Climbs until the parent is the navigator's host or the widget is a window of its own. If
    // that leaves w itself, its window is used instead.
    while (c->parentWidget() && c->parentWidget() != host && !c->isWindow())
        c = c->parentWidget();
    return c == w ? w->window() : c;
}

FieldLook typeAheadLook() {
    FieldLook look = globalFieldLook();
    look.radius = 10;
    // Both states share one colour, so focus does not change the line; the invalid disabled colour
    // below means no line is drawn.
    look.enabledLine = color::border;
    look.focusedLine = color::border;
    look.disabledLine = QColor();
    look.cursor = QColor();  // the theme's
    look.text = normalTextStyle(16, QColor::fromRgba(0xDD000000));
    look.label = mediumTextStyle(16, color::LabelTxt);
    look.hint = normalTextStyle(16, palette::hint);
    look.contentPadding = QMargins(12, 12, 12, 12);
    look.height = 52;
    return look;
}

}  // namespace

TypeAheadBase::TypeAheadBase(TextController *controller, const QString &labelText, bool enabled, bool readOnly,
                             QWidget *parent)
    : QWidget(parent), m_readOnly(readOnly) {
    setObjectName(QStringLiteral("GlobalTypeAheadField"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_field = new GlobalTextField(controller, QString(), labelText, typeAheadLook(), this);
    layout->addWidget(m_field);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusProxy(m_field);

    m_arrow = new IconButton(Icon::ArrowDropDown, QColor::fromRgba(0x8A000000), 30);
    m_arrow->setObjectName(QStringLiteral("typeAheadArrow"));
    m_field->setTrailing(m_arrow);
    connect(m_arrow, &QToolButton::clicked, this, &TypeAheadBase::toggleList);

    TextInput *in = m_field->input();
    in->setReadOnly(readOnly);
    if (readOnly)
        in->setCursor(Qt::PointingHandCursor);
    in->installEventFilter(this);
    // The first edit opens the list, which asks for suggestions at once. Later edits restart the
    // timer, so a quick run of keys leads to one request after the last of them.
    connect(in, &TextInput::userEdited, this, [this] {
        if (!isListOpen())
            openList();
        else
            m_debounce.start(Clock::scaled(kDebounceMs));
    });
    m_debounce.setSingleShot(true);
    connect(&m_debounce, &QTimer::timeout, this, &TypeAheadBase::requestSuggestions);
    m_field->setFieldEnabled(enabled);
    m_arrow->setEnabled(enabled);
    // A press outside the field and its list closes the list.
    m_outside = new PressWatcher(
        [this](QWidget *w) {
            // Presses on the field itself are left to eventFilter and the arrow. Closing here as
            // well would make their toggle open the list again.
            if (isListOpen() && !(w == this || isAncestorOf(w) || w == m_list || m_list->isAncestorOf(w)))
                closeList();
        },
        this);
}

TypeAheadBase::~TypeAheadBase() {
    qApp->removeEventFilter(m_outside);
    // The list belongs to the container, so Qt would not delete it along with this widget.
    delete m_list;
}

TextInput *TypeAheadBase::input() const { return m_field->input(); }

QWidget *TypeAheadBase::listBox() const { return m_list; }

bool TypeAheadBase::isListOpen() const { return m_list && m_list->isVisible(); }

void TypeAheadBase::toggleList() {
    if (isListOpen())
        closeList();
    else
        openList();
}

void TypeAheadBase::openList() {
    if (!m_field->input()->isEnabled())
        return;
    // Built on the first opening and kept hidden afterwards, so later openings reuse the same box
    // and scroll area.
    if (!m_list) {
        auto *box = new SuggestionBox(listContainer(this));
        auto *outer = new QVBoxLayout(box);
        outer->setContentsMargins(4, 4, 4, 10);
        m_scroll = new QScrollArea(box);
        m_scroll->setFocusPolicy(Qt::NoFocus);  // the keys stay in the field (Up and Down move the highlight)
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setWidgetResizable(true);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->viewport()->setAutoFillBackground(false);
        m_rowsHost = new QWidget;
        m_rowsLayout = new QVBoxLayout(m_rowsHost);
        m_rowsLayout->setContentsMargins(0, 0, 0, 0);
        m_rowsLayout->setSpacing(0);
        m_scroll->setWidget(m_rowsHost);
        m_rowsHost->setAutoFillBackground(false);  // the box's white shows through
        outer->addWidget(m_scroll);
        m_list = box;
    }
    m_list->show();
    m_list->raise();
    // The back key closes the open list before the dialog or page that holds it.
    QPointer<TypeAheadBase> self(this);
    // The guarded pointer makes the callback do nothing once this widget is gone.
    Navigator::instance().openPopup(m_list, [self] {
        if (self)
            self->closeList();
    });
    qApp->installEventFilter(m_outside);
    // Must come after show, because deliver drops answers while the list is not visible, and a
    // fetch that answers immediately would be lost. In that case suggestionsShown is emitted
    // before listOpened.
    requestSuggestions();
    emit listOpened();
}

void TypeAheadBase::closeList() {
    // The timer and the press filter are stopped before the visibility check, so they do not stay
    // active when the list is already hidden. listClosed is emitted only if it was visible.
    m_debounce.stop();
    qApp->removeEventFilter(m_outside);
    if (!isListOpen())
        return;
    // The rows are kept until the next request clears them, so a row can close the list from
    // inside its own mouse handler.
    m_list->hide();
    ++m_generation;  // a late answer no longer fills the list
    m_loading = false;
    emit listClosed();
}

void TypeAheadBase::requestSuggestions() {
    // A waiting timer would otherwise repeat this request a moment later.
    m_debounce.stop();
    // Each request outdates the one before: if number 5 is still pending when number 6 starts,
    // deliver(5, ...) is ignored and only the answer to 6 fills the list.
    const quint64 generation = ++m_generation;
    m_loading = true;
    showMessage(trKey(QStringLiteral("Loading...")));
    // A read-only field passes no text, so what it displays does not affect the request.
    fetch(m_readOnly ? QString() : m_field->input()->text(), generation);
}

void TypeAheadBase::clearRows() {
    for (QWidget *r : std::as_const(m_rows))
        delete r;
    m_rows.clear();
    // No row is highlighted, so Enter is not taken by the list until Up or Down has been used;
    // either key then goes to row 0.
    m_highlight = -1;
    if (m_rowsLayout) {
        // Deleting a row also removes its item from the layout, so what remains here is the
        // message label, which is not in m_rows.
        while (QLayoutItem *item = m_rowsLayout->takeAt(0)) {
            delete item->widget();
            delete item;
        }
    }
}

void TypeAheadBase::showMessage(const QString &text) {
    if (!m_rowsLayout)
        return;
    clearRows();
    auto *label = new PlainLabel(text, m_rowsHost);
    label->setObjectName(QStringLiteral("suggestionMessage"));
    label->setContentsMargins(16, 12, 16, 12);
    normalTextStyle(15, color::TextGrey).applyTo(label);
    m_rowsLayout->addWidget(label);
    label->show();
    placeList();
}

void TypeAheadBase::deliver(quint64 generation, int count) {
    // An answer is accepted only for the latest request and while the list is visible.
    if (generation != m_generation || !isListOpen())
        return;
    m_loading = false;
    if (count == 0) {
        showMessage(trKey(QStringLiteral("No items found!")));
    } else {
        clearRows();
        // buildRow is called right here for 0 to count - 1, so the results must be stored before
        // deliver is called. The same index goes to choose later, so they must stay in step with
        // the rows shown.
        for (int i = 0; i < count; ++i) {
            auto *row = new SuggestionRow(
                buildRow(i), [this, i] { chooseRow(i); }, m_rowsHost);
            m_rowsLayout->addWidget(row);
            row->show();
            m_rows.append(row);
        }
        placeList();
    }
    emit suggestionsShown(count);
}

void TypeAheadBase::chooseRow(int i) {
    if (i < 0 || i >= m_rows.size())
        return;
    // The choice is applied before closing, so receivers of listClosed run after choose.
    choose(i);
    closeList();
}

void TypeAheadBase::highlight(int i) {
    if (m_rows.isEmpty())
        return;
    // The highlight stops at the ends instead of wrapping: with three rows, Down on row 2 asks for
    // 3 and stays at 2.
    m_highlight = std::clamp(i, 0, int(m_rows.size()) - 1);
    for (int k = 0; k < m_rows.size(); ++k)
        static_cast<SuggestionRow *>(m_rows[k])->setHighlighted(k == m_highlight);
    m_scroll->ensureWidgetVisible(m_rows[m_highlight]);
}

void TypeAheadBase::placeList() {
    if (!m_list)
        return;
    QWidget *container = m_list->parentWidget();
    // The field widget is larger than its painted box, so the padding is removed to line the list
    // up with the box.
    const QRect fieldBox = m_field->rect().marginsRemoved(m_field->look().padding);
    const QPoint below = m_field->mapTo(container, fieldBox.bottomLeft() + QPoint(0, kListGap));
    const QPoint above = m_field->mapTo(container, fieldBox.topLeft());
    // Rows just added are shown after this call, so their heights are added up here.
    int content = 14;
    for (int i = 0; i < m_rowsLayout->count(); ++i)
        if (QWidget *r = m_rowsLayout->itemAt(i)->widget())
            content += r->sizeHint().height();
    const int spaceBelow = container->height() - below.y() - 4;
    const int spaceAbove = above.y() - 4;
    // Opens downwards if the list fits there or there is at least as much room as above. With a
    // content height of 214, 96 pixels below and 446 above, it opens upwards at its full 214.
    const bool down = spaceBelow >= std::min(content, kMaxListHeight) || spaceBelow >= spaceAbove;
    // The height is the smallest of content, limit and free room, but at least 40 even when the
    // room is less.
    const int h = std::max(40, std::min({content, kMaxListHeight, down ? spaceBelow : spaceAbove}));
    const int w = fieldBox.width() + 8;
    // Shifted left by 4 and widened by 8, so that the painted box, not the shadow margin, matches
    // the field's edges.
    m_list->setGeometry(below.x() - 4, down ? below.y() : above.y() - h - kListGap, w, h);
    m_list->raise();
}

bool TypeAheadBase::eventFilter(QObject *watched, QEvent *event) {
    TextInput *in = m_field->input();
    if (watched == in) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *me = static_cast<QMouseEvent *>(event);
            if (me->button() == Qt::LeftButton && in->isEnabled()) {
                toggleList();
                in->setFocus(Qt::MouseFocusReason);
                // A read-only field takes the press entirely; an editable one lets it through so
                // the input can place its cursor.
                if (m_readOnly)
                    return true;
            }
        } else if (event->type() == QEvent::KeyPress) {
            auto *ke = static_cast<QKeyEvent *>(event);
            switch (ke->key()) {
            // The first Down only opens the list; further ones move the highlight.
            case Qt::Key_Down:
                if (!isListOpen())
                    openList();
                else
                    highlight(m_highlight + 1);
                return true;
            case Qt::Key_Up:
                if (isListOpen())
                    highlight(m_highlight - 1);
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // Enter chooses the highlighted row of an open list; else it is the form's or the
                // dialog's (a picker's list opens with Space or the down arrow).
                if (isListOpen() && m_highlight >= 0) {
                    chooseRow(m_highlight);
                    return true;
                }
                break;
            // In an editable field a space is ordinary text and goes on to the input.
            case Qt::Key_Space:
                if (m_readOnly) {
                    toggleList();
                    return true;
                }
                break;
            // Taken only while the list is open; otherwise Escape is left for others to handle.
            case Qt::Key_Escape:
                if (isListOpen()) {
                    closeList();
                    return true;
                }
                break;
            default:
                break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TypeAheadBase::hideEvent(QHideEvent *event) {
    // The list is not a child of this widget, so hiding the field would not hide it.
    closeList();
    QWidget::hideEvent(event);
}

void TypeAheadBase::moveEvent(QMoveEvent *event) {
    // The list does not follow the field by itself, so it is placed again after a move, and
    // likewise after a resize.
    if (isListOpen())
        placeList();
    QWidget::moveEvent(event);
}

void TypeAheadBase::resizeEvent(QResizeEvent *event) {
    if (isListOpen())
        placeList();
    QWidget::resizeEvent(event);
}

}  // namespace zestiva
