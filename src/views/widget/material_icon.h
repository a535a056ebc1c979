#pragma once
// Symbols of the Material Icons typeface (Debian's fonts-material-design-icons-iconfont): the
// glyphs of the drawer's entries, the counter cards and the event cards.

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QRectF>

class QPainter;

namespace zestiva {

namespace mi {
constexpr char16_t abc = 0xeb94;
constexpr char16_t add = 0xe145;
constexpr char16_t delete_icon = 0xe872;
constexpr char16_t local_offer = 0xe54e;
constexpr char16_t phone = 0xe0cd;
constexpr char16_t restaurant = 0xe56c;
constexpr char16_t ac_unit = 0xeb3b;
constexpr char16_t arrow_drop_down = 0xe5c5;
constexpr char16_t category = 0xe574;
constexpr char16_t check = 0xe5ca;
constexpr char16_t chevron_left = 0xe5cb;
constexpr char16_t chevron_right = 0xe5cc;
constexpr char16_t cookie = 0xeaac;
constexpr char16_t dashboard = 0xe871;
constexpr char16_t date_range = 0xe916;
constexpr char16_t event = 0xe878;
constexpr char16_t event_available = 0xe614;
constexpr char16_t event_busy = 0xe615;
constexpr char16_t event_note = 0xe616;
constexpr char16_t expand_less = 0xe5ce;
constexpr char16_t expand_more = 0xe5cf;
constexpr char16_t food_bank = 0xf1f2;
constexpr char16_t icecream = 0xea69;
constexpr char16_t info = 0xe88e;
constexpr char16_t inventory = 0xe179;
constexpr char16_t list = 0xe896;
constexpr char16_t local_grocery_store = 0xe547;
constexpr char16_t location_pin = 0xf1db;
constexpr char16_t logout = 0xe9ba;
constexpr char16_t menu = 0xe5d2;
constexpr char16_t people = 0xe7fb;
constexpr char16_t person = 0xe7fd;
constexpr char16_t person_add = 0xe7fe;
constexpr char16_t person_pin = 0xe55a;
constexpr char16_t receipt = 0xe8b0;
constexpr char16_t refresh = 0xe5d5;
constexpr char16_t restaurant_menu = 0xe561;
constexpr char16_t send = 0xe163;
constexpr char16_t settings = 0xe8b8;
constexpr char16_t supervised_user_circle = 0xe939;
constexpr char16_t workspaces = 0xe1a0;
}  // namespace mi

// Registers the icon typeface with the font database: the application's own cut of it, then the
// system's whole font. Done at first use; start-up does it before the font database is first read,
// since each font added later makes the database read the system's fonts again.
void registerIconFont();
// The icon typeface at `pixelSize`.
QFont materialIconFont(int pixelSize);
// True when the typeface was found.
bool materialIconsAvailable();
// Draws `glyph` centred in `box`, sized to the box's smaller side.
void paintMaterialIcon(QPainter &painter, char16_t glyph, const QRectF &box, const QColor &color);
QPixmap materialIconPixmap(char16_t glyph, int size, const QColor &color, qreal devicePixelRatio = 0);

// A label that shows one symbol at a fixed size.
class MaterialIconLabel : public QLabel {
    Q_OBJECT
public:
    MaterialIconLabel(char16_t glyph, int size, const QColor &color, QWidget *parent = nullptr);
    char16_t glyph() const { return m_glyph; }

private:
    char16_t m_glyph;
};

// A rounded square tile holding one symbol (the counter cards' and drawer entries' badges).
class IconTile : public QWidget {
    Q_OBJECT
public:
    IconTile(char16_t glyph, const QColor &background, const QColor &iconColor, int side, int iconSize, qreal radius,
             QWidget *parent = nullptr);
    char16_t glyph() const { return m_glyph; }
    QSize sizeHint() const override { return {m_side, m_side}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char16_t m_glyph;
    QColor m_background;
    QColor m_iconColor;
    int m_side;
    int m_iconSize;
    qreal m_radius;
};

}  // namespace zestiva
