/*
 * Draws the pane from which items are picked into an event's menu: foldable category cards whose
 * rows add an item, show its details or lead to its edit form. The categories come from the shared
 * customer controller, and searching narrows the controller's `menuCategories`, starting in the
 * wide layout from its full `allMenuCategories`. Changes to that list, its load state, the
 * submitting flag or the connection queue one `rebuild()`, while folding a category calls it
 * directly. `rebuild()` shows either one state widget or the cards, and it keeps a card whose
 * `cardContent()` text is unchanged. Items are sorted inside the controller's own lists, so the
 * positions `pick()` passes on match what is drawn.
 */
#include "views/pages/Customer/CustoEvent/EventMenu/menu_item_picker.h"

#include "Language/otherlanguage.h"
#include "consts/color.h"
#include "consts/decoration.h"
#include "controllers/customer/customer_controller.h"
#include "controllers/masters/item_controller.h"
#include "controllers/network_status_controller.h"
#include "platform/async.h"
#include "platform/navigator.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "services/api_service.h"
#include "utils/name_by_language.h"
#include "views/pages/Item/item_form.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_dialogs.h"
#include "views/widget/global_nodata.h"
#include "views/widget/global_text_field.h"
#include "views/widget/glyph_button.h"
#include "views/widget/material_icon.h"
#include "views/widget/remote_picture.h"
#include "views/widget/rounded_card.h"
#include "views/widget/small_spinner.h"
#include "platform/notices.h"
#include "views/widget/plain_label.h"
#include "views/widget/tap_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace zestiva {

namespace {

constexpr char16_t kEye = 0xe8f4;  // visibility
constexpr char16_t kPlus = 0xe145;  // add

// The lower-cased name of `item` in the shown language (`field`, read once per pass).
QString lowerName(const ItemsRef &item, NameField field) {
    // A null entry gives the same empty key as an item without a name in this language, so both
    // sort ahead of the named items.
    if (!item)
        return QString();
    const std::optional<QString> &name = field == NameField::hin   ? item->name_hin
                                         : field == NameField::oth ? item->name_oth
                                                                   : item->name_eng;
    return name.value_or(QString()).toLower();
}

// Looks in all three names whatever language is shown, so a query typed in English still finds an
// item while the interface is in Hindi. An unset name counts as empty text.
bool nameHas(const Items &item, const QString &q) {
    return item.name_eng.value_or(QString()).contains(q, Qt::CaseInsensitive) ||
           item.name_hin.value_or(QString()).contains(q, Qt::CaseInsensitive) ||
           item.name_oth.value_or(QString()).contains(q, Qt::CaseInsensitive);
}

// Only a strict step down counts as unsorted: "apple", "apple", "bread" passes, "bread", "apple"
// does not. It must compare the same way as `sortByName()`, otherwise a list just sorted could be
// reported unsorted and be sorted again on each rebuild.
bool sortedByName(const QList<ItemsRef> &items, NameField field) {
    QString previous;
    for (qsizetype i = 0; i < items.size(); ++i) {
        QString name = lowerName(items.at(i), field);
        if (i > 0 && name < previous)
            return false;
        previous = std::move(name);
    }
    return true;
}

void sortByName(QList<ItemsRef> &items, NameField field) {
    // The lower-cased keys are made once per item here, not again in each comparison of the sort.
    QList<QPair<QString, ItemsRef>> keyed;
    keyed.reserve(items.size());
    for (const ItemsRef &item : items)
        keyed.append({lowerName(item, field), item});
    // The stable sort keeps items of equal name in the order they had, so rows with the same name
    // do not change places between rebuilds.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (qsizetype i = 0; i < items.size(); ++i)
        items[i] = keyed.at(i).second;
}

// A 30-pixel round button: a 20-pixel symbol on a disc.
GlyphButton *discButton(char16_t glyph, const QColor &fg, const QColor &bg, QWidget *parent) {
    auto *b = new GlyphButton(glyph, fg, 20, GlyphButton::Disc{bg}, parent);
    b->setFixedSize(30, 30);
    return b;
}

// The ingredients line of the details dialog by the interface language.
QString ingredientsLine(const Items &item) {
    QString code = Translator::instance().languageCode();
    // An empty language code is treated as English. The third language's text is used only when
    // the code equals the session's third language and is not "en"; a code that matches nothing
    // falls through to the English line. "N/A" stands for an unset value only, an empty one is
    // shown empty.
    if (code.isEmpty())
        code = QStringLiteral("en");
    const auto value = [](const std::optional<QString> &v) { return v.value_or(QStringLiteral("N/A")); };
    if (code == QLatin1String("hi"))
        return QStringLiteral("सामग्री : ") + value(item.ing_hin);
    if (code != QLatin1String("en") && code == Session::thirdLanguage())
        return Otherlanguage::getText(QStringLiteral("Ingredients"), Session::language()) + QStringLiteral(" : ") +
               value(item.ing_oth);
    return QStringLiteral("Ingredients : ") + value(item.ing_eng);
}

// Loads the item into the item controller, then opens its form: the form edits what the
// controller holds, so it opens only over this item.
QCoro::Task<> openItemForm(std::shared_ptr<ItemController> items, QString itemId, QString category, QString nameEng,
                           QString nameOth, QString nameHin, bool wide) {
    // The parameters are taken by value because the coroutine goes on after its caller has
    // returned: the copies live in the coroutine's frame across the wait, where references could
    // dangle. Nothing of the picker is used here, so it may be closed while the item loads.
    const bool loaded = co_await items->getsingleitem(itemId, category);
    if (!loaded)
        co_return;  // the load said why
    Navigator::instance().push(new itemForm(category, itemId, nameEng, nameOth, nameHin, wide));
}

}  // namespace

