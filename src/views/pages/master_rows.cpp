/*
 * Builds the list side of a master screen: a list widget with one hand-made row widget per
 * controller record, the stack that swaps it for an empty or off-line page, the search box and the
 * round add button. Data flows one way: the controller's `rows` notifies, `fill` rebuilds the
 * whole list, and row actions go back as controller calls without changing the list themselves.
 * Reordering is a small state machine over the mouse events, held in `m_pressRow` (a press that
 * may become a drag) and `m_picture` (non-null while a drag runs). Pointer positions, row
 * rectangles and the drag's widgets all share viewport coordinates.
 */
#include "views/pages/master_rows.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "controllers/network_status_controller.h"
#include "platform/async.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "views/widget/master_form_parts.h"
#include "views/widget/expand_tile.h"
#include "views/widget/global_dialogs.h"
#include "views/widget/global_nodata.h"
#include "views/widget/global_text_field.h"
#include "views/widget/plain_label.h"
#include "views/widget/row_reorder.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <algorithm>

namespace zestiva {

namespace {

// Null and absent fields both give an empty string, so callers can compare or join the result
// without testing for the key first.
QString textForm(const QJsonObject &o, const QString &key) {
    const QJsonValue v = o.value(key);
    return v.isNull() || v.isUndefined() ? QString() : Fields::textOf(v);
}

}  // namespace

// Roles, reorder and form clearing keep their defaults: until the caller sets them, every role may
// delete and no row can be dragged.
MasterRowsLook MasterRowsLook::of(const QString &record, const QString &capitalised, const QString &deleteQuestion) {
    MasterRowsLook look;
    look.listName = record + QStringLiteral("Rows");
    look.rowPrefix = record + QStringLiteral("Row_");
    look.openPrefix = QStringLiteral("open") + capitalised + QLatin1Char('_');
    look.deletePrefix = QStringLiteral("delete") + capitalised + QLatin1Char('_');
    look.deleteQuestion = deleteQuestion;
    return look;
}

// `look` has been moved from by the time the body runs, so the body reads `m_look`. The closing
// `fill` shows the rows already loaded, since the signal reports later changes alone.
MasterRows::MasterRows(std::shared_ptr<MasterController> ctrl, MasterRowsLook look, QWidget *parent)
    : QListWidget(parent), m_ctrl(std::move(ctrl)), m_look(std::move(look)) {
    setObjectName(m_look.listName);
    setFrameShape(QFrame::NoFrame);
    setSpacing(4);
    setStyleSheet(QStringLiteral(
        "QListWidget { background: transparent; } QListWidget::item { border: none; background: transparent; }"
        "QListWidget::item:selected, QListWidget::item:hover { background: transparent; }"));
    // The drag scrolls by 8 scroll bar units, which are pixels in this mode; scrolling per item
    // would make them eight rows.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setResizeMode(QListView::Adjust);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Rows are reordered by the list's own drag below, not by Qt's drag and drop.
    setDragDropMode(QAbstractItemView::NoDragDrop);
    // A tap on a row outside its switch and its delete opens it.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            emit rowTapped(index.row());
    });
    connect(&m_ctrl->rows, &RxNotifier::changed, this, &MasterRows::fill);
    fill();
}

bool MasterRows::reorderable() const { return m_look.reorder && !m_ctrl->isFiltered() && count() > 1; }

// Ends a drag that never got its release before starting afresh. Outside the rows `indexAt` gives
// row -1, the same value as no press. The base class still gets the press, as it needs it to
// report a click.
void MasterRows::mousePressEvent(QMouseEvent *event) {
    endDrag();
    m_pressRow = -1;
    if (event->button() == Qt::LeftButton && reorderable()) {
        m_pressRow = indexAt(event->position().toPoint()).row();
        m_pressAt = event->position().toPoint();
    }
    QListWidget::mousePressEvent(event);
}

