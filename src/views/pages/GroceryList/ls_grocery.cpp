/*
 * Builds the pages that show a customer's named grocery lists and let the user add, rename, delete
 * or open one. In the wide page the name form sits beside the lists, and the controller's
 * isAddGrocery and groceryId decide what SUBMIT writes; in the narrow pages the form is a page of
 * its own that carries its mode and list id. Both widths draw a row with groceryListCard, whose
 * `wide` flag picks between the two paths. The name under edit lives in the controller's
 * groceryName, so a list's record is loaded, or startAdding() called, before the form is used.
 */
#include "views/pages/GroceryList/ls_grocery.h"

#include "base/json_reader.h"
#include "consts/color.h"
#include "consts/decoration.h"
#include "controllers/customer/grocery_list_controller.h"
#include "platform/async.h"
#include "platform/notices.h"
#include "platform/navigator.h"
#include "platform/translator.h"
#include "views/widget/expand_tile.h"
#include "views/pages/GroceryList/ls_custo_grocery_list.h"
#include "views/pages/screen_frame.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_dialogs.h"
#include "views/widget/global_text_field.h"
#include "views/widget/material_icon.h"
#include "views/widget/record_list_view.h"
#include "views/widget/snackbar.h"
#include "views/widget/plain_label.h"
#include "views/widget/elided_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace zestiva {

namespace {

// Clicks `target` when the card it watches is released under the pointer.
class CardTap : public QObject {
public:
    // The target is kept as a plain pointer. groceryListCard makes both the target button and this
    // filter children of the same card, so neither is left behind without the other.
    CardTap(QToolButton *target, QObject *parent) : QObject(parent), m_target(target) {}
    bool eventFilter(QObject *watched, QEvent *e) override {
        if (e->type() == QEvent::MouseButtonRelease) {
            auto *w = qobject_cast<QWidget *>(watched);
            // The cast rests on the type test above: a MouseButtonRelease event is a QMouseEvent.
            const auto *m = static_cast<QMouseEvent *>(e);
            // Qt sends the release to the widget that took the press, even when the pointer has
            // since left it. The test against the card's rectangle lets the user cancel a tap by
            // sliding off the card before letting go.
            if (w && m->button() == Qt::LeftButton && w->rect().contains(m->position().toPoint()))
                m_target->click();
        }
        // False passes the event on, so the card still handles it as usual.
        return false;
    }

private:
    QToolButton *m_target;
};

// The field edits ctrl.groceryName itself, not a copy, so a name the controller loads shows here
// and SUBMIT reads what was typed. The clear callback holds `ctrl` by reference, so the controller
// must live as long as the field can be pressed.
GlobalTextField *nameField(Grocerylistcontroller &ctrl) {
    TextFieldOptions options;
    options.onPressed = [&ctrl] { ctrl.groceryName.set(QString()); };
    auto *field = globalTextFormField(ctrl.groceryName, trKey(QStringLiteral("Enter Name")) + QStringLiteral("*"),
                                      trKey(QStringLiteral("Name")) + QStringLiteral("*"), options);
    field->setObjectName(QStringLiteral("groceryName"));
    return field;
}

FilledButton *submitButton(QWidget *parent) {
    auto *b = new FilledButton(trKey(QStringLiteral("SUBMIT")), color::Submit, parent);
    b->setObjectName(QStringLiteral("submitButton"));
    b->setLabelStyle(boldTextStyle(15, color::White));
    b->setMinimumButtonSize({135, 42});
    return b;
}

// The cards are built from ctrl->groceryLists through groceryListCard. `page` is both the parent
// of the list and the page a wide card later asks to open a list, so it has to be the LsGrocery
// itself when `wide` is true.
RecordListView<Data> *listView(const std::shared_ptr<Grocerylistcontroller> &ctrl, const QString &cusid, bool wide,
                               QWidget *page) {
    auto *list = new RecordListView<Data>(
        ctrl->groceryLists,
        [ctrl, cusid, wide, page](const Data &row, const CardContext &at) {
            return groceryListCard(ctrl, cusid, row, at.position, wide, page);
        },
        page);
    list->setObjectName(QStringLiteral("groceryLists"));
    // The load state comes from groceryListsLoad, and a refresh asks the controller for this
    // customer's lists again without waiting for the answer.
    list->loads(ctrl->groceryListsLoad).onRefresh([ctrl, cusid, wide] {
        spawn(ctrl->getallgrocerylist(cusid));
        Q_UNUSED(wide);
    });
    return list;
}

}  // namespace