QString pickerName(const std::optional<QString> &eng, const std::optional<QString> &hin,
                   const std::optional<QString> &oth) {
    return nameByLanguage(eng, hin, oth).value_or(QStringLiteral("N/A"));
}

// Keeps or drops a category as a whole, judged by its first item in shown order. With "Bread" and
// "Apple" in one category, Apple comes first: "app" keeps the category with both items, "bre"
// drops it. Categories without items are left out of the results of any query, but an empty query
// returns the list untouched.
QList<Categorytwo> wideSearch(const QList<Categorytwo> &all, const QString &query) {
    if (query.isEmpty())
        return all;
    const QString q = query.toLower();
    const NameField field = interfaceNameField();
    QList<Categorytwo> shown;
    for (const Categorytwo &category : all) {
        if (!category.items || category.items->isEmpty())
            continue;
        // The first item as the pane lists it (sorted by the shown name).
        const ItemsRef *first = &category.items->first();
        QString firstName = lowerName(*first, field);
        for (const ItemsRef &item : *category.items) {
            const QString n = lowerName(item, field);
            // The strict comparison keeps the earlier of two equal names, as the stable sort of
            // `sortByName()` does, so the item tested here is the one that ends up first in the
            // pane.
            if (n < firstName) {
                first = &item;
                firstName = n;
            }
        }
        // A null entry has an empty name and can therefore win as first, so it is checked before
        // it is dereferenced.
        if (*first && nameHas(**first, q))
            shown.append(category);
    }
    return shown;
}

