/*
 * Shows an event's menu beside or behind the list of items to pick from, and lets the user take
 * items out, submit the menu or open the form for a new item. The menu belongs to the shared
 * CustomerController: actions change it there, and its signals make rebuildMenu() draw all cards
 * afresh, so the cards hold no state of their own. Search text, folded categories and the chosen
 * tab are kept in the editor and survive each redraw. build() must create the panes before the
 * first rebuildMenu() and refreshSubmit(). Leaving is held back by canGoBack() while picked items
 * are not yet submitted.
 */
#include "views/pages/Customer/CustoEvent/EventMenu/event_menu.h"

#include "services/request_support.h"
#include "base/json_reader.h"
#include "controllers/masters/event_controller.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "controllers/customer/customer_controller.h"
#include "controllers/masters/item_controller.h"
#include "controllers/network_status_controller.h"
#include "platform/async.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "utils/name_by_language.h"
#include "views/pages/Customer/CustoEvent/EventMenu/add_item_in_menu.h"
#include "views/pages/Customer/CustoEvent/EventMenu/menu_item_picker.h"
#include "views/themes/app_bar.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_dialogs.h"
#include "views/pages/screen_frame.h"
#include "views/widget/global_nodata.h"
#include "views/widget/global_text_field.h"
#include "views/widget/material_icon.h"
#include "views/widget/round_add_button.h"
#include "views/widget/rounded_card.h"
#include "views/widget/small_spinner.h"
#include "views/widget/plain_label.h"
#include "views/widget/tab_look.h"
#include "views/widget/tap_row.h"
#include "views/widget/unsaved_edits.h"
#include "views/widget/write_hold.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

namespace zestiva {

namespace {

// Code points of the icon font, passed to materialIconPixmap(). itemRow() takes the minus for an
// item whose in_menulist is 1 and the bin for the rest.
constexpr char16_t kBin = 0xe872;  // delete
constexpr char16_t kMinus = 0xe15b;  // remove

// Written as alpha, red, green, blue: 0xFFF3D9D8 is opaque with red F3, green D9 and blue D8. The
// style sheets take QColor::name(), which drops the alpha and gives "#f3d9d8", so a translucent
// value here would come out opaque there.
const QColor kPendingLine = QColor::fromRgba(0xFFF3D9D8);
const QColor kPendingFill = QColor::fromRgba(0xFFF8F1F0);
const QColor kSavedLine = QColor::fromRgba(0xFFC5EBC6);
const QColor kSavedFill = QColor::fromRgba(0xFFF0F7F0);
const QColor kRemoveBox = QColor::fromRgba(0xFFE57373);

// Leaves the choice among the three names to nameByLanguage() and turns its empty answer into
// "N/A", so a card or row is never without a caption for want of a name.
QString shown(const std::optional<QString> &eng, const std::optional<QString> &hin, const std::optional<QString> &oth) {
    return nameByLanguage(eng, hin, oth).value_or(QStringLiteral("N/A"));
}

// The small red square with a white sign that takes an item out of the menu.
QPushButton *removeButton(char16_t glyph, QWidget *parent) {
    auto *b = new QPushButton(parent);
    b->setFixedSize(30, 30);
    b->setCursor(Qt::PointingHandCursor);
    b->setIcon(QIcon(materialIconPixmap(glyph, 20, color::White)));
    b->setIconSize(QSize(20, 20));
    b->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; border: none; border-radius: 6px; }").arg(kRemoveBox.name()));
    return b;
}

}  // namespace

namespace menuitem {

// Only a numeric 0 gives the pending colours. A missing value, or the text "0", is no double and
// gets the saved ones.
bool pendingColours(const Items &item) { return item.onoroff.isDouble() && item.onoroff.toDouble() == 0.0; }

// The flag may arrive as a number or as text, so both 1 and " 1 " count as saved. Anything else,
// such as null, true or 0, does not. remove() chooses its way by this answer.
bool isSaved(const Items &item) {
    const QJsonValue &v = item.onoroff;
    return (v.isDouble() && v.toDouble() == 1.0) || (v.isString() && v.toString().trimmed() == QLatin1String("1"));
}

// In the menu but not saved yet. canGoBack() asks its question when it finds at least one such
// item.
bool isPending(const Items &item) { return item.in_menulist == 1 && !isSaved(item); }

}  // namespace menuitem

