#pragma once
// The shared controller of customers and their events. Its state and operations grow with the
// customer screens; the application root registers it for creation at first lookup.

#include "platform/registry.h"
#include "platform/rx.h"

namespace zestiva {

class CustomerController : public Controller {
    Q_OBJECT
public:
    CustomerController();

    Rx<bool> hasMore{true};
    Rx<bool> isSubmitting{false};
};

}  // namespace zestiva
