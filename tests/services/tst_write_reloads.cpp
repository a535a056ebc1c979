// After a write whose outcome stays unknown, the lists of the screen it was sent from load again,
// and no other screen's lists do. The table runs over every write declared beside the catalogue
// (every write a screen sends has an entry there), against the real stand-in behind a proxy that
// loses the write's answer after the service has acted on it and fails the reads that would read
// it back. The write is sent from under a dialog (the question or sheet a write comes from), on a
// screen with a list, above another screen with a list of its own.

#include "platform/navigator.h"
#include "platform/notices.h"
#include "services/api_service.h"
#include "services/request.h"
#include "services/request_support.h"
#include "services/write_read_backs.h"
#include "support/standin_sign_in.h"
#include "support/test_env.h"

#include <QLabel>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// A screen that shows a list: counts the reloads it is asked for.
class ListScreen : public QWidget {
public:
    explicit ListScreen(const QString &name) {
        setObjectName(name);
        // The list lies inside the screen, as a list view or a page's own rows do.
        auto *list = new QWidget(this);
        WriteOutcome::instance().addListReload(list, [this] { ++reloads; });
    }
    int reloads = 0;
};

}  // namespace

class TestWriteReloads : public QObject {
    Q_OBJECT

    StandinSignIn m_app;
    QPointer<ListScreen> m_below, m_sender;

    // Sends `operation` with the answer lost after the service acted and every read failing.
    Reply<QJsonObject> sendLost(const QString &operation) {
        const WriteReadBack &entry = *writeReadBack(operation);
        const QString word = ApiService::pathWord(operation);
        m_app.proxy().failNext(word, FailingProxy::Fail::afterForwarding);
        if (entry.kind != WriteReadBack::Kind::none)
            m_app.proxy().failNext(ApiService::pathWord(entry.read.operation), FailingProxy::Fail::insteadOfForwarding,
                                   502, 1000);
        // The record the write names, as far as the read-back would look for it.
        Fields fields;
        fields.add(QStringLiteral("id"), QStringLiteral("1"));
        const auto request = Request(m_app.api() + word).json(fields);
        return QCoro::waitFor(request.send());
    }

private slots:
    void initTestCase() { QVERIFY2(m_app.start({"--seed-month", "2025-03"}), "the stand-in did not start"); }

    void init() {
        QVERIFY(m_app.signIn());
        // A screen left behind, the screen the user is on, and a dialog over it.
        Navigator::instance().offAll(m_below = new ListScreen(QStringLiteral("screenBelow")));
        Navigator::instance().push(m_sender = new ListScreen(QStringLiteral("sendingScreen")));
        Navigator::instance().openDialog(new QLabel(QStringLiteral("Are you sure?")));
        m_app.notices().clear();
    }

    void cleanup() { m_app.tearDown(); }

    void theSendingScreenReloadsItsOwnList_data() {
        QTest::addColumn<QString>("operation");
        for (const WriteReadBack &entry : writeReadBacks())
            QTest::newRow(qPrintable(entry.write)) << entry.write;
    }
    void theSendingScreenReloadsItsOwnList() {
        QFETCH(QString, operation);
        const WriteReadBack &entry = *writeReadBack(operation);
        const Reply<QJsonObject> reply = sendLost(operation);
        QVERIFY(!reply);
        QVERIFY(reply.told());
        QCOMPARE(m_app.proxy().forwarded(ApiService::pathWord(operation)), 1);
        QTRY_COMPARE(m_sender->reloads, 1);
        QCOMPARE(m_below->reloads, 0);
        // One message, which says what follows.
        QVERIFY(m_app.notices().texts(Notices::Kind::failure).isEmpty());
        QCOMPARE(m_app.notices().texts(Notices::Kind::uncertain),
                 QStringList{QString::fromUtf8(entry.kind == WriteReadBack::Kind::none ? kOutcomeUnknownText
                                                                                       : kStillUnknownText)});
        QVERIFY(m_app.notices().texts(Notices::Kind::success).isEmpty());
    }

    // A screen that is gone by the time the outcome is known reloads nothing, nor does any other,
    // and the message promises no reload.
    void aScreenLeftMeanwhileReloadsNothing() {
        const QString word = ApiService::pathWord(QStringLiteral("deleteLabourlist"));
        QCOMPARE(writeReadBack("deleteLabourlist")->kind, WriteReadBack::Kind::none);
        m_app.proxy().failNext(word, FailingProxy::Fail::afterForwarding);
        const Fields fields{{QStringLiteral("id"), QStringLiteral("1")}};
        const auto request = Request(m_app.api() + word).json(fields);
        auto task = request.send();
        // The user leaves the dialog and the screen before the answer comes.
        while (Navigator::instance().depth() > 1)
            Navigator::instance().back();
        QTRY_VERIFY(!m_sender);
        const Reply<QJsonObject> reply = QCoro::waitFor(std::move(task));
        QVERIFY(!reply);
        QCoreApplication::processEvents();
        QCOMPARE(m_below->reloads, 0);
        QCOMPARE(m_app.notices().texts(Notices::Kind::uncertain),
                 QStringList{QString::fromUtf8(kOutcomeUnknownNoListText)});
    }
};

ZESTIVA_TEST_MAIN(TestWriteReloads)
#include "tst_write_reloads.moc"
