#pragma once
// The frame of the main screens: the page painted on `color::Bg`, a column that fills it and the
// app bar with the screen's title at the column's top.

class QColor;
class QScrollArea;
class QString;
class QVBoxLayout;
class QWidget;

#include <functional>

namespace zestiva {

class AppBar;

struct ScreenFrame {
    QVBoxLayout *column;
    AppBar *bar;
};

ScreenFrame screenFrame(QWidget *page, const QString &title);

// F5 on `page` runs `reload` (the shortcut "refreshShortcut"). A page builds it once: a rebuild of
// the page (a change of language) adds no second F5, which would make the key ambiguous.
void addRefreshKey(QWidget *page, std::function<void()> reload);

// Has a scroll area of these screens paint the screens' background (or `color`) behind its content.
void paintOnBackground(QScrollArea *scroll);
void paintOnBackground(QScrollArea *scroll, const QColor &color);

}  // namespace zestiva
