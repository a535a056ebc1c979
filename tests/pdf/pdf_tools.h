#pragma once
// Reading produced PDF files in tests through poppler's tools, and small fixtures shared by the
// PDF tests. Blocking calls are fine here: they run between the steps of a test.

#include <QByteArray>
#include <QCoreApplication>
#include <QCoroTask>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace pdftest {

inline QString run(const QString &program, const QStringList &args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Page sizes in points, first page first.
inline QList<QSizeF> pageSizes(const QString &pdf) {
    QList<QSizeF> sizes;
    const QString info = run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                         QStringLiteral("-l"), QStringLiteral("9999"), pdf});
    static const QRegularExpression re(QStringLiteral("Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    for (auto it = re.globalMatch(info); it.hasNext();) {
        const auto m = it.next();
        sizes << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return sizes;
}

inline QString text(const QString &pdf) {
    return run(QStringLiteral("pdftotext"),
               {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
}

// The first page as a picture at `dpi`.
inline QImage firstPage(const QString &pdf, int dpi = 20) {
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QStringLiteral("1"),
         QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, stem});
    return QImage(stem + QStringLiteral(".png"));
}

// Whether two sizes in points agree within a point.
inline bool samePoints(QSizeF a, QSizeF b) {
    return qAbs(a.width() - b.width()) < 1.0 && qAbs(a.height() - b.height()) < 1.0;
}

inline constexpr QSizeF kA4Portrait{595.44, 842.4};  // 8.27 x 11.7 in
inline constexpr QSizeF kA4Landscape{841.92, 595.2};  // the CSS "A4 landscape" (297 x 210 mm)
inline constexpr QSizeF kSheet12x18{864, 1296};

// A page whose whole background is a picture on a local file, with text in three scripts.
inline QString pictureAndScriptsPage(const QString &pictureUrl) {
    return QStringLiteral(
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>"
               "html,body{margin:0;height:100%;}"
               "body{background:url('%1') no-repeat center/cover;font:24px 'Noto Sans',"
               "'Noto Sans Gujarati','Noto Sans Devanagari',sans-serif;}"
               "</style></head><body><p>Paneer Tikka</p><p>પનીર ટિક્કા મસાલા</p>"
               "<p>पनीर टिक्का मसाला</p></body></html>")
        .arg(pictureUrl);
}

// A solid picture written to `path` (a background fixture).
inline bool writePicture(const QString &path, QColor colour) {
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path);
}

// The processes (zombies aside) whose command line holds `needle`: the browser's profile lies
// in a test's own temporary folder, so this finds the browsers and helpers of that test.
inline QList<qint64> processesMentioning(const QString &needle) {
    QList<qint64> found;
    const auto entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        const qint64 pid = entry.toLongLong();
        if (pid <= 0 || pid == QCoreApplication::applicationPid())
            continue;
        QFile cmd(QStringLiteral("/proc/%1/cmdline").arg(pid));
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (cmd.open(QIODevice::ReadOnly) && cmd.readAll().contains(needle.toUtf8()) &&
            stat.open(QIODevice::ReadOnly) && !stat.readAll().contains(") Z "))
            found << pid;
    }
    return found;
}

inline bool alive(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    return stat.open(QIODevice::ReadOnly) && !stat.readAll().contains(") Z ");
}

// The error text of a task, empty when it succeeded; its value goes to *result. (QCoro's
// waitFor never returns when a task throws, so the error is caught inside a coroutine.)
template <typename T>
QCoro::Task<QString> failureOf(QCoro::Task<T> task, T *result = nullptr) {
    try {
        T value = co_await std::move(task);
        if (result)
            *result = std::move(value);
        co_return QString();
    } catch (const std::exception &e) {
        co_return QString::fromUtf8(e.what());
    }
}

// Text without any blank: pdftotext may split a word of an Indic script where its shaped glyphs
// meet ("મહે તા"), so texts are compared with their blanks taken out.
inline QString squashed(QString text) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.remove(blanks);
}

// Whether `text` (pdftotext output) shows `wanted`, blanks aside.
inline bool shows(const QString &text, const QString &wanted) { return squashed(text).contains(squashed(wanted)); }

inline bool isReddish(QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; }

}  // namespace pdftest
