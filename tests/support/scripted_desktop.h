#pragma once
// Desktop services that answer from a script and record what was asked, installed by the tests
// (Desktop::install) in place of the real dialogs, file manager and link opener.

#include "platform/desktop.h"

namespace zestiva {

class ScriptedDesktop : public Desktop {
public:
    QStringList saveAnswers;  // taken front first; empty list answers "" (cancel)
    QStringList folderAnswers;
    QStringList openAnswers;
    QStringList revealed;
    QStringList opened;
    QStringList asked;  // titles and suggested names, in order
    QStringList startFolders;  // the folder each save or folder dialog opened in, in order

    QCoro::Task<QString> openFileName(QString title, QString filter) override;
    void revealFile(const QString &path) override { revealed << path; }
    bool openUrl(const QString &url) override {
        opened << url;
        return true;
    }

protected:
    QCoro::Task<QString> askSaveFileName(QString title, QString folder, QString suggestedName, QString filter) override;
    QCoro::Task<QString> askFolder(QString title, QString folder) override;
};

}  // namespace zestiva
