#pragma once
// A card: a rounded box with a fill, an optional thin line and a soft shadow, holding the
// widgets of its layout. A press on the card that no child takes is reported by tapped().
// A card whose tapped() is listened to shows the pointing hand and is a control of the keyboard
// too: Tab reaches it, a ring shows the focus, and Enter or Space taps it.

#include "views/widget/box_decoration.h"

#include <QColor>
#include <QPen>
#include <QWidget>
#include <optional>

namespace zestiva {

class RoundedCard : public QWidget {
    Q_OBJECT
public:
    RoundedCard(qreal radius, const QColor &fill, QWidget *parent = nullptr);

    void setLine(const QColor &color, qreal width = 1);
    void setShadow(std::optional<BoxShadow> shadow);
    // The soft shadow of the dashboard's and calendar lists' cards.
    static BoxShadow softShadow();
    // Room kept around the box (content margins add it) so the shadow is not cut off.
    static constexpr int kShadowRoom = 8;

signals:
    void tapped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void connectNotify(const QMetaMethod &signal) override;

private:
    qreal m_radius;
    QColor m_fill;
    QPen m_line = Qt::NoPen;
    std::optional<BoxShadow> m_shadow;
    bool m_pressed = false;
    bool m_keyboard = false;
};

}  // namespace zestiva
