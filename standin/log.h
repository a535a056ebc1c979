#pragma once
// The stand-in's own console: one line per request and per notable event, on stderr. Lines never
// carry a password, a token or an Authorization header.

#include <QString>

namespace standin {

void setQuiet(bool quiet);
void logLine(const QString &line);

}  // namespace standin
