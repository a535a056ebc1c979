/*
 * Runs the load, add, update, delete, status change and reorder of a master list, with addresses,
 * keys and texts taken from a MasterConfig. Each request gets its body from withBody and its usual
 * reports, then ownReports puts in the operation's own. allRows holds the loaded records and rows
 * the part that passes the search, so changes to records must reach both. Add, update and reorder
 * reload the list afterwards, while delete and status change patch it in place. Late answers are
 * dropped by ListRead for the list and by m_loadSerial for the record form.
 */
#include "controllers/masters/master_controller.h"

#include "base/json_reader.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/notices.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "services/list_read.h"
#include "services/request.h"
#include "utils/date_time_text.h"

#include <QDateTime>
#include <QJsonArray>
#include <algorithm>

namespace zestiva {

namespace {

// Applies the operation's switches and body to the request and returns the same request, so calls
// can be chained. The files go out only with a multipart body; the other kinds ignore them.
Request &withBody(Request &request, const MasterOperation &op, const Fields &body, QList<MultipartFile> files = {}) {
    if (op.plain)
        request.plain();
    if (!op.rule401)
        request.without401Rule();
    if (!op.overlay)
        request.withoutOverlay();
    switch (op.body) {
    case MasterBody::json:
        return request.json(body);
    case MasterBody::form:
        return request.form(body).header("Content-Type", "application/x-www-form-urlencoded");
    case MasterBody::multipart:
        return request.multipart(MultipartForm{body, std::move(files)});
    }
    // Reached only if op.body holds none of the three values; the request then goes on without a
    // body set here.
    return request;
}

// The operation's own reports in place of the usual ones (each heard by `list` too, for a list's
// load).
Request &ownReports(Request &request, const MasterOperation &op, const ListRead *list = nullptr) {
    // With a list given, the report is wrapped by its ListRead, as the usual list reports are.
    // Callers run this after setting the usual reports, or those would take the place of the
    // operation's own.
    const auto heard = [list](const Report &report) { return list ? list->report(report) : report; };
    if (op.refusal)
        request.onRefusal(heard(*op.refusal));
    if (op.failure)
        request.onFailure(heard(*op.failure));
    if (op.unreadable)
        request.onUnreadable(heard(*op.unreadable));
    return request;
}

// Names may arrive as numbers: 12 becomes "12". A missing or null value gives empty text, and so
// does a truth value, an array or an object, for which toString has no text.
QString nameText(const QJsonValue &v) {
    if (v.isUndefined() || v.isNull())
        return {};
    return v.isDouble() ? QString::number(v.toDouble()) : v.toString();
}

// The reports of a write named `op` (console lines "addcook ...").
Request &writeReports(Request &request, const QString &op, const WriteTexts &texts) {
    return request.onRefusal(Report::dialog(texts.refused))
        .onFailure(Report::console(op + QLatin1Char(' '), Report::withDetail).also(Report::dialog(texts.failed)))
        .onUnreadable(Report::dialog(texts.unreadable));
}

// The console line naming the kind of a transport failure of the list load of `name`.
QString listFailureKind(const Failure &f, const QString &name) {
    // A failure without a transport error, or with a kind not listed here, falls through to the
    // general network line. For the name "labour" a timeout prints "getalllabour Exception".
    if (f.error) {
        switch (f.error->type()) {
        case DioExceptionType::connectionTimeout:
        case DioExceptionType::sendTimeout:
        case DioExceptionType::receiveTimeout:
            return QStringLiteral("getall") + name + QStringLiteral(" Exception");
        case DioExceptionType::connectionError:
            return QStringLiteral("No internet connection.");
        default:
            break;
        }
    }
    return QStringLiteral("Network error. Please try again.");
}

}  // namespace

MasterController::MasterController(MasterConfig config) : m_config(std::move(config)) {}

void MasterController::onInit() {
    clear();
    // The load is started but not awaited. Dropping the task does not stop it, and getAll keeps
    // the controller alive by its own shared pointer.
    auto task = getAll();
    Q_UNUSED(task)
}

FormBinder &MasterController::bindNames() {
    // Three keys are needed, as they are read by position. The second and third names also take
    // k[0] as a further key.
    const QStringList &k = m_config.nameKeys;
    return m_form.text(k[0], nameEng).text(k[1], nameHin).orKey(k[0]).text(k[2], nameOth).orKey(k[0]);
}

FormBinder &MasterController::bindContact() { return m_form.text(QStringLiteral("contact"), contact); }

FormBinder &MasterController::bindStatus() { return m_form.value(QStringLiteral("isdisable"), isdisable, 1).asText(); }

// Keeps the two fields in step. Despite its name, isdisable is 1 for an enabled record and 0 for a
// disabled one.
void MasterController::setEnabledState(bool on) {
    isEnabled = on;
    isdisable = on ? 1 : 0;
}

// Empties the form and the audit fields but leaves isAdd and editId alone, so a caller that
// changes the mode sets those itself. The hook runs last and sees the cleared state.
void MasterController::clear() {
    m_form.reset();
    setEnabledState(true);
    createdAt = QString();
    createdBy = QString();
    updatedAt = QString();
    updatedBy = QString();
    afterClear();
}

void MasterController::startAdding() {
    // Makes the serial of a running edit() stale, so its answer cannot fill the new form. That
    // edit then returns before lowering isLoadingRecord, which is why the flag is lowered here.
    ++m_loadSerial;
    isLoadingRecord = false;
    clear();
    isAdd = true;
    editId = QString();
}

// Names the first gap, and returns a null text when nothing is missing. add() and update() do not
// call it themselves.
QString MasterController::submitProblem() const {
    if (nameEng().isEmpty())
        return m_config.nameProblem;
    if (m_config.needsContact && contact().isEmpty())
        return QStringLiteral("Please Enter Contact Number");
    return {};
}

Fields MasterController::body(const QString &id) const {
    Fields out;
    out.add(QStringLiteral("userid"), id.isNull() ? Session::userId(m_config.addUserIdWhenMissing) : Session::userId());
    if (!id.isNull())
        out.add(m_config.idKey, id);
    const Fields formBody = m_form.body();
    for (const auto &item : formBody.items())
        out.add(item.first, item.second);
    return out;
}

// Gives the position in the filtered rows, not in allRows, or -1 when the search hides the record
// or it is not there.
int MasterController::indexOfId(const QString &id) const {
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (json::idText(rows.at(i).value(QStringLiteral("id"))) == id)
            return int(i);
    }
    return -1;
}

