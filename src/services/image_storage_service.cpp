#include "services/image_storage_service.h"

#include "services/api_service.h"
#include "services/request_support.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <stdexcept>

namespace zestiva {

ImageStorageService &ImageStorageService::instance() {
    static ImageStorageService service;
    return service;
}

QString ImageStorageService::imageStoragePath() {
    const QString path = templatePictureFolder();
    if (!QDir().mkpath(path))
        throw std::runtime_error("cannot create the picture folder " + path.toStdString());
    return path;
}

QString ImageStorageService::defaultImage() {
    return ApiService::imagebaseurl + QStringLiteral("images/quorvel/menu/middle.jpg");
}

QCoro::Task<QString> ImageStorageService::getImage(QString name) { co_return co_await _loadImage(std::move(name)); }

QCoro::Task<QString> ImageStorageService::_loadImage(QString name) {
    const QString path = imageStoragePath() + QLatin1Char('/') + name;
    const QFileInfo file(path);
    if (!name.isEmpty() && file.exists() && file.isFile())
        co_return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    co_return defaultImage();
}

}  // namespace zestiva
