// The event tools of the customer controller: the labour rows of one event (load, the labour
// dialog's add and update, save, delete), the labour and cook agency pick lists, and the cook and
// with-material choice of each dish of the event's menu.

#include "controllers/customer/customer_controller.h"

#include "platform/async.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/notices.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "platform/unsent_rows.h"
#include "services/api_service.h"
#include "services/list_read.h"
#include "services/request.h"
#include "utils/date_time_text.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace zestiva {

namespace {

// A key that is missing reads as undefined and one sent as null reads as null; both count as no
// value.
bool absent(const QJsonValue &v) { return v.isNull() || v.isUndefined(); }

// A value's text as the service takes it; a missing value stays JSON null, never the text "null"
// (which the service would keep as the value).
QJsonValue textOrNull(const QJsonValue &v) { return absent(v) ? QJsonValue() : QJsonValue(json::textForm(v)); }

// An empty optional becomes JSON null, so that an unset id is not mistaken for 0.
QJsonValue number(const std::optional<qint64> &v) { return v ? QJsonValue(*v) : QJsonValue(); }

// Builds what insertupdatelabour sends for one row. The customer and event come from the caller
// and not from the row's own values, so a row is saved under the event the caller names.
QJsonObject labourRowBody(const custoLabourdata &row, const QString &customerId, const QString &eventId,
                          const QString &today) {
    const QJsonObject &v = row.values;
    // Missing values differ by key: an absent "labourid" goes as an empty string, an absent "id"
    // as "0", and the other texts as null. A "labourid" that is present keeps its JSON type,
    // number or string.
    const QJsonValue labourid = v.value(QStringLiteral("labourid"));
    return {{QStringLiteral("cusid"), customerId},
            {QStringLiteral("eventid"), eventId},
            {QStringLiteral("time"), CustomerController::labourTimeValue(v.value(QStringLiteral("time")), today)},
            {QStringLiteral("evtdate"), textOrNull(v.value(QStringLiteral("evtdate")))},
            {QStringLiteral("labourid"), absent(labourid) ? QJsonValue(QString()) : labourid},
            {QStringLiteral("labourtype"), textOrNull(v.value(QStringLiteral("labourtype")))},
            {QStringLiteral("qty"), textOrNull(v.value(QStringLiteral("qty")))},
            {QStringLiteral("pqty"), textOrNull(v.value(QStringLiteral("pqty")))},
            {QStringLiteral("datatype"), textOrNull(v.value(QStringLiteral("datatype")))},
            {QStringLiteral("id"), absent(v.value(QStringLiteral("id"))) ? QJsonValue(QStringLiteral("0"))
                                                                         : textOrNull(v.value(QStringLiteral("id")))}};
}

// A missing "labour" key reads as an empty array, so such an answer gives an empty pick list and
// not a failed read.
QList<labourData> agenciesOf(const QJsonObject &answer) {
    QList<labourData> out;
    for (const QJsonValue &v : answer.value(QStringLiteral("labour")).toArray())
        out << labourData::fromJson(v.toObject());
    return out;
}

// Works like agenciesOf: without a "cook" array the result is simply empty.
QList<Cook> cooksOf(const QJsonObject &answer) {
    QList<Cook> out;
    for (const QJsonValue &v : answer.value(QStringLiteral("cook")).toArray())
        out << Cook::fromJson(v.toObject());
    return out;
}

// "HH:mm:ss" of a start time, today's date in front.
QString timeOfToday(const QTime &t) {
    // The time is rebuilt from hour and minute alone, so seconds are dropped: 09:45:30 becomes
    // today's date followed by 09:45:00.
    return serviceDateText(Clock::today()) + QLatin1Char(' ') +
           QTime(t.hour(), t.minute()).toString(QStringLiteral("HH:mm:ss"));
}

}  // namespace

