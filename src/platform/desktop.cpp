/*
 * Keeps the desktop object in use, the factory for the default one and the last save folder in
 * function-local statics. saveFileName() and chooseFolder() wrap the protected dialogs: they pass
 * in the start folder and remember the answer, so a subclass supplies only the dialog. A cancelled
 * dialog leaves the remembered folder unchanged.
 */
#include "platform/desktop.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zestiva {

namespace {

Desktop::Factory &defaultDesktop() {
    static Desktop::Factory f;
    return f;
}

std::unique_ptr<Desktop> &current() {
    static std::unique_ptr<Desktop> d;
    return d;
}

// What answers before the interface installs its services: every question as cancelled, and
// no link or file opened.
class NoDesktop : public Desktop {
public:
    QCoro::Task<QString> openFileName(QString, QString) override { co_return QString(); }
    void revealFile(const QString &) override {}
    bool openUrl(const QString &) override { return false; }

protected:
    QCoro::Task<QString> askSaveFileName(QString, QString, QString, QString) override { co_return QString(); }
    QCoro::Task<QString> askFolder(QString, QString) override { co_return QString(); }
};

// The folder last chosen in a save dialog, for this run.
QString &lastSaveFolder() {
    static QString folder;
    return folder;
}

}  // namespace

Desktop &Desktop::instance() {
    if (!current()) {
        // Before the interface installs its services every question is answered as cancelled.
        if (!defaultDesktop()) {
            // Not stored in current(), so a factory set later still takes effect on the next call.
            static NoDesktop none;
            return none;
        }
        current() = defaultDesktop()();
    }
    return *current();
}

void Desktop::setDefault(Factory factory) { defaultDesktop() = std::move(factory); }

// Destroys the object in use, so a reference from instance() must not be kept across this call.
// After null, the next instance() runs the factory again.
void Desktop::install(std::unique_ptr<Desktop> desktop) { current() = std::move(desktop); }

void Desktop::launchUrl(const QString &url, std::function<void(bool opened)> done) {
    const bool opened = openUrl(url);
    if (done)
        done(opened);
}

QString Desktop::saveFolder() {
    // The folder may have been removed since it was chosen, so it is checked again here.
    if (!lastSaveFolder().isEmpty() && QFileInfo(lastSaveFolder()).isDir())
        return lastSaveFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(documents);
    return documents;
}

void Desktop::forgetSaveFolder() { lastSaveFolder().clear(); }

QCoro::Task<QString> Desktop::saveFileName(QString title, QString suggestedName, QString filter) {
    const QString chosen = co_await askSaveFileName(title, saveFolder(), suggestedName, filter);
    if (!chosen.isEmpty())
        lastSaveFolder() = QFileInfo(chosen).absolutePath();
    co_return chosen;
}

QCoro::Task<QString> Desktop::chooseFolder(QString title) {
    const QString chosen = co_await askFolder(title, saveFolder());
    // The answer is itself the folder, so its whole path is kept; saveFileName() drops the file
    // name instead.
    if (!chosen.isEmpty())
        lastSaveFolder() = QFileInfo(chosen).absoluteFilePath();
    co_return chosen;
}

}  // namespace zestiva
