#include "Language/languages.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace zestiva {

TranslationTables Languages::keys() {
    TranslationTables tables;
    for (const char *locale : {"en_US", "gu_IN", "hi_IN", "mr_IN"}) {
        QFile f(QStringLiteral(":/assets/lang/%1.json").arg(QLatin1String(locale)));
        QHash<QString, QString> map;
        if (f.open(QIODevice::ReadOnly)) {
            const auto obj = QJsonDocument::fromJson(f.readAll()).object();
            for (auto it = obj.begin(); it != obj.end(); ++it)
                map.insert(it.key(), it.value().toString());
        }
        tables.insert(QString::fromLatin1(locale), map);
    }
    return tables;
}

}  // namespace zestiva
