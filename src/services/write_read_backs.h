#pragma once
// How each write of the catalogue is read back when its answer did not come or could not be read:
// the read that lists its records, the body that read takes, where the rows are in its answer, the
// sent fields that name a record and the names under which the read returns them, and what "saved"
// means for the write. One entry for every write a screen sends; an entry without a read says why.
// The read-back itself (services/read_back.h) works from these entries alone.

#include "services/request.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace zestiva {

// How the service keeps a sent value, and so how the value a read returns is compared with it.
// Each write's kinds follow the service's record rules (its texts, its numbers, its ids where 0
// stands for none, the dates of which it keeps the day), never the look of the values: two texts
// that both look like numbers are still texts.
enum class Held {
    text,  // as text, trimmed: "02612345678" is not "2612345678"
    number,  // as a number: "1111" and "1111.00" agree; a blank and none agree with each other only
    zeroWhenNone,  // a number where a blank, "null" and none are kept as 0 (a count left empty, the
    // id of no record)
    day,  // a date of which only the day is kept: "2025-03-20 10:13:41.123" is "2025-03-20"
    moment,  // a date, a time or both: the parts both sides carry agree (a time on a placeholder
    // day is its time; a date at midnight is its day)
};

// A sent field that names a record, the name under which the read returns it, and how the
// service keeps it.
struct ReadBackNaming {
    QString sent;
    QString returned;
    Held held = Held::text;
};

// The read that lists the records of a write.
struct ReadBackList {
    QString operation;  // a READ of the catalogue
    enum class Body { json, form, multipart };
    Body body = Body::json;
    bool plain = false;  // through the plain request interface
    Success success = Success::statusTrue;
    // Fields of the read's body taken from the sent body: {read's field, sent field}; a sent field
    // of a list's first element is named by its path ("labourlist/0/eventid").
    QList<QPair<QString, QString>> fromSent;
    // A field of the read's body that carries the signed-in user's id.
    QString userField;
    // Where the rows are: a key of the answer, and below it, for rows held in groups, the key of
    // each group's rows ("category/items"); a row below a group carries the group's fields too.
    QString rows;
    QString rowId = QStringLiteral("id");
    // A paged list: the body's page field, the answer's page count, and the body field that
    // searches the list by the sent field `searchBy`.
    QString pageField;
    QString pagesKey;
    QString searchField;
    QString searchBy;
    // A list that holds rows of another kind too, under ids of their own (an estimate's event lines
    // beside its extra lines): only the rows whose field `onlyWhere.first` is `onlyWhere.second`
    // are this write's records.
    QPair<QString, QString> onlyWhere;
    // The answer's other top-level fields belong to each row too (a record's own read that gives
    // the record in a list and what it holds beside it).
    bool answerFieldsInRows = false;
};

// A list sent with an update whose elements the record is given (an event's managers): held when
// the record's list `returned` holds, for each sent element, an element whose `returnedKey` is the
// sent element's `sentKey` and whose `heldFlag` (when named) is 1.
struct ReadBackSentList {
    QString sent;
    QString sentKey;
    QString returned;
    QString returnedKey;
    QString heldFlag;
};

struct WriteReadBack {
    enum class Kind {
        // A new record: saved when a record naming what was sent is there whose id was not there in
        // the read made before the write was sent.
        add,
        // Each element of the sent list `sentList` is held: saved when every one is there (a write
        // that adds only what the list does not hold yet, so a second copy stores nothing twice).
        holdsAll,
        // A whole list sent at once, `sentList`, its new rows by the id 0 (or none) in `sentId`, the
        // others by their ids: saved when every new row is there under an id that was not there
        // in the read before the write, and every other row holds its values; not saved when no
        // new row is there (or, without new rows, a row does not hold its values).
        rows,
        // A record named by its id: saved when the row with that id holds every value sent that can
        // change the record (all sent fields but the id, the fields that name the read's list and
        // `context`), each under its own name or the name `naming` gives it. A sent value the row
        // does not show (a password), a list sent with it, or a file leaves the outcome unknown:
        // what no read returns cannot be seen held.
        update,
        // Saved when the row with the sent id is gone.
        remove,
        // No read-back (`why` says why): an unknown outcome stays unknown and asks first.
        none,
    };
    QString write;  // the write's name in the catalogue
    Kind kind = Kind::none;
    ReadBackList read;
    QList<ReadBackNaming> naming;
    // update, remove: the sent field that holds the record's id; none: the sent field that names
    // the record the write changes (empty: the whole body names it, unless `oneRecord`)
    QString sentId;
    QString sentList;  // holdsAll: the sent list whose elements the naming fields name
    QString why;  // none: why the write has no read-back
    // update: sent fields that are no value the update changes (the signed-in user who sends it, a
    // value the screen always sends the same and the service keeps as it was), never compared.
    QStringList context;
    // update: the record's own read, for sent values its list does not return (its body from the
    // sent fields by `fromSent`, the record's row by the sent id, or its only row when `rowId` is
    // empty); none when the list shows all.
    std::optional<ReadBackList> single;
    // update: the lists sent with it that a read shows, and how.
    QList<ReadBackSentList> sentLists;
    // How the service keeps the sent fields that are neither naming fields nor texts (a number,
    // a day); the elements' fields of a list sent whole under their own names.
    QHash<QString, Held> held;
    // update, rows: sent fields never compared, each with why (a value the service keeps as it
    // made it, a field that names the list rather than the record).
    QList<QPair<QString, QString>> notCompared;
    // none: the write changes the one record of its kind the account (or the signed-in user) has
    // (the settings, the own password): every send of it is a send of that record.
    bool oneRecord = false;
};

// How the service keeps `field` as `entry`'s write sends it: its naming kind, its declared kind,
// a number the service holds to a range, else a text.
Held heldOf(const WriteReadBack &entry, const QString &field);

// Every entry, one per write a screen sends.
const QList<WriteReadBack> &writeReadBacks();
// The entry of a write, by its name in the catalogue; null when it has none.
const WriteReadBack *writeReadBack(const QString &operation);

}  // namespace zestiva
