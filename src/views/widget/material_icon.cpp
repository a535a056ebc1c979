#include "views/widget/material_icon.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

namespace zestiva {

namespace {

const QString kFamily = QStringLiteral("Material Icons");

// The symbols the application draws, cut from the Material Icons font (scripts/make_icon_font.py):
// a few kilobytes, where the system's copy of the whole font may be one that must be decompressed
// first (WOFF2). The system's font stands behind it should the cut not be read; tst_icon_font
// checks that the cut holds every symbol the sources name.
const QString kBundled = QStringLiteral(":/assets/fonts/icons.ttf");

QStringList registeredFamilies() {
    static const QStringList families = [] {
        QStringList out = QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(kBundled));
        if (!out.isEmpty())
            return out << kFamily;
        if (QFontDatabase::families().contains(kFamily))
            return QStringList{kFamily};
        return QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(
            QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf")));
    }();
    return families;
}

}  // namespace

void registerIconFont() { registeredFamilies(); }

bool materialIconsAvailable() { return !registeredFamilies().isEmpty(); }

QFont materialIconFont(int pixelSize) {
    QFont f;
    f.setFamilies(registeredFamilies().isEmpty() ? QStringList{kFamily} : registeredFamilies());
    f.setPixelSize(pixelSize);
    // Each symbol comes from the first family found, never from a fallback face: looking up
    // fallbacks costs the first icon of a run a sort of every font of the system.
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoFontMerging));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void paintMaterialIcon(QPainter &painter, char16_t glyph, const QRectF &box, const QColor &color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const int size = qMax(1, int(qMin(box.width(), box.height())));
    painter.setFont(materialIconFont(size));
    painter.setPen(color);
    painter.drawText(box, Qt::AlignCenter, QString(QChar(glyph)));
    painter.restore();
}

QPixmap materialIconPixmap(char16_t glyph, int size, const QColor &color, qreal devicePixelRatio) {
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : qGuiApp->devicePixelRatio();
    // Every card of a list draws the same few symbols: each is drawn once and shared (a caller
    // that paints on its copy gets a copy of its own).
    // The key holds each value as one or more 16-bit units, made without any number formatting:
    // a card of a list looks up several symbols when it is made.
    const quint64 rgba = color.rgba64();
    const char16_t units[] = {glyph,
                              char16_t(qBound(0, size, 0xFFFF)),
                              char16_t(rgba),
                              char16_t(rgba >> 16),
                              char16_t(rgba >> 32),
                              char16_t(rgba >> 48),
                              char16_t(qBound(0, qRound(dpr * 100), 0xFFFF))};
    QString key;
    key.reserve(13 + qsizetype(std::size(units)));
    key.append(QLatin1String("materialIcon:")).append(QStringView(units, qsizetype(std::size(units))));
    QPixmap pm;
    if (QPixmapCache::find(key, &pm))
        return pm;
    pm = QPixmap(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        paintMaterialIcon(p, glyph, QRectF(0, 0, size, size), color);
    }
    QPixmapCache::insert(key, pm);
    return pm;
}

MaterialIconLabel::MaterialIconLabel(char16_t glyph, int size, const QColor &color, QWidget *parent)
    : QLabel(parent), m_glyph(glyph) {
    setPixmap(materialIconPixmap(glyph, size, color, devicePixelRatioF()));
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

IconTile::IconTile(char16_t glyph, const QColor &background, const QColor &iconColor, int side, int iconSize,
                   qreal radius, QWidget *parent)
    : QWidget(parent),
      m_glyph(glyph),
      m_background(background),
      m_iconColor(iconColor),
      m_side(side),
      m_iconSize(iconSize),
      m_radius(radius) {
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IconTile::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    p.fillPath(path, m_background);
    const qreal off = (m_side - m_iconSize) / 2.0;
    paintMaterialIcon(p, m_glyph, QRectF(off, off, m_iconSize, m_iconSize), m_iconColor);
}

}  // namespace zestiva
