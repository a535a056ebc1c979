#pragma once
// The steps every request method takes around its request: the busy overlay for its duration,
// the bearer token, the success test and the rule that an answer of status 401 ends the sign-in.

#include "base/http_types.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

namespace zestiva {

// Shows the busy overlay while it lives (unless `show` is false) and hides it at its end,
// whatever happened.
class LoaderScope {
public:
    explicit LoaderScope(bool show = true);
    ~LoaderScope();
    LoaderScope(const LoaderScope &) = delete;
    LoaderScope &operator=(const LoaderScope &) = delete;

private:
    bool m_shown;
};

// Loads the lists of a screen again after a write sent from that screen had an outcome that
// stays unknown, so that the user sees what the service holds before trying again. Every list a
// screen shows registers its reload here (the shared list view does so itself; a page that lays
// out its own list registers it); only the screen the write was sent from reloads, and only its
// own lists.
//
// It also remembers the records whose last write stayed unknown after reading back (by the key
// Request gives them: the operation and what names the record), so that sending that write again
// asks the user first, and holds the way the question is asked (the
// application root installs an in-window dialog; without one the answer is no).
class WriteOutcome : public QObject {
    Q_OBJECT
public:
    static WriteOutcome &instance();

    // `reload` loads the list that `list` shows again. A second call for the same `list` replaces
    // the first (a page rebuilt in another language registers once); the entry ends with `list`.
    void addListReload(QObject *list, std::function<void()> reload);
    // Starts the reload of every list that `screen` holds (each after the steps of the write that
    // asks it have ended, through a queued call). False when the screen is gone or holds no list:
    // then nothing loads again, and nothing may say it does.
    bool reloadListsOf(const QObject *screen);

    void remember(const QString &record) { m_unknown.insert(record); }
    void forget(const QString &record) { m_unknown.remove(record); }
    bool remembered(const QString &record) const { return m_unknown.contains(record); }
    // Forgets every remembered write (the end of a sign-in).
    void forgetAll() {
        m_unknown.clear();
        m_lost.clear();
    }

    // A write whose answer was lost and that was then not found: it may still land (held behind
    // other work at the service, or sent on by a gateway that gave up waiting), so before its
    // record is sent again it is read for once more. `sent`: its body; `before`: the ids the read
    // before it showed (an add's), none when not read.
    struct LostWrite {
        QJsonObject sent;
        std::optional<QSet<QString>> before;
    };
    void rememberLost(const QString &record, LostWrite write) { m_lost.insert(record, std::move(write)); }
    // The lost write of `record`, forgotten as it is given.
    std::optional<LostWrite> takeLost(const QString &record) {
        const auto it = m_lost.constFind(record);
        if (it == m_lost.constEnd())
            return std::nullopt;
        LostWrite w = *it;
        m_lost.erase(it);
        return w;
    }
    bool lost(const QString &record) const { return m_lost.contains(record); }

    // Asks `question`; `answer` runs once, true for yes. A question closed without an answer is a no.
    using Asker = std::function<void(const QString &question, std::function<void(bool)> answer)>;
    static Asker setAsker(Asker asker);
    void ask(const QString &question, std::function<void(bool)> answer) const;

private:
    QSet<QString> m_unknown;
    QHash<QString, LostWrite> m_lost;
    QHash<QObject *, std::function<void()>> m_reloads;
    Asker m_asker;
};

// The stored token, "" when absent.
QString authToken();
// "Authorization: Bearer <token>".
Header bearerHeader();
// Bearer plus "Content-Type: application/x-www-form-urlencoded".
Headers bearerFormHeaders();

// True for the usual success answer: status 200 and `status` true.
bool isStatusTrue(const DioResponse &r);

// The 401 rule: erases the store, removes the template-picture folder, then leaves the
// signed-in state (below).
void endSignIn();

// What every end of a sign-in leaves (the 401 rule, sign-out), after its caller has dealt with
// the store and the pictures: no controller of the signed-in user (the next lookup makes a new
// one, so the next sign-in loads everything again), no folder last saved in, and the sign-in
// screen in place of every screen and dialog.
void leaveSignedIn();

// The folder of downloaded template pictures: Documents + "/temp".
QString templatePictureFolder();

struct PictureFolderClearing {
    bool existed = false;
    int failures = 0;  // entries that could not be deleted
};
// Removes the template-picture folder with everything in it, and empties the cache of decoded
// pictures.
void removeTemplatePictureFolder();
// Deletes every entry of the template-picture folder (the folder itself stays; a missing one
// is not made) and empties the cache of decoded pictures.
PictureFolderClearing emptyTemplatePictureFolder();

}  // namespace zestiva
