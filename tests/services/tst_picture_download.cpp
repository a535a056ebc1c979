// The shared picture download: the picture's bytes, or nothing for every way a picture host can
// fail (error status, dropped, cut short, too large, stalled past the picture time-out), nothing
// without a request for an address that is not http(s), and nothing ever called back on an owner
// deleted while its download runs.

#include "platform/settings.h"
#include "services/picture_download.h"
#include "support/fake_service.h"
#include "support/shots.h"
#include "support/test_env.h"

#include <QPointer>
#include <QTest>
#include <memory>
#include <optional>

Q_DECLARE_METATYPE(zestiva::test::CannedAnswer)

using namespace zestiva;
using namespace zestiva::test;

namespace {

const QByteArray kPicture = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(200, 'p');

CannedAnswer stalled() {
    CannedAnswer a = FakeService::file(kPicture, "image/png");
    a.delayMs = 30000;
    return a;
}

CannedAnswer cutShort() {
    CannedAnswer a = FakeService::file(kPicture, "image/png");
    a.truncate = true;
    return a;
}

CannedAnswer redirectTo(const QByteArray &location) {
    CannedAnswer a = FakeService::text(302, QByteArray());
    a.headers.append({"Location", location});
    return a;
}

}  // namespace

class TestPictureDownload : public QObject {
    Q_OBJECT

    FakeService svc;

    // The download of `address` for `owner`, run to its callback: the bytes it gave, or nothing
    // when it never called back within `waitMs`.
    std::optional<QByteArray> fetched(const QString &address, QObject *owner, int waitMs = 10000) {
        auto result = std::make_shared<std::optional<QByteArray>>();
        downloadPicture(QUrl(address), owner, [result](const QByteArray &bytes) { *result = bytes; });
        (void)QTest::qWaitFor([result] { return result->has_value(); }, waitMs);
        return *result;
    }

private slots:
    void initTestCase() { QVERIFY(svc.start()); }
    void init() {
        resetState();
        svc.clear();
        qputenv("ZESTIVA_PICTURETIMEOUTMS", "400");
        qputenv("ZESTIVA_MAXANSWERBYTES", "4000");
        Settings::reload();
    }
    void cleanup() {
        qunsetenv("ZESTIVA_PICTURETIMEOUTMS");
        qunsetenv("ZESTIVA_MAXANSWERBYTES");
        Settings::reload();
    }

    // What the picture host answers decides what comes back, and a stalled host costs at most the
    // picture time-out. Only the stalled host meets a short time-out: the others have one that a
    // busy machine cannot reach.
    void thePictureOrNothing_data() {
        QTest::addColumn<CannedAnswer>("answer");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<int>("timeoutMs");
        QTest::newRow("picture") << FakeService::file(kPicture, "image/png") << true << 30000;
        QTest::newRow("redirect on the same host") << redirectTo("/pics/moved.png") << true << 30000;
        QTest::newRow("missing") << FakeService::text(404, "not here") << false << 30000;
        QTest::newRow("server error") << FakeService::text(500, "broken") << false << 30000;
        QTest::newRow("dropped") << FakeService::dropped() << false << 30000;
        QTest::newRow("cut short") << cutShort() << false << 30000;
        QTest::newRow("over the size limit") << FakeService::file(QByteArray(5000, 'p'), "image/png") << false << 30000;
        QTest::newRow("stalled") << stalled() << false << 400;
    }
    void thePictureOrNothing() {
        QFETCH(CannedAnswer, answer);
        QFETCH(bool, picture);
        QFETCH(int, timeoutMs);
        qputenv("ZESTIVA_PICTURETIMEOUTMS", QByteArray::number(timeoutMs));
        Settings::reload();
        svc.on("/pics/a.png", answer);
        svc.on("/pics/moved.png", FakeService::file(kPicture, "image/png"));
        QObject owner;
        // (A stalled host answers only after the test's wait for the callback has ended.)
        const std::optional<QByteArray> bytes = fetched(svc.url("/pics/a.png"), &owner);
        QVERIFY2(bytes.has_value(), "the download never called back");
        QCOMPARE(*bytes, picture ? kPicture : QByteArray());
    }

    // Only http(s) addresses with a host are fetched; anything else ends with nothing, and never
    // from inside the call (a screen may still be setting itself up).
    void onlyWebAddressesAreFetched_data() {
        QTest::addColumn<QString>("address");
        QTest::newRow("empty") << QString();
        QTest::newRow("no host") << QStringLiteral("http:///pics/a.png");
        QTest::newRow("file") << QStringLiteral("file:///etc/hostname");
        QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1:%1/pics/a.png");
        QTest::newRow("relative") << QStringLiteral("pics/a.png");
    }
    void onlyWebAddressesAreFetched() {
        QFETCH(QString, address);
        if (address.contains(QLatin1String("%1")))
            address = address.arg(svc.port());
        svc.on("/pics/a.png", FakeService::file(kPicture, "image/png"));
        QObject owner;
        bool called = false;
        QByteArray got("unset");
        downloadPicture(QUrl(address), &owner, [&](const QByteArray &bytes) {
            called = true;
            got = bytes;
        });
        QVERIFY(!called);
        QTRY_VERIFY(called);
        QCOMPARE(got, QByteArray());
        QCOMPARE(svc.connections(), 0);
    }

    // An owner deleted while its download runs: the download goes with it (the host sees the
    // connection closed long before the picture time-out) and nothing is called back.
    void aDeletedOwnerEndsItsDownload() {
        qputenv("ZESTIVA_PICTURETIMEOUTMS", "60000");
        Settings::reload();
        svc.on("/pics/a.png", stalled());
        auto *owner = new QObject;
        bool called = false;
        downloadPicture(QUrl(svc.url("/pics/a.png")), owner, [&called](const QByteArray &) { called = true; });
        QTRY_COMPARE(svc.count("/pics/a.png"), 1);
        delete owner;
        QTRY_COMPARE_WITH_TIMEOUT(svc.closedConnections(), 1, 5000);
        drainEvents();
        QVERIFY(!called);
    }
};

ZESTIVA_TEST_MAIN(TestPictureDownload)
#include "tst_picture_download.moc"
