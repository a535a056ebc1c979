#pragma once
// Settings of the installation: one JSON config file ("zestiva.json" in the per-user config
// folder, or the file named by ZESTIVA_CONFIG), each key overridable by an environment variable
// ZESTIVA_<KEY IN UPPER CASE> (tests use these). Defaults point at 127.0.0.1 so that a fresh
// checkout talks to nothing outside the machine. Secrets read here are never logged.
//
// The default file that is not there gives the defaults. A file that ZESTIVA_CONFIG names must be
// there, and a file that is there must be a regular file of at most 1 MiB holding a JSON object
// whose known keys hold values they take (keys()): anything else (a syntax fault, an array, an
// empty file, bytes that are no JSON, an address that is no text, a flag that is not true or
// false, a limit that is no whole number within its range, a link to nothing, a folder, a device
// or a pipe, a file that cannot be read, a key written in another case than its own) is a
// problem() that stops the start, and meanwhile no service address falls back to the local
// default in its place: each is empty unless the environment names it. The environment's
// overrides are held to their keys' kinds in the same way (ZESTIVA_USEKEYCHAIN=yes stops the
// start too); a key of the file that is no key at all is a warning.

#include <QList>
#include <QString>
#include <QStringList>

namespace zestiva {

// A key the settings file may hold and the values it takes: text; true or false (JSON
// booleans); or a limit, a JSON whole number from 1 to `most`. Any other value of the key is a
// fault of the file, named by its key. Keys not in the table are left alone, with a warning.
struct SettingsKey {
    enum class Kind { Text, Flag, Limit };
    const char *key;
    Kind kind;
    qint64 most = 0;  // Limit only
};

class Settings {
public:
    // Service address for sign-in and the starting current base (ends with "/").
    static QString loginBaseUrl();
    static QString baseUrl();
    // Root of the service's pictures (ends with "/").
    static QString imageBaseUrl();
    // Address of the web-font service; the document stylesheet address is this followed by
    // "css2?family=Poppins:...".
    static QString webFontBaseUrl();
    // Browser used for HTML-to-PDF; empty means: find Debian's chromium.
    static QString browserPath();
    // Generative-language service: key (secret) and endpoint root.
    static QString generativeKey();
    static QString generativeUrl();
    // The demo account offered on the sign-in page.
    static QString demoMobile();
    static QString demoPassword();
    // Whether the sign-in token may go to the system keychain.
    static bool useKeychain();
    // The largest answer the application reads, in bytes ("maxAnswerBytes", 64 MiB by default);
    // a larger one is refused as a bad answer.
    static qint64 maxAnswerBytes();
    // The longest wait for one picture fetched from the network, in milliseconds
    // ("pictureTimeoutMs", 15 s by default, and for anything that is no positive whole number).
    static int pictureTimeoutMs();
    // The longest a request to a web service may take from its first byte sent to its last byte
    // read, retries and their waits included ("requestDeadlineMs", 90 s by default). The limits
    // of each phase restart on every byte; this one does not, so an answer that trickles in
    // ends too.
    static int requestDeadlineMs();

    // What is wrong with the settings, naming the file and the place of the fault (line and
    // column, or the key), or the environment variable whose override its key does not take;
    // empty when the file is absent or usable and every override is of its key's kind.
    static QString problem();
    // What the user does about problem(): correct the file, or the variable.
    static QString problemRemedy();
    // What is odd but harmless: a key of the file that is no key of the settings (one that
    // differs from a key only in case is a problem()).
    static QStringList warnings();

    // Every key the file may hold, with the values it takes.
    static const QList<SettingsKey> &keys();

    // Generic access (tests, tools).
    static QString value(const QString &key, const QString &fallback = {});
    static QString configPath();
    // Drops the cached file contents (after a test rewrote it).
    static void reload();
};

}  // namespace zestiva
