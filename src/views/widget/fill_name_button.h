#pragma once
// The fill button beside a Hindi or third-language name field: the looping "assets/aiani.json"
// animation at 40 by 40 that acts as a button. A left-button release inside it, or Space or Enter
// while it has the keyboard focus (it is a tab stop, and shows the focus with the ring of the other
// round buttons), emits clicked();
// the form starts the fill (a TranslationController operation from the English field into this
// one). It keeps no busy state of its own: the target field's FillState shows a fill in
// progress, and a second tap while one is out starts another (the answer that arrives last wins).

#include "views/widget/lottie_view.h"

#include <functional>

namespace zestiva {

class FillNameButton : public LottieView {
    Q_OBJECT
public:
    explicit FillNameButton(QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

// The end of a name field that is filled from the English one: a FillNameButton named
// `name` + "Fill" that runs `fill` at each click, then `clear` (the field's own clear button),
// `spacing` apart. Goes into the field's suffix.
QWidget *fillNameEnd(const QString &name, std::function<void()> fill, QWidget *clear, int spacing = 2);

}  // namespace zestiva
