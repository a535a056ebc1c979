#pragma once
// Text from the service or the user is shown as it stands, never as markup: a customer named
// "<b>X</b>" shows the tags, and "<img src=...>" never makes a label read a file. Every label of
// the screens is a PlainLabel (or sets Qt::PlainText itself); rich text is used only where our
// own code builds it from escaped parts, and such a label says Qt::RichText explicitly.

#include <QLabel>

namespace zestiva {

class PlainLabel : public QLabel {
    Q_OBJECT
public:
    explicit PlainLabel(QWidget *parent = nullptr);
    // The format is set before the text, so the text is never taken for markup.
    explicit PlainLabel(const QString &text, QWidget *parent = nullptr);
};

// A tool tip that shows `text` as written (tool tips take a text with tags for markup).
QString plainToolTip(const QString &text);

// Labels made without the helpers (by Qt or by code that forgot) are switched to plain text
// when they are first polished, unless they asked for a format themselves. Installed on the
// application by the root, so a new screen cannot forget.
void installPlainTextLabels();

}  // namespace zestiva