void MasterRows::mouseMoveEvent(QMouseEvent *event) {
    const QPoint at = event->position().toPoint();
    // A drag starts once the pointer has travelled the platform's distance, across plus down: with
    // a distance of 10, a move of 6 across and 4 down is enough. Shorter moves remain a tap.
    if (!m_picture && m_pressRow >= 0 && (event->buttons() & Qt::LeftButton) &&
        (at - m_pressAt).manhattanLength() >= QApplication::startDragDistance())
        beginDrag();
    if (!m_picture)
        return QListWidget::mouseMoveEvent(event);
    // Near the top or the bottom the list scrolls under the dragged row.
    const int edge = 24;
    // In a viewport 300 high, y up to 23 scrolls up and y from 277 scrolls down, one step per move
    // event. The scroll bar clamps the value at both ends.
    if (at.y() < edge)
        verticalScrollBar()->setValue(verticalScrollBar()->value() - 8);
    else if (at.y() > viewport()->height() - edge)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + 8);
    // Comes after the scrolling, so the landing line is worked out from the rows' new places.
    followPointer(at);
}

void MasterRows::mouseReleaseEvent(QMouseEvent *event) {
    if (!m_picture) {
        // Without a drag the base class handles the release and emits `clicked`, which opens the
        // row. After a drag it is not called, so a dropped row does not open as well.
        m_pressRow = -1;
        return QListWidget::mouseReleaseEvent(event);
    }
    // Both positions are taken before `endDrag`, which resets `m_pressRow` to -1.
    const int from = m_pressRow;
    const int to = dropIndex(event->position().toPoint());
    endDrag();
    // The list keeps the service's order until the reload that follows the move.
    if (to != from && to != from + 1)
        spawn(m_ctrl->changePosition(to, from));
}

void MasterRows::beginDrag() {
    QWidget *row = itemWidget(item(m_pressRow));
    if (!row)
        return;
    // Keeps the picture under the pointer where it was taken: a row with its top at 60 pressed at
    // y 75 gives 15, so a pointer at 200 puts the picture's top at 185.
    m_grab = m_pressAt - row->geometry().topLeft();
    m_picture = new QLabel(viewport());
    m_picture->setObjectName(QStringLiteral("draggedRow"));
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Grabbed before the fade is applied below, so the moving picture has full colour.
    m_picture->setPixmap(row->grab());
    m_picture->resize(row->size());
    m_gap = new QFrame(viewport());
    m_gap->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_gap->setStyleSheet(QStringLiteral("background: %1;").arg(color::Blue.name()));
    m_gap->resize(row->width(), 2);
    // The row stays where it was, faded (hidden, it would lose the pointer's moves that Qt sends it).
    auto *faded = new QGraphicsOpacityEffect(row);
    faded->setOpacity(0.3);
    row->setGraphicsEffect(faded);
    m_picture->show();
    m_gap->show();
    m_picture->raise();
    m_gap->raise();
}

void MasterRows::followPointer(const QPoint &at) {
    QWidget *row = itemWidget(item(m_pressRow));
    // The picture follows the pointer up and down but keeps the row's own x.
    m_picture->move(row ? row->x() : 0, at.y() - m_grab.y());
    const int to = dropIndex(at);
    // The line shows where the row lands: above row `to`, or under the last row.
    const QRect above = to < count() ? visualItemRect(item(to)) : visualItemRect(item(count() - 1));
    // With a spacing of 4, a row whose top is 56 gets the line at 53, and a last row whose bottom
    // is 107 gets it at 109.
    m_gap->move(above.x() + spacing(), to < count() ? above.top() - spacing() / 2 - 1 : above.bottom() + spacing() / 2);
}

// Returns 0 to `count()`: above the first row is 0, and below the last of five rows is 5. The gap
// under a row counts as part of that row, and `RowReorder::dropIndex` chooses between the place
// before and after it.
int MasterRows::dropIndex(const QPoint &at) const {
    const int rows = count();
    if (rows == 0)
        return 0;
    if (at.y() < visualItemRect(item(0)).top())
        return 0;
    for (int i = 0; i < rows; ++i) {
        const QRect r = visualItemRect(item(i));
        if (at.y() <= r.bottom() + spacing())
            return RowReorder::dropIndex(i, at.y() - r.top(), r.height());
    }
    return rows;
}