MenuItemPicker::MenuItemPicker(bool wide, std::shared_ptr<CustomerController> customers,
                               std::shared_ptr<ItemController> items, std::shared_ptr<NetworkStatusController> network,
                               QString eventId, QWidget *parent)
    : QWidget(parent),
      m_wide(wide),
      m_customers(std::move(customers)),
      m_items(std::move(items)),
      m_network(std::move(network)),
      m_eventId(std::move(eventId)) {
    setObjectName(QStringLiteral("itemsPane"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    if (m_wide) {
        auto *heading = new PlainLabel(trKey(QStringLiteral("Items")));
        heading->setObjectName(QStringLiteral("itemsHeading"));
        boldTextStyle(18, color::TextBlack).applyTo(heading);
        col->addWidget(heading);
    }
    TextFieldOptions options;
    options.onChanged = [this](const QString &text) { search(text); };
    options.onPressed = [this] { clearSearch(); };
    // The search text is held by the shared controller, not by the picker, which is why
    // `clearSearch()` empties it there.
    GlobalTextField *field = globalTextFormField(m_customers->menuSearch,
                                                 trKey(QStringLiteral("Search here (અહીં શોધો)")), QString(), options);
    field->setObjectName(QStringLiteral("itemSearch"));
    col->addWidget(field);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("itemsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    auto *area = new QWidget;
    // The layout is set on the area before `setWidget()`, as QScrollArea requires for its content
    // to be sized and shown.
    m_column = new QVBoxLayout(area);
    m_column->setContentsMargins(2, 2, 2, 2);
    m_column->setSpacing(6);
    scroll->setWidget(area);
    area->setAutoFillBackground(false);  // setWidget() turned it on
    col->addWidget(scroll, 1);

    // Changes that come together (a pick refreshes both lists) are drawn once.
    auto queue = [this] {
        if (m_rebuildQueued)
            return;
        m_rebuildQueued = true;
        // The zero timer runs once control is back in the event loop, after the handler that made
        // the changes. With the picker as its context, it is dropped if the picker is destroyed
        // first.
        QTimer::singleShot(0, this, [this] {
            // Cleared before the drawing, so a change signalled during `rebuild()` queues another
            // pass and is not lost.
            m_rebuildQueued = false;
            rebuild();
        });
    };
    connect(&m_customers->menuCategories, &RxNotifier::changed, this, queue);
    connect(&m_customers->isSubmitting, &RxNotifier::changed, this, queue);
    connect(&m_network->isConnected, &RxNotifier::changed, this, queue);
    connect(&m_customers->menuCategoriesLoad, &RxNotifier::changed, this, queue);
    // The first drawing is done directly, since the connections above report only later changes.
    rebuild();
}

// The wide search starts from the full list at each keystroke, not from the previous results, so
// deleting a letter brings categories back. Empty text puts the full list back in both layouts.
void MenuItemPicker::search(const QString &text) {
    if (text.isEmpty())
        m_customers->menuCategories.assignAll(m_customers->allMenuCategories());
    else if (m_wide)
        m_customers->menuCategories.assignAll(wideSearch(m_customers->allMenuCategories(), text));
    else
        m_customers->filterCategories(text);
    // The list's change draws the pane again (once, when the keystroke's work is done).
}

void MenuItemPicker::clearSearch() {
    m_customers->menuSearch = QString();
    m_customers->menuCategories.assignAll(m_customers->allMenuCategories());
}

void MenuItemPicker::toggleCategory(qint64 categoryId) {
    if (m_open.contains(categoryId))
        m_open.remove(categoryId);
    else
        m_open.insert(categoryId);
    // The set of open categories has no change signal, so the redraw is asked for here. Only the
    // toggled card is built anew, because the fold mark is part of its `cardContent()`. Categories
    // without an id share the key -1 and fold together.
    rebuild();
}

// Brings the items of each category into the order of the shown names and returns whether anything
// had to be sorted. Only the shown list is tested, and when it is in order already neither list is
// touched.
bool MenuItemPicker::sortShown() {
    const NameField field = interfaceNameField();
    bool sorted = true;
    for (const Categorytwo &c : m_customers->menuCategories())
        if (c.items && !sortedByName(*c.items, field)) {
            sorted = false;
            break;
        }
    if (sorted)
        return false;
    // Sorted in place without telling the listeners: nothing else changes. The full list is put
    // in the same order, so the results of later searches come sorted already.
    const auto sortAll = [field](QList<Categorytwo> &list) {
        for (Categorytwo &c : list)
            if (c.items && !sortedByName(*c.items, field))
                sortByName(*c.items, field);
    };
    // The blockers keep both lists' change signals from going out while they are updated.
    // Otherwise sorting, which runs inside `rebuild()`, could queue a further rebuild for an order
    // that is about to be drawn anyway.
    const QSignalBlocker quiet(&m_customers->menuCategories);
    const QSignalBlocker quietAll(&m_customers->allMenuCategories);
    m_customers->menuCategories.update(sortAll);
    m_customers->allMenuCategories.update(sortAll);
    return true;
}

// Builds the text by which `rebuild()` decides whether a card can stay. A folded category "Sweets"
// gives "Sweets" and a line "-"; opened, it gives "Sweets", "+" and one line per item with the
// record's address, its id, its `in_menulist` and its name. Whatever else a card comes to show
// must be added here, or a change to it would leave the old card standing. Items count only while
// the category is open, so changes to them do not redraw a folded card.
QString MenuItemPicker::cardContent(const Categorytwo &category) const {
    const qint64 id = category.id.value_or(-1);
    QString drawn = pickerName(category.cat_eng, category.cat_hin, category.cat_oth);
    const bool open = m_open.contains(id);
    drawn += open ? QStringLiteral("\n+") : QStringLiteral("\n-");
    if (open && category.items)
        for (const ItemsRef &item : *category.items)
            if (item)
                // The record itself too: the rows' buttons act on the record they were made for.
                drawn += QLatin1Char('\n') + QString::number(quintptr(item.get()), 16) + QLatin1Char(' ') +
                         QString::number(item->id.value_or(-1)) + QLatin1Char(' ') +
                         QString::number(item->in_menulist.value_or(0)) + QLatin1Char(' ') +
                         pickerName(item->name_eng, item->name_hin, item->name_oth);
    return drawn;
}

void MenuItemPicker::rebuild() {
    if (!m_column)
        return;
    // The column is emptied without deleting the cards: the search below shows again those it
    // finds unchanged.
    while (QLayoutItem *item = m_column->takeAt(0))
        delete item;
    for (const QPointer<QWidget> &loose : std::as_const(m_loose))
        if (loose) {
            loose->hide();
            loose->deleteLater();
        }
    m_loose.clear();
    if (m_state) {
        m_state->hide();
        m_state->deleteLater();
    }
    // Cards taken out of the layout are still children of the area and would stay visible beside
    // the state widget, so they are hidden. They are not deleted, so they can return unchanged
    // once the state is over.
    const auto hideAll = [this] {
        for (const CachedCard &cached : std::as_const(m_cards))
            if (cached.card)
                cached.card->hide();
    };
    // The states are tested in order of precedence and the first that holds is drawn alone: a
    // submit running while the connection is lost shows the spinner, not the lost-connection
    // notice.
    if (m_customers->isSubmitting()) {
        hideAll();
        auto *spin = new SmallSpinner(nullptr, color::Submit, 32);
        spin->setObjectName(QStringLiteral("itemsSpinner"));
        m_state = spin;
        m_column->addWidget(spin, 0, Qt::AlignCenter);
        return;
    }
    if (!m_network->isConnected()) {
        hideAll();
        auto *lost = new InternetLost;
        lost->setObjectName(QStringLiteral("itemsInternetLost"));
        m_state = lost;
        m_column->addWidget(lost, 1);
        return;
    }
    // A failed load says why where the items stand, with the way to load them again.
    if (m_customers->categoriesEventId() == m_eventId && m_customers->menuCategoriesLoad.hasFailed()) {
        hideAll();
        auto *failed = new ListLoadFailed(
            m_customers->menuCategoriesLoad.failureText(),
            [customers = m_customers, eventId = m_eventId] { spawn(customers->getItemsbymenulist(eventId)); },
            color::White);
        failed->setObjectName(QStringLiteral("itemsLoadFailed"));
        m_state = failed;
        m_column->addWidget(failed, 1);
        return;
    }
    if (m_customers->menuCategories.isEmpty()) {
        hideAll();
        auto *none = new GlobalNodata(color::White);
        none->setObjectName(QStringLiteral("itemsNodata"));
        m_state = none;
        m_column->addWidget(none, 1);
        return;
    }
    // Must come before the cards are compared, because `cardContent()` lists the items in their
    // current order.
    sortShown();
    QSet<qint64> shown;
    for (const Categorytwo &category : m_customers->menuCategories()) {
        const qint64 id = category.id.value_or(-1);
        const QString drawn = cardContent(category);
        // An id seen for the first time gets an empty entry here, whose missing card leads to a
        // new one below. The reference is used until the end of the pass, so nothing in between
        // may insert into `m_cards`.
        CachedCard &cached = m_cards[id];
        if (!cached.card || cached.drawn != drawn || shown.contains(id)) {
            if (cached.card && !shown.contains(id)) {
                cached.card->hide();
                // Deleted later, not at once: the rebuild may have been started by a tap on this
                // very card's header, whose handler is still running.
                cached.card->deleteLater();
            }
            QWidget *card = categoryRow(category);
            if (shown.contains(id)) {
                // A second category with the same id (not expected from the service) gets a
                // card of its own that is not kept.
                m_column->addWidget(card);
                m_loose.append(card);
                continue;
            }
            cached.card = card;
            cached.drawn = drawn;
        }
        shown.insert(id);
        m_column->addWidget(cached.card);
        // A kept card may have been hidden by an earlier pass, and adding it to the layout does
        // not undo an explicit `hide()`.
        cached.card->show();
    }
    // Categories missing from the list, such as those a search has filtered out, keep their cards
    // hidden in `m_cards`, so clearing the search can show them again without building them.
    for (auto it = m_cards.begin(); it != m_cards.end(); ++it)
        if (it.value().card && !shown.contains(it.key()))
            it.value().card->hide();
    // The stretch takes up the spare height, so the cards stay together at the top. It leaves with
    // the other layout items at the start of the next rebuild.
    m_column->addStretch(1);
}

QWidget *MenuItemPicker::categoryRow(const Categorytwo &category) {
    const qint64 id = category.id.value_or(-1);
    auto *card = new RoundedCard(10, color::White);
    card->setObjectName(QStringLiteral("pickCategory_%1").arg(id));
    card->setShadow(std::nullopt);
    card->setLine(color::border, 1);
    card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *col = new QVBoxLayout(card);
    const int m = RoundedCard::kShadowRoom;
    col->setContentsMargins(m + 4, m - 2, m + 4, m - 2);
    col->setSpacing(4);
    // The handler captures the id, not `category`, which refers to an element of the controller's
    // list and may be gone by the time of the tap.
    auto *header = new TapRow([this, id] { toggleCategory(id); }, card);
    header->setObjectName(QStringLiteral("pickCategoryHeader"));
    auto *h = new QHBoxLayout(header);
    h->setContentsMargins(4, 4, 4, 4);
    auto *name = new PlainLabel(pickerName(category.cat_eng, category.cat_hin, category.cat_oth), header);
    name->setObjectName(QStringLiteral("pickCategoryName"));
    boldTextStyle(16, color::TextBlack).applyTo(name);
    h->addWidget(name, 1);
    const bool open = m_open.contains(id);
    h->addWidget(new MaterialIconLabel(open ? mi::expand_less : mi::expand_more, 24, color::TextGrey, header));
    col->addWidget(header);
    // Rows are built only for an open category, so a folded one costs no more than its header.
    // Null entries are skipped here, and `itemRow()` relies on that.
    if (open && category.items)
        for (const ItemsRef &item : *category.items)
            if (item)
                col->addWidget(itemRow(item, id, card));
    return card;
}

QWidget *MenuItemPicker::itemRow(const ItemsRef &item, qint64 categoryId, QWidget *parent) {
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("pickItem_%1").arg(item->id.value_or(-1)));
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(4, 2, 4, 2);
    h->setSpacing(8);
    // The colour is in alpha-first order: 0x1F is 31 of 255, a tint of about 12 percent.
    // `fromRgba()` keeps that alpha, which `fromRgb()` would ignore.
    GlyphButton *eye = discButton(kEye, color::Submit, QColor::fromRgba(0x1F6B9CF1), row);
    eye->setObjectName(QStringLiteral("pickDetails"));
    connect(eye, &QToolButton::clicked, this, [this, item, categoryId] { showDetails(item, categoryId); });
    h->addWidget(eye);
    auto *name = new PlainLabel(pickerName(item->name_eng, item->name_hin, item->name_oth), row);
    name->setObjectName(QStringLiteral("pickItemName"));
    name->setWordWrap(true);
    normalTextStyle(15, color::TextBlack).applyTo(name);
    h->addWidget(name, 1);
    // Only an `in_menulist` of exactly 0 offers the add button. An unset value does not compare
    // equal to 0, so such an item gets the empty space of a disc's width instead.
    if (item->in_menulist == 0) {
        GlyphButton *plus = discButton(kPlus, color::White, color::green, row);
        plus->setObjectName(QStringLiteral("pickAdd"));
        connect(plus, &QToolButton::clicked, this, [this, item] { pick(item); });
        h->addWidget(plus);
    } else {
        h->addSpacing(30);
    }
    return row;
}

// Looks the item up at the moment of the click, since a search or a sort may have moved it after
// its row was built. Categories without items are skipped but still counted: with an empty first
// category, the second item of the third one is passed as (2, 1). An item no longer in the list is
// ignored.
void MenuItemPicker::pick(const ItemsRef &item) {
    // The positions are those of the item in the list shown now.
    const QList<Categorytwo> &shown = m_customers->menuCategories();
    for (qsizetype c = 0; c < shown.size(); ++c) {
        if (!shown.at(c).items)
            continue;
        const qsizetype i = shown.at(c).items->indexOf(item);
        if (i >= 0) {
            m_customers->addItem(int(c), int(i));
            return;
        }
    }
}

void MenuItemPicker::showDetails(const ItemsRef &item, qint64 categoryId) {
    auto *frame = new RoundedCard(14, color::White);
    frame->setObjectName(QStringLiteral("itemDetails"));
    frame->setShadow(std::nullopt);
    frame->setFixedWidth(360);
    auto *col = new QVBoxLayout(frame);
    const int room = RoundedCard::kShadowRoom;
    col->setContentsMargins(room + 14, room + 14, room + 14, room + 14);
    col->setSpacing(12);
    // A spinner while the picture loads, a broken picture when it fails.
    auto *picture = new RemotePicture(frame);
    picture->setObjectName(QStringLiteral("itemPicture"));
    picture->setMinimumSize(280, 180);
    picture->fetch(ApiService::imagebaseurl + item->image.value_or(QString()));
    col->addWidget(picture);
    auto *ingredients = new PlainLabel(ingredientsLine(*item), frame);
    ingredients->setObjectName(QStringLiteral("itemIngredients"));
    ingredients->setWordWrap(true);
    mediumTextStyle(15, color::TextBlack).applyTo(ingredients);
    col->addWidget(ingredients);
    // The dialog is not a child of the picker and may outlast it, so the handler checks this
    // guarded pointer before it calls `edit()`.
    QPointer<MenuItemPicker> self(this);
    FilledButton *editButton = globalappbtn(
        trKey(QStringLiteral("Edit")), color::green,
        [self, frame, item, categoryId] {
            // The dialog is taken down first, so the item form does not open with the details
            // still showing.
            Navigator::instance().remove(frame);
            if (self)
                self->edit(item, categoryId);
        },
        ButtonSize{42, {}}, boldTextStyle(16, color::White));
    editButton->setObjectName(QStringLiteral("itemEdit"));
    editButton->setProperty(Navigator::defaultButtonProperty, true);
    editButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    col->addWidget(editButton);
    // Fits the height to the contents before the dialog is presented; the width is fixed at 360.
    frame->adjustSize();
    presentDialog(frame);
}

void MenuItemPicker::edit(ItemsRef item, qint64 categoryId) {
    if (!item)
        return;
    const QString itemId = item->id ? QString::number(*item->id) : QString();
    const QString category = QString::number(categoryId);
    // Unset names are passed as empty text, not as the "N/A" of `pickerName()`, which would
    // otherwise reach the form as if it were a name.
    const QString nameEng = item->name_eng.value_or(QString()), nameOth = item->name_oth.value_or(QString()),
                  nameHin = item->name_hin.value_or(QString());
    const bool wide = m_wide;
    auto items = m_items;
    // The coroutine receives copies, including its own hold on the item controller, so the load
    // can finish after the picker is gone.
    spawn(openItemForm(items, itemId, category, nameEng, nameOth, nameHin, wide));
}

// Gives the list as text, a category's name followed by its items indented by two spaces, such as
// "Sweets" and then "  Ladoo". It reads the controller's list and not the widgets, so items of
// folded categories are included, and the rows are returned even while a spinner or a notice is
// drawn instead. The order is that of the last sort, which happens in `rebuild()`.
QStringList MenuItemPicker::shownRows() const {
    QStringList rows;
    for (const Categorytwo &c : m_customers->menuCategories()) {
        rows.append(pickerName(c.cat_eng, c.cat_hin, c.cat_oth));
        if (c.items)
            for (const ItemsRef &item : *c.items)
                if (item)
                    rows.append(QStringLiteral("  ") + pickerName(item->name_eng, item->name_hin, item->name_oth));
    }
    return rows;
}

}  // namespace zestiva