// Picks the name by language. For a row that holds just k[0] = "Rice", "en" gives "Rice", "hi"
// gives "N/A" as it has no second choice, and the session's third language falls back to "Rice".
QString MasterController::displayName(const QJsonObject &row) const {
    const QString code = Translator::instance().languageCode();
    const QStringList &k = m_config.nameKeys;
    auto named = [&](const QString &key) -> std::optional<QString> {
        const QJsonValue v = row.value(key);
        if (v.isUndefined() || v.isNull())
            return std::nullopt;
        return nameText(v);
    };
    std::optional<QString> name;
    if (code == QLatin1String("hi")) {
        name = named(k[1]);
    } else if (!code.isEmpty() && code != QLatin1String("en") && code == Session::thirdLanguage()) {
        name = named(k[2]);
        // Blank text counts as missing here, unlike in the other two branches, where an empty name
        // is returned as it is.
        if (!name || name->trimmed().isEmpty())
            name = named(k[0]);
    } else {
        name = named(k[0]);
    }
    return name ? *name : QStringLiteral("N/A");
}

bool MasterController::matches(const QJsonObject &row, const QString &query) const {
    const QStringList names = searchedNames(row);
    return std::any_of(names.begin(), names.end(),
                       [&query](const QString &name) { return name.contains(query, Qt::CaseInsensitive); });
}

QStringList MasterController::searchedNames(const QJsonObject &row) const {
    QStringList names;
    names.reserve(m_config.nameKeys.size());
    for (const QString &key : m_config.nameKeys)
        names << nameText(row.value(key));
    return names;
}

void MasterController::replaceRows(const QList<QJsonObject> &list) {
    // Must come before the search, which filters allRows.
    allRows.assignAll(list);
    // A search that is still typed keeps filtering the new rows.
    search(query());
}

// Filters from allRows and not from the current rows, so that shortening the text brings hidden
// rows back.
void MasterController::search(const QString &text) {
    if (text.isEmpty()) {
        rows.assignAll(allRows());
        return;
    }
    QList<QJsonObject> kept;
    for (const QJsonObject &row : allRows())
        if (matches(row, text))
            kept.append(row);
    rows.assignAll(kept);
}

