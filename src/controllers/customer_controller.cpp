#include "controllers/customer_controller.h"

namespace zestiva {

CustomerController::CustomerController() = default;

}  // namespace zestiva
