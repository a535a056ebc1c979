#pragma once
// The name a document prints for its language. A document's language is an index: 0 prints the
// English names (`_eng`), 1 the Hindi ones (`_hin`), any other the account's third language
// (`_oth`). The interface's own choice of name is name_by_language.h.

#include "platform/session.h"

#include <QJsonObject>
#include <QString>
#include <optional>

namespace zestiva {

NameField documentNameField(int languageIndex);
// The field `<prefix>_eng|_hin|_oth` a document in `languageIndex` prints.
QString documentNameKey(const QString &prefix, int languageIndex);
// One of three names by a document's language index; with `englishWhenBlank`, the English name
// where the chosen one is missing or only blanks.
std::optional<QString> documentName(const std::optional<QString> &eng, const std::optional<QString> &hin,
                                    const std::optional<QString> &oth, int languageIndex,
                                    bool englishWhenBlank = false);
// A record's name `<prefix>_eng|_hin|_oth` by a document's language index, as text (a number in
// its text form, "" when missing); with `englishWhenBlank`, the English name where the chosen
// one is missing or only blanks.
QString documentName(const QJsonObject &record, const QString &prefix, int languageIndex,
                     bool englishWhenBlank = false);

}  // namespace zestiva