// Can be called at any time. With no drag running it returns at once and leaves `m_pressRow`
// alone, so callers that must forget a mere press reset it themselves.
void MasterRows::endDrag() {
    if (!m_picture)
        return;
    // Removing the effect also deletes it, as the widget owns its effect. This needs the pressed
    // item to exist still, hence the call ahead of `clear` in `fill`.
    if (QListWidgetItem *pressed = item(m_pressRow))
        if (QWidget *row = itemWidget(pressed))
            row->setGraphicsEffect(nullptr);
    delete m_picture;
    delete m_gap;
    m_picture = nullptr;
    m_gap = nullptr;
    m_pressRow = -1;
}

void MasterRows::fill() {
    // Positions of a filtered list are not the service's: no reorder while a search is typed.
    endDrag();
    // A press that has not become a drag survives `endDrag`; kept, its index could point at a
    // different record after the rebuild.
    m_pressRow = -1;
    clear();
    for (int i = 0; i < m_ctrl->rows.size(); ++i) {
        auto *item = new QListWidgetItem(this);
        item->setSizeHint(QSize(0, 52));
        setItemWidget(item, rowWidget(i));
    }
    fitRows();
}

// Every row as wide as the list shows it (an item widget keeps its first width otherwise).
void MasterRows::fitRows() {
    // The spacing is taken off both sides: a viewport of 308 with a spacing of 4 gives rows of
    // 300. Below 8 the width stays at 0 instead of going negative.
    const int width = std::max(0, viewport()->width() - 2 * spacing());
    for (int i = 0; i < count(); ++i) {
        if (QWidget *row = itemWidget(item(i))) {
            row->setFixedSize(width, 48);
            item(i)->setSizeHint(QSize(width, 48));
        }
    }
}

void MasterRows::resizeEvent(QResizeEvent *event) {
    QListWidget::resizeEvent(event);
    fitRows();
}

// The row's handlers capture `index`, which holds because any change of the controller's rows
// rebuilds every row widget. `nameKeys` must have at least three entries.
QWidget *MasterRows::rowWidget(int index) {
    const QJsonObject r = m_ctrl->rows.at(index);
    const QStringList &names = m_ctrl->config().nameKeys;
    const QString id = textForm(r, QStringLiteral("id"));
    QFrame *card = rowCard();
    card->setObjectName(m_look.rowPrefix + id);
    // The selector names this one card, so its border and background do not spread to the label
    // and buttons inside it.
    card->setStyleSheet(QStringLiteral("#%1%2 { background: white; border: 1px solid #E3E6EC; border-radius: 10px; }")
                            .arg(m_look.rowPrefix, id));
    auto *line = new QHBoxLayout(card);
    line->setContentsMargins(12, 4, 8, 4);
    auto *open = new QPushButton(
        shownName(textForm(r, names[0]), textForm(r, names[1]), textForm(r, names[2]), QStringLiteral("N/A")), card);
    open->setObjectName(m_look.openPrefix + id);
    open->setFlat(true);
    open->setStyleSheet(
        QStringLiteral("QPushButton { text-align: left; border: none; font-size: 15px; color: #0D0D0D; }"));
    open->setCursor(Qt::PointingHandCursor);
    open->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The name is the row's key for the keyboard; a press of the mouse on it is the list's, as on
    // the rest of the row, so that the row is tapped or dragged wherever it is taken.
    open->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(open, 1);
    // The key reads the other way round from its value: "1" means enabled, and the switch below
    // likewise sends 1 to turn a record on.
    const bool on = textForm(r, QStringLiteral("isdisable")) == QLatin1String("1");
    auto *state = new PlainLabel(trKey(on ? QStringLiteral("Enable") : QStringLiteral("Disable")), card);
    normalTextStyle(12, color::TextGrey).applyTo(state);
    line->addWidget(state);
    auto *s = rowSwitch(on, QStringLiteral("statusSwitch_") + id, card);
    line->addWidget(s);
    const QString role = Session::roleName();
    // The role is read while the row is built; other roles get no delete button at all, not a
    // disabled one.
    if (m_look.deleteRoles.isEmpty() || m_look.deleteRoles.contains(role)) {
        auto *remove = symbolButton(glyph::remove, color::Delete, 22, m_look.deletePrefix + id, QString(), card);
        line->addWidget(remove);
        connect(remove, &QToolButton::clicked, this, [this, id, index] {
            // Runs on the press, before the question is answered, so cancelling the dialog does
            // not bring the form's content back.
            if (m_look.clearFormOnDelete)
                m_ctrl->clear();
            // The dialog's callback holds the controller itself and not `this`, so it does not
            // depend on the row or the list still existing when the answer comes.
            auto ctrl = m_ctrl;
            confirmDialog([ctrl, id, index] { spawn(ctrl->remove(id, index)); }, trKey(m_look.deleteQuestion));
        });
    }
    connect(open, &QPushButton::clicked, this, [this, index] { emit rowTapped(index); });
    connect(s, &OnOffSwitch::clicked, this, [this, s, id, index](bool wanted) {
        s->setChecked(!wanted);  // the switch shows the row's state until the service accepts
        spawn(m_ctrl->setStatus(id, wanted ? 1 : 0, index));
    });
    return card;
}