// The narrow form of a saved list opens once the list loaded, on its own name.
static QCoro::Task<> openGroceryForm(std::shared_ptr<Grocerylistcontroller> ctrl, QString cusid, QString name,
                                     QString id) {
    // The parameters are taken by value because the coroutine goes on after the click handler has
    // returned; references to the handler's values could be gone once this wait ends.
    co_await ctrl->getsinglegrocerylist(id);
    if (ctrl->listRecord.id() != id)
        co_return;  // a later tap went on to another list
    // The record is still about this list but does not hold it, so the load failed. No form opens,
    // since its SUBMIT would write a name over a list that was not read.
    if (!ctrl->listRecord.holds(id)) {
        Notices::notice(QStringLiteral("The grocery list could not be loaded. Please try again"));
        co_return;
    }
    // The first argument, false, opens the form for an update: `name` becomes its title and `id`
    // the list that is written.
    Navigator::instance().push(new GroceryForm(false, cusid, name, id));
}

// `row` is a reference that need not outlive this call, so the handlers below capture copies of
// the id and the name. The connections use the card as their context and end with it.
QWidget *groceryListCard(const std::shared_ptr<Grocerylistcontroller> &ctrl, const QString &cusid, const Data &row,
                         int position, bool wide, QWidget *page) {
    const QString id = json::idText(row.id);
    QFrame *card = rowCard();
    card->setObjectName(QStringLiteral("listRow_") + id);
    // The rule is bound to the card's object name, which holds the list's id, so the border and
    // background stay off the label and buttons inside the card.
    card->setStyleSheet(
        QStringLiteral("#listRow_%1 { background: white; border: 1px solid #E3E6EC; border-radius: 10px; }").arg(id));
    card->setCursor(Qt::PointingHandCursor);
    auto *row_ = new QHBoxLayout(card);
    row_->setContentsMargins(12, 8, 8, 8);
    row_->addWidget(new IconTile(glyph::person, QColor(0xE8, 0xF0, 0xFE), color::Blue, 34, 22, 8, card));
    // A list without a name gives an empty string here. The narrow card then shows "N/A" and the
    // wide card stays blank, but the edit handler gets the empty `name`, so "N/A" does not become
    // the form's title.
    const QString name = row.name.value_or(QString());
    auto *label = new PlainLabel(name.isEmpty() && !wide ? QStringLiteral("N/A") : name, card);
    label->setObjectName(QStringLiteral("listName"));
    mediumTextStyle(15, color::TextBlack).applyTo(label);
    row_->addWidget(label, 1);
    // The guarded pointer turns null when the page is destroyed, so the open handler can tell that
    // its page is gone.
    QPointer<QWidget> owner(page);
    auto *edit = symbolButton(glyph::edit, color::Blue, 22, QStringLiteral("editList_") + id, QString(), card);
    auto *remove = symbolButton(glyph::remove, color::Delete, 22, QStringLiteral("deleteList_") + id, QString(), card);
    row_->addWidget(edit);
    row_->addWidget(remove);
    QObject::connect(edit, &QToolButton::clicked, card, [ctrl, cusid, id, name, wide] {
        if (wide) {
            // The mode and the id are set before the load starts. The title, the load status and
            // SUBMIT then already refer to this list while its record is still on the way.
            ctrl->isAddGrocery = false;
            ctrl->groceryId = id;
            spawn(ctrl->getsinglegrocerylist(id));
        } else {
            spawn(openGroceryForm(ctrl, cusid, name, id));
        }
    });
    // The delete runs only from the dialog's confirmation. It passes the id together with the
    // position the card had when it was built.
    QObject::connect(remove, &QToolButton::clicked, card, [ctrl, id, position] {
        confirmDialog([ctrl, id, position] { spawn(ctrl->deletegrocerylist(id, position)); },
                      trKey(QStringLiteral("Are you sure for delete this grocery?")));
    });
    // This button is not shown; it gives a tap on the card a clicked signal and a name of its own.
    // click() works on a hidden button as long as it is enabled.
    auto *tap = new QToolButton(card);
    tap->setObjectName(QStringLiteral("openList_") + id);
    tap->setVisible(false);
    QObject::connect(tap, &QToolButton::clicked, card, [ctrl, cusid, id, wide, owner] {
        if (wide) {
            // A cast of a null pointer gives null, so nothing happens when the page has been
            // destroyed. The wide path goes through the page because openList waits for the events
            // before it opens the next page.
            if (auto *ls = qobject_cast<LsGrocery *>(owner.data()))
                spawn(ls->openList(id));
            return;
        }
        // On the narrow path the load is only started here and the page is pushed at once, so
        // GroceryEventList can be on screen before the events have arrived.
        spawn(ctrl->getcustoevtwithcat(cusid, id));
        Navigator::instance().push(new GroceryEventList(cusid, id));
    });
    // A tap on the card outside its buttons opens the list.
    card->installEventFilter(new CardTap(tap, card));
    // Mouse events on the name go straight to the card, where the filter watches for them. The
    // edit and delete buttons keep their own events, so pressing one does not open the list as
    // well.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return card;
}

