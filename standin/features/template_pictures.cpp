// Template pictures: drawn into the data folder when missing, listed by `getallimages` (whose
// token travels in its body) and served as files under "uploads/templates/".

#include "context.h"
#include "features/feature.h"
#include "log.h"
#include "picture_painter.h"
#include "router.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace standin {

namespace {

const QString kFolder = QStringLiteral("templates");

// Shared by the drawing and the listing, so a listed address ends in the name the picture was
// saved under.
QString fileName(const QString &key) { return key + QStringLiteral(".png"); }

void makeMissingTemplatePictures(Context &ctx) {
    const QString folder = ctx.uploadsDir() + QLatin1Char('/') + kFolder;
    // mkpath also succeeds when the folder is already there, so only a real failure stops the work
    // here; a single picture that fails is merely logged and the loop goes on.
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot create the picture folder");
    for (const QString &key : templatePictureKeys()) {
        const QString path = folder + QLatin1Char('/') + fileName(key);
        // An existing file is kept as it is, whatever it holds: after a change to the painter, a
        // picture is redrawn only once its old file is gone.
        if (QFileInfo::exists(path))
            continue;
        // QSaveFile puts the file at `path` only on commit, so an interrupted write leaves no half
        // picture there that the check above would take for a finished one.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !paintTemplatePicture(key).save(&file, "PNG") || !file.commit())
            logLine(QStringLiteral("cannot write the picture %1").arg(path));
    }
}

Reply allImages(Request &req) {
    req.requireOwnUserId(QStringLiteral("user_id"));
    QJsonObject user;
    // Lists each key the painter knows without looking at the disk, so a picture that could not be
    // written still gets an address.
    for (const QString &key : templatePictureKeys())
        user.insert(key, req.ctx().uploadUrl(kFolder + QLatin1Char('/') + fileName(key)));
    return Reply::json({{"status", true}, {"user", user}});
}

}  // namespace

Feature templatePicturesFeature() {
    return {QStringLiteral("template-pictures"), {}, {}, makeMissingTemplatePictures, [](Router &r) {
                r.post(QStringLiteral("getallimages"), Auth::BodyToken, allImages);
            }};
}

}  // namespace standin
