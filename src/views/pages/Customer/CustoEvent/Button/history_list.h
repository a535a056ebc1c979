#pragma once
// `HistoryList`: the change log of one event's menu as coloured rows (green for an item added,
// red for any other change), the first entry at the top. The refresh button (and F5) loads the
// log again. The screen shows the log the shared `EventlogsController` holds.

#include "platform/page.h"
#include "views/widget/record_list_view.h"

#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace zestiva {

// One log entry: the item's name, and under it who made the change and when.
class HistoryRow : public QWidget {
    Q_OBJECT
public:
    explicit HistoryRow(const QJsonObject &entry, QWidget *parent = nullptr);
    bool isCreated() const { return m_created; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_created;
};

class HistoryList : public Page {
    Q_OBJECT
public:
    explicit HistoryList(QString eventId, QWidget *parent = nullptr);
    const QString eventId;

    RecordListView<QJsonObject> *list() const { return m_list; }

protected:
    void build() override;

private:
    QPointer<RecordListView<QJsonObject>> m_list;
};

// The event card's "History" action: starts loading the event's log and opens the screen at once.
void openHistoryList(const QString &eventId);

}  // namespace zestiva
