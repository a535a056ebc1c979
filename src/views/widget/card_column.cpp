#include "views/widget/card_column.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QScopedValueRollback>
#include <QLayout>
#include <QScrollBar>
#include <QSet>
#include <algorithm>
#include <functional>
#include <utility>

namespace zestiva {

namespace {
// The height taken as the view's while the column is not on screen yet (its cards then exist
// at once, before the first layout of the window).
constexpr int kHiddenViewHeight = 600;
// Cards are built this far below the view, so that a step of the wheel finds the next card
// ready; and at least this far above it (half a view when that is more), so that the heights
// learnt while scrolling up are known before their rows come into view and nothing in view
// moves.
constexpr int kOverscanBelow = 120;
constexpr int kMinOverscanAbove = 480;
// At most this many cards are kept aside for reuse (more than a tall window shows).
constexpr std::size_t kMaxSpare = 48;
}  // namespace

CardColumn::CardColumn(QWidget *parent) : QAbstractScrollArea(parent) {
    // The column stands in the Tab order where its cards go (they are chained after it), and
    // hands the focus on at once: it is no stop of its own.
    setFocusPolicy(Qt::TabFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(40);
}

void CardColumn::focusInEvent(QFocusEvent *event) {
    QAbstractScrollArea::focusInEvent(event);
    // Tab from above goes on to the first control of the first card in view; Shift+Tab from the
    // first card goes on to the control before the list.
    if (event->reason() != Qt::TabFocusReason && event->reason() != Qt::BacktabFocusReason)
        return;
    const bool next = event->reason() == Qt::TabFocusReason;
    QWidget *target = nullptr;
    if (next) {
        const int scroll = verticalScrollBar()->value();
        for (const auto &[row, card] : m_built) {
            if (!card || m_tops[std::size_t(row) + 1] <= scroll)
                continue;
            const QList<QWidget *> stops = tabStops(card);
            if (!stops.isEmpty()) {
                target = stops.first();
                break;
            }
        }
    }
    if (!target)
        target = stopBeside(next);
    if (target) {
        target->setFocus(event->reason());
        showFocused(target);
    }
}

namespace {

// Appends the stops among `w` and the widgets inside it in the order the card shows them: each
// widget's layout item by item (a header before the rows under it, a row from left to right),
// then the children that no layout places, in the order they were made. The order in which the
// widgets were made says nothing of where they show: a button added to a header later, or rows
// made when a card first opens, come after the rest.
void collectStops(QWidget *w, QWidget *card, QList<QWidget *> &stops, QSet<QWidget *> &seen) {
    if (seen.contains(w))
        return;
    seen.insert(w);
    if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->focusProxy() && (w == card || w->isVisibleTo(card)))
        stops << w;
    const std::function<void(QLayout *)> inLayout = [&](QLayout *layout) {
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem *item = layout->itemAt(i);
            if (QWidget *child = item->widget(); child && w->isAncestorOf(child))
                collectStops(child, card, stops, seen);
            else if (QLayout *inner = item->layout())
                inLayout(inner);
        }
    };
    if (QLayout *layout = w->layout())
        inLayout(layout);
    for (QObject *child : w->children())
        if (child->isWidgetType() && !static_cast<QWidget *>(child)->isWindow())
            collectStops(static_cast<QWidget *>(child), card, stops, seen);
}

}  // namespace

QList<QWidget *> CardColumn::tabStops(QWidget *card) {
    QList<QWidget *> stops;
    if (!card)
        return stops;
    QSet<QWidget *> seen;
    collectStops(card, card, stops, seen);
    return stops;
}

void CardColumn::orderTabStops() {
    // Cards are made after the widgets around the list, and a card may make controls later (the
    // rows of a card that opens), so Qt puts them at the end of the window's Tab order: the stops
    // of the built cards are chained after the column, row by row, whenever they changed (a card
    // taken again for another row, a control shown or made in a card).
    QList<QWidget *> order;
    for (const auto &[row, card] : m_built)
        order += tabStops(card);
    // Cards made or taken again since then may stand where others stood.
    const std::pair<int, int> made{m_buildCount, m_reuseCount};
    if (order == m_tabOrdered && made == m_tabOrderedMade)
        return;
    m_tabOrdered = order;
    m_tabOrderedMade = made;
    QWidget *previous = this;
    for (QWidget *stop : std::as_const(order)) {
        QWidget::setTabOrder(previous, stop);
        previous = stop;
    }
}

