/*
 * Shows the labour rows of one event as editable cards and lets the user add, update, delete and
 * submit them. The rows live in the shared `CustomerController`, not in the widgets: a card copies
 * its row out of `labourlist`, changes the copy and puts it back with `replace`, and the list's
 * `changed` signal then rebuilds the cards through `fillRows`. Typing in a count field is the
 * exception, since `m_typing` holds that rebuild back. Cards know their row by index only, so
 * their handlers check it against the list's present size before they write. The constructor
 * starts the load, and `build` must have made the layout before `fillRows` can show anything.
 */
#include "views/pages/Customer/CustoEvent/Button/labour_list.h"

#include "services/request_support.h"
#include "base/json_reader.h"
#include "base/http_types.h"
#include "consts/color.h"
#include "consts/decoration.h"
#include "consts/glyphs.h"
#include "controllers/customer/customer_controller.h"
#include "platform/async.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/notices.h"
#include "services/list_read.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "utils/name_by_language.h"
#include "views/widget/money_page_parts.h"
#include "views/pages/screen_frame.h"
#include "views/themes/app_bar.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/field_combo.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_date_picker.h"
#include "views/widget/global_dialogs.h"
#include "views/widget/global_nodata.h"
#include "views/widget/global_text_field.h"
#include "views/widget/global_type_ahead.h"
#include "views/widget/plain_label.h"
#include "views/widget/rounded_card.h"
#include "views/widget/time_picker.h"
#include "utils/date_time_text.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zestiva {