// The text is also the translation key. A missing or empty type gets a fixed key, so the row never
// shows a blank label.
QString CustomerController::labourTypeText(const QJsonValue &kind) {
    if (absent(kind) || Fields::textOf(kind).isEmpty())
        return trKey(QStringLiteral("No Labour Type"));
    return trKey(Fields::textOf(kind));
}

// Gives a row's time in the form it is saved in. "09:30:00" gets the given day in front, while
// text that already has a date, or a shape such as "9:30", passes unchanged. A missing time stays
// null.
QJsonValue CustomerController::labourTimeValue(const QJsonValue &time, const QString &today) {
    if (absent(time))
        return QJsonValue();
    // Static, so the pattern is compiled once and not for each row; the anchors make it match only
    // when the whole text is a clock time.
    static const QRegularExpression bareClock(QStringLiteral("^\\d{2}:\\d{2}:\\d{2}$"));
    const QString text = Fields::textOf(time);
    if (bareClock.match(text).hasMatch())
        return today + QLatin1Char(' ') + text;
    return text;
}

// Returns the agencies to the caller and stores nothing. A failed read gives an empty list, which
// the caller can't tell from a service without agencies.
QCoro::Task<QList<labourData>> CustomerController::getalllabour() {
    auto self = weak_from_this().lock();
    const Fields body;
    const auto request = Request(ApiService::getalllabour())
                             .form(body)
                             .withoutOverlay()
                             .success(Success::statusCode)
                             .onFailure(Report::console(QStringLiteral("getalllabour error")));
    const auto reply = co_await request.read(&agenciesOf);
    co_return reply ? *reply.value : QList<labourData>{};
}

void CustomerController::setSelected(QString kind) { selectedLabourType = std::move(kind); }

// Loads the labour rows of one event. With keepUnsent, the user's unsaved changes are merged over
// the new rows; otherwise the answer replaces the list. It returns true only when this call's
// answer was applied.
QCoro::Task<bool> CustomerController::getLabourData(QString eventId, bool keepUnsent) {
    auto self = weak_from_this().lock();
    // The rows and the loaded baseline belong together. Keeping either from another event would
    // let the merge below carry that event's rows into this one.
    if (eventId != m_labourEvent) {
        labourlist.clear();
        m_labourEvent = eventId;
        m_labourLoadedRows.clear();
        labourLoad.reset();
    }
    const Fields body{{QStringLiteral("eventid"), eventId}};
    ListRead read(labourLoad);
    const auto request = Request(ApiService::getLabourData())
                             .json(body)
                             .success(Success::statusCode)
                             .onFailure(read.report(Report::console(QStringLiteral("getLabourData error"))))
                             .onRefusal(read.report())
                             .onUnreadable(read.report());
    const auto model = co_await request.read(&custoLabourListModel::fromJson);
    // An answer for an event that is no longer open, or overtaken by a later load, leaves the
    // list alone.
    if (!read.isCurrent() || m_labourEvent != eventId)
        co_return false;
    if (!model) {
        // No row of an earlier load stays as if it were current.
        labourlist.clear();
        m_labourLoadedRows.clear();
        read.end(false);
        co_return false;
    }
    // An answer without the list counts as a successful load with no rows.
    const QList<custoLabourdata> fresh = model->labourdata.value_or(QList<custoLabourdata>{});
    QList<QJsonObject> freshRows;
    for (const custoLabourdata &row : fresh)
        freshRows.append(row.values);
    // The merge compares three states: the rows as last loaded, the rows now shown and the rows
    // just received. Rows are matched by the text of their "id".
    if (keepUnsent) {
        // The user's changes and new rows stay on top of what the service holds now.
        QList<QJsonObject> shown;
        for (const custoLabourdata &row : labourlist())
            shown.append(row.values);
        const KeptRows kept = keepUnsentRows(m_labourLoadedRows, shown, freshRows, [](const QJsonObject &row) {
            return Fields::textOf(row.value(QStringLiteral("id")));
        });
        QList<custoLabourdata> rows;
        for (const QJsonObject &values : kept.rows)
            rows.append(custoLabourdata{values});
        labourlist.assignAll(rows);
        // Some unsent changes could not be kept in the merge, and the user is told so instead of
        // finding them gone.
        if (kept.dropped > 0)
            Notices::notice(QString::fromUtf8(kUnsentDroppedText));
    } else {
        labourlist.assignAll(fresh);
    }
    // The baseline is what the service sent, not the merged list. If the merged rows were stored,
    // a later merge would take the user's unsent edits for loaded values and lose them.
    m_labourLoadedRows = freshRows;
    read.end(true);
    co_return true;
}

