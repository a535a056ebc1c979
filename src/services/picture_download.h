#pragma once
// The one download of a picture a screen shows. The address must be http or https with a host; the
// answer follows no redirect to a less safe scheme, may not exceed the installation's answer limit
// ("maxAnswerBytes") and must be complete within "pictureTimeoutMs" (the limit the documents'
// picture check uses), else the picture cannot be had. The download belongs to the object that
// asked: deleting it first aborts the download, and nothing is called back.

#include <QByteArray>
#include <QUrl>
#include <functional>

class QObject;

namespace zestiva {

// Fetches the picture at `address` for `owner`, then calls `done` once, from the event loop (never
// from inside this call), with the picture's bytes, or with no bytes when the picture cannot be
// had (another scheme, no host, an error or error status, too large, too slow).
void downloadPicture(const QUrl &address, QObject *owner, std::function<void(const QByteArray &)> done);

}  // namespace zestiva
