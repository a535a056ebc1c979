#pragma once
// Dish names as caterers write them, a little over half a line of a menu long: "Papaya Sambharo
// Spicy Gujarati Style #43 (jaggery, yogurt, poppy)", in English, Hindi and Gujarati; and names at
// the longest the service takes (150 characters).

#include <QString>
#include <QStringList>

namespace crowded {

// Dish `n` in `language` ("0" English, "1" Hindi, any other the Gujarati third language).
inline QString dish(int n, const QString &language) {
    static const QStringList english[] = {
        {"Papaya", "Mango", "Guava", "Banana", "Chikoo", "Pineapple", "Coconut", "Jackfruit"},
        {"jaggery", "yogurt", "poppy", "cumin", "fennel", "ajwain", "saffron", "cardamom"}};
    static const QStringList hindi[] = {{"पपीता", "आम", "अमरूद", "केला", "चीकू", "अनानास", "नारियल", "कटहल"},
                                        {"गुड़", "दही", "खसखस", "जीरा", "सौंफ", "अजवाइन", "केसर", "इलायची"}};
    static const QStringList gujarati[] = {{"પપૈયા", "કેરી", "જામફળ", "કેળા", "ચીકુ", "અનાનસ", "નાળિયેર", "ફણસ"},
                                           {"ગોળ", "દહીં", "ખસખસ", "જીરું", "વરિયાળી", "અજમો", "કેસર", "એલચી"}};
    const QStringList *words = language == "0" ? english : language == "1" ? hindi : gujarati;
    const QString pattern = language == "0" ? QStringLiteral("%1 Sambharo Spicy Gujarati Style #%2 (%3, %4, %5)")
                            : language == "1" ? QStringLiteral("%1 संभारो तीखा गुजराती शैली #%2 (%3, %4, %5)")
                                              : QStringLiteral("%1 સંભારો તીખો ગુજરાતી શૈલી #%2 (%3, %4, %5)");
    return pattern.arg(words[0].at(n % 8))
        .arg(n)
        .arg(words[1].at(n % 8), words[1].at((n + 1) % 8), words[1].at((n + 2) % 8));
}

// Name `n` of `length` characters (150: the longest dish name the service takes, 100: the
// longest category name), the words of the dishes above (without their brackets and commas), its
// number and full stops (the script's own digits and dandas in Hindi and Gujarati) to fill it up.
inline QString longestName(int n, const QString &language, int length = 150) {
    QString number = QStringLiteral(" %1").arg(n);
    QChar stop = QLatin1Char('.');
    if (language != "0") {
        const char16_t zero = language == "1" ? u'\u0966' : u'\u0AE6';
        for (QChar &c : number)
            if (c.isDigit())
                c = QChar(char16_t(zero + c.digitValue()));
        stop = QChar(u'\u0964');
    }
    QString name;
    for (int k = 0;; ++k) {
        for (QString word : dish(n + k, language).split(QLatin1Char(' '))) {
            word.remove(QLatin1Char('(')).remove(QLatin1Char(')')).remove(QLatin1Char(','));
            if (word.startsWith(QLatin1Char('#')))
                continue;
            if (name.size() + 1 + word.size() + number.size() > length)
                return (name + number).leftJustified(length, stop);
            name += (name.isEmpty() ? QString() : QStringLiteral(" ")) + word;
        }
    }
}

inline QString longestDish(int n, const QString &language) { return longestName(n, language, 150); }

// A long name of hyphenated words, as caterers write regional dishes: wider than a list's room at
// any size, it breaks after its hyphens.
inline QString hyphenatedDish(const QString &language) {
    return language == "0"   ? QStringLiteral("Dal-Baati-Churma-with-Panchmel-Dal-and-Gatte-ki-Sabzi-Rajasthani-Style")
           : language == "1" ? QStringLiteral("दाल-बाटी-चूरमा-पंचमेल-दाल-और-गट्टे-की-सब्ज़ी-राजस्थानी-शैली")
                             : QStringLiteral("દાળ-બાટી-ચુરમા-પંચમેળ-દાળ-અને-ગટ્ટાનું-શાક-રાજસ્થાની-શૈલી");
}

// One word of `length` letters (the words of dish `n` run together), wider than any line: it
// breaks between its letters.
inline QString longWord(int n, const QString &language, int length = 87) {
    QString word;
    for (int k = n; word.size() < length; ++k)
        for (const QString &w : dish(k, language).split(QLatin1Char(' ')))
            word += QString(w)
                        .remove(QLatin1Char('('))
                        .remove(QLatin1Char(')'))
                        .remove(QLatin1Char(','))
                        .remove(QLatin1Char('#'));
    return word.left(length);
}

}  // namespace crowded
