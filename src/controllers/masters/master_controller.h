#pragma once
// The controller shape shared by the masters (cook agencies, labour agencies, event names, cost
// heads, units, grocery categories, menu categories): the service's rows, one form that adds a record or edits the chosen one, and the
// operations list, add, update, load one, delete, enable/disable and reorder. A master says only
// what differs: its addresses, body kinds, keys and form rows.
//
// Rules every master keeps:
//  - the form enters update mode only after the chosen record loaded: a row tap loads first,
//    then clears the form, fills it and switches the mode; while the load runs SUBMIT waits,
//    and a failed load leaves the form and the mode as they were;
//  - a failed add, update or delete (refused, unreadable or a transport failure) shows the
//    failure dialog and keeps the form as the user typed it; nothing else clears it;
//  - delete and status answers find their row by id (the list may have changed since the row
//    was drawn); a status change patches only the row's `isdisable`, keeping its other fields;
//  - a search typed in `query` keeps filtering every reload, and a reorder is refused while it
//    narrows the list (its positions are not the service's).

#include "platform/list_load.h"
#include "platform/registry.h"
#include "platform/route_stack.h"
#include "platform/rx.h"
#include "base/http_types.h"
#include "base/json_reader.h"
#include "services/request.h"
#include "platform/form_binder.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace zestiva {

enum class MasterBody { json, form, multipart };

struct MasterOperation {
    QString address;  // empty: the master does not offer the operation
    MasterBody body = MasterBody::json;
    // Through the plain request interface (sent once, every status an answer).
    bool plain = false;
    // A 401 ends the sign-in.
    bool rule401 = true;
    // Under the busy overlay (the usual).
    bool overlay = true;
    // Reports that replace the master's usual ones for this operation.
    std::optional<Report> refusal, failure, unreadable;
    MasterOperation &reports(const Report &any) {
        refusal = failure = unreadable = any;
        return *this;
    }
    static MasterOperation of(const QString &address, MasterBody body) {
        MasterOperation op;
        op.address = address;
        op.body = body;
        return op;
    }
    static MasterOperation json(const QString &address) { return of(address, MasterBody::json); }
    static MasterOperation form(const QString &address) { return of(address, MasterBody::form); }
    static MasterOperation multipart(const QString &address) { return of(address, MasterBody::multipart); }
    // Sent once through the plain request interface; `rule401`: a 401 still ends the sign-in.
    MasterOperation &once(bool keeps401Rule) {
        plain = true;
        rule401 = keeps401Rule;
        return *this;
    }
};

// What the failure dialog of a write says: when the service refuses it (`status` false, or a
// success status other than 200), when the client fails, and when the answer cannot be read.
struct WriteTexts {
    FailureText refused = QStringLiteral("Please try again");
    QString failed = QStringLiteral("Some error");
    QString unreadable = QStringLiteral("Some detail method wrong");
};

struct MasterConfig {
    QString name;  // console lines: "getallcook", ...
    QString listKey;  // the record list in the list and single answers: "cook"
    QString singleKey;  // the record list of the single answer when it differs from `listKey`
    QString idKey;  // the body key naming a record: "cookid"
    QString listUserKey;  // the list body's user key ("user_id"), empty: an empty body
    MasterOperation list, single, add, update, remove, status, reorder;
    QStringList nameKeys{QStringLiteral("name_eng"), QStringLiteral("name_hin"), QStringLiteral("name_oth")};
    // What SUBMIT needs besides the English name: the contact number.
    bool needsContact = false;
    QString nameProblem;  // "Please Enter Cook Name"
    // An audit date that is missing or unreadable shows today's date (else it stays empty).
    bool todayForMissingDate = true;
    // The `userid` an add sends when none is stored (an update sends it empty).
    QString addUserIdWhenMissing;
    // What a record without `created_by_name` / `updated_by_name` shows as its author.
    QString missingAuthor;
    // The titled notice "Error" of a list answer that the service refused (its `message`
    // first, else this text; neither translated); empty: the refusal shows nothing.
    QString listRefusal;
    WriteTexts addTexts, updateTexts;
    WriteTexts removeTexts{QStringLiteral("Please try again"), QStringLiteral("Some error"),
                           QStringLiteral("Some Problem")};
    // The audit rows are filled only from a record whose `created_at` reads as a date: without
    // one, creator and date both stay empty.
    bool auditNeedsDate = false;
    // The list answer is taken on status 200 alone, without testing its `status`.
    bool listByStatusCode = false;
    // A status change veils the window like the other writes (else it runs without the overlay).
    bool statusOverlay = false;
    // The status body names the record before the user (else `userid` comes first).
    bool statusIdFirst = false;
    // A transport failure of the list load first writes a line naming its kind ("getall<name>
    // Exception" for a time-out, "No internet connection.", "Network error. Please try again.").
    bool listFailureKindLine = false;
    // A list answer without the record list empties the rows (else they stay as they were).
    bool listMissingIsEmpty = false;
    // A list answer whose `status` is not a truth value or whose `message` is not a text is
    // unreadable.
    bool listStrictTypes = false;
    // The success notices of the writes.
    QString addedText = QStringLiteral("added Successfully");
    QString updatedText = QStringLiteral("Updated Successfully");
    QString removedText = QStringLiteral("Deleted Successfully");
};

