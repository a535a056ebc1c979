/*
 * Adapts the one-event templates to a document that covers several events. The simple and
 * ingredients bodies blank nameless category headings and pass the rows on to the one-event
 * writers, while composeCustomerMenu supplies the loop over events. The two-column menu runs its
 * own loop, because its entries have to be sized together before the first one is placed.
 */
#include "documents/customer_menu_templates.h"

#include "documents/ingredients_menu.h"
#include "documents/simple_menu.h"
#include "documents/two_column_menu.h"

namespace zestiva::menu {

QList<MenuRow> withNamelessCategoriesEmpty(QList<MenuRow> rows, const MenuLanguage &language) {
    for (MenuRow &row : rows) {
        if (row.type != MenuRow::Type::category || row.text(language))
            continue;
        // Only the field of the printed language is set; the row's other names stay as they were.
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

// Both lists get the same change, so the headings that are measured together match those that
// print.
void writeCustomerIngredientsBody(html::Element &content, const QList<MenuRow> &rows, const MenuLanguage &language,
                                  const MenuColours &colours, const QList<MenuRow> &allRows) {
    writeIngredientsBody(content, withNamelessCategoriesEmpty(rows, language), language, colours,
                         withNamelessCategoriesEmpty(allRows, language));
}

void writeCustomerSimpleBody(html::Element &content, const QList<MenuRow> &rows, const MenuLanguage &language,
                             const MenuColours &colours, const QList<MenuRow> &allRows) {
    writeSimpleBody(content, withNamelessCategoriesEmpty(rows, language), language, colours,
                    withNamelessCategoriesEmpty(allRows, language));
}

void applyCustomerIngredientsMemberDifferences(MenuFrameOptions &options, bool compact, bool blackAndWhite) {
    // Runs first, so that the page settings below have the last word.
    applyIngredientsMemberDifferences(options, compact, blackAndWhite);
    if (!compact) {
        options.pageWidth = {};
        options.pageHeight = "100vh";
        options.pageMargin = "0";
        options.pagePadding = "0";
    }
    // Of the four members, only the compact black-and-white one goes without this padding.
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
    // The caller's options are const, so the differences go into a copy, which has to be complete
    // before the document takes it over.
    MenuFrameOptions member = options;
    applyTwoColumnMemberDifferences(member, blackAndWhite);
    // Every member's end page is the page-sized block with its picture at the bottom, padded at
    // the sides.
    TwoColumnDocument doc(std::move(member), compact, true);
    doc.document().style().rule(QStringLiteral(".end-pages"), {{"padding-left", html::px(kFrameInsetPx)},
                                                               {"padding-right", html::px(kFrameInsetPx)}});
    // The category headings of the whole document print at one size, and so do its dishes.
    QList<EventMenu> events = menu.events;
    QList<QList<TwoColumnEntry>> entries;
    for (EventMenu &event : events) {
        // Filling comes first, so that the entries are made from the names that print.
        fillFromEnglish(event, options.language);
        entries.append(twoColumnEntries(event.rows, options.language));
    }
    // The pointers are taken only once `entries` is complete: a further append could move the
    // inner lists and leave them dangling.
    QList<QList<TwoColumnEntry> *> lists;
    for (QList<TwoColumnEntry> &list : entries)
        lists.append(&list);
    // Works through the pointers on the lists themselves, and has to precede the loop below, which
    // places the entries at their final sizes.
    oneSizePerKind(lists);
    for (qsizetype i = 0; i < events.size(); ++i) {
        // One section per event, finished before the next one starts on the same document.
        TwoColumnEventSection section(doc, events.at(i).event);
        section.placeAll(entries[i]);
        section.finish();
    }
    return doc.toHtml();
}

}  // namespace zestiva::menu
