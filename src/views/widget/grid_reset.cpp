/*
 * Takes out the layout items one by one, then clears the stretches left behind.
 */
#include "views/widget/grid_reset.h"

#include <QGridLayout>
#include <QWidget>

namespace zestiva {

void resetGrid(QGridLayout *grid) {
    while (QLayoutItem *item = grid->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // Deletion waits for the event loop, so the old card is hidden at once.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    for (int row = 0; row < grid->rowCount(); ++row)
        grid->setRowStretch(row, 0);
    for (int column = 0; column < grid->columnCount(); ++column)
        grid->setColumnStretch(column, 0);
}

}  // namespace zestiva