// Both screens share this constructor: `wide` fixes the layout for the life of the editor, and
// `routeName` becomes the object name. The controllers are fetched here, before build(), which
// reads all of them.
EventMenuEditor::EventMenuEditor(bool wide, const QString &routeName, QString eventId_, QString customerId_,
                                 QString eventNameEng_, QString eventNameHin_, QString eventNameOth_,
                                 QString customerNameEng_, QString customerNameHin_, QString customerNameOth_,
                                 QWidget *parent)
    : Page(parent),
      eventId(std::move(eventId_)),
      customerId(std::move(customerId_)),
      eventNameEng(std::move(eventNameEng_)),
      eventNameHin(std::move(eventNameHin_)),
      eventNameOth(std::move(eventNameOth_)),
      customerNameEng(std::move(customerNameEng_)),
      customerNameHin(std::move(customerNameHin_)),
      customerNameOth(std::move(customerNameOth_)),
      m_wide(wide) {
    setObjectName(routeName);
    // The event names: a controller made here loads their list.
    Registry::put<EventController>();
    m_items = Registry::put<ItemController>();
    m_customers = Registry::put<CustomerController>();
    m_network = Registry::put<NetworkStatusController>();
}

// The English title has a space before the bracket, the others have none: "Wedding (Asha)", but
// "शादी(आशा)". An empty language code counts as English, and a code that is none of the three
// gives an empty title.
QString EventMenuEditor::titleText() const {
    QString code = Translator::instance().languageCode();
    if (code.isEmpty())
        code = QStringLiteral("en");
    if (code == QLatin1String("en"))
        return eventNameEng + QStringLiteral(" (") + customerNameEng + QLatin1Char(')');
    if (code == QLatin1String("hi"))
        return eventNameHin + QLatin1Char('(') + customerNameHin + QLatin1Char(')');
    if (code == Session::thirdLanguage())
        return eventNameOth + QLatin1Char('(') + customerNameOth + QLatin1Char(')');
    return QString();
}

