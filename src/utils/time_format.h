#pragma once

#include <QString>
#include <stdexcept>

namespace zestiva {

class FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "HH:mm:ss" (24 h) -> "hh:mm a" ("13:05:00" -> "01:05 PM"). Read leniently: a part of one
// digit is accepted and whatever follows the seconds is ignored. Raises FormatException when
// the text can't be read as such a time.
QString convertToAmPm(const QString &time);

}  // namespace zestiva
