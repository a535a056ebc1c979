/*
 * Builds a fixed-height spacer widget that mouse events pass through, so the gap itself takes no
 * clicks.
 */
#include "views/widget/widget_utils.h"

#include <QWidget>

namespace zestiva {

QWidget *WidgetUtils::verticalBox(int height, QWidget *parent) {
    auto *box = new QWidget(parent);
    box->setFixedHeight(height);
    box->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    return box;
}

}  // namespace zestiva
