#pragma once
// The dashboard's controller: the account's settings, the template pictures, the month summary,
// the counters and the events of a chosen day.

#include "platform/registry.h"
#include "platform/rx.h"

namespace zestiva {

class Dashboardcontroller : public Controller {
    Q_OBJECT
public:
    Dashboardcontroller();
};

}  // namespace zestiva
