#include "platform/font_config.h"

#include <fontconfig/fontconfig.h>
#include <future>

namespace zestiva {

namespace {

std::future<void> &pendingLoad() {
    static std::future<void> load;
    return load;
}

}  // namespace

void startFontConfigLoad() {
    if (!pendingLoad().valid())
        pendingLoad() = std::async(std::launch::async, [] { FcInit(); });
}

void awaitFontConfigLoad() {
    if (pendingLoad().valid())
        pendingLoad().get();
}

}  // namespace zestiva
