#pragma once
// The list view of the list screens: the rows of an observable record list as cards, with what
// every list screen shows around them.
//  - the off-line page `InternetLost` while the connectivity flag is false, else
//    `ListLoadFailed` while the list's load failed (loads(): why it failed, and "Refresh"; a list
//    whose load failed never looks empty, nor shows rows kept from before), else `GlobalNodata`
//    while no row is shown, else the cards (built only for the rows in view: see CardColumn);
//  - an optional header: a title, a search field that filters the rows by the caller's test,
//    and a refresh button; F5 refreshes too (the shortcut belongs to the list view, so a page
//    rebuilt after a language switch still has exactly one; a screen shows one refreshing list,
//    as two F5 shortcuts in one window cancel each other);
//  - an optional LOAD MORE bar under the list, shown while the caller says there is more; a tap
//    while the next page loads is ignored; above it, while the load of a further page has failed
//    (loadsMore()), a strip says so, why, that the list and its search hold only the pages
//    loaded, and offers "Try again" (the same page is asked for again);
//  - the wide/narrow switch: each card is told whether the window is narrower than 768, and
//    the cards are built again when that changes.
// The cards follow the list: the rows in view get their cards again whenever the list or the
// search changes, and are built anew on every change of a value given to rebuildOn(). A list
// whose cards can be shown for another record says how (reuse()): the cards that leave the view
// are then kept aside and given to the rows that come into it, instead of new ones.
//
//     auto *list = new RecordListView<Cook>(ctrl->cookList, [this](const Cook &c, const CardContext &at) {
//         return cookCard(c, at.position, at.narrow);
//     }, this);
//     list->search(trKey("Search here (અહીં શોધો)"), [](const Cook &c, const QString &q) {
//             return c.name_eng.value_or("").contains(q, Qt::CaseInsensitive); })
//         .online(network->isConnected)
//         .loads(ctrl->cookListLoad)
//         .onRefresh([ctrl] { spawn(ctrl->getallcook()); })
//         .loadMore(ctrl->hasMore, [ctrl] { return ctrl->loadMoreCooks(); });

#include "platform/list_load.h"
#include "platform/rx.h"
#include "views/widget/text_input.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class QBoxLayout;
class QLabel;
class QShortcut;
class QToolButton;

namespace zestiva {

class CardColumn;
class LoadFailedStrip;
class GlobalTextField;

// What a card builder learns besides its record.
struct CardContext {
    int position = 0;  // the record's position in the record list (not among the shown rows)
    bool narrow = false;  // the window is narrower than 768
};

// The LOAD MORE bar: full width, 40 high, blue, "LOAD MORE" in white, or a white spinner while
// the next page loads. Tab reaches it; Enter or Space taps it.
class LoadMoreBar : public QWidget {
    Q_OBJECT
public:
    explicit LoadMoreBar(QWidget *parent = nullptr);
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

signals:
    void tapped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *m_label;
    QWidget *m_spinner;
    bool m_busy = false;
    bool m_pressed = false;
};

// The part of the list view that does not depend on the record type.
class RecordListBase : public QWidget {
    Q_OBJECT
public:
    enum class State { Rows, Empty, Offline, Failed };

    State state() const { return m_state; }
    bool isNarrow() const { return m_narrow; }
    // Positions in the record list of the rows shown (after the search), in order.
    const QList<int> &shownPositions() const { return m_shown; }

    CardColumn *column() const { return m_column; }
    QLabel *titleLabel() const { return m_title; }
    GlobalTextField *searchField() const { return m_searchField; }
    // The search text (the caller's controller when it gave one).
    TextController &searchText() const { return *m_query; }
    QToolButton *refreshButton() const { return m_refreshButton; }
    QShortcut *refreshShortcut() const { return m_shortcut; }
    LoadMoreBar *loadMoreBar() const { return m_loadMoreBar; }
    // The strip that tells a failed further page (null without loadsMore()).
    LoadFailedStrip *moreFailedStrip() const;
    // Moves the LOAD MORE bar (and the strip above it) to the end of `layout` (a page whose list
    // shares its width with a form lays the bar across the whole page). The list still shows and
    // hides it.
    void placeLoadMoreBar(QBoxLayout *layout);
    // Moves the refresh button to the end of `layout`, a layout set on a widget (a list whose
    // search box stands above it keeps the button beside that box). The header then shows only
    // for a title or a search.
    void placeRefreshButton(QBoxLayout *layout);
    bool isLoadingMore() const;

