/*
 * Measures the top-level window, not the widget given; null counts as wide.
 */
#include "views/widget/responsive_widget.h"

#include <QWidget>

namespace zestiva {

bool ResponsiveWidget::isSmallScreen(const QWidget *context) {
    if (!context)
        return false;
    return isSmallScreenWidth(context->window()->width());
}

}  // namespace zestiva
