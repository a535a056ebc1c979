/*
 * Shows records as a column of cards, or a notice page in their place when the list is offline,
 * failed to load or has nothing to show. A change of the rows or of the search text refills
 * m_shown, the source positions to display, from which the column builds its cards. updateState()
 * then chooses between cards and notice, and resetColumn() lays the cards out, waiting while the
 * list is hidden. Optional setup calls attach search, connection state, load state, refresh and
 * paging; a page is loaded by a coroutine that allows for the list being destroyed meanwhile.
 */
#include "views/widget/record_list_view.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "platform/async.h"
#include "services/request_support.h"
#include "views/widget/responsive_widget.h"
#include "views/widget/card_column.h"
#include "views/widget/focus_ring.h"
#include "views/widget/global_nodata.h"
#include "views/widget/global_text_field.h"
#include "views/widget/glyph_button.h"
#include "views/widget/material_icon.h"
#include "views/widget/small_spinner.h"
#include "views/widget/plain_label.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>
#include <numeric>

namespace zestiva {

namespace {
constexpr QRgb kLoadMoreBlue = 0xFF4F84E0;

// `text` with every character case-folded as a case-insensitive comparison folds it: a folded
// name holds a folded text exactly when the name holds the text, letter case aside.
QString folded(const QString &text) {
    QString out = text;
    // Folding here maps one character to one, so the copy is rewritten in place at the same
    // length. A surrogate pair is folded as a single character, because its halves have no case of
    // their own.
    char16_t *d = reinterpret_cast<char16_t *>(out.data());
    const qsizetype n = out.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (QChar::isHighSurrogate(d[i]) && i + 1 < n && QChar::isLowSurrogate(d[i + 1])) {
            const char32_t c = QChar::toCaseFolded(QChar::surrogateToUcs4(d[i], d[i + 1]));
            d[i] = QChar::highSurrogate(c);
            d[++i] = QChar::lowSurrogate(c);
        } else {
            d[i] = char16_t(QChar::toCaseFolded(char32_t(d[i])));
        }
    }
    return out;
}
}  // namespace

LoadMoreBar::LoadMoreBar(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("loadMoreBar"));
    setFixedHeight(40);
    setCursor(Qt::PointingHandCursor);
    // Tab reaches it (a white ring on the blue), and Enter or Space taps it.
    setFocusPolicy(Qt::TabFocus);
    showFocusRing(this, 6, Qt::white);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_label = new PlainLabel(QStringLiteral("LOAD MORE"), this);
    m_label->setObjectName(QStringLiteral("loadMoreText"));
    boldTextStyle(15, color::White).applyTo(m_label);
    // Presses on the text must land on the bar, which does the tap handling.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_spinner = new SmallSpinner(this, Qt::white, 20);
    m_spinner->setObjectName(QStringLiteral("loadMoreSpinner"));
    m_spinner->hide();
    row->addStretch();
    row->addWidget(m_label);
    row->addWidget(m_spinner);
    row->addStretch();
}

// Only swaps the text for the spinner. A busy bar still emits tapped(); RecordListBase::loadMore()
// is what turns the extra taps away.
void LoadMoreBar::setBusy(bool busy) {
    m_busy = busy;
    m_label->setVisible(!busy);
    m_spinner->setVisible(busy);
}

void LoadMoreBar::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), QColor::fromRgba(kLoadMoreBlue)); }

