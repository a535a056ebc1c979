#include "platform/settings.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cerrno>
#include <cstring>
#include <limits>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace zestiva {

namespace {
constexpr auto kLocalService = "http://127.0.0.1:8931/";

struct FileValues {
    QJsonObject values;
    QString problem;
    QString remedy;
    QStringList warnings;
};

std::optional<FileValues> &cache() {
    static std::optional<FileValues> c;
    return c;
}

// "line L, column C" of the byte at `offset` (columns count characters, both from 1).
QString placeOf(const QByteArray &bytes, qsizetype offset) {
    offset = std::clamp<qsizetype>(offset, 0, bytes.size());
    const qsizetype lineStart = offset == 0 ? 0 : bytes.lastIndexOf('\n', offset - 1) + 1;
    const qsizetype line = bytes.left(offset).count('\n') + 1;
    const qsizetype column = QString::fromUtf8(bytes.mid(lineStart, offset - lineStart)).size() + 1;
    return QStringLiteral("line %1, column %2").arg(line).arg(column);
}

// What is wrong with a settings file's contents, or empty when they are a JSON object.
QString contentProblem(const QByteArray &bytes, QJsonObject &values) {
    if (bytes.trimmed().isEmpty())
        return QStringLiteral("it is empty (line 1, column 1); it must hold a JSON object, such as {}");
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        // The parser's offset lies just past the character it stopped at, except for text after
        // the document and for a byte that is not UTF-8, where it is that text's or byte's own.
        const bool atItself =
            error.error == QJsonParseError::GarbageAtEnd || error.error == QJsonParseError::IllegalUTF8String;
        const qsizetype at = atItself ? error.offset : error.offset - 1;
        return QStringLiteral("%1 (%2)").arg(error.errorString(), placeOf(bytes, at));
    }
    if (!doc.isObject()) {
        // The parser takes an object or an array: this is an array, from its first character.
        qsizetype start = 0;
        while (start < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[start])))
            ++start;
        return QStringLiteral("it holds an array, not a JSON object (%1)").arg(placeOf(bytes, start));
    }
    values = doc.object();
    return {};
}

// The largest settings file read; a real one holds a few hundred bytes.
constexpr qint64 kMaxFileBytes = 1024 * 1024;

QString kindName(const QJsonValue &v) {
    switch (v.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return QStringLiteral("a number");
    case QJsonValue::String:
        return QStringLiteral("text");
    case QJsonValue::Array:
        return QStringLiteral("a list");
    default:
        return QStringLiteral("an object");
    }
}

// A limit's value as the fault tells it: a number as itself (a limit is no secret), else its kind.
QString limitName(const QJsonValue &v) {
    if (!v.isDouble())
        return kindName(v);
    const double d = v.toDouble();
    if (d == std::floor(d) && std::abs(d) < 9.0e15)
        return QString::number(qint64(d));
    return QString::number(d, 'g', 17);
}

// Whether a limit's value is a whole number from 1 to `most`.
bool isLimit(const QJsonValue &v, qint64 most) {
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    return std::isfinite(d) && d == std::floor(d) && d >= 1 && d <= static_cast<double>(most);
}

// The first key of the object that differs from a key of the table only in the case of its
// letters, told as a fault: the file means that key, and would be read without it.
QString caseProblem(const QJsonObject &values) {
    for (const QString &held : values.keys())
        for (const SettingsKey &k : Settings::keys()) {
            const QString key = QString::fromLatin1(k.key);
            if (held != key && held.compare(key, Qt::CaseInsensitive) == 0)
                return QStringLiteral("\"%1\" differs from the key \"%2\" only in case; keys are written exactly")
                    .arg(held, key);
        }
    return {};
}

// A warning for each key of the object that is no key of the table at all.
QStringList unknownKeys(const QString &path, const QJsonObject &values) {
    QStringList warnings;
    for (const QString &held : values.keys()) {
        const bool known = std::ranges::any_of(Settings::keys(), [&held](const SettingsKey &k) {
            return held.compare(QLatin1String(k.key), Qt::CaseInsensitive) == 0;
        });
        if (!known)
            warnings << QStringLiteral(
                            "The settings file %1 holds \"%2\", which is no key of the settings; it "
                            "is left alone.")
                            .arg(path, held);
    }
    return warnings;
}

// The name of the environment variable that overrides `key`.
QString overrideName(const QString &key) { return QStringLiteral("ZESTIVA_") + key.toUpper(); }

