/*
 * Brings the signed-in user's settings, language, pictures, counters and calendar from the service
 * into the storage and the observable fields. `loadDashboardIfNeeded` asks for the profile, the
 * month and the counters in turn; a stored profile also starts the picture downloads, which go on
 * in the background as long as the same token is signed in. Month and day requests are numbered,
 * and an answer counts only while its number is the latest. `m_dayListChanges` links the two, so a
 * slow month answer doesn't wipe a newer day list.
 */
#include "controllers/dashboard_controller.h"

#include "platform/global_loader.h"
#include "base/json_reader.h"
#include "platform/async.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/route_stack.h"
#include "platform/settings.h"
#include "platform/session.h"
#include "platform/store.h"
#include "platform/translator.h"
#include "controllers/route_names.h"
#include "services/api_service.h"
#include "services/list_read.h"
#include "services/dio_client.h"
#include "services/image_storage_service.h"
#include "services/request.h"
#include "utils/date_time_text.h"

#include <QDir>
#include <QFileInfo>
#include <QPixmapCache>
#include <QSaveFile>
#include <QUrl>

namespace zestiva {

namespace {

// Joined straight onto `Settings::webFontBaseUrl()` in `writeSettings`; nothing is put in between,
// so a separator has to come with the base.
const QString kFontStylesheet =
    QStringLiteral("css2?family=Poppins:wght@100;200;300;400;500;600;700;800;900&display=swap");

// The usual read of a dated answer value: an ISO day, with or without a time.
bool parsesAsDate(const QString &s) { return serviceDate(s).has_value(); }

// A counter as the dashboard shows it: its text form, "null" when the answer lacks it.
QString counterText(const QJsonObject &answer, const QString &key) {
    return json::textForm(answer, key, QStringLiteral("null"));
}

}  // namespace

Dashboardcontroller::Dashboardcontroller()
    : focusedDay(Clock::now()), selectedDay(Clock::now()), startDate(Clock::now()), refreshDay(Clock::now()) {}

void Dashboardcontroller::onInit() {
    Controller::onInit();
    const QString stored = Session::baseUrl();
    // With nothing stored, `ApiService::baseurl` keeps the value it has.
    if (!stored.isEmpty())
        ApiService::baseurl = stored;
}

QCoro::Task<> Dashboardcontroller::loadDashboardIfNeeded() {
    if (isDashboardLoaded)
        co_return;
    auto self = weak_from_this().lock();
    // The loads run one after the other, with the profile first: when it succeeds, the settings
    // are stored and the language is set before the calendar and the counters are asked for.
    co_await fetchDashboardData();
    co_await geteventsummarybymonth(Clock::now());
    co_await dashboarddetails();
    isDashboardLoaded = true;
}

// Copies the profile answer into the storage, key by key. The last argument of `received` is the
// fallback, so a key the answer lacks is overwritten too, and a value of the account signed in
// before doesn't linger. Most fallbacks are an empty text; "userid" falls back to null and
// "othlang" to "en".
void Dashboardcontroller::writeSettings(const QJsonObject &answer) {
    auto &s = storage();
    const QJsonObject user = json::requireObject(answer, QStringLiteral("user"));
    const QJsonValue empty(QStringLiteral(""));
    s.write(QStringLiteral("userid"), json::received(user, QStringLiteral("id"), QJsonValue()));
    for (const char *key :
         {"email", "name", "role", "lancode", "photo", "last_login", "created_at", "created_by", "version", "language"})
        s.write(QLatin1String(key), json::received(user, QLatin1String(key), empty));
    s.write(QStringLiteral("othlang"), json::received(user, QStringLiteral("othlang"), QStringLiteral("en")));
    for (const char *key : {"img_version", "baseurl", "page_line", "android", "ios", "windows", "web"})
        s.write(QLatin1String(key), json::received(user, QLatin1String(key), empty));

    const QJsonObject about = json::requireObject(answer, QStringLiteral("about"));
    // The prefix keeps these apart from the user's own values: "email" of `about` is stored as
    // "aboutemail" and leaves the user's "email" as written above.
    for (const char *key : {"title", "content", "email", "mobile", "website"})
        s.write(QStringLiteral("about") + QLatin1String(key), json::received(about, QLatin1String(key), empty));

    // "photo" is stored a second time, now in its text form and under the key "userImage";
    // "imageurl" changes its spelling to "imageUrl" on the way.
    s.write(QStringLiteral("userImage"), json::textForm(user, QStringLiteral("photo")));
    s.write(QStringLiteral("imageUrl"), json::textForm(user, QStringLiteral("imageurl")));
    for (const char *key : {"notes_eng", "notes_hin", "notes_oth"})
        s.write(QLatin1String(key), json::textForm(user, QLatin1String(key)));
    for (const char *key : {"cusnamecolor", "cusdetailcolor", "categorycolor", "catitemcolor", "notescolor",
                            "catdetailcolor", "ingcolor", "coverline", "showcover", "shownotes"})
        s.write(QLatin1String(key), json::received(user, QLatin1String(key), empty));
    // The font and the title are fixed here and don't depend on the answer.
    s.write(QStringLiteral("fontfamily"), QStringLiteral("Poppins"));
    s.write(QStringLiteral("fontfamilyUrl"), Settings::webFontBaseUrl() + kFontStylesheet);
    s.write(QStringLiteral("title"), QStringLiteral("Dashboard"));
}

QCoro::Task<> Dashboardcontroller::fetchDashboardData() {
    auto self = weak_from_this().lock();
    const Fields body{{QStringLiteral("user_id"), Session::userIdValue()}, {QStringLiteral("token"), authToken()}};
    const auto request = Request(ApiService::dashboard())
                             .form(body)
                             .success(Success::statusCode)
                             .onFailure(Report::console(QStringLiteral("fetchDashboardData error"), Report::withDetail))
                             .onRefusal(Report::console(QString()))
                             .onUnreadable(Report::console(QStringLiteral("dashboard "), Report::withDetail));
    // Storing happens inside the reader, so a `JsonReadError` thrown on the way makes the answer
    // an unreadable one, reported by the rule above. `stored` is then empty and no picture
    // download starts.
    const auto stored = co_await request.read([this](const QJsonObject &answer) {
        writeSettings(answer);
        const auto lancode = json::text(json::requireObject(answer, QStringLiteral("user")), QStringLiteral("lancode"));
        // Tested before `changeLanguage`, so an answer without a language code leaves the
        // interface in its present language.
        if (!lancode)
            throw JsonReadError(QStringLiteral("'lancode' is absent, not a text"));
        changeLanguage(*lancode);
        return true;
    });
    // Spawned and not awaited: the downloads take one request for each picture, and the
    // dashboard's other loads shouldn't wait for them.
    if (stored)
        spawn(fetchimages());
}

// Picks the locale for a language code. "hi", "gu" and "mr" keep their code and get the country
// IN, so "gu" becomes gu with IN. Any other code, an empty one included, ends as en with US.
void Dashboardcontroller::changeLanguage(const QString &code) {
    QString language = QStringLiteral("en");
    QString country = QStringLiteral("US");
    if (code == QLatin1String("hi") || code == QLatin1String("gu") || code == QLatin1String("mr")) {
        language = code;
        country = QStringLiteral("IN");
    }
    Translator::instance().updateLocale(language, country);
}

void Dashboardcontroller::writePictureAddresses(const QJsonObject &user) {
    const QJsonValue empty(QStringLiteral(""));
    // A picture the answer doesn't name gets an empty address, which replaces the one stored by an
    // earlier answer.
    for (const char *key : {"middleimage", "coverimage", "notesimage", "horizontalimage", "tableimage1_1",
                            "tableimage2_1", "tableimage2_2", "tableimage3_1", "tableimage3_2", "logo", "coverimage_bw",
                            "middleimage_bw", "notesimage_bw"})
        storage().write(QLatin1String(key), json::received(user, QLatin1String(key), empty));
    for (const char *key : {"billimage", "reportimage", "background"})
        storage().write(QLatin1String(key), json::textForm(user, QLatin1String(key)));
}

QCoro::Task<> Dashboardcontroller::fetchimages() {
    auto self = weak_from_this().lock();
    // The pass belongs to the sign-in that started it; it stops when that sign-in ends, so no
    // picture of one account lands in the folder after another account signed in.
    const QString token = authToken();
    // The body carries the very token the pass is bound to, while `withoutToken` leaves it out of
    // the request's usual place.
    const Fields body{{QStringLiteral("user_id"), Session::userIdValue()}, {QStringLiteral("token"), token}};
    const auto request = Request(ApiService::getallimages())
                             .json(body)
                             .withoutToken()
                             .success(Success::statusCode)
                             .without401Rule()
                             .onFailure(Report::console(QStringLiteral("fetchimages error")))
                             .onUnreadable(Report::console(QString(), Report::withDetail));
    // The reader hands back the download task, so `pass` covers the answer and the downloads
    // together. Its value is false when the sign-in ended before the last picture was done.
    const auto pass = co_await request.read([this, &token](const QJsonObject &answer) {
        loader().hide();  // the downloads run without the overlay
        const QJsonObject user = json::requireObject(answer, QStringLiteral("user"));
        writePictureAddresses(user);
        return downloadPictures(user, token);
    });
    // An unreadable answer marks the pictures as not downloaded. A finished pass marks them as
    // downloaded, and so does a refusal, after which there is nothing to fetch. A pass cut short
    // by a change of sign-in, or a request that failed on the way, takes neither branch and leaves
    // the marker as it was.
    if (pass.unreadable()) {
        storage().write(QStringLiteral("ifimagedownloaded"), false);
        // Only the dashboard gives way to the sign-in screen; an open form stays.
        if (RouteStack::instance().showsRoute(route::dashboard))
            RouteStack::instance().showSignIn();
    } else if ((pass && *pass) || pass.refused()) {
        storage().write(QStringLiteral("ifimagedownloaded"), true);
        refreshDashboardScreen();
    }
}

// Both parameters are taken by value, because `user` is a local of the reader that starts this
// coroutine and is gone while the downloads still run. The token is compared before each picture
// and again after each download, since the sign-in can end during any await. The result is true
// when the pass got through the whole list under one sign-in; single pictures may have failed.
QCoro::Task<bool> Dashboardcontroller::downloadPictures(QJsonObject user, QString token) {
    for (const auto &picture : templatePictureNames()) {
        if (authToken() != token)
            co_return false;
        const QString key = QLatin1String(picture.key);
        const QString name = QLatin1String(picture.localName);
        const QJsonValue address = json::received(user, key, QStringLiteral(""));
        // An address that is present but not a text ends the whole pass as unreadable, unlike an
        // empty one, which just skips its picture.
        if (!address.isString())
            throw JsonReadError(QStringLiteral("'%1' is %2, not a text").arg(key, json::kindName(address)));
        const QString marker = name + QStringLiteral("_downloaded");
        if (!address.toString().isEmpty()) {
            const bool saved = co_await downloadFile(address.toString(), name);
            if (authToken() != token)
                co_return false;
            // Each picture has its own marker, its local name with "_downloaded" behind it, so one
            // failed download doesn't discredit the others.
            storage().write(marker, saved);
        } else {
            // Written even though nothing was fetched, so that a true left by an earlier pass
            // doesn't stand for a picture that no longer has an address.
            storage().write(marker, false);
        }
        co_await Clock::delay(100);
    }
    // Compared once more, because the delay after the last picture is an await as well.
    co_return authToken() == token;
}

void Dashboardcontroller::refreshDashboardScreen() {
    // Reopens the dashboard so that it draws the new pictures. The check keeps a user who has
    // moved on to another screen from being pulled back.
    if (RouteStack::instance().showsRoute(route::dashboard))
        RouteStack::instance().offAllNamed(route::dashboard);
}

QString Dashboardcontroller::_getImageStoragePath() { return ImageStorageService::imageStoragePath(); }

QCoro::Task<bool> Dashboardcontroller::downloadFile(QString address, QString name) {
    // Read as tolerantly as the request itself reads it (a blank becomes %20).
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    // A relative address, one without a host and one with another scheme such as "file" are turned
    // away before a request is made.
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        co_return false;
    const QString token = authToken();
    PlainResponse response;
    // A failed fetch becomes a plain false, so the pass marks this picture and goes on to the next
    // instead of ending with an exception.
    try {
        response = co_await PlainHttp::get(address);
    } catch (const std::exception &) {
        co_return false;
    }
    bool saved = false;
    if (response.statusCode == 200) {
        // A sign-in that ended during the fetch leaves the folder alone.
        if (authToken() != token)
            co_return false;
        try {
            // `QSaveFile` writes to a temporary file and puts it in place of the old one at
            // `commit`. If opening, writing or committing fails, or fewer bytes than the body has
            // are written, the picture already in the folder stays whole.
            QSaveFile file(_getImageStoragePath() + QLatin1Char('/') + name);
            if (!file.open(QIODevice::WriteOnly) || file.write(response.body) != response.body.size() || !file.commit())
                co_return false;
        } catch (const std::exception &) {
            co_return false;
        }
        saved = true;
    }
    co_await Clock::delay(80);
    co_return saved;
}

QCoro::Task<> Dashboardcontroller::dashboarddetails() {
    auto self = weak_from_this().lock();
    const Fields body;
    const auto request = Request(ApiService::dashboarddetails())
                             .json(body)
                             .without401Rule()
                             .onFailure(Report::console(QStringLiteral("dashboarddetails error")))
                             .onRefusal(Report::console(QStringLiteral("Dashboarddetails error")));
    co_await request.read([this](const QJsonObject &answer) {
        // The days are checked, not used; an answer of another shape leaves the counters.
        const auto days =
            json::list<QJsonObject>(answer, QStringLiteral("events_per_day"), [](const QJsonObject &o) { return o; });
        // The check of the days is finished before the first counter is set, so one bad day
        // rejects the answer and the four counters change together or not at all.
        if (!days)
            throw JsonReadError(QStringLiteral("'events_per_day' is absent, not a list"));
        for (const auto &day : *days) {
            const auto date = json::text(day, QStringLiteral("event_date"));
            if (!date || !parsesAsDate(*date))
                throw JsonReadError(QStringLiteral("an 'event_date' is not a date"));
        }
        eventNotConfirmCount.set(counterText(answer, QStringLiteral("event_not_confirm_count")));
        menuNotConfirmCount.set(counterText(answer, QStringLiteral("menu_not_confirm_count")));
        activeItemCount.set(counterText(answer, QStringLiteral("active_item_count")));
        activeCategoryCount.set(counterText(answer, QStringLiteral("active_category_count")));
        return true;
    });
}

QCoro::Task<> Dashboardcontroller::geteventsummarybymonth(QDateTime day) {
    auto self = weak_from_this().lock();
    // A successful month empties the day list, unless a day list came in after this request
    // went out: that list belongs to the day just chosen (a tapped day of the neighbouring
    // month asks for both at once).
    const quint64 dayListBefore = m_dayListChanges;
    // Only the month asked for last is shown: an older one that answers after it is dropped.
    const quint64 asked = ++m_monthsAsked;
    const Fields body{{QStringLiteral("month"), serviceMonthText(day.date())}};
    ListRead read(monthEventsLoad);
    const auto request = Request(ApiService::geteventsummarybymonth())
                             .json(body)
                             .without401Rule()
                             .onAnyFailure(read.report())
                             .onUnreadable(read.report(Report::console(QStringLiteral("geteventsummarybymonth"))));
    const auto month = co_await request.read([this, dayListBefore, asked](const QJsonObject &answer) {
        // If the count was 4 when the request went out and a day list has come in since, it is 5
        // now, so the day list stays. The test for the latest month keeps an overtaken answer from
        // emptying it either.
        if (m_dayListChanges == dayListBefore && asked == m_monthsAsked)
            dateEvents.clear();
        return monthEventModel::fromJson(answer);
    });
    // An overtaken request also skips `read.end`: the load state belongs to the newer request,
    // which ends it itself.
    if (asked != m_monthsAsked)
        co_return;
    // A month that could not be read shows no marks, never those of the month read before.
    if (month)
        monthEvents.assignAll(month->data.value_or(QList<monthEvent>{}));
    else
        monthEvents.clear();
    read.end(bool(month));
}

QCoro::Task<> Dashboardcontroller::geteventsbydate(QDateTime day) {
    auto self = weak_from_this().lock();
    // Only the day asked for last is shown: the list of a day tapped before it, answered late,
    // would replace it under the new day's title.
    const quint64 asked = ++m_daysAsked;
    const Fields body{{QStringLiteral("date"), serviceDateText(day.date())}};
    ListRead read(dateEventsLoad);
    const auto request = Request(ApiService::geteventsbydate())
                             .json(body)
                             .without401Rule()
                             .onAnyFailure(read.report())
                             .onFailure(read.report(Report::console(QStringLiteral("geteventsbydate error"))));
    const auto events = co_await request.read([this, asked](const QJsonObject &answer) {
        // Emptied as soon as a successful answer is there and before its events are read. This
        // goes through `setDayList`, so even the emptying counts as a change for a month request
        // under way.
        if (asked == m_daysAsked)
            setDayList({});
        return dateEventModel::fromJson(answer);
    });
    if (asked != m_daysAsked)
        co_return;
    if (events)
        setDayList(events->data.value_or(QList<dateEvent>{}));
    else
        setDayList({});  // no event of another day, nor of an earlier load, stays under this day
    read.end(bool(events));
}

// The way for a day load to change `dateEvents`: the count goes up for an empty list as well. A
// day list assigned past this method would look unchanged to `geteventsummarybymonth`, which would
// then clear it.
void Dashboardcontroller::setDayList(QList<dateEvent> events) {
    ++m_dayListChanges;
    dateEvents.assignAll(std::move(events));
}

// Finds the day's events in the loaded month by comparing texts, so the time of day in `day` plays
// no part. An `event_date` has to be written exactly as `serviceDateText` writes it, and an event
// without one belongs to no day.
QList<monthEvent> Dashboardcontroller::getEventsForDayTwo(const QDateTime &day) const {
    const QString wanted = serviceDateText(day.date());
    QList<monthEvent> out;
    for (const auto &e : monthEvents)
        if (e.event_date && *e.event_date == wanted)
            out.append(e);
    return out;
}

// Nothing is awaited here, so the coroutine runs to its end within the call and needs no hold on
// the controller.
QCoro::Task<> Dashboardcontroller::cleartempdirectory() {
    const PictureFolderClearing cleared = emptyTemplatePictureFolder();
    if (!cleared.existed) {
        Console::line(QStringLiteral("⚠️ Temp directory does not exist"));
        co_return;
    }
    // The result carries a number of failures and no file names, hence one identical line for
    // each.
    for (int i = 0; i < cleared.failures; ++i)
        Console::line(QStringLiteral("Error deleting file"));
    Console::line(QStringLiteral("✅ Temp directory cleared successfully"));
}

}  // namespace zestiva
