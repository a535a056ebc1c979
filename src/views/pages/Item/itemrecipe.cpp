/*
 * Shows the recipe rows of one menu item and edits them through sheets laid over the page. The
 * page holds no rows itself: it draws what ItemController has and draws again when the list or its
 * load state changes, so reloads and writes reach the screen by way of the controller. Add and
 * update share one sheet builder whose fields write straight into the controller, so the
 * controller has to be cleared or loaded with the wanted row before a sheet opens. Loads and
 * writes are coroutines that may outlast their page or sheet, so they keep the controller by
 * shared pointer and widgets by QPointer.
 */
#include "views/pages/Item/itemrecipe.h"

#include "services/request_support.h"
#include "base/json_reader.h"
#include "consts/color.h"
#include "consts/decoration.h"
#include "controllers/masters/item_controller.h"
#include "platform/async.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "utils/name_by_language.h"
#include "views/widget/expand_tile.h"
#include "views/pages/screen_frame.h"
#include "views/themes/app_bar.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_dialogs.h"
#include "views/widget/global_nodata.h"
#include "views/widget/material_icon.h"
#include "views/widget/rounded_card.h"
#include "views/widget/global_text_field.h"
#include "views/widget/global_type_ahead.h"
#include "views/widget/plain_label.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace zestiva {

namespace {

using Picker = GlobalTypeAheadField<QJsonObject>;

constexpr char16_t kCopy = 0xe14d;  // content_copy

// The prefix selects the group of name fields to read, such as "cat" for categories or "gitem" for
// a recipe row, and N/A is the fallback text. The search in filtered() compares against this same
// text, so a user finds an entry by what the list shows.
QString shown(const QJsonObject &o, const char *prefix) {
    return nameByLanguage(o, QLatin1String(prefix), QStringLiteral("N/A"));
}

// Entries whose shown name holds `typed`, ignoring case; an empty text keeps all.
QList<QJsonObject> filtered(const QList<QJsonObject> &all, const QString &typed, const char *prefix) {
    // The entries keep the order of the source list. With names Rice, Brown rice and Salt, typing
    // "ri" keeps the first two, since a match may stand anywhere in the name.
    QList<QJsonObject> out;
    for (const QJsonObject &o : all)
        if (typed.isEmpty() || shown(o, prefix).contains(typed, Qt::CaseInsensitive))
            out.append(o);
    return out;
}

// Builds one search field of a sheet. The text controller belongs to ItemController and is held by
// address, so what the field shows can be read there when the sheet's button is pressed; the entry
// itself is passed on through chosen.
Picker *picker(TextController &text, const QString &label, const char *prefix, bool readOnly,
               std::function<QCoro::Task<QList<QJsonObject>>(QString)> entries,
               std::function<void(const QJsonObject &)> chosen, const QString &name, QWidget *parent) {
    Picker::Args a;
    a.controller = &text;
    a.labelText = label;
    a.readOnly = readOnly;
    a.suggestionsCallback = std::move(entries);
    // Copied into a QString because both lambdas below outlive this call and keep it by value.
    const QString p = QLatin1String(prefix);
    a.itemBuilder = [p](const QJsonObject &o) {
        auto *l = new PlainLabel(nameByLanguage(o, p, QStringLiteral("N/A")));
        l->setContentsMargins(12, 8, 12, 8);
        return static_cast<QWidget *>(l);
    };
    // The same text as in the list, so a chosen entry reads in the field as it did when it was
    // picked.
    a.displayText = [p](const QJsonObject &o) { return nameByLanguage(o, p, QStringLiteral("N/A")); };
    a.onSelected = std::move(chosen);
    auto *field = new Picker(a, parent);
    field->setObjectName(name);
    return field;
}

// These loaders take the controller and the typed text by value: parameters are kept in the
// coroutine's frame, so both are still there when the wait ends. Each one asks the controller for
// the full list and narrows it here, with the prefix that fits its kind of entry.
QCoro::Task<QList<QJsonObject>> categories(std::shared_ptr<ItemController> c, QString typed) {
    const QList<QJsonObject> all = co_await c->getallgCategory();
    co_return filtered(all, typed, "cat");
}
QCoro::Task<QList<QJsonObject>> groceryItems(std::shared_ptr<ItemController> c, QString typed) {
    const QList<QJsonObject> all = co_await c->getcategorieswithgitems();
    co_return filtered(all, typed, "name");
}
QCoro::Task<QList<QJsonObject>> units(std::shared_ptr<ItemController> c, QString typed) {
    const QList<QJsonObject> all = co_await c->getallunit();
    co_return filtered(all, typed, "unit");
}
// The menu items other than the open one, for the copy sheet.
QList<QJsonObject> menuItems(const std::shared_ptr<ItemController> &c, const QString &openItem, const QString &typed) {
    // Works on the categories the controller already holds and loads nothing, so it is empty as
    // long as they are. The open item is left out because a recipe is copied from another item.
    QList<QJsonObject> all;
    for (const QJsonObject &cat : c->categoriesWithItems())
        for (const QJsonValue &v : cat.value(QStringLiteral("items")).toArray())
            if (Fields::textOf(v.toObject().value(QStringLiteral("id"))) != openItem)
                all.append(v.toObject());
    return filtered(all, typed, "name");
}

// A sheet is a dialog route of the window, not a window of its own: the result dialogs of its
// writes open above it, and a tap outside it or Esc closes it.
class Sheet : public QDialog {
public:
    // Qt::Widget replaces the window flag a QDialog would otherwise have; with it the dialog can
    // be laid inside the window as a route.
    Sheet() : QDialog(nullptr, Qt::Widget) {}

protected:
    void keyPressEvent(QKeyEvent *e) override {
        // Enter reaches the dialog route, which presses the sheet's button; Esc rejects.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            // QDialog would handle Enter itself by clicking its own default button. Ignoring the
            // event lets it travel on to the parent, where the button marked with
            // defaultButtonProperty is found.
            e->ignore();
            return;
        }
        QDialog::keyPressEvent(e);
    }
};

