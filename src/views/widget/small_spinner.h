#pragma once
// A small turning arc (a button's label while its action runs, the LOAD MORE bar while the next
// page loads). It takes no mouse events, so a tap goes to the control beneath.

#include <QColor>
#include <QTimer>
#include <QWidget>

namespace zestiva {

class SmallSpinner : public QWidget {
    Q_OBJECT
public:
    explicit SmallSpinner(QWidget *parent = nullptr, const QColor &color = Qt::white, int side = 18);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    QTimer m_timer;
    int m_angle = 0;
};

}  // namespace zestiva
