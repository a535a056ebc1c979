/*
 * Looks up interface texts in per-locale tables. The tables are either handed over ready or
 * fetched through a reader function, and setting one way cancels the other. updateLocale() fetches
 * them before it emits localeChanged(), so whoever redraws on that signal already finds them.
 */
#include "platform/translator.h"

#include <utility>

namespace zestiva {

Translator &Translator::instance() {
    static Translator t;
    return t;
}

void Translator::setTables(TranslationTables tables) {
    m_read = nullptr;
    m_tables = std::move(tables);
}

void Translator::setTableReader(std::function<TranslationTables()> read) {
    m_tables.clear();
    m_read = std::move(read);
    if (!m_locale.isEmpty())
        readTables();
}

void Translator::readTables() {
    // The exchange empties m_read, so the reader runs once and later locale changes reuse
    // m_tables.
    if (m_read)
        m_tables = std::exchange(m_read, nullptr)();
}

void Translator::updateLocale(const QString &language, const QString &country) {
    readTables();
    m_locale = country.isEmpty() ? language : language + '_' + country;
    emit localeChanged();
}

void Translator::clearLocale() {
    m_locale.clear();
    emit localeChanged();
}

QString Translator::translate(const QString &text) const {
    if (m_locale.isEmpty())
        return text;
    auto exact = m_tables.constFind(m_locale);
    if (exact != m_tables.cend()) {
        auto hit = exact->constFind(text);
        if (hit != exact->cend())
            return *hit;
    }
    const QString lang = languageCode();
    for (auto it = m_tables.cbegin(); it != m_tables.cend(); ++it) {
        // For "gu_US" without a table, "gu_IN" matches on "gu". Several tables of one language are
        // tried in key order until one holds the text.
        if (it.key().section('_', 0, 0) != lang)
            continue;
        auto hit = it->constFind(text);
        if (hit != it->cend())
            return *hit;
    }
    auto fb = m_tables.constFind(m_fallback);
    if (fb != m_tables.cend()) {
        auto hit = fb->constFind(text);
        if (hit != fb->cend())
            return *hit;
    }
    return text;
}

QString trKey(const QString &key) { return Translator::instance().translate(key); }

}  // namespace zestiva
