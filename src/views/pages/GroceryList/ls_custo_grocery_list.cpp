/*
 * Shows the controller's events as a grid of cards and writes the user's changes back into the
 * same controller data. A change of the events or of their load state clears the grid and builds
 * it anew, so nothing may live in the widgets alone: ticks and percentages are kept in the event
 * rows, and open cards in m_open. SAVE hands over to the controller, which already holds the
 * edits. VIEW waits for the list's saved items and then opens the quantity page of the matching
 * width.
 */
#include "views/pages/GroceryList/ls_custo_grocery_list.h"

#include "services/request_support.h"
#include "consts/color.h"
#include "consts/decoration.h"
#include "controllers/customer/grocery_list_controller.h"
#include "model/grocery_list.h"
#include "platform/async.h"
#include "platform/navigator.h"
#include "platform/translator.h"
#include "base/http_types.h"
#include "utils/name_by_language.h"
#include "views/widget/expand_tile.h"
#include "views/pages/GroceryList/ls_event_grocery.h"
#include "views/pages/screen_frame.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_nodata.h"
#include "views/widget/grid_reset.h"
#include "views/widget/plain_label.h"
#include "views/widget/text_input.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zestiva {

// Keeps the ids and fetches the controller but starts no load. build() does not call reload()
// directly either, so the first cards come from whatever events the controller holds at that
// moment.
GroceryEventsPage::GroceryEventsPage(bool wide, QString cusid, QString listid, const QString &routeName,
                                     QWidget *parent)
    : Page(parent), m_wide(wide), m_cusid(std::move(cusid)), m_listid(std::move(listid)) {
    setObjectName(routeName);
    m_ctrl = grocerylistcontroller();
}

