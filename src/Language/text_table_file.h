#pragma once
// Reading of the compiled-in text tables under :/assets/lang/ (JSON objects of key -> text).

#include <QHash>
#include <QJsonObject>
#include <QString>

namespace zestiva {

// The top-level object of a JSON file. A file that is missing or is not one JSON object
// gives an empty object and a console line naming the file.
QJsonObject readJsonObjectFile(const QString &path);

// The key -> text pairs of one object; a value that is not a string is left out, so a
// lookup of its key falls back as for a missing key.
QHash<QString, QString> textMap(const QJsonObject &object);

}  // namespace zestiva
