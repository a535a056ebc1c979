#pragma once
// What the ask-first memory of writes holds, seen from a test: whether a write, as the service
// received it, is remembered with an unknown outcome (its next send asks first).

#include "services/read_back.h"
#include "services/request_support.h"
#include "support/fake_service.h"

#include <QJsonObject>

namespace zestiva::test {

// True when the write `operation` that sent `sent` is remembered: sending that record again
// would ask first. A form's fields (or a multipart form's text parts) stand for its body.
inline bool asksBeforeSendingAgain(const QString &operation, const RecordedRequest &sent) {
    QJsonObject body = sent.json;
    if (body.isEmpty())
        for (auto it = sent.form.cbegin(); it != sent.form.cend(); ++it)
            body.insert(it.key(), it.value());
    return WriteOutcome::instance().remembered(readback::recordKey(operation, body));
}

}  // namespace zestiva::test