void GroceryEventsPage::build() {
    const auto [column, bar] = screenFrame(this, trKey(QStringLiteral("Grocery Event")));
    Q_UNUSED(bar);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("eventsArea"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    paintOnBackground(scroll);
    m_area = new QWidget;
    m_area->setObjectName(QStringLiteral("eventCards"));
    m_grid = new QGridLayout(m_area);
    m_grid->setContentsMargins(8, 8, 8, 8);
    m_grid->setHorizontalSpacing(12);
    m_grid->setVerticalSpacing(12);
    // QScrollArea wants the widget's layout in place before setWidget(), so the grid is created
    // first. From here on the scroll area owns m_area.
    scroll->setWidget(m_area);
    column->addWidget(scroll, 1);

    auto *foot = new QHBoxLayout;
    foot->setContentsMargins(8, 8, 8, 12);
    auto *save = groceryFootButton(QStringLiteral("SAVE"), QStringLiteral("saveButton"), this);
    auto *view = groceryFootButton(QStringLiteral("VIEW"), QStringLiteral("viewButton"), this);
    foot->addStretch();
    foot->addWidget(save);
    foot->addStretch();
    foot->addWidget(view);
    foot->addStretch();
    column->addLayout(foot);
    connect(save, &QAbstractButton::clicked, this, [this] {
        // The cards holding a percentage that cannot be sent open, so its message shows.
        bool opened = false;
        for (const CutoGrocerymodel &event : m_ctrl->groceryEvents()) {
            for (const auto &sub : event.subcategory) {
                const QString id = Fields::textOf(event.eventid);
                // A card that is already open needs no rebuild. With two refused percentages in
                // one closed event, the first inserts its id and the second finds it there.
                if (!percentageAccepted(sub->catperText()) && !m_open.contains(id)) {
                    m_open.insert(id);
                    opened = true;
                }
            }
        }
        // One refill after the loop is enough for any number of newly opened cards. The
        // controller's update is started in either case.
        if (opened)
            fillEvents();
        spawn(m_ctrl->updatecustomerevents());
    });
    connect(view, &QAbstractButton::clicked, this, [this] { spawn(this->view()); });
    // A failed load may change the load state without changing the events, so both are watched.
    // With m_area as context, the refills stop once the area is gone.
    connect(&m_ctrl->groceryEvents, &RxNotifier::changed, m_area, [this] { fillEvents(); });
    connect(&m_ctrl->groceryEventsLoad, &RxNotifier::changed, m_area, [this] { fillEvents(); });
    addRefreshKey(this, [this] { reload(); });
    WriteOutcome::instance().addListReload(this, [this] { reload(); });
    // The signals report later changes only, so what the controller already holds is drawn here.
    fillEvents();
}

void GroceryEventsPage::reload() { spawn(m_ctrl->getcustoevtwithcat(m_cusid, m_listid)); }

// Empties the grid and builds it from the controller. The controller can hold another list's
// events, so the failure panel appears only if the failed load belonged to this page's list.
void GroceryEventsPage::fillEvents() {
    resetGrid(m_grid);
    // A failed load says why where the events stand, with the way to load them again.
    if (m_ctrl->eventsListId() == m_listid && m_ctrl->groceryEventsLoad.hasFailed()) {
        auto *failed = new ListLoadFailed(
            m_ctrl->groceryEventsLoad.failureText(),
            [self = QPointer(this)] {
                if (self)
                    self->reload();
            },
            color::Bg, m_area);
        // On the wide page the message spans both columns.
        m_grid->addWidget(failed, 0, 0, 1, m_wide ? 2 : 1);
        m_grid->setRowStretch(0, 1);
        return;
    }
    const int columns = m_wide ? 2 : 1;
    int at = 0;
    for (const CutoGrocerymodel &event : m_ctrl->groceryEvents()) {
        // Cards fill the grid row by row: on the wide page the third event (at = 2) goes to row 1,
        // column 0, and on the narrow page to row 2, column 0.
        m_grid->addWidget(eventCard(event), at / columns, at % columns, Qt::AlignTop);
        ++at;
    }
    // The spare height goes to a row below the last card, so the cards stay at the top. With three
    // events on the wide page, rows 0 and 1 are used and row 2 stretches; on the narrow page it is
    // row 4, which also holds the spacer.
    m_grid->setRowStretch(at / columns + 1, 1);
    if (!m_wide)
        m_grid->addItem(new QSpacerItem(0, 60), at + 1, 0);
}

// Builds one event's card. The subcategories are shared objects, so although the event is const
// here, typing in a field changes the very rows the controller holds.
QWidget *GroceryEventsPage::eventCard(const CutoGrocerymodel &event) {
    const QString eventId = Fields::textOf(event.eventid);
    auto *tile = new ExpandTile(shownName(event.name_eng, event.name_hin, event.name_oth, QString()), m_area);
    tile->setObjectName(QStringLiteral("eventCard_") + eventId);
    tile->setStyleSheet(
        QStringLiteral("#eventCard_%1 { background: white; border: 1px solid #E3E6EC; border-radius: 10px; }")
            .arg(eventId));
    auto *tick = new QCheckBox(tile);
    tick->setObjectName(QStringLiteral("tick_") + eventId);
    tick->setChecked(event.isselected == 1);
    tile->header()->insertWidget(0, tick);
    // The event is remembered by id, not by index or reference, because the list may have been
    // replaced by the time the box is clicked.
    const QJsonValue key = event.eventid;
    connect(tick, &QCheckBox::clicked, this, [this, key](bool on) {
        const auto &rows = m_ctrl->groceryEvents();
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (rows[i].eventid != key)
                continue;
            // The wide page changes the tick in the list and leaves the sending to SAVE. The
            // narrow page passes the row, as it stood before the click, to the controller's
            // toggleGrocery at once.
            if (m_wide) {
                m_ctrl->groceryEvents.update(
                    [i, on](QList<CutoGrocerymodel> &list) { list[i].isselected = on ? 1 : 0; });
            } else {
                spawn(m_ctrl->toggleGrocery(rows[i]));
            }
            // Leaving here changes the first matching row alone and avoids reading the list again
            // after it was altered.
            return;
        }
    });
    for (const auto &sub : event.subcategory) {
        auto *line = new QWidget(tile->bodyWidget());
        auto *lineColumn = new QVBoxLayout(line);
        lineColumn->setContentsMargins(0, 0, 0, 0);
        lineColumn->setSpacing(2);
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        lineColumn->addLayout(row);
        // A category without a name is left blank when the interface is in English and reads N/A
        // in the other languages.
        auto *name =
            new PlainLabel(shownName(sub->cat_eng, sub->cat_hin.toString(), sub->cat_oth.toString(),
                                     interfaceNameField() == NameField::eng ? QString() : QStringLiteral("N/A")),
                           line);
        normalTextStyle(14, color::TextBlack).applyTo(name);
        row->addWidget(name, 1);
        auto *field = new QLineEdit(sub->catperText(), line);
        selectStartingValueOnFocus(field);
        field->setObjectName(QStringLiteral("catper_%1_%2").arg(eventId, Fields::textOf(sub->catid)));
        field->setFixedWidth(70);
        field->setAlignment(Qt::AlignRight);
        // This copy of the shared pointer keeps the subcategory alive for as long as the field can
        // still write to it.
        const std::shared_ptr<GrocerySubCategory> held = sub;
        // A percentage that cannot be sent is marked, and says why under its row, until corrected.
        auto *problem = new PlainLabel(trKey(QString::fromLatin1(kPercentageProblem)), line);
        problem->setObjectName(QStringLiteral("catperProblem_%1_%2").arg(eventId, Fields::textOf(sub->catid)));
        problem->setAlignment(Qt::AlignRight);
        problem->setWordWrap(true);
        normalTextStyle(12, color::Delete).applyTo(problem);
        const auto mark = [field, problem](const QString &text) {
            const bool accepted = percentageAccepted(text);
            field->setStyleSheet(
                accepted ? QString() : QStringLiteral("QLineEdit { border: 1px solid %1; }").arg(color::Delete.name()));
            problem->setVisible(!accepted);
        };
        // Run once by hand, because a rebuilt card may start with a refused percentage that was
        // typed before.
        mark(field->text());
        // textEdited comes from the user's typing, not from setText(). The text is stored even
        // when it is refused, so the check in SAVE can find it and a rebuild shows it again.
        connect(field, &QLineEdit::textEdited, this, [held, mark](const QString &text) {
            held->catper = text;
            mark(text);
        });
        row->addWidget(field);
        auto *percent = new PlainLabel(QStringLiteral("%"), line);
        normalTextStyle(20, color::TextBlack).applyTo(percent);
        row->addWidget(percent);
        lineColumn->addWidget(problem);
        tile->body()->addWidget(line);
    }
    tile->body()->addSpacing(10);
    // m_open belongs to the page, so a card keeps its state when fillEvents() replaces it.
    if (m_open.contains(eventId))
        tile->setExpanded(true);
    connect(tile, &ExpandTile::expandedChanged, this, [this, eventId](bool open) {
        if (open)
            m_open.insert(eventId);
        else
            m_open.remove(eventId);
    });
    return tile;
}

// The page may be closed while the items load. What is needed afterwards is therefore copied into
// locals first, and no member is read after the co_await.
QCoro::Task<> GroceryEventsPage::view() {
    QPointer<GroceryEventsPage> self(this);
    auto ctrl = m_ctrl;
    const QString listid = m_listid;
    const bool wide = m_wide;
    const bool loaded = co_await ctrl->getsavedgroceryitemforlist(listid);
    // A failed load never shows another list's items as this one's.
    if (!loaded || !self)
        co_return;
    if (wide)
        Navigator::instance().push(new LsEventGroceryList(listid));
    else
        Navigator::instance().push(new EventGroceryList(listid));
}

}  // namespace zestiva
