#include "consts/decoration.h"

#include "consts/color.h"

#include <QDir>
#include <QFontDatabase>
#include <QPalette>
#include <QWidget>
#include <cmath>

namespace zestiva {

namespace {

// Where the typefaces are installed (Debian's fonts-quicksand and fonts-noto-core); the
// application's own font folder is looked at first.
QStringList fontFolders() {
    QStringList dirs;
    const QString own = qEnvironmentVariable("ZESTIVA_FONT_DIR");
    if (!own.isEmpty())
        dirs << own;
    dirs << QStringLiteral("/usr/share/fonts/truetype/quicksand") << QStringLiteral("/usr/share/fonts/truetype/noto");
    return dirs;
}

const QStringList kFaceFiles = {
    QStringLiteral("Quicksand-Regular.ttf"),       QStringLiteral("Quicksand-Medium.ttf"),
    QStringLiteral("Quicksand-Bold.ttf"),          QStringLiteral("NotoSansGujarati-Regular.ttf"),
    QStringLiteral("NotoSansGujarati-Bold.ttf"),   QStringLiteral("NotoSansDevanagari-Regular.ttf"),
    QStringLiteral("NotoSansDevanagari-Bold.ttf"),
};

}  // namespace

QStringList fonts::indicFallbacks() {
    return {QStringLiteral("Noto Sans Gujarati"), QStringLiteral("Noto Sans Devanagari")};
}

void TextStyle::applyTo(QWidget *widget) const {
    widget->setFont(font);
    if (color) {
        QPalette pal = widget->palette();
        pal.setColor(QPalette::WindowText, *color);
        pal.setColor(QPalette::Text, *color);
        pal.setColor(QPalette::ButtonText, *color);
        widget->setPalette(pal);
    }
}

QString TextStyle::css() const {
    QStringList families = font.families();
    for (QString &f : families)
        f = QStringLiteral("\"%1\"").arg(f);
    QString out = QStringLiteral("font-family: %1; font-size: %2px; font-weight: %3;")
                      .arg(families.join(QStringLiteral(", ")))
                      .arg(font.pixelSize())
                      .arg(int(font.weight()));
    if (color)
        out += QStringLiteral(" color: %1;").arg(color->name(QColor::HexArgb));
    return out;
}

namespace {

// The installed faces behind a style family, best first. The Debian files carry Medium as a
// family of its own and SemiBold as the bold face of "Quicksand".
QStringList installedFamilies(const QString &family) {
    if (family == fonts::medium)
        return {QStringLiteral("Quicksand Medium"), QStringLiteral("Quicksand")};
    if (family == fonts::semiBold || family == fonts::regular)
        return {QStringLiteral("Quicksand")};
    return {family};
}

}  // namespace

QFont styleFont(const QString &family, int weight, qreal size) {
    QFont f;
    f.setFamilies(installedFamilies(family) + fonts::indicFallbacks());
    f.setPixelSize(std::max(1, int(std::lround(size))));
    f.setWeight(weight < 0 ? QFont::Normal : QFont::Weight(weight));
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

TextStyle mediumTextStyle(qreal size, std::optional<QColor> color) {
    return {styleFont(fonts::medium, QFont::Medium, size), color, std::nullopt};
}

TextStyle boldTextStyle(qreal size, std::optional<QColor> color) {
    return {styleFont(fonts::semiBold, QFont::DemiBold, size), color, std::nullopt};
}

TextStyle normalTextStyle(qreal size, std::optional<QColor> color, std::optional<Qt::TextElideMode> overflow) {
    return {styleFont(fonts::regular, -1, size), color, overflow};
}

TextStyle modernTextStyle() { return {styleFont(fonts::semiBold, QFont::Black, 15), color::Submit, std::nullopt}; }

bool loadAppFonts() {
    static bool done = false;
    static bool complete = false;
    if (done)
        return complete;
    done = true;
    // Debian's font packages make the faces known to the system already: reading the files
    // again costs start-up time for nothing. They are added only when a family is missing.
    const QStringList known = QFontDatabase::families();
    const bool installed =
        known.contains(QStringLiteral("Quicksand")) && known.contains(QStringLiteral("Quicksand Medium")) &&
        known.contains(QStringLiteral("Noto Sans Gujarati")) && known.contains(QStringLiteral("Noto Sans Devanagari"));
    QStringList loaded;
    for (const QString &file : installed ? QStringList() : kFaceFiles) {
        for (const QString &dir : fontFolders()) {
            const QString path = QDir(dir).filePath(file);
            if (!QFile::exists(path))
                continue;
            if (QFontDatabase::addApplicationFont(path) >= 0) {
                loaded << file;
                break;
            }
        }
    }
    complete = installed || (loaded.contains(QStringLiteral("Quicksand-Regular.ttf")) &&
                             loaded.contains(QStringLiteral("Quicksand-Medium.ttf")) &&
                             loaded.contains(QStringLiteral("Quicksand-Bold.ttf")));
    // A font asked for by a style family's name alone (a style sheet, say) finds the same faces.
    for (const QLatin1String family : {fonts::medium, fonts::semiBold, fonts::regular})
        QFont::insertSubstitutions(family, installedFamilies(family) + fonts::indicFallbacks());
    return complete;
}

QFont interfaceFont(qreal size) { return styleFont(fonts::regular, -1, size); }

}  // namespace zestiva
