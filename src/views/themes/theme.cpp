/*
 * Sets the look of the whole application: a style, a light palette and the interface font.
 * AppStyle wraps Fusion and replaces only the scroll bars and the placing of single-line Indic
 * text; other requests pass through to the wrapped style. Its scroll bar geometry comes from
 * subControlRect(), which the painting also uses, so the drawn handle and the one the mouse meets
 * agree. applyAppTheme() puts the parts in place once, fonts first.
 */
#include "views/themes/theme.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "platform/font_config.h"
#include "views/widget/text_centre.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <algorithm>

namespace zestiva {

namespace {

// The toolkit's style with scroll bars of the theme: a thin grey handle on a light track, no
// arrow buttons. The style's own handle is white with a pale outline, which vanishes on the
// white cards and pages.
class AppStyle : public QProxyStyle {
public:
    // QProxyStyle takes ownership of the Fusion style made here.
    AppStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    // Bars are 10 thick and a handle is normally at least 28 long, so it can still be grabbed in a
    // very long page.
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override {
        if (metric == PM_ScrollBarExtent)
            return 10;
        if (metric == PM_ScrollBarSliderMin)
            return 28;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    // Works along the bar's length, whichever way it lies. The groove is the full rectangle
    // because there are no arrow buttons to leave room for.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                         const QWidget *widget) const override {
        const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
        if (control != CC_ScrollBar || !bar)
            return QProxyStyle::subControlRect(control, option, sub, widget);
        const bool across = bar->orientation == Qt::Horizontal;
        const QRect r = bar->rect;
        const int length = across ? r.width() : r.height();
        // Widened to 64 bits, since the difference of two int limits, or the product below, can
        // exceed an int.
        const qint64 range = qint64(bar->maximum) - bar->minimum;
        int handle = length;
        if (range > 0) {
            // The handle's share of the track is the visible share of the content. With length
            // 200, range 300 and page step 100 it is 200 * 100 / 400 = 50. With range 9900 it
            // would be 2 and is raised to 28. On a track of only 20 the lower limit drops to 20,
            // as std::clamp needs a lower bound no greater than the upper.
            handle = int(qint64(length) * bar->pageStep / (range + bar->pageStep));
            handle =
                std::clamp(handle, std::min(length, proxy()->pixelMetric(PM_ScrollBarSliderMin, bar, widget)), length);
        }
        // The handle travels over length - handle. In the first example position 150 of 300 gives
        // 75 of 150, so the parts before, on and after the handle cover 0 to 75, 75 to 125 and 125
        // to 200 without gap or overlap.
        const int start =
            sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition, length - handle, bar->upsideDown);
        const auto part = [&](int from, int size) {
            return across ? QRect(r.left() + from, r.top(), size, r.height())
                          : QRect(r.left(), r.top() + from, r.width(), size);
        };
        switch (sub) {
        case SC_ScrollBarSubLine:
        case SC_ScrollBarAddLine:
            // An empty rectangle leaves the arrow buttons nothing to draw and nothing to click.
            return QRect();
        case SC_ScrollBarGroove:
            return r;
        case SC_ScrollBarSlider:
            return part(start, handle);
        case SC_ScrollBarSubPage:
            return part(0, start);
        case SC_ScrollBarAddPage:
            return part(start + handle, length - start - handle);
        default:
            return QProxyStyle::subControlRect(control, option, sub, widget);
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override {
        const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
        if (control != CC_ScrollBar || !bar) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->fillRect(bar->rect, QColor::fromRgba(0xFFF1F2F4));
        // With nothing to scroll only the track is painted.
        if (bar->maximum > bar->minimum) {
            // The handle darkens only when it is itself the active part; hovering over the bare
            // track does not change it.
            const bool active =
                (bar->activeSubControls & SC_ScrollBarSlider) && (bar->state & (State_MouseOver | State_Sunken));
            // The inset of 2 on each side leaves a 10 thick bar with a handle 6 thick, and the
            // radius of 3 makes its ends half circles.
            const QRectF handle =
                QRectF(subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget)).adjusted(2, 2, -2, -2);
            const qreal radius = std::min(handle.width(), handle.height()) / 2;
            painter->setPen(Qt::NoPen);
            painter->setBrush(active ? QColor::fromRgba(0xFF8A8F98) : QColor::fromRgba(0xFFB4B9C2));
            painter->drawRoundedRect(handle, radius, radius);
        }
        painter->restore();
    }

