#pragma once
// The round "+" of a list page: a blue disc with a white plus. It sits in a row of its own at the
// page's foot, right-aligned, so it never covers a row of the list above it (a floating button
// would hide the row's icons and fold arrows), and being in a layout it shows again whenever
// the page is built anew (a change of interface language).

#include <QColor>
#include <QString>

class QBoxLayout;
class QToolButton;
class QWidget;

namespace zestiva {

QToolButton *roundAddButton(const QString &objectName, const QString &toolTip, QWidget *parent);
// The same `diameter` px wide, its "+" `glyphSize` px high on a `fill` disc.
QToolButton *roundAddButton(const QString &objectName, const QString &toolTip, QWidget *parent, int diameter,
                            int glyphSize, const QColor &fill);
// Adds the row that holds `button` to the end of `column`.
void addRoundButtonFoot(QBoxLayout *column, QToolButton *button);

}  // namespace zestiva
