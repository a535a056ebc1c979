/*
 * Creates the shared sender on first use and never deletes it.
 */
#include "platform/record_changes.h"

namespace zestiva {

RecordChanges &RecordChanges::instance() {
    static RecordChanges *changes = new RecordChanges();
    return *changes;
}

}  // namespace zestiva
