#pragma once
// `GlobalIcon`: a 30 x 30 tile with corner radius 8 in `color`, holding a symbol of size 20 in
// `iconColor`.

#include "consts/icons.h"

#include <QWidget>

namespace zestiva {

class GlobalIcon : public QWidget {
    Q_OBJECT
public:
    GlobalIcon(const QColor &color, const QColor &iconColor, Icon icon, QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    QColor iconColor() const { return m_iconColor; }
    Icon icon() const { return m_icon; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    QColor m_iconColor;
    Icon m_icon;
};

}  // namespace zestiva