void LoadMoreBar::mousePressEvent(QMouseEvent *event) {
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void LoadMoreBar::mouseReleaseEvent(QMouseEvent *event) {
    const bool tap = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared before tapped() goes out, so whatever the handler does to the bar finds it at rest.
    m_pressed = false;
    event->accept();
    if (tap)
        emit tapped();
}

void LoadMoreBar::keyPressEvent(QKeyEvent *event) {
    const int key = event->key();
    // Enter on the number pad carries KeypadModifier, so that one is let through; with Ctrl, Alt
    // or Shift the key goes to the base class.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // A held key is swallowed after its first press, so it asks for one page and not a run of
        // them.
        if (!event->isAutoRepeat())
            emit tapped();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The header, its title and refresh button and the load-more bar start hidden, and the setters
// show them as they get content. m_query points at the list's own controller until setupSearch()
// is given another.
RecordListBase::RecordListBase(QWidget *parent) : QWidget(parent), m_query(&m_ownQuery) {
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);

    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("listHeader"));
    auto *header = new QHBoxLayout(m_header);
    header->setContentsMargins(6, 0, 4, 0);
    header->setSpacing(6);
    m_title = new PlainLabel(m_header);
    m_title->setObjectName(QStringLiteral("listTitle"));
    boldTextStyle(17, color::TextBlack).applyTo(m_title);
    m_title->hide();
    header->addWidget(m_title, 1);
    m_refreshButton = new GlyphButton(mi::refresh, color::TextGrey, 22, m_header);
    m_refreshButton->setObjectName(QStringLiteral("refreshButton"));
    m_refreshButton->setFixedSize(34, 34);
    m_refreshButton->setToolTip(QStringLiteral("F5"));
    m_refreshButton->hide();
    connect(m_refreshButton, &QToolButton::clicked, this, &RecordListBase::refresh);
    header->addWidget(m_refreshButton, 0, Qt::AlignVCenter);
    col->addWidget(m_header);
    m_header->hide();

    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("listBody"));
    auto *bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_column = new CardColumn(m_body);
    m_column->setObjectName(QStringLiteral("listCards"));
    m_column->setContentMargins(QMargins(0, 0, 2, 0));
    QPalette pal = m_column->viewport()->palette();
    pal.setColor(QPalette::Window, color::Bg);
    pal.setColor(QPalette::Base, color::Bg);
    m_column->viewport()->setPalette(pal);
    m_column->viewport()->setAutoFillBackground(true);
    m_column->setBuilder([this](int row) -> QWidget * {
        // A row counts within m_shown, whose entry is the position in the source: when a search
        // keeps positions 1 and 4, row 1 builds the card of position 4. A row that m_shown no
        // longer has gets no card.
        if (row < 0 || row >= m_shown.size())
            return nullptr;
        return buildCard(m_shown.at(row), CardContext{m_shown.at(row), m_narrow});
    });
    bodyLayout->addWidget(m_column);
    col->addWidget(m_body, 1);

    m_loadMoreBar = new LoadMoreBar(this);
    m_loadMoreBar->hide();
    connect(m_loadMoreBar, &LoadMoreBar::tapped, this, &RecordListBase::loadMore);
    col->addWidget(m_loadMoreBar);

    m_emptyBackground = color::Bg;
    m_narrow = ResponsiveWidget::isSmallScreen(this);
}

// True during a load started here and during one the owner reports through its own flag, so either
// shows the spinner and blocks another loadMore().
bool RecordListBase::isLoadingMore() const { return m_loadingMore || (m_loadingFlag && m_loadingFlag->value()); }

void RecordListBase::setTitle(const QString &title) {
    m_title->setText(title);
    m_title->setVisible(!title.isEmpty());
    updateHeader();
}

void RecordListBase::setEmptyBackground(const QColor &background) {
    m_emptyBackground = background;
    // These two pages take the colour when they are made, so they are made again. The offline page
    // does not use it.
    if (m_state == State::Empty || m_state == State::Failed)
        showNotice(m_state);
}

void RecordListBase::refresh() {
    if (m_refresh)
        m_refresh();
}

void RecordListBase::loadMore() {
    if (!m_loadMore || isLoadingMore() || !(m_hasMore && m_hasMore->value()))
        return;
    m_loadingMore = true;
    updateLoadMore();
    // The lambda captures nothing: the closure is gone once this statement ends, while the
    // coroutine may still be suspended. Its parameters live in the coroutine's own frame, so the
    // list pointer and the action are passed that way.
    spawn([](QPointer<RecordListBase> self, std::function<QCoro::Task<>()> action) -> QCoro::Task<> {
        std::exception_ptr failure;
        try {
            co_await action();
        } catch (...) {
            // Held back so that the loading flag is cleared after a failure too; it is thrown on
            // afterwards for spawn() to deal with.
            failure = std::current_exception();
        }
        // The list may have been destroyed while the action was awaited.
        if (self) {
            self->m_loadingMore = false;
            self->updateLoadMore();
        }
        if (failure)
            std::rethrow_exception(failure);
    }(QPointer<RecordListBase>(this), m_loadMore));
}

