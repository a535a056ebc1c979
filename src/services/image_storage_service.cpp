/*
 * Resolves a template picture's name to an address a document can use. _loadImage() tries the
 * local file, then a fetch from the given address, then the default picture, so a failed fetch
 * costs the document its picture but does not stop it. fetchMissing() reports by text, where the
 * empty string means the file is in place. Both public getImage() forms end in _loadImage().
 */
#include "services/image_storage_service.h"

#include "platform/console.h"
#include "services/api_service.h"
#include "services/dio_client.h"
#include "services/request_support.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <QUrl>
#include <stdexcept>

namespace zestiva {

namespace {

const QString kDefaultPicture = QStringLiteral("images/quorvel/menu/middle.jpg");

// Fully encoded, so a blank in the folder's path becomes %20 and the address can stand in HTML.
QString fileAddress(const QString &path) { return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded); }

}  // namespace

ImageStorageService &ImageStorageService::instance() {
    static ImageStorageService service;
    return service;
}

QString ImageStorageService::imageStoragePath() {
    const QString path = templatePictureFolder();
    // mkpath() also succeeds when the folder already exists, so calling this for each picture is
    // fine.
    if (!QDir().mkpath(path))
        throw std::runtime_error("cannot create the picture folder " + path.toStdString());
    return path;
}

// Joined without a separator, so the base has to bring its own closing slash.
QString ImageStorageService::defaultImage() { return ApiService::imagebaseurl + kDefaultPicture; }

QStringList ImageStorageService::fallbackPicturePaths() { return {kDefaultPicture}; }

QCoro::Task<QString> ImageStorageService::getImage(QString name) {
    // The empty address means there is nowhere to fetch from, so a missing file leads straight to
    // the default picture.
    co_return co_await _loadImage(std::move(name), QString());
}

QCoro::Task<QString> ImageStorageService::getImage(QString name, QString address) {
    co_return co_await _loadImage(std::move(name), std::move(address));
}

QCoro::Task<QString> ImageStorageService::_loadImage(QString name, QString address) {
    const QString path = imageStoragePath() + QLatin1Char('/') + name;
    const QFileInfo file(path);
    // With an empty name the path would be the folder itself, hence the test of the name here and
    // before the fetch.
    if (!name.isEmpty() && file.exists() && file.isFile())
        co_return fileAddress(path);
    if (!name.isEmpty() && !address.trimmed().isEmpty()) {
        const QString problem = co_await fetchMissing(address, path);
        if (problem.isEmpty())
            co_return fileAddress(path);
        Console::line(
            QStringLiteral("The template picture %1 could not be fetched from %2: %3").arg(name, address, problem));
    }
    co_return defaultImage();
}

QCoro::Task<QString> ImageStorageService::fetchMissing(QString address, QString path) {
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    // Relative addresses and other schemes, such as file, stop here before any request is made.
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        co_return QStringLiteral("not an http or https address");
    // The picture belongs to the sign-in that asked for it: one that ended meanwhile keeps
    // nothing in the folder.
    const QString token = authToken();
    PlainResponse response;
    try {
        response = co_await PlainHttp::get(address);
    } catch (const std::exception &e) {
        co_return QString::fromUtf8(e.what());
    }
    if (response.statusCode != 200)
        co_return QStringLiteral("the service answered with status %1").arg(response.statusCode);
    // The buffer reads response.body in place, without a copy, so the body must not change while
    // the reader is in use.
    QBuffer bytes(&response.body);
    bytes.open(QIODevice::ReadOnly);
    if (!QImageReader(&bytes).canRead())
        co_return QStringLiteral("the answer is not a picture");
    // Compared after the await and before the file is opened, so a changed token leaves the folder
    // untouched.
    if (authToken() != token)
        co_return QStringLiteral("the sign-in ended while it was fetched");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(response.body) != response.body.size() || !file.commit())
        co_return QStringLiteral("it could not be written to %1: %2").arg(path, file.errorString());
    co_return QString();
}

}  // namespace zestiva
