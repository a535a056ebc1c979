#pragma once
// File steps of the PDF paths. Every write is whole or nothing: the bytes go to a temporary
// file beside the target, which replaces the target only once complete.

#include <QByteArray>
#include <QString>
#include <stdexcept>

namespace zestiva {

// A file operation that failed; what() names the file and the system's reason.
class FileError : public std::runtime_error {
public:
    explicit FileError(const QString &text) : std::runtime_error(text.toStdString()) {}
};

class FileUtils {
public:
    // Writes bytes to path, replacing a file of that name. Throws FileError.
    static void writeBytes(const QString &path, const QByteArray &bytes);
    // Writes the text as UTF-8 to path, replacing a file of that name; returns the path.
    static QString createFileWithStringContent(const QString &content, const QString &path);
    // Appends, after the document's last line, a print rule that keeps backgrounds and colours
    // exactly as styled.
    static void appendStyleTagToHtmlFile(const QString &path);
    // Copies source to targetDirectory/targetName.pdf (replacing such a file) and deletes the
    // source, also when the copy fails. Returns the target's path.
    static QString copyAndDeleteOriginalFile(const QString &source, const QString &targetDirectory,
                                             const QString &targetName);
};

}  // namespace zestiva
