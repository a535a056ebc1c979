/*
 * Builds both halves of the master page: category cards whose rows act on one item, and the form
 * that adds or updates an item. They meet in the controller and in m_categoryId and m_editId. A
 * card's add button or a tap on an item sets the mode and the ids it needs, and SUBMIT later reads
 * them to choose between addgitem and updategitem, so a card must be used before the form is sent.
 * The search test and the cards both filter through shownItems, which keeps them in agreement.
 */
#include "views/pages/GroceryItemmaster/ls_grocery_item_master.h"
#include "base/json_reader.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "controllers/customer/customer_controller.h"
#include "controllers/masters/grocery_item_controller.h"
#include "controllers/network_status_controller.h"
#include "controllers/translation_controller.h"
#include "platform/async.h"
#include "platform/notices.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "base/http_types.h"
#include "views/pages/master_form_parts.h"
#include "views/widget/expand_tile.h"
#include "views/pages/screen_frame.h"
#include "views/themes/app_bar.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_nodata.h"
#include "views/widget/global_text_field.h"
#include "views/widget/global_type_ahead.h"
#include "views/widget/snackbar.h"
#include "views/widget/plain_label.h"
#include "views/widget/record_list_view.h"
#include "views/widget/write_hold.h"
#include "views/widget/elided_label.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace zestiva {

namespace {

using json::textForm;

// Sorting and the row's label both use this text, so the order on screen follows what the user
// reads. An item without a usable name shows as N/A and is sorted under that text.
QString itemName(const QJsonObject &o) {
    return shownName(textForm(o, "name_eng"), textForm(o, "name_hin"), textForm(o, "name_oth"), QStringLiteral("N/A"));
}

// Asks for the units on each call and filters them here, ignoring letter case: typing "KI" keeps a
// unit shown as "Kilo", and an empty text keeps them all. The arguments are taken by value because
// the coroutine still needs them after the co_await.
QCoro::Task<QList<GunitData>> unitSuggestions(std::shared_ptr<GroceryItemcontroller> ctrl, QString typed) {
    const QList<GunitData> units = co_await ctrl->getallunit();
    QList<GunitData> out;
    for (const GunitData &u : units)
        if (u.shownName().toLower().contains(typed.toLower()))
            out.append(u);
    co_return out;
}

// checkForm answers with the text of the first thing to tell the user, and an empty text means the
// form may be written. With a text, the notice is shown and nothing is sent. The new item needs
// just its category, while an update also needs the id of the item being edited.
QCoro::Task<> submitItem(std::shared_ptr<GroceryItemcontroller> ctrl, QString categoryId, QString editId) {
    const QString problem = co_await ctrl->checkForm(categoryId);
    if (!problem.isEmpty()) {
        Notices::notice(problem);
        co_return;
    }
    if (ctrl->isAddMode())
        co_await ctrl->addgitem(categoryId);
    else
        co_await ctrl->updategitem(editId, categoryId);
}

// The categories with their items beside the item's form, in any window.
MasterScreen itemScreen() {
    MasterScreen s = MasterScreen::lines(QStringLiteral("Grocery Item Master"), QStringLiteral("gcategory"),
                                         QStringLiteral("Gcategory"), QString());
    s.rows = MasterScreen::Rows::own;
    s.narrowStacks = false;
    return s;
}

// A category's items, sorted by the shown name (letter case aside); with a search, those whose
// names hold it.
QList<QJsonObject> shownItems(const QJsonObject &category, const QString &query) {
    // A category without an "items" array yields an empty list, since toArray() gives an empty
    // array for a missing value.
    QList<QJsonObject> items;
    for (const QJsonValue &v : category.value(QStringLiteral("items")).toArray())
        items.append(v.toObject());
    // Names that differ in letter case alone, such as "Rice" and "rice", compare equal, and the
    // stable sort leaves them in the order they arrived.
    std::stable_sort(items.begin(), items.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return itemName(a).toLower() < itemName(b).toLower();
    });
    const QString q = query.toLower();
    // The search looks in all three names, not just the shown one, so an item displayed in Hindi
    // is still found by its English name. An empty query skips the filter.
    if (!q.isEmpty())
        items.removeIf([&q](const QJsonObject &i) {
            return !(textForm(i, "name_eng").toLower().contains(q) || textForm(i, "name_hin").toLower().contains(q) ||
                     textForm(i, "name_oth").toLower().contains(q));
        });
    return items;
}

