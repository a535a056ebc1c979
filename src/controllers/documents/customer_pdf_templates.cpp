// The customer-wide menus with ingredients and in two columns.
#include "controllers/documents/customer_pdf_controller.h"

#include "documents/customer_menu_templates.h"
#include "platform/store.h"

namespace zestiva {

QCoro::Task<std::optional<QString>> customerpdfcontroller::layoutMenu(Layout layout, Member member, QString language,
                                                                      QString customerId, QString languageName) {
    auto self = weak_from_this().lock();
    auto documents = m_documents;
    const Shape shape = layout == Layout::withIngredients ? Shape::withIngredients : Shape::simple;
    const QJsonObject answer = co_await fetchMenu(shape, customerId);
    const menu::CustomerMenu menus = menu::CustomerMenu::fromJson(answer);
    if (menus.events.isEmpty())
        co_return std::nullopt;
    const menu::MenuLanguage lang{language, languageName};
    std::optional<menu::MenuFrameOptions> options = co_await documents->frameOptions(member, lang);
    if (!options)
        co_return std::nullopt;
    // A missing or blank Hindi or third-language notes text takes the English one.
    if (options->notes.show && options->notes.text.trimmed().isEmpty())
        options->notes.text = storage().readText(QStringLiteral("notes_eng"));
    const bool compact = custoEvtPdfcontroller::isCompact(member);
    const bool bw = custoEvtPdfcontroller::isBlackAndWhite(member);
    QString html;
    if (layout == Layout::withIngredients) {
        menu::applyCustomerIngredientsMemberDifferences(*options, compact, bw);
        html = menu::composeCustomerIngredientsMenu(menus, *options);
    } else {
        html = menu::composeCustomerTwoColumnMenu(menus, *options, compact, bw);
    }
    co_return co_await custoEvtPdfcontroller::finish(member, html);
}

#define ZESTIVA_CUSTOMER_MENU_MEMBER(name, layout, member)                                                \
    QCoro::Task<std::optional<QString>> customerpdfcontroller::name(QString language, QString customerId, \
                                                                    QString languageName) {               \
        return layoutMenu(Layout::layout, Member::member, std::move(language), std::move(customerId),     \
                          std::move(languageName));                                                       \
    }
ZESTIVA_CUSTOMER_MENU_MEMBER(generatewithingPdfwindows, withIngredients, desktopColour)
ZESTIVA_CUSTOMER_MENU_MEMBER(generatewithingBWPdfwindows, withIngredients, desktopBW)
ZESTIVA_CUSTOMER_MENU_MEMBER(generatewithingPdf, withIngredients, compactColour)
ZESTIVA_CUSTOMER_MENU_MEMBER(generatewithingBWPdf, withIngredients, compactBW)
ZESTIVA_CUSTOMER_MENU_MEMBER(generatetwocolumnpdfwindows, twoColumn, desktopColour)
ZESTIVA_CUSTOMER_MENU_MEMBER(generatetwocolumnbwpdfwindows, twoColumn, desktopBW)
ZESTIVA_CUSTOMER_MENU_MEMBER(generatetwocolumnpdf, twoColumn, compactColour)
ZESTIVA_CUSTOMER_MENU_MEMBER(generatetwocolumnbwpdf, twoColumn, compactBW)
#undef ZESTIVA_CUSTOMER_MENU_MEMBER

}  // namespace zestiva
