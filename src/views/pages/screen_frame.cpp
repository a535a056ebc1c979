/*
 * Gives a page its background, a column without margins and a title bar, and offers helpers for
 * the refresh key and scroll area colours. Callers add their content to the returned column, below
 * the bar.
 */
#include "views/pages/screen_frame.h"

#include "consts/color.h"
#include "views/themes/app_bar.h"

#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

namespace zestiva {

ScreenFrame screenFrame(QWidget *page, const QString &title) {
    page->setAutoFillBackground(true);
    QPalette pal = page->palette();
    pal.setColor(QPalette::Window, color::Bg);
    page->setPalette(pal);
    // A widget takes one layout only, so the page must not have one yet.
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    AppBar *bar = appBar(color::Bg, page, {}, title);
    column->addWidget(bar);
    return {column, bar};
}

void addRefreshKey(QWidget *page, std::function<void()> reload) {
    // Looks at direct children only; a shortcut of a nested widget does not count.
    if (page->findChild<QShortcut *>(QStringLiteral("refreshShortcut"), Qt::FindDirectChildrenOnly))
        return;
    auto *again = new QShortcut(QKeySequence(Qt::Key_F5), page);
    again->setObjectName(QStringLiteral("refreshShortcut"));
    QObject::connect(again, &QShortcut::activated, page, std::move(reload));
}

void paintOnBackground(QScrollArea *scroll) { paintOnBackground(scroll, color::Bg); }

// Sets both roles, so the colour shows whichever one the viewport fills with.
void paintOnBackground(QScrollArea *scroll, const QColor &color) {
    QPalette pal = scroll->viewport()->palette();
    pal.setColor(QPalette::Window, color);
    pal.setColor(QPalette::Base, color);
    scroll->viewport()->setPalette(pal);
    scroll->viewport()->setAutoFillBackground(true);
}

}  // namespace zestiva