// Returns a sheet that is not open yet and has just its title in a vertical layout. Callers cast
// layout() back to QVBoxLayout to add their fields, so the layout type here must not change
// without them, and then call openSheet.
QDialog *sheetFrame(const QString &title, const QString &name) {
    auto *dialog = new Sheet;
    dialog->setObjectName(name);
    // Painted white through the palette: a style sheet would hide the fields' labels.
    QPalette pal = dialog->palette();
    pal.setColor(QPalette::Window, color::White);
    dialog->setPalette(pal);
    dialog->setAutoFillBackground(true);
    dialog->setMinimumWidth(420);
    auto *column = new QVBoxLayout(dialog);
    auto *t = new PlainLabel(title, dialog);
    t->setObjectName(QStringLiteral("sheetTitle"));
    boldTextStyle(18, color::TextBlack).applyTo(t);
    t->setAlignment(Qt::AlignCenter);
    column->addWidget(t);
    return dialog;
}

void openSheet(QDialog *sheet) {
    // Esc ends in QDialog's reject, which hides the dialog and emits finished but knows nothing of
    // the route. Removing the route here keeps the Navigator in step with it.
    QObject::connect(sheet, &QDialog::finished, sheet, [sheet] { Navigator::instance().remove(sheet); });
    Navigator::instance().openDialog(sheet);
}

// The user may have closed the sheet while a write was under way; the QPointer is null once the
// dialog is destroyed, and then there is nothing left to remove.
void closeSheet(const QPointer<QDialog> &sheet) {
    if (sheet)
        Navigator::instance().remove(sheet);
}

// Loads the tapped row into the controller and opens the sheet on it. The test for a later tap
// comes before the test for failure, so a load that has been overtaken neither opens a sheet nor
// shows a notice. If row 7 is tapped and then row 9, the answer for 7 finds 9 in recipeRecord and
// ends quietly.
QCoro::Task<> openUpdate(QPointer<itemrecipe> page, std::shared_ptr<ItemController> c, QString rowId) {
    const bool loaded = co_await c->getsinglerecipe(rowId);
    if (!page || c->recipeRecord.id() != rowId)
        co_return;  // a later tap went on to another row
    // The sheet opens only on the row's own values.
    if (!loaded) {
        Notices::notice(QStringLiteral("The recipe row could not be loaded. Please try again"));
        co_return;
    }
    page->openUpdateSheet();
}

// Sends the sheet's values as an update or as a new row. This coroutine itself closes the sheet
// just for alreadyHasRecipe; after any other outcome it leaves the sheet to the rest of the
// program.
QCoro::Task<> runRowWrite(QPointer<QDialog> sheet, std::shared_ptr<ItemController> c, QString itemId, bool update) {
    const auto outcome = update ? co_await c->updaterecipe(itemId) : co_await c->addrecipe(itemId);
    if (outcome == ItemController::RecipeOutcome::alreadyHasRecipe)
        closeSheet(sheet);
}