namespace {

Role roleOf() { return Session::role(); }

QString agencyName(const QJsonObject &o) { return nameByLanguage(o, QStringLiteral("name"), QStringLiteral("N/A")); }

// "yyyy-MM-dd HH:mm:ss" or ISO; none for empty, zero or unreadable texts.
std::optional<QDateTime> rowTime(const QJsonObject &row) {
    const QString t = json::textForm(row, QLatin1String("time"));
    // Only the start of the text is compared, so a bare zero date and a zero date with a time
    // after it both count as no time.
    if (t.isEmpty() || t.startsWith(QLatin1String("0000-00-00")))
        return std::nullopt;
    return serviceDateTime(t);
}

// Falls back to today when `evtdate` gives no date, so the card's date picker has a day to show.
// The fallback is not written into the row.
QDate rowDate(const QJsonObject &row) {
    return serviceDate(json::textForm(row, QLatin1String("evtdate"))).value_or(Clock::today());
}

// A card that reports taps outside its fields.
class TapCard : public RoundedCard {
public:
    TapCard(std::function<void()> onTap, QWidget *parent)
        : RoundedCard(10, color::white, parent), m_onTap(std::move(onTap)) {}

protected:
    void mouseReleaseEvent(QMouseEvent *e) override {
        // Only the left button counts, and an empty callback is allowed. A child that accepts the
        // mouse event keeps it, so a release on an editable field does not end up here.
        if (e->button() == Qt::LeftButton && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

// A labour-agency field: the agencies whose shown name holds the field's text. The cards and the
// "ADD LABOUR" dialog show the name in the interface language and cannot be typed into; the
// "UPDATE LABOUR" dialog (`typed`) is searched by the English name.
GlobalTypeAheadField<labourData> *agencyField(std::shared_ptr<CustomerController> ctrl, TextController *text,
                                              bool enabled, std::function<void(const labourData &)> chosen,
                                              QWidget *parent, bool typed = false) {
    GlobalTypeAheadField<labourData>::Args args;
    args.controller = text;
    // One function gives both the text shown in the field and the text the search below runs over,
    // so what the user sees is also what is matched. In `typed` mode a name that is not a string
    // becomes empty.
    const auto shown = [typed](const labourData &a) {
        if (typed)
            return a.name_eng.isString() ? a.name_eng.toString() : QString();
        // `agencyName` reads a JSON object, so the three names are packed into one under the keys
        // the rows use.
        return agencyName(QJsonObject{{QStringLiteral("name_eng"), a.name_eng},
                                      {QStringLiteral("name_hin"), a.name_hin},
                                      {QStringLiteral("name_oth"), a.name_oth}});
    };
    // This callback holds the controller weakly, so a field alone does not keep it alive through
    // its search; if the controller is gone, the answer is an empty list.
    std::weak_ptr<CustomerController> weak = ctrl;
    args.suggestionsCallback = [weak, shown, typed](QString text) -> QCoro::Task<QList<labourData>> {
        // The field (and this lambda) may be gone when the answer comes: keep copies in the frame.
        const auto show = shown;
        const bool english = typed;
        auto c = weak.lock();
        if (!c)
            co_return QList<labourData>{};
        // `c` is a strong pointer kept in the coroutine frame, so the controller outlasts this
        // wait even if the page is closed meanwhile.
        const QList<labourData> all = co_await c->getalllabour();
        QList<labourData> out;
        for (const labourData &a : all) {
            const QString name = show(a);
            // An empty field text is contained in any name, so with nothing in the field the
            // agencies are not narrowed down. In `typed` mode those without an English name are
            // left out, as they would appear as blank lines. Case is ignored: "ram" finds
            // "Shriram".
            if ((!english || !name.isEmpty()) && name.contains(text, Qt::CaseInsensitive))
                out << a;
        }
        co_return out;
    };
    args.itemBuilder = [shown](const labourData &a) { return new PlainLabel(shown(a)); };
    args.displayText = shown;
    args.onSelected = std::move(chosen);
    args.labelText = trKey(QStringLiteral("Select Labour"));
    args.enabled = enabled;
    args.readOnly = !typed;
    auto *field = new GlobalTypeAheadField<labourData>(std::move(args), parent);
    field->setObjectName(QStringLiteral("labourAgencyField"));
    return field;
}

// Packs an agency into the form `selectedLabour` takes. The agency's id stands under `id` here,
// while a row keeps it under `labourid`, because a row's `id` is the row's own.
QJsonObject agencyObject(const labourData &a) {
    return {{QStringLiteral("id"), a.id},
            {QStringLiteral("name_eng"), a.name_eng},
            {QStringLiteral("name_hin"), a.name_hin},
            {QStringLiteral("name_oth"), a.name_oth}};
}

// Callers must read the choice from the current item's data, not from its text, which changes with
// the interface language.
QComboBox *typeBox(const QStringList &kinds, const QString &current, QWidget *parent) {
    // Inset like the text fields below it, whose cards keep room for their shadow.
    QComboBox *box = fieldComboBox(QStringLiteral("labourTypeBox"), {color::DarkGrey, 44, 12, 5}, parent);
    for (const QString &k : kinds)
        box->addItem(trKey(k), k);  // the key is kept; the translation is only shown
    // `indexOf` gives -1 for a kind that is not in the list; the lower bound of 0 then selects the
    // first kind instead of leaving the box without a choice.
    box->setCurrentIndex(std::max(0, int(kinds.indexOf(current))));
    normalTextStyle(15, color::TextBlack).applyTo(box);
    return box;
}

}  // namespace

// The dialogs' width: their usual 440 px, less on a narrow window.
int LabourList::dialogWidth() const {
    const QWidget *w = window();
    // Leaves 16 px on each side where there is room: a window 400 px wide gives 368, one of 800 px
    // gives 768 and is cut to 440, and one of 300 px gives 268 and is raised to 280.
    return w ? std::clamp(w->width() - 32, 280, 440) : 440;
}

LabourList::LabourList(QString customerId_, QString eventId_, QWidget *parent)
    : Page(parent), customerId(std::move(customerId_)), eventId(std::move(eventId_)) {
    setObjectName(QStringLiteral("LabourList"));
    m_ctrl = Registry::put<CustomerController>();
    m_network = Registry::put<NetworkStatusController>();
    // The event's rows as the service holds them (another event's rows are emptied at once).
    spawn(m_ctrl->getLabourData(eventId));
}

void LabourList::build() {
    const auto [column, frameBar] = screenFrame(this, trKey(QStringLiteral("Labour List")));
    installDrawer(this, frameBar);  // the language can be changed here too

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("labourRows"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget(scroll);
    inner->setAutoFillBackground(false);
    // The layout belongs to `inner`; `fillRows` gets `inner` back through `parentWidget` to use it
    // as the parent of the new cards.
    m_rows = new QVBoxLayout(inner);
    m_rows->setContentsMargins(12, 6, 12, 6);
    m_rows->setSpacing(8);
    scroll->setWidget(inner);
    column->addWidget(scroll, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 8, 12, 12);
    buttons->setSpacing(12);
    buttons->addWidget(
        actionButton(
            QStringLiteral("SUBMIT"), color::Submit, QStringLiteral("submitLabour"), [this] { submit(); }, this),
        1);
    buttons->addWidget(actionButton(
                           QStringLiteral("ADD LABOUR"), color::Submit, QStringLiteral("addLabourButton"),
                           [this] { openAddDialog(); }, this),
                       1);
    column->addLayout(buttons);

    // Four different signals end in this one rebuild. It is skipped while a count field writes its
    // row, because the rebuild would delete the very field the user is typing in.
    const auto refill = [this] {
        if (!m_typing)
            fillRows();
    };
    // With `this` as the context object the connections end with the page, while the shared
    // controllers may live on.
    connect(&m_ctrl->labourlist, &RxNotifier::changed, this, refill);
    connect(&m_ctrl->isSubmitting, &RxNotifier::changed, this, refill);
    connect(&m_network->isConnected, &RxNotifier::changed, this, refill);
    connect(&m_ctrl->labourLoad, &RxNotifier::changed, this, refill);
    // F5 loads a failed load again; on a loaded list it would throw away the changes not sent.
    addRefreshKey(this, [this] {
        if (m_ctrl->labourLoadFailed(eventId))
            reload();
    });
    // After a write of this list whose outcome stays unknown the list shows what the service holds.
    WriteOutcome::instance().addListReload(this, [this] { reload(); });
    // The signals tell only of later changes, so the state at this moment has to be drawn by hand.
    fillRows();
}

// What was changed or added on the page and not sent stays through the reload.
void LabourList::reload() { spawn(m_ctrl->getLabourData(eventId, true)); }

// Empties the layout and fills it anew from the controllers' state. The order of the tests is
// their priority: a running submit hides everything else, then a lost connection, then a failed
// load, and only when none of these holds are the cards built.
void LabourList::fillRows() {
    // The layout is null until `build` has made it.
    if (!m_rows)
        return;
    // `takeAt` hands the item to the caller, so it is deleted here. Its widget is deleted later
    // instead, because the signal that led here may come from inside that widget, as when a day is
    // picked on a card. The stretch at the end is an item without a widget.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    auto *parent = m_rows->parentWidget();
    if (m_ctrl->isSubmitting()) {
        auto *wait = new PlainLabel(trKey(QStringLiteral("Loading...")), parent);
        m_rows->addWidget(wait, 0, Qt::AlignCenter);
    } else if (!m_network->isConnected()) {
        // This widget and the failed-load one take the whole height, so both branches return
        // before the closing stretch, which would claim half of it.
        m_rows->addWidget(new InternetLost(parent), 1);
        return;
    } else if (m_ctrl->labourLoadFailed(eventId)) {
        // A failed load says why where the rows stand, with the way to load them again.
        auto *failed = new ListLoadFailed(
            m_ctrl->labourLoad.failureText(),
            [self = QPointer(this)] {
                // The pointer is empty once the page is destroyed, and a late press then does
                // nothing.
                if (self)
                    self->reload();
            },
            color::Bg, parent);
        failed->setObjectName(QStringLiteral("labourLoadFailed"));
        m_rows->addWidget(failed, 1);
        return;
    } else {
        const QList<custoLabourdata> rows = m_ctrl->labourlist();
        for (int i = 0; i < rows.size(); ++i)
            m_rows->addWidget(rowCard(rows[i], i));
    }
    // Takes up the spare height below the cards; without it a few cards would be spread over the
    // whole page.
    m_rows->addStretch(1);
}

// Builds the card for the row at `index`. An admin can edit all its fields, a manager the date and
// the present count, and other roles the date alone. The handlers keep the index and not the row,
// so a card is right only until rows are removed or reordered; the rebuild after each list change
// renews the indexes.
QWidget *LabourList::rowCard(const custoLabourdata &row, int index) {
    const QJsonObject &v = row.values;
    const Role role = roleOf();
    const bool admin = role == Role::admin;
    const bool extra = json::textForm(v, QLatin1String("datatype")) == QLatin1String("extra");
    // The card reports a tap whatever the row or role; `openUpdateDialog` decides whether a dialog
    // follows.
    auto *card = new TapCard([this, index] { openUpdateDialog(index); }, m_rows->parentWidget());
    card->setObjectName(QStringLiteral("labour_%1").arg(index));
    card->setShadow(std::nullopt);
    card->setLine(color::DarkGrey, 1);
    auto *body = new QVBoxLayout(card);
    const int m = RoundedCard::kShadowRoom;
    body->setContentsMargins(m + 12, m + 8, m + 12, m + 10);
    body->setSpacing(4);

    auto *head = new QHBoxLayout;
    auto *type = new PlainLabel(CustomerController::labourTypeText(v.value(QStringLiteral("labourtype"))), card);
    type->setObjectName(QStringLiteral("labourType"));
    mediumTextStyle(15, color::TextGrey).applyTo(type);
    head->addWidget(type, 1);
    // The delete mark depends on the row's `datatype` alone, not on the role.
    if (extra)
        head->addWidget(glyphButton(
            glyph::close, color::Delete, QStringLiteral("deleteLabour"), QStringLiteral("Delete"),
            [this, index] { deleteRow(index); }, card, 20));
    body->addLayout(head);

    // An admin may give the row another agency: its id and its name in the interface language.
    auto *agencyText = new TextController(agencyName(v));
    // The field works on this controller by pointer, so the card owns it and both go together at
    // the next rebuild.
    agencyText->setParent(card);
    auto *agency = agencyField(
        m_ctrl, agencyText, admin,
        [this, index](const labourData &a) {
            // The choice also goes into the shared `selectedLabour`, the same slot the dialogs
            // fill.
            m_ctrl->selectedLabour = agencyObject(a);
            // The list may have become shorter since this card was built; an index past its end
            // writes nothing.
            if (index >= m_ctrl->labourlist.size())
                return;
            custoLabourdata r = m_ctrl->labourlist.at(index);
            r.values.insert(QStringLiteral("labourid"), a.id);
            const NameField which = interfaceNameField();
            const QJsonValue name = which == NameField::hin   ? a.name_hin
                                    : which == NameField::oth ? a.name_oth
                                                              : a.name_eng;
            // The key has to be chosen by the same test as the name above, or the name would land
            // under another language.
            const QString key = which == NameField::hin   ? QStringLiteral("name_hin")
                                : which == NameField::oth ? QStringLiteral("name_oth")
                                                          : QStringLiteral("name_eng");
            // An agency without a name in this language gets "N/A", the same text `agencyName`
            // passes on, instead of a null in the row.
            r.values.insert(key, name.isString() ? name : QJsonValue(QStringLiteral("N/A")));
            m_ctrl->labourlist.replace(index, r);
        },
        card);
    agency->setObjectName(QStringLiteral("labourAgency"));
    body->addWidget(agency);

    auto *when = new QHBoxLayout;
    const auto time = rowTime(v);
    auto *timeField = new GlobalTimePickerTwo(
        admin, time, trKey(QStringLiteral("Time")) + QStringLiteral(" :"),
        [this, index](const QDateTime &t) {
            if (index >= m_ctrl->labourlist.size())
                return;
            custoLabourdata r = m_ctrl->labourlist.at(index);
            // Only hour and minute come from the pick; the day is today's and the seconds are
            // zero, so a pick of 14:35 is stored as today's date followed by "T14:35:00.000". The
            // row's real day is kept apart, in `evtdate`.
            r.values.insert(
                QStringLiteral("time"),
                QDateTime(Clock::today(), QTime(t.time().hour(), t.time().minute())).toString(Qt::ISODateWithMs));
            m_ctrl->labourlist.replace(index, r);
        },
        card);
    timeField->setObjectName(QStringLiteral("labourTime"));
    when->addWidget(timeField, 1);
    // Any role may move a row to another day; the row keeps its own text until a day is picked.
    auto *day = new Rx<QDateTime>(QDateTime(rowDate(v), QTime(0, 0)));
    // The date picker works on `*day`, so the value has to last as long as the card, which
    // therefore owns it.
    day->setParent(card);
    auto *date = new GlobalDatePicker(
        *day, trKey(QStringLiteral("Date")) + QStringLiteral(" :"), 14,
        [this, index](const QDateTime &picked) {
            if (index >= m_ctrl->labourlist.size())
                return;
            custoLabourdata r = m_ctrl->labourlist.at(index);
            const QString text = serviceDateText(picked.date());
            r.values.insert(QStringLiteral("evtdate"), text);
            m_ctrl->labourlist.replace(index, r);
            Console::line(QStringLiteral("Index %1 Date Updated: %2").arg(index).arg(text));
        },
        card);
    date->setObjectName(QStringLiteral("labourDate"));
    when->addWidget(date, 1);
    body->addLayout(when);

    auto *counts = new QHBoxLayout;
    // Makes one count field tied to the row value under `key`. Capturing by reference works
    // because this lambda is called only while `rowCard` runs.
    const auto countField = [&](const char *key, const QString &hint, const QString &label, const QString &name,
                                bool enabled) {
        auto *text = new TextController(json::textForm(v, QLatin1String(key)));
        text->setParent(card);
        GlobalTextField *field = numberField(*text, hint, label, name);
        field->setParent(card);
        field->setEnabled(enabled);
        // The handler below runs long after `rowCard` has returned, so it takes the key as its own
        // copy.
        const QString k = QString::fromLatin1(key);
        // The row keeps the text as typed (2.5 stays 2.5); the cards are not rebuilt meanwhile.
        connect(text, &RxNotifier::changed, card, [this, index, text, k] {
            if (index >= m_ctrl->labourlist.size())
                return;
            custoLabourdata r = m_ctrl->labourlist.at(index);
            r.values.insert(k, text->value());
            // The flag has to be up before `replace` and down right after it: `replace` sets off
            // `refill` during the call, and a flag left standing would block later rebuilds as
            // well.
            m_typing = true;
            m_ctrl->labourlist.replace(index, r);
            m_typing = false;
        });
        counts->addWidget(field, 1);
    };
    countField("qty", QStringLiteral("Enter Quantity"), QStringLiteral("Quantity"), QStringLiteral("labourQty"), admin);
    countField("pqty", QStringLiteral("Enter Presant"), QStringLiteral("Presant"), QStringLiteral("labourPresent"),
               admin || role == Role::manager);
    body->addLayout(counts);
    return card;
}

// The dialog's fields are bound straight to the controller's form values, so ADD passes only the
// two ids and `addLabourRow` takes the rest from the controller.
void LabourList::openAddDialog() {
    // A row added to a list that did not load could not be seen, nor sent.
    if (m_ctrl->labourLoadFailed(eventId)) {
        Notices::notice(QString::fromUtf8(kListNotLoadedText));
        return;
    }
    // Only the labour dialog's own fields are reset: an event form being edited keeps its text.
    m_ctrl->clearLabourForm();
    // `openFormDialog` points `body` at the new dialog's layout, so `body` may be used only after
    // that call.
    QVBoxLayout *body = nullptr;
    QWidget *panel =
        openFormDialog(QStringLiteral("addLabourDialog"), trKey(QStringLiteral("ADD LABOUR")), body, dialogWidth());
    // The dialog's callbacks hold the controller themselves instead of reaching it through the
    // page, so they do not depend on the page being alive.
    auto ctrl = m_ctrl;
    auto *type = typeBox(ctrl->labourTypes, ctrl->selectedLabourType(), panel);
    connect(type, &QComboBox::currentIndexChanged, panel,
            [ctrl, type](int) { ctrl->setSelected(type->currentData().toString()); });
    // The handler was connected after `typeBox` had set the index, so the first choice sent it no
    // signal and is passed on by hand. This also brings the controller in line when its kind was
    // not in the list and the box fell back to the first one.
    ctrl->setSelected(type->currentData().toString());
    body->addWidget(type);
    body->addWidget(agencyField(
        ctrl, &ctrl->labourAgencyText, true, [ctrl](const labourData &a) { ctrl->selectedLabour = agencyObject(a); },
        panel));
    body->addWidget(numberField(ctrl->labourQty, QStringLiteral("Enter Quantity"), QStringLiteral("Quantity"),
                                QStringLiteral("dialogQty")));
    body->addWidget(numberField(ctrl->labourPresent, QStringLiteral("Enter Presant"), QStringLiteral("Presant"),
                                QStringLiteral("dialogPresent")));
    auto *date =
        new GlobalDatePicker(ctrl->labourDate, trKey(QStringLiteral("Date")) + QStringLiteral(" :"), 16, {}, panel);
    date->setObjectName(QStringLiteral("dialogDate"));
    body->addWidget(date);
    auto *start = new GlobalTimePicker(ctrl->labourStartTime, trKey(QStringLiteral("Start Time")), {}, panel);
    start->setObjectName(QStringLiteral("dialogStartTime"));
    body->addWidget(start);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(actionButton(
        QStringLiteral("Back"), color::TextGrey, QStringLiteral("dialogBack"), [] { Navigator::instance().back(); },
        panel));
    const QString cus = customerId, ev = eventId;
    QWidget *add = actionButton(
        QStringLiteral("ADD"), color::Submit, QStringLiteral("dialogAdd"),
        [ctrl, cus, ev] {
            // A refused row leaves the dialog open with its fields as they were, so the user can
            // correct them.
            if (ctrl->addLabourRow(cus, ev))
                Navigator::instance().back();
        },
        panel);
    add->setProperty(Navigator::defaultButtonProperty, true);
    buttons->addWidget(add);
    body->addLayout(buttons);
}

// Copies the row into the controller's shared dialog fields and then opens the dialog, but only on
// an "extra" row and for an admin or a manager. The copying comes first, so a tap that opens
// nothing still changes those fields. The day is not offered here; it is changed on the card.
void LabourList::openUpdateDialog(int index) {
    if (index < 0 || index >= m_ctrl->labourlist.size())
        return;
    const QJsonObject v = m_ctrl->labourlist.at(index).values;
    auto ctrl = m_ctrl;
    const QString kind = json::textForm(v, QLatin1String("labourtype"));
    // A kind the list does not know is replaced by the first one, the same fallback `typeBox`
    // uses, so controller and box agree.
    const QString chosen = ctrl->labourTypes.contains(kind) ? kind : ctrl->labourTypes.value(0);
    ctrl->setSelected(chosen);
    // Forgets the agency picked earlier, on a card or in a dialog, so that it is not taken for a
    // choice made for this row.
    ctrl->selectedLabour.reset();
    ctrl->labourAgencyText = json::textForm(v, QLatin1String("name_eng"));
    ctrl->labourQty = json::textForm(v, QLatin1String("qty"));
    ctrl->labourPresent = json::textForm(v, QLatin1String("pqty"));
    const Role role = roleOf();
    if (json::textForm(v, QLatin1String("datatype")) != QLatin1String("extra") ||
        (role != Role::admin && role != Role::manager))
        return;
    // The start time shows the row's own; the row keeps it unless another is picked.
    const auto time = rowTime(v);
    ctrl->labourStartTime = time.value_or(QDateTime(QDate(0, 1, 1), QTime(0, 0)));
    // Read back from the controller after the assignment, so that the later comparison sets two
    // values from the same source against each other.
    const QDateTime startShown = ctrl->labourStartTime();
    QVBoxLayout *body = nullptr;
    QWidget *panel = openFormDialog(QStringLiteral("updateLabourDialog"), trKey(QStringLiteral("UPDATE LABOUR")), body,
                                    dialogWidth());
    // Unlike in the add dialog, a change of kind is not passed to the controller at once; the box
    // is read when Update is pressed.
    auto *type = typeBox(ctrl->labourTypes, chosen, panel);
    body->addWidget(type);
    const bool admin = role == Role::admin;
    // A manager gets this dialog with agency and quantity locked; kind, present count and start
    // time stay open.
    body->addWidget(agencyField(
        ctrl, &ctrl->labourAgencyText, admin, [ctrl](const labourData &a) { ctrl->selectedLabour = agencyObject(a); },
        panel, true));
    GlobalTextField *qty = numberField(ctrl->labourQty, QStringLiteral("Enter Quantity"), QStringLiteral("Quantity"),
                                       QStringLiteral("dialogQty"));
    qty->setEnabled(admin);
    body->addWidget(qty);
    body->addWidget(numberField(ctrl->labourPresent, QStringLiteral("Enter Presant"), QStringLiteral("Presant"),
                                QStringLiteral("dialogPresent")));
    auto *start = new GlobalTimePicker(ctrl->labourStartTime, trKey(QStringLiteral("Start Time")), {}, panel);
    start->setObjectName(QStringLiteral("dialogStartTime"));
    body->addWidget(start);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(actionButton(
        QStringLiteral("Back"), color::TextGrey, QStringLiteral("dialogBack"), [] { Navigator::instance().back(); },
        panel));
    QWidget *update = actionButton(
        QStringLiteral("Update"), color::Submit, QStringLiteral("dialogUpdate"),
        [ctrl, index, type, startShown] {
            // With a row at 09:30, leaving the picker alone gives false and picking 10:15 gives
            // true. The flag tells `updateLabourRow` whether the time was really changed, since
            // the field holds a value even for a row that has none.
            const bool timeChanged = ctrl->labourStartTime() != startShown;
            // The kind is read from `type` before `back` closes the dialog that owns the box.
            ctrl->updateLabourRow(index, type->currentData().toString(), timeChanged);
            Navigator::instance().back();
        },
        panel);
    update->setProperty(Navigator::defaultButtonProperty, true);
    buttons->addWidget(update);
    body->addLayout(buttons);
}

// Takes a row off the list: one without an id of its own goes at once and without a question, a
// stored one only after the user confirms, through the controller.
void LabourList::deleteRow(int index) {
    if (index < 0 || index >= m_ctrl->labourlist.size())
        return;
    const QJsonValue id = m_ctrl->labourlist.at(index).values.value(QStringLiteral("id"));
    // There are three forms of having no id yet: the key is missing, its value is null, or its
    // text is "0".
    if (id.isUndefined() || id.isNull() || Fields::textOf(id) == QLatin1String("0")) {
        m_ctrl->labourlist.removeAt(index);  // never sent: nothing to ask the service
        return;
    }
    auto ctrl = m_ctrl;
    const QString text = Fields::textOf(id);
    // The answer may come much later, so the callback carries its own copies of the controller,
    // the index and the id's text and does not touch the page.
    confirmDialog([ctrl, index, text] { spawn(ctrl->deleteLabourlist(index, text)); },
                  trKey(QStringLiteral("Are you sure for delete this labour?")));
}

// The outcome is not awaited here. `isSubmitting` and `labourlist` report it, and `refill` redraws
// the page from them.
void LabourList::submit() { spawn(m_ctrl->insertupdatelabour(customerId, eventId)); }

}  // namespace zestiva
