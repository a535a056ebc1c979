/*
 * Builds the table of interface texts from one JSON resource per locale; a file that cannot be
 * read leaves its locale present with an empty map.
 */
#include "Language/languages.h"

#include "Language/text_table_file.h"

namespace zestiva {

QStringList Languages::locales() {
    return {QStringLiteral("en_US"), QStringLiteral("gu_IN"), QStringLiteral("hi_IN"), QStringLiteral("mr_IN")};
}

TranslationTables Languages::keys() {
    TranslationTables tables;
    for (const QString &locale : locales())
        tables.insert(locale, textMap(readJsonObjectFile(QStringLiteral(":/assets/lang/%1.json").arg(locale))));
    return tables;
}

}  // namespace zestiva
