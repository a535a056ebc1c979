/*
 * Gives the application its light look: fonts, the Fusion style, a palette and a base font.
 * applyAppTheme does this once per process and takes its colours from lightPalette. It needs a
 * living QApplication, because the font database is used on the way.
 */
#include "consts/theme.h"

#include "consts/color.h"
#include "consts/decoration.h"

#include <QApplication>
#include <QStyleFactory>

namespace zestiva {

QPalette lightPalette() {
    // fromRgba keeps the alpha byte, which the plain QColor(QRgb) constructor would drop; 0xDD is
    // about 87 % opacity.
    const QColor text = QColor::fromRgba(0xDD000000);
    QPalette pal;
    // Active and Inactive get the same colours, so a window does not change its look when it loses
    // focus.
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
    // The disabled group sets fewer roles; the rest stay as the default-constructed palette has
    // them.
    const QColor disabled = QColor::fromRgba(0x61000000);
    pal.setColor(QPalette::Disabled, QPalette::Window, QColor::fromRgba(0xFFFAFAFA));
    pal.setColor(QPalette::Disabled, QPalette::Base, QColor::fromRgba(0xFFF5F5F5));
    pal.setColor(QPalette::Disabled, QPalette::Button, QColor::fromRgba(0xFFF5F5F5));
    pal.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
    pal.setColor(QPalette::Disabled, QPalette::Text, disabled);
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
    pal.setColor(QPalette::Disabled, QPalette::Highlight, QColor::fromRgba(0xFF90CAF9));
    return pal;
}

QColor themeCursorColor() { return palette::cursor; }

void applyAppTheme() {
    static bool applied = false;
    if (applied)
        return;
    // The fonts are loaded before setFont below, so its families can be found. The result is not
    // looked at: a missing face does not stop the theme.
    applied = true;
    loadAppFonts();
    // create returns null for an unknown style, and the current style then stays. QApplication
    // takes ownership of the new one.
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    // Set after the style, since changing the style can reset the application palette.
    QApplication::setPalette(lightPalette());
    QApplication::setFont(interfaceFont(14));
}

}  // namespace zestiva
