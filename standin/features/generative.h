#pragma once
// The stand-in of the generative-language service's content generation, answered under
// "generative/": POST generative/models/<model>:generateContent with the key in the
// "x-goog-api-key" header. It answers the service's JSON shape (candidates[0].content.parts[]
// .text) with a fixed transliteration of the quoted English text of the prompt into the script
// of the language the prompt names (Devanagari for Hindi and Marathi, Gujarati for Gujarati),
// so that the application's fill buttons can be shown and tested on one machine.

#include "reply.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace standin {

class Context;

enum class Script { Devanagari, Gujarati, Latin };

// `segments`: the path after "generative/"; `apiKey`: the request's key header.
Reply generativeAnswer(const Context &ctx, const QStringList &segments, const QByteArray &apiKey,
                       const QByteArray &body);

// The letter map: English letters to the script (Latin: the text as it is).
QString transliterate(const QString &english, Script script);

}  // namespace standin