    // One line of Gujarati or Devanagari in a control of the toolkit (a push button, a check box,
    // a tab) is centred by the outline of its glyphs, as the application's own buttons centre it:
    // placed by the interface face's line it sits visibly high.
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &pal, bool enabled,
                      const QString &text, QPalette::ColorRole textRole) const override {
        // Text that wraps, has several lines or contains an ampersand stays with the wrapped
        // style, which handles line layout and the underlined shortcut letter; this path draws one
        // plain line.
        if ((flags & Qt::AlignVCenter) == 0 || (flags & Qt::TextWordWrap) != 0 || text.contains(QLatin1Char('\n')) ||
            text.contains(QLatin1Char('&')) || !hasIndicScript(text)) {
            QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
            return;
        }
        painter->save();
        if (textRole != QPalette::NoRole)
            painter->setPen(QPen(pal.brush(textRole), painter->pen().widthF()));
        const QFont font = painter->font();
        const qreal width = QFontMetricsF(font).horizontalAdvance(text);
        // visualAlignment() turns leading and trailing alignment into real left and right for the
        // layout direction, so right-to-left layouts need no case of their own below.
        const int horizontal =
            int(QStyle::visualAlignment(painter->layoutDirection(), Qt::Alignment(flags)) & Qt::AlignHorizontal_Mask);
        qreal x = rect.left();
        // In a rectangle starting at 10 and 100 wide, text 60 wide starts at 30 when centred and
        // at 50 when right-aligned. The + 1 is there because QRect::right() is the last pixel
        // inside, here 109, and not the edge.
        if (horizontal & Qt::AlignHCenter)
            x = rect.left() + (rect.width() - width) / 2;
        else if (horizontal & Qt::AlignRight)
            x = rect.right() + 1 - width;
        // Text wider than the control would otherwise run over its neighbours. Intersecting keeps
        // any clip the caller has already set.
        painter->setClipRect(rect, Qt::IntersectClip);
        painter->drawText(QPointF(x, centredBaseline(font, text, QRectF(rect))), text);
        painter->restore();
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override {
        // A press on the track moves the handle there.
        if (hint == SH_ScrollBar_LeftClickAbsolutePosition)
            return true;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

QPalette lightPalette() {
    // The values are in alpha, red, green, blue order: 0xDD is black at about 87 percent, and the
    // 0x61 used for disabled text about 38 percent, so both take on some of the surface beneath.
    const QColor text = QColor::fromRgba(0xDD000000);
    QPalette pal;
    // Active and inactive windows get the same colours, so nothing changes its look when a window
    // loses focus.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Window, QColor::fromRgba(0xFFFAFAFA));
        pal.setColor(group, QPalette::WindowText, text);
        pal.setColor(group, QPalette::Base, Qt::white);
        pal.setColor(group, QPalette::AlternateBase, QColor::fromRgba(0xFFF5F5F5));
        pal.setColor(group, QPalette::Text, text);
        pal.setColor(group, QPalette::Button, Qt::white);
        pal.setColor(group, QPalette::ButtonText, text);
        pal.setColor(group, QPalette::BrightText, Qt::white);
        pal.setColor(group, QPalette::Highlight, palette::primary);
        pal.setColor(group, QPalette::HighlightedText, Qt::white);
        pal.setColor(group, QPalette::Link, palette::primary);
        pal.setColor(group, QPalette::PlaceholderText, palette::hint);
        pal.setColor(group, QPalette::ToolTipBase, QColor::fromRgba(0xE6616161));
        pal.setColor(group, QPalette::ToolTipText, Qt::white);
        pal.setColor(group, QPalette::Light, Qt::white);
        pal.setColor(group, QPalette::Midlight, QColor::fromRgba(0xFFEEEEEE));
        pal.setColor(group, QPalette::Mid, QColor::fromRgba(0xFFBDBDBD));
        pal.setColor(group, QPalette::Dark, QColor::fromRgba(0xFF9E9E9E));
        pal.setColor(group, QPalette::Shadow, QColor::fromRgba(0xFF757575));
    }
    const QColor disabled = QColor::fromRgba(0x61000000);
    // Roles not set for the disabled group keep what a default QPalette holds.
    pal.setColor(QPalette::Disabled, QPalette::Window, QColor::fromRgba(0xFFFAFAFA));
    pal.setColor(QPalette::Disabled, QPalette::Base, QColor::fromRgba(0xFFF5F5F5));
    pal.setColor(QPalette::Disabled, QPalette::Button, QColor::fromRgba(0xFFF5F5F5));
    pal.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
    pal.setColor(QPalette::Disabled, QPalette::Text, disabled);
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
    pal.setColor(QPalette::Disabled, QPalette::Highlight, QColor::fromRgba(0xFF90CAF9));
    return pal;
}

// Later calls return at once. The font configuration is awaited before the fonts are loaded, and
// the fonts are loaded before interfaceFont() is asked for one. QApplication takes ownership of
// the style, and the palette is set after it so that the theme's colours have the last word.
void applyAppTheme() {
    static bool applied = false;
    if (applied)
        return;
    applied = true;
    awaitFontConfigLoad();
    loadAppFonts();
    QApplication::setStyle(new AppStyle);
    QApplication::setPalette(lightPalette());
    QApplication::setFont(interfaceFont(14));
}

}  // namespace zestiva