QWidget *masterListPane(const std::shared_ptr<MasterController> &ctrl, QWidget *rows, const QString &objectName,
                        QWidget *parent) {
    auto *stack = new QStackedWidget(parent);
    stack->setObjectName(objectName);
    auto *offline = new InternetLost(stack);
    auto *empty = new GlobalNodata(color::Bg, stack);
    stack->addWidget(rows);
    stack->addWidget(empty);
    stack->addWidget(offline);
    auto network = Registry::put<NetworkStatusController>();
    // Being off-line wins over being empty, and hides rows that are already loaded. The lambda's
    // copies keep the controller and the network status alive as long as the stack's connections.
    const auto pick = [stack, rows, empty, offline, ctrl, network] {
        if (!network->isConnected())
            stack->setCurrentWidget(offline);
        else if (ctrl->rows.isEmpty())
            stack->setCurrentWidget(empty);
        else
            stack->setCurrentWidget(rows);
    };
    // Chooses the first page by hand, as the two signals fire on later changes. The stack is their
    // context object, so both connections end with it.
    pick();
    QObject::connect(&ctrl->rows, &RxNotifier::changed, stack, pick);
    QObject::connect(&network->isConnected, &RxNotifier::changed, stack, pick);
    return stack;
}

GlobalTextField *masterSearchBox(const std::shared_ptr<MasterController> &ctrl) {
    TextFieldOptions options;
    options.height = 50;
    options.onChanged = [ctrl](const QString &t) { ctrl->search(t); };
    // Clearing takes two steps: emptying the text that the field is bound to, then searching for
    // nothing so that the rows are unfiltered too.
    options.onPressed = [ctrl] {
        ctrl->query.set(QString());
        ctrl->search(QString());
    };
    auto *field = globalTextFormField(ctrl->query, trKey(QStringLiteral("Search here (અહીં શોધો)")), QString(), options);
    field->setObjectName(QStringLiteral("searchField"));
    return field;
}

QHBoxLayout *masterListFoot(const QString &objectName, std::function<void()> pressed, QWidget *parent) {
    auto *add = symbolButton(glyph::add, color::White, 28, objectName, QString(), parent);
    // The radius of 26 is half the fixed size of 52, which makes the button a circle; change the
    // two together.
    add->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; border-radius: 26px; }").arg(color::Submit.name()));
    add->setFixedSize(52, 52);
    QObject::connect(add, &QToolButton::clicked, add, std::move(pressed));
    auto *foot = new QHBoxLayout;
    foot->addStretch();
    foot->addWidget(add);
    return foot;
}

}  // namespace zestiva
