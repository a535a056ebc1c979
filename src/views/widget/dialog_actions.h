#pragma once
// The Cancel / OK pair of the choice dialogs, one look everywhere: a red Cancel with a cross and a
// green OK with a check mark, rounded, at least 110 x 40, centred side by side.

#include "consts/icons.h"

#include <QColor>
#include <QMargins>
#include <QString>
#include <functional>

class QBoxLayout;
class QWidget;

namespace zestiva {

class FilledButton;

// One button of the pair (`key` is translated).
FilledButton *dialogActionButton(const QString &objectName, const QString &key, const QColor &fill, Icon icon);
FilledButton *dialogCancelButton(const QString &objectName);
// OK is the button Enter presses.
FilledButton *dialogOkButton(const QString &objectName);
// Cancel (closes `dialog`) and OK (runs `ok`) centred in a row added to `into`; the buttons are
// named `prefix` + "Cancel" and `prefix` + "Ok". Gives the OK button.
FilledButton *addCancelOkRow(QBoxLayout *into, QWidget *dialog, const QString &prefix, std::function<void()> ok,
                             const QMargins &margins = {});

}  // namespace zestiva
