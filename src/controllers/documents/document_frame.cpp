/*
 * Reads the account's document settings from the store and turns a document's list of wanted
 * pictures into checked addresses. Settings are read afresh at each call, so a document composed
 * after a change sees the new values. The picture pass takes one address at a time, from the store
 * or the picture folder, and gives up at the first one it cannot use. Notes go through one
 * fallback rule, so the caller chooses when English text stands in for a missing translation.
 */
#include "controllers/documents/document_frame.h"

#include "platform/console.h"
#include "platform/notices.h"
#include "platform/store.h"
#include "services/image_storage_service.h"
#include "services/picture_check.h"

#include <exception>

namespace zestiva::docframe {

// The values are matched to the fields of Colours by position, so the order here must follow the
// order in the struct.
Colours storedColours() {
    return {storedText("cusnamecolor"), storedText("cusdetailcolor"), storedText("categorycolor"),
            storedText("catitemcolor"), storedText("catdetailcolor"), storedText("ingcolor")};
}

int showCover() { return storedWhole("showcover", 1); }
int showNotes() { return storedWhole("shownotes", 1); }
int coverLine(int fallback) { return storedWhole("coverline", fallback); }
int notesLine(int fallback) { return storedWhole("notesline", fallback); }

std::optional<QString> storedNotes(NameField field) {
    const char *key = field == NameField::hin ? "notes_hin" : field == NameField::oth ? "notes_oth" : "notes_eng";
    const QJsonValue v = storage().read(QLatin1String(key));
    // An empty text counts as present; only a value that is no text gives nothing. The
    // englishWhenAbsent fallback depends on this difference.
    return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
}

// The local names do not follow the row order (temp1_15 comes after temp1_8), so a name must be
// looked up and not worked out from its position.
const QList<TemplatePicture> &templatePictures() {
    static const QList<TemplatePicture> table = {
        {"coverimage", "temp1_1"},      {"middleimage", "temp1_2"},    {"notesimage", "temp1_3"},
        {"horizontalimage", "temp1_4"}, {"coverimage_bw", "temp1_5"},  {"middleimage_bw", "temp1_6"},
        {"notesimage_bw", "temp1_7"},   {"tableimage2_1", "temp1_8"},  {"tableimage1_1", "temp1_15"},
        {"tableimage2_2", "temp1_9"},   {"tableimage3_1", "temp1_10"}, {"tableimage3_2", "temp1_11"},
        {"logo", "temp1_12"},           {"reportimage", "temp1_14"},   {"background", "temp1_16"},
    };
    return table;
}

QString localPictureName(const QString &key) {
    for (const TemplatePicture &picture : templatePictures())
        if (key == QLatin1String(picture.key))
            return QLatin1String(picture.localName);
    return {};
}

// Both parameters are taken by value because the coroutine still reads them after it has been
// suspended.
QCoro::Task<std::optional<CheckedPictures>> checkedPictures(QList<PictureNeed> needs, PictureRules rules) {
    CheckedPictures out;
    for (const PictureNeed &need : needs) {
        const QString &key = need.key;
        QString address;
        if (rules.compact) {
            // With no failure line there is no catch, so an exception from getImage ends this
            // coroutine and reaches its caller.
            if (rules.folderFailureLine.isEmpty()) {
                address =
                    co_await ImageStorageService::instance().getImage(localPictureName(key), storage().readText(key));
            } else {
                try {
                    address = co_await ImageStorageService::instance().getImage(localPictureName(key),
                                                                                storage().readText(key));
                } catch (const std::exception &e) {
                    // The address stays empty here and still goes through the check below, which
                    // is where the notice is shown.
                    Console::line(rules.folderFailureLine + QString::fromUtf8(e.what()));
                }
            }
        } else {
            const QJsonValue stored = storage().read(key);
            // This comes before the checkedOnDesktop test, so an absent unchecked picture ends the
            // document too. A stored empty text is not absent and goes on.
            if (rules.absentEndsQuietly && !stored.isString())
                co_return std::nullopt;
            address = storage().readText(key);
            if (!need.checkedOnDesktop) {
                // Added even when empty, so that position i in the result still belongs to need i.
                out.addresses.append(address);
                continue;
            }
        }
        const PictureCheck check = co_await checkPicture(address);
        const std::optional<QString> &reachable = check.url;
        // A picture can be reachable and still have an address that pictureUrl refuses; it is
        // rejected here because CheckedPictures::url would later give an empty address for it.
        if (!reachable || html::pictureUrl(*reachable).isEmpty()) {
            Console::line(QStringLiteral("The document's picture %1 at %2 cannot be had: %3")
                              .arg(key, address.isEmpty() ? QStringLiteral("(none)") : address,
                                   reachable ? QStringLiteral("not a usable picture address") : check.problem));
            Notices::notice(QStringLiteral("Please try again"));
            co_return std::nullopt;
        }
        // The address the check gave back is kept, not the one passed in.
        out.addresses.append(*reachable);
    }
    co_return out;
}

html::Url fontSheet() { return html::stylesheetUrl(Session::fontFamilyUrl()); }

html::CssValue fontFamily() { return html::fontFamily(Session::fontFamily(), "sans-serif"); }

QString notesText(NameField field, NotesFallback fallback) {
    const std::optional<QString> text = storedNotes(field);
    bool english = false;
    switch (fallback) {
    case NotesFallback::none:
        break;
    case NotesFallback::englishWhenEmpty:
        // For a stored text of two blanks this rule keeps the blanks, while englishWhenBlank takes
        // the English notes.
        english = text.value_or(QString()).isEmpty();
        break;
    case NotesFallback::englishWhenBlank:
        english = text.value_or(QString()).trimmed().isEmpty();
        break;
    case NotesFallback::englishWhenAbsent:
        english = !text.has_value();
        break;
    }
    // The English notes may be missing as well; the result is then empty. For the English field
    // the fallback only reads the same key again.
    return (english ? storedNotes(NameField::eng) : text).value_or(QString());
}

QString notesText(const menu::MenuLanguage &language, NotesFallback fallback) {
    switch (language.field()) {
    case menu::MenuLanguage::Field::eng:
        return notesText(NameField::eng, fallback);
    case menu::MenuLanguage::Field::hin:
        return notesText(NameField::hin, fallback);
    case menu::MenuLanguage::Field::oth:
        break;
    }
    return notesText(NameField::oth, fallback);
}

QJsonObject failureAnswer(const QString &message) {
    return QJsonObject{{QStringLiteral("success"), false}, {QStringLiteral("message"), message}};
}

}  // namespace zestiva::docframe