// Unlike a row write, a finished copy closes its sheet too. Other outcomes leave it as it is, with
// the chosen item still in the field.
QCoro::Task<> runCopy(QPointer<QDialog> sheet, std::shared_ptr<ItemController> c, QString itemId) {
    const auto outcome = co_await c->copyrecipe(itemId);
    if (outcome == ItemController::RecipeOutcome::done || outcome == ItemController::RecipeOutcome::alreadyHasRecipe)
        closeSheet(sheet);
}

}  // namespace

// The parameters have the same names as the members and are moved from in the initialiser list. In
// the body these names mean the emptied parameters, so code added there must use this-> to reach
// the members.
itemrecipe::itemrecipe(QString itemId, QString nameEng, QString nameOth, QString nameHin, QWidget *parent)
    : Page(parent),
      itemId(std::move(itemId)),
      nameEng(std::move(nameEng)),
      nameOth(std::move(nameOth)),
      nameHin(std::move(nameHin)) {
    setObjectName(QStringLiteral("itemrecipe"));
    m_ctrl = Registry::put<ItemController>();
}

void itemrecipe::build() {
    const QString code = WidgetDrawer::selectedLanguageCode();
    const QString lancode = Session::thirdLanguage();
    // Hindi is tested first, then the third language, then English as the fallback. The third
    // language may be unset, and the isEmpty test keeps an empty setting from matching an empty
    // code. With the third language set to "gu", the code "gu" gives nameOth and "en" gives
    // nameEng. The update sheet uses the result as its title.
    m_ctrl->recipeItemName =
        code == QLatin1String("hi") ? nameHin : (!lancode.isEmpty() && code == lancode ? nameOth : nameEng);
    // The frame of the screens, with the copy and reload buttons at the app bar's right end.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color::Bg);
    setPalette(pal);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QToolButton *reload = symbolButton(mi::refresh, color::TextGrey, 24, QStringLiteral("reloadButton"),
                                       trKey(QStringLiteral("Refresh")));
    QToolButton *copy =
        symbolButton(kCopy, color::TextGrey, 24, QStringLiteral("copyButton"), trKey(QStringLiteral("Copy Item")));
    AppBar *bar = appBar(color::Bg, this, {reload, copy}, trKey(QStringLiteral("Add Update Recipe")));
    column->addWidget(bar);
    installDrawer(this, bar);
    connect(copy, &QToolButton::clicked, this, [this] { openCopySheet(); });
    connect(reload, &QToolButton::clicked, this, [this] { reloadRows(); });

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *rows = new QWidget;
    rows->setObjectName(QStringLiteral("recipeRows"));
    m_rows = new QVBoxLayout(rows);
    m_rows->setContentsMargins(12, 8, 12, 8);
    m_rows->setSpacing(8);
    scroll->setWidget(rows);
    column->addWidget(scroll, 1);
    // This row sits below the scroll area rather than in it, so the add button stays in view
    // however long the recipe is. A radius of 28 on a 56 by 56 button makes it a circle.
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    auto *plus = new FilledButton(QStringLiteral("+"), color::Submit, this);
    plus->setObjectName(QStringLiteral("addButton"));
    plus->setLabelStyle(boldTextStyle(22, color::White));
    plus->setMinimumButtonSize({56, 56});
    plus->setRadius(28);
    bottom->addWidget(plus);
    bottom->setContentsMargins(0, 0, 16, 16);
    column->addLayout(bottom);
    connect(plus, &QAbstractButton::clicked, this, [this] { openAddSheet(); });
    // The rows widget is the context object, so Qt drops both connections when that widget goes
    // and fillRows is not called for a layout that has gone with it. The load state is watched as
    // well because a failed load has to replace the rows.
    connect(&m_ctrl->recipeList, &RxNotifier::changed, rows, [this] { fillRows(); });
    connect(&m_ctrl->recipeLoad, &RxNotifier::changed, rows, [this] { fillRows(); });
    addRefreshKey(this, [this] { reloadRows(); });
    WriteOutcome::instance().addListReload(this, [this] { reloadRows(); });
    // The signals report changes only, so whatever the controller holds already is drawn once
    // here.
    fillRows();
}

void itemrecipe::reloadRows() { spawn(m_ctrl->getallrecipe(itemId)); }