QString categoryName(const QJsonObject &c) {
    return shownName(textForm(c, "cat_eng"), textForm(c, "cat_hin"), textForm(c, "cat_oth"), QStringLiteral("N/A"));
}

}  // namespace

LSGroceryItemMaster::LSGroceryItemMaster(QWidget *parent) : MasterPage(itemScreen(), groceryItemcontroller(), parent) {
    setObjectName(QStringLiteral("LSGroceryItemMaster"));
    m_ctrl = groceryItemcontroller();
    customerController();
}

void LSGroceryItemMaster::refreshList() { spawn(m_ctrl->getcategorieswithgitems(true)); }

// The fields are bound to the controller's own values, not to copies on the page. Whatever changes
// those values, such as a tap on an item that loads it, therefore reaches the form without this
// page touching the widgets.
QWidget *LSGroceryItemMaster::formPane(QWidget *parent) {
    QFrame *card = masterFormCard(QStringLiteral("itemFormCard"), parent);
    // The cast is unchecked, so masterFormCard must keep giving its card a QVBoxLayout.
    auto *form = static_cast<QVBoxLayout *>(card->layout());
    auto *title = new ElidedLabel(card);
    title->setObjectName(QStringLiteral("formTitle"));
    title->setWordWrap(true);
    boldTextStyle(20, color::TextBlack).applyTo(title);
    // While adding, the title is plain. While updating, the category follows in brackets: with
    // categoryName "Spices" it reads "Update Item (Spices)", and with an empty name the brackets
    // are left out too.
    const auto setTitle = [title, ctrl = m_ctrl] {
        if (ctrl->isAddMode())
            title->setText(trKey(QStringLiteral("Add Item")));
        else
            title->setText(trKey(QStringLiteral("Update Item")) +
                           (ctrl->categoryName().isEmpty()
                                ? QString()
                                : QStringLiteral(" (") + ctrl->categoryName() + QStringLiteral(")")));
    };
    // The two connections below react to later changes only, so the first title is set by hand.
    // They use the title as context and end with it.
    setTitle();
    connect(&m_ctrl->isAddMode, &RxNotifier::changed, title, setTitle);
    connect(&m_ctrl->categoryName, &RxNotifier::changed, title, setTitle);
    form->addWidget(title);

    GlobalTypeAheadField<GunitData>::Args unit;
    unit.controller = &m_ctrl->unitText;
    unit.labelText = trKey(QStringLiteral("Select Unit*"));
    unit.suggestionsCallback = [ctrl = m_ctrl](QString typed) { return unitSuggestions(ctrl, typed); };
    unit.itemBuilder = [](const GunitData &u) {
        auto *l = new PlainLabel(u.shownName());
        l->setContentsMargins(12, 8, 12, 8);
        return static_cast<QWidget *>(l);
    };
    unit.displayText = [](const GunitData &u) { return u.shownName(); };
    // The controller receives the whole unit that was picked, not just the text displayed in the
    // field.
    unit.onSelected = [ctrl = m_ctrl](const GunitData &u) { ctrl->pickUnit(u); };
    auto *unitField = new GlobalTypeAheadField<GunitData>(unit, card);
    unitField->setObjectName(QStringLiteral("unitField"));
    form->addWidget(unitField);
    form->addWidget(masterNameField(m_ctrl->nameEng, nullptr, FillKind::hindi, false,
                                    QStringLiteral("Enter Item Name*"), QStringLiteral("Item Name*"),
                                    QStringLiteral("nameEng")));
    form->addWidget(masterNameField(m_ctrl->nameOth, &m_ctrl->nameEng, FillKind::other, true,
                                    thirdNameText("menucategory_name_dialoge"), thirdNameText("menucategory_name"),
                                    QStringLiteral("nameOth")));
    form->addWidget(masterNameField(m_ctrl->nameHin, &m_ctrl->nameEng, FillKind::hindi, true,
                                    QStringLiteral("आइटम का नाम दर्ज करें"), QStringLiteral("आइटम का नाम"),
                                    QStringLiteral("nameHin")));
    TextFieldOptions price;
    price.inputType = QStringLiteral("number");
    price.onPressed = [ctrl = m_ctrl] { ctrl->priceText.set(QString()); };
    auto *priceField =
        globalTextFormField(m_ctrl->priceText, QStringLiteral("Enter Price"), trKey(QStringLiteral("Price")), price);
    priceField->setObjectName(QStringLiteral("priceField"));
    form->addWidget(priceField);
    form->addWidget(enableRow(m_ctrl->isEnabled, QStringLiteral("Item Master"), QStringLiteral("enableSwitch")));
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(20);
    auto *clear = new FilledButton(trKey(QStringLiteral("Clear")), color::White, card);
    clear->setObjectName(QStringLiteral("clearButton"));
    clear->setLabelStyle(boldTextStyle(15, color::TextGrey));
    clear->setMinimumButtonSize({135, 42});
    clear->setRaised(true);
    auto *submit = new FilledButton(trKey(QStringLiteral("SUBMIT")), color::Submit, card);
    submit->setObjectName(QStringLiteral("submitButton"));
    submit->setLabelStyle(boldTextStyle(15, color::White));
    submit->setMinimumButtonSize({135, 42});
    buttons->addStretch();
    buttons->addWidget(clear);
    buttons->addWidget(submit);
    buttons->addStretch();
    form->addSpacing(8);
    form->addLayout(buttons);
    form->addStretch();
    // Emptying categoryName also runs setTitle again, which takes the bracketed category out of an
    // update title.
    connect(clear, &QAbstractButton::clicked, this, [ctrl = m_ctrl] {
        ctrl->categoryName.set(QString());
        ctrl->clear();
    });
    // The item's unit is checked against the service's units before the write: SUBMIT is held
    // from the press.
    connect(submit, &QAbstractButton::clicked, this, [this, submit] {
        // Both ids are copied at the press. Tapping another item while the check is still waiting
        // changes the members but not the ids this write carries.
        sendHeld(submit,
                 [ctrl = m_ctrl, category = m_categoryId, id = m_editId] { return submitItem(ctrl, category, id); });
    });
    return card;
}