// Both parts matter: labourLoad describes only the event opened last, so a failure there says
// nothing about another event.
bool CustomerController::labourLoadFailed(const QString &eventId) const {
    return m_labourEvent == eventId && labourLoad.hasFailed();
}

// Saves the whole labour list in one request, unchanged rows included. On any failure the list
// stays as it is, so the user can try again.
QCoro::Task<bool> CustomerController::insertupdatelabour(QString customerId, QString eventId) {
    auto self = weak_from_this().lock();
    // The rows the service holds are not known: nothing is sent until they load.
    if (labourLoadFailed(eventId)) {
        Notices::notice(QString::fromUtf8(kListNotLoadedText));
        co_return false;
    }
    // Read once before the loop, so all rows of one save get the same day even if midnight passes.
    const QString today = serviceDateText(Clock::today());
    QJsonArray rows;
    for (const custoLabourdata &row : labourlist())
        rows.append(labourRowBody(row, customerId, eventId, today));
    const Fields body{{QStringLiteral("labourlist"), rows}};
    const auto request = Request(ApiService::insertupdatelabour())
                             .json(body)
                             .header("Accept", "application/json")
                             .onFailure(Report::dialog(QStringLiteral("Some detail method wrong")))
                             .onRefusal(Report::dialog([](const Failure &f) {
                                 return f.status == 200 ? QStringLiteral("Please try again")
                                                        : QStringLiteral("Some detail method wrong");
                             }))
                             .onUnreadable(Report::dialog(QStringLiteral("Some detail method wrong")));
    const auto reply = co_await request.send();
    if (!reply)
        co_return false;
    // The saved rows are cleared from view right after the reload starts, and the reload fills the
    // list again with what the service now holds.
    spawn(getLabourData(eventId));  // not awaited: the rows come back when it answers
    labourlist.clear();
    Notices::success(QStringLiteral("Added/Updated Successfully"));
    co_return true;
}

QCoro::Task<bool> CustomerController::deleteLabourlist(int index, QString id) {
    auto self = weak_from_this().lock();
    // Remembered before the wait, because m_labourEvent changes when another event is opened; the
    // check after the reply compares against it.
    const QString eventId = m_labourEvent;
    const Fields body{{QStringLiteral("id"), id}, {QStringLiteral("userid"), Session::userId()}};
    const auto request = Request(ApiService::deleteLabourlist())
                             .json(body)
                             .onRefusal(Report::dialog([](const Failure &f) {
                                 return f.status == 200 ? QStringLiteral("Please try again")
                                                        : QStringLiteral("Some detail method wrong");
                             }))
                             .onUnreadable(Report::dialog(QStringLiteral("Some detail method wrong")));
    const auto reply = co_await request.send();
    if (!reply)
        co_return false;
    // The row is found by its id: the list may have changed while the request was out.
    if (m_labourEvent == eventId) {
        // A snapshot for the search. Nothing is awaited between here and the removal, so the
        // position found still fits the list.
        const QList<custoLabourdata> rows = labourlist();
        int at = -1;
        // Stops at the first row with this id, so one deletion takes at most one row from the
        // list.
        for (int i = 0; i < rows.size(); ++i)
            if (Fields::textOf(rows[i].values.value(QStringLiteral("id"))) == id) {
                at = i;
                break;
            }
        if (at < 0 && index >= 0 && index < rows.size() &&
            Fields::textOf(rows[index].values.value(QStringLiteral("id"))) == id)
            at = index;
        if (at >= 0)
            labourlist.removeAt(at);
    }
    Notices::success(QStringLiteral("Deleted Successfully"));
    co_return true;
}

