#pragma once
// The notice pages that list screens show in place of their list: `GlobalNodata` when the list
// is empty (a looping animation and "No Data Found") and `InternetLost` while the computer is
// off line (a picture and "No Internet Connection"). Both fill the space they are given.

#include "consts/color.h"

#include <QWidget>

namespace zestiva {

class LottieView;
class PillLabel;

class GlobalNodata : public QWidget {
    Q_OBJECT
public:
    explicit GlobalNodata(const QColor &background = color::Bg, QWidget *parent = nullptr);
    QColor background() const { return m_background; }
    LottieView *animation() const { return m_animation; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_background;
    LottieView *m_animation;
};

class InternetLost : public QWidget {
    Q_OBJECT
public:
    explicit InternetLost(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The text pill of the two pages: `modernTextStyle` on 0xFFE7F3FD, radius 12.
PillLabel *noticePill(const QString &text, QWidget *parent = nullptr);

}  // namespace zestiva
