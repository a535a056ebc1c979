#pragma once
// The interface texts of en_US, gu_IN, hi_IN and mr_IN, read from the locale files under
// assets/lang/ (one JSON object of key -> text per locale).

#include "platform/translator.h"

namespace zestiva {

class Languages {
public:
    // locale name -> (key -> text), built afresh from the locale files at each call.
    static TranslationTables keys();
};

}  // namespace zestiva
