#pragma once
// The interface texts of en_US, gu_IN, hi_IN and mr_IN, looked up by their English text.
// Each locale is one file :/assets/lang/<locale>.json holding a JSON object key -> text.

#include "platform/translator.h"

#include <QStringList>

namespace zestiva {

class Languages {
public:
    // "en_US", "gu_IN", "hi_IN", "mr_IN".
    static QStringList locales();

    // locale name -> (key -> text), built afresh from the locale files at each call.
    static TranslationTables keys();
};

}  // namespace zestiva
