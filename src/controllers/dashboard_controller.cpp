#include "controllers/dashboard_controller.h"

namespace zestiva {

Dashboardcontroller::Dashboardcontroller() = default;

}  // namespace zestiva
