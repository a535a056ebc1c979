// The profile controller against the fake service: the picture checked where it is chosen,
// cropped, kept privately and uploaded, the old picture kept when an upload fails, and the
// password form.

#include "controllers/update_profile_controller.h"
#include "platform/clock.h"
#include "support/scripted_desktop.h"
#include "platform/navigator.h"
#include "platform/store.h"
#include "services/request.h"
#include "support/picture_bytes.h"
#include "support/signed_in.h"
#include "views/pages/Crop/crop_page.h"

#include <QCoroTask>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

Q_DECLARE_METATYPE(zestiva::test::CannedAnswer)

namespace {

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

QByteArray picture(int w, int h, const char *format) { return pictureBytes(QColor("#4F84E0"), QSize(w, h), format); }

// A PNG padded with a trailing chunk of zeros to exactly `size` bytes (still a readable PNG).
QByteArray pngOfSize(qint64 size) {
    QByteArray bytes = picture(8, 8, "PNG");
    bytes.append(QByteArray(size - bytes.size(), '\0'));
    return bytes;
}

}  // namespace

class TestUpdateProfileController : public QObject {
    Q_OBJECT

    SignedIn f;
    QTemporaryDir m_dir;
    ScriptedDesktop *m_desktop = nullptr;

    // The crop page on top, when the chosen picture reached it.
    static CropPage *cropPage() { return qobject_cast<CropPage *>(Navigator::instance().topScreen()); }

    // Chooses the next scripted file from the gallery and confirms the crop page's square.
    void chooseAndCrop(Updateprofilecontroller &c) {
        QCoro::waitFor(c.userImageGallery());
        QVERIFY(cropPage());
        QVERIFY(cropPage()->crop());
    }

    QTemporaryDir m_tmp;

