/*
 * Does the file work of the PDF conversion and turns each reported failure into a FileError with
 * the path and the system's reason. writeBytes() is the common way to write a complete file; the
 * HTML text and the final PDF both go through it.
 */
#include "services/html_to_pdf_file_utils.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace zestiva {

namespace {
QString failure(const QString &what, const QString &path, const QString &reason) {
    return QStringLiteral("%1 %2: %3").arg(what, QDir::toNativeSeparators(path), reason);
}
}  // namespace

void FileUtils::writeBytes(const QString &path, const QByteArray &bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(failure(QStringLiteral("Cannot write"), path, file.errorString()));
    // The target changes only at commit(). After a short write the QSaveFile is destroyed
    // uncommitted, which drops the temporary file.
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw FileError(failure(QStringLiteral("Cannot write"), path, file.errorString()));
}

QString FileUtils::createFileWithStringContent(const QString &content, const QString &path) {
    writeBytes(path, content.toUtf8());
    return path;
}

void FileUtils::appendStyleTagToHtmlFile(const QString &path) {
    QFile file(path);
    // Append mode leaves the HTML already written in place, so the file has to be created first.
    if (!file.open(QIODevice::Append))
        throw FileError(failure(QStringLiteral("Cannot write"), path, file.errorString()));
    const QByteArray style = "\n<style>@media print { * { -webkit-print-color-adjust: exact !important; } }</style>\n";
    if (file.write(style) != style.size())
        throw FileError(failure(QStringLiteral("Cannot write"), path, file.errorString()));
}

QString FileUtils::copyAndDeleteOriginalFile(const QString &source, const QString &targetDirectory,
                                             const QString &targetName) {
    const QString target = QDir(targetDirectory).filePath(targetName + QStringLiteral(".pdf"));
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        const QString reason = in.errorString();
        QFile::remove(source);
        throw FileError(failure(QStringLiteral("Cannot read"), source, reason));
    }
    const QByteArray bytes = in.readAll();
    // Closed before the removal, since Windows does not delete a file that is still open.
    in.close();
    // The bytes are in memory by now, so a source that already lies at the target path is simply
    // written again.
    QFile::remove(source);
    writeBytes(target, bytes);
    return target;
}

}  // namespace zestiva