    void setTitle(const QString &title);
    // The background of the empty page (color::Bg unless set).
    void setEmptyBackground(const QColor &background);

    // The refresh action (the header button and F5).
    void refresh();
    // The load-more action, unless one runs already or there is no more.
    void loadMore();
    // Builds the shown cards again.
    void rebuildCards();

signals:
    void narrowChanged(bool narrow);

protected:
    explicit RecordListBase(QWidget *parent);
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

    // The record-type part.
    virtual int sourceCount() const = 0;
    virtual bool sourceMatches(int position, const QString &query) const = 0;
    virtual bool hasMatcher() const = 0;
    // The texts a names search looks into for the record at `position` (empty without one).
    virtual QStringList sourceNames(int position) const {
        Q_UNUSED(position)
        return {};
    }
    virtual bool hasNames() const { return false; }
    virtual QWidget *buildCard(int position, const CardContext &context) = 0;
    virtual bool rebindCard(QWidget *card, int position, const CardContext &context) = 0;

    void setupSearch(const QString &hint, TextController *query);
    void setupOnline(const Rx<bool> &isConnected);
    void setupLoad(const ListLoad &load);
    void setupRefresh(std::function<void()> action);
    void setupLoadMore(const Rx<bool> &hasMore, std::function<QCoro::Task<>()> action, const Rx<bool> *loading);
    void setupLoadsMore(const ListLoad &more);
    void listenRebuild(const RxNotifier &notifier);
    void setupReuse();
    // The record list changed: filter again, show the right page, build the cards in view.
    void sourceChanged();
    // The records themselves changed (not only the search): what was learnt of them goes.
    void sourceReplaced();
    // The record list went away (its owner is being destroyed): the cards go, nothing is built.
    void sourceGone();
    // Deletes the cards now, and stops anything from building them again (the list view is
    // being destroyed).
    void releaseCards();

private:
    // Shows the page for the current values; true when the page changed (its cards then are
    // laid out already).
    bool updateState();
    // Lays the shown rows into the column once the list view is shown (before, the wide/narrow
    // test has no window to ask, and the column's size is not known: cards measured then would
    // be measured again), or at the next turn of the event loop in a window that stays hidden.
    void resetColumn();
    // Lays out a column still waiting for its list view to be shown.
    void flushColumn();
    void updateHeader();
    void updateLoadMore();
    void updateMoreFailed();
    void showNotice(State state);
    // The rows a names search keeps for `query` (case-folded).
    void filterByNames(const QString &query);

    State m_state = State::Empty;
    bool m_stateKnown = false;
    bool m_narrow = false;
    bool m_columnPending = false;
    bool m_columnFlush = false;
    bool m_released = false;
    QList<int> m_shown;
    // A names search: each record's case-folded names, read once per change of the records, and
    // the folded text that `m_shown` was filtered by (null: none yet, or the records changed).
    std::vector<QStringList> m_foldedNames;
    bool m_namesKnown = false;
    QString m_filteredBy;

    QWidget *m_header;
    QLabel *m_title;
    GlobalTextField *m_searchField = nullptr;
    TextController m_ownQuery;
    QPointer<TextController> m_query;
    QToolButton *m_refreshButton;
    bool m_refreshPlaced = false;  // the refresh button stands elsewhere than in the header
    QShortcut *m_shortcut = nullptr;
    std::function<void()> m_refresh;

    QWidget *m_body;
    CardColumn *m_column;
    QPointer<QWidget> m_notice;
    QColor m_emptyBackground;

    QPointer<LoadMoreBar> m_loadMoreBar;
    QPointer<Rx<bool>> m_hasMore;
    QPointer<Rx<bool>> m_loadingFlag;
    std::function<QCoro::Task<>()> m_loadMore;
    bool m_loadingMore = false;
    QPointer<ListLoad> m_moreLoad;
    QPointer<QWidget> m_moreFailed;  // a LoadFailedStrip
    QMetaObject::Connection m_moreConnection;

    QPointer<Rx<bool>> m_online;
    QPointer<ListLoad> m_load;
    QString m_shownFailure;  // the words of the failure page shown
    QMetaObject::Connection m_queryConnection;
    QMetaObject::Connection m_onlineConnection;
    QMetaObject::Connection m_loadConnection;
    QList<QMetaObject::Connection> m_loadMoreConnections;
};

template <typename T>
class RecordListView : public RecordListBase {
public:
    using CardBuilder = std::function<QWidget *(const T &record, const CardContext &context)>;
    using Matcher = std::function<bool(const T &record, const QString &query)>;
    using Names = std::function<QStringList(const T &record)>;
    // Makes `card` (built by the card builder for another record) show `record` and act on it;
    // false when the card cannot (it is then deleted and a new one built).
    using Rebinder = std::function<bool(QWidget *card, const T &record, const CardContext &context)>;
    using RecordListBase::loadMore;