// A category stays when one of its items matches or when its own name does. An empty query keeps
// every category, even one without items, because any text contains the empty string.
bool LSGroceryItemMaster::rowMatches(const QJsonObject &row, const QString &query) const {
    return !shownItems(row, query).isEmpty() || categoryName(row).toLower().contains(query.toLower());
}

// Builds one category's card. The tile is made anew on each call, so what must outlast it, such as
// whether it was open, lives in the page and is looked up by category id.
QWidget *LSGroceryItemMaster::ownRow(const QJsonObject &c, const CardContext &context) {
    const int at = context.position;
    const QString query = rowSearch().value().trimmed();
    const QString id = textForm(c, "id");
    const QString name = categoryName(c);
    const QList<QJsonObject> items = shownItems(c, query);
    auto *tile = new ExpandTile(name);
    tile->setObjectName(QStringLiteral("gcategoryCard_") + id);
    // The selector names this one tile by its object name, so the border and background do not
    // spread to the widgets inside it.
    tile->setStyleSheet(
        QStringLiteral("#gcategoryCard_%1 { background: white; border: 1px solid #E3E6EC; border-radius: 10px; }")
            .arg(id));
    auto *add = symbolButton(glyph::add, color::Submit, 22, QStringLiteral("addItem_") + id,
                             QStringLiteral("Add New Item"), tile);
    tile->header()->insertWidget(1, add);
    connect(add, &QToolButton::clicked, this, [this, id, name] {
        // clear() runs first, so that the mode and the category name set after it stand whatever
        // it resets. The category id is kept for the later submit.
        m_ctrl->clear();
        m_ctrl->isAddMode = true;
        m_categoryId = id;
        m_ctrl->categoryName.set(name);
    });
    // A tile's item rows are made when it first opens: a closed tile shows none of them.
    auto fillTile = [this, tile, items, at, name, filled = false]() mutable {
        // exchange returns the old flag while setting it: the first opening gets false and builds
        // the rows, and later ones get true and leave. The flag lives in the copy of the lambda
        // held by the connection below, which is why both lambdas are mutable.
        if (std::exchange(filled, true))
            return;
        for (const QJsonObject &item : items) {
            const QString itemId = textForm(item, "id");
            auto *line = new QWidget(tile->bodyWidget());
            line->setFixedHeight(40);
            auto *r = new QHBoxLayout(line);
            r->setContentsMargins(0, 0, 0, 0);
            auto *open = new QPushButton(itemName(item), line);
            open->setObjectName(QStringLiteral("openItem_") + itemId);
            open->setFlat(true);
            open->setStyleSheet(
                QStringLiteral("QPushButton { text-align: left; border: none; font-size: 14px; color: #0D0D0D; }"));
            r->addWidget(open, 1);
            // Despite the field's name, "1" marks an item that is switched on. The switch handler
            // below writes the same coding, "1" for on and "0" for off.
            const bool on = textForm(item, "isdisable") == QLatin1String("1");
            auto *state = new PlainLabel(trKey(on ? QStringLiteral("Enable") : QStringLiteral("Disable")), line);
            normalTextStyle(12, color::TextGrey).applyTo(state);
            r->addWidget(state);
            auto *s = rowSwitch(on, QStringLiteral("itemSwitch_") + itemId, line);
            r->addWidget(s);
            auto *remove =
                symbolButton(glyph::remove, color::Delete, 20, QStringLiteral("deleteItem_") + itemId, QString(), line);
            r->addWidget(remove);
            // The category sent with an update is the one stored in the item itself, while the
            // title uses the name of the card it was tapped in.
            const QString categoryOfItem = textForm(item, "category");
            // The title of the update names the category of the item being edited.
            connect(open, &QPushButton::clicked, this, [this, itemId, categoryOfItem, name] {
                m_categoryId = categoryOfItem;
                m_editId = itemId;
                m_ctrl->isAddMode = false;
                m_ctrl->categoryName.set(name);
                spawn(m_ctrl->getsinglegitem(itemId));
            });
            connect(s, &QAbstractButton::clicked, this, [this, s, at, itemId](bool wanted) {
                // The click has already flipped the switch, so it is put back to its old state and
                // the change is left to the write. Switching on, for example, returns it to off
                // and sends "1". setChecked() does not emit clicked, so this handler is not
                // entered again.
                s->setChecked(!wanted);
                spawn(m_ctrl->updategitemstatus(wanted ? QStringLiteral("1") : QStringLiteral("0"), at, itemId));
            });
            connect(remove, &QToolButton::clicked, this, [this, itemId] { spawn(m_ctrl->deletegitem(itemId)); });
            tile->body()->addWidget(line);
            // A child added to a parent that is already visible is not shown at once by itself.
            line->show();
        }
    };
    // This connection has to exist before setExpanded() below, otherwise a card opened there would
    // have no item rows.
    connect(tile, &ExpandTile::expandedChanged, tile, [fillTile](bool open) mutable {
        if (open)
            fillTile();
    });
    // A card opens by itself if the user had left it open, or during a search, so that the
    // matching items are in view.
    if (m_open.contains(id) || !query.isEmpty())
        tile->setExpanded(true);
    // Connected after the setExpanded() above, so a card opened by a search is not recorded as one
    // the user opened. Once the search is gone, a rebuilt card is closed again unless its id was
    // already in m_open.
    connect(tile, &ExpandTile::expandedChanged, this, [this, id](bool open) {
        if (open)
            m_open.insert(id);
        else
            m_open.remove(id);
    });
    return tile;
}

}  // namespace zestiva
