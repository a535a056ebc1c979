#pragma once
// The cost calculator of one event: the dishes of its menu, the extra cost heads and ten kinds of
// hired labour, each row an editable price and quantity with its total, the labour total, the
// event total and the cost per dish. `getcostdata` loads the event's figures; nothing is written
// back and nothing is stored. `costLoad` says where that load stands: the page shows a failed
// load in place of the rows, and no total, until a load succeeds.
//
// Money is worked out in whole paise: every row total is rounded to the paisa, and the event
// total is the sum of the rounded rows, so it equals the sum of what the page shows. A figure
// beyond kMaxPaise (a row, a sum) cannot be worked out to the paisa: it is held as "not a
// number", shown as "Too large" (so is every total that would include it), and typing it shows
// a notice; no total ever leaves it out.

#include "platform/list_load.h"
#include "platform/registry.h"
#include "platform/rx.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace zestiva {

// The largest figure the calculator works out, in paise (ten lakh crore rupees): well inside
// the whole numbers a double holds exactly, so every paisa of it counts.
inline constexpr qint64 kMaxPaise = 1'000'000'000'000'000;
inline constexpr char kTooLargeText[] = "Too large";
inline constexpr char kTooLargeNotice[] = "This figure is too large to work out";

// An item row's cost basis: charged per dish, or once at the other price.
inline constexpr int costByDish = 0;
inline constexpr int costByOther = 1;

class Calculatorcontroller : public Controller, public std::enable_shared_from_this<Calculatorcontroller> {
    Q_OBJECT
public:
    using Text = std::shared_ptr<TextController>;
    using Total = std::shared_ptr<Rx<double>>;

    Calculatorcontroller();

    RxList<QJsonObject> itemsList;
    RxList<int> itemsCostby;  // the basis the page's radio buttons chose
    RxList<Text> itemsPrice;
    RxList<Text> itemsQty;
    RxList<Text> itemsCostbyText;  // the basis as loaded
    RxList<Total> itemsRowTotal;
    TextController dishCount;

    RxList<QJsonObject> costmastersList;
    RxList<Text> costmastersAmount;
    RxList<Total> costmastersRowTotal;

    RxList<QJsonObject> labourmastersList;
    Rx<double> labourTotal{0};

#define ZESTIVA_LABOUR_KIND(kind) \
    TextController kind##Price;   \
    TextController kind##Qty;     \
    Rx<double> kind##Total{0};
    ZESTIVA_LABOUR_KIND(wiping)
    ZESTIVA_LABOUR_KIND(waiter)
    ZESTIVA_LABOUR_KIND(mt)
    ZESTIVA_LABOUR_KIND(proboys)
    ZESTIVA_LABOUR_KIND(progirls)
    ZESTIVA_LABOUR_KIND(procouple)
    ZESTIVA_LABOUR_KIND(localstaff)
    ZESTIVA_LABOUR_KIND(kitchen)
    ZESTIVA_LABOUR_KIND(ghati)
    ZESTIVA_LABOUR_KIND(loading)
#undef ZESTIVA_LABOUR_KIND

    // One kind of hired labour: its key (the answer's keys start with it), the label the page
    // shows, and its three fields.
    struct LabourKind {
        QString key;
        QString label;
        TextController *price;
        TextController *qty;
        Rx<double> *total;
    };
    const QList<LabourKind> &labourKinds() const { return m_kinds; }

    // Told after a load rebuilt the item, cost-head or labour rows (the lists agree then), and
    // whenever a figure of the event total changed.
    RxNotifier itemsReset;
    RxNotifier costmastersReset;
    RxNotifier labourReset;
    RxNotifier figuresChanged;

    // Where the load of the event's cost data stands.
    ListLoad costLoad;
    // Loads the event's cost data; completes when the load has ended, failed or not, and never
    // reports a failure to the caller. A failed load leaves every figure as it was and marks
    // `costLoad` failed with the words that say why.
    QCoro::Task<> getcostdata(QString eventId);
    // Loads the cost data of the event the last load was for again.
    QCoro::Task<> reload() { return getcostdata(m_eventId); }

    void itemsinitExpenseFields();
    void costmastersinitExpenseFields();
    // Throws when there is no labour row to take the rates from (the rows keep their figures).
    void labourmastersinitExpenseFields();

    void itemsupdateRowTotal(qsizetype index);
    void costmasterupdateRowTotal(qsizetype index);
    // Puts the dish count into the quantity of every row charged per dish (by its current basis).
    void changealldish();

    // The page's radio buttons: the row's basis, and with it its quantity (`bookedDish` per dish,
    // "1" at the other price) and its price (the dish price or the other price, else "0").
    // Choosing the basis the row has does nothing.
    void chooseCostby(qsizetype index, int costby, const QString &bookedDish);

    void updatewipingTotal();
    void updatewaiterTotal();
    void updatemtTotal();
    void updateboysTotal();
    void updateprogirlsTotal();
    void updateprocoupleTotal();
    void updatelocalstaffTotal();
    void updatekitchenTotal();
    void updateghatiTotal();
    void updateloadingTotal();
    // The kind routine of kind `index` (in the order of labourKinds()).
    void updateKindTotal(qsizetype index);
    void updatelabourRowTotal();

    // Item totals + cost heads + labour, in paise; nothing when a figure is too large.
    std::optional<qint64> eventTotalKnownPaise() const;
    // The same, 0 when too large.
    qint64 eventTotalPaise() const;
    // In rupees; not a number when too large.
    double eventTotal() const;
    // The event total per dish; nothing while the dish count is 0 or no number.
    std::optional<double> costPerDish() const;

    // A text read as a real number (blanks around it allowed); 0 when it is none.
    static double parse(const QString &text);
    // A product of two numbers rounded to the paisa; not a number when it is too large.
    static double money(double value);
    // In whole paise; 0 when it is too large (see inRange).
    static qint64 paiseOf(double value);
    // A figure the calculator can work out to the paisa (finite, at most kMaxPaise).
    static bool inRange(double value);
    // A real number as text the way the dish count writes quantities: "150.0", "12.5".
    static QString realText(double value);
    // A figure as the page shows it: whole rupees, halves rounded away from zero; the totals
    // themselves keep their paise.
    static QString figureText(double value);

private:
    // Watches a row's texts: any change recomputes that row's total (found by its objects, not
    // by its index, so a text that outlives its list touches nothing else).
    void watchItemRow(const Text &price, const Text &qty, const Text &basis, const Total &total);
    void readAnswer(const QJsonObject &answer);
    // Sets a total; a figure that has just become too large says so.
    static void setTotal(Rx<double> &total, double value);
    // `sum` + `value` in paise; nothing when either is too large.
    static std::optional<qint64> addPaise(std::optional<qint64> sum, double value);

    QList<LabourKind> m_kinds;
    QString m_eventId;  // the event of the last load
};

}  // namespace zestiva
