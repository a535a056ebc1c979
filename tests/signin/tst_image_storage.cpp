// The template picture lookup: a downloaded picture, one never downloaded, and a removed folder.

#include "services/api_service.h"
#include "services/image_storage_service.h"
#include "signin_fixture.h"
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

    void removedFolderIsMadeAgain() {
        QVERIFY(!QDir(pictureFolder()).exists());
        QCOMPARE(lookup("temp1_1"), ApiService::imagebaseurl + "images/quorvel/menu/middle.jpg");
        QVERIFY(QDir(pictureFolder()).exists());
    }
};

ZESTIVA_TEST_MAIN(TestImageStorage)
#include "tst_image_storage.moc"