void EventMenuEditor::build() {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color::Bg);
    setPalette(pal);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    QList<QWidget *> actions;
    if (m_wide) {
        m_addItem = globalappbtn(
            trKey(QStringLiteral("ADD ITEM")), color::Submit, [this] { openAddItem(); }, ButtonSize{40, 130},
            boldTextStyle(15, color::White));
        m_addItem->setObjectName(QStringLiteral("addItemButton"));
        auto *spin = new SmallSpinner(m_addItem);
        spin->setObjectName(QStringLiteral("addItemSpinner"));
        // While a submit runs, the spinner takes the place of the text. It stands in no layout, so
        // it is centred by hand in the button of 130 by 40: a spinner 20 pixels square goes to x =
        // 55, y = 10. The figures must follow the ButtonSize above.
        auto follow = [this, spin] {
            const bool busy = m_customers->isSubmitting();
            m_addItem->setText(busy ? QString() : trKey(QStringLiteral("ADD ITEM")));
            spin->setVisible(busy);
            spin->move((130 - spin->width()) / 2, (40 - spin->height()) / 2);
        };
        connect(&m_customers->isSubmitting, &RxNotifier::changed, m_addItem, follow);
        follow();
        auto *pad = new QWidget;
        auto *padRow = new QHBoxLayout(pad);
        padRow->setContentsMargins(0, 0, 12, 0);
        padRow->addWidget(m_addItem);
        actions.append(pad);
    }
    AppBar *bar = appBar(color::Bg, this, actions, titleText());
    // The lookup is used without a test, so the bar has to contain a label with this object name.
    // The tooltip repeats the title for when the bar has no room for all of it.
    bar->findChild<QLabel *>(QStringLiteral("appBarTitle"))->setToolTip(plainToolTip(titleText()));
    column->addWidget(bar);

    // The picker works on the same controllers as the editor. That is how a pick reaches the menu
    // pane: through the shared menu and its signal, with no direct call between the two.
    m_picker = new MenuItemPicker(m_wide, m_customers, m_items, m_network, eventId);
    QWidget *menuPane = buildMenuPane();
    if (m_wide) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(10, 4, 10, 10);
        row->setSpacing(10);
        // Both panes get the same card and the same stretch of 1, so they share the width equally,
        // the picker on the left and the menu on the right.
        for (QWidget *pane : {static_cast<QWidget *>(m_picker.data()), menuPane}) {
            auto *frame = new RoundedCard(12, color::White);
            frame->setShadow(RoundedCard::softShadow());
            auto *inner = new QVBoxLayout(frame);
            const int m = RoundedCard::kShadowRoom;
            inner->setContentsMargins(m + 6, m + 6, m + 6, m + 6);
            inner->addWidget(pane);
            row->addWidget(frame, 1);
        }
        column->addLayout(row, 1);
    } else {
        // The tabs and the pages of m_stack must be added in the same order, Menu at 0 and Items
        // at 1, because the tab's index is used directly as the page's index.
        m_tabs = new QTabBar;
        m_tabs->setObjectName(QStringLiteral("menuTabs"));
        m_tabs->addTab(trKey(QStringLiteral("Menu")));
        m_tabs->addTab(trKey(QStringLiteral("Items")));
        m_tabs->setExpanding(true);
        applyTabLook(m_tabs);
        column->addWidget(m_tabs);
        m_stack = new QStackedWidget;
        auto wrap = [](QWidget *pane) {
            auto *w = new QWidget;
            auto *l = new QVBoxLayout(w);
            l->setContentsMargins(10, 6, 10, 10);
            l->addWidget(pane);
            return w;
        };
        m_stack->addWidget(wrap(menuPane));
        // The "+" of the items tab lies in the tab's own foot, so it shows only with the items
        // and covers none of their rows.
        QWidget *items = wrap(m_picker);
        m_plus = roundAddButton(QStringLiteral("addItemFab"), trKey(QStringLiteral("Add Item")), items);
        connect(m_plus, &QToolButton::clicked, this, [this] { openAddItem(); });
        // The cast holds because wrap() gives each page a QVBoxLayout, which is a QBoxLayout.
        addRoundButtonFoot(static_cast<QBoxLayout *>(items->layout()), m_plus);
        m_stack->addWidget(items);
        column->addWidget(m_stack, 1);
        // Restores the tab chosen before a rebuild. The connection is made only afterwards:
        // QTabBar reports a change to 0 when its first tab is added, and a link made earlier would
        // overwrite the stored tab with that.
        m_tabs->setCurrentIndex(m_selectedTab());
        m_stack->setCurrentIndex(m_selectedTab());
        // A press goes to the child under the pointer, not to the stack, so a filter on the stack
        // alone would miss it; the application sees them all. Installing the same filter again on
        // a rebuild does not double it, as Qt then only moves it to the front.
        qApp->installEventFilter(this);
        connect(m_tabs, &QTabBar::currentChanged, this, [this](int i) {
            m_stack->setCurrentIndex(i);
            m_selectedTab = i;
        });
    }
    // The first fill, for a menu that may already be loaded. It has to come after buildMenuPane(),
    // which makes the column and the button these two calls work on; later changes arrive through
    // the connections below.
    rebuildMenu();
    refreshSubmit();
    // Tied to the pane, so a rebuild of the screen (a change of language) leaves no old link.
    connect(&m_customers->menulist, &RxNotifier::changed, menuPane, [this] {
        rebuildMenu();
        refreshSubmit();
    });
    // Neither a lost connection nor a failed load needs to change the menu itself, so each has its
    // own link to the redraw. The submit state is left alone here.
    connect(&m_network->isConnected, &RxNotifier::changed, menuPane, [this] { rebuildMenu(); });
    connect(&m_customers->menulistLoad, &RxNotifier::changed, menuPane, [this] { rebuildMenu(); });
    addRefreshKey(this, [this] { reloadMenu(); });
    WriteOutcome::instance().addListReload(this, [this] { reloadMenu(); });
}

void EventMenuEditor::reloadMenu() {
    // The picks not submitted stay in the menu; the picker's marks follow the menu as read.
    spawn(m_customers->getmenulist(eventId, true));
    // The items load again only after a failed load: a reload would drop the search.
    if (m_customers->categoriesEventId() == eventId && m_customers->menuCategoriesLoad.hasFailed())
        spawn(m_customers->getItemsbymenulist(eventId));
}

