#include "utils/name_by_language.h"

#include "platform/store.h"
#include "platform/translator.h"

namespace zestiva {

NameField interfaceNameField() {
    QString code = Translator::instance().languageCode();
    if (code.isEmpty())
        code = QStringLiteral("en");
    if (code == QLatin1String("en"))
        return NameField::eng;
    if (code == QLatin1String("hi"))
        return NameField::hin;
    if (code == storage().readText(QStringLiteral("lancode")))
        return NameField::oth;
    return NameField::eng;
}

bool isNameLanguage() {
    const QString code = Translator::instance().languageCode();
    return code.isEmpty() || code == QLatin1String("en") || code == QLatin1String("hi") ||
           code == storage().readText(QStringLiteral("lancode"));
}

std::optional<QString> nameByLanguage(const std::optional<QString> &eng,
                                      const std::optional<QString> &hin,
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
    auto field = [&](const char *suffix) -> std::optional<QString> {
        const QJsonValue v = record.value(prefix + QLatin1String(suffix));
        return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
    };
    return nameByLanguage(field("_eng"), field("_hin"), field("_oth")).value_or(missing);
}

}  // namespace zestiva
