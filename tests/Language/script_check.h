#pragma once
// Small checks shared by the translation tests: which script a text is written in, and
// whether a pretty-printed JSON table writes a key twice.

#include <QString>
#include <QStringList>

namespace zestiva::test {

// True when some character of `text` lies in the Unicode block [first, last].
inline bool usesBlock(const QString &text, char16_t first, char16_t last) {
    for (const QChar c : text) {
        if (c.unicode() >= first && c.unicode() <= last)
            return true;
    }
    return false;
}

inline bool hasDevanagari(const QString &text) { return usesBlock(text, 0x0900, 0x097F); }
inline bool hasBengali(const QString &text) { return usesBlock(text, 0x0980, 0x09FF); }
inline bool hasGujarati(const QString &text) { return usesBlock(text, 0x0A80, 0x0AFF); }

// The number of keys written at exactly `indent` blanks in a pretty-printed JSON text
// (one key per line). Compared with the parsed object's size it shows a key written twice,
// which the parser silently folds into one.
inline int keyLinesAtIndent(const QString &jsonText, int indent) {
    const QString prefix = QString(indent, QLatin1Char(' ')) + QLatin1Char('"');
    int count = 0;
    for (const QString &line : jsonText.split(QLatin1Char('\n'))) {
        if (line.startsWith(prefix))
            ++count;
    }
    return count;
}

}  // namespace zestiva::test
