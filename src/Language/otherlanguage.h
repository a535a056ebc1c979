#pragma once
// The labels of documents and reports (column heads, titles, field names) and of the
// third-language name fields, by label key and language name. The table is the file
// :/assets/lang/document_labels.json: language name -> (label key -> label).

#include <QHash>
#include <QString>

#include <optional>

namespace zestiva {

class Otherlanguage {
public:
    using Table = QHash<QString, QHash<QString, QString>>;

    // The label of `key` in the language named `language` (letter for letter one of the
    // names below); else its English label; else the key itself. Without a language name
    // the English label is given at once.
    static QString getText(const QString &key, const std::optional<QString> &language = std::nullopt);

    // language name -> (label key -> label); read at the first use and kept unchanged.
    static const Table &_translations();

    // The language names of the table. The Marathi name is written in Bengali letters: it
    // is the name under which the service files an account's Marathi language.
    static QString defaultName() { return QStringLiteral("default"); }
    static QString hindiName() { return QStringLiteral("हिंदी"); }
    static QString gujaratiName() { return QStringLiteral("ગુજરાતી"); }
    static QString marathiName() { return QStringLiteral("মারাঠি"); }
};

}  // namespace zestiva
