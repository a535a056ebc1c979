#pragma once
// The application's on/off switch: a rounded track, `color::Edit` when on and `color::Delete`
// when off, both at 80 % opacity, with a white knob (greyed when disabled), drawn at 70 % of its
// normal size unless asked otherwise.
//
// A tap emits flipRequested() with the asked value. By default the switch also flips at once
// (clicked(bool) carries the new value). A switch whose change must be accepted first
// (`setFlipsItself(false)`) stays as it is; its owner sets the shown value with setOn() once
// the record changed.
//
// Tab reaches the switch and Space taps it; a blue line around the track shows the focus.

#include <QAbstractButton>

namespace zestiva {

class OnOffSwitch : public QAbstractButton {
    Q_OBJECT
public:
    // `scale` sizes the switch (0.7 for the forms, rows and cards).
    explicit OnOffSwitch(bool on = false, qreal scale = 0.7, QWidget *parent = nullptr);
    bool isOn() const { return isChecked(); }
    void setOn(bool on) { setChecked(on); }
    void setFlipsItself(bool flips) { m_flipsItself = flips; }
    QSize sizeHint() const override;

signals:
    void flipRequested(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;
    void nextCheckState() override;
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }

private:
    qreal m_scale;
    bool m_flipsItself = true;
};

}  // namespace zestiva
