#pragma once
// Which of a record's three names (`_eng`, `_hin`, `_oth`) the interface shows: English for the
// interface language "en", Hindi for "hi", the third name when the interface language is the
// account's third language (the stored `lancode`), English otherwise. The rule is
// Session::nameField(); these are its shapes for optional names.

#include "platform/session.h"

#include <QJsonObject>
#include <QString>
#include <optional>

namespace zestiva {

// The field for the current interface language (English while none is set).
NameField interfaceNameField();
// True when the interface language is English (or none is set), Hindi or the account's third
// language; false for any other, whose names fall back to English.
bool isNameLanguage();

// One of three names by the interface language; nothing when that name is absent.
std::optional<QString> nameByLanguage(const std::optional<QString> &eng, const std::optional<QString> &hin,
                                      const std::optional<QString> &oth);

// The name `<prefix>_eng|_hin|_oth` of a JSON record by the interface language; `missing`
// when it is absent or not text.
QString nameByLanguage(const QJsonObject &record, const QString &prefix, const QString &missing);

}  // namespace zestiva
