#pragma once
// Empties a grid of cards before it is filled again: its widgets are deleted and the stretch of
// every row and column goes back to none. A grid keeps the stretches of rows it no longer holds,
// so a fill that ended at another row would otherwise leave a blank band under one of its cards.

class QGridLayout;

namespace zestiva {

void resetGrid(QGridLayout *grid);

}  // namespace zestiva
