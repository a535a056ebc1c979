#pragma once
// The account's own settings, kept as one table of keys: its languages, its print settings
// (colours, notes, cover and notes pages), the About Us texts and the client versions. Values keep
// their JSON kind (a number stays a number).

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace standin {

class Context;
class Store;

void createSettingsSchema(Store &store);
// Writes the sample account's settings.
void seedSettings(Store &store);

QJsonValue accountSetting(Store &store, const QString &key);
void putAccountSetting(Store &store, const QString &key, const QJsonValue &value);

// The user object of the sign-in answer: id, email, name, role, lancode (the user's own language
// code), photo, last_login, created_at, created_by, version, language, othlang and baseurl (this
// stand-in's own address).
QJsonObject signInProfile(const Context &ctx, qint64 userId);

}  // namespace standin
