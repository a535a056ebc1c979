#pragma once
// The on/off switch of the event confirmations: a rounded track, green (`color::Edit`) when on
// and red (`color::Delete`) when off, both at 80 % opacity, with a white thumb. A tap does not
// move the switch by itself: it reports the asked value through flipRequested(), and the owner
// sets the shown value from its record once the change is accepted.

#include <QAbstractButton>
#include <QColor>
#include <QRectF>

class QPainter;

namespace zestiva {

// The one look of the application's on/off switches: a rounded track in `on` or `off` colour
// with a white knob at its right end when on, at its left end when off (disabled: greyed).
void paintSwitch(QPainter &p, const QRectF &track, bool checked, const QColor &on, const QColor &off,
                 bool enabled = true);

class ConfirmSwitch : public QAbstractButton {
    Q_OBJECT
public:
    // `scale` sizes the switch (0.7 for the forms and cards).
    explicit ConfirmSwitch(bool on, qreal scale = 0.7, QWidget *parent = nullptr);
    bool isOn() const { return m_on; }
    void setOn(bool on);
    QSize sizeHint() const override;

signals:
    void flipRequested(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;
    void nextCheckState() override {}

private:
    bool m_on;
    qreal m_scale;
};

}  // namespace zestiva