// The row is taken by value, so the caller's record changes only when the result is assigned back.
QJsonObject MasterController::statusPatched(QJsonObject row, const QString &state) const {
    row.insert(QStringLiteral("isdisable"), state);
    return row;
}

QCoro::Task<bool> MasterController::getAll() { return getAll(m_config.list.overlay); }

QCoro::Task<bool> MasterController::getAll(bool underOverlay) {
    // Keeps the controller alive across the await; the reference c and the members used after it
    // depend on this.
    auto keep = shared_from_this();
    Fields body;
    if (!m_config.listUserKey.isEmpty())
        body.add(m_config.listUserKey, Session::userId());
    Request request(m_config.list.address);
    // Made before the request is sent, so that isCurrent can tell after the await whether a later
    // load has taken over.
    ListRead read(rowsLoad);
    const QString refusal = m_config.listRefusal;
    if (m_config.listByStatusCode)
        request.success(Success::statusCode);
    if (refusal.isEmpty())
        request.onRefusal(read.report());
    else
        request.onRefusal(read.report(Report::call([refusal](const Failure &f) {
            // The service's own message wins; the configured refusal text is shown only when that
            // message is missing or empty.
            const QString message = f.answer.value(QStringLiteral("message")).toString();
            Notices::titled(QStringLiteral("Error"), message.isEmpty() ? refusal : message);
        })));
    Report failure = Report::console(
        m_config.name.isEmpty() ? QString() : QStringLiteral("getall") + m_config.name + QLatin1Char(' '),
        Report::withDetail);
    if (m_config.listFailureKindLine) {
        const QString name = m_config.name;
        failure = Report::call([name](const Failure &f) { Console::line(listFailureKind(f, name)); }).also(failure);
    }
    // A copy, so the overlay choice holds for this load and the configuration stays unchanged.
    MasterOperation list = m_config.list;
    list.overlay = underOverlay;
    withBody(request, list, body)
        .onFailure(read.report(failure))
        .onUnreadable(
            read.report(Report::console(QStringLiteral("getall") + m_config.name + QStringLiteral(" Exception"))));
    ownReports(request, m_config.list, &read);
    const MasterConfig &c = m_config;
    // The reader has three outcomes: a throw makes the answer unreadable, nullopt is a success
    // without a list, and a list, even an empty one, replaces the rows.
    const auto reply = co_await request.read([&c](const QJsonObject &answer) -> std::optional<QList<QJsonObject>> {
        // Absent and null values pass the strict check; it turns away a value of another type,
        // such as a status of 1 in place of true.
        if (c.listStrictTypes) {
            const QJsonValue status = answer.value(QStringLiteral("status"));
            const QJsonValue message = answer.value(QStringLiteral("message"));
            if (!status.isUndefined() && !status.isNull() && !status.isBool())
                throw JsonReadError(QStringLiteral("`status` is not a truth value"));
            if (!message.isUndefined() && !message.isNull() && !message.isString())
                throw JsonReadError(QStringLiteral("`message` is not a text"));
        }
        const QJsonValue list = answer.value(c.listKey);
        if (list.isUndefined() || list.isNull()) {
            if (c.listMissingIsEmpty)
                return QList<QJsonObject>{};
            return std::nullopt;  // no list: the rows stay as they were
        }
        if (!list.isArray())
            throw JsonReadError(QStringLiteral("the record list is not a list"));
        QList<QJsonObject> out;
        // One bad row rejects the whole answer, so a partly read list is not shown.
        for (const QJsonValue &row : list.toArray()) {
            if (!row.isObject())
                throw JsonReadError(QStringLiteral("a record row is not an object"));
            out.append(row.toObject());
        }
        return out;
    });
    // This comes before the failure branch, so an old load that fails late cannot clear the rows
    // of a newer one.
    if (!read.isCurrent())
        co_return bool(reply);  // a later load owns the list
    if (!reply) {
        // No row of an earlier load stays as if it were current.
        allRows.clear();
        rows.clear();
        read.end(false);
        co_return false;
    }
    if (reply->has_value())
        replaceRows(**reply);
    read.end(true);
    co_return true;
}

