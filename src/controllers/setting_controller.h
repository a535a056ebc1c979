#pragma once
// The controller of the settings page (the account's default labour agency for each labour
// kind). Its fields and the load arrive with the settings page.

#include "platform/registry.h"

#include <QCoroTask>

namespace zestiva {

class settingcontroller : public Controller {
    Q_OBJECT
public:
    settingcontroller() = default;

    // Loads the account's settings; the drawer's SETTING entry starts it again on each opening.
    QCoro::Task<> getallcaterersettings() { co_return; }
};

}  // namespace zestiva
