#pragma once
// The application-wide busy flag. show() and hide() return at once and take effect after the
// frame in progress (queued, in call order); there is no count of open requests.

#include "platform/registry.h"
#include "platform/rx.h"

namespace zestiva {

class GlobalLoader : public Controller {
    Q_OBJECT
public:
    Rx<bool> isLoading{false};
    bool outlivesSignIn() const override { return true; }

    void show();
    void hide();
};

// The main file's handle on the registered busy flag (registered at start).
GlobalLoader &loader();

}  // namespace zestiva