QCoro::Task<bool> MasterController::add() {
    auto keep = shared_from_this();
    // Noted before the await, because the user may have moved to another screen by the time
    // afterAdd needs it.
    const RoutePlace sentFrom = RouteStack::instance().here();
    // The body is fixed here, before the send, so later typing does not change what is sent.
    const Fields fields = body();
    Request request(m_config.add.address);
    writeReports(withBody(request, m_config.add, fields, files()), QStringLiteral("add") + m_config.name,
                 m_config.addTexts);
    ownReports(request, m_config.add);
    const auto reply = co_await request.send();
    if (!reply)
        co_return false;
    m_form.clearKeepingEdits([this] { clear(); });  // what was typed since the send stays
    Notices::success(m_config.addedText);
    // A failed reload does not undo the add: afterAdd still runs and the result is still true.
    co_await getAll();
    afterAdd(sentFrom);
    co_return true;
}

// The id is taken by value because the coroutine uses it after the await, when the caller's string
// may be gone. Unlike add(), a success does not clear the form here; updated() runs before the
// notice and the reload.
QCoro::Task<bool> MasterController::update(QString id) {
    auto keep = shared_from_this();
    const Fields fields = body(id);
    Request request(m_config.update.address);
    writeReports(withBody(request, m_config.update, fields, files()), QStringLiteral("update") + m_config.name,
                 m_config.updateTexts);
    ownReports(request, m_config.update);
    const auto reply = co_await request.send();
    if (!reply)
        co_return false;  // the form keeps what the user typed
    updated(id);
    Notices::success(m_config.updatedText);
    co_await getAll();
    afterUpdate();
    co_return true;
}

QCoro::Task<bool> MasterController::edit(QString id) {
    auto keep = shared_from_this();
    // Each edit takes a new serial. If record A is tapped with serial 1 and B with serial 2, A's
    // late answer finds 1 != 2 and leaves the form and the loading flag to B.
    const quint64 serial = ++m_loadSerial;
    isLoadingRecord = true;
    Fields fields;
    fields.add(m_config.idKey, id);
    Request request(m_config.single.address);
    withBody(request, m_config.single, fields)
        .success(Success::statusCode)
        .onAnyFailure(Report::console(QStringLiteral("fetchSingal") + m_config.name + QStringLiteral(" error")));
    ownReports(request, m_config.single);
    const QString key = m_config.singleKey.isEmpty() ? m_config.listKey : m_config.singleKey;
    const auto reply = co_await request.read([&key](const QJsonObject &answer) {
        // A missing key or a value that is no array gives an empty array here, and so the same
        // error as an empty list. Just the first record is used.
        const QJsonArray list = answer.value(key).toArray();
        if (list.isEmpty() || !list.first().isObject())
            throw JsonReadError(QStringLiteral("the answer holds no record"));
        return list.first().toObject();
    });
    if (serial != m_loadSerial)
        co_return false;  // a later tap or "+" owns the form now
    isLoadingRecord = false;
    if (!reply) {
        // The form and its mode stay as they were: the record on screen is the one it holds.
        if (!reply.endedSignIn())
            Notices::failure(QStringLiteral("The record could not be loaded. Please try again"));
        co_return false;
    }
    co_await fillForm(*reply);
    if (serial != m_loadSerial)
        co_return false;  // a later tap or "+" came while the form filled
    // The mode changes only after the form is filled, so update() cannot be aimed at this id while
    // the form still holds another record.
    editId = id;
    isAdd = false;
    co_return true;
}

QCoro::Task<> MasterController::fillForm(QJsonObject record) {
    // Clearing first keeps the values of the previous record from staying behind.
    clear();
    m_form.fill(record);
    // Going through a variant lets the number 1 and the text "1" both mean enabled. A missing
    // value gives empty text and so counts as disabled.
    setEnabledState(record.value(QStringLiteral("isdisable")).toVariant().toString() == QLatin1String("1"));
    auto day = [this](const QJsonValue &v) {
        return m_config.todayForMissingDate ? recordDayTextOrToday(v) : recordDayText(v).value_or(QString());
    };
    createdAt = day(record.value(QStringLiteral("created_at")));
    updatedAt = day(record.value(QStringLiteral("updated_at")));
    auto author = [this](const QJsonValue &v) {
        // The configured text stands in for an absent or null author; an empty name stays empty.
        return v.isUndefined() || v.isNull() ? m_config.missingAuthor : nameText(v);
    };
    createdBy = author(record.value(QStringLiteral("created_by_name")));
    updatedBy = author(record.value(QStringLiteral("updated_by_name")));
    // Without a creation date the other audit fields are emptied too. This has to follow the lines
    // that fill them. With todayForMissingDate set, a missing date has already become today.
    if (m_config.auditNeedsDate && createdAt().isEmpty()) {
        createdBy = QString();
        updatedAt = QString();
        updatedBy = QString();
    }
    afterFill(record);
    co_return;
}

