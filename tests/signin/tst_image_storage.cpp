// The template picture lookup: a downloaded picture, one never downloaded, a removed folder, and a
// picture removed while the application runs, fetched again from its address or told on the console.

#include "services/api_service.h"
#include "services/image_storage_service.h"
#include "platform/console.h"
#include "signin_fixture.h"
#include "support/captures.h"
#include "support/fake_service.h"
#include "support/picture_bytes.h"
#include "support/test_env.h"

#include <QStandardPaths>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

class TestImageStorage : public QObject {
    Q_OBJECT

    static QString lookup(const QString &name) {
        return QCoro::waitFor(ImageStorageService::instance().getImage(name));
    }

private slots:
    void init() {
        resetState();
        QDir(pictureFolder()).removeRecursively();
    }

    void downloadedPictureIsAFileAddress() {
        writePicture("temp1_2", "MIDDLE");
        const QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/temp/temp1_2";
        const QString address = lookup("temp1_2");
        QCOMPARE(address, "file://" + path);
        QCOMPARE(QUrl(address).toLocalFile(), path);
    }

    void otherNamesGiveTheDefaultPicture_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("never downloaded") << "temp1_5";
        QTest::newRow("empty name") << "";
        QTest::newRow("thirteen") << "temp1_13";
    }

    void otherNamesGiveTheDefaultPicture() {
        QFETCH(QString, name);
        writePicture("temp1_2", "MIDDLE");
        QCOMPARE(lookup(name), ApiService::imagebaseurl + "images/quorvel/menu/middle.jpg");
    }

    // A picture gone from the folder is fetched from its address again and kept there.
    void missingPictureIsFetchedAgain() {
        FakeService svc;
        QVERIFY(svc.start());
        const QByteArray png = pngBytes();
        svc.on("/uploads/templates/middleimage.png", FakeService::file(png, "image/png"));
        ConsoleCapture console;
        const QString address = QCoro::waitFor(
            ImageStorageService::instance().getImage("temp1_2", svc.url("/uploads/templates/middleimage.png")));
        QCOMPARE(address, QUrl::fromLocalFile(pictureFolder() + "/temp1_2").toString());
        QCOMPARE(readPicture("temp1_2"), png);
        QCOMPARE(console.lines(), QStringList());
        // The kept copy serves the next document without a request.
        QCOMPARE(QCoro::waitFor(ImageStorageService::instance().getImage(
                     "temp1_2", svc.url("/uploads/templates/middleimage.png"))),
                 address);
        QCOMPARE(svc.count("/uploads/templates/middleimage.png"), 1);
    }

    // A picture that cannot be had: the default page instead, nothing kept, and a console line
    // that names the picture, its address and what went wrong.
    void unobtainablePictureIsTold_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("cause");
        QTest::newRow("not found") << "/missing.png"
                                   << "status 404";
        QTest::newRow("not a picture") << "/page.html"
                                       << "not a picture";
        QTest::newRow("connection dropped") << "/dropped.png"
                                            << "";
    }
    void unobtainablePictureIsTold() {
        QFETCH(QString, path);
        QFETCH(QString, cause);
        FakeService svc;
        QVERIFY(svc.start());
        svc.on("/page.html", FakeService::text(200, "<html><body>Sign in</body></html>", "text/html"));
        svc.on("/dropped.png", FakeService::dropped());
        ConsoleCapture console;
        const QString address = svc.url(path);
        QCOMPARE(QCoro::waitFor(ImageStorageService::instance().getImage("temp1_3", address)),
                 ApiService::imagebaseurl + "images/quorvel/menu/middle.jpg");
        QVERIFY(!QFileInfo::exists(pictureFolder() + "/temp1_3"));
        QCOMPARE(console.lines().size(), 1);
        const QString line = console.lines().constFirst();
        QVERIFY2(line.contains("temp1_3") && line.contains(address) && line.contains(cause), qPrintable(line));
    }

    void removedFolderIsMadeAgain() {
        QVERIFY(!QDir(pictureFolder()).exists());
        QCOMPARE(lookup("temp1_1"), ApiService::imagebaseurl + "images/quorvel/menu/middle.jpg");
        QVERIFY(QDir(pictureFolder()).exists());
    }
};

ZESTIVA_TEST_MAIN(TestImageStorage)
#include "tst_image_storage.moc"