// ---- wide -----------------------------------------------------------------------------------

LsGrocery::LsGrocery(QString cusid, QWidget *parent) : Page(parent), m_cusid(std::move(cusid)) {
    setObjectName(QStringLiteral("LsGrocery"));
    m_ctrl = grocerylistcontroller();
}

// The lists and the form card have the same stretch, 1, and so share the width evenly. The form is
// built once and follows the controller's mode through signals, without being rebuilt for each
// list.
void LsGrocery::build() {
    const auto [column, bar] = screenFrame(this, trKey(QStringLiteral("Grocery List")));
    Q_UNUSED(bar);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(8, 0, 8, 8);
    row->setSpacing(12);
    row->addWidget(listView(m_ctrl, m_cusid, true, this), 1);

    auto *card = rowCard(this);
    card->setObjectName(QStringLiteral("groceryFormCard"));
    card->setStyleSheet(QStringLiteral("#groceryFormCard { background: white; border-radius: 12px; }"));
    auto *form = new QVBoxLayout(card);
    form->setContentsMargins(16, 12, 16, 16);
    auto *head = new QHBoxLayout;
    auto *title = new ElidedLabel(card);
    title->setObjectName(QStringLiteral("formTitle"));
    boldTextStyle(20, color::TextBlack).applyTo(title);
    const auto setTitle = [title, ctrl = m_ctrl] {
        title->setText(trKey(ctrl->isAddGrocery() ? QStringLiteral("Add Grocery") : QStringLiteral("Update Grocery")));
    };
    // The signal reports later changes only, so the title is set once by hand. With the title as
    // the connection's context, the callback ends with the label.
    setTitle();
    connect(&m_ctrl->isAddGrocery, &RxNotifier::changed, title, setTitle);
    head->addWidget(title, 1);
    auto *add = symbolButton(glyph::add, color::Blue, 26, QStringLiteral("addListButton"),
                             trKey(QStringLiteral("Add Event")), card);
    connect(add, &QToolButton::clicked, this, [ctrl = m_ctrl] { ctrl->startAdding(); });
    head->addWidget(add);
    form->addLayout(head);
    // The list chosen for an update could not be loaded: the form sends nothing for it.
    auto *status =
        new PlainLabel(trKey(QStringLiteral("The grocery list could not be loaded. Please try again")), card);
    status->setObjectName(QStringLiteral("loadStatus"));
    status->setWordWrap(true);
    mediumTextStyle(14, color::Delete).applyTo(status);
    // The line shows in update mode only, and only when the load that failed was for the chosen
    // list. If list 7 failed and groceryId is 7 it is visible; pressing the add button, once
    // isAddGrocery is true, hides it.
    const auto showStatus = [status, ctrl = m_ctrl] {
        status->setVisible(!ctrl->isAddGrocery() && ctrl->listRecord.hasFailed(ctrl->groceryId()));
    };
    // The answer depends on the record and on the mode, so a change of either one runs the test
    // again.
    connect(&m_ctrl->listRecord, &RxNotifier::changed, status, showStatus);
    connect(&m_ctrl->isAddGrocery, &RxNotifier::changed, status, showStatus);
    showStatus();
    form->addWidget(status);
    form->addWidget(nameField(*m_ctrl));
    auto *submit = submitButton(card);
    connect(submit, &QAbstractButton::clicked, this, [ctrl = m_ctrl, cusid = m_cusid] {
        if (ctrl->groceryName().isEmpty()) {
            Notices::notice(QStringLiteral("Please Enter Name"));
            return;
        }
        // Mode and id are read at the moment of the click, so one button serves both adding and
        // updating, whichever list was chosen last.
        spawn(ctrl->isAddGrocery() ? ctrl->addgrocerylist(cusid) : ctrl->updategrocerylist(cusid, ctrl->groceryId()));
    });
    form->addSpacing(12);
    form->addWidget(submit, 0, Qt::AlignHCenter);
    form->addStretch();
    row->addWidget(card, 1);
    column->addLayout(row, 1);
}