// Prepares the labour dialog for a new row. The chosen labour type and the labour date are not
// touched and carry over from the previous use.
void CustomerController::clearLabourForm() {
    labourStartTime = Clock::now();
    labourAgencyText = QString();
    labourQty = QString();
    labourPresent = QString();
    selectedLabour.reset();
}

// Turns the labour dialog's fields into a new row of labourlist. Nothing is sent: the row is
// stored only when insertupdatelabour runs. False means the quantity was refused and no row was
// added.
bool CustomerController::addLabourRow(const QString &customerId, const QString &eventId) {
    const QString qty = labourQty().trimmed();
    bool ok = false;
    const double n = qty.toDouble(&ok);
    // The quantity has to be a number above zero: " 5 " is trimmed and accepted, while "", "abc",
    // "0" and "-2" get the notice.
    if (qty.isEmpty() || !ok || n <= 0) {
        Notices::notice(QStringLiteral("Enter Quantity"));
        return false;
    }
    QJsonObject v;
    // A new row has no id from the service yet, so it carries 0, in line with the "0" that
    // labourRowBody sends for a row without an id.
    v.insert(QStringLiteral("id"), 0);
    v.insert(QStringLiteral("cusid"), customerId);
    v.insert(QStringLiteral("eventid"), eventId);
    v.insert(QStringLiteral("evtdate"), serviceDateTimeText(labourDate()));
    v.insert(QStringLiteral("time"), timeOfToday(labourStartTime().time()));
    if (selectedLabour) {
        v.insert(QStringLiteral("labourid"), selectedLabour->value(QStringLiteral("id")));
        // The agency's names are copied so that the row can be shown without looking the agency
        // up. A missing name is left out, not stored as null.
        for (const char *k : {"name_eng", "name_hin", "name_oth"})
            if (!absent(selectedLabour->value(QLatin1String(k))))
                v.insert(QLatin1String(k), selectedLabour->value(QLatin1String(k)));
    } else {
        // No agency was picked; the row is still added, with 0 in place of an agency id.
        v.insert(QStringLiteral("labourid"), 0);
    }
    v.insert(QStringLiteral("labourtype"), selectedLabourType());
    v.insert(QStringLiteral("qty"), qty);
    v.insert(QStringLiteral("pqty"), labourPresent().trimmed());
    v.insert(QStringLiteral("datatype"), QStringLiteral("extra"));
    labourlist.append(custoLabourdata::fromJson(v));
    return true;
}

// Writes the labour dialog's fields into an existing row, in the list only. An index outside the
// list, as after a reload that returned fewer rows, changes nothing.
void CustomerController::updateLabourRow(int index, const QString &type, bool timeChanged) {
    if (index < 0 || index >= labourlist.size())
        return;
    // The row is edited as a copy and put back with replace(), so the list gets all the changes in
    // one step.
    custoLabourdata row = labourlist.at(index);
    // The time is rewritten only when the user changed it. Doing it each time would move a stored
    // time to today's date and drop its seconds.
    if (timeChanged)
        row.values.insert(QStringLiteral("time"), timeOfToday(labourStartTime().time()));
    row.values.insert(QStringLiteral("labourtype"), type);
    row.values.insert(QStringLiteral("qty"), labourQty().trimmed());
    row.values.insert(QStringLiteral("pqty"), labourPresent().trimmed());
    // Without a new choice, the row keeps the agency it had.
    if (selectedLabour) {
        row.values.insert(QStringLiteral("labourid"), selectedLabour->value(QStringLiteral("id")));
        // Absent names are not skipped as in addLabourRow: inserting an undefined value removes
        // the key, so a name of the previous agency can't remain beside the new id.
        for (const char *k : {"name_eng", "name_hin", "name_oth"})
            row.values.insert(QLatin1String(k), selectedLabour->value(QLatin1String(k)));
    }
    labourlist.replace(index, row);
}

