/*
 * Fetches a customer's menus or manager data from the service and turns them into HTML or a PDF
 * file. The menu generators choose a member and pass through framedMenus(), which fetches, reads
 * the events and then obtains the frame options from the shared event controller; the manager
 * sheet has its own fetch and picture check. Fetch failures travel as ordinary JSON answers with
 * `success` and `message`, and the document steps turn them into a notice and an empty result.
 * menuGenerator() maps the dialog's choices to the generator to call.
 */
#include "controllers/documents/customer_pdf_controller.h"

#include "documents/customer_menu.h"
#include "documents/gala_menu.h"
#include "documents/manager_sheet.h"
#include "documents/simple_menu.h"
#include "platform/console.h"
#include "platform/notices.h"
#include "services/api_service.h"
#include "services/dio_client.h"
#include "services/request_support.h"

#include <QJsonDocument>

namespace zestiva {

namespace {

// Gives the word for the console line in fetchMenu; the text shown to the user is chosen
// separately there. The three timeouts share one word, and kinds not listed become "error".
QString failureWord(DioExceptionType type) {
    switch (type) {
    case DioExceptionType::connectionTimeout:
    case DioExceptionType::sendTimeout:
    case DioExceptionType::receiveTimeout:
        return QStringLiteral("timeout");
    case DioExceptionType::connectionError:
        return QStringLiteral("connection");
    default:
        return QStringLiteral("error");
    }
}

// The body of a failed answer as an object (empty when it is none).
QJsonObject failureBody(const DioException &e) {
    // Without a response there is no body to read, so the result is the empty object, in which a
    // key lookup gives an undefined value and needs no further check.
    if (!e.response())
        return {};
    // When map() gives nothing, the raw bytes are parsed instead. Bytes that are no JSON object
    // again end as an empty object.
    QJsonObject body = e.response()->map();
    if (body.isEmpty())
        body = QJsonDocument::fromJson(e.response()->bytes).object();
    return body;
}

}  // namespace

// The four settings are copied once from the event controller, so a later change of its fields
// does not reach these copies. make_shared matters: the event controller derives from
// enable_shared_from_this, and its weak_from_this() is empty unless a shared_ptr owns it.
customerpdfcontroller::customerpdfcontroller() : m_documents(std::make_shared<custoEvtPdfcontroller>()) {
    coverline = m_documents->coverline;
    notesline = m_documents->notesline;
    showcover = m_documents->showcover;
    shownotes = m_documents->shownotes;
}

// Posts the customer's id to the address of the shape and gives the parsed object, or an answer
// that describes the failure. Exceptions derived from std::exception are turned into answers
// inside, so a caller looks at the content of the object and not for a throw. The shapes differ in
// address, client, error prefix and the treatment of failures, so a change to one branch has to be
// checked for all three.
QCoro::Task<QJsonObject> customerpdfcontroller::fetchMenu(Shape shape, QString customerId) {
    // Used for the console line alone; the address below is what decides where the request goes.
    const char *operation = shape == Shape::simple            ? "getcustomerMenusimple"
                            : shape == Shape::withIngredients ? "geteventmenuwtihing"
                                                              : "geteventmenuwithdetail";
    const QString address = shape == Shape::simple            ? ApiService::getcustomerMenusimple()
                            : shape == Shape::withIngredients ? ApiService::getcustomermenuwtihing()
                                                              : ApiService::getcustomermenuwithdetail();
    MultipartForm form;
    form.fields.add(QStringLiteral("customerid"), customerId);
    DioOptions options;
    options.headers = bearerFormHeaders();
    options.stream = true;
    DioClient &client = shape == Shape::withDetail ? defaultClient() : DioClient::instance();
    // Put before the causes found on this side, such as an empty or unreadable body or another
    // exception. Messages sent by the service go out without it.
    const QString errorPrefix = shape == Shape::simple            ? QStringLiteral("Unexpected error: ")
                                : shape == Shape::withIngredients ? QStringLiteral("Error occurred: ")
                                                                  : QStringLiteral("Failed to load the menus: ");
    try {
        const DioResponse response = co_await client.post(address, RequestBody::form(form), options);
        // The simple shape insists on status 200, while the other two go on to judge the body. A
        // 204 with no body gives "Unexpected status code 204" for simple, and "Error occurred: the
        // answer is empty" for the menu with ingredients.
        if (shape == Shape::simple && response.statusCode != 200)
            co_return docframe::failureAnswer(QStringLiteral("Unexpected status code %1").arg(response.statusCode));
        if (response.bytes.isEmpty())
            co_return docframe::failureAnswer(shape == Shape::simple
                                                  ? QStringLiteral("Unexpected status code %1").arg(response.statusCode)
                                                  : errorPrefix + QStringLiteral("the answer is empty"));
        // Parsing the bytes here, and not through map(), keeps the parser's own error text for the
        // message below.
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(response.bytes, &error);
        // Broken JSON leaves a null document, and the parser's text is given. Valid JSON of
        // another kind, such as [1], is not null but is no object either, and gets the fixed
        // sentence.
        if (!doc.isObject())
            co_return docframe::failureAnswer(
                errorPrefix + (doc.isNull() ? error.errorString() : QStringLiteral("the answer is not a JSON object")));
        // The object goes back as it came, even when it says `success: false`; framedMenus decides
        // what that means.
        co_return doc.object();
    } catch (const DioException &e) {
        Console::line(QLatin1String(operation) + QStringLiteral(" ") + failureWord(e.type()) + QStringLiteral(": ") +
                      e.describe());
        // A refusal in the service's own words (menus too many for one answer, say) is told in them.
        const QJsonValue words = failureBody(e).value(QStringLiteral("message"));
        // Words count when there is a status other than 0 and the message is a string with more
        // than blanks in it. 401 is left out because it has its own fixed text further down.
        const bool refusedInWords =
            e.statusCode() != 0 && e.statusCode() != 401 && words.isString() && !words.toString().trimmed().isEmpty();
        // The menu with details leaves here for every DioException, before the timeout, connection
        // and 401 texts. Without words from the service it gives an empty object, so a caller must
        // not count on finding `success` or `message` in it.
        if (shape == Shape::withDetail)
            co_return refusedInWords ? docframe::failureAnswer(words.toString()) : QJsonObject();
        // Timeouts and connection errors are settled by their kind alone; the rest break out and
        // are judged by status and body.
        switch (e.type()) {
        case DioExceptionType::connectionTimeout:
        case DioExceptionType::sendTimeout:
        case DioExceptionType::receiveTimeout:
            co_return docframe::failureAnswer(QStringLiteral("Connection timeout."));
        case DioExceptionType::connectionError:
            co_return docframe::failureAnswer(QStringLiteral("No internet connection."));
        default:
            break;
        }
        // The text is fixed whatever the body says. The simple fetch also calls endSignIn(), which
        // the menu with ingredients does not.
        if (e.statusCode() == 401) {
            if (shape == Shape::simple)
                endSignIn();
            co_return docframe::failureAnswer(QStringLiteral("Unauthorized access."));
        }
        if (refusedInWords)
            co_return docframe::failureAnswer(words.toString());
        // This shape also passes on a message that is not a string. QJsonDocument takes an object
        // or an array at its top, so the value is wrapped in an array and the brackets are cut off
        // again: 42 becomes "[42]", mid(1) gives "42]" and chopped(1) gives "42".
        if (shape == Shape::withIngredients) {
            const QJsonValue message = failureBody(e).value(QStringLiteral("message"));
            if (!message.isUndefined() && !message.isNull())
                co_return docframe::failureAnswer(
                    message.isString()
                        ? message.toString()
                        : QString::fromUtf8(QJsonDocument(QJsonArray{message}).toJson(QJsonDocument::Compact))
                              .mid(1)
                              .chopped(1));
        }
        co_return docframe::failureAnswer(QStringLiteral("Network error. Please try again."));
    } catch (const std::exception &e) {
        // Failures that are no DioException end as an answer too, with the prefix of the shape
        // before their text.
        co_return docframe::failureAnswer(errorPrefix + QString::fromUtf8(e.what()));
    }
}

// The three public fetches are no coroutines; they hand back the task of fetchMenu, whose by-value
// parameter keeps the id for as long as the request runs.
QCoro::Task<QJsonObject> customerpdfcontroller::getcustomerMenusimple(QString customerId) {
    return fetchMenu(Shape::simple, std::move(customerId));
}
QCoro::Task<QJsonObject> customerpdfcontroller::geteventmenuwtihing(QString customerId) {
    return fetchMenu(Shape::withIngredients, std::move(customerId));
}
QCoro::Task<QJsonObject> customerpdfcontroller::geteventmenuwithdetail(QString customerId) {
    return fetchMenu(Shape::withDetail, std::move(customerId));
}

// Unlike fetchMenu, this request names the id `cusid` and sends a plain map instead of a multipart
// form. A failure comes back as an answer with a message, which managerSheet shows.
QCoro::Task<QJsonObject> customerpdfcontroller::getmanagerpdfdata(QString customerId) {
    const Fields body{{QStringLiteral("cusid"), customerId}};
    DioOptions options;
    options.headers = bearerFormHeaders();
    try {
        const DioResponse response =
            co_await DioClient::instance().post(ApiService::getmanagerpdfdata(), RequestBody::map(body), options);
        if (response.statusCode != 200)
            co_return docframe::failureAnswer(
                QStringLiteral("Failed to load event menu (status: %1)").arg(response.statusCode));
        co_return response.map();
    } catch (const DioException &e) {
        // A message that is missing or not a string reads as empty and so gives way to the general
        // sentence.
        const QString message = failureBody(e).value(QStringLiteral("message")).toString();
        co_return docframe::failureAnswer(message.isEmpty() ? QStringLiteral("Network error. Please try again.")
                                                            : message);
    } catch (const std::exception &e) {
        co_return docframe::failureAnswer(QStringLiteral("Exception occurred: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<std::optional<QString>> customerpdfcontroller::validateImageUrl(QString url) {
    return m_documents->validateImageUrl(std::move(url));
}

QString customerpdfcontroller::formatTimeToAmPm(const QString &time) { return manager::formatTimeToAmPm(time); }

// The common first half of the simple and gala menus: fetch, read the events, then get the frame
// options. Nothing means that the caller must stop without composing; otherwise both parts of the
// result are filled.
QCoro::Task<std::optional<customerpdfcontroller::FramedMenus>> customerpdfcontroller::framedMenus(
    Shape shape, Member member, QString language, QString customerId, QString languageName,
    docframe::NotesFallback notesFallback) {
    // Holds the controller while the coroutine is suspended, so that it cannot be destroyed before
    // the answer comes. weak_from_this().lock() gives null when no shared_ptr owns the controller,
    // where shared_from_this() would throw. The other document coroutines here do the same.
    auto self = weak_from_this().lock();
    // A hold of its own on the event controller, which is needed after the first wait even when
    // `self` is null.
    auto documents = m_documents;
    const QJsonObject answer = co_await fetchMenu(shape, customerId);
    // A failed fetch has no events: no document, and its words (the service's where it gave some).
    if (answer.value(QStringLiteral("success")) == QJsonValue(false) && !answer.contains(QStringLiteral("data")) &&
        !answer.value(QStringLiteral("message")).toString().isEmpty()) {
        Notices::notice(answer.value(QStringLiteral("message")).toString());
        co_return std::nullopt;
    }
    FramedMenus out;
    // An answer that says `success: false` but carries `data` also reaches this line and is read
    // like a good one.
    out.menus = menu::CustomerMenu::fromJson(answer);
    // A menu without events ends here with no notice. Stopping before frameOptions also spares the
    // picture checks for a document that would not be made.
    if (out.menus.events.isEmpty())
        co_return std::nullopt;
    const menu::MenuLanguage lang{language, languageName};
    std::optional<menu::MenuFrameOptions> options = co_await documents->frameOptions(member, lang, notesFallback);
    // frameOptions has shown its notice about the picture already, so a second one here would
    // double it.
    if (!options)
        co_return std::nullopt;
    out.options = std::move(*options);
    co_return out;
}

// Composes the simple menu for one of the four members. The HTML is made the same way for desktop
// and compact; finish() decides whether the text itself or the path of a PDF comes back.
QCoro::Task<std::optional<QString>> customerpdfcontroller::simpleMenu(Member member, QString language,
                                                                      QString customerId, QString languageName) {
    auto self = weak_from_this().lock();
    // A missing or blank Hindi or third-language notes text takes the English one.
    std::optional<FramedMenus> framed =
        co_await framedMenus(Shape::simple, member, std::move(language), std::move(customerId), std::move(languageName),
                             docframe::NotesFallback::englishWhenBlank);
    if (!framed)
        co_return std::nullopt;
    // Changes the options in place, so it has to run before the composing below, and `framed`
    // cannot be const as it is in galaMenu.
    menu::applySimpleMemberDifferences(framed->options, custoEvtPdfcontroller::isCompact(member),
                                       custoEvtPdfcontroller::isBlackAndWhite(member));
    const QString html = menu::composeCustomerSimpleMenu(framed->menus, framed->options);
    co_return co_await custoEvtPdfcontroller::finish(member, html);
}

// This and the next three members differ in the Member they pass, which carries both choices:
// desktop or compact, colour or black and white.
QCoro::Task<std::optional<QString>> customerpdfcontroller::generatesimplePdfwindows(QString language,
                                                                                    QString customerId,
                                                                                    QString languageName) {
    return simpleMenu(Member::desktopColour, std::move(language), std::move(customerId), std::move(languageName));
}
QCoro::Task<std::optional<QString>> customerpdfcontroller::generatesimpleBWpdfwindows(QString language,
                                                                                      QString customerId,
                                                                                      QString languageName) {
    return simpleMenu(Member::desktopBW, std::move(language), std::move(customerId), std::move(languageName));
}
QCoro::Task<std::optional<QString>> customerpdfcontroller::generatesimplepdf(QString language, QString customerId,
                                                                             QString languageName) {
    return simpleMenu(Member::compactColour, std::move(language), std::move(customerId), std::move(languageName));
}
QCoro::Task<std::optional<QString>> customerpdfcontroller::generatesimpleBWpdf(QString language, QString customerId,
                                                                               QString languageName) {
    return simpleMenu(Member::compactBW, std::move(language), std::move(customerId), std::move(languageName));
}

// Takes the same road as simpleMenu with the detailed shape, but leaves the options untouched and
// tells the composer directly whether the document is black and white.
QCoro::Task<std::optional<QString>> customerpdfcontroller::galaMenu(Member member, QString language, QString customerId,
                                                                    QString languageName) {
    auto self = weak_from_this().lock();
    // Notes the store does not hold in the document's language are the English notes.
    const std::optional<FramedMenus> framed =
        co_await framedMenus(Shape::withDetail, member, std::move(language), std::move(customerId),
                             std::move(languageName), docframe::NotesFallback::englishWhenAbsent);
    if (!framed)
        co_return std::nullopt;
    const QString html =
        menu::composeCustomerGalaMenu(framed->menus, framed->options, custoEvtPdfcontroller::isBlackAndWhite(member));
    co_return co_await custoEvtPdfcontroller::finish(member, html);
}

// The four gala generators again choose just the Member; the arguments are moved on because
// galaMenu takes them by value and keeps them across its waits.
QCoro::Task<std::optional<QString>> customerpdfcontroller::generategalamenuPdfwindows(QString language,
                                                                                      QString customerId,
                                                                                      QString languageName) {
    return galaMenu(Member::desktopColour, std::move(language), std::move(customerId), std::move(languageName));
}
QCoro::Task<std::optional<QString>> customerpdfcontroller::generategalamenubwPdfwindows(QString language,
                                                                                        QString customerId,
                                                                                        QString languageName) {
    return galaMenu(Member::desktopBW, std::move(language), std::move(customerId), std::move(languageName));
}
QCoro::Task<std::optional<QString>> customerpdfcontroller::generategalamenuPdf(QString language, QString customerId,
                                                                               QString languageName) {
    return galaMenu(Member::compactColour, std::move(language), std::move(customerId), std::move(languageName));
}
QCoro::Task<std::optional<QString>> customerpdfcontroller::generategalamenubwPdf(QString language, QString customerId,
                                                                                 QString languageName) {
    return galaMenu(Member::compactBW, std::move(language), std::move(customerId), std::move(languageName));
}

// Builds the sheet from the raw answer, without CustomerMenu or frameOptions, and so collects its
// colours, typeface and pictures itself. `language` is an index here, not the text that the menus
// take.
QCoro::Task<std::optional<QString>> customerpdfcontroller::managerSheet(bool compact, int language,
                                                                        QString customerId) {
    auto self = weak_from_this().lock();
    const QJsonObject answer = co_await getmanagerpdfdata(customerId);
    // A failed fetch has none of the sheet's keys: no sheet, and its message.
    if (answer.value(QStringLiteral("success")) == QJsonValue(false) &&
        !answer.contains(QStringLiteral("menu_event")) && !answer.contains(QStringLiteral("labour_event"))) {
        // The fetch above shows nothing itself, so this is where the user learns of its failure.
        Notices::notice(answer.value(QStringLiteral("message")).toString());
        co_return std::nullopt;
    }
    // The notes picture is checked too, though the sheet shows it nowhere.
    docframe::PictureRules rules;
    rules.compact = compact;
    // The order fixes the indexes below: url(0) is the page picture and url(1) the cover. A new
    // picture belongs at the end, or those two would shift.
    const QList<docframe::PictureNeed> needs = {{"middleimage"}, {"coverimage"}, {"notesimage"}};
    const auto pictures = co_await docframe::checkedPictures(needs, rules);
    if (!pictures)
        co_return std::nullopt;
    const docframe::Colours colours = docframe::storedColours();
    manager::SheetOptions o;
    o.language = language;
    o.compact = compact;
    o.fontSheet = docframe::fontSheet();
    o.fontFamily = docframe::fontFamily();
    o.nameColour = html::color(colours.cusname, "#000000");
    o.itemColour = html::color(colours.catitem, "#000000");
    o.pagePicture = pictures->url(0);
    o.coverPicture = pictures->url(1);
    const QString html = manager::composeManagerSheet(answer, o);
    // The sheet has no black-and-white form, so a colour member stands for each path; what counts
    // for finish() is desktop against compact.
    co_return co_await custoEvtPdfcontroller::finish(compact ? Member::compactColour : Member::desktopColour, html);
}

// The two public generators set `compact`: false gives the HTML text, true the path of the PDF
// file.
QCoro::Task<std::optional<QString>> customerpdfcontroller::generatemanagerPdfwindows(int language, QString customerId) {
    return managerSheet(false, language, std::move(customerId));
}
QCoro::Task<std::optional<QString>> customerpdfcontroller::generatemanagerPdf(int language, QString customerId) {
    return managerSheet(true, language, std::move(customerId));
}

// Gives a pointer to a member function, to be called on a controller with language, customer id
// and language name. For example, template 1 in black and white on the narrow page gives
// generatewithingBWPdf. The role matters for template 2 alone: staff get generategalamenuPdf for a
// narrow page in colour, but generatetwocolumnpdfwindows for a wide one.
customerpdfcontroller::Generator customerpdfcontroller::menuGenerator(int templateIndex, bool blackAndWhite, bool wide,
                                                                      const QString &role) {
    if (templateIndex == 1) {
        if (wide)
            return blackAndWhite ? &customerpdfcontroller::generatewithingBWPdfwindows
                                 : &customerpdfcontroller::generatewithingPdfwindows;
        return blackAndWhite ? &customerpdfcontroller::generatewithingBWPdf
                             : &customerpdfcontroller::generatewithingPdf;
    }
    // "Two Columns" gives the gala menu to a manager on both pages and to staff on the narrow
    // page; the others receive the two-column menu.
    if (templateIndex == 2 && custoEvtPdfcontroller::twoColumnsGivesGala(wide, role)) {
        if (wide)
            return blackAndWhite ? &customerpdfcontroller::generategalamenubwPdfwindows
                                 : &customerpdfcontroller::generategalamenuPdfwindows;
        return blackAndWhite ? &customerpdfcontroller::generategalamenubwPdf
                             : &customerpdfcontroller::generategalamenuPdf;
    }
    // Has to stay after the gala test: placed before it, this branch would take every template 2
    // and the gala menu could not be reached.
    if (templateIndex == 2) {
        if (wide)
            return blackAndWhite ? &customerpdfcontroller::generatetwocolumnbwpdfwindows
                                 : &customerpdfcontroller::generatetwocolumnpdfwindows;
        return blackAndWhite ? &customerpdfcontroller::generatetwocolumnbwpdf
                             : &customerpdfcontroller::generatetwocolumnpdf;
    }
    // An index other than 0, 1 or 2 has no generator, so the caller must test for null before
    // calling through the pointer.
    if (templateIndex != 0)
        return nullptr;
    if (wide)
        return blackAndWhite ? &customerpdfcontroller::generatesimpleBWpdfwindows
                             : &customerpdfcontroller::generatesimplePdfwindows;
    return blackAndWhite ? &customerpdfcontroller::generatesimpleBWpdf : &customerpdfcontroller::generatesimplepdf;
}

}  // namespace zestiva
