#pragma once
// Desktop services: file dialogs (opened without blocking), revealing a file in the file
// manager, opening links and printing. Tests install scripted answers.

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
    // Replaces the services (tests); null restores the real ones.
    static void install(std::unique_ptr<Desktop> desktop);
    // What instance() makes when nothing is installed: the interface's real services, set at
    // start (installDesktopDialogs). Without them every question is answered as cancelled.
    using Factory = std::function<std::unique_ptr<Desktop>()>;
    static void setDefault(Factory factory);

    // The chosen path, or empty when the user cancelled.
    virtual QCoro::Task<QString> saveFileName(QString title, QString suggestedName, QString filter) = 0;
    virtual QCoro::Task<QString> chooseFolder(QString title) = 0;
    virtual QCoro::Task<QString> openFileName(QString title, QString filter) = 0;
    // Shows the file in the file manager (FileManager1.ShowItems); opens its folder instead when
    // no file manager answers. Returns at once.
    virtual void revealFile(const QString &path) = 0;
    virtual bool openUrl(const QString &url) = 0;
    // Opens a link (tel:, mailto:, a web page) with the program the desktop keeps for it and
    // tells `done` whether a program took it (false: no opener, or the opener said it failed).
    // Returns at once; `done` runs when the opener has answered (at once for the default, which
    // asks openUrl()).
    virtual void launchUrl(const QString &url, std::function<void(bool opened)> done);
};

// Records what was asked and answers from a script (tests).
class ScriptedDesktop : public Desktop {
public:
    QStringList saveAnswers;  // taken front first; empty list answers "" (cancel)
    QStringList folderAnswers;
    QStringList openAnswers;
    QStringList revealed;
    QStringList opened;
    QStringList asked;  // titles and suggested names, in order

    QCoro::Task<QString> saveFileName(QString title, QString suggestedName, QString filter) override;
    QCoro::Task<QString> chooseFolder(QString title) override;
    QCoro::Task<QString> openFileName(QString title, QString filter) override;
    void revealFile(const QString &path) override { revealed << path; }
    bool openUrl(const QString &url) override {
        opened << url;
        return true;
    }
};

}  // namespace zestiva
