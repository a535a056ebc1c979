#pragma once
// Desktop services: file dialogs (opened without blocking), revealing a file in the file
// manager, opening links and printing. Tests install scripted answers (tests/support).

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace zestiva {

class Desktop {
public:
    virtual ~Desktop() = default;

    static Desktop &instance();
    // Replaces the services; null restores the real ones.
    static void install(std::unique_ptr<Desktop> desktop);
    // What instance() makes when nothing is installed: the interface's real services, set at
    // start (installDesktopDialogs). Without them every question is answered as cancelled.
    using Factory = std::function<std::unique_ptr<Desktop>()>;
    static void setDefault(Factory factory);

    // The chosen path, or empty when the user cancelled. The dialogs that save start in
    // saveFolder(), and a folder chosen in them becomes the next one's start: never the folder
    // the program was started from (run.sh starts it in the source checkout).
    QCoro::Task<QString> saveFileName(QString title, QString suggestedName, QString filter);
    QCoro::Task<QString> chooseFolder(QString title);
    virtual QCoro::Task<QString> openFileName(QString title, QString filter) = 0;

    // Where the next save dialog starts: the folder last chosen in one during this run while it
    // is still there, else the user's Documents folder (made when a fresh account has none).
    static QString saveFolder();
    // Forgets the folder last chosen (a new session, tests).
    static void forgetSaveFolder();
    // Shows the file in the file manager (FileManager1.ShowItems); opens its folder instead when
    // no file manager answers. Returns at once.
    virtual void revealFile(const QString &path) = 0;
    virtual bool openUrl(const QString &url) = 0;
    // Opens a link (tel:, mailto:, a web page) with the program the desktop keeps for it and
    // tells `done` whether a program took it (false: no opener, or the opener said it failed).
    // Returns at once; `done` runs when the opener has answered (at once for the default, which
    // asks openUrl()).
    virtual void launchUrl(const QString &url, std::function<void(bool opened)> done);

protected:
    // The dialogs themselves, opened in `folder`; the chosen path, or empty when cancelled.
    virtual QCoro::Task<QString> askSaveFileName(QString title, QString folder, QString suggestedName,
                                                 QString filter) = 0;
    virtual QCoro::Task<QString> askFolder(QString title, QString folder) = 0;
};

}  // namespace zestiva
