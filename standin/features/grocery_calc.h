#pragma once
// The grocery quantities of one grocery list: for every ticked event of the list, each dish of
// the event's menu needs the grocery items of its recipe (a quantity per 100 dishes), scaled by
// the event's dish count (the final count, else the booked one) and by the percentage the list
// gives the grocery item's category for that event (100 when none was saved). Quantities of one
// grocery item add up over dishes and events, in the grocery item's own unit (a recipe in grams
// or millilitres counts in kilograms or litres and back), rounded to the thousandth (a gram of a
// kilogram).

#include <QJsonArray>

namespace standin {

class Store;

// The item lines of the list, ordered by category and item, each with the keys the grocery
// pages read (`gitem_id`, names, `price`, `category`, `unit` and its names, `gqty`, ...). Only
// items with a quantity above 0 are listed.
QJsonArray computeGroceryItems(Store &store, qint64 listId);

// The factor that turns a quantity in `from` into one in `to` (units named by their English
// name); 1 when they are the same or no conversion is known.
double unitFactor(const QString &from, const QString &to);

}  // namespace standin
