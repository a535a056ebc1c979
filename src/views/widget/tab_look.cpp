/*
 * Styles tab bars with a sheet that takes its two colours from the shared constants; the
 * QTabWidget overload styles the bar it holds.
 */
#include "views/widget/tab_look.h"

#include "consts/color.h"

#include <QTabBar>
#include <QTabWidget>

namespace zestiva {

namespace {

QString tabSheet() {
    // Unselected tabs keep a transparent 2px underline, so choosing one does not change its
    // height.
    return QStringLiteral(
               "QTabBar::tab { padding: 10px 22px; min-width: 70px; font-size: 14px; font-weight: bold;"
               " color: %1; background: transparent; border: none; border-bottom: 2px solid transparent; }"
               "QTabBar::tab:selected { color: %2; border-bottom: 2px solid %2; }"
               "QTabBar::tab:hover:!selected { color: %2; }")
        .arg(color::TextGrey.name(), color::Blue.name());
}

}  // namespace

void applyTabLook(QTabBar *bar) {
    bar->setDrawBase(false);
    bar->setStyleSheet(tabSheet());
}

void applyTabLook(QTabWidget *tabs) {
    tabs->setDocumentMode(true);
    applyTabLook(tabs->tabBar());
}

}  // namespace zestiva