// What is wrong with the environment's overrides: a variable whose value its key does not take
// (held to the key's kind as the file is: a flag "true" or "false", a limit a whole number in
// decimal digits from 1 to its most), or a variable that differs from an override's name only in
// case, which would be left unread. Empty when nothing is.
QString environmentProblem() {
    for (const SettingsKey &k : Settings::keys()) {
        const QString name = overrideName(QString::fromLatin1(k.key));
        if (!qEnvironmentVariableIsSet(name.toLatin1().constData()))
            continue;
        const QString v = qEnvironmentVariable(name.toLatin1().constData());
        switch (k.kind) {
        case SettingsKey::Kind::Text:
            break;
        case SettingsKey::Kind::Flag:
            if (v != QLatin1String("true") && v != QLatin1String("false"))
                return QStringLiteral("The environment variable %1 holds \"%2\"; it must be true or false.")
                    .arg(name, v);
            break;
        case SettingsKey::Kind::Limit: {
            bool ok = !v.isEmpty() && std::ranges::all_of(v, [](QChar c) { return c >= '0' && c <= '9'; });
            const qint64 n = ok ? v.toLongLong(&ok) : 0;
            if (!ok || n < 1 || n > k.most)
                return QStringLiteral(
                           "The environment variable %1 holds \"%2\"; it must be a whole number from 1 "
                           "to %3.")
                    .arg(name, v)
                    .arg(k.most);
            break;
        }
        }
    }
    const QStringList present = QProcessEnvironment::systemEnvironment().keys();
    for (const QString &variable : present)
        for (const SettingsKey &k : Settings::keys()) {
            const QString name = overrideName(QString::fromLatin1(k.key));
            if (variable != name && variable.compare(name, Qt::CaseInsensitive) == 0)
                return QStringLiteral(
                           "The environment variable %1 differs from %2, the one that overrides \"%3\", "
                           "only in case; it would not be read.")
                    .arg(variable, name, QString::fromLatin1(k.key));
        }
    return {};
}

// The first key of the object whose value is not one the key takes, told as a fault.
QString kindProblem(const QJsonObject &values) {
    for (const SettingsKey &k : Settings::keys()) {
        const QString key = QString::fromLatin1(k.key);
        if (!values.contains(key))
            continue;
        const QJsonValue v = values.value(key);
        switch (k.kind) {
        case SettingsKey::Kind::Text:
            if (!v.isString())
                return QStringLiteral("\"%1\" holds %2; it must be text").arg(key, kindName(v));
            break;
        case SettingsKey::Kind::Limit:
            if (!isLimit(v, k.most))
                return QStringLiteral("\"%1\" holds %2; it must be a whole number from 1 to %3")
                    .arg(key, limitName(v))
                    .arg(k.most);
            break;
        case SettingsKey::Kind::Flag:
            if (!v.isBool())
                return QStringLiteral("\"%1\" holds %2; it must be true or false").arg(key, kindName(v));
            break;
        }
    }
    return {};
}

// The bytes of a settings file, or what keeps it from being read. Only a regular file is read
// (a device, a pipe or a folder could give bytes without end, or none ever), and only up to
// kMaxFileBytes. The file is opened without waiting, so that a pipe that nobody writes to
// cannot hold the start, and then checked on the open file itself.
QString readFile(const QString &path, QByteArray &bytes) {
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return QStringLiteral("it cannot be read: ") + QString::fromLocal8Bit(std::strerror(errno));
    struct stat st {};
    QString wrong;
    if (::fstat(fd, &st) != 0) {
        wrong = QStringLiteral("it cannot be read: ") + QString::fromLocal8Bit(std::strerror(errno));
    } else if (S_ISDIR(st.st_mode)) {
        wrong = QStringLiteral("it is a folder, not a file");
    } else if (!S_ISREG(st.st_mode)) {
        wrong = QStringLiteral("it is not a regular file (a device, a pipe or a socket)");
    } else if (st.st_size > kMaxFileBytes) {
        wrong = QStringLiteral("it is larger than %1 bytes").arg(kMaxFileBytes);
    } else {
        QFile f;
        if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
            wrong = QStringLiteral("it cannot be read: ") + f.errorString();
        } else {
            // A file that grows while it is read is still held to the bound.
            bytes = f.read(kMaxFileBytes + 1);
            if (f.error() != QFileDevice::NoError)
                wrong = QStringLiteral("it cannot be read: ") + f.errorString();
            else if (bytes.size() > kMaxFileBytes)
                wrong = QStringLiteral("it is larger than %1 bytes").arg(kMaxFileBytes);
        }
    }
    ::close(fd);
    return wrong;
}

const FileValues &fileValues() {
    if (!cache()) {
        FileValues read;
        const QString path = Settings::configPath();
        // The default file that is not there gives the defaults; a file named by ZESTIVA_CONFIG
        // must be there, and one that is there must be read whole.
        const QFileInfo info(path);
        const bool named = !qEnvironmentVariable("ZESTIVA_CONFIG").isEmpty();
        QString wrong;
        if (!info.exists()) {
            if (info.isSymLink())
                wrong = QStringLiteral("it is a link to %1, which is not there").arg(info.symLinkTarget());
            else if (named)
                wrong = QStringLiteral("it is not there (ZESTIVA_CONFIG names it)");
        } else {
            QByteArray bytes;
            wrong = readFile(path, bytes);
            if (wrong.isEmpty())
                wrong = contentProblem(bytes, read.values);
            if (wrong.isEmpty())
                wrong = kindProblem(read.values);
            if (wrong.isEmpty())
                wrong = caseProblem(read.values);
            if (wrong.isEmpty())
                read.warnings = unknownKeys(path, read.values);
            else
                read.values = {};
        }
        if (!wrong.isEmpty()) {
            read.problem = QStringLiteral("The settings file %1 is not a valid settings file: %2.").arg(path, wrong);
            read.remedy =
                QStringLiteral("Correct the file, or remove it to use the defaults, then start Zestiva again.");
        } else {
            read.problem = environmentProblem();
            if (!read.problem.isEmpty())
                read.remedy = QStringLiteral("Correct the variable, or unset it, then start Zestiva again.");
        }
        cache() = read;
    }
    return *cache();
}

