#pragma once
// A round button that shows one symbol of the material icon typeface. Flat, it is the symbol alone
// with a halo under the pointer (the users page's delete and add buttons, the profile page's
// picture buttons, the list view's refresh, the event card's delete and fold marks); filled, the
// symbol stands on a coloured disc (the list pages' "+", the message composer's send). Tab reaches
// it, a dotted ring shows the focus, and Enter or Space presses it.

#include <QPointF>
#include <QToolButton>
#include <optional>

namespace zestiva {

class GlyphButton : public QToolButton {
    Q_OBJECT
public:
    // The disc of a filled button: its colour (darker under the pointer and while pressed, grey
    // when the button is disabled), how far it stands inside the button's edge, and whether a soft
    // shadow lies under it (the disc then stands a little higher, the shadow below it).
    struct Disc {
        QColor fill;
        qreal inset = 0;
        bool shadow = false;
    };

    // A flat button: `glyph` in `color` (grey when disabled), `iconSize` pixels high.
    GlyphButton(char16_t glyph, const QColor &color, int iconSize = 24, QWidget *parent = nullptr);
    // A filled button: `glyph` in `color` on `disc`.
    GlyphButton(char16_t glyph, const QColor &color, int iconSize, const Disc &disc, QWidget *parent = nullptr);

    char16_t glyph() const { return m_glyph; }
    // Moves the symbol off the centre (an arrow looks centred a little ahead of its middle).
    void setGlyphOffset(QPointF offset);
    // The colour the disc is painted in now; invalid for a flat button.
    QColor discColor() const;
    QSize sizeHint() const override { return {m_size + 16, m_size + 16}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    char16_t m_glyph;
    QColor m_color;
    int m_size;
    std::optional<Disc> m_disc;
    QPointF m_glyphOffset;
};

}  // namespace zestiva
