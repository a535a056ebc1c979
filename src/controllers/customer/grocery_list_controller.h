#pragma once
// The controller behind every grocery-list screen: a customer's named lists, the events of the
// open list with their ticks and category percentages, the open list's items grouped by grocery
// category with their quantities, and the sheet that prints them.
//
// The service works the quantities out; the client only lets the user correct them. Typed
// quantities and percentages are checked before anything is sent: a text that is not a number
// of at least 0 is refused with a notice and never becomes 0.

#include "services/request.h"
#include "model/grocery_list.h"
#include "platform/list_load.h"
#include "platform/record_load.h"
#include "platform/registry.h"
#include "platform/rx.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

class QWidget;

namespace zestiva {

// The title of the notice of a RESET whose load failed.
inline constexpr char kQuantitiesNotResetText[] = "The quantities could not be reset. What you typed is kept.";

class Grocerylistcontroller : public Controller, public std::enable_shared_from_this<Grocerylistcontroller> {
    Q_OBJECT
public:
    Grocerylistcontroller() = default;

    RxList<Data> groceryLists;
    // Where the load of `groceryLists` stands: a failed load empties it and says why.
    ListLoad groceryListsLoad;
    TextController groceryName;
    Rx<bool> isAddGrocery{true};
    Rx<QString> groceryId;
    RxList<CutoGrocerymodel> groceryEvents;
    // Where the load of `groceryEvents` stands: a failed load empties it and says why.
    ListLoad groceryEventsLoad;
    RxList<CutoGrocerymodel> selectedEvents;
    Rx<GroceryGrouping> groceryItemsByCategory;
    Rx<GroceryGrouping> allGroceryItemsByCategory;
    QJsonObject groceryItemsAnswer;
    QJsonObject savedItemsAnswer;
    Rx<int> selectedLanguage{0};
    TextController itemSearch;

    // The list whose events / items are held ("" before any load).
    QString eventsListId() const { return m_eventsListId; }
    QString itemsListId() const { return m_itemsListId; }

    // The customer's lists into `groceryLists`. Lists held for another customer are emptied when
    // the load starts, and an answer for a customer asked for before another fills nothing.
    QCoro::Task<> getallgrocerylist(QString cusid, bool ifaddedit = false);
    // Loads the list's name into the form (a form that holds another list is emptied first). A
    // list is renamed only once it loaded (`listRecord`): a load under way or one that failed
    // leaves nothing to send for it.
    QCoro::Task<> getsinglegrocerylist(QString id);
    RecordLoad listRecord;
    // Add mode with an empty name; a load under way no longer fills it.
    void startAdding();
    // Adds or renames a list; on success the name field is emptied, the success dialog shown and
    // the lists reloaded. True on success.
    QCoro::Task<bool> addgrocerylist(QString cusid);
    QCoro::Task<bool> updategrocerylist(QString cusid, QString id);
    QCoro::Task<> deletegrocerylist(QString id, int index);
    void clear();

    // Loads the customer's events for one list. Events held for another list are emptied first.
    QCoro::Task<bool> getcustoevtwithcat(QString cusid, QString listid);
    QCoro::Task<> toggleGrocery(CutoGrocerymodel event);
    QCoro::Task<bool> resetgroceryevent(CutoGrocerymodel event);
    // Sends every held event with its tick and percentages; refuses a percentage that is not a
    // number of at least 0 before sending. True on success.
    QCoro::Task<bool> updatecustomerevents();
    // The events whose percentages can't be sent, with the category's English name.
    QString firstBadPercentage() const;

    // The items the service works out (RESET) / the items as saved (VIEW). Items held for
    // another list are emptied first. True when the list's items arrived. A failed load
    // changes no item and says so in a notice with the failure's words: RESET that what was
    // typed is kept (kQuantitiesNotResetText), VIEW that the list could not be loaded.
    QCoro::Task<bool> getgrocerylistdata(QString listid);
    QCoro::Task<bool> getsavedgroceryitemforlist(QString listid);
    QCoro::Task<std::optional<QJsonObject>> getsavedgroceryitem(QString listid);
    // Sends the whole grouping (every item, also those a search hides) with the held
    // quantities; refuses while a typed quantity is not a number. True on success.
    QCoro::Task<bool> savegroceryitem(QString listid);
    // The body `savegroceryitem` sends.
    QJsonObject saveBody(const QString &listid) const;

    // A quantity field's text: a number sets the item's quantity; anything else marks the item
    // as not sendable (its quantity stays).
    void setQuantityText(const GroceryItemRef &item, const QString &text);
    bool hasBadQuantity(const CutoGroceryitemmodel *item) const { return m_badQuantities.contains(item); }
    bool hasBadQuantities() const { return !m_badQuantities.isEmpty(); }
    // Shows the items of the full grouping that match `text` (the search field).
    void searchItems(const QString &text);
    // Empties the search field and shows the full grouping.
    void clearSearch();

    // The desktop sheet's HTML in `language` (0 English, 1 Hindi, else the third language),
    // from the held items; empty when it can't be made (a notice says why).
    QCoro::Task<QString> groceryPdfhtmlcurrentwindows(int language);
    // The compact sheet from the saved items, written as a PDF file; its path, or empty.
    QCoro::Task<QString> groceryPdfhtml(int language, QString listid, QPointer<QWidget> context = {});
    // The address when it can be used: a "file://" address of an existing file, or an "http"
    // address that answers a HEAD request with 200; empty otherwise.
    static QCoro::Task<QString> validateImageUrl(QString url);

private:
    // `failedTitle`: the title of the notice that tells a failed load.
    QCoro::Task<bool> loadItems(QString address, QString listid, QString consoleName, QString failedTitle);
    void takeItems(const QJsonObject &answer, const QList<GroceryItemRef> &items, const QString &listid);
    QCoro::Task<bool> writeGrocerylist(QString cusid, QString id, bool adding);

    QString m_eventsListId;
    QString m_listsCustomer;  // the customer whose lists `groceryLists` holds or awaits
    QString m_itemsListId;
    QSet<const CutoGroceryitemmodel *> m_badQuantities;
    // The service's words of the last failed read of the saved items ("too much for one answer"),
    // empty when it gave none.
    QString m_savedItemsRefusal;
};

// The registered controller (registering it when none is).
std::shared_ptr<Grocerylistcontroller> grocerylistcontroller();

}  // namespace zestiva
