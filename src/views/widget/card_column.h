#pragma once
// A scrolling column of cards that builds only the cards in view and those within half a view
// (480 pixels at least) above and below it: a list of ten thousand rows costs the cards of a
// screen or two. Cards may differ in
// height; a card is measured when it is built (its height for the column's width) and rows not
// yet built count as the average of those measured. When measured heights differ from the
// estimate, the first row in view stays where it was on screen.
//
// The builder makes a card for a row (parentless; the column takes it). Cards leaving the
// built range are deleted; a card that changes its size hint is measured again.

#include <QAbstractScrollArea>
#include <QMargins>
#include <QPointer>
#include <functional>
#include <map>
#include <vector>

namespace zestiva {

class CardColumn : public QAbstractScrollArea {
    Q_OBJECT
public:
    using Builder = std::function<QWidget *(int row)>;

    explicit CardColumn(QWidget *parent = nullptr);

    void setBuilder(Builder builder) { m_builder = std::move(builder); }
    // Sets the number of rows: every built card goes and the rows in view are built anew. The
    // scroll position stays (within the new length).
    void reset(int rowCount);
    int rowCount() const { return int(m_heights.size()); }
    // Builds the cards in view again (what the rows show has changed).
    void rebuildCards();

    void setSpacing(int spacing);
    void setContentMargins(const QMargins &margins);

    // The card of a row while it is built, else null.
    QWidget *card(int row) const;
    // The built cards in row order.
    QList<QWidget *> builtCards() const;
    int builtCount() const { return int(m_built.size()); }
    // The rows' height as far as known (measured rows, and the estimate for the others).
    int contentHeight() const;

    void scrollToRow(int row);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutCards();
    void dropAll();
    void drop(QWidget *card);
    void updateTops();
    int estimate() const;
    int rowAt(int y) const;
    int measure(QWidget *card, int width) const;
    void record(int row, int height);

    Builder m_builder;
    std::vector<int> m_heights;  // -1 while not measured
    std::vector<int> m_tops;     // top of each row, and the end after the last
    std::map<int, QPointer<QWidget>> m_built;
    qint64 m_measuredSum = 0;
    int m_measuredCount = 0;
    int m_spacing = 8;
    QMargins m_margins;
    int m_width = -1;
    bool m_topsDirty = true;
    bool m_remeasure = false;
    bool m_laying = false;
};

}  // namespace zestiva
