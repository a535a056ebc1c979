#pragma once
// A one-line label that shows its text cut with an ellipsis when the room it is given is too
// narrow; text() keeps the whole text, and the label asks for no more width than an ellipsis.

#include "views/widget/plain_label.h"

namespace zestiva {

class ElidedLabel : public PlainLabel {
public:
    using PlainLabel::PlainLabel;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

}  // namespace zestiva
