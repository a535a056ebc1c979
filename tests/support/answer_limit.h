#pragma once
// What the stand-in's tests hold its answers to, and the longest texts they fill records with.

#include <QChar>
#include <QString>
#include <QtGlobal>

namespace zestiva::test {

// The application's answer limit (its "maxAnswerBytes" setting, 64 MiB by default); a full list
// must stay well under it.
constexpr qint64 kAnswerLimit = 64 * 1024 * 1024;
constexpr qint64 kWellUnder = kAnswerLimit / 4;

// `count` characters, each three bytes in UTF-8.
inline QString textOf(int count) { return QString(count, QChar(0x0A95)); }

}  // namespace zestiva::test
