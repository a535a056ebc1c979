/*
 * Carries the common steps around a request: a scope object that keeps the busy overlay up,
 * headers built from the session's token, a strict success test, and the two ways out of a
 * sign-in. WriteOutcome is one shared object that maps list objects to reload callbacks and finds
 * a screen's lists by walking up their parents. endSignIn clears the store and the pictures first
 * and then runs leaveSignedIn, which drops the user's remaining state before it shows the sign-in
 * screen.
 */
#include "services/request_support.h"

#include "platform/desktop.h"
#include "platform/global_loader.h"
#include "platform/route_stack.h"
#include "platform/session.h"
#include "platform/store.h"

#include "platform/registry.h"

#include <QDir>
#include <QFileInfo>
#include <QPixmapCache>
#include <QStandardPaths>

namespace zestiva {

LoaderScope::LoaderScope(bool show) : m_shown(show) {
    if (m_shown)
        loader().show();
}

LoaderScope::~LoaderScope() {
    if (m_shown)
        loader().hide();
}

WriteOutcome &WriteOutcome::instance() {
    // Never deleted, so lists destroyed late in shutdown can still signal it.
    static WriteOutcome *outcome = new WriteOutcome();
    return *outcome;
}

void WriteOutcome::addListReload(QObject *list, std::function<void()> reload) {
    // Connects once per list, however often its reload is replaced. The removal keeps dead
    // pointers out of the map, whose keys reloadListsOf dereferences.
    if (!m_reloads.contains(list))
        connect(list, &QObject::destroyed, this, [this, list] { m_reloads.remove(list); });
    m_reloads.insert(list, std::move(reload));
}

bool WriteOutcome::reloadListsOf(const QObject *screen) {
    if (!screen)
        return false;
    const auto holds = [screen](const QObject *o) {
        for (; o; o = o->parent())
            if (o == screen)
                return true;
        return false;
    };
    bool any = false;
    for (auto it = m_reloads.cbegin(); it != m_reloads.cend(); ++it) {
        if (!holds(it.key()))
            continue;
        any = true;
        // With the list as context, Qt drops the queued call if the list dies first. Queuing also
        // keeps a reload from changing the map during this loop.
        QMetaObject::invokeMethod(it.key(), it.value(), Qt::QueuedConnection);
    }
    return any;
}

WriteOutcome::Asker WriteOutcome::setAsker(Asker asker) {
    Asker previous = std::move(instance().m_asker);
    instance().m_asker = std::move(asker);
    return previous;
}

void WriteOutcome::ask(const QString &question, std::function<void(bool)> answer) const {
    if (m_asker)
        m_asker(question, std::move(answer));
    else
        answer(false);
}

QString authToken() { return Session::authToken(); }

Header bearerHeader() { return {"Authorization", "Bearer " + authToken().toUtf8()}; }

Headers bearerFormHeaders() { return {bearerHeader(), {"Content-Type", "application/x-www-form-urlencoded"}}; }

bool isStatusTrue(const DioResponse &r) {
    // Only a real boolean true passes; the number 1 or the text "true" does not.
    return r.statusCode == 200 && r.map().value(QStringLiteral("status")).toBool() == true &&
           r.map().value(QStringLiteral("status")).isBool();
}

QString templatePictureFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/temp");
}

PictureFolderClearing emptyTemplatePictureFolder() {
    PictureFolderClearing result;
    const QDir dir(templatePictureFolder());
    result.existed = dir.exists();
    if (result.existed) {
        const auto entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        for (const QFileInfo &entry : entries) {
            bool ok = true;
            // Links are tested first because isDir follows them: recursing into a linked folder
            // would delete its target's contents.
            if (entry.isSymLink() || entry.isFile())
                ok = QFile::remove(entry.absoluteFilePath());
            else if (entry.isDir())
                ok = QDir(entry.absoluteFilePath()).removeRecursively();
            result.failures += ok ? 0 : 1;
        }
    }
    QPixmapCache::clear();
    return result;
}

void removeTemplatePictureFolder() {
    QDir dir(templatePictureFolder());
    if (dir.exists())
        dir.removeRecursively();
    QPixmapCache::clear();
}

void leaveSignedIn() {
    WriteOutcome::instance().forgetAll();
    // The next user of the machine starts in their own Documents, not where this one saved.
    Desktop::forgetSaveFolder();
    // Controllers go before the sign-in screen appears, so lookups made from then on get new ones.
    Registry::removeSignedIn();
    RouteStack::instance().showSignIn();
}

void endSignIn() {
    storage().erase();
    removeTemplatePictureFolder();
    leaveSignedIn();
}

}  // namespace zestiva