// A service address: with a settings file that could not be read there is none (unless the
// environment names one), so that nothing is sent to the default service in its place.
QString serviceAddress(const QString &key, const QString &fallback) {
    return Settings::value(key, Settings::problem().isEmpty() ? fallback : QString());
}

QString withSlash(QString s) {
    if (!s.isEmpty() && !s.endsWith('/'))
        s += '/';
    return s;
}
}  // namespace

QString Settings::configPath() {
    const QString env = qEnvironmentVariable("ZESTIVA_CONFIG");
    if (!env.isEmpty())
        return env;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/zestiva/zestiva.json";
}

void Settings::reload() { cache().reset(); }

const QList<SettingsKey> &Settings::keys() {
    using Kind = SettingsKey::Kind;
    // A whole number of milliseconds is held in an int; a size in bytes is exact in JSON up to 2^53.
    constexpr qint64 kMostMs = std::numeric_limits<int>::max();
    constexpr qint64 kMostBytes = qint64(1) << 53;
    static const QList<SettingsKey> table{
        {"loginBaseUrl", Kind::Text},
        {"baseUrl", Kind::Text},
        {"imageBaseUrl", Kind::Text},
        {"webFontBaseUrl", Kind::Text},
        {"browserPath", Kind::Text},
        {"generativeKey", Kind::Text},
        {"generativeUrl", Kind::Text},
        {"demoMobile", Kind::Text},
        {"demoPassword", Kind::Text},
        {"useKeychain", Kind::Flag},
        {"maxAnswerBytes", Kind::Limit, kMostBytes},
        {"pictureTimeoutMs", Kind::Limit, kMostMs},
        {"requestDeadlineMs", Kind::Limit, kMostMs},
    };
    return table;
}

QString Settings::problem() { return fileValues().problem; }

QString Settings::problemRemedy() { return fileValues().remedy; }

QStringList Settings::warnings() { return fileValues().warnings; }

QString Settings::value(const QString &key, const QString &fallback) {
    const QByteArray envName = overrideName(key).toLatin1();
    if (qEnvironmentVariableIsSet(envName.constData()))
        return qEnvironmentVariable(envName.constData());
    const auto v = fileValues().values.value(key);
    if (v.isString())
        return v.toString();
    if (v.isBool())
        return v.toBool() ? "true" : "false";
    if (v.isDouble()) {
        // Whole numbers (sizes, counts) keep every digit.
        const double d = v.toDouble();
        if (d == std::floor(d) && std::abs(d) < 9.0e15)
            return QString::number(qint64(d));
        return QString::number(d);
    }
    return fallback;
}

QString Settings::loginBaseUrl() { return withSlash(serviceAddress("loginBaseUrl", QString(kLocalService) + "api/")); }
QString Settings::baseUrl() { return withSlash(serviceAddress("baseUrl", loginBaseUrl())); }
QString Settings::imageBaseUrl() { return withSlash(serviceAddress("imageBaseUrl", kLocalService)); }
QString Settings::webFontBaseUrl() {
    return withSlash(serviceAddress("webFontBaseUrl", QString(kLocalService) + "fonts/"));
}
QString Settings::browserPath() { return value("browserPath"); }
QString Settings::generativeKey() { return value("generativeKey"); }
QString Settings::generativeUrl() {
    return withSlash(serviceAddress("generativeUrl", QString(kLocalService) + "generative/"));
}
QString Settings::demoMobile() { return value("demoMobile", "9999999999"); }
QString Settings::demoPassword() { return value("demoPassword", "demo1234"); }
bool Settings::useKeychain() { return value("useKeychain", "true") == "true"; }
qint64 Settings::maxAnswerBytes() {
    constexpr qint64 kDefault = 64LL * 1024 * 1024;
    bool ok = false;
    const qint64 n = value("maxAnswerBytes").toLongLong(&ok);
    return ok && n > 0 ? n : kDefault;
}
int Settings::pictureTimeoutMs() {
    bool ok = false;
    const int ms = value("pictureTimeoutMs").toInt(&ok);
    return ok && ms > 0 ? ms : 15000;
}

int Settings::requestDeadlineMs() {
    // Long enough for the main client's retries after stalled answers (four receive limits of
    // 20 s and the waits of 1, 2 and 4 s between them).
    constexpr int kDefault = 90000;
    bool ok = false;
    const int n = value("requestDeadlineMs").toInt(&ok);
    return ok && n > 0 ? n : kDefault;
}

}  // namespace zestiva
