#include "controllers/documents/custo_menucard_controller.h"

#include "controllers/documents/custo_evt_pdf_controller.h"
#include "platform/notices.h"
#include "platform/store.h"
#include "services/api_service.h"
#include "services/html_to_pdf.h"
#include "services/image_storage_service.h"
#include "services/request.h"

#include <QJsonArray>

namespace zestiva {

namespace {

std::optional<QString> nameField(const QJsonObject &item, const char *key) {
    const QJsonValue v = item.value(QLatin1String(key));
    if (v.isString())
        return v.toString();
    return std::nullopt;
}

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
    if (dishes->isEmpty()) {
        Notices::notice(QStringLiteral("No data found"));
        co_return std::nullopt;
    }
    html::Url logo;
    html::Url background;
    if (compact) {
        const QString logoCopy = co_await ImageStorageService::instance().getImage(QStringLiteral("temp1_12"));
        const std::optional<QString> logoOk = co_await custoEvtPdfcontroller::validateImageUrl(logoCopy);
        logo = logoOk ? html::pictureUrl(*logoOk) : html::Url();
        if (!logo.isEmpty()) {
            const QString backCopy = co_await ImageStorageService::instance().getImage(QStringLiteral("temp1_16"));
            const std::optional<QString> backOk = co_await custoEvtPdfcontroller::validateImageUrl(backCopy);
            background = backOk ? html::pictureUrl(*backOk) : html::Url();
        }
    } else {
        logo = html::pictureUrl(storedText("logo"));
        const std::optional<QString> backOk =
            co_await custoEvtPdfcontroller::validateImageUrl(storedText("background"));
        background = backOk ? html::pictureUrl(*backOk) : html::Url();
    }
    if (background.isEmpty() || (compact && logo.isEmpty())) {
        Notices::notice(QStringLiteral("Please try again"));
        co_return std::nullopt;
    }
    QStringList names;
    names.reserve(dishes->size());
    for (const Dish &d : *dishes)
        names.append((language == 0 ? d.eng : language == 1 ? d.hin : d.oth).value_or(QString()));
    menu::MenuCardOptions options;
    options.fontSheet = html::stylesheetUrl(storedText("fontfamilyUrl"));
    options.fontFamily = html::fontFamily(storedText("fontfamily"), "sans-serif");
    options.textColour = html::color(storedText("categorycolor"), "black");
    options.badgeColour = html::color(badgeColourText(), "#000000");
    options.logo = logo;
    options.background = background;
    const QString html = menu::composeMenuCards(size, names, options);
    if (!compact)
        co_return html;
    const PdfConfiguration configuration = PdfConfiguration::forDocuments(PrintSize::A1218);
    co_return co_await HtmlToPdf::convertFromHtmlContent(configuration, html);
}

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
