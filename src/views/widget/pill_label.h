#pragma once
// A label on a rounded background (the "No Data Found" pill, the label of GlobalDivider).
// The contents margins are the space between the background's edge and the text.

#include <QLabel>

namespace zestiva {

class PillLabel : public QLabel {
    Q_OBJECT
public:
    PillLabel(const QString &text, const QColor &background, qreal radius, const QMargins &padding,
              QWidget *parent = nullptr);

    // Wrapped (setWordWrap), the pill asks for its text on one line and takes more lines only
    // when its room is narrower.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_background;
    qreal m_radius;
};

}  // namespace zestiva
