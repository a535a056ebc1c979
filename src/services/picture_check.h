#pragma once
// The one check every document makes of a picture it is about to show: the address back when the
// picture can be had, else nothing. A file:// address must name an existing file; an http(s)
// address must have a host and answer a bare HEAD (no token, no redirect to a less safe scheme)
// with 200 within the installation's "pictureTimeoutMs" (15 s when unset). Never throws; a picture
// host that stalls costs the document at most that long.

#include <QCoroTask>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>
#include <optional>

namespace zestiva {

QCoro::Task<std::optional<QString>> checkedPicture(QString url);

// The same check, and what went wrong when the picture cannot be had.
struct PictureCheck {
    std::optional<QString> url;
    QString problem;
};
QCoro::Task<PictureCheck> checkPicture(QString url);

// The installation's "pictureTimeoutMs", 15 s when unset or not a positive number.
int pictureTimeoutMs();

// Whether a picture may be fetched from `address`: http or https, with a host.
bool isWebPictureAddress(const QUrl &address);
// The request for a picture at `address`: no token, no redirect to a less safe scheme.
QNetworkRequest pictureRequest(const QUrl &address);

}  // namespace zestiva
