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

QCoro::Task<std::optional<QString>> checkedPicture(QString url) {
    if (url.startsWith(QLatin1String("file://"))) {
        const QUrl address(url);
        const QString path = address.isValid() ? address.toLocalFile() : QString();
        if (!path.isEmpty() && QFileInfo(path).isFile())
            co_return url;
        co_return std::nullopt;
    }
    const QUrl address(url);
    if (!isWebPictureAddress(address))
        co_return std::nullopt;
    QNetworkReply *reply = sendWithoutBody(PlainHttp::network(), pictureRequest(address), "HEAD");
    requestHandedOver();
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> guard(reply, [](QNetworkReply *r) { r->deleteLater(); });
    // The whole check, not each read, is bounded: a host that trickles bytes is cut off too.
    QTimer clock;
    clock.setSingleShot(true);
    QObject::connect(&clock, &QTimer::timeout, reply, &QNetworkReply::abort);
    clock.start(pictureTimeoutMs());
    if (!reply->isFinished())
        co_await reply;
    clock.stop();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() == 200 && reply->error() == QNetworkReply::NoError)
        co_return url;
    co_return std::nullopt;
}

}  // namespace zestiva