// Rebuilds the whole list from the controller, as one of three pictures: the failure box, the
// no-data box or the rows. Nothing of the former list is reused, so each button handler is made
// anew with its row's current id and position.
void itemrecipe::fillRows() {
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        // Removed later: the press that asked for the refill may come from one of these rows.
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        // takeAt hands the layout item to the caller, and deleting it does not delete the widget
        // it held; that is why the widget is dealt with separately above.
        delete item;
    }
    // A failed load says why where the rows stand, with the way to load it again.
    if (m_ctrl->recipeLoad.hasFailed()) {
        auto *failed = new ListLoadFailed(m_ctrl->recipeLoad.failureText(), [self = QPointer(this)] {
            if (self)
                self->reloadRows();
        });
        failed->setObjectName(QStringLiteral("recipeLoadFailed"));
        failed->setMinimumHeight(260);
        m_rows->addWidget(failed, 1);
        return;
    }
    const QList<QJsonObject> rows = m_ctrl->recipeList();
    if (rows.isEmpty()) {
        auto *empty = new GlobalNodata(color::Bg);
        empty->setObjectName(QStringLiteral("noData"));
        empty->setMinimumHeight(260);
        // The loop below has nothing to do in this case. The stretch added at the end has factor
        // 0, so this box with factor 1 gets the free height.
        m_rows->addWidget(empty, 1);
    }
    for (int i = 0; i < rows.size(); ++i) {
        const QJsonObject row = rows.at(i);
        const QString rowId = Fields::textOf(row.value(QStringLiteral("id")));
        auto *box = new RoundedCard(10, color::White);
        box->setObjectName(QStringLiteral("recipeRow"));
        box->setCursor(Qt::PointingHandCursor);
        auto *grid = new QVBoxLayout(box);
        grid->setContentsMargins(14, 10, 10, 8);
        auto *top = new QHBoxLayout;
        const QJsonValue qty = row.value(QStringLiteral("qty"));
        auto *text = new PlainLabel(trKey(QStringLiteral("Item Name")) + QStringLiteral(" : ") + shown(row, "gitem") +
                                    QLatin1Char('\n') + trKey(QStringLiteral("Unit Name")) + QStringLiteral(" : ") +
                                    shown(row, "unit") + QLatin1Char('\n') + trKey(QStringLiteral("Quantity")) +
                                    QStringLiteral(" : ") + json::textForm(qty, QStringLiteral("N/A")));
        text->setObjectName(QStringLiteral("rowText"));
        mediumTextStyle(15, color::TextBlack).applyTo(text);
        top->addWidget(text, 1);
        auto *open =
            symbolButton(glyph::edit, color::Blue, 22, QStringLiteral("editRow"), trKey(QStringLiteral("Edit")), box);
        top->addWidget(open, 0, Qt::AlignTop);
        auto *del = symbolButton(glyph::remove, color::Delete, 22, QStringLiteral("deleteRow"),
                                 trKey(QStringLiteral("Delete")), box);
        top->addWidget(del, 0, Qt::AlignTop);
        grid->addLayout(top);
        const QJsonValue by = row.value(QStringLiteral("updated_by"));
        auto *updated = new PlainLabel(trKey(QStringLiteral("Updated By")) + QStringLiteral(" : ") +
                                       json::textForm(by, QStringLiteral("N/A")));
        updated->setAlignment(Qt::AlignRight);
        normalTextStyle(12, color::TextGrey).applyTo(updated);
        grid->addWidget(updated);
        // A tap anywhere on the row opens it, as its pencil does.
        connect(box, &RoundedCard::tapped, open, &QToolButton::click);
        // The id is captured by value and the page goes along as a QPointer, since the load may
        // finish after the page has been closed.
        connect(open, &QToolButton::clicked, this,
                [this, rowId] { spawn(openUpdate(QPointer<itemrecipe>(this), m_ctrl, rowId)); });
        // The delete needs the row's id and also its position in recipeList. The position is the
        // one from this fill; when the row at 1 of three goes, the row from 2 gets 1 at the next
        // fill.
        connect(del, &QToolButton::clicked, this, [this, rowId, i] {
            // The confirmation holds the controller instead of the page, so it does not depend on
            // the page still being there when the user answers.
            confirmDialog([c = m_ctrl, rowId, i] { spawn(c->deleterecipe(rowId, i)); },
                          QStringLiteral("Are you sure for delete this recipe?"));
        });
        m_rows->addWidget(box);
    }
    m_rows->addStretch();
}