    RecordListView(const RxList<T> &records, CardBuilder cards, QWidget *parent = nullptr)
        : RecordListBase(parent), m_records(&records), m_cards(std::move(cards)) {
        m_sourceConnections = {connect(&records, &RxNotifier::changed, this, [this] { sourceReplaced(); }),
                               connect(&records, &QObject::destroyed, this, [this] {
                                   m_records = nullptr;
                                   sourceGone();
                               })};
        sourceChanged();
    }
    // The cards go while the list view is whole. A card's actions may hold the last reference to
    // the record list's owner, which then dies with the card: by then the list view has let go
    // of the list and reacts to nothing.
    ~RecordListView() override {
        for (const auto &c : m_sourceConnections)
            disconnect(c);
        m_records = nullptr;
        releaseCards();
    }

    // A search field with `hint`; a row is shown while the text is empty or `matches` accepts
    // it. The text lives in `query` when given (a controller's field), else in the list view.
    // Without `matches` the field filters nothing here (the caller filters the record list).
    RecordListView &search(const QString &hint, Matcher matches, TextController *query = nullptr) {
        m_matches = std::move(matches);
        m_names = {};
        setupSearch(hint, query);
        return *this;
    }
    // A search field with `hint` that shows the rows one of whose `names` holds the text (letter
    // case aside). The names are read once per change of the record list, and a text that grows
    // looks only among the rows it showed.
    RecordListView &searchNames(const QString &hint, Names names, TextController *query = nullptr) {
        m_names = std::move(names);
        m_matches = {};
        setupSearch(hint, query);
        return *this;
    }
    // The off-line page while the flag is false.
    RecordListView &online(const Rx<bool> &isConnected) {
        setupOnline(isConnected);
        return *this;
    }
    // The failure page in place of the list while `load` has failed.
    RecordListView &loads(const ListLoad &load) {
        setupLoad(load);
        return *this;
    }
    // The header's refresh button and F5 run `action`.
    RecordListView &onRefresh(std::function<void()> action) {
        setupRefresh(std::move(action));
        return *this;
    }
    // The LOAD MORE bar while `hasMore` holds; a tap runs `action` unless it is running (or
    // `loading`, the caller's flag, is set).
    RecordListView &loadMore(const Rx<bool> &hasMore, std::function<QCoro::Task<>()> action,
                             const Rx<bool> *loading = nullptr) {
        setupLoadMore(hasMore, std::move(action), loading);
        return *this;
    }
    // The strip above the LOAD MORE bar while `more`, the load of a further page, has failed.
    RecordListView &loadsMore(const ListLoad &more) {
        setupLoadsMore(more);
        return *this;
    }
    // The cards are built again whenever `notifier` changes.
    RecordListView &rebuildOn(const RxNotifier &notifier) {
        listenRebuild(notifier);
        return *this;
    }

    // Cards leaving the view are kept and shown for other records by `rebind`.
    RecordListView &reuse(Rebinder rebind) {
        m_rebind = std::move(rebind);
        setupReuse();
        return *this;
    }

    const RxList<T> *records() const { return m_records; }

protected:
    int sourceCount() const override { return m_records ? int(m_records->size()) : 0; }
    bool hasMatcher() const override { return bool(m_matches) || bool(m_names); }
    bool hasNames() const override { return bool(m_names); }
    QStringList sourceNames(int position) const override { return m_names(m_records->at(position)); }
    bool sourceMatches(int position, const QString &query) const override {
        return m_matches(m_records->at(position), query);
    }
    QWidget *buildCard(int position, const CardContext &context) override {
        if (!m_records || position >= m_records->size() || !m_cards)
            return nullptr;
        return m_cards(m_records->at(position), context);
    }
    bool rebindCard(QWidget *card, int position, const CardContext &context) override {
        if (!m_records || position >= m_records->size() || !m_rebind)
            return false;
        return m_rebind(card, m_records->at(position), context);
    }

private:
    const RxList<T> *m_records;
    CardBuilder m_cards;
    Matcher m_matches;
    Names m_names;
    Rebinder m_rebind;
    QList<QMetaObject::Connection> m_sourceConnections;
};

}  // namespace zestiva