QCoro::Task<bool> MasterController::remove(QString id, int index) {
    Q_UNUSED(index)  // the row is found by its id
    auto keep = shared_from_this();
    Fields fields;
    fields.add(QStringLiteral("userid"), Session::userId());
    fields.add(m_config.idKey, id);
    Request request(m_config.remove.address);
    writeReports(withBody(request, m_config.remove, fields), QStringLiteral("delete") + m_config.name,
                 m_config.removeTexts);
    ownReports(request, m_config.remove);
    const auto reply = co_await request.send();
    if (!reply)
        co_return false;
    // The row is taken out locally, without a reload, so the search and the other rows stay as
    // they are.
    dropRow(id);
    // The deleted record can no longer be updated: the form goes back to adding.
    if (!isAdd() && editId() == id)
        startAdding();
    Notices::success(m_config.removedText);
    afterRemove();
    co_return true;
}

QCoro::Task<bool> MasterController::setStatus(QString id, int state, int index) {
    auto keep = shared_from_this();
    Fields fields;
    // The id is added once, before or after userid, as the configuration orders the fields.
    if (m_config.statusIdFirst)
        fields.add(m_config.idKey, id);
    fields.add(QStringLiteral("userid"), Session::userId());
    if (!m_config.statusIdFirst)
        fields.add(m_config.idKey, id);
    fields.add(QStringLiteral("isdisable"), QString::number(state));
    Request request(m_config.status.address);
    if (!m_config.statusOverlay)
        request.withoutOverlay();
    withBody(request, m_config.status, fields)
        .onAnyFailure(Report::console(QStringLiteral("update") + m_config.name + QStringLiteral("status error")));
    ownReports(request, m_config.status);
    const auto reply = co_await request.send();
    if (!reply) {
        rows.update([](QList<QJsonObject> &) {});  // the switches show the rows' state again
        co_return false;
    }
    // The rows change only after the service has accepted the new state.
    statusChanged(id, QString::number(state), index);
    co_return true;
}

void MasterController::statusChanged(const QString &id, const QString &state, int index) {
    Q_UNUSED(index)  // the row is found by its id
    auto patch = [&](QList<QJsonObject> &list) {
        for (QJsonObject &o : list) {
            if (json::idText(o.value(QStringLiteral("id"))) == id)
                o = statusPatched(o, state);
        }
    };
    // rows and allRows hold separate copies of a record. With just rows patched, the next search
    // would bring the old state back.
    rows.update(patch);
    allRows.update(patch);
}

void MasterController::dropRow(const QString &id) {
    // The search may hide the record, so -1 is allowed here. It is still removed from allRows
    // below, or clearing the search would show it again.
    if (const int at = indexOfId(id); at >= 0)
        rows.removeAt(at);
    allRows.update([&id](QList<QJsonObject> &list) {
        list.removeIf([&id](const QJsonObject &o) { return json::idText(o.value(QStringLiteral("id"))) == id; });
    });
}

QCoro::Task<bool> MasterController::changePosition(int newIndex, int oldIndex) {
    if (!canReorder())
        co_return false;
    // Positions in a filtered list do not match those in the full list, so the move is refused
    // before anything is sent.
    if (isFiltered()) {
        Notices::notice(QStringLiteral("Clear the search to change the order"));
        co_return false;
    }
    auto keep = shared_from_this();
    // newIndex counts the places before the row is lifted out, so a move down loses one: from 1 to
    // 4 sends 3. A move up, from 4 to 1, sends 1 unchanged.
    const int to = oldIndex < newIndex ? newIndex - 1 : newIndex;
    Fields fields;
    fields.add(QStringLiteral("oldIndex"), QString::number(oldIndex));
    fields.add(QStringLiteral("newIndex"), QString::number(to));
    Request request(m_config.reorder.address);
    withBody(request, m_config.reorder, fields)
        .success(Success::statusCode)
        .onAnyFailure(Report::console(QStringLiteral("changePosition error")));
    ownReports(request, m_config.reorder);
    const auto reply = co_await request.send();
    if (!reply)
        co_return false;
    // The rows are not moved here; the new order arrives with the reload.
    co_await getAll();
    co_return true;
}

}  // namespace zestiva
