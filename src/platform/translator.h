#pragma once
// The interface translation facility: the tables of every locale, the current locale (unset at
// each start) and the fallback locale. A lookup tries the current locale ("gu_IN"), then any
// table of the same language code, then the fallback locale, then gives the text unchanged.

#include <QHash>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>

namespace zestiva {

using TranslationTables = QMap<QString, QHash<QString, QString>>;

class Translator : public QObject {
    Q_OBJECT
public:
    static Translator &instance();

    void setTables(TranslationTables tables);
    // The tables are read by `read` when a locale is first chosen: until then every lookup gives
    // the text unchanged, so a start that keeps the fallback reads no table.
    void setTableReader(std::function<TranslationTables()> read);
    void setFallbackLocale(const QString &name) { m_fallback = name; }
    QString fallbackLocale() const { return m_fallback; }

    // The current locale as "language_COUNTRY", empty while unset.
    QString locale() const { return m_locale; }
    QString languageCode() const { return m_locale.section('_', 0, 0); }
    // Switches the locale; the open screens rebuild.
    void updateLocale(const QString &language, const QString &country);
    void clearLocale();

    QString translate(const QString &text) const;

signals:
    void localeChanged();

private:
    void readTables();

    TranslationTables m_tables;
    std::function<TranslationTables()> m_read;
    QString m_fallback = QStringLiteral("en_US");
    QString m_locale;
};

// The interface text of `key` in the current locale.
QString trKey(const QString &key);

}  // namespace zestiva