// Like getalllabour, it hands the list to the caller and gives an empty one when the read fails.
QCoro::Task<QList<Cook>> CustomerController::getallcook() {
    auto self = weak_from_this().lock();
    const Fields body;
    const auto request = Request(ApiService::getallcook()).form(body).withoutOverlay();
    const auto reply = co_await request.read(&cooksOf);
    co_return reply ? *reply.value : QList<Cook>{};
}

// Returns the cook text field of one dish, creating it on first use. The map owns the field, so
// the caller must not delete the pointer.
TextController *CustomerController::getCookController(const Items &item, const QString &lancode) {
    // The item id is preferred, then the row id, then 0; dishes with neither therefore share one
    // field within an event.
    const int key = static_cast<int>(item.itemid.value_or(item.id.value_or(0)));
    // Fields are kept apart by event, so the same dish in two events has two separate texts.
    auto &perEvent = cookControllers[m_menulistEvent];
    auto &field = perEvent[key];
    // The cook's name is used only at creation. A later call returns the existing field with
    // whatever was typed, even when it asks for another language.
    if (!field) {
        const QJsonValue name = lancode == QLatin1String("en")   ? item.cook_eng
                                : lancode == QLatin1String("hi") ? item.cook_hin
                                                                 : item.cook_oth;
        field = std::make_shared<TextController>(absent(name) ? QString() : Fields::textOf(name));
    }
    return field.get();
}

// Sends the cook and with-material choice of every dish in menulist. The values are read straight
// from the items, so a choice has to be stored there before this is called.
QCoro::Task<bool> CustomerController::updatecooklist() {
    auto self = weak_from_this().lock();
    QJsonArray entries;
    for (const Menulist &entry : menulist()) {
        QJsonObject o{{QStringLiteral("catid"), number(entry.catid)}};
        if (entry.items) {
            QJsonArray items;
            for (const ItemsRef &item : *entry.items) {
                // The list can hold null references; they are skipped, since the lines below read
                // through the pointer.
                if (!item)
                    continue;
                // A dish without a chosen cook is sent with its default: no cook and a default of
                // 7 sends 7. With neither, null goes out.
                const QJsonValue cook = absent(item->cook) ? number(item->default_cook) : item->cook;
                items.append(QJsonObject{{QStringLiteral("itemid"), number(item->itemid ? item->itemid : item->id)},
                                         {QStringLiteral("menuid"), number(item->menuid)},
                                         {QStringLiteral("cook"), cook},
                                         {QStringLiteral("withmaterial"), item->withmaterial}});
            }
            o.insert(QStringLiteral("items"), items);
        } else {
            // A category whose items were never set sends null, which keeps it distinct from one
            // with an empty list of dishes.
            o.insert(QStringLiteral("items"), QJsonValue());
        }
        entries.append(o);
    }
    const Fields body{{QStringLiteral("menulist"), entries}};
    // Both 200 and 201 are accepted as statuses, so the refusal text below treats them alike: with
    // either one, the answer itself said no and a retry is suggested.
    const auto request = Request(ApiService::updatecooklist())
                             .json(body)
                             .success(Success::statusTrue, {200, 201})
                             .onFailure(Report::console(QStringLiteral("updatecooklist error")))
                             .onRefusal(Report::dialog([](const Failure &f) {
                                 return f.status == 200 || f.status == 201
                                            ? QStringLiteral("Please try again")
                                            : QStringLiteral("updatecooklist not success");
                             }))
                             .onUnreadable(Report::dialog(QStringLiteral("updatecooklist not success")));
    const auto reply = co_await request.send();
    if (!reply)
        co_return false;
    // No entry was replaced here, so the list is told explicitly to update whatever shows it.
    menulist.refresh();
    Notices::success(QStringLiteral("cook updated successfully"));
    co_return true;
}

}  // namespace zestiva
