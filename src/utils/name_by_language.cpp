/*
 * Gives the name for the current interface language, leaving the language rule and the lookup in
 * JSON records to Session.
 */
#include "utils/name_by_language.h"

namespace zestiva {

NameField interfaceNameField() { return Session::nameField(); }

bool isNameLanguage() { return Session::isNameLanguage(); }

// An absent Hindi or third name is not replaced by the English one; the caller picks the
// substitute.
std::optional<QString> nameByLanguage(const std::optional<QString> &eng, const std::optional<QString> &hin,
                                      const std::optional<QString> &oth) {
    switch (interfaceNameField()) {
    case NameField::hin:
        return hin;
    case NameField::oth:
        return oth;
    case NameField::eng:
        break;
    }
    return eng;
}

QString nameByLanguage(const QJsonObject &record, const QString &prefix, const QString &missing) {
    return Session::shownName(record, prefix, missing);
}

}  // namespace zestiva
