#pragma once
// `appBar`: the title bar of the screens: 60 high, flat, the title in bold 20, the leading button
// and the actions in `color::TextGrey`. A page pushed above another screen leads with the back
// arrow (and, when it carries the drawer, shows the drawer's menu button at the bar's end); a
// main screen leads with the drawer's menu button.

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QHBoxLayout;
class QToolButton;

namespace zestiva {

class AppBar : public QWidget {
    Q_OBJECT
public:
    AppBar(const QColor &background, QWidget *context, const QList<QWidget *> &actions, const QString &title,
           QWidget *parent = nullptr);

    QString title() const;
    void setTitle(const QString &title);
    // Shows the menu button, which runs `open` (the screen's navigation drawer).
    void setDrawerAction(std::function<void()> open);
    // The leading button (menu or back), or null when there is none.
    QToolButton *leadingButton() const;
    // The drawer's button beside the back arrow, or null when the leading button opens the drawer.
    QToolButton *drawerButton() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void refreshLeading();

    QColor m_background;
    QPointer<QWidget> m_context;
    QLabel *m_title;
    QToolButton *m_leading;
    QToolButton *m_drawer;
    std::function<void()> m_openDrawer;
};

// The title bar with `background`, for the screen `context`, `actions` at its right end.
AppBar *appBar(const QColor &background, QWidget *context, const QList<QWidget *> &actions, const QString &title);

}  // namespace zestiva
