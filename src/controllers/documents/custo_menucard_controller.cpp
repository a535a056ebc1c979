/*
 * Turns the dishes of one event's menu into a sheet of menu cards. The public size members forward
 * to cards(), which fetches the dishes, has the pictures checked, picks one name per dish and
 * hands names and options to the composer. The desktop path ends with that HTML, while the compact
 * path converts it to a PDF. A step that fails ends the chain with nothing, so the later steps can
 * count on dishes and pictures being there.
 */
#include "controllers/documents/custo_menucard_controller.h"

#include "controllers/documents/document_frame.h"
#include "platform/notices.h"
#include "services/api_service.h"
#include "services/html_to_pdf.h"
#include "services/request.h"
#include "utils/document_name.h"

#include <QJsonArray>

namespace zestiva {

namespace {

// A missing, null or non-string value gives nothing, while an empty string stays a value, so the
// two can still be told apart when a name is chosen.
std::optional<QString> nameField(const QJsonObject &item, const char *key) {
    const QJsonValue v = item.value(QLatin1String(key));
    if (v.isString())
        return v.toString();
    return std::nullopt;
}

// Flattens the categories in their order and keeps duplicates. A missing `menulist` or `items`
// reads as an empty array, so such an answer gives an empty list, not a failure.
QList<CustoMenucardcontoller::Dish> dishesOf(const QJsonObject &answer) {
    QList<CustoMenucardcontoller::Dish> out;
    for (const QJsonValue &category : answer.value(QStringLiteral("menulist")).toArray())
        for (const QJsonValue &value : category.toObject().value(QStringLiteral("items")).toArray()) {
            const QJsonObject item = value.toObject();
            out.append({nameField(item, "name_eng"), nameField(item, "name_hin"), nameField(item, "name_oth")});
        }
    return out;
}

}  // namespace

// Red 255, green 128, blue 0 gives "#ff8000" from name() and "#FF8000" after toUpper().
QString CustoMenucardcontoller::badgeColourText() const {
    const QColor c = indexColor();
    return QColor(c.red(), c.green(), c.blue()).name(QColor::HexRgb).toUpper();
}

QCoro::Task<std::optional<QList<CustoMenucardcontoller::Dish>>> CustoMenucardcontoller::getmenulist(QString eventId) {
    auto self = weak_from_this().lock();
    const Fields body{{QStringLiteral("eventid"), eventId}};
    Request request(ApiService::getmenulist());
    request.form(body)
        .withoutOverlay()
        .success(Success::statusTrue)
        .onFailure(Report::console(QStringLiteral("getmenulist error"), Report::withDetail)
                       .also(Report::notice(QStringLiteral("Please try again"))))
        .onRefusal(Report::notice([](const Failure &f) {
            // A missing or non-string `message` reads as an empty string here and so takes the
            // fallback text.
            const QString message = f.answer.value(QStringLiteral("message")).toString();
            return message.isEmpty() ? QStringLiteral("Unknown error") : message;
        }))
        .onUnreadable(Report::notice(QStringLiteral("Please try again")));
    const auto reply = co_await request.read(&dishesOf);
    if (!reply)
        co_return std::nullopt;
    co_return *reply;
}

QCoro::Task<std::optional<QString>> CustoMenucardcontoller::cards(menu::CardSize size, bool compact, int language,
                                                                  QString eventId) {
    auto self = weak_from_this().lock();
    const std::optional<QList<Dish>> dishes = co_await getmenulist(eventId);
    if (!dishes)
        co_return std::nullopt;
    // An empty menu needs its own notice here; a failed fetch has already shown one in
    // getmenulist.
    if (dishes->isEmpty()) {
        Notices::notice(QStringLiteral("No data found"));
        co_return std::nullopt;
    }
    // The logo, then the card background. The desktop path prints the stored logo unchecked and
    // does without it; the compact path needs both.
    docframe::PictureRules rules;
    rules.compact = compact;
    // The order fixes the indexes read below: url(0) is the logo, url(1) the background.
    const QList<docframe::PictureNeed> needs = {{"logo", false}, {"background"}};
    const auto pictures = co_await docframe::checkedPictures(needs, rules);
    if (!pictures)
        co_return std::nullopt;
    QStringList names;
    names.reserve(dishes->size());
    // A dish without a usable name still adds an empty string, so the list keeps one entry per
    // dish.
    for (const Dish &d : *dishes)
        names.append(documentName(d.eng, d.hin, d.oth, language).value_or(QString()));
    menu::MenuCardOptions options;
    options.fontSheet = docframe::fontSheet();
    options.fontFamily = docframe::fontFamily();
    options.textColour = html::color(docframe::storedColours().category, "black");
    options.badgeColour = html::color(badgeColourText(), "#000000");
    options.logo = pictures->url(0);
    options.background = pictures->url(1);
    const QString html = menu::composeMenuCards(size, names, options);
    if (!compact)
        co_return html;
    // The page size is the same for each card size; `size` acts in the composer alone.
    const PdfConfiguration configuration = PdfConfiguration::forDocuments(PrintSize::A1218);
    co_return co_await HtmlToPdf::convertFromHtmlContent(configuration, html);
}

// The generated members are no coroutines: they return the task of cards(), which holds `eventId`
// by value.
#define ZESTIVA_MENU_CARD(name, size, compact)                                                        \
    QCoro::Task<std::optional<QString>> CustoMenucardcontoller::name(int language, QString eventId) { \
        return cards(menu::CardSize::size, compact, language, std::move(eventId));                    \
    }
ZESTIVA_MENU_CARD(simpleHtmlwindows4x6, in4x6, false)
ZESTIVA_MENU_CARD(simpleHtmlwindows150_50, mm150x50, false)
ZESTIVA_MENU_CARD(simpleHtmlwindows120_60, mm120x60, false)
ZESTIVA_MENU_CARD(simpleHtmlwindows180_70, mm180x70, false)
ZESTIVA_MENU_CARD(simpleHtmlwindows190_75, mm190x75, false)
ZESTIVA_MENU_CARD(simpleHtml4x6, in4x6, true)
ZESTIVA_MENU_CARD(simpleHtml150_50, mm150x50, true)
ZESTIVA_MENU_CARD(simpleHtml120_60, mm120x60, true)
ZESTIVA_MENU_CARD(simpleHtml180_70, mm180x70, true)
ZESTIVA_MENU_CARD(simpleHtml190_75, mm190x75, true)
#undef ZESTIVA_MENU_CARD

}  // namespace zestiva
