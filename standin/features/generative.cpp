/*
 * Answers a content generation call by mapping letters from fixed tables, with no model behind it.
 * generativeAnswer checks the key, the path, the JSON and the prompt in that order, and the first
 * check that fails decides the error. readPrompt then splits the prompt, scriptOf picks the
 * script, and transliterate walks the text word by word through transliterateWord. No state is
 * kept between calls, so the same prompt gives the same text.
 */
#include "features/generative.h"

#include "context.h"
#include "request.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cstddef>

namespace standin {

namespace {

const QString kModel = QStringLiteral("gemini-2.5-flash-lite");

// The service's own error shape.
Reply serviceError(int status, const QString &state, const QString &message) {
    // The status goes out twice, as the code in the body and as the status of the reply, and the
    // two must agree.
    const QJsonObject error{{"code", status}, {"message", message}, {"status", state}};
    return Reply::json(QJsonObject{{"error", error}}, status);
}

// An empty expected key matches nothing, so without a configured key the request is refused.
// Differences are collected over the whole length, so the time taken does not depend on where the
// first differing byte stands.
bool sameKey(const QByteArray &given, const QByteArray &expected) {
    if (expected.isEmpty() || given.size() != expected.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < given.size(); ++i)
        diff |= static_cast<unsigned char>(given[i] ^ expected[i]);
    return diff == 0;
}

// Consonants and vowels as offsets into the Devanagari block (U+0900); the Gujarati block
// (U+0A80) keeps the same order, so one table serves both.
struct Letter {
    const char *latin;
    char16_t devanagari;
};

// Order matters, because match returns the first entry that fits: "chh" must stand before "ch" and
// "ch" before "c", or the longer spellings would never be found.
const Letter kConsonants[] = {
    {"chh", 0x091B}, {"kh", 0x0916}, {"gh", 0x0918}, {"ch", 0x091A}, {"jh", 0x091D}, {"th", 0x0925}, {"dh", 0x0927},
    {"ph", 0x092B},  {"bh", 0x092D}, {"sh", 0x0936}, {"k", 0x0915},  {"g", 0x0917},  {"c", 0x0915},  {"j", 0x091C},
    {"z", 0x091C},   {"t", 0x0924},  {"d", 0x0926},  {"n", 0x0928},  {"p", 0x092A},  {"f", 0x092B},  {"b", 0x092C},
    {"m", 0x092E},   {"y", 0x092F},  {"r", 0x0930},  {"l", 0x0932},  {"v", 0x0935},  {"w", 0x0935},  {"s", 0x0938},
    {"h", 0x0939},   {"q", 0x0915},  {"x", 0x0915},
};

struct Vowel {
    const char *latin;
    char16_t letter;  // at the start of a word or after a vowel
    char16_t sign;  // after a consonant (0: the consonant's own "a")
};

// Longer spellings come first here too, so that "aa" is not read as "a" twice.
const Vowel kVowels[] = {
    {"aa", 0x0906, 0x093E}, {"ee", 0x0908, 0x0940}, {"oo", 0x090A, 0x0942}, {"ai", 0x0910, 0x0948},
    {"au", 0x0914, 0x094C}, {"a", 0x0905, 0},       {"i", 0x0907, 0x093F},  {"u", 0x0909, 0x0941},
    {"e", 0x090F, 0x0947},  {"o", 0x0913, 0x094B},
};

// Joins two consonants with no vowel between them. With the Gujarati shift it becomes U+0ACD, the
// same sign in that block.
constexpr char16_t kVirama = 0x094D;

template <typename T, std::size_t N>
const T *match(const QString &word, qsizetype at, const T (&table)[N]) {
    for (const T &entry : table) {
        const QLatin1String latin(entry.latin);
        // Near the end of the word mid returns fewer characters, so a longer spelling simply fails
        // to match.
        if (QStringView(word).mid(at, latin.size()) == latin)
            return &entry;
    }
    return nullptr;
}

// Expects lower-case text. "puri" gives U+092A, the sign U+0941, U+0930 and, for the final "i",
// the long sign U+0940; with the Gujarati shift the first becomes U+0AAA.
QString transliterateWord(const QString &word, char16_t shift) {
    const auto put = [shift](QString &out, char16_t c) { out += QChar(char16_t(c + shift)); };
    QString out;
    qsizetype i = 0;
    bool afterConsonant = false;
    while (i < word.size()) {
        if (const Vowel *v = match(word, i, kVowels)) {
            const bool last = i + qsizetype(qstrlen(v->latin)) >= word.size();
            // A final short "i" sounds long in names (Puri, Bhaji).
            const char16_t sign = last && v->sign == 0x093F ? char16_t(0x0940) : v->sign;
            if (afterConsonant) {
                // A sign of 0 writes nothing, because a bare consonant already sounds with "a".
                if (sign)
                    put(out, sign);
            } else {
                put(out, v->letter);
            }
            i += qstrlen(v->latin);
            afterConsonant = false;
            continue;
        }
        if (const Letter *c = match(word, i, kConsonants)) {
            // In "masti" the "t" follows "s" directly, so the joining sign goes between them; a
            // consonant at the end of a word gets none.
            if (afterConsonant)
                put(out, kVirama);
            put(out, c->devanagari);
            i += qstrlen(c->latin);
            afterConsonant = true;
            continue;
        }
        out += word[i];  // digits and anything else stay
        ++i;
        afterConsonant = false;
    }
    return out;
}

// The quoted English text of a prompt and the language after " into ".
bool readPrompt(const QString &prompt, QString &english, QString &language) {
    // The greedy middle part runs to the last fitting quote, so the English text may hold quotes
    // and line breaks. The language ends at the first full stop, which must be there: "Paneer"
    // into Hindi. gives Paneer and Hindi.
    static const QRegularExpression shape(QStringLiteral("^[^\"]*\"(.*)\" into ([^.\\n]+)\\."),
                                          QRegularExpression::DotMatchesEverythingOption);
    const auto m = shape.match(prompt);
    if (!m.hasMatch())
        return false;
    english = m.captured(1);
    language = m.captured(2).trimmed();
    return true;
}

// Gujarati is tested first and wins when both are named. An unknown language gives Latin, which
// leaves the text unchanged.
Script scriptOf(const QString &language) {
    const QString l = language.toLower();
    if (l.contains(QStringLiteral("gujarati")) || language.contains(QStringLiteral("ગુજરાતી")))
        return Script::Gujarati;
    if (l.contains(QStringLiteral("hindi")) || l.contains(QStringLiteral("marathi")) ||
        language.contains(QStringLiteral("हिन्दी")) || language.contains(QStringLiteral("हिंदी")) ||
        language.contains(QStringLiteral("मराठी")))
        return Script::Devanagari;
    return Script::Latin;
}

}  // namespace

QString transliterate(const QString &english, Script script) {
    if (script == Script::Latin)
        return english;
    // The distance between the two blocks: 0x0A80 - 0x0900 = 0x0180.
    const char16_t shift = script == Script::Gujarati ? 0x0180 : 0;
    static const QRegularExpression words(QStringLiteral("[A-Za-z]+"));
    QString out;
    qsizetype from = 0;
    for (auto it = words.globalMatch(english); it.hasNext();) {
        const auto m = it.next();
        // Copies what lies between two words untouched, so "Dal 2, Roti" keeps its " 2, ".
        out += english.mid(from, m.capturedStart() - from);
        out += transliterateWord(m.captured().toLower(), shift);
        from = m.capturedEnd();
    }
    out += english.mid(from);
    return out;
}

Reply generativeAnswer(const Context &ctx, const QStringList &segments, const QByteArray &apiKey,
                       const QByteArray &body) {
    if (!sameKey(apiKey, ctx.options().generativeKey.toUtf8()))
        return serviceError(403, QStringLiteral("PERMISSION_DENIED"),
                            QStringLiteral("The request is missing a valid API key."));
    const QString action = QStringLiteral("%1:generateContent").arg(kModel);
    if (segments != QStringList{QStringLiteral("models"), action})
        return serviceError(404, QStringLiteral("NOT_FOUND"),
                            QStringLiteral("Only models/%1 is served here.").arg(action));

    QJsonObject request;
    try {
        // A body that is JSON but not an object becomes an empty object here and is refused by the
        // prompt check below.
        request = readJson(body, QStringLiteral("JSON body")).object();
    } catch (const ApiError &e) {
        return serviceError(e.status(), QStringLiteral("INVALID_ARGUMENT"), e.message());
    }
    // Missing keys, wrong types and empty lists yield empty or undefined values in Qt, so the
    // chain needs no checks between its steps; the isString test catches them. The first part of
    // the first content is the one read.
    const QJsonArray contents = request.value(QStringLiteral("contents")).toArray();
    const QJsonArray parts = contents.first().toObject().value(QStringLiteral("parts")).toArray();
    const QJsonValue promptValue = parts.first().toObject().value(QStringLiteral("text"));
    if (!promptValue.isString())
        return serviceError(400, QStringLiteral("INVALID_ARGUMENT"),
                            QStringLiteral("Expected {\"contents\": [{\"parts\": [{\"text\": ...}]}]}."));

    QString english, language;
    const QString prompt = promptValue.toString();
    // A prompt of another shape is no error: the reply succeeds and carries the fixed sentence as
    // its text.
    const QString text = readPrompt(prompt, english, language)
                             ? transliterate(english, scriptOf(language))
                             : QStringLiteral("I can only write English names in Hindi or Gujarati letters.");

    const QJsonObject content{{"role", "model"}, {"parts", QJsonArray{QJsonObject{{"text", text}}}}};
    const QJsonObject candidate{{"content", content}, {"finishReason", "STOP"}, {"index", 0}};
    // An estimate of a quarter of the length plus one: 20 characters count as 6.
    const QJsonObject usage{{"promptTokenCount", int(prompt.size() / 4 + 1)},
                            {"candidatesTokenCount", int(text.size() / 4 + 1)}};
    return Reply::json(
        QJsonObject{{"candidates", QJsonArray{candidate}}, {"usageMetadata", usage}, {"modelVersion", kModel}});
}

}  // namespace standin
