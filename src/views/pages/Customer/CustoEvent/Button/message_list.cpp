/*
 * Shows one event's messages as a thread of bubbles with a composer below it. `openMessagelist`
 * starts the load and pushes the page without waiting; the answer comes through the shared
 * `messageListcontroller`, whose `messages` and `messagesLoad` signals make `fillThread` rebuild
 * the rows. The composer and the send button hand a new text to the same controller.
 * `m_stickToBottom` links the scroll bar's handlers with `keepAtBottom`, so the thread stays at
 * its lower end until the user scrolls up.
 */
#include "views/pages/Customer/CustoEvent/Button/message_list.h"

#include "services/request_support.h"
#include "base/json_reader.h"
#include "consts/color.h"
#include "consts/decoration.h"
#include "controllers/customer/message_list_controller.h"
#include "controllers/network_status_controller.h"
#include "platform/async.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/translator.h"
#include "base/http_types.h"
#include "views/pages/screen_frame.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/global_nodata.h"
#include "views/widget/glyph_button.h"
#include "views/widget/material_icon.h"
#include "views/widget/text_input.h"
#include "views/widget/plain_label.h"
#include "views/widget/write_hold.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zestiva {

namespace {

constexpr qreal kRadius = 14;

// A bubble and, under it, its writer and time; at the right for the user's own messages.
QWidget *messageRow(const QJsonObject &message, int maxWidth, QWidget *parent) {
    const bool own = messageListcontroller::isOwn(message);
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("messageRow"));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(12, 4, 12, 4);
    auto *block = new QWidget(row);
    block->setObjectName(QStringLiteral("messageBlock"));
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    auto *bubble = new MessageBubble(json::textForm(message, QLatin1String("message")), own, block);
    // The bubble sets its own size, up to `maxWidth`; `eventFilter` repeats this call when the
    // thread's width changes.
    bubble->fitTo(maxWidth);
    // The line with writer and time can be wider than a short bubble; the alignment then keeps the
    // bubble at its writer's side of the block.
    column->addWidget(bubble, 0, own ? Qt::AlignRight : Qt::AlignLeft);
    auto *meta = new QHBoxLayout;
    meta->setSpacing(12);
    auto *writer = new PlainLabel(json::textForm(message, QLatin1String("username")), block);
    writer->setObjectName(QStringLiteral("messageWriter"));
    mediumTextStyle(12, color::TextGrey).applyTo(writer);
    auto *when = new PlainLabel(messageListcontroller::whenText(message.value(QStringLiteral("created_at"))), block);
    when->setObjectName(QStringLiteral("messageTime"));
    normalTextStyle(11, color::TextGrey).applyTo(when);
    meta->addWidget(writer);
    meta->addStretch(1);
    meta->addWidget(when);
    column->addLayout(meta);
    if (own) {
        line->addStretch(1);
        line->addWidget(block);
    } else {
        line->addWidget(block);
        line->addStretch(1);
    }
    return row;
}

}  // namespace

MessageBubble::MessageBubble(const QString &text, bool own, QWidget *parent) : QLabel(parent), m_own(own) {
    // Set before the text, so that markup typed into a message is shown as it was written instead
    // of being rendered.
    setTextFormat(Qt::PlainText);
    setText(text);
    setObjectName(QStringLiteral("messageBubble"));
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setContentsMargins(14, 10, 14, 10);
    setMinimumWidth(48);
    // Fixed both ways, because `fitTo` works out the size and the layout must not stretch the
    // bubble.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    mediumTextStyle(15, own ? color::White : color::TextBlack).applyTo(this);
}

// Makes the bubble as wide as its longest line, within the minimum width and `maxWidth`, and as
// high as the text wrapped at that width needs.
void MessageBubble::fitTo(int maxWidth) {
    const QMargins m = contentsMargins();
    const int padding = m.left() + m.right();
    // The side margins make 28 px and 2 px are spare: a longest line of 100 px gives a width of
    // 130. One of 500 px gives 530, which a `maxWidth` of 300 cuts to 300, and the text wraps.
    int width = padding + 2;
    for (const QString &line : text().split(QLatin1Char('\n')))
        width = qMax(width, fontMetrics().horizontalAdvance(line) + padding + 2);
    // The upper limit is first raised to the minimum width, since `qBound` needs its limits in
    // order even when `maxWidth` is very small.
    width = qBound(minimumWidth(), width, qMax(minimumWidth(), maxWidth));
    setFixedSize(width, heightForWidth(width));
}

