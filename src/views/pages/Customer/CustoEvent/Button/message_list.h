#pragma once
// `Messagelist`: the message thread of one event, drawn from the bottom up (the first message of
// the thread at the bottom), with the composer under it. The signed-in user's own messages stand
// at the right in blue, the others at the left in white; under each bubble its writer and when it
// was written. The screen shows the thread the shared `messageListcontroller` holds.

#include "platform/page.h"
#include "views/widget/text_input.h"

#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QString>

namespace zestiva {

// One message's bubble: its text on the writer's colour, the upper corner on the writer's side
// square and the other three curved.
class MessageBubble : public QLabel {
    Q_OBJECT
public:
    MessageBubble(const QString &text, bool own, QWidget *parent = nullptr);
    bool isOwn() const { return m_own; }
    // Takes the width the text needs, up to `maxWidth`, and the height of the text wrapped to it.
    void fitTo(int maxWidth);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_own;
};

class Messagelist : public Page {
    Q_OBJECT
public:
    explicit Messagelist(QString eventId, QWidget *parent = nullptr);
    const QString eventId;

    // The thread's scroll area and the composer, for the screen's tests.
    QScrollArea *thread() const { return m_thread; }
    TextInput *composer() const { return m_composer; }

protected:
    void build() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillThread();
    // Loads the thread again (F5, and "Refresh" of a failed load).
    void reload();
    void keepAtBottom();
    // The widest a bubble may be: most of the thread's width.
    int bubbleWidth() const;

    QPointer<QStackedWidget> m_pane;
    QPointer<QScrollArea> m_thread;
    QPointer<QWidget> m_rows;
    QPointer<QVBoxLayout> m_rowsLayout;
    QPointer<TextInput> m_composer;
    bool m_stickToBottom = true;
};

// The event card's "Message" action: starts loading the event's thread and opens the screen at once.
void openMessagelist(const QString &eventId);

}  // namespace zestiva
