#pragma once
// Parts of the master forms: a name field with the fill button (from the English name,
// through the generative-language service) and its state beside it, the enable row, SUBMIT and
// the head of a wide form.

#include "platform/rx.h"
#include "views/widget/on_off_switch.h"

#include <QCoroTask>
#include <QString>
#include <functional>
#include <memory>

class QFrame;
class QHBoxLayout;

class QWidget;

namespace zestiva {

// Words are translated (hindi, other); names are transliterated (hindiName, otherName).
enum class FillKind { hindi, other, hindiName, otherName };

// The label table's `key` in the account's third language ("Other" when none is stored): the
// hint and label of a third-language name.
QString thirdNameText(const char *key);

// A name field; with a fill kind it has the fill button and its clear glyph, and shows the
// fill's progress or failure under the field.
QWidget *masterNameField(TextController &field, TextController *english, FillKind kind, bool fill, const QString &hint,
                         const QString &label, const QString &objectName);
// "<title> Yes|No" and a switch bound to `flag`.
QWidget *enableRow(Rx<bool> &flag, const QString &titleKey, const QString &objectName);
// The on/off switch showing `on`, named `objectName`; a tap flips it and emits clicked(bool).
OnOffSwitch *rowSwitch(bool on, const QString &objectName, QWidget *parent);
// SUBMIT under a master's form: the controller's test of the form first (its notice when it
// fails), then the write `submit`; disabled while the chosen record loads.
QWidget *masterSubmitButton(const std::shared_ptr<class MasterController> &ctrl,
                            std::function<QCoro::Task<bool>()> submit, QWidget *parent);

// The white card of a wide form, named `objectName`, with its column of parts.
QFrame *masterFormCard(const QString &objectName, QWidget *parent = nullptr);
// A text and the switch bound to `flag`, named "enableText" and "enableSwitch": the text says
// `text(flag)`, a tap on the switch calls `set` with the wanted state.
QWidget *masterSwitchRow(Rx<bool> &flag, std::function<QString(bool)> text, std::function<void(bool)> set,
                         QWidget *parent);
// The head of a wide form: "Add ..." or "Update ..." as the controller's mode says, and the blue
// "+" that starts a new record.
QHBoxLayout *masterFormHead(const std::shared_ptr<MasterController> &ctrl, const QString &addTitle,
                            const QString &updateTitle, const QString &addName, const QString &addTooltip,
                            std::function<void()> pressed, QWidget *parent);

}  // namespace zestiva