void MessageBubble::paintEvent(QPaintEvent *event) {
    {
        // The inner block ends this painter before `QLabel::paintEvent` starts its own, as a
        // widget can have only one active painter at a time.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half a pixel in on each side, so that the 1 px outline falls on whole pixels and is not
        // cut off at the widget's edge.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        path.addRoundedRect(r, kRadius, kRadius);
        // The upper corner on the writer's side is square.
        const QRectF corner = m_own ? QRectF(r.right() - kRadius, r.top(), kRadius, kRadius)
                                    : QRectF(r.left(), r.top(), kRadius, kRadius);
        // The square is united with the rounded shape, not just added to the path, so the outline
        // runs around the whole and no line crosses the inside.
        path = path.united([&] {
            QPainterPath c;
            c.addRect(corner);
            return c;
        }());
        p.setPen(m_own ? Qt::NoPen : QPen(color::DarkGrey, 1));
        p.setBrush(m_own ? color::Blue : color::White);
        p.drawPath(path);
    }
    // The label draws its text last, on top of the shape.
    QLabel::paintEvent(event);
}

// The load is started before the page is made; `build` later calls `fillThread` itself, so it does
// not matter whether the answer comes before or after that.
void openMessagelist(const QString &eventId) {
    spawn(Registry::put<messageListcontroller>()->getmessage(eventId));
    Navigator::instance().push(new Messagelist(eventId));
}

Messagelist::Messagelist(QString id, QWidget *parent) : Page(parent), eventId(std::move(id)) {
    setObjectName(QStringLiteral("Messagelist"));
}

void Messagelist::build() {
    auto ctrl = Registry::put<messageListcontroller>();
    auto network = Registry::put<NetworkStatusController>();
    const auto [column, bar] = screenFrame(this, trKey(QStringLiteral("Message List")));
    installDrawer(this, bar);  // the language can be changed here too

    // The thread and the offline widget share one stack and `pick` only switches between them, so
    // the rows stay in place while the connection is lost.
    m_pane = new QStackedWidget(this);
    m_pane->setObjectName(QStringLiteral("messagePane"));
    auto *offline = new InternetLost(m_pane);
    m_thread = new QScrollArea(m_pane);
    m_thread->setObjectName(QStringLiteral("messageThread"));
    m_thread->setFrameShape(QFrame::NoFrame);
    m_thread->setWidgetResizable(true);
    m_thread->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    paintOnBackground(m_thread);
    m_rows = new QWidget;
    m_rows->setObjectName(QStringLiteral("messageRows"));
    m_rowsLayout = new QVBoxLayout(m_rows);
    m_rowsLayout->setContentsMargins(0, 8, 0, 8);
    m_rowsLayout->setSpacing(4);
    m_thread->setWidget(m_rows);
    // The viewport is watched, not the scroll area, because its width is what the bubbles really
    // get once a scroll bar takes its share.
    m_thread->viewport()->installEventFilter(this);
    m_pane->addWidget(m_thread);
    m_pane->addWidget(offline);
    column->addWidget(m_pane, 1);

    // The list opens at its bottom end and stays there while the user has not scrolled up.
    QScrollBar *scroll = m_thread->verticalScrollBar();
    // The range changes only when new rows have been laid out or bubbles wrap anew, which is after
    // `fillThread` has returned, so the jump to the end has to be made here too.
    connect(scroll, &QScrollBar::rangeChanged, this, [this, scroll](int, int max) {
        if (m_stickToBottom)
            scroll->setValue(max);
    });
    // Up to 4 px above the end still counts as the bottom: with a maximum of 1000, a value of 996
    // keeps the thread stuck and 995 lets it go.
    connect(scroll, &QScrollBar::valueChanged, this,
            [this, scroll](int value) { m_stickToBottom = value >= scroll->maximum() - 4; });

    // The composer: the text in a rounded box, the round send button at its right.
    auto *composerRow = new QHBoxLayout;
    composerRow->setContentsMargins(12, 8, 12, 0);
    composerRow->setSpacing(8);
    auto *box = new QFrame(this);
    box->setObjectName(QStringLiteral("composerBox"));
    box->setStyleSheet(
        QStringLiteral("#composerBox { background: #FFFFFF; border: 1px solid rgba(145,145,145,70);"
                       " border-radius: 24px; }"));
    box->setMinimumHeight(48);
    auto *boxLine = new QHBoxLayout(box);
    boxLine->setContentsMargins(18, 4, 18, 4);
    // `addmessage` is given only the event's id, so the typed text reaches it by way of
    // `messageText`, which this field edits.
    m_composer = new TextInput(&ctrl->messageText, box);
    m_composer->setObjectName(QStringLiteral("messageField"));
    m_composer->setPlaceholderText(trKey(QStringLiteral("Type a message")));
    m_composer->setFrame(false);
    m_composer->setStyleSheet(QStringLiteral("background: transparent;"));
    mediumTextStyle(15, color::TextBlack).applyTo(m_composer);
    boxLine->addWidget(m_composer);
    composerRow->addWidget(box, 1);
    // The round send button: the send arrow, a little ahead of the middle, on a blue disc.
    auto *send = new GlyphButton(mi::send, color::White, 20, GlyphButton::Disc{color::Blue, 1}, this);
    send->setObjectName(QStringLiteral("sendButton"));
    send->setToolTip(trKey(QStringLiteral("Send")));
    send->setFixedSize(48, 48);
    send->setGlyphOffset(QPointF(1, 0));
    composerRow->addWidget(send, 0, Qt::AlignVCenter);
    column->addLayout(composerRow);
    column->addSpacing(12);

    const QString id = eventId;
    const auto sendNow = [ctrl, id] { spawn(ctrl->addmessage(id)); };
    connect(send, &QAbstractButton::clicked, this, sendNow);
    // Enter in the composer is a press of the send button: the send holds the button, and Enter
    // sends nothing while it is held.
    sendsThrough(m_composer, send);
    connect(m_composer, &QLineEdit::returnPressed, this, [send, sendNow] {
        if (send->isEnabled())
            sendNow();
    });

    QStackedWidget *pane = m_pane;
    QScrollArea *threadArea = m_thread;
    // The lambda keeps raw pointers to the stack and its two pages; with `pane` as the context
    // object the connection ends when they do.
    const auto pick = [pane, threadArea, network, offline] {
        pane->setCurrentWidget(network->isConnected() ? static_cast<QWidget *>(threadArea) : offline);
    };
    // The signal tells only of changes, so the first choice is made by hand.
    pick();
    connect(&network->isConnected, &RxNotifier::changed, pane, pick);
    // Either signal may come first after a load, and `fillThread` reads the whole state each time,
    // so their order does not matter.
    connect(&ctrl->messages, &RxNotifier::changed, m_rows, [this] { fillThread(); });
    connect(&ctrl->messagesLoad, &RxNotifier::changed, m_rows, [this] { fillThread(); });
    addRefreshKey(this, [this] { reload(); });
    WriteOutcome::instance().addListReload(this, [this] { reload(); });
    fillThread();
}