    // What the temporary folder holds, each folder with what is in it.
    QStringList temporaryEntries() const {
        QStringList entries;
        QDirIterator it(m_tmp.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            entries << QDir(m_tmp.path()).relativeFilePath(it.next());
        entries.sort();
        return entries;
    }

    static bool ownerOnly(const QString &path) {
        constexpr auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        return QFileInfo::exists(path) && !(QFileInfo(path).permissions() & others);
    }

private slots:
    void initTestCase() {
        // The temporary folder of this program alone, so that what is left in it shows.
        QVERIFY(m_tmp.isValid());
        qputenv("TMPDIR", m_tmp.path().toUtf8());
        QCOMPARE(QDir::tempPath(), m_tmp.path());
    }

    void init() {
        f.start();
        storage().write("imageUrl", "http://127.0.0.1:1/uploads/profile/");
        storage().write("userImage", "7_old.jpg");
        auto desktop = std::make_unique<ScriptedDesktop>();
        m_desktop = desktop.get();
        Desktop::install(std::move(desktop));
    }
    void cleanup() {
        Desktop::install(nullptr);
        f.stop();
    }

    void galleryPictureIsCheckedAndCropped_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("notice");  // empty: taken
        QTest::newRow("wide JPEG") << picture(900, 600, "JPEG") << "";
        QTest::newRow("PNG of exactly 1 MiB") << pngOfSize(1048576) << "";
        QTest::newRow("one byte more") << pngOfSize(1048577) << "Please upload image < 1MB";
        QTest::newRow("not a picture") << QByteArray("<svg onload=alert(1)>") << "Please choose a JPEG or PNG picture";
        QTest::newRow("GIF") << picture(20, 20, "GIF") << "Please choose a JPEG or PNG picture";
    }
    void galleryPictureIsCheckedAndCropped() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, notice);
        auto c = std::make_shared<Updateprofilecontroller>();
        const QString before = c->profileImage();
        QCOMPARE(before, QString("http://127.0.0.1:1/uploads/profile/7_old.jpg"));
        m_desktop->openAnswers << writeFile(m_dir, "chosen.pic", bytes);
        QCoro::waitFor(c->userImageGallery());
        if (!notice.isEmpty()) {
            QCOMPARE(f.notices().texts(Notices::Kind::notice), QStringList{notice});
            QCOMPARE(c->profileImage(), before);
            QVERIFY(!cropPage());
            return;
        }
        // The user frames the square on the crop page; nothing changes before the crop.
        QVERIFY(cropPage());
        QCOMPARE(cropPage()->frame().width(), cropPage()->frame().height());
        QCOMPARE(c->profileImage(), before);
        QVERIFY(cropPage()->crop());
        QVERIFY(f.notices().shown().isEmpty());
        QImageReader cropped(c->profileImage());
        QCOMPARE(cropped.format(), QByteArray("jpeg"));
        const QSize size = cropped.size();
        QCOMPARE(size.width(), size.height());
        QVERIFY(size.width() <= 500);
        QFile::remove(c->profileImage());
    }

    // The cropped picture waits for its upload where no other user of the machine can read it,
    // and nothing of it is left once it is done with: uploaded, refused, of unknown outcome,
    // replaced by another crop, or its controller gone. The crop page's own copy goes at once.
    void croppedPictureIsPrivateAndGoesWhenDone_data() {
        QTest::addColumn<QString>("end");
        QTest::newRow("uploaded") << "uploaded";
        QTest::newRow("refused") << "refused";
        QTest::newRow("no answer") << "no answer";
        QTest::newRow("another crop") << "another crop";
        QTest::newRow("controller gone") << "controller gone";
    }
    void croppedPictureIsPrivateAndGoesWhenDone() {
        QFETCH(QString, end);
        for (const QFileInfo &left : QDir(m_tmp.path()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
            left.isDir() ? QDir(left.filePath()).removeRecursively() : QFile::remove(left.filePath());
        auto c = std::make_shared<Updateprofilecontroller>();
        m_desktop->openAnswers << writeFile(m_dir, "me.png", picture(640, 480, "PNG"));
        chooseAndCrop(*c);
        const QString local = c->profileImage();
        const QString folder = QFileInfo(local).absolutePath();
        QCOMPARE(folder, c->pictureFolder());
        QVERIFY(folder != QDir::tempPath());
        QVERIFY2(ownerOnly(folder), qPrintable(folder));
        QVERIFY2(ownerOnly(local), qPrintable(local));
        // The picture alone is left: the crop page's copy and its folder are gone.
        const QString kept = QDir(m_tmp.path()).relativeFilePath(local);
        QCOMPARE(temporaryEntries(), (QStringList{QFileInfo(kept).path(), kept}));

        if (end == "uploaded") {
            f.svc.on(f.path("updateprofilepicture"),
                     FakeService::json(200, {{"status", true}, {"photo_path", "7.jpg"}}));
            QVERIFY(QCoro::waitFor(c->updateprofilepicture()));
        } else if (end == "refused") {
            f.svc.on(f.path("updateprofilepicture"), FakeService::json(422, {{"status", false}}));
            QVERIFY(!QCoro::waitFor(c->updateprofilepicture()));
        } else if (end == "no answer") {
            f.svc.on(f.path("updateprofilepicture"), FakeService::dropped());
            QVERIFY(!QCoro::waitFor(c->updateprofilepicture()));
        } else if (end == "another crop") {
            Clock::fixNow(Clock::now().addSecs(1));  // a name of its own
            m_desktop->openAnswers << writeFile(m_dir, "me-again.jpg", picture(300, 300, "JPEG"));
            chooseAndCrop(*c);
            QVERIFY(c->profileImage() != local);
            QVERIFY(ownerOnly(c->profileImage()));
            Clock::fixNow(QDateTime());
        } else {
            c.reset();
            QVERIFY(temporaryEntries().isEmpty());
            return;
        }
        QVERIFY(!QFile::exists(local));
        // Its folder goes with it; another crop alone keeps one, for its own picture.
        QStringList left = temporaryEntries();
        if (end == "another crop") {
            const QString next = QDir(m_tmp.path()).relativeFilePath(c->profileImage());
            left.removeAll(next);
            left.removeAll(QFileInfo(next).path());
        }
        QVERIFY2(left.isEmpty(), qPrintable(left.join(", ")));
        c.reset();
        QVERIFY(temporaryEntries().isEmpty());
    }

    // Leaving the crop page without a crop keeps the picture there was.
    void leavingTheCropPageKeepsThePicture() {
        auto c = std::make_shared<Updateprofilecontroller>();
        const QString before = c->profileImage();
        Navigator::instance().push(new QWidget);  // the page the picture was chosen on
        m_desktop->openAnswers << writeFile(m_dir, "me.png", picture(640, 480, "PNG"));
        QCoro::waitFor(c->userImageGallery());
        QVERIFY(cropPage());
        QVERIFY(Navigator::instance().back());
        QTRY_VERIFY(!cropPage());
        QCOMPARE(c->profileImage(), before);
    }

    void uploadSendsTheChosenPicture() {
        auto c = std::make_shared<Updateprofilecontroller>();
        m_desktop->openAnswers << writeFile(m_dir, "me.png", picture(600, 600, "PNG"));
        chooseAndCrop(*c);
        const QString local = c->profileImage();
        f.svc.on(f.path("updateprofilepicture"),
                 FakeService::json(200, {{"status", true}, {"photo_path", "7_new.jpg"}}));
        QVERIFY(QCoro::waitFor(c->updateprofilepicture()));
        const RecordedRequest sent = f.svc.requests(f.path("updateprofilepicture")).first();
        QCOMPARE(sent.form.value("user_id"), QString("7"));
        QCOMPARE(sent.parts.size(), 2);
        QCOMPARE(sent.parts[1].name, QString("photo"));
        QCOMPARE(sent.parts[1].fileName, QFileInfo(local).fileName());
        QCOMPARE(sent.parts[1].contentType, QByteArray("application/octet-stream"));
        QVERIFY(sent.header("x-platform").isEmpty());
        QVERIFY(c->profileImage().startsWith("http://127.0.0.1:1/uploads/profile/7_new.jpg?v="));
        QVERIFY(storage().readText("userImage").startsWith("7_new.jpg?v="));
        QCOMPARE(f.notices().texts(Notices::Kind::success), QStringList{"Updated Successfully"});
        // The cropped copy leaves the temporary folder once the service has the picture.
        QVERIFY(!QFile::exists(local));
    }

    // Without a picture name there is no address: the stored base alone names the folder of
    // every user's pictures, which is no picture.
    void noPictureHasNoAddress() {
        storage().write("userImage", "");
        QCOMPARE(std::make_shared<Updateprofilecontroller>()->profileImage(), QString());
        storage().write("userImage", "  ");
        QCOMPARE(Updateprofilecontroller::storedPictureAddress(), QString());
        // An upload answered without a path leaves no picture either.
        auto c = std::make_shared<Updateprofilecontroller>();
        f.svc.on(f.path("updateprofilepicture"), FakeService::json(200, {{"status", true}, {"photo_path", ""}}));
        QVERIFY(QCoro::waitFor(c->updateprofilepicture()));
        QCOMPARE(c->profileImage(), QString());
        QCOMPARE(storage().readText("userImage"), QString());
    }

    void uploadWithoutANewPictureSendsOnlyTheUser() {
        auto c = std::make_shared<Updateprofilecontroller>();
        f.svc.on(f.path("updateprofilepicture"),
                 FakeService::json(200, {{"status", true}, {"photo_path", "7_old.jpg"}}));
        QVERIFY(QCoro::waitFor(c->updateprofilepicture()));
        QCOMPARE(f.svc.requests(f.path("updateprofilepicture")).first().parts.size(), 1);
    }

    void aFailedUploadKeepsTheOldPicture_data() {
        QTest::addColumn<CannedAnswer>("answer");
        QTest::addColumn<QString>("failure");
        // The service's refusal in its own words.
        QTest::newRow("refused") << FakeService::json(422, {{"status", false}, {"message", "not a picture"}})
                                 << "not a picture";
        QTest::newRow("status false") << FakeService::json(200, {{"status", false}}) << "Please try again";
        // The upload may have been taken: its outcome is unknown, and said so.
        QTest::newRow("no answer") << FakeService::dropped() << QString::fromUtf8(kOutcomeUnknownNoListText);
        QTest::newRow("not JSON") << FakeService::text(200, "oops") << QString::fromUtf8(kOutcomeUnknownNoListText);
    }
    void aFailedUploadKeepsTheOldPicture() {
        QFETCH(CannedAnswer, answer);
        QFETCH(QString, failure);
        auto c = std::make_shared<Updateprofilecontroller>();
        m_desktop->openAnswers << writeFile(m_dir, "me.jpg", picture(300, 300, "JPEG"));
        chooseAndCrop(*c);
        QVERIFY(!c->profileImage().startsWith("http"));
        f.svc.on(f.path("updateprofilepicture"), answer);
        QVERIFY(!QCoro::waitFor(c->updateprofilepicture()));
        QCOMPARE(f.notices().notWell(), QStringList{failure});
        QCOMPARE(c->profileImage(), QString("http://127.0.0.1:1/uploads/profile/7_old.jpg"));
        QCOMPARE(storage().readText("userImage"), QString("7_old.jpg"));
    }

    void aPictureThatChangedIsNotSent() {
        auto c = std::make_shared<Updateprofilecontroller>();
        c->profileImage = writeFile(m_dir, "swapped.jpg", "not a picture any more");
        QVERIFY(!QCoro::waitFor(c->updateprofilepicture()));
        QCOMPARE(f.svc.count(f.path("updateprofilepicture")), 0);
        QCOMPARE(f.notices().texts(Notices::Kind::notice), QStringList{"Please choose a JPEG or PNG picture"});
        QCOMPARE(c->profileImage(), Updateprofilecontroller::storedPictureAddress());
    }

    void passwordForm_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("retyped");
        QTest::addColumn<QString>("problem");
        QTest::newRow("empty") << ""
                               << ""
                               << "Please Enter Password";
        QTest::newRow("four characters") << "abcd"
                                         << "abcd"
                                         << "The password must be at least 5 characters";
        QTest::newRow("empty retyped") << "abcde"
                                       << ""
                                       << "Password mismatch";
        QTest::newRow("five characters") << "abcde"
                                         << "abcde"
                                         << "";
    }
    void passwordForm() {
        QFETCH(QString, password);
        QFETCH(QString, retyped);
        QFETCH(QString, problem);
        Updateprofilecontroller c;
        c.passwordController = password;
        c.rePasswordController = retyped;
        QCOMPARE(c.passwordProblem(), problem);
    }

    void passwordChange_data() {
        QTest::addColumn<CannedAnswer>("answer");
        QTest::addColumn<QString>("success");
        QTest::addColumn<QString>("failure");
        QTest::newRow("taken") << FakeService::json(200, {{"status", true}}) << "Updated Successfully"
                               << "";
        QTest::newRow("refused") << FakeService::json(403, {{"status", false}}) << ""
                                 << "Please try again";
        QTest::newRow("expired sign-in") << FakeService::json(401, {{"status", false}}) << ""
                                         << "Please try again";
        // The page shows no list: the outcome is said to be unknown, and no list is promised. A
        // gateway's page in place of the service's answer is no answer either.
        QTest::newRow("gateway page") << FakeService::text(502, "<html/>", "text/html") << ""
                                      << QString::fromUtf8(kOutcomeUnknownNoListText);
        QTest::newRow("no answer") << FakeService::dropped() << "" << QString::fromUtf8(kOutcomeUnknownNoListText);
        QTest::newRow("not JSON") << FakeService::text(200, "oops") << ""
                                  << QString::fromUtf8(kOutcomeUnknownNoListText);
    }
    void passwordChange() {
        QFETCH(CannedAnswer, answer);
        QFETCH(QString, success);
        QFETCH(QString, failure);
        auto c = std::make_shared<Updateprofilecontroller>();
        c->passwordController = "n3w-pass";
        c->rePasswordController = "n3w-pass";
        f.svc.on(f.path("updatepassword"), answer);
        QCOMPARE(QCoro::waitFor(c->updatePassword()), !success.isEmpty());
        const RecordedRequest sent = f.svc.requests(f.path("updatepassword")).first();
        QCOMPARE(sent.body, QByteArray("user_id=7&new_password=n3w-pass"));
        QCOMPARE(sent.header("content-type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(f.notices().texts(Notices::Kind::success), success.isEmpty() ? QStringList{} : QStringList{success});
        QCOMPARE(f.notices().notWell(), failure.isEmpty() ? QStringList{} : QStringList{failure});
        QCOMPARE(storage().readText("authToken"), QString("tok-1"));
        for (const QString &line : f.console().lines())
            QVERIFY2(!line.contains("n3w-pass"), qPrintable(line));
    }
};

#include "support/test_env.h"
ZESTIVA_TEST_MAIN(TestUpdateProfileController)
#include "tst_update_profile_controller.moc"
