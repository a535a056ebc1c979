// The steps every document takes before it composes: which address each template picture comes
// from on either path, the check that stops at the first unusable picture with one notice, the
// documents' own ways with an absent or unchecked picture and an unreadable picture folder, and
// the notes printed in a language the store has none for.

#include "controllers/documents/document_frame.h"
#include "platform/store.h"
#include "services/api_service.h"
#include "services/image_storage_service.h"
#include "services/request_support.h"
#include "support/picture_bytes.h"
#include "support/signed_in.h"
#include "support/test_env.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

docframe::PictureRules onPath(bool compact) {
    docframe::PictureRules rules;
    rules.compact = compact;
    return rules;
}

}  // namespace

class DocumentFrameTest : public QObject {
    Q_OBJECT

    SignedIn f;

    // Serves `key`'s picture on the fake service and stores its address.
    QString storeServedPicture(const QString &key) {
        const QString path = QStringLiteral("/pics/%1.png").arg(key);
        f.svc.on(path, FakeService::file("png", "image/png"));
        storage().write(key, f.svc.url(path));
        return f.svc.url(path);
    }
    // Writes the downloaded copy `name` into the picture folder.
    static QString writeCopy(const QString &name) {
        const QString path = ImageStorageService::imageStoragePath() + QLatin1Char('/') + name;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("png") != 3)
            return {};
        return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    }

