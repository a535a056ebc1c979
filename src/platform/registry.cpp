/*
 * Keeps the registry's single map, built at the first call so registrations during static
 * initialisation find it ready.
 */
#include "platform/registry.h"

namespace zestiva {

std::map<std::type_index, Registry::Entry> &Registry::entries() {
    static std::map<std::type_index, Entry> map;
    return map;
}

}  // namespace zestiva