void RecordListBase::rebuildCards() {
    // In the other states the column holds no cards, and it is filled afresh on the return to
    // Rows.
    if (m_state == State::Rows)
        m_column->rebuildCards();
}

void RecordListBase::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    const bool narrow = ResponsiveWidget::isSmallScreen(this);
    if (narrow == m_narrow)
        return;
    // Set before the rebuild, because the builder passes it to each card.
    m_narrow = narrow;
    rebuildCards();
    emit narrowChanged(narrow);
}

void RecordListBase::setupSearch(const QString &hint, TextController *query) {
    if (query)
        m_query = query;
    if (!m_searchField) {
        TextFieldOptions options;
        options.floatingLabelBehavior = FloatingLabel::Never;
        options.onPressed = [this] {
            if (m_query)
                m_query->set(QString());
        };
        m_searchField = globalTextFormField(*m_query, hint, QString(), options);
        m_searchField->setObjectName(QStringLiteral("searchField"));
        m_searchField->setParent(m_header);
        // Index 1 is just after the title, ahead of the refresh button if that is still in the
        // header.
        static_cast<QHBoxLayout *>(m_header->layout())->insertWidget(1, m_searchField, 1);
    }
    // Dropping the earlier connection keeps a repeated call from filtering twice for each change.
    disconnect(m_queryConnection);
    if (hasMatcher())
        m_queryConnection = connect(m_query, &RxNotifier::changed, this, [this] { sourceChanged(); });
    updateHeader();
    // The controller may already hold a text, which has to filter the rows now and not at its next
    // change.
    if (hasMatcher())
        sourceChanged();
}

void RecordListBase::setupOnline(const Rx<bool> &isConnected) {
    m_online = const_cast<Rx<bool> *>(&isConnected);
    disconnect(m_onlineConnection);
    m_onlineConnection = connect(&isConnected, &RxNotifier::changed, this, [this] { updateState(); });
    updateState();
}

void RecordListBase::setupLoad(const ListLoad &load) {
    m_load = const_cast<ListLoad *>(&load);
    disconnect(m_loadConnection);
    // updateState() returns true when the state changed, and has then built the page with the
    // current text. Only a list that was failed and still is needs the comparison.
    m_loadConnection = connect(&load, &RxNotifier::changed, this, [this] {
        // Failed again in other words: the page says the new ones.
        if (!updateState() && m_state == State::Failed && m_load && m_load->failureText() != m_shownFailure)
            showNotice(State::Failed);
    });
    updateState();
}

void RecordListBase::setupRefresh(std::function<void()> action) {
    m_refresh = std::move(action);
    // Made once: F5, the button and the reload after a write all go through refresh(), which reads
    // m_refresh, so a later call only needs to exchange the action.
    if (!m_shortcut) {
        m_shortcut = new QShortcut(QKeySequence(Qt::Key_F5), this);
        m_shortcut->setObjectName(QStringLiteral("refreshShortcut"));
        connect(m_shortcut, &QShortcut::activated, this, &RecordListBase::refresh);
        // A write sent from this list's screen that got no answer may or may not have happened:
        // the list loads again so that what is shown is what the service holds.
        WriteOutcome::instance().addListReload(this, [this] { refresh(); });
    }
    m_refreshButton->show();
    updateHeader();
    if (m_state == State::Failed)
        showNotice(State::Failed);  // with its "Refresh" now
}