class MasterController : public Controller, public std::enable_shared_from_this<MasterController> {
    Q_OBJECT
public:
    // The service's rows in its order (`listKey` of the list answer), and the full copy of the last
    // load. Rows are the service's objects as received; patched rows hold `isdisable` as text.
    RxList<QJsonObject> rows;
    RxList<QJsonObject> allRows;
    // Where the load of the list stands: a failed load empties `rows` and `allRows` and says why.
    ListLoad rowsLoad;

    // The search text; `rows` hold the loaded records whose names hold it.
    TextController query;

    Rx<bool> isAdd{true};
    Rx<QString> editId;
    Rx<bool> isLoadingRecord{false};

    TextController nameEng, nameHin, nameOth;
    TextController contact;
    Rx<bool> isEnabled{true};
    Rx<int> isdisable{1};
    Rx<QString> createdAt, createdBy, updatedAt, updatedBy;

    const MasterConfig &config() const { return m_config; }

    void onInit() override;

    QCoro::Task<bool> getAll();
    // The list load with the overlay shown or not, whatever the list operation says.
    QCoro::Task<bool> getAll(bool underOverlay);
    QCoro::Task<bool> add();
    QCoro::Task<bool> update(QString id);
    // Loads the record `id` and, once it loaded, puts the form in update mode for it.
    QCoro::Task<bool> edit(QString id);
    QCoro::Task<bool> remove(QString id, int index);
    QCoro::Task<bool> setStatus(QString id, int state, int index);
    // `newIndex` and `oldIndex` as a list reports a drop: a row moved down is reported one beyond
    // its final place.
    QCoro::Task<bool> changePosition(int newIndex, int oldIndex);
    bool canReorder() const { return !m_config.reorder.address.isEmpty(); }
    // Keeps the loaded rows one of whose names holds `text` (letter case aside); an empty text
    // shows every row.
    void search(const QString &text);
    bool isFiltered() const { return !query().isEmpty(); }

    // The form to its defaults (mode untouched).
    void clear();
    // Add mode with an empty form; a load still under way no longer fills the form.
    void startAdding();
    void setEnabledState(bool on);
    // The first failing test of SUBMIT (a translation key), or empty.
    QString submitProblem() const;
    // The body of an add (no id) or of an update of `id`.
    Fields body(const QString &id = QString()) const;

    int indexOfId(const QString &id) const;
    // The row's name in the interface language: "en" English, "hi" Hindi, the stored `lancode`
    // the third language (blank: the English name), any other the English name; "N/A" when none.
    QString displayName(const QJsonObject &row) const;
    // True when one of the row's three names holds `query` (letter case aside).
    bool matches(const QJsonObject &row, const QString &query) const;
    // The row's names a search looks into, in their text form.
    QStringList searchedNames(const QJsonObject &row) const;

protected:
    explicit MasterController(MasterConfig config);
    // The three name rows and the status row of the form, in the master's body order.
    FormBinder &bindNames();
    FormBinder &bindContact();
    FormBinder &bindStatus();
    virtual void afterClear() {}
    // Fills the form from the loaded `record` (cleared first, then its rows, state and audit).
    virtual QCoro::Task<> fillForm(QJsonObject record);
    virtual void afterFill(const QJsonObject &record) { Q_UNUSED(record) }
    // After a successful add has reloaded the list; `sentFrom`: where the user was when it was sent.
    virtual void afterAdd(const RoutePlace &sentFrom) { Q_UNUSED(sentFrom) }
    // A successful update of `id`, before its success dialog and the reload.
    virtual void updated(const QString &id) { Q_UNUSED(id) }
    // After a successful update has reloaded the list.
    virtual void afterUpdate() {}
    // After a successful delete has dropped its row.
    virtual void afterRemove() {}
    // The files a multipart add or update sends beside its fields.
    virtual QList<MultipartFile> files() const { return {}; }
    // The row after a status change to `state` ("1" or "0").
    virtual QJsonObject statusPatched(QJsonObject row, const QString &state) const;
    // A successful status change of `id` (the row at `index` when it was asked): patches the
    // rows holding that id.
    virtual void statusChanged(const QString &id, const QString &state, int index);
    // A successful delete of `id`: drops its row from the shown list and the search copy.
    virtual void dropRow(const QString &id);

    FormBinder m_form;

private:
    void replaceRows(const QList<QJsonObject> &list);
    MasterConfig m_config;
    quint64 m_loadSerial = 0;
};

}  // namespace zestiva
