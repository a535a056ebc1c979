#pragma once
// The drop-down fields of the forms: a white box with a thin line and rounded corners, the
// field's own arrow at its end, and an open list that shows its entries dark on white and the
// highlighted one in white on the accent colour (a style sheet on the box alone would paint
// the highlighted entry white on white).

#include <QColor>

class QComboBox;
class QWidget;

namespace zestiva {

struct FieldComboLook {
    QColor line;
    int minimumHeight = 44;
    int sidePadding = 12;  // between the line and the text
    int sideMargin = 0;  // outside the line (room the text fields keep for their shadow)
};

QComboBox *fieldComboBox(const QString &objectName, const FieldComboLook &look, QWidget *parent);

}  // namespace zestiva
