/*
 * Looks up document labels in a table that is parsed once and then shared by all callers, falling
 * back from the requested language to the default one and finally to the key itself.
 */
#include "Language/otherlanguage.h"

#include "Language/text_table_file.h"

namespace zestiva {

const Otherlanguage::Table &Otherlanguage::_translations() {
    static const Table table = [] {
        Table t;
        const QJsonObject file = readJsonObjectFile(QStringLiteral(":/assets/lang/document_labels.json"));
        for (auto it = file.begin(); it != file.end(); ++it)
            t.insert(it.key(), textMap(it.value().toObject()));
        return t;
    }();
    return table;
}

QString Otherlanguage::getText(const QString &key, const std::optional<QString> &language) {
    const Table &table = _translations();
    if (language) {
        const auto labels = table.constFind(*language);
        // An unknown language name, or a known one without this key, drops through to the default
        // labels below.
        if (labels != table.cend()) {
            const auto hit = labels->constFind(key);
            if (hit != labels->cend())
                return *hit;
        }
    }
    const auto fallback = table.constFind(defaultName());
    if (fallback != table.cend()) {
        const auto hit = fallback->constFind(key);
        if (hit != fallback->cend())
            return *hit;
    }
    return key;
}

}  // namespace zestiva
