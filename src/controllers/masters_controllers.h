#pragma once
// The controllers of the four small masters, each the shared master controller with its own
// addresses, keys and form rows.

#include "controllers/master_controller.h"

#include <QList>
#include <QStringList>

namespace zestiva {

// Cook agencies: names, a contact number and the agency's working language ("0" English, "1"
// Hindi, "2" the account's third language).
class cookEgencyController : public MasterController {
    Q_OBJECT
public:
    cookEgencyController();
    // "English", "हिंदी" and the stored third-language name.
    QStringList languages;
    Rx<QString> languageName{QStringLiteral("English")};
    Rx<int> languageIndex{0};
    // Another subsystem's event cook list shows a spinner while it is set.
    Rx<bool> isLoading{false};

    void setSelected(const QString &name);
    // "English", "हिंदी", the third-language name or "No Language" for a row's `language`.
    QString languageOf(const QJsonObject &row) const;

protected:
    void afterClear() override;
    void afterFill(const QJsonObject &record) override;
};

// One kind of hired labour: the keys of its flag and rate, the form's heading and hint.
struct LabourKind {
    const char *flagKey;
    const char *rateKey;
    const char *heading;
    const char *hint;
    int formPosition;  // place on the form (the request order differs)
};

// Labour agencies: names, a contact number and a rate for each of the ten labour kinds.
class LabourController : public MasterController {
    Q_OBJECT
public:
    LabourController();
    // The kinds in the order of the request body.
    static const QList<LabourKind> &kinds();
    // The kinds in the order of the form.
    static QList<LabourKind> formKinds();

    TextController waiterPrice, wipingPrice, mtPrice, proboysPrice, progirlsPrice, procouplePrice, localstaffPrice,
        kitchenstaffPrice, ghatiPrice, loadingPrice;
    // The kinds' flags: no screen changes them; always sent as "0".
    Rx<int> waiter, wiping, mt, proboys, progirls, procouple, localstaff, kitchenstaff, ghati, loading;

    TextController &rate(const QString &rateKey);
};

// Event names: the kinds of functions a customer's event takes.
class EventController : public MasterController {
    Q_OBJECT
public:
    EventController();
};

// Cost heads: extra costs of an event, kept by the service in the shape of menu categories.
class Costmastercontroller : public MasterController {
    Q_OBJECT
public:
    Costmastercontroller();
    // The details of the record being edited (no field shows them) and three empty slots.
    TextController engDetails, hinDetails, othDetails, slot1, slot2, slot3;
};

}  // namespace zestiva
