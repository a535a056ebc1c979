#include "platform/global_loader.h"

#include <QMetaObject>

namespace zestiva {

void GlobalLoader::show() {
    QMetaObject::invokeMethod(
        this, [this] { isLoading.set(true); }, Qt::QueuedConnection);
}

void GlobalLoader::hide() {
    QMetaObject::invokeMethod(
        this, [this] { isLoading.set(false); }, Qt::QueuedConnection);
}

GlobalLoader &loader() {
    // Registering yields the instance registered at start when there is one.
    return *Registry::put<GlobalLoader>();
}

}  // namespace zestiva
