/*
 * Loads an account's labour defaults and document settings into text holders and sends them back
 * through two separate saves. The constructor builds two tables, m_rows and m_colours, that tie a
 * settings key to its holder, so loading, checking and saving walk the same entries. The load
 * reads the settings answer first and the agency list second, because the settings hold just
 * agency ids that must be matched to agency objects. isLoading, isLoaded and m_keptIds carry its
 * outcome to the labour save, which waits for a running load. The document save uses none of
 * these: it checks the form, sends it, and writes the store after the service accepted it.
 */
#include "controllers/setting_controller.h"

#include "base/json_reader.h"
#include "platform/async.h"
#include "platform/console.h"
#include "platform/notices.h"
#include "platform/session.h"
#include "platform/store.h"
#include "platform/translator.h"
#include "services/api_service.h"
#include "services/request.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QScopeGuard>

namespace zestiva {

namespace {

// The save's failure words: an answer that is a JSON object is a refusal ("Please try
// again"); no answer or one of another kind is "Some detail method wrong".
QString saveFailureText(const Failure &f) {
    // An empty JSON object counts as no usable answer: status 422 with a filled object gives
    // "Please try again", the same status with an empty one gives the other text.
    return f.status != 0 && !f.answer.isEmpty() ? QStringLiteral("Please try again")
                                                : QStringLiteral("Some detail method wrong");
}

// The same, in the service's own words when its answer carries them.
QString settingsRefusalText(const Failure &f) {
    // toString() gives "" for a missing or non-text `message`, so both cases fall through to
    // saveFailureText.
    const QString message = f.answer.value(QStringLiteral("message")).toString();
    return f.status != 0 && !message.isEmpty() ? message : saveFailureText(f);
}

}  // namespace

settingcontroller::settingcontroller() : langCode(Translator::instance().languageCode()) {
    // The rows point at this object's own members, so a row copied out of the table must not be
    // used after the controller is gone.
    m_rows = {
        {QStringLiteral("Waiter"), QStringLiteral("waiter"), &waiterText, &waiterLabour},
        {QStringLiteral("Wiping"), QStringLiteral("wiping"), &wipingText, &wipingLabour},
        {QStringLiteral("MT"), QStringLiteral("mt"), &mtText, &mtLabour},
        {QStringLiteral("Pro boys"), QStringLiteral("proboys"), &proboysText, &proboysLabour},
        {QStringLiteral("Pro girls"), QStringLiteral("progirls"), &progirlsText, &progirlsLabour},
        {QStringLiteral("Local Staff"), QStringLiteral("localstaff"), &localstaffText, &localstaffLabour},
        {QStringLiteral("Kitchen Staff"), QStringLiteral("kitchen"), &kitchenText, &kitchenLabour},
        {QStringLiteral("Pro couple"), QStringLiteral("procouple"), &procoupleText, &procoupleLabour},
        {QStringLiteral("Ghati"), QStringLiteral("ghati"), &ghatiText, &ghatiLabour},
        {QStringLiteral("Loading"), QStringLiteral("loading"), &loadingText, &loadingLabour},
    };
    m_colours = {
        {QStringLiteral("cusnamecolor"), QStringLiteral("Customer Label Color"), &cusnamecolor},
        {QStringLiteral("cusdetailcolor"), QStringLiteral("Customer Detail Color"), &cusdetailcolor},
        {QStringLiteral("categorycolor"), QStringLiteral("Category Color"), &categorycolor},
        {QStringLiteral("catitemcolor"), QStringLiteral("Item Color"), &catitemcolor},
        {QStringLiteral("catdetailcolor"), QStringLiteral("Category Detail Color"), &catdetailcolor},
        {QStringLiteral("ingcolor"), QStringLiteral("Ingredient Color"), &ingcolor},
        {QStringLiteral("notescolor"), QStringLiteral("Notes Color"), &notescolor},
    };
    // The form starts from what the store holds, until the service's values arrive.
    QJsonObject stored;
    // The store's values are gathered into one object keyed like the service's `settings`, so that
    // fillDocumentSettings can read both sources by the same rules.
    for (const DocumentColour &c : m_colours)
        stored.insert(c.key, storage().read(c.key));
    for (const char *key : {"notes_eng", "notes_hin", "notes_oth", "coverline", "showcover", "shownotes"})
        stored.insert(QLatin1String(key), storage().read(QLatin1String(key)));
    fillDocumentSettings(stored);
}

// The task is not awaited: the load runs on after onInit() has returned, and isLoading tells when
// it ends.
void settingcontroller::onInit() { getallcaterersettings(); }

QString settingcontroller::shownName(const QJsonObject &agency, const QString &lang) {
    // "en" and "hi" are tested before the stored third language, so a third language stored under
    // one of those codes does not change what they show. An unknown code keeps the English key set
    // here.
    QString key = QStringLiteral("name_eng");
    if (lang == QLatin1String("en"))
        key = QStringLiteral("name_eng");
    else if (lang == QLatin1String("hi"))
        key = QStringLiteral("name_hin");
    else if (lang == Session::thirdLanguage())
        key = QStringLiteral("name_oth");
    return json::textForm(agency, key, QStringLiteral("N/A"));
}

void settingcontroller::chooseAgency(const LabourKindRow &row, const std::optional<QJsonObject> &agency,
                                     const QString &lang) {
    *row.agency = agency;
    // A choice, even an empty one, replaces the stored id that was kept for this kind; without
    // this, SUBMIT would send the old id after the user had cleared the row. The load relies on it
    // too: it resets a row first and inserts the kept id afterwards.
    m_keptIds.remove(row.settingsKey);
    row.text->set(agency ? shownName(*agency, lang) : QString());
}

QList<QJsonObject> settingcontroller::matchingAgencies(const QList<QJsonObject> &agencies, const QString &pattern,
                                                       const QString &lang) {
    QList<QJsonObject> out;
    for (const QJsonObject &a : agencies) {
        // An empty pattern matches every agency. The search sees the shown text, so "n/a" finds
        // the agencies that have no name in this language.
        if (shownName(a, lang).contains(pattern, Qt::CaseInsensitive))
            out.append(a);
    }
    return out;
}

QCoro::Task<QList<QJsonObject>> settingcontroller::getalllabour() {
    // A failed read and an empty list look the same to the caller here; the load calls
    // fetchAgencies() itself because it must tell them apart.
    co_return (co_await fetchAgencies()).value_or(QList<QJsonObject>{});
}

QCoro::Task<std::optional<QList<QJsonObject>>> settingcontroller::fetchAgencies() {
    const MultipartForm form;
    const auto request = Request(ApiService::getalllabour())
                             .multipart(form)
                             .plain()
                             .withoutOverlay()
                             .without401Rule()
                             .success(Success::statusCode);
    const auto agencies = co_await request.read([](const QJsonObject &answer) {
        QList<QJsonObject> out;
        // A `labour` that is absent or not a list gives an empty list, not a failure, and an entry
        // that is not an object becomes an empty object.
        for (const QJsonValue &v : answer.value(QStringLiteral("labour")).toArray())
            out.append(v.toObject());
        return out;
    });
    co_return agencies ? std::optional(*agencies) : std::nullopt;
}

void settingcontroller::fillDocumentSettings(const QJsonObject &settings) {
    for (const DocumentColour &c : m_colours) {
        const QString text = json::textForm(settings, c.key);
        // An empty or missing colour leaves the holder as it was, so a partial answer does not
        // blank a colour already shown.
        if (!text.isEmpty())
            c.text->set(text);
    }
    const std::pair<const char *, TextController *> notes[] = {
        {"notes_eng", &notesEng}, {"notes_hin", &notesHin}, {"notes_oth", &notesOth}};
    for (const auto &[key, holder] : notes) {
        // Unlike a colour, a note may be emptied: a present "" clears the field, while an absent
        // or null key leaves it alone.
        if (settings.contains(QLatin1String(key)) && !settings.value(QLatin1String(key)).isNull())
            holder->set(json::textForm(settings, QLatin1String(key)));
    }
    // Without a whole number the holder keeps its text, which is "10" on a new controller. The two
    // switches below also keep their state then; otherwise 0 is off and any other number is on.
    if (const auto lines = json::wholeValue(settings.value(QStringLiteral("coverline"))))
        coverline = QString::number(*lines);
    if (const auto on = json::wholeValue(settings.value(QStringLiteral("showcover"))))
        showcover = *on != 0;
    if (const auto on = json::wholeValue(settings.value(QStringLiteral("shownotes"))))
        shownotes = *on != 0;
}

QCoro::Task<> settingcontroller::getallcaterersettings() {
    // Holds the controller across the suspensions below, since the screen may release it while a
    // request runs.
    auto keep = weak_from_this().lock();
    if (isLoading()) {
        // A loop, not a single wait: another load may have started by the time this coroutine
        // resumes. The caller then returns without a request of its own, whether the awaited load
        // succeeded or not.
        while (isLoading())
            co_await waitForSignal(&isLoading, &RxNotifier::changed);
        co_return;
    }
    // Set before the first suspension of the load, so that a second call already finds it true and
    // waits.
    isLoading = true;
    // What an earlier load showed is not what the service holds now: until this load succeeds
    // the form has nothing it may send.
    isLoaded = false;
    loadFailed = false;
    // Clears the flag on every way out, the early return and an exception included; otherwise the
    // waiting calls would never go on. It is declared after `keep` and so runs while the
    // controller is still held.
    const auto done = qScopeGuard([this] { isLoading = false; });
    const Fields body;
    const auto request = Request(ApiService::getallcaterersettings())
                             .json(body)
                             .without401Rule()
                             .onFailure(Report::notice(FailureText(&clientFailureText)))
                             .onRefusal(Report::notice(QStringLiteral("Please try again")))
                             .onUnreadable(Report::notice(QStringLiteral("Please try again")));
    const auto answer = co_await request.read([](const QJsonObject &a) { return a; });
    if (!answer) {
        loadFailed = true;
        co_return;
    }
    LoaderScope busy(true);
    const QJsonArray labour = answer->value(QStringLiteral("labour")).toArray();
    const std::optional<QList<QJsonObject>> listed = co_await fetchAgencies();
    // Without the agencies (the list failed or came back empty) no kind can show its agency; a
    // kind that names one keeps that id for SUBMIT, so a blip never erases the saved defaults.
    const bool unread = !listed || listed->isEmpty();
    const QList<QJsonObject> agencies = listed.value_or(QList<QJsonObject>{});
    // The defaults are read from the first row alone. An account without a row gets an empty
    // object, and its ten kinds end up empty.
    const QJsonObject row = labour.isEmpty() ? QJsonObject() : labour.first().toObject();
    bool kept = false;
    for (const LabourKindRow &kind : m_rows) {
        // This load decides every kind: an agency an earlier load showed, or a choice not saved,
        // is not what the service holds now.
        chooseAgency(kind, std::nullopt, langCode);
        // A kind without a whole-number id has no default: its row stays empty, and no id is kept
        // for it.
        const auto id = labour.isEmpty() ? std::nullopt : json::wholeValue(row.value(kind.settingsKey));
        if (!id)
            continue;
        if (unread) {
            // Must follow chooseAgency(), which removes the kept id. With waiter stored as 7 and
            // the list unread, the row is empty but m_keptIds holds "7" under "waiter", and SUBMIT
            // sends that.
            m_keptIds.insert(kind.settingsKey, QString::number(*id));
            kept = true;
            continue;
        }
        for (const QJsonObject &agency : agencies) {
            const QJsonValue agencyId = agency.value(QStringLiteral("id"));
            // JSON numbers are doubles, so the ids are compared as such; an agency whose id is
            // text is not matched. If a list that was read lacks the stored id, the row stays
            // empty and no id is kept.
            if (agencyId.isDouble() && agencyId.toDouble() == double(*id)) {
                chooseAgency(kind, agency, langCode);
                break;
            }
        }
    }
    // A failed list sets the flag in any case, an empty one only when a default was stored: an
    // account with no agencies and no defaults has nothing wrong to report.
    agenciesUnread = !listed || kept;
    if (kept) {
        Console::line(QStringLiteral("getalllabour error: the saved agencies are kept"));
        Notices::notice(QStringLiteral("The labour agencies could not be loaded. Please try again"));
    }
    if (answer->value(QStringLiteral("settings")).isObject())
        fillDocumentSettings(answer->value(QStringLiteral("settings")).toObject());
    // Set last, when the rows and the document form are filled. It becomes true even when the
    // agencies were unread, since the kept ids then stand in for the choices.
    isLoaded = true;
    Console::line(QStringLiteral("start"));
}

QCoro::Task<> settingcontroller::updatecaterersettings() {
    auto keep = weak_from_this().lock();
    // Waiting keeps the save from reading rows that a running load has reset but not yet filled.
    while (isLoading())
        co_await waitForSignal(&isLoading, &RxNotifier::changed);
    if (!isLoaded()) {
        // Rows left by a failed load are not what the service holds: sending them would write
        // over defaults saved elsewhere since.
        Notices::failure(QString::fromLatin1(kSettingsNotLoaded));
        co_return;
    }
    Fields body{{QStringLiteral("userid"), Session::userId()}};
    // The kinds sent with the stored id that the page could not show (their agency was not read).
    QStringList kept;
    // The saved object's order: waiter, wiping, mt, proboys, progirls, procouple, localstaff,
    // kitchen, ghati, loading.
    for (const char *key :
         {"waiter", "wiping", "mt", "proboys", "progirls", "procouple", "localstaff", "kitchen", "ghati", "loading"}) {
        // The outer list gives the order of sending, the table gives the data; m_rows follows the
        // page instead and has localstaff before procouple.
        for (const LabourKindRow &kind : m_rows) {
            if (kind.settingsKey != QLatin1String(key))
                continue;
            if (!*kind.agency && m_keptIds.contains(kind.settingsKey))
                kept.append(trKey(kind.labelKey));
            // Three cases: a chosen agency sends its id, an unread one its kept id, and a kind
            // with neither sends an empty text, because QHash::value() gives a default QString for
            // a missing key.
            body.add(kind.settingsKey, *kind.agency ? json::idText((*kind.agency)->value(QStringLiteral("id")))
                                                    : m_keptIds.value(kind.settingsKey));
        }
    }
    const auto request = Request(ApiService::updatecaterersettings())
                             .json(body)
                             .plain()
                             .without401Rule()
                             .onFailure(Report::dialog(FailureText(settingsRefusalText)))
                             .onRefusal(Report::dialog(QStringLiteral("Please try again")))
                             .onUnreadable(Report::dialog(QStringLiteral("Some detail method wrong")));
    const auto reply = co_await request.send();
    // The request has its own failure dialogs. The rows and kept ids are untouched, so SUBMIT can
    // be pressed again.
    if (!reply)
        co_return;
    // The success says what was saved: a default that the page could not show was kept as it
    // was, not replaced by the empty picker.
    if (kept.isEmpty())
        Notices::success(QStringLiteral("Updated Successfully"));
    else
        Notices::success(trKey(QStringLiteral("The labour defaults shown were saved. These kept their saved agency, "
                                              "which could not be loaded:")) +
                         QLatin1Char(' ') + kept.join(QStringLiteral(", ")));
}

bool settingcontroller::isDocumentColour(const QString &text) {
    // Static, so the pattern is built once. "#1a2B3c" passes; "#FFF" and the eight-digit
    // "#FF1A2B3C" do not.
    static const QRegularExpression pattern(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    return pattern.match(text).hasMatch();
}

QString settingcontroller::documentProblem() const {
    for (const DocumentColour &c : m_colours) {
        // Trimmed as in the save, so the text that is checked is the text that is sent.
        if (!isDocumentColour(c.text->value().trimmed()))
            return QStringLiteral("Please enter each colour as #RRGGBB");
    }
    bool ok = false;
    // toInt() clears `ok` for an empty text, for "3.5" and for a number too large for an int; " 12
    // " passes after trimming.
    const int lines = coverline().trimmed().toInt(&ok);
    if (!ok || lines < 0 || lines > 40)
        return QStringLiteral("Cover lines must be a number from 0 to 40");
    for (const TextController *notes : {&notesEng, &notesHin, &notesOth}) {
        // size() counts UTF-16 units, so an emoji usually takes two or more of the 2000.
        if (notes->value().size() > 2000)
            return QStringLiteral("Notes may have at most 2000 characters");
    }
    return {};
}

QCoro::Task<bool> settingcontroller::updatedocumentsettings() {
    auto keep = weak_from_this().lock();
    const QString problem = documentProblem();
    if (!problem.isEmpty()) {
        Notices::notice(problem);
        co_return false;
    }
    Fields body{{QStringLiteral("userid"), Session::userId()}};
    // " #a1b2c3 " is sent as "#A1B2C3"; the notes below go out exactly as typed.
    for (const DocumentColour &c : m_colours)
        body.add(c.key, c.text->value().trimmed().toUpper());
    body.add(QStringLiteral("notes_eng"), notesEng());
    body.add(QStringLiteral("notes_hin"), notesHin());
    body.add(QStringLiteral("notes_oth"), notesOth());
    // The round trip through int normalises the text, "007" becoming "7". documentProblem() has
    // already ruled out a text that does not parse.
    body.add(QStringLiteral("coverline"), QString::number(coverline().trimmed().toInt()));
    body.add(QStringLiteral("showcover"), showcover() ? QStringLiteral("1") : QStringLiteral("0"));
    body.add(QStringLiteral("shownotes"), shownotes() ? QStringLiteral("1") : QStringLiteral("0"));
    const auto request = Request(ApiService::updatecaterersettings())
                             .json(body)
                             .plain()
                             .without401Rule()
                             .onFailure(Report::dialog(FailureText(settingsRefusalText)))
                             .onRefusal(Report::dialog(QStringLiteral("Please try again")))
                             .onUnreadable(Report::dialog(QStringLiteral("Some detail method wrong")));
    const auto reply = co_await request.send();
    // Leaving before the store is written keeps the documents on the previous settings when the
    // service refused the new ones.
    if (!reply)
        co_return false;
    // The keys that the dashboard load writes, in the kinds it writes them.
    auto &s = storage();
    for (const DocumentColour &c : m_colours)
        s.write(c.key, c.text->value().trimmed().toUpper());
    s.write(QStringLiteral("notes_eng"), notesEng());
    s.write(QStringLiteral("notes_hin"), notesHin());
    s.write(QStringLiteral("notes_oth"), notesOth());
    // Numbers here, though the request carried text: 12 is stored where "12" was sent, and the
    // switches are stored as 1 or 0.
    s.write(QStringLiteral("coverline"), coverline().trimmed().toInt());
    s.write(QStringLiteral("showcover"), showcover() ? 1 : 0);
    s.write(QStringLiteral("shownotes"), shownotes() ? 1 : 0);
    Notices::success(QStringLiteral("Updated Successfully"));
    co_return true;
}

}  // namespace zestiva