void Messagelist::reload() { spawn(Registry::put<messageListcontroller>()->getmessage(eventId)); }

// Clears the thread and builds it anew, either as the failed-load widget or as the message rows.
void Messagelist::fillThread() {
    if (!m_rowsLayout || !m_thread)
        return;
    while (QLayoutItem *item = m_rowsLayout->takeAt(0)) {
        QWidget *w = item->widget();
        if (qobject_cast<ListLoadFailed *>(w)) {
            // Its own "Refresh" may be what is running now.
            w->hide();
            w->deleteLater();
        } else {
            // Deleted at once, so that `eventFilter`, which finds the bubbles with `findChildren`,
            // meets none of the old ones. For the stretch `w` is null, and deleting null does
            // nothing.
            delete w;
        }
        delete item;
    }
    // The controller is shared between events, so a failure counts here only when its `eventId` is
    // this page's.
    auto ctrl = Registry::put<messageListcontroller>();
    // A failed load says why where the thread stands, with the way to load it again.
    if (ctrl->eventId() == eventId && ctrl->messagesLoad.hasFailed()) {
        m_rowsLayout->addWidget(new ListLoadFailed(
                                    ctrl->messagesLoad.failureText(),
                                    [self = QPointer(this)] {
                                        if (self)
                                            self->reload();
                                    },
                                    color::Bg, m_rows),
                                1);
        return;
    }
    // The stretch comes first, so a short thread sits at the bottom, next to the composer.
    m_rowsLayout->addStretch(1);
    const QList<QJsonObject> &list = ctrl->messages();
    const int maxWidth = bubbleWidth();
    // The first message of the thread at the bottom, each next one above it.
    for (qsizetype i = list.size() - 1; i >= 0; --i)
        m_rowsLayout->addWidget(messageRow(list.at(i), maxWidth, m_rows));
    // Each rebuild returns to the bottom, even if the user had scrolled up before it.
    keepAtBottom();
}

// Sets the flag as well as the position: right after a rebuild the maximum is still the old one,
// and the `rangeChanged` handler needs the flag to finish the move.
void Messagelist::keepAtBottom() {
    m_stickToBottom = true;
    QScrollBar *scroll = m_thread->verticalScrollBar();
    scroll->setValue(scroll->maximum());
}

// A viewport of 610 px gives bubbles of up to 439 px; one of 200 px would give 144, which is
// raised to 160.
int Messagelist::bubbleWidth() const { return qMax(160, int(m_thread->viewport()->width() * 0.72)); }

bool Messagelist::eventFilter(QObject *watched, QEvent *event) {
    // The bubbles follow the thread's width.
    if (m_thread && m_rows && watched == m_thread->viewport() && event->type() == QEvent::Resize) {
        const int maxWidth = bubbleWidth();
        for (MessageBubble *bubble : m_rows->findChildren<MessageBubble *>())
            bubble->fitTo(maxWidth);
    }
    // The resize is only watched, not consumed; the viewport still has to handle it.
    return Page::eventFilter(watched, event);
}

}  // namespace zestiva
