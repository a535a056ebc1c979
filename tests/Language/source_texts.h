#pragma once
// The texts that the sources show through the interface translation, read from the source tree
// (ZESTIVA_TEST_SOURCE_DIR) at test time.

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace zestiva::test {

// The C++ string literal that `quoted` spells, adjacent pieces ("a" "b") joined.
inline QString literalText(const QString &quoted) {
    static const QRegularExpression piece(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    QString text;
    for (auto it = piece.globalMatch(quoted); it.hasNext();)
        text += it.next().captured(1);
    return text.replace(QStringLiteral("\\\""), QStringLiteral("\""))
        .replace(QStringLiteral("\\n"), QStringLiteral("\n"));
}

// A source file without its comments' lines and trailing comments, so that a quote in a comment
// never pairs with a literal's.
inline QString codeOf(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    for (QString &line : lines) {
        if (line.trimmed().startsWith(QStringLiteral("//")))
            line.clear();
        else if (const qsizetype at = line.indexOf(QStringLiteral("  // ")); at >= 0)
            line.truncate(at);
    }
    return lines.join('\n');
}

// The argument text of the call whose opening parenthesis ends at `open`, up to its closing
// parenthesis; literals (text and character) may hold parentheses.
inline QString argumentAt(const QString &code, qsizetype open) {
    int depth = 1;
    for (qsizetype i = open; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == '"' || c == '\'') {
            for (++i; i < code.size() && code.at(i) != c; ++i) {
                if (code.at(i) == '\\')
                    ++i;
            }
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            return code.mid(open, i - open);
        }
    }
    return {};
}

// What the sources hand to the interface translation as a whole key, and the words they join to
// a text that is shown without a key of its own.
struct ShownTexts {
    QMap<QString, QString> keys;  // key -> a file that passes it
    QStringList composed;  // "file: literal"
};

// Every call that shows a text in the interface language: `trKey`, the notices and dialogs of
// `Notices`, and the notices and dialogs a request reports. A key is a literal (bare or wrapped
// in QStringLiteral, QLatin1String or QString::fromUtf8/fromLatin1), a text constant `k...` of
// the sources, either branch of a choice between them, or a literal followed by such a choice
// (a key composed before the lookup); any other literal joined to more with `+` is no key, and
// holds no word. A console line written inside the call is not shown. A member handed to the
// translation is a key member: a literal given to a member of that name is a key too.
inline ShownTexts shownTextsOfTheSources() {
    const QString root = qEnvironmentVariable("ZESTIVA_TEST_SOURCE_DIR") + QStringLiteral("/src");
    static const QRegularExpression call(
        QStringLiteral(R"re(\b(?:trKey|Notices::(?:notice|failure|success)|Report::(?:notice|dialog))\s*\()re"));
    static const QRegularExpression constant(QStringLiteral(
        R"re(constexpr\s+(?:const\s+)?(?:char|auto)\s*\*?\s*(k\w+)(?:\[\])?\s*=\s*((?:"(?:[^"\\]|\\.)*"\s*)+);)re"));
    static const QRegularExpression keyAt(QStringLiteral(
        R"re((?:^|[?:])\s*(?:(?:QStringLiteral|QLatin1String|QString::fromUtf8|QString::fromLatin1)\s*\(\s*)?)re"
        R"re(((?:"(?:[^"\\]|\\.)*"\s*)+|k\w+)\s*\)?\s*(?=$|:))re"));
    static const QRegularExpression joined(QStringLiteral(
        R"re(((?:"(?:[^"\\]|\\.)*"\s*)+)\)?\s*\+|\+\s*(?:(?:QStringLiteral|QLatin1String)\s*\(\s*)?((?:"(?:[^"\\]|\\.)*"\s*)+))re"));
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2}"));
    // A key composed before the lookup: a literal followed by a choice of two literals.
    static const QRegularExpression composedKey(
        QStringLiteral(R"re(^(?:QStringLiteral\s*\(\s*)?((?:"(?:[^"\\]|\\.)*"\s*)+)\)?\s*\+\s*\([^?]*\?)re"
                       R"re(\s*(?:QStringLiteral\s*\(\s*)?((?:"(?:[^"\\]|\\.)*"\s*)+)\)?\s*:)re"
                       R"re(\s*(?:QStringLiteral\s*\(\s*)?((?:"(?:[^"\\]|\\.)*"\s*)+)\)?\s*\)$)re"));
    // A member handed to the translation (`trKey(s.title)`, either branch of a choice), and a
    // literal given to a member of that name (`s.title = QStringLiteral("...")`).
    static const QRegularExpression memberAt(
        QStringLiteral(R"re((?:^|[?:])\s*[\w.>()-]*?(?:\.|->)(\w+)\s*(?=$|[?:]))re"));
    static const QRegularExpression memberSet(
        QStringLiteral(R"re((?:\.|->)(\w+)\s*=\s*(?:QStringLiteral\s*\(\s*)?((?:"(?:[^"\\]|\\.)*"\s*)+))re"));
    static const QRegularExpression consoleLine(QStringLiteral(R"re(\bConsole::line\s*\()re"));

    QMap<QString, QString> codes;
    QDirIterator files(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        codes.insert(path.mid(root.size() + 1), codeOf(path));
    }
    QHash<QString, QString> constants;
    for (const QString &code : std::as_const(codes)) {
        for (auto it = constant.globalMatch(code); it.hasNext();) {
            const auto m = it.next();
            constants.insert(m.captured(1), literalText(m.captured(2)));
        }
    }
    ShownTexts shown;
    QSet<QString> keyMembers;
    for (auto file = codes.cbegin(); file != codes.cend(); ++file) {
        for (auto it = call.globalMatch(file.value()); it.hasNext();) {
            QString argument = argumentAt(file.value(), it.next().capturedEnd()).trimmed();
            for (auto m = memberAt.globalMatch(argument); m.hasNext();)
                keyMembers.insert(m.next().captured(1));
            for (auto c = consoleLine.match(argument); c.hasMatch(); c = consoleLine.match(argument))
                argument.remove(c.capturedStart(), c.capturedLength() + argumentAt(argument, c.capturedEnd()).size());
            if (const auto m = composedKey.match(argument); m.hasMatch()) {
                for (const int branch : {2, 3})
                    shown.keys.insert(literalText(m.captured(1)) + literalText(m.captured(branch)), file.key());
                continue;
            }
            for (auto k = keyAt.globalMatch(argument); k.hasNext();) {
                const QString found = k.next().captured(1);
                if (found.startsWith('"'))
                    shown.keys.insert(literalText(found), file.key());
                else if (constants.contains(found))
                    shown.keys.insert(constants.value(found), file.key());
            }
            for (auto j = joined.globalMatch(argument); j.hasNext();) {
                const auto m = j.next();
                const QString text = literalText(m.captured(1) + m.captured(2));
                if (text.contains(word))
                    shown.composed << file.key() + QStringLiteral(": ") + text;
            }
        }
    }
    for (auto file = codes.cbegin(); file != codes.cend(); ++file) {
        for (auto it = memberSet.globalMatch(file.value()); it.hasNext();) {
            const auto m = it.next();
            if (keyMembers.contains(m.captured(1)))
                shown.keys.insert(literalText(m.captured(2)), file.key());
        }
    }
    return shown;
}

}  // namespace zestiva::test
