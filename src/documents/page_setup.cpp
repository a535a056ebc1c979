/*
 * Derives three views of one paper choice from the same two fields. Sizes are listed upright;
 * inches() and cssSize() apply the orientation, while printSize() ignores it. A new PaperSize
 * needs its own branch in each method, since printSize() and cssSize() fall back to A4.
 */
#include "documents/page_setup.h"

namespace zestiva {

QSizeF PageSetup::inches() const {
    QSizeF portrait;
    switch (size) {
    case PaperSize::A3:
        portrait = {11.7, 16.54};
        break;
    case PaperSize::A4:
        portrait = {8.27, 11.7};
        break;
    case PaperSize::A5:
        portrait = {5.83, 8.27};
        break;
    case PaperSize::Sheet12x18:
        portrait = {12, 18};
        break;
    }
    // Swaps width and height, so A4 landscape gives 11.7 by 8.27.
    return isLandscape() ? portrait.transposed() : portrait;
}

PrintSize PageSetup::printSize() const {
    switch (size) {
    case PaperSize::A3:
        return PrintSize::A3;
    case PaperSize::A4:
        return PrintSize::A4;
    case PaperSize::A5:
        return PrintSize::A5;
    case PaperSize::Sheet12x18:
        return PrintSize::A1218;
    }
    return PrintSize::A4;
}

QString PageSetup::cssSize() const {
    if (size == PaperSize::Sheet12x18)
        return isLandscape() ? QStringLiteral("18in 12in") : QStringLiteral("12in 18in");
    const QString name = size == PaperSize::A3   ? QStringLiteral("A3")
                         : size == PaperSize::A5 ? QStringLiteral("A5")
                                                 : QStringLiteral("A4");
    return isLandscape() ? name + QStringLiteral(" landscape") : name;
}

}  // namespace zestiva
