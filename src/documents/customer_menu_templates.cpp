#include "documents/customer_menu_templates.h"

#include "documents/ingredients_menu.h"
#include "documents/simple_menu.h"
#include "documents/two_column_menu.h"

namespace zestiva::menu {

QList<MenuRow> withNamelessCategoriesEmpty(QList<MenuRow> rows, const MenuLanguage &language) {
    for (MenuRow &row : rows) {
        if (row.type != MenuRow::Type::category || row.text(language))
            continue;
        switch (language.field()) {
        case MenuLanguage::Field::eng:
            row.eng = QString();
            break;
        case MenuLanguage::Field::hin:
            row.hin = QString();
            break;
        case MenuLanguage::Field::oth:
            row.oth = QString();
            break;
        }
    }
    return rows;
}

void writeCustomerIngredientsBody(html::Element &content, const QList<MenuRow> &rows, const MenuLanguage &language,
                                  const MenuColours &colours) {
    writeIngredientsBody(content, withNamelessCategoriesEmpty(rows, language), language, colours);
}

void writeCustomerSimpleBody(html::Element &content, const QList<MenuRow> &rows, const MenuLanguage &language,
                             const MenuColours &colours) {
    writeSimpleBody(content, withNamelessCategoriesEmpty(rows, language), language, colours);
}

void applyCustomerIngredientsMemberDifferences(MenuFrameOptions &options, bool compact, bool blackAndWhite) {
    applyIngredientsMemberDifferences(options, compact, blackAndWhite);
    if (!compact) {
        options.pageWidth = {};
        options.pageHeight = "100vh";
        options.pageMargin = "0";
        options.pagePadding = "0";
    }
    if (!(compact && blackAndWhite))
        options.extraRules.append(
            {QStringLiteral(".end-page"),
             {{"padding-left", html::px(kFrameInsetPx)}, {"padding-right", html::px(kFrameInsetPx)}}});
}

QString composeCustomerIngredientsMenu(const CustomerMenu &menu, const MenuFrameOptions &options) {
    return composeCustomerMenu(menu, options, &writeCustomerIngredientsBody);
}

QString composeCustomerTwoColumnMenu(const CustomerMenu &menu, const MenuFrameOptions &options, bool compact,
                                     bool blackAndWhite) {
    if (menu.events.isEmpty())
        return {};
    MenuFrameOptions member = options;
    applyTwoColumnMemberDifferences(member, blackAndWhite);
    // Every member's end page is the page-sized block with its picture at the bottom, padded at
    // the sides.
    TwoColumnDocument doc(std::move(member), compact, true);
    doc.document().style().rule(QStringLiteral(".end-pages"), {{"padding-left", html::px(kFrameInsetPx)},
                                                               {"padding-right", html::px(kFrameInsetPx)}});
    for (EventMenu event : menu.events) {
        fillFromEnglish(event, options.language);
        TwoColumnEventSection section(doc, event.event);
        for (const TwoColumnEntry &entry : twoColumnEntries(event.rows, options.language))
            section.place(entry);
        section.finish();
    }
    return doc.toHtml();
}

}  // namespace zestiva::menu
