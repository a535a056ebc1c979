// zestiva-standin: answers the business's web-service operations on 127.0.0.1 for the
// application and its end-to-end tests. Prints "listening on <port>" as its first line.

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
#include <QStandardPaths>
#include <cstdio>

using namespace standin;

namespace {

[[noreturn]] void fail(const QString &message) {
    std::fprintf(stderr, "zestiva-standin: %s\n", message.toUtf8().constData());
    std::exit(2);
}

Options parseOptions(const QCoreApplication &app) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in of the catering business's web service."));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (0: any free port)."),
                                  QStringLiteral("port"), QStringLiteral("8931"));
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("Data folder (created when missing)."),
                                  QStringLiteral("dir"));
    const QCommandLineOption demoMobile(QStringLiteral("demo-mobile"), QStringLiteral("Mobile number of the demo account."),
                                        QStringLiteral("mobile"));
    const QCommandLineOption demoPassword(QStringLiteral("demo-password"),
                                          QStringLiteral("Password of the demo account (set again at each start when given)."),
                                          QStringLiteral("password"));
    const QCommandLineOption maxBody(QStringLiteral("max-body"), QStringLiteral("Largest request body accepted, in bytes."),
                                     QStringLiteral("bytes"));
    const QCommandLineOption seedMonth(QStringLiteral("seed-month"),
                                       QStringLiteral("Month (yyyy-MM) of the sample events of a new data folder."),
                                       QStringLiteral("month"));
    const QCommandLineOption quiet(QStringLiteral("quiet"), QStringLiteral("Write no request lines."));
    parser.addOptions({port, data, demoMobile, demoPassword, maxBody, seedMonth, quiet});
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

        Server server(ctx, router);
        const quint16 port = server.listen(QHostAddress::LocalHost, options.port);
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