// Builds and opens the add or the update sheet. The fields are the same; the mode decides the
// title, the object name, the button's label, the write that is sent and whether the grocery items
// are filtered. The values shown are those in the controller's text controllers at this moment.
QDialog *itemrecipe::rowSheet(bool update) {
    auto *sheet = sheetFrame(update ? m_ctrl->recipeItemName() : QStringLiteral("ADD RECIPE"),
                             update ? QStringLiteral("updateSheet") : QStringLiteral("addSheet"));
    auto *column = static_cast<QVBoxLayout *>(sheet->layout());
    const auto c = m_ctrl;
    column->addWidget(picker(
        c->gcategoryController, trKey(QStringLiteral("Select Grocery Category")), "cat", true,
        [c](QString t) { return categories(c, t); }, [c](const QJsonObject &o) { c->selectedGcategory = o; },
        QStringLiteral("gcategoryPicker"), sheet));
    // In add mode the typed text is replaced by an empty one, which filtered() takes as "keep
    // everything", so the whole list is offered.
    column->addWidget(picker(
        c->gitemController, trKey(QStringLiteral("Select Grocery item")), "name", true,
        [c, update](QString t) { return groceryItems(c, update ? t : QString()); },
        [c](const QJsonObject &o) { c->selectedGitem = o; }, QStringLiteral("gitemPicker"), sheet));
    TextFieldOptions qty;
    qty.inputType = QStringLiteral("number");
    auto *qtyField = globalTextFormField(c->qtyController, trKey(QStringLiteral("Enter Quantity per 100")),
                                         trKey(QStringLiteral("Quantity per 100")), qty);
    qtyField->setObjectName(QStringLiteral("qtyField"));
    column->addWidget(qtyField);
    column->addWidget(picker(
        c->gunitController, trKey(QStringLiteral("Select Unit")), "unit", false, [c](QString t) { return units(c, t); },
        [c](const QJsonObject &o) { c->selectedGunit = o; }, QStringLiteral("unitPicker"), sheet));
    auto *button =
        new FilledButton(trKey(update ? QStringLiteral("UPDATE") : QStringLiteral("ADD")), color::Submit, sheet);
    button->setObjectName(QStringLiteral("sheetButton"));
    // Marks the button that Enter presses; Sheet passes the key on for this purpose.
    button->setProperty(Navigator::defaultButtonProperty, true);
    button->setLabelStyle(boldTextStyle(15, color::White));
    button->setMinimumButtonSize({135, 42});
    column->addWidget(button, 0, Qt::AlignHCenter);
    // The four texts are read at the press, and a single empty one stops the write with a notice
    // while the sheet stays open. The item's id is copied into the handler, so the handler does
    // not need the page.
    connect(button, &QAbstractButton::clicked, sheet, [sheet, c, update, id = itemId] {
        if (c->gcategoryController().isEmpty() || c->gitemController().isEmpty() || c->qtyController().isEmpty() ||
            c->gunitController().isEmpty()) {
            Notices::notice(QStringLiteral("All fields are compulsory"));
            return;
        }
        spawn(runRowWrite(QPointer<QDialog>(sheet), c, id, update));
    });
    openSheet(sheet);
    return sheet;
}

// Both row sheets edit the same controller fields, so the add sheet clears them before its fields
// are built.
QDialog *itemrecipe::openAddSheet() {
    m_ctrl->clearRecipe();
    return rowSheet(false);
}

// Makes no clearRecipe call, because the sheet is meant to show the row that openUpdate has just
// loaded. A caller that opens it directly gets whatever the controller holds.
QDialog *itemrecipe::openUpdateSheet() { return rowSheet(true); }

QDialog *itemrecipe::openCopySheet() {
    m_ctrl->clearRecipe();
    auto *sheet = sheetFrame(trKey(QStringLiteral("Copy Item")), QStringLiteral("copySheet"));
    auto *column = static_cast<QVBoxLayout *>(sheet->layout());
    const auto c = m_ctrl;
    const QString open = itemId;
    // A lambda's captures live in the lambda object, not in the coroutine frame. This body has no
    // co_await and QCoro tasks start at once, so the captures are read before the call returns; if
    // a wait is added, they should become parameters as in the loaders above.
    column->addWidget(picker(
        c->copyItemController, trKey(QStringLiteral("Select Item")), "name", true,
        [c, open](QString t) -> QCoro::Task<QList<QJsonObject>> { co_return menuItems(c, open, t); },
        [c](const QJsonObject &o) { c->copySourceItem = o; }, QStringLiteral("copyItemPicker"), sheet));
    auto *button = new FilledButton(trKey(QStringLiteral("Copy")), color::Submit, sheet);
    button->setObjectName(QStringLiteral("copyButton"));
    button->setProperty(Navigator::defaultButtonProperty, true);
    button->setLabelStyle(boldTextStyle(15, color::White));
    button->setMinimumButtonSize({135, 42});
    column->addWidget(button, 0, Qt::AlignHCenter);
    connect(button, &QAbstractButton::clicked, sheet,
            [sheet, c, open] { spawn(runCopy(QPointer<QDialog>(sheet), c, open)); });
    openSheet(sheet);
    return sheet;
}

}  // namespace zestiva
