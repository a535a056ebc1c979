/*
 * Shows the change log of one event as a list of tinted rows. openHistoryList() starts the load
 * and pushes the page; the page itself only displays the logs of the shared controller and asks
 * for them again on a refresh. Each row takes its texts from one log entry when it is made and
 * paints its own background.
 */
#include "views/pages/Customer/CustoEvent/Button/history_list.h"

#include "base/json_reader.h"
#include "consts/color.h"
#include "consts/decoration.h"
#include "controllers/customer/eventlogs_controller.h"
#include "controllers/network_status_controller.h"
#include "platform/async.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/translator.h"
#include "base/http_types.h"
#include "views/pages/screen_frame.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/elided_label.h"
#include "views/widget/record_list_view.h"
#include "views/widget/plain_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace zestiva {

// Whether the entry is a creation is worked out once here, as paintEvent() no longer has the
// entry.
HistoryRow::HistoryRow(const QJsonObject &entry, QWidget *parent)
    : QWidget(parent), m_created(EventlogsController::isCreated(entry)) {
    setObjectName(QStringLiteral("historyRow"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 14, 10);
    column->setSpacing(4);
    auto *name = new PlainLabel(EventlogsController::itemName(entry), this);
    name->setObjectName(QStringLiteral("historyItem"));
    name->setWordWrap(true);
    boldTextStyle(17, color::TextBlack).applyTo(name);
    column->addWidget(name);
    auto *line = new QHBoxLayout;
    line->setSpacing(12);
    const QString userName = json::textForm(entry, QLatin1String("username"), QStringLiteral("N/A"));
    auto *user = new ElidedLabel(userName, this);
    user->setToolTip(plainToolTip(userName));
    user->setMinimumWidth(40);
    // The Ignored policy drops the name's own width from the layout, so a long name is cut short
    // instead of pushing the time out of the row. The tooltip holds the full name.
    user->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    user->setObjectName(QStringLiteral("historyUser"));
    mediumTextStyle(16, color::TextBlack).applyTo(user);
    auto *when = new PlainLabel(EventlogsController::whenText(entry.value(QStringLiteral("log_time"))), this);
    when->setObjectName(QStringLiteral("historyTime"));
    mediumTextStyle(12, color::TextGrey).applyTo(when);
    line->addWidget(user, 1);
    line->addWidget(when, 0, Qt::AlignRight | Qt::AlignVCenter);
    column->addLayout(line);
}

void HistoryRow::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = m_created ? color::green : color::Delete;
    // Only the copy is made nearly transparent, so the texts stay readable and the shared colour
    // is unchanged.
    fill.setAlphaF(0.10);
    p.setPen(QPen(color::DarkGrey, 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

// The load has to be started here because build() does not start one.
void openHistoryList(const QString &eventId) {
    spawn(Registry::put<EventlogsController>()->geteventlogs(eventId));
    Navigator::instance().push(new HistoryList(eventId));
}

HistoryList::HistoryList(QString id, QWidget *parent) : Page(parent), eventId(std::move(id)) {
    setObjectName(QStringLiteral("HistoryList"));
}

void HistoryList::build() {
    auto ctrl = Registry::put<EventlogsController>();
    auto network = Registry::put<NetworkStatusController>();
    const auto [column, bar] = screenFrame(this, trKey(QStringLiteral("History List")));
    installDrawer(this, bar);  // the language can be changed here too
    auto *list = new RecordListView<QJsonObject>(
        ctrl->logs,
        [](const QJsonObject &entry, const CardContext &) {
            // The holder carries the gap around the row: 5 below one and 5 above the next add up
            // to 10.
            auto *holder = new QWidget;
            auto *pad = new QVBoxLayout(holder);
            pad->setContentsMargins(12, 5, 12, 5);
            pad->addWidget(new HistoryRow(entry, holder));
            return holder;
        },
        this);
    list->setObjectName(QStringLiteral("historyListView"));
    // A copy of the id lets the refresh handler work without reaching back into the page.
    const QString id = eventId;
    list->online(network->isConnected).loads(ctrl->logsLoad).onRefresh([ctrl, id] { spawn(ctrl->geteventlogs(id)); });
    m_list = list;
    column->addWidget(list, 1);
}

}  // namespace zestiva
