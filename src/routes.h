#pragma once
// The screen factories behind the route names of controllers/route_names.h, and the interface's
// services that code below the screens reaches through the data library's hooks.

namespace zestiva {

// Registers the named routes with the Navigator, shows notices through the notice area and the
// dialogs, and installs the desktop's file dialogs and the PDF file writer. Running it again
// changes nothing.
void registerRoutes();

}  // namespace zestiva
