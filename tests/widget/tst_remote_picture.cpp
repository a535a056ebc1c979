// The shared picture of the screens: a fetched picture decoded or refused, the spinner and the
// failure state of the picture box, and the rule every picture widget keeps, that an answer for
// an address since replaced never shows. The picture host is a fake service on 127.0.0.1.

#include "controllers/update_profile_controller.h"
#include "platform/settings.h"
#include "support/fake_service.h"
#include "support/test_env.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/photo_box.h"
#include "views/widget/remote_picture.h"
#include "views/widget/small_spinner.h"

#include <QBuffer>
#include <QImage>
#include <QTest>
#include <functional>
#include <memory>

Q_DECLARE_METATYPE(zestiva::test::CannedAnswer)

using namespace zestiva;
using namespace zestiva::test;

namespace {

QByteArray png(const QColor &colour) {
    QImage image(12, 8, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

CannedAnswer picture(const QColor &colour, int delayMs = 0) {
    CannedAnswer a = FakeService::file(png(colour), "image/png");
    a.delayMs = delayMs;
    return a;
}

QColor middleOf(const QPixmap &p) { return p.toImage().pixelColor(p.width() / 2, p.height() / 2); }

}  // namespace

class TestRemotePicture : public QObject {
    Q_OBJECT

    FakeService svc;
    std::unique_ptr<QWidget> m_window;

    QWidget *window() {
        m_window = std::make_unique<QWidget>();
        m_window->resize(400, 300);
        m_window->show();
        (void)QTest::qWaitForWindowExposed(m_window.get());
        return m_window.get();
    }

    // Waits until an answer for `path` asked for now has come back: one asked before it, with the
    // same delay, has come back too.
    bool answeredSince(const QString &path) {
        QObject witness;
        auto done = std::make_shared<bool>(false);
        downloadPixmap(QUrl(svc.url(path)), &witness, [done](const QPixmap &) { *done = true; });
        const bool ok = QTest::qWaitFor([done] { return *done; }, 10000);
        QCoreApplication::processEvents();
        return ok;
    }

private slots:
    void initTestCase() { QVERIFY(svc.start()); }
    void init() {
        resetState();
        svc.clear();
        // Long enough for an answer held back a while on a busy machine.
        qputenv("ZESTIVA_PICTURETIMEOUTMS", "8000");
        Settings::reload();
    }
    void cleanup() {
        m_window.reset();
        qunsetenv("ZESTIVA_PICTURETIMEOUTMS");
        Settings::reload();
    }

    // While the picture loads the box shows the spinner; then the picture, or the failure for
    // every way the picture cannot be had.
    void theBoxEndsWithThePictureOrTheFailure_data() {
        QTest::addColumn<CannedAnswer>("answer");
        QTest::addColumn<QString>("state");
        // A short time-out only where it is to end the fetch: the others keep the long one.
        QTest::addColumn<int>("timeoutMs");
        QTest::newRow("picture") << picture(Qt::red, 50) << "picture" << 8000;
        QTest::newRow("error status") << FakeService::text(404, "no such picture") << "failed" << 8000;
        QTest::newRow("not a picture") << FakeService::file("<html>not a picture</html>", "image/png") << "failed"
                                       << 8000;
        QTest::newRow("stalled past the time-out") << picture(Qt::red, 30000) << "failed" << 400;
    }
    void theBoxEndsWithThePictureOrTheFailure() {
        QFETCH(CannedAnswer, answer);
        QFETCH(QString, state);
        QFETCH(int, timeoutMs);
        qputenv("ZESTIVA_PICTURETIMEOUTMS", QByteArray::number(timeoutMs));
        Settings::reload();
        svc.on("/dish.png", answer);
        auto *box = new RemotePicture(window());
        box->resize(280, 180);
        box->show();
        box->fetch(svc.url("/dish.png"));
        auto *spinner = box->findChild<SmallSpinner *>();
        QCOMPARE(box->property("state").toString(), QString("loading"));
        QVERIFY(spinner->isVisible());
        QVERIFY(!box->property("failed").toBool());
        QTRY_VERIFY_WITH_TIMEOUT(box->property("state").toString() != "loading", 15000);
        QCOMPARE(box->property("state").toString(), state);
        QCOMPARE(box->property("failed").toBool(), state == "failed");
        QCOMPARE(box->picture().isNull(), state == "failed");
        QVERIFY(!spinner->isVisible());
    }

    // Two fetches, the first answered first: only the second one's picture shows, and the box
    // loads until it comes.
    void theLaterFetchWins() {
        svc.on("/first.png", picture(Qt::red, 50));
        svc.on("/second.png", picture(Qt::blue, 400));
        auto *box = new RemotePicture(window());
        box->fetch(svc.url("/first.png"));
        box->fetch(svc.url("/second.png"));
        QTRY_VERIFY_WITH_TIMEOUT(box->state() != "loading", 8000);
        QCOMPARE(box->state(), QString("picture"));
        QCOMPARE(middleOf(box->picture()), QColor(Qt::blue));
        QCOMPARE(svc.count("/first.png"), 1);
    }

    // Each picture widget, its picture still on the way when it is told to show nothing: the late
    // answer finds it showing nothing and leaves it so.
    void aLateAnswerForAReplacedAddressNeverShows_data() {
        QTest::addColumn<QString>("widget");
        QTest::newRow("picture box") << "picture box";
        QTest::newRow("drawer picture") << "drawer picture";
        QTest::newRow("photo box") << "photo box";
    }
    void aLateAnswerForAReplacedAddressNeverShows() {
        QFETCH(QString, widget);
        svc.on("/late.png", picture(Qt::red, 200));
        const QString address = svc.url("/late.png");
        QWidget *host = window();
        std::function<void()> replace;
        std::function<bool()> showsNothing;
        if (widget == "picture box") {
            auto *box = new RemotePicture(host);
            box->fetch(address);
            replace = [box] { box->clear(); };
            showsNothing = [box] { return box->state() == "empty" && box->picture().isNull(); };
        } else if (widget == "drawer picture") {
            auto profile = std::make_shared<Updateprofilecontroller>();
            profile->profileImage = address;
            auto *avatar = new ProfileAvatar(profile, host);
            replace = [profile] { profile->profileImage = QString(); };
            showsNothing = [avatar] { return !avatar->hasPicture(); };
        } else {
            auto path = std::make_shared<Rx<QString>>(address);
            PhotoBox::Source source{[path] { return path->value(); },
                                    [] { return false; },
                                    [] { return true; },
                                    [] {},
                                    [] {},
                                    {path.get()}};
            auto *box = new PhotoBox(source, PhotoBox::Look{}, host);
            replace = [path] { *path = QString(); };
            showsNothing = [box] { return box->state() == "hint"; };
        }
        QTRY_COMPARE(svc.count("/late.png"), 1);
        replace();
        QVERIFY(showsNothing());
        QVERIFY(answeredSince("/late.png"));
        QVERIFY(showsNothing());
    }
};

ZESTIVA_TEST_MAIN(TestRemotePicture)
#include "tst_remote_picture.moc"
