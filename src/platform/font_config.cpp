#include "platform/font_config.h"

#include <fontconfig/fontconfig.h>
#include <future>
#include <system_error>

namespace zestiva {

namespace {

std::future<void> &pendingLoad() {
    static std::future<void> load;
    return load;
}

}  // namespace

void startFontConfigLoad() {
    if (pendingLoad().valid())
        return;
    try {
        pendingLoad() = std::async(std::launch::async, [] { FcInit(); });
    } catch (const std::system_error &) {
        // No thread to spare: the toolkit reads the configuration itself when first asked.
    }
}

void awaitFontConfigLoad() {
    if (pendingLoad().valid())
        pendingLoad().get();
}

}  // namespace zestiva
