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

QString take(QStringList &list) { return list.isEmpty() ? QString() : list.takeFirst(); }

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
            static ScriptedDesktop none;
            return none;
        }
        current() = defaultDesktop()();
    }
    return *current();
}

void Desktop::setDefault(Factory factory) { defaultDesktop() = std::move(factory); }

void Desktop::install(std::unique_ptr<Desktop> desktop) { current() = std::move(desktop); }

void Desktop::launchUrl(const QString &url, std::function<void(bool opened)> done) {
    const bool opened = openUrl(url);
    if (done)
        done(opened);
}

QString Desktop::saveFolder() {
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
    if (!chosen.isEmpty())
        lastSaveFolder() = QFileInfo(chosen).absoluteFilePath();
    co_return chosen;
}

QCoro::Task<QString> ScriptedDesktop::askSaveFileName(QString title, QString folder, QString suggestedName,
                                                      QString filter) {
    asked << title << suggestedName << filter;
    startFolders << folder;
    co_return take(saveAnswers);
}

QCoro::Task<QString> ScriptedDesktop::askFolder(QString title, QString folder) {
    asked << title;
    startFolders << folder;
    co_return take(folderAnswers);
}

QCoro::Task<QString> ScriptedDesktop::openFileName(QString title, QString filter) {
    asked << title << filter;
    co_return take(openAnswers);
}

}  // namespace zestiva
