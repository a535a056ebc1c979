/*
 * Turns an event's menu into a printable menu or table card, as HTML text or as the result of a
 * PDF conversion. A request for a document runs through a fixed chain: fetch the menu as JSON,
 * build the model from it, check the pictures, collect fonts and colours, compose the HTML, and
 * convert it for compact members. An empty optional from an early step ends the chain, and no
 * document is made. The many public generators are thin forwarders that pick a template and a
 * member, and menuGenerator chooses among the menu ones by template index, colour, width and role.
 */
#include "controllers/documents/custo_evt_pdf_controller.h"

#include "documents/gala_menu.h"
#include "documents/ingredients_menu.h"
#include "documents/simple_menu.h"
#include "documents/table_cards.h"
#include "documents/two_column_menu.h"
#include "platform/notices.h"
#include "services/api_service.h"
#include "services/dio_client.h"
#include "services/html_to_pdf.h"
#include "services/picture_check.h"
#include "services/request_support.h"

#include <QJsonDocument>

namespace zestiva {

namespace {}  // namespace

// These four values are taken once, when the controller is made. frameOptions later reads
// shownotes and notesline from the members, so a change to the underlying settings does not reach
// an existing instance by itself.
custoEvtPdfcontroller::custoEvtPdfcontroller()
    : showcover(docframe::showCover()),
      shownotes(docframe::showNotes()),
      coverline(docframe::coverLine(10)),
      notesline(docframe::notesLine(2)) {}

// Failures of the request or of the parsing do not leave as exceptions: they come back as a
// failure answer inside MenuFetch. The caller therefore has to look into the answer to tell
// success from failure. eventId is taken by value because the coroutine outlives the call
// expression, and a reference could dangle after the first suspension.
QCoro::Task<custoEvtPdfcontroller::MenuFetch> custoEvtPdfcontroller::fetchMenu(MenuShape shape, QString eventId) {
    const QString address = shape == MenuShape::simple            ? ApiService::getEventMenusimple()
                            : shape == MenuShape::withIngredients ? ApiService::geteventmenuwtihing()
                                                                  : ApiService::geteventmenuwithdetail();
    const Fields body{{QStringLiteral("evtid"), eventId}};
    DioOptions options;
    options.headers = {bearerHeader(), {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")}};
    // The code below works on the raw bytes of the response and parses them itself, which lets it
    // report a parse error in its own words.
    options.stream = true;
    MenuFetch out;
    QString failure;
    try {
        const DioResponse response = co_await DioClient::instance().post(address, RequestBody::map(body), options);
        // Both conditions must hold. A 200 with an empty body goes to the else branch and is
        // reported as "Failed to load event menu (status: 200)".
        if (response.statusCode == 200 && !response.bytes.isEmpty()) {
            QJsonParseError error;
            const QJsonDocument doc = QJsonDocument::fromJson(response.bytes, &error);
            if (doc.isObject()) {
                out.answer = doc.object();
                out.serviceMessage = out.answer.value(QStringLiteral("message")).toString();
                co_return out;
            }
            // fromJson gives a null document on a syntax error, so a cut-off "{" is reported with
            // the parser's text. A body such as "[1]" parses well but is an array and gets the
            // second text. Either way control leaves the try block and reaches the common failure
            // answer at the end.
            failure = doc.isNull() ? QStringLiteral("FormatException: ") + error.errorString()
                                   : QStringLiteral("the answer is not a JSON object");
        } else {
            out.answer = docframe::failureAnswer(
                QStringLiteral("Failed to load event menu (status: %1)").arg(response.statusCode));
            co_return out;
        }
    } catch (const DioException &e) {
        failure = e.describe();
        if (e.response()) {
            // The error response may still carry the service's own message. The parsed map is
            // tried first, then the raw bytes; if those are not JSON either, object() is empty and
            // serviceMessage stays an empty string.
            QJsonObject body = e.response()->map();
            if (body.isEmpty())
                body = QJsonDocument::fromJson(e.response()->bytes).object();
            out.serviceMessage = body.value(QStringLiteral("message")).toString();
        }
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    // Shared end for a body that is not a JSON object and for both exception handlers.
    // serviceMessage may already be filled here, so the user can be shown the service's wording
    // while the answer holds the technical one.
    out.answer = docframe::failureAnswer(QStringLiteral("Exception occurred while fetching event menu: ") + failure);
    co_return out;
}

// Passes on just the answer, which on failure is the failure answer; the separate serviceMessage
// is dropped. The next two methods do the same with their shapes.
QCoro::Task<QJsonObject> custoEvtPdfcontroller::getEventMenusimple(QString eventId) {
    const MenuFetch fetched = co_await fetchMenu(MenuShape::simple, eventId);
    co_return fetched.answer;
}

QCoro::Task<QJsonObject> custoEvtPdfcontroller::geteventmenuwtihing(QString eventId) {
    const MenuFetch fetched = co_await fetchMenu(MenuShape::withIngredients, eventId);
    co_return fetched.answer;
}

QCoro::Task<QJsonObject> custoEvtPdfcontroller::geteventmenuwithdetail(QString eventId) {
    const MenuFetch fetched = co_await fetchMenu(MenuShape::withDetail, eventId);
    co_return fetched.answer;
}

QCoro::Task<std::optional<QString>> custoEvtPdfcontroller::validateImageUrl(QString url) {
    return checkedPicture(std::move(url));
}

// The test is hasData on the answer, not the HTTP status, so a well-formed answer without menu
// data also ends in a notice and an empty optional. Callers can then stop without showing a notice
// of their own for this step.
QCoro::Task<std::optional<menu::EventMenu>> custoEvtPdfcontroller::loadMenu(MenuShape shape, QString eventId) {
    const MenuFetch fetched = co_await fetchMenu(shape, eventId);
    if (!menu::EventMenu::hasData(fetched.answer)) {
        // A message of blanks counts as none: "  " trims to empty and gives "Please try again".
        // Any other message is shown untrimmed, as the service sent it.
        Notices::notice(fetched.serviceMessage.trimmed().isEmpty() ? QStringLiteral("Please try again")
                                                                   : fetched.serviceMessage);
        co_return std::nullopt;
    }
    co_return menu::EventMenu::fromJson(fetched.answer);
}

QCoro::Task<std::optional<menu::MenuFrameOptions>> custoEvtPdfcontroller::frameOptions(
    Member member, menu::MenuLanguage language, docframe::NotesFallback notesFallback) {
    // Holds the controller alive while the coroutine is suspended, since shownotes and notesline
    // are read after the picture check. The hold works when the controller is owned by a
    // shared_ptr; otherwise lock() gives null and nothing is held.
    auto self = weak_from_this().lock();
    const bool bw = isBlackAndWhite(member);
    // Page background, cover, end page.
    const QList<docframe::PictureNeed> colour = {{"middleimage"}, {"coverimage"}, {"notesimage"}};
    // Must keep the order of the colour list: the results are read back by position as url(0),
    // url(1) and url(2), whichever list was checked.
    const QList<docframe::PictureNeed> blackAndWhite = {{"middleimage_bw"}, {"coverimage_bw"}, {"notesimage_bw"}};
    docframe::PictureRules rules;
    rules.compact = isCompact(member);
    const auto pictures = co_await docframe::checkedPictures(bw ? blackAndWhite : colour, rules);
    if (!pictures)
        co_return std::nullopt;
    menu::MenuFrameOptions o;
    o.language = language;
    o.fontSheet = docframe::fontSheet();
    o.fontFamily = docframe::fontFamily();
    if (!bw) {
        const docframe::Colours c = docframe::storedColours();
        o.colours = menu::MenuColours::fromTexts(c.cusname, c.cusdetail, c.category, c.catitem, c.catdetail, c.ing);
    } else if (member == Member::desktopBW) {
        // A black-and-white member other than desktopBW enters neither branch and keeps the
        // colours MenuFrameOptions starts with.
        o.colours = menu::MenuColours::black();
    }
    o.pictures = {pictures->url(0), pictures->url(1), pictures->url(2)};
    // Exactly 1 switches the notes on. With any other value the text is not looked up and the line
    // count stays at its default.
    o.notes.show = shownotes == 1;
    if (o.notes.show) {
        o.notes.linesBefore = notesline;
        o.notes.text = docframe::notesText(language, notesFallback);
    }
    co_return o;
}

// Members that are not compact get their HTML back unchanged, so the meaning of the returned
// string depends on the member: the document's HTML, or whatever string the converter yields.
QCoro::Task<QString> custoEvtPdfcontroller::finish(Member member, QString html) {
    if (!isCompact(member))
        co_return html;
    const PdfConfiguration configuration = PdfConfiguration::forDocuments(PrintSize::A4);
    co_return co_await HtmlToPdf::convertFromHtmlContent(configuration, html);
}

// Common path of the four menu templates. The menu is loaded before the pictures are checked, so
// an event without a menu stops before any picture work. Parameters are by value because they are
// used after suspensions.
QCoro::Task<std::optional<QString>> custoEvtPdfcontroller::menuDocument(Template kind, Member member, QString language,
                                                                        QString eventId, QString languageName) {
    auto self = weak_from_this().lock();
    // Simple and two-column menus share the simple shape; they differ in composition, not in the
    // data asked for. Gala is the one that needs the detailed answer.
    const MenuShape shape = kind == Template::withIngredients ? MenuShape::withIngredients
                            : kind == Template::gala          ? MenuShape::withDetail
                                                              : MenuShape::simple;
    const std::optional<menu::EventMenu> loaded = co_await loadMenu(shape, eventId);
    if (!loaded)
        co_return std::nullopt;
    const menu::MenuLanguage lang{language, languageName};
    // Notes missing in the document's language fall back to the English notes in two columns.
    const auto notesFallback =
        kind == Template::twoColumn ? docframe::NotesFallback::englishWhenEmpty : docframe::NotesFallback::none;
    // Not const, because the apply...MemberDifferences calls below change the options in place.
    std::optional<menu::MenuFrameOptions> options = co_await frameOptions(member, lang, notesFallback);
    if (!options)
        co_return std::nullopt;
    const bool compact = isCompact(member);
    const bool bw = isBlackAndWhite(member);
    QString html;
    switch (kind) {
    case Template::simple:
        // Has to run before composing, since the composer reads the adjusted options. The
        // two-column case has no such step: its composer receives compact and bw directly.
        menu::applySimpleMemberDifferences(*options, compact, bw);
        html = menu::composeSimpleMenu(*loaded, *options);
        break;
    case Template::withIngredients:
        menu::applyIngredientsMemberDifferences(*options, compact, bw);
        html = menu::composeIngredientsMenu(*loaded, *options);
        break;
    case Template::twoColumn:
        html = menu::composeTwoColumnMenu(*loaded, *options, compact, bw);
        break;
    case Template::gala:
        menu::applyGalaMemberDifferences(*options, bw);
        html = menu::composeGalaMenu(*loaded, *options);
        break;
    }
    co_return co_await finish(member, html);
}

// Not a coroutine itself: it returns menuDocument's task, and the moved strings end up in that
// coroutine's parameters. The other forwarders in this class work the same way.
QCoro::Task<std::optional<QString>> custoEvtPdfcontroller::simpleMenu(Member member, QString language, QString eventId,
                                                                      QString languageName) {
    return menuDocument(Template::simple, member, std::move(language), std::move(eventId), std::move(languageName));
}

// Defines one generator that ties a template to a member. Substitution works on whole tokens and
// is case-sensitive, so "kind" and "member" are replaced while "Template" and "Member" stay. A new
// line here also needs a matching declaration in the class, and an entry in menuGenerator if it is
// to be chosen by index.
#define ZESTIVA_MENU_MEMBER(name, kind, member)                                                        \
    QCoro::Task<std::optional<QString>> custoEvtPdfcontroller::name(QString language, QString eventId, \
                                                                    QString languageName) {            \
        return menuDocument(Template::kind, Member::member, std::move(language), std::move(eventId),   \
                            std::move(languageName));                                                  \
    }
ZESTIVA_MENU_MEMBER(generatewithingPdfwindows, withIngredients, desktopColour)
ZESTIVA_MENU_MEMBER(generatewithingBWPdfwindows, withIngredients, desktopBW)
ZESTIVA_MENU_MEMBER(generatewithingPdf, withIngredients, compactColour)
ZESTIVA_MENU_MEMBER(generatewithingBWPdf, withIngredients, compactBW)
ZESTIVA_MENU_MEMBER(generatetwocolumnpdfwindows, twoColumn, desktopColour)
ZESTIVA_MENU_MEMBER(generatetwocolumnbwpdfwindows, twoColumn, desktopBW)
ZESTIVA_MENU_MEMBER(generatetwocolumnpdf, twoColumn, compactColour)
ZESTIVA_MENU_MEMBER(generatetwocolumnbwpdf, twoColumn, compactBW)
ZESTIVA_MENU_MEMBER(generategalamenuPdfwindows, gala, desktopColour)
ZESTIVA_MENU_MEMBER(generategalamenuBWPdfwindows, gala, desktopBW)
ZESTIVA_MENU_MEMBER(generategalamenupdf, gala, compactColour)
ZESTIVA_MENU_MEMBER(generategalamenuBWPdf, gala, compactBW)
#undef ZESTIVA_MENU_MEMBER

QCoro::Task<std::optional<QString>> custoEvtPdfcontroller::generatesimplePdfwindows(QString language, QString eventId,
                                                                                    QString languageName) {
    return simpleMenu(Member::desktopColour, std::move(language), std::move(eventId), std::move(languageName));
}
QCoro::Task<std::optional<QString>> custoEvtPdfcontroller::generatesimpleBWPdfwindow(QString language, QString eventId,
                                                                                     QString languageName) {
    return simpleMenu(Member::desktopBW, std::move(language), std::move(eventId), std::move(languageName));
}
QCoro::Task<std::optional<QString>> custoEvtPdfcontroller::generatesimplePdf(QString language, QString eventId,
                                                                             QString languageName) {
    return simpleMenu(Member::compactColour, std::move(language), std::move(eventId), std::move(languageName));
}
QCoro::Task<std::optional<QString>> custoEvtPdfcontroller::generatesimpleBWPdf(QString language, QString eventId,
                                                                               QString languageName) {
    return simpleMenu(Member::compactBW, std::move(language), std::move(eventId), std::move(languageName));
}

// Expects the left-out rows to be the last ones of rows: just the size of leftOut is used, not its
// texts. leftOut must not be longer than rows.
QString custoEvtPdfcontroller::leftOutNotice(const QList<menu::CardRow> &rows, const QStringList &leftOut) {
    constexpr int kNamed = 5;
    QStringList dishes, categories;
    // With 20 rows and 3 left out, mid(17) yields rows 17 to 19. Categories are split off so that
    // the count and the names cover dishes alone.
    for (const menu::CardRow &row : rows.mid(rows.size() - leftOut.size()))
        (row.category ? categories : dishes) << row.name;
    // At most five dishes are named. Seven give five names followed by ", …"; exactly five give no
    // ellipsis.
    QString list = dishes.mid(0, kNamed).join(QStringLiteral(", "));
    if (dishes.size() > kNamed)
        list += QStringLiteral(", …");
    QString text = dishes.size() == 1
                       ? QStringLiteral("1 dish did not fit on this card and was left out")
                       : QStringLiteral("%1 dishes did not fit on this card and were left out").arg(dishes.size());
    // The names are added after arg() has run, so a dish name containing "%1" is not taken for a
    // placeholder. Seven dishes and two categories read "7 dishes did not fit on this card and
    // were left out: A, B, C, D, E, … (with 2 of their categories)".
    if (!list.isEmpty())
        text += QStringLiteral(": ") + list;
    if (!categories.isEmpty())
        text += QStringLiteral(" (with %1 of their categories)").arg(categories.size());
    return text + QStringLiteral(". The Three fold card holds them all.");
}

// fold must be 0, 1 or 2: it indexes kPictures and is also cast to TableFold, so the enum's values
// and the rows of the table have to stay in step.
QCoro::Task<std::optional<QString>> custoEvtPdfcontroller::tableCard(int fold, bool compact, QString language,
                                                                     QString eventId) {
    auto self = weak_from_this().lock();
    // Cleared before anything can end the method early, so a message from an earlier card does not
    // linger.
    tableCardLeftOut.clear();
    const auto kind = static_cast<menu::TableFold>(fold);
    // The two pictures of each card, in check order.
    static const char *const kPictures[3][2] = {
        {"tableimage1_1", "tableimage1_1"}, {"tableimage2_2", "tableimage2_1"}, {"tableimage3_2", "tableimage3_1"}};
    const std::optional<menu::EventMenu> loaded = co_await loadMenu(MenuShape::simple, eventId);
    if (!loaded)
        co_return std::nullopt;
    const menu::MenuLanguage lang{language, {}};
    const auto [catPlaceholder, itemPlaceholder] = menu::tableCardPlaceholders(kind);
    const QList<menu::CardRow> rows = menu::cardRows(loaded->rows, lang, catPlaceholder, itemPlaceholder);
    // A menu can pass loadMenu and still yield no card rows. That case gets its own notice here
    // and stops before the pictures are checked.
    if (rows.isEmpty()) {
        Notices::notice(QStringLiteral("No data found"));
        co_return std::nullopt;
    }
    docframe::PictureRules rules;
    rules.compact = compact;
    // The position decides the place on the card: for fold 1, tableimage2_2 becomes options.first
    // and tableimage2_1 options.second. Fold 0 lists the same key twice, so both places ask for
    // the same picture.
    const QList<docframe::PictureNeed> needs = {{kPictures[fold][0]}, {kPictures[fold][1]}};
    const auto pictures = co_await docframe::checkedPictures(needs, rules);
    if (!pictures)
        co_return std::nullopt;
    menu::CardOptions options;
    options.fontSheet = docframe::fontSheet();
    options.fontFamily = docframe::fontFamily();
    // The compact card of kind two skips the stored colours and keeps the defaults of CardOptions;
    // its desktop counterpart does use them.
    if (!(compact && kind == menu::TableFold::two)) {
        const docframe::Colours colours = docframe::storedColours();
        options.categoryColour = html::color(colours.category, "black");
        options.itemColour = html::color(colours.catitem, "black");
    }
    options.first = pictures->url(0);
    options.second = pictures->url(1);
    const menu::CardDocument card = menu::composeTableCard(kind, rows, options);
    if (!card.leftOut.isEmpty()) {
        // Rows that do not fit do not stop the card. The message is kept in tableCardLeftOut on
        // both paths, but a notice is raised here just for compact; a desktop caller has to read
        // the member.
        tableCardLeftOut = leftOutNotice(rows, card.leftOut);
        if (compact)
            Notices::notice(tableCardLeftOut);
    }
    // The card's own @page rule gives the sheet's size and orientation on both paths.
    co_return co_await finish(compact ? Member::compactColour : Member::desktopColour, card.html);
}

QCoro::Task<std::optional<QString>> custoEvtPdfcontroller::generatetablemenu1html(QString language, QString eventId) {
    return tableCard(0, false, std::move(language), std::move(eventId));
}
QCoro::Task<std::optional<QString>> custoEvtPdfcontroller::generatetablemenu2html(QString language, QString eventId) {
    return tableCard(1, false, std::move(language), std::move(eventId));
}
QCoro::Task<std::optional<QString>> custoEvtPdfcontroller::generatetablemenu3html(QString language, QString eventId) {
    return tableCard(2, false, std::move(language), std::move(eventId));
}
QCoro::Task<std::optional<QString>> custoEvtPdfcontroller::generatetablemenu1(QString language, QString eventId) {
    return tableCard(0, true, std::move(language), std::move(eventId));
}
QCoro::Task<std::optional<QString>> custoEvtPdfcontroller::generatetablemenu2(QString language, QString eventId) {
    return tableCard(1, true, std::move(language), std::move(eventId));
}
// The unnamed third argument is ignored. It gives this method the same signature as the menu
// generators, unlike the other table card methods.
QCoro::Task<std::optional<QString>> custoEvtPdfcontroller::generatetablemenu3(QString language, QString eventId,
                                                                              QString) {
    return tableCard(2, true, std::move(language), std::move(eventId));
}

// Returns a pointer to a member function, to be called on a controller object. An index outside 0
// to 2 gives nullptr, so the result must be checked before the call. wide selects the desktop
// members, otherwise the compact ones.
custoEvtPdfcontroller::Generator custoEvtPdfcontroller::menuGenerator(int templateIndex, bool blackAndWhite,
                                                                      bool wide) {
    switch (templateIndex) {
    case 0:
        if (wide)
            return blackAndWhite ? &custoEvtPdfcontroller::generatesimpleBWPdfwindow
                                 : &custoEvtPdfcontroller::generatesimplePdfwindows;
        return blackAndWhite ? &custoEvtPdfcontroller::generatesimpleBWPdf : &custoEvtPdfcontroller::generatesimplePdf;
    case 1:
        if (wide)
            return blackAndWhite ? &custoEvtPdfcontroller::generatewithingBWPdfwindows
                                 : &custoEvtPdfcontroller::generatewithingPdfwindows;
        return blackAndWhite ? &custoEvtPdfcontroller::generatewithingBWPdf
                             : &custoEvtPdfcontroller::generatewithingPdf;
    case 2:
        if (wide)
            return blackAndWhite ? &custoEvtPdfcontroller::generatetwocolumnbwpdfwindows
                                 : &custoEvtPdfcontroller::generatetwocolumnpdfwindows;
        return blackAndWhite ? &custoEvtPdfcontroller::generatetwocolumnbwpdf
                             : &custoEvtPdfcontroller::generatetwocolumnpdf;
    default:
        return nullptr;
    }
}

// A manager gets gala at either width, staff when not wide. The comparison is exact, so "Manager"
// does not match.
bool custoEvtPdfcontroller::twoColumnsGivesGala(bool wide, const QString &role) {
    return role == QLatin1String("manager") || (!wide && role == QLatin1String("staff"));
}

// Differs from the overload without a role just for index 2. For "staff" in colour, not wide gives
// generategalamenupdf, while wide falls back to generatetwocolumnpdfwindows. Unknown indexes go
// through the other overload and still give nullptr.
custoEvtPdfcontroller::Generator custoEvtPdfcontroller::menuGenerator(int templateIndex, bool blackAndWhite, bool wide,
                                                                      const QString &role) {
    if (templateIndex != 2 || !twoColumnsGivesGala(wide, role))
        return menuGenerator(templateIndex, blackAndWhite, wide);
    if (wide)
        return blackAndWhite ? &custoEvtPdfcontroller::generategalamenuBWPdfwindows
                             : &custoEvtPdfcontroller::generategalamenuPdfwindows;
    return blackAndWhite ? &custoEvtPdfcontroller::generategalamenuBWPdf : &custoEvtPdfcontroller::generategalamenupdf;
}

}  // namespace zestiva
