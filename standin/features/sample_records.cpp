/*
 * Picks the author of sample rows as the lowest user id with the admin role; MIN over no rows
 * yields NULL.
 */
#include "features/sample_records.h"

#include "store.h"

namespace standin {

QVariant sampleAuthor(Store &store) {
    return store.scalar(QStringLiteral("SELECT MIN(id) FROM users WHERE role = 'admin'"));
}

}  // namespace standin
