// The customer-wide menus with ingredients and in two columns.
#include "controllers/documents/customer_pdf_controller.h"

#include "documents/customer_menu_templates.h"

namespace zestiva {

// Both layouts share the same steps: fetch the menus and frame options, apply the member's
// differences, compose one HTML text, then finish it for the member. Nothing in the steps catches,
// so an exception from any of them reaches whoever awaits the task.
QCoro::Task<std::optional<QString>> customerpdfcontroller::layoutMenu(Layout layout, Member member, QString language,
                                                                      QString customerId, QString languageName) {
    // Holds the controller for the whole coroutine when a shared pointer owns it; without this it
    // could go away while a fetch is awaited.
    auto self = weak_from_this().lock();
    // The two-column menu has no shape of its own: it lays out the simple menus.
    const Shape shape = layout == Layout::withIngredients ? Shape::withIngredients : Shape::simple;
    // A missing or blank Hindi or third-language notes text takes the English one.
    std::optional<FramedMenus> framed =
        co_await framedMenus(shape, member, std::move(language), std::move(customerId), std::move(languageName),
                             docframe::NotesFallback::englishWhenBlank);
    if (!framed)
        co_return std::nullopt;
    // A reference into `framed`, so changes made through it are the ones composed below.
    menu::MenuFrameOptions &options = framed->options;
    const bool compact = custoEvtPdfcontroller::isCompact(member);
    const bool bw = custoEvtPdfcontroller::isBlackAndWhite(member);
    QString html;
    if (layout == Layout::withIngredients) {
        // Changes the options in place, so it must run before composing. The two-column composer
        // takes the two flags itself instead.
        menu::applyCustomerIngredientsMemberDifferences(options, compact, bw);
        html = menu::composeCustomerIngredientsMenu(framed->menus, options);
    } else {
        html = menu::composeCustomerTwoColumnMenu(framed->menus, options, compact, bw);
    }
    co_return co_await custoEvtPdfcontroller::finish(member, html);
}

// Each generated member is a plain function that returns layoutMenu's task. The texts move into
// that coroutine's own parameters, so nothing refers to the caller's strings after the first
// suspension.
#define ZESTIVA_CUSTOMER_MENU_MEMBER(name, layout, member)                                                \
    QCoro::Task<std::optional<QString>> customerpdfcontroller::name(QString language, QString customerId, \
                                                                    QString languageName) {               \
        return layoutMenu(Layout::layout, Member::member, std::move(language), std::move(customerId),     \
                          std::move(languageName));                                                       \
    }
// Names ending in "windows" take the desktop members, the others the compact ones; a wrong pairing
// would hand the caller a file path where it expects HTML, or the reverse.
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