QWidget *CardColumn::stopBeside(bool next) const {
    // The column stands where the list does in the window's Tab order.
    const auto inside = [this](const QWidget *w) { return w == this || isAncestorOf(w); };
    const QWidget *w = this;
    for (int guard = 0; guard < 100000; ++guard) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == this)
            return nullptr;
        if (!inside(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && !w->focusProxy())
            return const_cast<QWidget *>(w);
    }
    return nullptr;
}

int CardColumn::builtRowOf(const QWidget *w) const {
    for (const auto &[row, card] : m_built)
        if (card && (card == w || card->isAncestorOf(w)))
            return row;
    return -1;
}

void CardColumn::bringRow(int row) {
    if (card(row))
        return;
    updateTops();
    QScrollBar *bar = verticalScrollBar();
    bar->setRange(0, qMax(0, contentHeight() - viewport()->height()));
    const int top = m_tops[std::size_t(row)];
    if (top < bar->value())
        bar->setValue(top - m_margins.top());
    else
        bar->setValue(m_tops[std::size_t(row) + 1] - viewport()->height());
    layoutCards();
}

bool CardColumn::focusNextPrevChild(bool next) {
    // Tab from a control of a card: the control it moves to is scrolled into view. A focus that
    // moves on because its card was hidden (set aside, or gone with a change of the list) moves
    // nothing: the view stays where the user left it.
    QWidget *from = QApplication::focusWidget();
    const bool byKey = from && from->isVisible();
    // Within a card Tab goes through its controls in order; past its last control (the first,
    // going back) it goes on to the next row's card (the row before), built first when it is
    // not yet.
    if (const int row = byKey && from != this ? builtRowOf(from) : -1; row >= 0) {
        const QList<QWidget *> own = tabStops(card(row));
        const qsizetype at = own.indexOf(from);
        const qsizetype to = at + (next ? 1 : -1);
        if (at >= 0 && to >= 0 && to < own.size()) {
            own.at(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            showFocused(own.at(to));
            return true;
        }
        const int step = next ? 1 : -1;
        for (int r = row + step, tries = 0; r >= 0 && r < rowCount() && tries < 8; r += step, ++tries) {
            bringRow(r);
            const QList<QWidget *> stops = tabStops(card(r));
            if (stops.isEmpty())
                continue;
            QWidget *target = next ? stops.first() : stops.last();
            target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            showFocused(target);
            return true;
        }
        // Past the last row (the first): the control after the list (before it).
        if (QWidget *outside = stopBeside(next)) {
            outside->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    if (!QAbstractScrollArea::focusNextPrevChild(next))
        return false;
    if (byKey)
        showFocused(QApplication::focusWidget());
    return true;
}

void CardColumn::showFocused(QWidget *focused) {
    if (!focused || focused == viewport() || !viewport()->isAncestorOf(focused))
        return;
    constexpr int kRoom = 8;
    const QRect at(focused->mapTo(viewport(), QPoint(0, 0)), focused->size());
    QScrollBar *bar = verticalScrollBar();
    if (at.bottom() + kRoom > viewport()->height())
        bar->setValue(bar->value() + at.bottom() + kRoom - viewport()->height());
    else if (at.top() - kRoom < 0)
        bar->setValue(bar->value() + at.top() - kRoom);
}

void CardColumn::setBuilder(Builder builder) {
    m_builder = std::move(builder);
    dropSpares();
}

void CardColumn::setRebinder(Rebinder rebinder) {
    m_rebinder = std::move(rebinder);
    if (!m_rebinder)
        dropSpares();
}

void CardColumn::reset(int rowCount) {
    for (auto &[row, card] : m_built)
        release(card);
    m_built.clear();
    m_heights.assign(std::size_t(qMax(0, rowCount)), -1);
    // The rows' height learnt so far stays the estimate until new rows are measured, so that the
    // scroll position keeps showing about the same rows.
    if (m_measuredCount)
        m_priorEstimate = estimate();
    m_measuredSum = 0;
    m_measuredCount = 0;
    m_topsDirty = true;
    layoutCards();
}

void CardColumn::rebuildCards() {
    dropAll();
    dropSpares();
    layoutCards();
}

void CardColumn::setSpacing(int spacing) {
    m_spacing = spacing;
    m_topsDirty = true;
    layoutCards();
}

void CardColumn::setContentMargins(const QMargins &margins) {
    m_margins = margins;
    m_topsDirty = true;
    layoutCards();
}

QWidget *CardColumn::card(int row) const {
    const auto it = m_built.find(row);
    return it == m_built.end() ? nullptr : it->second.data();
}

QList<QWidget *> CardColumn::builtCards() const {
    QList<QWidget *> out;
    for (const auto &[row, card] : m_built)
        if (card)
            out << card;
    return out;
}

int CardColumn::contentHeight() const {
    const_cast<CardColumn *>(this)->updateTops();
    return m_tops.empty() ? 0 : m_tops.back() + m_margins.bottom();
}

void CardColumn::scrollToRow(int row) {
    if (row < 0 || row >= rowCount())
        return;
    updateTops();
    verticalScrollBar()->setRange(0, qMax(0, contentHeight() - viewport()->height()));
    verticalScrollBar()->setValue(m_tops[std::size_t(row)] - m_margins.top());
    layoutCards();
}

void CardColumn::resizeEvent(QResizeEvent *event) {
    QAbstractScrollArea::resizeEvent(event);
    layoutCards();
}

void CardColumn::showEvent(QShowEvent *event) {
    QAbstractScrollArea::showEvent(event);
    layoutCards();
}

void CardColumn::scrollContentsBy(int, int) { layoutCards(); }

void CardColumn::holdCard(QWidget *card) {
    if (m_held == card)
        return;
    const bool letGo = m_held && !card;
    m_held = card;
    // A card let go may lie outside the built range now.
    if (letGo)
        QMetaObject::invokeMethod(this, &CardColumn::layoutCards, Qt::QueuedConnection);
}

int CardColumn::estimate() const { return m_measuredCount ? int(m_measuredSum / m_measuredCount) : m_priorEstimate; }

void CardColumn::updateTops() {
    if (!m_topsDirty)
        return;
    const std::size_t n = m_heights.size();
    m_tops.resize(n + 1);
    const int est = estimate();  // once, not per row
    int y = m_margins.top();
    for (std::size_t i = 0; i < n; ++i) {
        m_tops[i] = y;
        y += (m_heights[i] >= 0 ? m_heights[i] : est) + m_spacing;
    }
    m_tops[n] = n ? y - m_spacing : y;
    m_topsDirty = false;
}

int CardColumn::rowAt(int y) const {
    const int n = rowCount();
    if (n == 0)
        return -1;
    const auto it = std::upper_bound(m_tops.begin(), m_tops.begin() + n, y);
    return std::clamp(int(it - m_tops.begin()) - 1, 0, n - 1);
}

int CardColumn::measure(QWidget *card, int width) const {
    card->ensurePolished();
    int h = card->hasHeightForWidth() ? card->heightForWidth(width) : -1;
    if (h < 0)
        h = card->sizeHint().height();
    return std::clamp(h, qMax(card->minimumHeight(), 1), qMax(card->maximumHeight(), 1));
}

void CardColumn::record(int row, int height) {
    int &slot = m_heights[std::size_t(row)];
    if (slot == height)
        return;
    if (slot >= 0) {
        m_measuredSum -= slot;
        --m_measuredCount;
    }
    slot = height;
    if (height >= 0) {
        m_measuredSum += height;
        ++m_measuredCount;
    }
    m_topsDirty = true;
}

void CardColumn::drop(QWidget *card) {
    if (!card)
        return;
    card->removeEventFilter(this);
    card->hide();
    card->deleteLater();
}

void CardColumn::dropAll() {
    for (auto &[row, card] : m_built)
        drop(card);
    m_built.clear();
}

void CardColumn::dropSpares() {
    for (QWidget *card : std::exchange(m_spare, {}))
        drop(card);
}

void CardColumn::release(QWidget *card) {
    if (!card)
        return;
    if (!m_rebinder || m_spare.size() >= kMaxSpare) {
        drop(card);
        return;
    }
    card->hide();
    // A card aside is no row's: a search by name finds only the cards in rows (the rebinder
    // names the card again).
    card->setObjectName(QString());
    m_spare.emplace_back(card);
}

QWidget *CardColumn::cardFor(int row) {
    while (!m_spare.empty()) {
        QWidget *card = m_spare.front();
        m_spare.erase(m_spare.begin());
        if (!card)
            continue;
        if (m_rebinder && m_rebinder(card, row)) {
            ++m_reuseCount;
            return card;
        }
        drop(card);
    }
    if (!m_builder)
        return nullptr;
    QWidget *card = m_builder(row);
    if (card) {
        ++m_buildCount;
        card->setParent(viewport());
        card->installEventFilter(this);
    }
    return card;
}

void CardColumn::layoutCards() {
    if (m_laying)
        return;
    const QScopedValueRollback<bool> guard(m_laying, true);
    const int n = rowCount();
    const int width = qMax(1, viewport()->width() - m_margins.left() - m_margins.right());
    bool remeasure = std::exchange(m_remeasure, false);
    if (width != m_width) {
        m_width = width;
        remeasure = true;
    }
    const int viewHeight = isVisible() ? viewport()->height() : qMax(viewport()->height(), kHiddenViewHeight);
    // Off screen the width is not the one the cards will have: they are built, not measured.
    const bool measuring = isVisible();
    const int above = qMax(viewHeight / 2, kMinOverscanAbove);
    QScrollBar *bar = verticalScrollBar();

    int first = 0;
    int last = -1;
    for (int pass = 0; pass < 4 && n > 0; ++pass) {
        updateTops();
        const int scroll = bar->value();
        const int anchor = rowAt(scroll);
        const int anchorOffset = m_tops[std::size_t(anchor)] - scroll;
        first = rowAt(qMax(0, scroll - above));
        const int bottom = scroll + viewHeight + kOverscanBelow;
        // Cards that left the range are set aside first, for the rows that come into it.
        if (m_rebinder) {
            for (auto it = m_built.begin(); it != m_built.end();) {
                if (it->second != m_held && (it->first < first || m_tops[std::size_t(it->first)] >= bottom)) {
                    release(it->second);
                    it = m_built.erase(it);
                } else {
                    ++it;
                }
            }
        }
        bool changed = false;
        int y = m_tops[std::size_t(first)];
        last = first - 1;
        for (int row = first; row < n && y < bottom; ++row) {
            QWidget *card = this->card(row);
            bool fresh = false;
            if (!card) {
                card = cardFor(row);
                if (card) {
                    m_built[row] = card;
                    fresh = true;
                }
            }
            int height = m_heights[std::size_t(row)];
            if (!card)
                height = 0;
            else if (!measuring) {
                // A new card is measured once on screen, at the width it has there; a height
                // learnt on screen stays.
                if (fresh || remeasure)
                    height = -1;
            } else if (fresh || remeasure || height < 0) {
                height = measure(card, width);
            }
            if (height != m_heights[std::size_t(row)]) {
                record(row, height);
                changed = true;
            }
            y += orEstimate(height) + m_spacing;
            last = row;
        }
        remeasure = false;
        if (!changed)
            break;
        // Heights learnt above the first row in view must not move what the user looks at.
        updateTops();
        bar->setRange(0, qMax(0, contentHeight() - viewport()->height()));
        bar->setValue(m_tops[std::size_t(anchor)] - anchorOffset);
    }

    for (auto it = m_built.begin(); it != m_built.end();) {
        if (!it->second || (it->second != m_held && (it->first < first || it->first > last))) {
            release(it->second);
            it = m_built.erase(it);
        } else {
            ++it;
        }
    }
    updateTops();
    bar->setRange(0, qMax(0, contentHeight() - viewport()->height()));
    bar->setPageStep(qMax(1, viewport()->height()));
    const int scroll = bar->value();
    for (const auto &[row, card] : m_built) {
        card->setGeometry(m_margins.left(), m_tops[std::size_t(row)] - scroll, width,
                          orEstimate(m_heights[std::size_t(row)]));
        if (card->isHidden())
            card->show();
    }
    orderTabStops();
}

// A card whose content changed asks its layout again: it is measured once more, and the column
// lays out again when its height changed.
bool CardColumn::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::LayoutRequest && !m_laying) {
        for (const auto &[row, card] : m_built) {
            if (card != watched)
                continue;
            if (measure(card, m_width) != m_heights[std::size_t(row)]) {
                m_remeasure = true;
                QMetaObject::invokeMethod(this, &CardColumn::layoutCards, Qt::QueuedConnection);
            }
            break;
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

}  // namespace zestiva
