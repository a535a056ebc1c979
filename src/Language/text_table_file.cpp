/*
 * Turns JSON resource files into string tables, reporting failures on the console and returning
 * empty results, so callers need no error path of their own.
 */
#include "Language/text_table_file.h"

#include "platform/console.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

namespace zestiva {

QJsonObject readJsonObjectFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Console::line(QStringLiteral("text table %1 not readable").arg(path));
        return {};
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        Console::line(QStringLiteral("text table %1 malformed: %2").arg(path, error.errorString()));
        return {};
    }
    return doc.object();
}

QHash<QString, QString> textMap(const QJsonObject &object) {
    QHash<QString, QString> map;
    map.reserve(object.size());
    for (auto it = object.begin(); it != object.end(); ++it) {
        // toString() on a number or null would give an empty string, which a lookup would take for
        // a real text instead of falling back.
        if (it.value().isString())
            map.insert(it.key(), it.value().toString());
    }
    return map;
}

}  // namespace zestiva
