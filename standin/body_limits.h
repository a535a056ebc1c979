#pragma once
// The largest request body each operation takes, by what the application's screens send for it:
// one table beside the role table, which the connections hold every request to from its head,
// before any of its body is read (413). A body over its bound is refused by its Content-Length,
// a chunked one as soon as it passes it. Kept free of the service's other parts, so that tests
// can read the same table.
//
// The bounds come in a few sizes:
// - a question (a read, a delete, a change of status or order): a few ids, dates and a search
//   text;
// - one record's form: every text at its field limit (an event's notes and venue, the longest,
//   hold 8,000 characters), each character up to nine bytes when form-encoded (a three-byte
//   character as three %XX), with its other fields;
// - a list: a form that sends up to 2,000 rows (a menu's dishes, a grocery list's items with
//   their names, a package's rows, the cook and labour lists) with the record they belong to;
// - a photo of a menu item or category: the application's photo limit (1 MiB) with the form;
// - a profile picture: the application's upload limit (5 MiB) with the user's id;
// - the sign-in and the template pictures, whose token is not in the head: the small body of
//   every request without a token (see Options::maxAnonymousBodyBytes).
// The stand-in's --max-body caps them all.

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace standin {

inline constexpr qint64 kQuestionBodyBytes = 64 * 1024;
inline constexpr qint64 kRecordBodyBytes = 256 * 1024;
inline constexpr qint64 kListBodyBytes = 4 * 1024 * 1024;
// The application's photo of an item or a category, and its profile picture, at their limits.
inline constexpr qint64 kPhotoBytes = 1024 * 1024;
inline constexpr qint64 kProfilePictureUploadBytes = 5 * 1024 * 1024;
inline constexpr qint64 kPhotoBodyBytes = kPhotoBytes + kRecordBodyBytes;
inline constexpr qint64 kProfilePictureBodyBytes = kProfilePictureUploadBytes + kQuestionBodyBytes;
inline constexpr qint64 kSmallBodyBytes = 16 * 1024;

struct BodyLimit {
    const char *operation;
    qint64 maxBytes;
};

// Every operation with its bound, in the role table's order (sign-in first).
const QList<BodyLimit> &bodyLimits();

// The bound of `operation`; 0 for an operation the table does not name.
qint64 bodyLimitOf(const QString &operation);

// The file fields of the operations that take a file, by what the application's forms send: the
// photo of a menu item or category and the profile picture. Each takes one file. A multipart body
// is held to them as it is read: a file part under any other name, or a second one under the same
// name, is refused from its part's head (422), before its bytes are looked at, so that no request
// makes the stand-in decode more than the one picture of each field its operation declares.
struct FileField {
    const char *operation;
    const char *field;
};

const QList<FileField> &fileFields();

// The file fields `operation` takes (none for most).
QStringList fileFieldsOf(const QString &operation);

}  // namespace standin
