/*
 * The dialogs answer at once: each call records its question before taking the scripted answer, so
 * the question is kept even when no answer is left.
 */
#include "support/scripted_desktop.h"

namespace zestiva {

namespace {

// takeFirst() needs a non-empty list. Changing the caller's list makes each answer serve one call.
QString take(QStringList &list) { return list.isEmpty() ? QString() : list.takeFirst(); }

}  // namespace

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
