#pragma once
// A scrolling column of cards that builds only the cards in view, those within a short margin
// (120 pixels) below it and those within half a view (480 pixels at least) above it: a list of
// ten thousand rows costs the cards of a screen or so. Cards may differ in height; a card is measured when it is built (its height for the
// column's width) and rows not yet built count as the average of those measured. When measured
// heights differ from the estimate, the first row in view stays where it was on screen.
//
// The builder makes a card for a row (parentless; the column takes it). Cards leaving the
// built range are deleted, unless a rebinder is set: they are then kept aside, hidden, and a
// row coming into view (by scrolling, or after reset()) takes one of them, which the rebinder
// makes show that row (and names, as the builder would), before a new card is built. A card that changes its size hint is
// measured again.
//
// A control of a card that the keyboard gives the focus (Tab) is scrolled into view, so that its
// focus mark shows and the cards after it are built for the next Tab. Tab goes through the cards
// in the order of their rows, from the controls before the list to those after it, and through a
// card's controls in the order its layouts show them; the column itself is no stop.

#include <QAbstractScrollArea>
#include <QMargins>
#include <QPointer>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace zestiva {

class CardColumn : public QAbstractScrollArea {
    Q_OBJECT
public:
    using Builder = std::function<QWidget *(int row)>;
    // Makes a card built earlier show `row`; false when the card cannot (it is then deleted).
    using Rebinder = std::function<bool(QWidget *card, int row)>;

    explicit CardColumn(QWidget *parent = nullptr);

    // A new builder deletes the cards kept aside (they came from the old one).
    void setBuilder(Builder builder);
    void setRebinder(Rebinder rebinder);
    // Sets the number of rows: every built card leaves its row (kept aside for the rows in view
    // when a rebinder is set, else deleted) and the rows in view get cards anew. The scroll
    // position stays (within the new length).
    void reset(int rowCount);
    int rowCount() const { return int(m_heights.size()); }
    // Builds the cards in view anew, none reused (what a card is made of has changed).
    void rebuildCards();

    void setSpacing(int spacing);
    void setContentMargins(const QMargins &margins);

    // The card of a row while it is built, else null.
    QWidget *card(int row) const;
    // The built cards in row order.
    QList<QWidget *> builtCards() const;
    int builtCount() const { return int(m_built.size()); }
    // The cards kept aside for reuse.
    int spareCount() const { return int(m_spare.size()); }
    void discardSpareCards() { dropSpares(); }
    // How many cards the builder made, and how many rows took a card kept aside, since the
    // column was made.
    int buildCount() const { return m_buildCount; }
    int reuseCount() const { return m_reuseCount; }
    // The rows' height as far as known (measured rows, and the estimate for the others).
    int contentHeight() const;

    void scrollToRow(int row);

    // Keeps `card` (a built card) in its row while the list scrolls it out of the built range: a
    // card the user drags must not be set aside under the pointer. Null lets it go again.
    void holdCard(QWidget *card);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    // The controls of `card` that Tab stops at, in the order the card shows them: the card itself
    // when it takes the focus, then its shown, enabled controls that do, by their layouts.
    static QList<QWidget *> tabStops(QWidget *card);
    // Chains the built cards' stops after the column, in row order (when they changed).
    void orderTabStops();
    // The first stop after the list in Tab order (`next`), or before it.
    QWidget *stopBeside(bool next) const;
    // The row whose built card holds `w`, or -1.
    int builtRowOf(const QWidget *w) const;
    // Scrolls the least that builds the card of `row` (nothing when it is built).
    void bringRow(int row);
    void layoutCards();
    void showFocused(QWidget *focused);
    void dropAll();
    void dropSpares();
    void drop(QWidget *card);
    // Takes `card` off its row: kept aside when a rebinder is set, else deleted.
    void release(QWidget *card);
    // A card for `row`: one kept aside that the rebinder made show it, else a new one.
    QWidget *cardFor(int row);
    void updateTops();
    int estimate() const;
    // A row's height for placing it: its own once measured, the estimate until then.
    int orEstimate(int height) const { return height >= 0 ? height : estimate(); }
    int rowAt(int y) const;
    int measure(QWidget *card, int width) const;
    void record(int row, int height);

    Builder m_builder;
    Rebinder m_rebinder;
    std::vector<QPointer<QWidget>> m_spare;  // oldest first
    int m_buildCount = 0;
    int m_reuseCount = 0;
    std::vector<int> m_heights;  // -1 while not measured
    std::vector<int> m_tops;  // top of each row, and the end after the last
    std::map<int, QPointer<QWidget>> m_built;
    qint64 m_measuredSum = 0;
    int m_measuredCount = 0;
    int m_priorEstimate = 120;  // the rows' height while none of the current rows is measured
    int m_spacing = 8;
    QMargins m_margins;
    int m_width = -1;
    bool m_topsDirty = true;
    bool m_remeasure = false;
    bool m_laying = false;
    QPointer<QWidget> m_held;
    QList<QWidget *> m_tabOrdered;  // the stops last chained, in row order
    std::pair<int, int> m_tabOrderedMade{-1, -1};  // the build and reuse counts then
};

}  // namespace zestiva
