/*
 * Flows items into centred rows at their size hints. One routine, doLayout(), both measures and
 * places: heightForWidth() runs it as a dry run and setGeometry() runs it for real, so the
 * reserved height and the actual rows follow the same rules. Hidden widgets take no space in
 * either case.
 */
#include "views/widget/wrap_layout.h"

#include <QWidget>

namespace zestiva {

WrapLayout::WrapLayout(QWidget *parent, int hSpacing, int vSpacing) : QLayout(parent), m_h(hSpacing), m_v(vSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

// QLayout leaves its items to the subclass, so they are freed here; deleting a widget's item does
// not delete the widget.
WrapLayout::~WrapLayout() {
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void WrapLayout::addItem(QLayoutItem *item) { m_items.append(item); }

QLayoutItem *WrapLayout::takeAt(int index) {
    return (index >= 0 && index < m_items.size()) ? m_items.takeAt(index) : nullptr;
}

QSize WrapLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem *item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

// The preferred size is one unbroken row: widths 100 and 60 with spacing 8 ask for 168.
QSize WrapLayout::sizeHint() const {
    int w = 0;
    int h = 0;
    for (const QLayoutItem *item : m_items) {
        if (item->widget() && item->widget()->isHidden())
            continue;
        const QSize s = item->sizeHint();
        w += s.width() + (w > 0 ? m_h : 0);
        h = std::max(h, s.height());
    }
    const QMargins m = contentsMargins();
    return QSize(w + m.left() + m.right(), h + m.top() + m.bottom());
}

void WrapLayout::setGeometry(const QRect &rect) {
    QLayout::setGeometry(rect);
    doLayout(rect, false);
}

int WrapLayout::doLayout(const QRect &rect, bool testOnly) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    struct Row {
        QList<QLayoutItem *> items;
        int width = 0;
        int height = 0;
    };
    QList<Row> rows(1);
    for (QLayoutItem *item : m_items) {
        if (item->widget() && item->widget()->isHidden())
            continue;
        const QSize s = item->sizeHint();
        Row &row = rows.last();
        const int needed = row.items.isEmpty() ? s.width() : row.width + m_h + s.width();
        // With 200 available, spacing 8 and three items 90 wide, the second brings the row to 188
        // and the third would need 286, so it starts a new row. An empty row accepts an item of
        // any width, so an oversized one sits alone.
        if (!row.items.isEmpty() && needed > area.width()) {
            rows.append(Row{});
            rows.last().items.append(item);
            rows.last().width = s.width();
            rows.last().height = s.height();
            continue;
        }
        row.items.append(item);
        row.width = needed;
        row.height = std::max(row.height, s.height());
    }
    int y = area.top();
    for (const Row &row : rows) {
        if (row.items.isEmpty())
            continue;
        // The 188-wide row in 200 starts 6 in; a row wider than the area starts at its left edge.
        int x = area.left() + std::max(0, (area.width() - row.width) / 2);
        for (QLayoutItem *item : row.items) {
            const QSize s = item->sizeHint();
            if (!testOnly)
                item->setGeometry(QRect(QPoint(x, y + (row.height - s.height()) / 2), s));
            x += s.width() + m_h;
        }
        y += row.height + m_v;
    }
    const QMargins m = contentsMargins();
    // The loop adds a gap after the last row too, so one is taken off: two rows 40 high with
    // spacing 8 reach 96 and return 88, without margins.
    return y - m_v - rect.top() + m.bottom();
}

}  // namespace zestiva
