// zestiva-standin: answers the business's web-service operations on 127.0.0.1 for the
// application and its end-to-end tests. Prints "listening on <port>" as its first line.

#include "../src/platform/account_home.h"
#include "accounts.h"
#include "context.h"
#include "features/feature.h"
#include "log.h"
#include "router.h"
#include "server.h"
#include "store.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>
#include <limits>

using namespace standin;

namespace {

[[noreturn]] void fail(const QString &message) {
    std::fprintf(stderr, "zestiva-standin: %s\n", message.toUtf8().constData());
    std::exit(2);
}

// A length of time written as a number and a unit: "250ms", "30s", "15m", "12h", "30d" (a bare
// number is seconds); -1 when it is not one.
qint64 durationMs(const QString &text) {
    static const QRegularExpression form(QStringLiteral("^(\\d{1,9})(ms|s|m|h|d)?$"));
    const auto m = form.match(text.trimmed());
    if (!m.hasMatch())
        return -1;
    const qint64 n = m.captured(1).toLongLong();
    const QString unit = m.captured(2);
    const qint64 scale = unit == QLatin1String("ms")  ? 1
                         : unit == QLatin1String("m") ? 60000
                         : unit == QLatin1String("h") ? 3600000
                         : unit == QLatin1String("d") ? 86400000
                                                      : 1000;
    return n * scale;
}

Options parseOptions(const QCoreApplication &app) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in of the catering business's web service."));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (0: any free port)."),
                                  QStringLiteral("port"), QStringLiteral("8931"));
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("Data folder (created when missing)."),
                                  QStringLiteral("dir"));
    const QCommandLineOption demoMobile(QStringLiteral("demo-mobile"),
                                        QStringLiteral("Mobile number of the demo account."), QStringLiteral("mobile"));
    const QCommandLineOption demoPassword(
        QStringLiteral("demo-password"),
        QStringLiteral("Password of the demo account (set again at each start when given)."),
        QStringLiteral("password"));
    const QCommandLineOption maxBody(QStringLiteral("max-body"),
                                     QStringLiteral("Largest request body accepted, in bytes."),
                                     QStringLiteral("bytes"));
    const QCommandLineOption maxBodyMemory(
        QStringLiteral("max-body-memory"),
        QStringLiteral(
            "Most bytes of request bodies received at once, together (default 32 MiB, at least --max-body)."),
        QStringLiteral("bytes"));
    const QCommandLineOption seedMonth(QStringLiteral("seed-month"),
                                       QStringLiteral("Month (yyyy-MM) of the sample events of a new data folder."),
                                       QStringLiteral("month"));
    const QCommandLineOption maxConnections(QStringLiteral("max-connections"),
                                            QStringLiteral("Most connections open at once (default 512)."),
                                            QStringLiteral("count"));
    const QCommandLineOption requestTimeout(
        QStringLiteral("request-timeout"),
        QStringLiteral("Time for a request to arrive whole from its first byte (default 30s)."),
        QStringLiteral("time"));
    const QCommandLineOption headTimeout(
        QStringLiteral("head-timeout"),
        QStringLiteral("Time for a request's head, and for the whole of a request without a token, to arrive from "
                       "its first byte (default 10s)."),
        QStringLiteral("time"));
    const QCommandLineOption idleTimeout(QStringLiteral("idle-timeout"),
                                         QStringLiteral("Time after which a connection without a request is closed "
                                                        "(default 2m)."),
                                         QStringLiteral("time"));
    const QCommandLineOption tokenLifetime(QStringLiteral("token-lifetime"),
                                           QStringLiteral("How long a sign-in token stays good (default 30d)."),
                                           QStringLiteral("time"));
    const QCommandLineOption signInLockout(
        QStringLiteral("sign-in-lockout"),
        QStringLiteral("First lock-out after repeated failed sign-ins; doubles with each further one (default 1s)."),
        QStringLiteral("time"));
    const QCommandLineOption quiet(QStringLiteral("quiet"), QStringLiteral("Write no request lines."));
    parser.addOptions({port, data, demoMobile, demoPassword, maxBody, maxBodyMemory, maxConnections, requestTimeout,
                       headTimeout, idleTimeout, tokenLifetime, signInLockout, seedMonth, quiet});
    parser.process(app);

    Options o;
    bool ok = false;
    const uint portValue = parser.value(port).toUInt(&ok);
    if (!ok || portValue > 65535)
        fail(QStringLiteral("--port takes a number from 0 to 65535"));
    o.port = static_cast<quint16>(portValue);
    o.dataDir = parser.isSet(data) ? parser.value(data)
                                   : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                         QStringLiteral("/zestiva-standin");
    if (parser.isSet(demoMobile))
        o.demoMobile = parser.value(demoMobile).trimmed();
    if (parser.isSet(demoPassword)) {
        o.demoPassword = parser.value(demoPassword);
        o.demoPasswordGiven = true;
    }
    if (o.demoMobile.isEmpty() || o.demoPassword.isEmpty())
        fail(QStringLiteral("the demo account needs a mobile number and a password"));
    if (parser.isSet(maxBody)) {
        o.maxBodyBytes = parser.value(maxBody).toLongLong(&ok);
        if (!ok || o.maxBodyBytes < 0)
            fail(QStringLiteral("--max-body takes a number of bytes"));
    }
    if (parser.isSet(maxBodyMemory)) {
        o.maxBodyMemory = parser.value(maxBodyMemory).toLongLong(&ok);
        if (!ok || o.maxBodyMemory < 0)
            fail(QStringLiteral("--max-body-memory takes a number of bytes"));
    }
    if (parser.isSet(maxConnections)) {
        o.maxConnections = parser.value(maxConnections).toInt(&ok);
        if (!ok || o.maxConnections < 1)
            fail(QStringLiteral("--max-connections takes a number from 1"));
    }
    const auto readDuration = [&](const QCommandLineOption &option, qint64 &into) {
        if (!parser.isSet(option))
            return;
        into = durationMs(parser.value(option));
        if (into <= 0 || into > std::numeric_limits<int>::max() * 1000LL)
            fail(QStringLiteral("--%1 takes a time such as 500ms, 30s, 15m, 12h or 30d").arg(option.names().first()));
    };
    readDuration(requestTimeout, o.requestTimeoutMs);
    readDuration(headTimeout, o.headTimeoutMs);
    readDuration(idleTimeout, o.idleTimeoutMs);
    readDuration(tokenLifetime, o.tokenLifetimeMs);
    readDuration(signInLockout, o.signInLockoutMs);
    if (o.requestTimeoutMs > std::numeric_limits<int>::max() || o.idleTimeoutMs > std::numeric_limits<int>::max())
        fail(QStringLiteral("--request-timeout and --idle-timeout take at most 24 days"));
    o.headTimeoutMs = std::min(o.headTimeoutMs, o.requestTimeoutMs);
    const QDate today = QDate::currentDate();
    o.seedMonth = QDate(today.year(), today.month(), 1);
    if (parser.isSet(seedMonth)) {
        o.seedMonth = QDate::fromString(parser.value(seedMonth) + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
        if (!o.seedMonth.isValid())
            fail(QStringLiteral("--seed-month takes a month written yyyy-MM"));
    }
    o.quiet = parser.isSet(quiet);
    // From the environment, not the command line, so that it does not show in the process list.
    if (qEnvironmentVariableIsSet("ZESTIVA_STANDIN_GENERATIVEKEY"))
        o.generativeKey = qEnvironmentVariable("ZESTIVA_STANDIN_GENERATIVEKEY");
    return o;
}

}  // namespace