private slots:
    void init() {
        f.start();
        QDir(ImageStorageService::imageStoragePath()).removeRecursively();
        // The service's default picture is no picture: a missing copy shows.
        ApiService::imagebaseurl = f.svc.url("/nothing/");
    }
    void cleanup() {
        const QString folder = templatePictureFolder();
        if (QFileInfo(folder).isFile())
            QFile::remove(folder);
        f.stop();
    }

    // The compact path reads the copy the picture pass saved for the same key, whose names do not
    // follow the keys' order.
    void eachPictureComesFromItsKeyOrItsCopy_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("copy");
        QTest::newRow("cover") << "coverimage"
                               << "temp1_1";
        QTest::newRow("page background") << "middleimage"
                                         << "temp1_2";
        QTest::newRow("end page, black and white") << "notesimage_bw"
                                                   << "temp1_7";
        QTest::newRow("one-fold card") << "tableimage1_1"
                                       << "temp1_15";
        QTest::newRow("two-fold card, second half") << "tableimage2_1"
                                                    << "temp1_8";
        QTest::newRow("logo") << "logo"
                              << "temp1_12";
        QTest::newRow("card background") << "background"
                                         << "temp1_16";
    }
    void eachPictureComesFromItsKeyOrItsCopy() {
        QFETCH(QString, key);
        QFETCH(QString, copy);
        const QString stored = storeServedPicture(key);
        const QString local = writeCopy(copy);
        QVERIFY(!local.isEmpty());

        const auto desktop = QCoro::waitFor(docframe::checkedPictures({{key}}, onPath(false)));
        QVERIFY(desktop);
        QCOMPARE(desktop->addresses, QStringList{stored});
        const auto compact = QCoro::waitFor(docframe::checkedPictures({{key}}, onPath(true)));
        QVERIFY(compact);
        QCOMPARE(compact->addresses, QStringList{local});
        QVERIFY(f.notices().shown().isEmpty());
    }

    // A copy removed while the application runs is fetched again from the stored address when a
    // document needs it, for every template picture; one that cannot be had is named on the
    // console with its address and the cause.
    void aRemovedCopyIsFetchedAgain_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("copy");
        for (const TemplatePicture &picture : docframe::templatePictures())
            QTest::newRow(picture.key) << QString::fromLatin1(picture.key) << QString::fromLatin1(picture.localName);
    }
    void aRemovedCopyIsFetchedAgain() {
        QFETCH(QString, key);
        QFETCH(QString, copy);
        const QByteArray png = pngBytes();
        const QString path = QStringLiteral("/pics/%1.png").arg(key);
        f.svc.on(path, FakeService::file(png, "image/png"));
        storage().write(key, f.svc.url(path));
        const QString local = ImageStorageService::imageStoragePath() + QLatin1Char('/') + copy;
        QVERIFY(!QFileInfo::exists(local));

        const auto compact = QCoro::waitFor(docframe::checkedPictures({{key}}, onPath(true)));
        QVERIFY(compact);
        QCOMPARE(compact->addresses, QStringList{QUrl::fromLocalFile(local).toString(QUrl::FullyEncoded)});
        QFile kept(local);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), png);

        // Gone again and no longer served: the default picture is no picture either, and the
        // console says which picture failed, where, and why.
        QVERIFY(QFile::remove(local));
        f.svc.on(path, FakeService::json(404, {}));
        QVERIFY(!QCoro::waitFor(docframe::checkedPictures({{key}}, onPath(true))));
        QVERIFY2(f.console().contains(copy + " could not be fetched from " + f.svc.url(path) +
                                      ": the service answered with status 404"),
                 qPrintable(f.console().lines().join('\n')));
        QVERIFY2(f.console().contains("picture " + key + " at " + ImageStorageService::defaultImage() +
                                      " cannot be had: the service answered with status 404"),
                 qPrintable(f.console().lines().join('\n')));
    }

    // The first picture that cannot be had ends the document: one notice, and the pictures after
    // it are not asked for.
    void theFirstUnusablePictureEndsTheDocument() {
        storeServedPicture("middleimage");
        storage().write("coverimage", f.svc.url("/pics/missing.png"));
        storeServedPicture("notesimage");
        f.svc.on("/pics/missing.png", FakeService::json(404, {}));

        const auto pictures =
            QCoro::waitFor(docframe::checkedPictures({{"middleimage"}, {"coverimage"}, {"notesimage"}}, onPath(false)));
        QVERIFY(!pictures);
        QCOMPARE(f.notices().texts(Notices::Kind::notice), QStringList{"Please try again"});
        QCOMPARE(f.svc.count("/pics/middleimage.png"), 1);
        QCOMPARE(f.svc.count("/pics/notesimage.png"), 0);
    }

    // The menu cards' logo: printed unchecked (and missed quietly) on the desktop path, required
    // on the compact path.
    void aLogoUncheckedOnTheDesktop() {
        storage().write("logo", f.svc.url("/pics/gone.png"));
        storeServedPicture("background");
        writeCopy("temp1_16");
        const QList<docframe::PictureNeed> needs = {{"logo", false}, {"background"}};

        const auto desktop = QCoro::waitFor(docframe::checkedPictures(needs, onPath(false)));
        QVERIFY(desktop);
        QCOMPARE(desktop->address(0), f.svc.url("/pics/gone.png"));
        QCOMPARE(f.svc.count("/pics/gone.png"), 0);

        const auto compact = QCoro::waitFor(docframe::checkedPictures(needs, onPath(true)));
        QVERIFY(!compact);
        QCOMPARE(f.notices().texts(Notices::Kind::notice), QStringList{"Please try again"});
    }

    // The reports end without a notice of their own when the picture was never stored; a stored
    // picture that cannot be had still says so.
    void anAbsentPictureEndsQuietlyWhereTheDocumentSaysSo() {
        docframe::PictureRules rules;
        rules.absentEndsQuietly = true;
        QVERIFY(!QCoro::waitFor(docframe::checkedPictures({{"reportimage"}}, rules)));
        QVERIFY(f.notices().shown().isEmpty());

        storage().write("reportimage", 5);
        QVERIFY(!QCoro::waitFor(docframe::checkedPictures({{"reportimage"}}, rules)));
        QVERIFY(f.notices().shown().isEmpty());

        storage().write("reportimage", "");
        QVERIFY(!QCoro::waitFor(docframe::checkedPictures({{"reportimage"}}, rules)));
        QCOMPARE(f.notices().texts(Notices::Kind::notice), QStringList{"Please try again"});
    }

    // A picture folder that cannot be made: the documents that say so treat it as an unusable
    // picture (a console line, then the notice); the others leave it to their caller.
    void anUnreadablePictureFolder() {
        const QString folder = templatePictureFolder();
        QDir(folder).removeRecursively();
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        docframe::PictureRules rules = onPath(true);
        rules.folderFailureLine = QStringLiteral("estimate picture error: ");
        QVERIFY(!QCoro::waitFor(docframe::checkedPictures({{"middleimage"}}, rules)));
        QCOMPARE(f.notices().texts(Notices::Kind::notice), QStringList{"Please try again"});
        QVERIFY(f.console().contains("estimate picture error: "));

        // Without a line for it, the folder's failure reaches the caller. (Caught inside a task:
        // an exception leaving the task that waitFor runs would not end the wait.)
        auto throwsUp = [](docframe::PictureRules plain) -> QCoro::Task<bool> {
            try {
                QList<docframe::PictureNeed> needs{{"middleimage"}};
                co_await docframe::checkedPictures(needs, plain);
            } catch (const std::runtime_error &) {
                co_return true;
            }
            co_return false;
        };
        QVERIFY(QCoro::waitFor(throwsUp(onPath(true))));
    }

    void notesInALanguageWithoutThem_data() {
        QTest::addColumn<QJsonValue>("hindi");  // undefined: absent
        QTest::addColumn<int>("fallback");
        QTest::addColumn<QString>("expected");
        using F = docframe::NotesFallback;
        const QJsonValue absent(QJsonValue::Undefined);
        QTest::newRow("none, absent") << absent << int(F::none) << "";
        QTest::newRow("none, blank") << QJsonValue("  ") << int(F::none) << "  ";
        QTest::newRow("when empty, empty") << QJsonValue("") << int(F::englishWhenEmpty) << "Per plate.";
        QTest::newRow("when empty, blank") << QJsonValue("  ") << int(F::englishWhenEmpty) << "  ";
        QTest::newRow("when blank, blank") << QJsonValue(" \n") << int(F::englishWhenBlank) << "Per plate.";
        QTest::newRow("when blank, text") << QJsonValue("प्रति प्लेट") << int(F::englishWhenBlank) << "प्रति प्लेट";
        QTest::newRow("when absent, absent") << absent << int(F::englishWhenAbsent) << "Per plate.";
        QTest::newRow("when absent, no text") << QJsonValue(3) << int(F::englishWhenAbsent) << "Per plate.";
        QTest::newRow("when absent, empty") << QJsonValue("") << int(F::englishWhenAbsent) << "";
    }
    void notesInALanguageWithoutThem() {
        QFETCH(QJsonValue, hindi);
        QFETCH(int, fallback);
        QFETCH(QString, expected);
        storage().write("notes_eng", "Per plate.");
        if (!hindi.isUndefined())
            storage().write("notes_hin", hindi);
        const menu::MenuLanguage language{QStringLiteral("1"), {}};
        QCOMPARE(docframe::notesText(language, docframe::NotesFallback(fallback)), expected);
    }
};

ZESTIVA_TEST_MAIN(DocumentFrameTest)
#include "tst_document_frame.moc"