QCoro::Task<> LsGrocery::openList(QString listid) {
    co_await m_ctrl->getcustoevtwithcat(m_cusid, listid);
    Navigator::instance().push(new LsCustoGroceryList(m_cusid, listid));
}

// ---- narrow ---------------------------------------------------------------------------------

GroceryList::GroceryList(QString cusid, QWidget *parent) : Page(parent), m_cusid(std::move(cusid)) {
    setObjectName(QStringLiteral("GroceryList"));
    m_ctrl = grocerylistcontroller();
}

void GroceryList::build() {
    const auto [column, bar] = screenFrame(this, trKey(QStringLiteral("Grocery List")));
    Q_UNUSED(bar);
    // False selects the narrow behaviour of the cards: edit opens a GroceryForm and a tap opens a
    // GroceryEventList.
    auto *list = listView(m_ctrl, m_cusid, false, this);
    column->addWidget(list, 1);
    auto *add = symbolButton(glyph::add, color::White, 28, QStringLiteral("addListButton"), QString(), this);
    add->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; border-radius: 26px; }").arg(color::Submit.name()));
    // The radius of 26 in the style is half of this side of 52, which makes the button a circle.
    // Change the two together.
    add->setFixedSize(52, 52);
    connect(add, &QToolButton::clicked, this, [ctrl = m_ctrl, cusid = m_cusid] {
        // The controller is put into adding before the form is made, as the form's field shows the
        // controller's groceryName. The empty name and id are not used when the form adds.
        ctrl->startAdding();
        Navigator::instance().push(new GroceryForm(true, cusid, QString(), QString()));
    });
    auto *foot = new QHBoxLayout;
    foot->setContentsMargins(0, 0, 16, 16);
    foot->addStretch();
    foot->addWidget(add);
    column->addLayout(foot);
}

GroceryForm::GroceryForm(bool adds, QString cusid, QString name, QString listid, QWidget *parent)
    : Page(parent), m_adds(adds), m_cusid(std::move(cusid)), m_name(std::move(name)), m_listid(std::move(listid)) {
    setObjectName(QStringLiteral("GroceryForm"));
    m_ctrl = grocerylistcontroller();
}

void GroceryForm::build() {
    // When updating, the title is the name the list had when its card was built; it does not
    // follow what is typed in the field.
    const auto [column, bar] = screenFrame(this, m_adds ? trKey(QStringLiteral("Add Grocery")) : m_name);
    Q_UNUSED(bar);
    auto *form = new QVBoxLayout;
    form->setContentsMargins(16, 8, 16, 16);
    form->addWidget(nameField(*m_ctrl));
    auto *submit = submitButton(this);
    connect(submit, &QAbstractButton::clicked, this, [this] {
        // An empty name stops here with a notice: nothing is sent and the form stays open.
        if (m_ctrl->groceryName().isEmpty()) {
            Notices::notice(QStringLiteral("Please Enter Name"));
            return;
        }
        spawn(this->submit());
    });
    form->addSpacing(12);
    form->addWidget(submit, 0, Qt::AlignHCenter);
    form->addStretch();
    column->addLayout(form, 1);
}

QCoro::Task<> GroceryForm::submit() {
    // The user may leave the form while the write runs. What is needed after the wait is therefore
    // copied into the coroutine first, and the guarded pointer tells whether the form still
    // exists.
    QPointer<GroceryForm> self(this);
    auto ctrl = m_ctrl;
    const QString cusid = m_cusid;
    const QString listid = m_listid;
    bool ok = false;
    if (m_adds)
        ok = co_await ctrl->addgrocerylist(cusid);
    else
        ok = co_await ctrl->updategrocerylist(cusid, listid);
    // A failed write leaves the form open with the typed name in place. On success this very page
    // is removed by its pointer, whatever page is on top by then.
    if (ok && self)
        Navigator::instance().remove(self);
}

}  // namespace zestiva
