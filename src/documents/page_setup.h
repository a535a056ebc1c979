#pragma once
// The paper of a printed document, in the three forms the two PDF paths and the document's own
// style sheet need: inches for the browser path, the print size of the compact path, and the
// CSS page size.

#include "services/html_to_pdf.h"

#include <QSizeF>
#include <QString>

namespace zestiva {

enum class PaperSize { A3, A4, A5, Sheet12x18 };
enum class PageOrientation { Portrait, Landscape };

struct PageSetup {
    PaperSize size = PaperSize::A4;
    PageOrientation orientation = PageOrientation::Portrait;

    static PageSetup a4() { return {}; }
    static PageSetup a4Landscape() { return {PaperSize::A4, PageOrientation::Landscape}; }
    // The 12 x 18 inch sheet of the menu cards.
    static PageSetup cardSheet() { return {PaperSize::Sheet12x18, PageOrientation::Portrait}; }

    bool isLandscape() const { return orientation == PageOrientation::Landscape; }
    // Width and height in inches as printed (landscape: the longer side across).
    QSizeF inches() const;
    // The print size of the compact path (which always prints portrait; a landscape page
    // reaches it through the document's @page rule).
    PrintSize printSize() const;
    // The value of the CSS "size" property: "A4", "A4 landscape", "12in 18in".
    QString cssSize() const;

    friend bool operator==(const PageSetup &, const PageSetup &) = default;
};

}  // namespace zestiva
