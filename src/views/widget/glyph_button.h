#pragma once
// A flat round button that shows one symbol of the material icon typeface (the users page's
// delete and add buttons, the profile page's picture buttons, the list view's refresh, the event
// card's delete and fold marks). Tab reaches it, a dotted ring shows the focus, and Enter or
// Space presses it.

#include <QToolButton>

namespace zestiva {

class GlyphButton : public QToolButton {
    Q_OBJECT
public:
    GlyphButton(char16_t glyph, const QColor &color, int iconSize = 24, QWidget *parent = nullptr);
    char16_t glyph() const { return m_glyph; }
    QSize sizeHint() const override { return {m_size + 16, m_size + 16}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    char16_t m_glyph;
    QColor m_color;
    int m_size;
};

}  // namespace zestiva
