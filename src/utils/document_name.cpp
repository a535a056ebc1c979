/*
 * Chooses the name a document prints by turning its language index into a name field, from which
 * both the JSON key and the choice among three optional names follow.
 */
#include "utils/document_name.h"

#include "base/json_reader.h"

namespace zestiva {

NameField documentNameField(int languageIndex) {
    switch (languageIndex) {
    case 0:
        return NameField::eng;
    case 1:
        return NameField::hin;
    default:
        // Negative numbers land here too, so no index is refused.
        return NameField::oth;
    }
}

QString documentNameKey(const QString &prefix, int languageIndex) {
    switch (documentNameField(languageIndex)) {
    case NameField::eng:
        return prefix + QLatin1String("_eng");
    case NameField::hin:
        return prefix + QLatin1String("_hin");
    case NameField::oth:
        break;
    }
    return prefix + QLatin1String("_oth");
}

std::optional<QString> documentName(const std::optional<QString> &eng, const std::optional<QString> &hin,
                                    const std::optional<QString> &oth, int languageIndex, bool englishWhenBlank) {
    const NameField field = documentNameField(languageIndex);
    const std::optional<QString> &chosen = field == NameField::eng ? eng : field == NameField::hin ? hin : oth;
    // A missing name counts as an empty one here, so one test covers both. The English name may be
    // missing itself and is then returned as nullopt.
    if (englishWhenBlank && chosen.value_or(QString()).trimmed().isEmpty())
        return eng;
    return chosen;
}

QString documentName(const QJsonObject &record, const QString &prefix, int languageIndex, bool englishWhenBlank) {
    const QString chosen = json::scalarText(record.value(documentNameKey(prefix, languageIndex)));
    // For index 0 the English field has just been read, so a second look would bring nothing new.
    if (englishWhenBlank && languageIndex != 0 && chosen.trimmed().isEmpty())
        return json::scalarText(record.value(prefix + QLatin1String("_eng")));
    return chosen;
}

}  // namespace zestiva