int main(int argc, char *argv[]) {
    // The records' folder under the account's home when HOME is unset, as the run command's logs.
    zestiva::useAccountHomeWhenUnset();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zestiva-standin"));
    const Options options = parseOptions(app);
    setQuiet(options.quiet);

    if (!QDir().mkpath(options.dataDir))
        fail(QStringLiteral("cannot create the data folder %1").arg(options.dataDir));
    // The folder holds password digests and tokens: owner only.
    QFile::setPermissions(options.dataDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    try {
        Store store(options.dataDir + QStringLiteral("/standin.sqlite"));
        Context ctx(options, store);
        Router router;
        installFeatures(ctx, router);
        prepareTokens(store, options.tokenLifetimeMs);

        Server server(ctx, router);
        const quint16 port = server.start(QHostAddress::LocalHost, options.port);
        if (port == 0)
            fail(QStringLiteral("cannot listen on 127.0.0.1:%1").arg(options.port));
        ctx.setPort(port);
        std::printf("listening on %u\n", static_cast<unsigned>(port));
        std::fflush(stdout);
        logLine(QStringLiteral("data folder %1; operations: %2")
                    .arg(options.dataDir, router.operations().join(QStringLiteral(", "))));
        return app.exec();
    } catch (const std::exception &e) {
        fail(QString::fromUtf8(e.what()));
    }
}
