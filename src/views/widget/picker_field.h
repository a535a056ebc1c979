#pragma once
// The box the date and time fields share: a label on the left and the value on the right; a
// tap anywhere on it (or Space / Enter) asks for a new value.

#include "consts/decoration.h"
#include "views/widget/box_decoration.h"

#include <QWidget>

namespace zestiva {

struct PickerLook {
    qreal radius = 10;
    std::optional<BoxShadow> shadow = defaultShadow();
    QColor line;
    qreal lineWidth = 1;
    int height = 55;
    QMargins margin{0, 0, 0, 0};  // around the box
    int labelLeft = 10;
    TextStyle label;
    TextStyle value;
};

class PickerField : public QWidget {
    Q_OBJECT
public:
    PickerField(PickerLook look, const QString &label, QWidget *parent = nullptr);

    QString labelText() const { return m_label; }
    QString valueText() const { return m_value; }
    void setValueText(const QString &text);
    QFont labelFont() const { return m_look.label.font; }
    QFont valueFont() const { return m_look.value.font; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void tapped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    PickerLook m_look;
    QString m_label;
    QString m_value;
    bool m_pressed = false;
};

}  // namespace zestiva
