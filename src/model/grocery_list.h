#pragma once
// The records of a customer's grocery lists: the named lists (`Data`, answered in `Grocerymodal`),
// the customer's events as one list sees them with each grocery category's percentage
// (`CutoGrocerymodel`, `GrocerySubCategory`), and the item lines with their quantities
// (`CutoGroceryitemmodel`), grouped by grocery category for the quantity pages.

#include "model/record.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace zestiva {

// One named grocery list of a customer. `deleted_at` and `deleted_by` are always null: any
// other value makes the whole answer unreadable.
struct Data {
    std::optional<qint64> id;
    std::optional<qint64> cusid;
    std::optional<QString> name;
    std::optional<qint64> sort;
    std::optional<QString> created_at;
    std::optional<qint64> created_by;
    QJsonValue deleted_at;
    QJsonValue deleted_by;

    ZESTIVA_RECORD(Data)
};

// The answer of `getallgrocerylist`.
struct Grocerymodal {
    std::optional<bool> success;
    std::optional<QString> message;
    std::optional<QList<Data>> data;

    ZESTIVA_RECORD(Grocerymodal)
};

// One grocery category's share of one event of a list; every key kept as received, `cat_eng`
// read as "" when missing. `catper` becomes the text typed once the user edits it.
struct GrocerySubCategory {
    QJsonValue id, cusid, glistid, evtid, catid, catper, created_at, created_by, deleted_at, deleted_by, category;
    QString cat_eng;
    QJsonValue cat_hin, cat_oth;

    static GrocerySubCategory fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
    // The percentage as the field shows it: its text form, empty when missing.
    QString catperText() const;
};

// One event of the customer as one grocery list sees it.
struct CutoGrocerymodel {
    QJsonValue id;  // the event's row in this list (above 0 once saved with it)
    QJsonValue cusid;
    QJsonValue glistid;
    QJsonValue eventid;
    qint64 isselected = 0;
    QString name_eng, name_hin, name_oth;
    QList<std::shared_ptr<GrocerySubCategory>> subcategory;

    static CutoGrocerymodel fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
    // `id` as a whole number (0 when missing or not a number).
    qint64 rowId() const;
};

// One grocery item line of a list with its quantity. `price` and `gqty` must be JSON numbers.
struct CutoGroceryitemmodel {
    qint64 gitem_id = 0;
    QString name_eng, name_hin, name_oth;
    double price = 0;
    QJsonValue defaultadd;
    QJsonValue isdisable{0};
    QJsonValue category{0};
    QJsonValue unit{0};
    QString unit_eng, unit_hin, unit_oth;
    QJsonValue grocery_item_id, listid, cusid, gcat, gunit;
    double gqty = 0;
    QJsonValue deleted_at, deleted_by, created_at, created_by;
    QString cat_eng, cat_hin, cat_oth;
    QJsonValue sort{0};
    QJsonValue customerid, customer_english, customer_hindi, customer_other;

    static CutoGroceryitemmodel fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
    // The key of its group: `category` as text ("0" when it was missing).
    QString groupKey() const;
};

using GroceryItemRef = std::shared_ptr<CutoGroceryitemmodel>;

// The items of one grocery category, in answer order.
struct GroceryGroup {
    QString key;
    QList<GroceryItemRef> items;
};
// Categories in the order of their first item.
using GroceryGrouping = QList<GroceryGroup>;

// Groups the items by `groupKey()`, keeping the order of first appearance.
GroceryGrouping groupGroceryItems(const QList<GroceryItemRef> &items);
// The groups whose items have a name (any of the three, letter case aside) containing `query`;
// empty groups are left out. An empty query keeps everything.
GroceryGrouping filterGrouping(const GroceryGrouping &all, const QString &query);
qsizetype itemCount(const GroceryGrouping &grouping);

// A quantity as the quantity fields show it: the shortest decimal form with at least one decimal
// place (0.0, 2.5, 12.0).
QString quantityText(double quantity);
// A typed quantity: a finite number of at least 0 (blanks around it allowed); nothing otherwise.
std::optional<double> parseQuantity(const QString &text);
// A typed percentage: a number of at least 0 (an event may take more than the whole, 120 %);
// nothing otherwise (words, a sign).
std::optional<double> parsePercentage(const QString &text);
// A percentage field may be sent: empty (blanks only) or a number of at least 0.
bool percentageAccepted(const QString &text);
// What the page says beside a percentage field that cannot be sent.
inline constexpr const char *kPercentageProblem = "Please enter a percentage of 0 or more";

}  // namespace zestiva
