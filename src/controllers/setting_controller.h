#pragma once
// The controller of the settings page: the account's default labour agency for each of the ten
// labour kinds, and the document settings that every printed menu reads from the store (the
// colours of its texts, its notes in three languages, its cover and notes pages).
//
// The document settings are checked where they are typed: a colour is saved only as #RRGGBB, the
// cover lines only as a whole number; a form with a wrong value sends nothing. A successful save
// writes the same store keys that the dashboard load writes after sign-in, so the next document
// uses the new values at once.

#include "platform/registry.h"
#include "platform/rx.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace zestiva {

// What the labour tab says beside SUBMIT, and SUBMIT itself, while the settings row is not loaded.
inline constexpr const char *kSettingsNotLoaded = "The settings could not be loaded. Please try again";

class settingcontroller : public Controller, public std::enable_shared_from_this<settingcontroller> {
    Q_OBJECT
public:
    settingcontroller();

    // The interface language code when the controller was made.
    QString langCode;

    // Per labour kind: the name shown in its row and the chosen agency (the service's agency
    // object: `id`, `name_eng`, `name_hin`, `name_oth`).
    TextController waiterText, wipingText, mtText, proboysText, progirlsText, localstaffText, kitchenText,
        procoupleText, ghatiText, loadingText;
    std::optional<QJsonObject> waiterLabour, wipingLabour, mtLabour, proboysLabour, progirlsLabour, localstaffLabour,
        kitchenLabour, procoupleLabour, ghatiLabour, loadingLabour;

    struct LabourKindRow {
        QString labelKey;  // "Waiter"
        QString settingsKey;  // "waiter"
        TextController *text;
        std::optional<QJsonObject> *agency;
    };
    // The ten kinds in the order of the page's rows.
    const QList<LabourKindRow> &labourRows() const { return m_rows; }
    // Sets a row's agency and its shown name together (nullopt empties both).
    void chooseAgency(const LabourKindRow &row, const std::optional<QJsonObject> &agency, const QString &lang);

    // The document settings.
    struct DocumentColour {
        QString key;  // store and service key: "categorycolor"
        QString labelKey;  // "Category Color"
        TextController *text;
    };
    TextController cusnamecolor, cusdetailcolor, categorycolor, catitemcolor, catdetailcolor, ingcolor, notescolor;
    TextController notesEng, notesHin, notesOth;
    TextController coverline{QStringLiteral("10")};
    Rx<bool> showcover{true};
    Rx<bool> shownotes{true};
    const QList<DocumentColour> &documentColours() const { return m_colours; }

    // The labour defaults loaded from the service at least once; while a load runs. SUBMIT of
    // the labour defaults waits for a running load and sends nothing until one succeeded, so a
    // form left blank by a failed load never overwrites the saved defaults.
    Rx<bool> isLoaded{false};
    Rx<bool> isLoading{false};
    // The last load of the settings row failed: the page says so beside SUBMIT, and SUBMIT sends
    // nothing (not even what an earlier load showed) until a load succeeds.
    Rx<bool> loadFailed{false};
    // The last load could not read the agency list (or read none while defaults were stored):
    // the pickers cannot show the saved defaults, and the page says so beside them.
    Rx<bool> agenciesUnread{false};

    void onInit() override;

    // The load; a second call while one runs waits for that one. A failed load says so, and
    // leaves the form unloaded until a later load succeeds.
    QCoro::Task<> getallcaterersettings();
    // Every labour agency, in the service's order; empty on any failure.
    QCoro::Task<QList<QJsonObject>> getalllabour();
    QCoro::Task<> updatecaterersettings();
    // Saves the document settings; true when the service took them (the store then holds them).
    QCoro::Task<bool> updatedocumentsettings();
    // The first problem of the document form (a translation key), or empty.
    QString documentProblem() const;

    // The agencies whose shown name for `lang` holds `pattern` (any case), in the list's order.
    static QList<QJsonObject> matchingAgencies(const QList<QJsonObject> &agencies, const QString &pattern,
                                               const QString &lang);
    // An agency's name for a language code: English for "en", Hindi for "hi", the third name for
    // the stored "lancode", else English; "N/A" when that name is missing.
    static QString shownName(const QJsonObject &agency, const QString &lang);
    // A colour as the document settings keep it: "#RRGGBB".
    static bool isDocumentColour(const QString &text);

private:
    // The agency list; nothing when it could not be read.
    QCoro::Task<std::optional<QList<QJsonObject>>> fetchAgencies();
    void fillDocumentSettings(const QJsonObject &settings);

    QList<LabourKindRow> m_rows;
    QList<DocumentColour> m_colours;
    // The stored agency id of each kind whose agency could not be read (the list failed or was
    // empty) and that nobody chose since: SUBMIT sends it in place of "".
    QHash<QString, QString> m_keptIds;
};

}  // namespace zestiva