void RecordListBase::setupLoadMore(const Rx<bool> &hasMore, std::function<QCoro::Task<>()> action,
                                   const Rx<bool> *loading) {
    m_hasMore = const_cast<Rx<bool> *>(&hasMore);
    m_loadingFlag = const_cast<Rx<bool> *>(loading);
    m_loadMore = std::move(action);
    // A second call replaces the flags and the action, so listeners on the earlier flags must go.
    // `loading` may be null; then only the list's own flag counts.
    for (const auto &c : m_loadMoreConnections)
        disconnect(c);
    m_loadMoreConnections = {connect(&hasMore, &RxNotifier::changed, this, [this] { updateLoadMore(); })};
    if (loading)
        m_loadMoreConnections << connect(loading, &RxNotifier::changed, this, [this] { updateLoadMore(); });
    updateLoadMore();
}

void RecordListBase::setupLoadsMore(const ListLoad &more) {
    m_moreLoad = const_cast<ListLoad *>(&more);
    disconnect(m_moreConnection);
    m_moreConnection = connect(&more, &RxNotifier::changed, this, [this] { updateMoreFailed(); });
    if (!m_moreFailed) {
        m_moreFailed = new LoadFailedStrip(
            QStringLiteral("The next page could not be loaded."),
            QStringLiteral("The list and its search hold only the pages loaded so far."),
            [self = QPointer<RecordListBase>(this)] {
                if (self)
                    self->loadMore();
            },
            this);
        m_moreFailed->hide();
        // Right above the bar (placeLoadMoreBar() moves both).
        auto *own = static_cast<QBoxLayout *>(layout());
        // -1 when the bar already sits in another layout; the strip then goes to the end of this
        // one.
        const int at = own->indexOf(m_loadMoreBar);
        own->insertWidget(at < 0 ? own->count() : at, m_moreFailed);
    }
    updateMoreFailed();
}

LoadFailedStrip *RecordListBase::moreFailedStrip() const { return static_cast<LoadFailedStrip *>(m_moreFailed.data()); }

void RecordListBase::updateMoreFailed() {
    if (!m_moreFailed)
        return;
    const bool failed = m_moreLoad && m_moreLoad->hasFailed();
    // The reason is filled in before the strip appears, so it never shows the text of an earlier
    // failure.
    if (failed)
        moreFailedStrip()->setReason(m_moreLoad->failureText());
    m_moreFailed->setVisible(failed);
}

void RecordListBase::listenRebuild(const RxNotifier &notifier) {
    // Adds a listener on each call, unlike the setup calls, which replace theirs.
    connect(&notifier, &RxNotifier::changed, this, [this] { rebuildCards(); });
}

void RecordListBase::setupReuse() {
    m_column->setRebinder([this](QWidget *card, int row) {
        if (row < 0 || row >= m_shown.size())
            return false;
        return rebindCard(card, m_shown.at(row), CardContext{m_shown.at(row), m_narrow});
    });
}

// For rows that were exchanged. The folded names are stored by source position, so without
// dropping them a search would match the new rows against the old names.
void RecordListBase::sourceReplaced() {
    m_namesKnown = false;
    m_foldedNames.clear();
    m_filteredBy = QString();
    sourceChanged();
}

void RecordListBase::sourceChanged() {
    const int count = sourceCount();
    // A text of spaces alone counts as no search.
    const QString query = m_query ? m_query->value().trimmed() : QString();
    if (hasNames()) {
        filterByNames(query.isEmpty() ? QString() : folded(query));
    } else {
        m_shown.clear();
        m_shown.reserve(count);
        const bool filter = hasMatcher() && !query.isEmpty();
        for (int i = 0; i < count; ++i)
            if (!filter || sourceMatches(i, query))
                m_shown.append(i);
    }
    // A switch to Rows has already reset the column inside updateState(); this covers a list that
    // was showing rows before and still does.
    if (!updateState() && m_state == State::Rows)
        resetColumn();
}

