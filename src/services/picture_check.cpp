/*
 * Settles whether a picture can be had: a local file is looked up on disk at once, while a web
 * address is asked with one HEAD request under a single timer. checkPicture does the work and
 * gives back either the address or the words for what went wrong; checkedPicture passes on the
 * address alone. The address test, the request and the time limit also serve the picture download,
 * so a change to them alters both.
 */
#include "services/picture_check.h"

#include "platform/settings.h"
#include "services/dio_client.h"

#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <QCoroNetworkReply>
#include <memory>

namespace zestiva {

int pictureTimeoutMs() { return Settings::pictureTimeoutMs(); }

bool isWebPictureAddress(const QUrl &address) {
    const QString scheme = address.scheme().toLower();
    return address.isValid() && !address.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QNetworkRequest pictureRequest(const QUrl &address) {
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    return request;
}

// The address is taken by value because the coroutine still needs it after waiting for the reply.
QCoro::Task<PictureCheck> checkPicture(QString url) {
    if (url.startsWith(QLatin1String("file://"))) {
        const QUrl address(url);
        const QString path = address.isValid() ? address.toLocalFile() : QString();
        // A directory is refused as well as a missing path.
        if (!path.isEmpty() && QFileInfo(path).isFile())
            co_return PictureCheck{url, {}};
        co_return PictureCheck{std::nullopt, QStringLiteral("no such file")};
    }
    const QUrl address(url);
    if (!isWebPictureAddress(address))
        co_return PictureCheck{std::nullopt, url.trimmed().isEmpty() ? QStringLiteral("no address")
                                                                     : QStringLiteral("not an http or https address")};
    QNetworkReply *reply = sendWithoutBody(PlainHttp::network(), pictureRequest(address), "HEAD");
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> guard(reply, [](QNetworkReply *r) { r->deleteLater(); });
    // The whole check, not each read, is bounded: a host that trickles bytes is cut off too.
    QTimer clock;
    clock.setSingleShot(true);
    bool late = false;
    // The abort finishes the reply, which resumes the wait below; `late` records that the clock
    // caused it.
    QObject::connect(&clock, &QTimer::timeout, reply, [reply, &late] {
        late = true;
        reply->abort();
    });
    clock.start(pictureTimeoutMs());
    if (!reply->isFinished())
        co_await reply;
    clock.stop();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() == 200 && reply->error() == QNetworkReply::NoError)
        co_return PictureCheck{url, {}};
    // Asked before the status, since a reply cut off after its headers may already carry one.
    if (late)
        co_return PictureCheck{std::nullopt, QStringLiteral("no answer within %1 ms").arg(pictureTimeoutMs())};
    if (status.isValid())
        co_return PictureCheck{std::nullopt, QStringLiteral("the service answered with status %1").arg(status.toInt())};
    co_return PictureCheck{std::nullopt, reply->errorString()};
}

QCoro::Task<std::optional<QString>> checkedPicture(QString url) {
    co_return (co_await checkPicture(std::move(url))).url;
}

}  // namespace zestiva
