#pragma once
// The signed-in account as the store holds it, read through named accessors so that a key is
// spelled once. The keys are the store's own ("role", "userid", "language", "lancode", ...);
// nothing here caches: every call reads the store as it is now.

#include <QJsonObject>
#include <QString>

namespace zestiva {

// The stored role. Any text other than the three exact role names (absent, empty, another
// spelling, a number) is `none`, which every role check treats as an unknown role.
enum class Role { none, admin, manager, staff };

// Which of a record's three names (`_eng`, `_hin`, `_oth`) the interface shows.
enum class NameField { eng, hin, oth };

class Session {
public:
    Session() = delete;

    static Role role();
    // The text of a known role ("admin", "manager", "staff"); empty for `none`.
    static QString roleName(Role role);
    // roleName(role()): the stored role when it is one of the three, else empty.
    static QString roleName() { return roleName(role()); }
    static Role parseRole(const QString &text);

    // The signed-in user's id as text ("userid"); `fallback` when none is stored.
    static QString userId(const QString &fallback = {});
    // The same as stored (a number or a text), as a request body carries it; null when none.
    static QJsonValue userIdValue();
    // The name of the account's third language ("language"), for labels.
    static QString language(const QString &fallback = {});
    // The code of the account's third language ("lancode").
    static QString thirdLanguage();
    // The language code the drawer pairs with "IN" for its third interface locale ("othlang").
    static QString otherLocaleLanguage(const QString &fallback = {});
    static QString userName();  // "name"
    static QString authToken();
    // Service and picture addresses, kept by the sign-in and the settings.
    static QString baseUrl();
    static QString imageUrl();
    static QString userImage();
    // Document settings: the web font and the pictures behind the pages.
    static QString fontFamily();
    static QString fontFamilyUrl();
    static QString middleImage();
    static QString coverImage();
    // The business's About details the dashboard keeps: its page text and how to reach it.
    static QString aboutContent();
    static QString aboutMobile();
    static QString aboutEmail();
    static QString aboutWebsite();

    // The name field for the current interface language: English for "en" (and while no
    // language is chosen), Hindi for "hi", the third name when the interface language is the
    // account's third language, English for any other.
    static NameField nameField();
    // True when the interface language is English (or none is set), Hindi or the account's
    // third language; false for any other, whose names fall back to English.
    static bool isNameLanguage();
    // The record's `<prefix>_eng|_hin|_oth` by nameField(); `missing` when that field is absent
    // or not text.
    static QString shownName(const QJsonObject &record, const QString &prefix,
                             const QString &missing = QStringLiteral("N/A"));
    // The field shownName reads: `<prefix>_eng|_hin|_oth` by nameField(). A list that shows
    // many records' names asks once and reads each with nameIn().
    static QString shownNameKey(const QString &prefix);
    // The record's `key` as shownName gives it: `missing` when absent or not text.
    static QString nameIn(const QJsonObject &record, const QString &key, const QString &missing);
};

}  // namespace zestiva
