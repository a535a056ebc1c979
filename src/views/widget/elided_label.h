#pragma once
// A one-line label that shows its text cut with an ellipsis when the room it is given is too
// narrow; text() keeps the whole text, and the label asks for no more width than an ellipsis.
// Hovered, it shows the whole text as a tool tip (as plain text) unless a tool tip of its own is set.

#include "views/widget/plain_label.h"

namespace zestiva {

class ElidedLabel : public PlainLabel {
public:
    using PlainLabel::PlainLabel;
    QSize minimumSizeHint() const override;
    // What the label shows: its text, cut with an ellipsis to its width.
    QString shownText() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

}  // namespace zestiva