// Narrows m_shown to the rows with a name holding the folded query. With "anna", "hanna" and
// "bob", typing "an" keeps 0 and 1; "han" contains "an", so only those two are checked and 1
// stays. Going back to "an" scans all the rows again, using the stored names.
void RecordListBase::filterByNames(const QString &query) {
    const int count = sourceCount();
    const auto holds = [this, &query](int position) {
        for (const QString &name : m_foldedNames[std::size_t(position)])
            if (name.contains(query))
                return true;
        return false;
    };
    // Without a query no name is read, so the cost of folding waits for the first real search.
    // Three rows give 0, 1, 2.
    if (query.isEmpty()) {
        m_shown.resize(count);
        std::iota(m_shown.begin(), m_shown.end(), 0);
    } else if (!m_filteredBy.isEmpty() && query.contains(m_filteredBy) && m_namesKnown) {
        // A longer text: only the rows the shorter one kept can hold it.
        m_shown.removeIf([&holds](int position) { return !holds(position); });
    } else {
        // Done once per set of rows; later searches only compare.
        if (!m_namesKnown) {
            m_foldedNames.resize(std::size_t(count));
            for (int i = 0; i < count; ++i) {
                QStringList names = sourceNames(i);
                for (QString &name : names)
                    name = folded(name);
                m_foldedNames[std::size_t(i)] = std::move(names);
            }
            m_namesKnown = true;
        }
        m_shown.clear();
        for (int i = 0; i < count; ++i)
            if (holds(i))
                m_shown.append(i);
    }
    // The shortcut above relies on m_shown being exactly the rows that hold m_filteredBy, so the
    // two must change together.
    m_filteredBy = query;
}

void RecordListBase::resetColumn() {
    if (!isVisible() && !m_columnFlush) {
        // Laid out when shown, or at the next turn of the event loop for a list placed in a
        // window that stays hidden; never before it has a parent.
        m_column->reset(0);
        // Queued only when the layout was not pending yet. Without a parent nothing is queued;
        // event() does it once a parent is set.
        if (!m_columnPending && parentWidget())
            QMetaObject::invokeMethod(this, &RecordListBase::flushColumn, Qt::QueuedConnection);
        m_columnPending = true;
        return;
    }
    m_columnPending = false;
    // Measured again because the width may have changed while the layout was pending.
    const bool narrow = ResponsiveWidget::isSmallScreen(this);
    if (narrow != m_narrow) {  // cards made for the other width are not reused
        m_column->reset(0);
        m_column->discardSpareCards();
    }
    m_narrow = narrow;
    m_column->reset(m_state == State::Rows ? int(m_shown.size()) : 0);
}

void RecordListBase::flushColumn() {
    // A queued call can arrive after the list was shown and laid out, or after releaseCards(); it
    // has nothing to do then.
    if (!m_columnPending || m_released)
        return;
    // Lets resetColumn() past its visibility test for this one call and is restored on leaving,
    // even by an exception.
    const QScopedValueRollback<bool> flushing(m_columnFlush, true);
    resetColumn();
}

bool RecordListBase::event(QEvent *event) {
    // Only these two are looked at after the base handler: any other event (a deferred delete
    // among them) may end this list's life inside it.
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::ParentChange)
        return QWidget::event(event);
    const bool done = QWidget::event(event);
    if (m_columnPending && type == QEvent::Show)
        resetColumn();
    else if (m_columnPending && type == QEvent::ParentChange && parentWidget())
        QMetaObject::invokeMethod(this, &RecordListBase::flushColumn, Qt::QueuedConnection);
    return done;
}

// Forgets everything tied to the source positions. The state is not worked out again, so emptying
// the list here brings up no "no data" page.
void RecordListBase::sourceGone() {
    m_shown.clear();
    m_namesKnown = false;
    m_foldedNames.clear();
    m_filteredBy = QString();
    if (!m_released)
        m_column->reset(0);
}

// One way: nothing here clears m_released. The column is emptied first, so it has no rows left
// when its builder and rebinder go, and afterwards it cannot call back into buildCard() or
// rebindCard(). The flag keeps sourceGone() and flushColumn() off the column.
void RecordListBase::releaseCards() {
    if (m_released)
        return;
    m_shown.clear();
    m_filteredBy = QString();
    m_column->reset(0);
    m_column->setBuilder({});
    m_column->setRebinder({});
    m_released = true;
}