// Makes the fixed frame of the menu side: search field, scroll area and submit button. The column
// inside stays empty until rebuildMenu() fills it, so typing in the search redraws the cards but
// leaves the field and its cursor alone.
QWidget *EventMenuEditor::buildMenuPane() {
    auto *pane = new QWidget;
    pane->setObjectName(QStringLiteral("menuPane"));
    auto *col = new QVBoxLayout(pane);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    if (m_wide) {
        auto *heading = new PlainLabel(trKey(QStringLiteral("Menu")));
        heading->setObjectName(QStringLiteral("menuHeading"));
        boldTextStyle(18, color::TextBlack).applyTo(heading);
        col->addWidget(heading);
    }
    TextFieldOptions searchOptions;
    searchOptions.onChanged = [this](const QString &) { rebuildMenu(); };
    // The press action empties the text and redraws by itself, so the full menu comes back whether
    // or not onChanged reports a change made in code.
    searchOptions.onPressed = [this] {
        m_search = QString();
        rebuildMenu();
    };
    GlobalTextField *search =
        globalTextFormField(m_search, trKey(QStringLiteral("Search here (અહીં શોધો)")), QString(), searchOptions);
    search->setObjectName(QStringLiteral("menuSearch"));
    col->addWidget(search);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("menuScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The area, its viewport and the widget inside must all go unfilled; any one of them painting
    // its own background would hide the colour behind the cards.
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    m_menuArea = new QWidget;
    m_menuArea->setAutoFillBackground(false);
    m_menuColumn = new QVBoxLayout(m_menuArea);
    m_menuColumn->setContentsMargins(2, 2, 2, 2);
    m_menuColumn->setSpacing(8);
    scroll->setWidget(m_menuArea);
    m_menuArea->setAutoFillBackground(false);  // setWidget() turned it on
    col->addWidget(scroll, 1);

    m_submit = globalappbtn(
        trKey(QStringLiteral("SUBMIT")), color::Submit, [this] { submit(); }, ButtonSize{45, {}},
        boldTextStyle(16, color::White));
    m_submit->setObjectName(QStringLiteral("submitMenu"));
    m_submit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A child of the button but in no layout; refreshSubmit() finds it by its object name, shows
    // it and centres it.
    auto *spin = new SmallSpinner(m_submit);
    spin->setObjectName(QStringLiteral("submitSpinner"));
    spin->hide();
    col->addWidget(m_submit);
    connect(&m_customers->isSubmitting, &RxNotifier::changed, m_submit, [this] { refreshSubmit(); });
    return pane;
}

// Brings the button's text, spinner and usability in line with the controller. It runs on a change
// of the menu, at the start and end of a submit, and on each resize, because the spinner's place
// is worked out from the button's present size.
void EventMenuEditor::refreshSubmit() {
    // resizeEvent() comes here too, so there may be no button to update.
    if (!m_submit)
        return;
    const bool busy = m_customers->isSubmitting();
    m_submit->setText(busy ? QString() : trKey(QStringLiteral("SUBMIT")));
    if (auto *spin = m_submit->findChild<SmallSpinner *>(QStringLiteral("submitSpinner"))) {
        spin->setVisible(busy);
        spin->move((m_submit->width() - spin->width()) / 2, (m_submit->height() - spin->height()) / 2);
    }
    // The menu shown is this event's only once its load succeeded.
    setSendable(m_submit, m_customers->menulistLoaded(eventId));
}

// Shows exactly one of four things, tested in this order: the lost connection, the failed load,
// the empty menu, the cards. The connection comes first, so going offline hides even a loaded
// menu; the controller keeps its list, and the redraw on reconnecting brings the cards back.
void EventMenuEditor::rebuildMenu() {
    if (!m_menuColumn)
        return;
    // takeAt() hands over the layout item but not its widget, so both are disposed of. The widget
    // goes by deleteLater() because a tap on a category header calls this very function: an
    // immediate delete would destroy the header while its own callback is still running. The
    // closing stretch has no widget.
    while (QLayoutItem *item = m_menuColumn->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    if (!m_network->isConnected()) {
        auto *lost = new InternetLost;
        lost->setObjectName(QStringLiteral("menuInternetLost"));
        m_menuColumn->addWidget(lost, 1);
        return;
    }
    // A failed load says why where the menu stands, with the way to load it again.
    if (m_customers->menulistEventId() == eventId && m_customers->menulistLoad.hasFailed()) {
        auto *failed = new ListLoadFailed(
            m_customers->menulistLoad.failureText(),
            [self = QPointer(this)] {
                if (self)
                    self->reloadMenu();
            },
            color::White);
        failed->setObjectName(QStringLiteral("menuLoadFailed"));
        m_menuColumn->addWidget(failed, 1);
        return;
    }
    const QList<Menulist> &menu = m_customers->menulist();
    if (menu.isEmpty()) {
        auto *none = new GlobalNodata(color::White);
        none->setObjectName(QStringLiteral("menuNodata"));
        m_menuColumn->addWidget(none, 1);
        return;
    }
    // categoryCard() returns null for a category the search leaves empty, and it is passed over.
    // If none is left, the pane stays blank; the "no data" sign is for a menu that is itself
    // empty.
    for (const Menulist &entry : menu)
        if (QWidget *card = categoryCard(entry))
            m_menuColumn->addWidget(card);
    // Takes up the height left over, so a few cards stay together at the top.
    m_menuColumn->addStretch(1);
}

QWidget *EventMenuEditor::categoryCard(const Menulist &entry) {
    // The search narrows the menu to the items whose name holds the text (any of the three).
    const QString q = m_search().trimmed().toLower();
    // The rows are gathered before any widget is made, so a category can be dropped without having
    // to destroy a half-built card. Searching "dal" in a category of "Dal Fry" and "Paneer" keeps
    // the first; an empty search keeps every item that is not null.
    QList<ItemsRef> rows;
    if (entry.items)
        for (const ItemsRef &item : *entry.items) {
            if (!item)
                continue;
            if (!q.isEmpty() && !item->name_eng.value_or(QString()).toLower().contains(q) &&
                !item->name_hin.value_or(QString()).toLower().contains(q) &&
                !item->name_oth.value_or(QString()).toLower().contains(q))
                continue;
            rows.append(item);
        }
    // Only a search hides a category. Without one, a category with no items still shows its
    // header.
    if (!q.isEmpty() && rows.isEmpty())
        return nullptr;

    auto *card = new RoundedCard(10, color::White);
    card->setObjectName(QStringLiteral("menuCategory_%1").arg(json::idText(entry.catid, QStringLiteral("null"))));
    card->setShadow(std::nullopt);
    card->setLine(color::border, 1);
    // With Maximum, the height the content asks for is also the limit, so the card does not
    // stretch when the pane is taller than the menu.
    card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *col = new QVBoxLayout(card);
    const int m = RoundedCard::kShadowRoom;
    col->setContentsMargins(m + 4, m, m + 4, m);
    col->setSpacing(6);

    // Categories without an id all share the key -1 and so fold and unfold together.
    const qint64 key = entry.catid.value_or(-1);
    // The fold is kept in the editor and followed by a redraw, since the card itself does not
    // outlive the tap. The callback holds the key by value; `entry` is a reference into the
    // controller's list, which may have been replaced by then.
    auto *header = new TapRow([this, key] {
        if (m_folded.contains(key))
            m_folded.remove(key);
        else
            m_folded.insert(key);
        rebuildMenu();
    });
    header->setObjectName(QStringLiteral("menuCategoryHeader"));
    auto *hrow = new QHBoxLayout(header);
    hrow->setContentsMargins(4, 2, 4, 2);
    auto *name = new PlainLabel(shown(entry.cat_eng, entry.cat_hin, entry.cat_oth));
    name->setObjectName(QStringLiteral("menuCategoryName"));
    boldTextStyle(16, color::TextBlack).applyTo(name);
    hrow->addWidget(name, 1);
    hrow->addWidget(new MaterialIconLabel(mi::expand_more, 24, color::TextGrey));
    col->addWidget(header);
    // A folded card ends after its header, also during a search: the category shows that it has
    // matches, but they appear only once it is unfolded.
    if (m_folded.contains(key))
        return card;
    if (!entry.items)
        return card;
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: #E6E7EE;"));
    col->addWidget(line);
    for (const ItemsRef &item : rows)
        col->addWidget(itemRow(item, card));
    return card;
}

// The colours and the sign come from different fields: onoroff chooses pending or saved colours,
// in_menulist chooses minus or bin. The object name uses itemid and falls back to id when that is
// missing.
QWidget *EventMenuEditor::itemRow(const ItemsRef &item, QWidget *parent) {
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("menuItem_%1")
                           .arg(json::idText(item->itemid ? item->itemid : item->id, QStringLiteral("null"))));
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    const bool pending = menuitem::pendingColours(*item);
    auto *name = new PlainLabel(shown(item->name_eng, item->name_hin, item->name_oth), row);
    name->setObjectName(QStringLiteral("menuItemName"));
    // The state is also set as properties here and on the button, where it can be read without
    // comparing colours or icons.
    name->setProperty("pending", pending);
    name->setWordWrap(true);
    name->setMinimumHeight(36);
    name->setStyleSheet(
        QStringLiteral("QLabel { background: %1; border: 1px solid %2; border-radius: 8px;"
                       " padding: 6px 10px; color: #0D0D0D; }")
            .arg((pending ? kPendingFill : kSavedFill).name(), (pending ? kPendingLine : kSavedLine).name()));
    normalTextStyle(15, color::TextBlack).applyTo(name);
    h->addWidget(name, 1);
    const bool inMenu = item->in_menulist == 1;
    QPushButton *remove = removeButton(inMenu ? kMinus : kBin, row);
    remove->setObjectName(QStringLiteral("removeItem"));
    remove->setProperty("sign", inMenu ? QStringLiteral("minus") : QStringLiteral("bin"));
    // The item itself is captured, not its position, because the row may be gone and the menu
    // reordered before the question is answered.
    connect(remove, &QPushButton::clicked, this, [this, item] { askRemove(item); });
    h->addWidget(remove, 0, Qt::AlignVCenter);
    return row;
}

// The editor may be closed while the question is open, so the answer goes through a guarded
// pointer and does nothing once the editor is gone.
void EventMenuEditor::askRemove(const ItemsRef &item) {
    QPointer<EventMenuEditor> self(this);
    confirmDialog(
        [self, item] {
            if (self)
                self->remove(item);
        },
        trKey(QStringLiteral("Are you sure for delete this item?")));
}

void EventMenuEditor::remove(const ItemsRef &item) {
    // The positions are those of the item now: the menu may have been loaded again while the
    // question was open. An item no longer in the menu changes nothing.
    const QList<Menulist> &menu = m_customers->menulist();
    for (qsizetype c = 0; c < menu.size(); ++c) {
        if (!menu.at(c).items)
            continue;
        const qsizetype i = menu.at(c).items->indexOf(item);
        if (i < 0)
            continue;
        // A saved item goes through the asynchronous delete with its menuid, or a JSON null if it
        // has none. One that was only picked is just dropped from the controller's list.
        if (menuitem::isSaved(*item))
            spawn(m_customers->deletemenuitem(item->menuid ? QJsonValue(*item->menuid) : QJsonValue(), eventId, int(c),
                                              int(i)));
        else
            m_customers->removeItem(int(c), int(i));
        // Leaves at once: the list may just have changed, so the loop must not go on with its old
        // positions. The item is taken out at its first place only.
        return;
    }
}

// There is no picker before build() has run, as it is made there.
MenuItemPicker *EventMenuEditor::picker() const { return m_picker; }

void EventMenuEditor::submit() {
    // The button is already held back in this state, but the question on leaving calls submit() as
    // well. Without the test, a menu that was not loaded for this event could be sent under its
    // id.
    if (!m_customers->menulistLoaded(eventId))
        return;
    spawn(m_customers->additemsinmenu(eventId, customerId));
}

void EventMenuEditor::openAddItem() {
    // The form opens on the shared item controller and shows whatever it holds, so what is left
    // from an earlier entry is cleared before the page is made.
    m_items->clear();
    m_customers->clear();
    Navigator::instance().push(new AddItemInMenu());
}

// Looks through the whole menu, not only the rows the search lets through, so a pending item that
// is filtered out still holds the screen. False means that the question has been opened and will
// decide; an empty menu lets the user go at once.
bool EventMenuEditor::canGoBack() {
    if (m_leaving)
        return true;
    for (const Menulist &entry : m_customers->menulist())
        if (entry.items)
            for (const ItemsRef &item : *entry.items)
                if (item && menuitem::isPending(*item)) {
                    showBackQuestion();
                    return false;
                }
    return true;
}

void EventMenuEditor::showBackQuestion() {
    QPointer<EventMenuEditor> self(this);
    leaveQuestion(
        trKey(QStringLiteral("Do you want to submit new added item to your menu list?")),
        [self] {
            if (self)
                self->submit();
        },
        [self] {
            if (!self)
                return;
            // Set before the removal, so that canGoBack() lets the screen go and does not ask a
            // second time about items the user has chosen to leave.
            self->m_leaving = true;
            Navigator::instance().remove(self);
        });
}

// Turns a sideways drag over the pages into a change of tab. Every path ends in
// Page::eventFilter(), so the swipe only watches, and the buttons and rows below still get their
// clicks. Without tabs, as in the wide layout, there is nothing to do.
bool EventMenuEditor::eventFilter(QObject *watched, QEvent *event) {
    if (!m_stack || !m_tabs ||
        (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease))
        return Page::eventFilter(watched, event);
    // A filter on the application also sees events for objects that are not widgets, such as
    // windows, and for other screens and dialogs. Only the stack and what lies in it count.
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || !(w == m_stack || m_stack->isAncestorOf(w)))
        return Page::eventFilter(watched, event);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return Page::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        // Global coordinates, because press and release may be reported to different widgets, each
        // with its own origin.
        m_swipeFrom = mouse->globalPosition().toPoint();
        m_swiping = true;
    } else if (m_swiping) {
        // Cleared at the first release. Qt passes an unhandled mouse event on to the parent
        // widgets, and the filter sees it again for each, so one swipe could otherwise move more
        // than one tab.
        m_swiping = false;
        const QPoint d = mouse->globalPosition().toPoint() - m_swipeFrom;
        // A clear sideways move: to the left shows the next tab, to the right the one before.
        if (std::abs(d.x()) >= 80 && std::abs(d.x()) > 2 * std::abs(d.y())) {
            // From tab 0, a move of (-100, 30) passes, as 100 is at least 80 and more than 60, and
            // leads to tab 1. A move of (-100, 60) fails, as 100 is not more than 120, and counts
            // as scrolling. The clamp keeps a swipe past the first or last tab where it is.
            const int next = std::clamp(m_tabs->currentIndex() + (d.x() < 0 ? 1 : -1), 0, m_tabs->count() - 1);
            m_tabs->setCurrentIndex(next);
        }
    }
    return Page::eventFilter(watched, event);
}

