/*
 * Finds the PDF library at run time, resolves its single entry point and hands the object it
 * returns to callers. The search runs on the first call only, and a failure is kept with its
 * reasons, so a failed load is not tried again.
 */
#include "views/widget/pdf_kit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace zestiva {

namespace {

using KitEntry = PdfKit *(*)();

constexpr char kEntryName[] = "zestiva_pdf_kit";

struct LoadedKit {
    PdfKit *kit = nullptr;
    QString error;
};

LoadedKit loadKit() {
    QStringList dirs{QCoreApplication::applicationDirPath()};
#ifdef ZESTIVA_PDFKIT_BUILD_DIR
    dirs << QStringLiteral(ZESTIVA_PDFKIT_BUILD_DIR);
#endif
    QStringList failures;
    for (const QString &dir : dirs) {
        QLibrary library(QDir(dir).filePath(QStringLiteral("libzestiva_pdfkit.so")));
        // A missing file gets a plain reason here; errorString() covers a file that exists but
        // cannot be loaded or lacks the entry point.
        if (!QFileInfo::exists(library.fileName())) {
            failures << library.fileName() + QStringLiteral(": no such file");
            continue;
        }
        if (auto entry = reinterpret_cast<KitEntry>(library.resolve(kEntryName)))
            return {entry(), {}};  // the library stays loaded for the rest of the run
        failures << library.errorString();
    }
    return {nullptr, QStringLiteral("The PDF viewer cannot be loaded (%1).").arg(failures.join(QStringLiteral("; ")))};
}

}  // namespace

PdfKit *pdfKit(QString *error) {
    static const LoadedKit loaded = loadKit();
    // Written on success too, where it clears the caller's string.
    if (error)
        *error = loaded.error;
    return loaded.kit;
}

}  // namespace zestiva
