#pragma once
// The controller of the user page (user accounts with their roles). Its list and form arrive
// with the user page.

#include "platform/registry.h"

namespace zestiva {

class Usercontroller : public Controller {
    Q_OBJECT
public:
    Usercontroller() = default;
};

}  // namespace zestiva