void EventMenuEditor::resizeEvent(QResizeEvent *event) {
    Page::resizeEvent(event);
    // The submit button may have a new width now, and its spinner has to be centred again.
    refreshSubmit();
}

// The narrow form: menu and items on two tabs that can be swiped, with the round button for a new
// item on the items page.
EventMenu::EventMenu(QString eventId, QString customerId, QString eventNameEng, QString eventNameHin,
                     QString eventNameOth, QString customerNameEng, QString customerNameHin, QString customerNameOth,
                     QWidget *parent)
    : EventMenuEditor(false, QStringLiteral("EventMenu"), std::move(eventId), std::move(customerId),
                      std::move(eventNameEng), std::move(eventNameHin), std::move(eventNameOth),
                      std::move(customerNameEng), std::move(customerNameHin), std::move(customerNameOth), parent) {}

// The wide form: both panes side by side, with the button for a new item in the app bar and a
// heading over the menu in place of the tab.
LsEventMenu::LsEventMenu(QString eventId, QString customerId, QString eventNameEng, QString eventNameHin,
                         QString eventNameOth, QString customerNameEng, QString customerNameHin,
                         QString customerNameOth, QWidget *parent)
    : EventMenuEditor(true, QStringLiteral("LsEventMenu"), std::move(eventId), std::move(customerId),
                      std::move(eventNameEng), std::move(eventNameHin), std::move(eventNameOth),
                      std::move(customerNameEng), std::move(customerNameHin), std::move(customerNameOth), parent) {}

}  // namespace zestiva
