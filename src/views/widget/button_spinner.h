#pragma once
// A button's label that turns into a small white spinner while its action runs.

#include "platform/rx.h"

#include <QString>

class QAbstractButton;

namespace zestiva {

class SmallSpinner;

// While `busy` is set, `button` shows a small white spinner (named "<button>Spinner") in place
// of its label `label`, kept in the button's middle when it is resized.
SmallSpinner *spinWhile(QAbstractButton *button, const Rx<bool> &busy, const QString &label);

}  // namespace zestiva
