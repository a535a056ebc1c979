#pragma once
// What every document does before it composes: its template pictures, each taken from the store
// (the desktop path: the address the service gave for the picture) or from the picture folder
// (the compact path: the downloaded copy, ImageStorageService::getImage) and checked before use,
// and the account's typeface, colours and notes. A document says which pictures it needs, in
// which order they are checked, and how it differs from the others; the steps are the same.

#include "documents/html_writer.h"
#include "documents/menu_frame.h"
#include "platform/session.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zestiva {

// One template picture: its key in the service's answer (and in the store) and the local name
// under which the picture pass saves its copy in the picture folder.
struct TemplatePicture {
    const char *key;
    const char *localName;
};

namespace docframe {

// The account's document colours as stored (checked by the document that writes them).
struct Colours {
    QString cusname;  // "cusnamecolor": the customer's name and the header labels
    QString cusdetail;  // "cusdetailcolor": the header values
    QString category;  // "categorycolor"
    QString catitem;  // "catitemcolor"
    QString catdetail;  // "catdetailcolor"
    QString ing;  // "ingcolor"
};
Colours storedColours();

// The cover and notes pages: shown when 1 ("showcover", "shownotes"; 1 when not a whole number),
// and the empty lines before their text ("coverline", "notesline"; `fallback` when not a whole
// number: the documents differ there).
int showCover();
int showNotes();
int coverLine(int fallback);
int notesLine(int fallback);

// Every template picture, in the order the picture pass downloads them.
const QList<TemplatePicture> &templatePictures();
// The local name of the copy of the picture stored under `key` ("temp1_2" for "middleimage");
// empty for a key that is no template picture.
QString localPictureName(const QString &key);

// One picture a document needs, by its store key.
struct PictureNeed {
    QString key;
    // False: on the desktop path the stored address goes into the document as it is, without
    // the check, and may be empty (the document does without it). The compact path checks it.
    bool checkedOnDesktop = true;
};

// Where the documents differ in taking their pictures.
struct PictureRules {
    bool compact = false;
    // A stored address that is no text (absent) ends the document without a notice.
    bool absentEndsQuietly = false;
    // When set, a picture folder that cannot be read is written to the console after this text
    // and counts as an unusable picture; otherwise the failure goes to the caller.
    QString folderFailureLine;
};

// A document's pictures in the order it asked for them, as they passed the check.
struct CheckedPictures {
    QStringList addresses;
    QString address(int i) const { return addresses.value(i); }
    html::Url url(int i) const { return html::pictureUrl(addresses.value(i)); }
};

// Takes and checks the pictures one after another. Nothing after the first that cannot be had,
// with the notice "Please try again" shown once (none for an absent one when the rules say so).
QCoro::Task<std::optional<CheckedPictures>> checkedPictures(QList<PictureNeed> needs, PictureRules rules);

// The account's typeface as a document's style sheet writes it: the web-font sheet (checked,
// none when the stored address is no usable address) and the family ("sans-serif" when the
// stored one is no font name).
html::Url fontSheet();
html::CssValue fontFamily();

// The notes of a menu's end page in one language ("notes_eng", "notes_hin", "notes_oth");
// nothing when that key holds no text.
std::optional<QString> storedNotes(NameField field);
// Which notes text a document prints when the store has none in its language.
enum class NotesFallback {
    none,  // the text in the language, empty when there is none
    englishWhenEmpty,  // the English notes when the text in the language is empty
    englishWhenBlank,  // ... when it is empty or only blanks
    englishWhenAbsent,  // ... only when the store holds no text in the language
};
// The notes of a document printed in the language whose names are `field`.
QString notesText(NameField field, NotesFallback fallback);
// The same for a menu's language.
QString notesText(const menu::MenuLanguage &language, NotesFallback fallback);

// The answer of a document that could not be made: {"success": false, "message": message}.
QJsonObject failureAnswer(const QString &message);

}  // namespace docframe

}  // namespace zestiva
