#pragma once
// One look for every tab bar: flat tabs, the chosen one in the accent colour and underlined.

class QTabBar;
class QTabWidget;

namespace zestiva {

void applyTabLook(QTabBar *bar);
void applyTabLook(QTabWidget *tabs);

}  // namespace zestiva