bool RecordListBase::updateState() {
    // The order is the priority: an offline list with a failed load and no rows shows the offline
    // page, and a failure hides rows that are still in m_shown.
    State next = State::Rows;
    if (m_online && !m_online->value())
        next = State::Offline;
    else if (m_load && m_load->hasFailed())
        next = State::Failed;
    else if (m_shown.isEmpty())
        next = State::Empty;
    // The first call always goes on, even if the state equals the member's starting value, because
    // no page or cards have been set up yet.
    if (m_stateKnown && next == m_state)
        return false;
    m_state = next;
    m_stateKnown = true;
    if (next == State::Rows) {
        if (m_notice) {
            m_notice->hide();
            // Deleted later, since the call may come from the page's own "Refresh" button, which
            // must outlive its handler.
            m_notice->deleteLater();
        }
        m_column->show();
        resetColumn();
    } else {
        m_column->reset(0);  // no card stays behind a notice page
        m_column->hide();
        showNotice(next);
    }
    return true;
}

void RecordListBase::showNotice(State state) {
    if (m_notice) {
        m_notice->hide();
        m_notice->deleteLater();
    }
    QWidget *notice = nullptr;
    if (state == State::Offline) {
        notice = new InternetLost(m_body);
    } else if (state == State::Failed) {
        // Kept so that the listener in setupLoad() can tell when the wording changes.
        m_shownFailure = m_load ? m_load->failureText() : QString();
        std::function<void()> reload;
        // Without a refresh action `reload` stays empty, and setupRefresh() makes the page again
        // once there is one.
        if (m_refresh)
            reload = [self = QPointer<RecordListBase>(this)] {
                if (self)
                    self->refresh();
            };
        notice = new ListLoadFailed(m_shownFailure, std::move(reload), m_emptyBackground, m_body);
    } else {
        notice = new GlobalNodata(m_emptyBackground, m_body);
    }
    m_body->layout()->addWidget(notice);
    m_notice = notice;
}

void RecordListBase::updateHeader() {
    // A refresh button that was placed elsewhere no longer keeps an otherwise empty header open.
    m_header->setVisible(!m_title->text().isEmpty() || m_searchField || (m_refresh && !m_refreshPlaced));
}

void RecordListBase::updateLoadMore() {
    // A bar laid elsewhere may be on its way out with its page (no parent): never shown alone.
    if (!m_loadMoreBar || !m_loadMoreBar->parentWidget())
        return;
    m_loadMoreBar->setVisible(m_loadMore && m_hasMore && m_hasMore->value());
    m_loadMoreBar->setBusy(isLoadingMore());
}

void RecordListBase::placeLoadMoreBar(QBoxLayout *layout) {
    if (!m_loadMoreBar)
        return;
    // Both leave the list's own layout first; the strip is then added ahead of the bar, so it
    // stays right above it.
    if (QLayout *own = this->layout()) {
        own->removeWidget(m_loadMoreBar);
        if (m_moreFailed)
            own->removeWidget(m_moreFailed);
    }
    if (m_moreFailed)
        layout->addWidget(m_moreFailed);
    layout->addWidget(m_loadMoreBar);
    updateLoadMore();
    updateMoreFailed();
}

void RecordListBase::placeRefreshButton(QBoxLayout *layout) {
    QWidget *holder = layout ? layout->parentWidget() : nullptr;
    if (!holder)
        return;  // a layout not yet on a widget: the button stays in the header
    m_header->layout()->removeWidget(m_refreshButton);
    m_refreshButton->setParent(holder);
    layout->addWidget(m_refreshButton, 0, Qt::AlignVCenter);
    // Changing the parent hides a widget, so the button is shown again here, but only if there is
    // an action; otherwise setupRefresh() shows it later.
    m_refreshButton->setVisible(bool(m_refresh));
    m_refreshPlaced = true;
    updateHeader();
}

}  // namespace zestiva
