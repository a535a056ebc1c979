/*
 * Tells a crop by where it lies, not by its content, and deletes only a path that passed that
 * test, so a form's photo field naming any other picture removes nothing but the crop held before.
 */
#include "controllers/cropped_picture.h"

#include "controllers/route_names.h"

#include <QDir>
#include <QFileInfo>

namespace zestiva {

bool CroppedPicture::isCrop(const QString &path) {
    if (path.isEmpty())
        return false;
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    // Canonical paths let a temporary folder reached through a symbolic link still match.
    return folder.fileName().startsWith(route::cropFolderPrefix) &&
           QFileInfo(folder.absolutePath()).canonicalFilePath() == QFileInfo(QDir::tempPath()).canonicalFilePath();
}

void CroppedPicture::follow(const QString &path) {
    if (path == m_path)
        return;
    drop();
    if (isCrop(path))
        m_path = path;
}

void CroppedPicture::drop() {
    if (m_path.isEmpty())
        return;
    const QString folder = QFileInfo(m_path).absolutePath();
    QFile::remove(m_path);
    QDir().rmdir(folder);  // only when nothing else is in it
    m_path.clear();
}

}  // namespace zestiva
