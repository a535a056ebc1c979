#pragma once
// The home the programs keep their files under. Started without HOME (a bare service
// environment), Qt would put the store with its token, the settings, the records and the pictures
// under "/"; the run command takes the account's home from the account database then, and so do
// the application and the stand-in, before anything asks for a folder. Header-only, so that the
// stand-in (which builds none of the application's sources) uses the same rule.

#include <QByteArray>
#include <QtGlobal>
#include <pwd.h>
#include <unistd.h>

namespace zestiva {

// Sets HOME to the account's home when it is unset or empty; a HOME that is set stays.
inline void useAccountHomeWhenUnset() {
    if (!qEnvironmentVariableIsEmpty("HOME"))
        return;
    const passwd *entry = getpwuid(getuid());
    if (entry && entry->pw_dir && *entry->pw_dir)
        qputenv("HOME", QByteArray(entry->pw_dir));
}

}  // namespace zestiva
