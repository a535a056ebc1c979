#include "platform/desktop_dialogs.h"

#include "platform/async.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/desktop.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QApplication>

namespace zestiva {

namespace {

// How long the file manager may take to answer before the folder is opened instead.
constexpr int kRevealReplyMs = 3000;
// How long the link opener may take to say that it found no program.
constexpr int kLaunchAnswerMs = 3000;

class RealDesktop : public Desktop {
public:
    QCoro::Task<QString> runDialog(QFileDialog *dialog) {
        QPointer<QFileDialog> guard(dialog);
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        dialog->open();
        co_await waitForSignal(dialog, &QFileDialog::finished);
        QString chosen;
        if (guard && guard->result() == QDialog::Accepted && !guard->selectedFiles().isEmpty())
            chosen = guard->selectedFiles().constFirst();
        if (guard)
            guard->deleteLater();
        co_return chosen;
    }

    // A file dialog opens in the folder it is given: without one it would open in the folder the
    // program was started from.
    QCoro::Task<QString> askSaveFileName(QString title, QString folder, QString suggestedName,
                                         QString filter) override {
        auto *d = new QFileDialog(QApplication::activeWindow(), title, QDir(folder).filePath(suggestedName), filter);
        d->setObjectName(QStringLiteral("saveFileDialog"));
        d->setAcceptMode(QFileDialog::AcceptSave);
        d->setFileMode(QFileDialog::AnyFile);
        co_return co_await runDialog(d);
    }

    QCoro::Task<QString> askFolder(QString title, QString folder) override {
        auto *d = new QFileDialog(QApplication::activeWindow(), title, folder);
        d->setObjectName(QStringLiteral("chooseFolderDialog"));
        d->setFileMode(QFileDialog::Directory);
        d->setOption(QFileDialog::ShowDirsOnly, true);
        co_return co_await runDialog(d);
    }

    // A picture to open is looked for in the user's Pictures folder, else in the home folder.
    QCoro::Task<QString> openFileName(QString title, QString filter) override {
        QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        if (!QFileInfo(folder).isDir())
            folder = QDir::homePath();
        auto *d = new QFileDialog(QApplication::activeWindow(), title, folder, filter);
        d->setObjectName(QStringLiteral("openFileDialog"));
        d->setFileMode(QFileDialog::ExistingFile);
        co_return co_await runDialog(d);
    }

    void revealFile(const QString &path) override {
        const QFileInfo info(path);
        const QString folder = info.absolutePath();
        auto openFolder = [folder] {
            if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
                Console::line(QStringLiteral("The folder could not be opened: ") + folder);
        };
        auto bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            openFolder();
            return;
        }
        auto msg = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
        msg << QStringList{QUrl::fromLocalFile(info.absoluteFilePath()).toString()} << QString();
        // Only the file manager's answer tells that it shows the file: without one (no such
        // service, an error, no answer in time) the folder is opened instead. The answer is
        // awaited without blocking.
        auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(msg, Clock::scaled(kRevealReplyMs)));
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                         [openFolder](QDBusPendingCallWatcher *call) {
                             if (call->isError())
                                 openFolder();
                             call->deleteLater();
                         });
    }

    bool openUrl(const QString &url) override { return QDesktopServices::openUrl(QUrl(url)); }

    // The toolkit counts a link as opened as soon as the opener starts, so a desktop without a
    // program for tel: or mailto: looks like a success. The opener (xdg-open) is run here and
    // its exit status read: it fails at once when it finds no program ("no method available");
    // one still running after a short while has handed the link on (an opener that waits for
    // the program it started), which counts as opened.
    void launchUrl(const QString &url, std::function<void(bool opened)> done) override {
        const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (opener.isEmpty()) {
            Desktop::launchUrl(url, std::move(done));
            return;
        }
        auto *process = new QProcess(qApp);
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->setStandardInputFile(QProcess::nullDevice());
        // Told once: by the opener's end, or by the timer when it is still running then.
        auto told = std::make_shared<bool>(false);
        auto tell = [told, done = std::move(done)](bool opened) {
            if (*told)
                return;
            *told = true;
            if (done)
                done(opened);
        };
        QObject::connect(process, &QProcess::errorOccurred, process, [process, tell](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            Console::line(QStringLiteral("The link opener did not start: ") + process->errorString());
            tell(false);
            process->deleteLater();
        });
        QObject::connect(process, &QProcess::finished, process,
                         [process, tell](int exitCode, QProcess::ExitStatus status) {
                             const bool opened = status == QProcess::NormalExit && exitCode == 0;
                             if (!opened)
                                 Console::line(QStringLiteral("The link opener failed (%1): %2")
                                                   .arg(exitCode)
                                                   .arg(QString::fromLocal8Bit(process->readAll()).trimmed()));
                             tell(opened);
                             process->deleteLater();
                         });
        // Still running: it has handed the link on and ends in its own time.
        QTimer::singleShot(kLaunchAnswerMs, process, [tell] { tell(true); });
        process->start(opener, QStringList{url}, QIODevice::ReadOnly);
    }
};

}  // namespace

void installDesktopDialogs() {
    Desktop::setDefault([] { return std::unique_ptr<Desktop>(std::make_unique<RealDesktop>()); });
}

namespace {
// Loading the interface library installs them (the shell installs them again at start, for a
// build that links the library statically).
[[maybe_unused]] const bool kInstalled = (installDesktopDialogs(), true);
}  // namespace

}  // namespace zestiva
