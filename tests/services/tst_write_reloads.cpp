// After a write whose outcome stays unknown, the lists of the screen it was sent from load again,
// and no other screen's lists do. The table runs over every write declared beside the catalogue
// (every write a screen sends has an entry there), against the real stand-in behind a proxy that
// loses the write's answer after the service has acted on it and fails the reads that would read
// it back. The write is sent from under a dialog (the question or sheet a write comes from), on a
// screen with a list, above another screen with a list of its own.

#include "Language/languages.h"
#include "controllers/login_controller.h"
#include "platform/clock.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "platform/translator.h"
#include "services/api_service.h"
#include "services/request.h"
#include "services/request_support.h"
#include "services/write_read_backs.h"
#include "support/captures.h"
#include "support/failing_proxy.h"
#include "support/standin_session.h"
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

    StandinSession m_s;
    std::unique_ptr<FailingProxy> m_proxy;
    std::unique_ptr<QWidget> m_host;
    std::unique_ptr<NoticeCapture> m_notices;
    QString m_api;
    QPointer<ListScreen> m_below, m_sender;

    // Sends `operation` with the answer lost after the service acted and every read failing.
    Reply<QJsonObject> sendLost(const QString &operation) {
        const WriteReadBack &entry = *writeReadBack(operation);
        const QString word = ApiService::pathWord(operation);
        m_proxy->failNext(word, FailingProxy::Fail::afterForwarding);
        if (entry.kind != WriteReadBack::Kind::none)
            m_proxy->failNext(ApiService::pathWord(entry.read.operation), FailingProxy::Fail::insteadOfForwarding, 502,
                              1000);
        // The record the write names, as far as the read-back would look for it.
        Fields fields;
        fields.add(QStringLiteral("id"), QStringLiteral("1"));
        const auto request = Request(m_api + word).json(fields);
        return QCoro::waitFor(request.send());
    }

private slots:
    void initTestCase() { QVERIFY2(m_s.start({"--seed-month", "2025-03"}), "the stand-in did not start"); }

    void init() {
        WriteOutcome::instance().forgetAll();
        // The reads retried after a gateway's page wait no real back-off.
        Clock::setDelayScale(0.001);
        m_proxy = std::make_unique<FailingProxy>(m_s.process().origin());
        QVERIFY(m_proxy->start());
        m_api = m_proxy->baseUrl() + "api/";
        qputenv("ZESTIVA_LOGINBASEURL", m_api.toUtf8());
        qputenv("ZESTIVA_IMAGEBASEURL", m_s.process().origin().toUtf8());
        Settings::reload();
        ApiService::resetFromSettings();
        static const TranslationTables tables = Languages::keys();
        Translator::instance().setTables(tables);
        Translator::instance().setFallbackLocale(QStringLiteral("en_US"));
        m_host = std::make_unique<QWidget>();
        Navigator::instance().setHost(m_host.get());
        m_notices = std::make_unique<NoticeCapture>();
        auto login = Registry::put<logincontroller>();
        login->phoneController = kAdminAccount.mobile;
        login->passwordController = kAdminAccount.password;
        QCoro::waitFor(login->checklogin());
        QVERIFY(!storage().readText("authToken").isEmpty());
        ApiService::baseurl = m_api;
        Translator::instance().updateLocale("en", "US");
        // A screen left behind, the screen the user is on, and a dialog over it.
        Navigator::instance().offAll(m_below = new ListScreen(QStringLiteral("screenBelow")));
        Navigator::instance().push(m_sender = new ListScreen(QStringLiteral("sendingScreen")));
        Navigator::instance().openDialog(new QLabel(QStringLiteral("Are you sure?")));
        m_notices->clear();
    }

    void cleanup() {
        m_notices.reset();
        Navigator::instance().reset();
        m_host.reset();
        WriteOutcome::instance().forgetAll();
        m_proxy.reset();
    }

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
        QCOMPARE(m_proxy->forwarded(ApiService::pathWord(operation)), 1);
        QTRY_COMPARE(m_sender->reloads, 1);
        QCOMPARE(m_below->reloads, 0);
        // One message, which says what follows.
        QVERIFY(m_notices->texts(Notices::Kind::failure).isEmpty());
        QCOMPARE(m_notices->texts(Notices::Kind::uncertain),
                 QStringList{QString::fromUtf8(entry.kind == WriteReadBack::Kind::none ? kOutcomeUnknownText
                                                                                       : kStillUnknownText)});
        QVERIFY(m_notices->texts(Notices::Kind::success).isEmpty());
    }

    // A screen that is gone by the time the outcome is known reloads nothing, nor does any other,
    // and the message promises no reload.
    void aScreenLeftMeanwhileReloadsNothing() {
        const QString word = ApiService::pathWord(QStringLiteral("deleteLabourlist"));
        QCOMPARE(writeReadBack("deleteLabourlist")->kind, WriteReadBack::Kind::none);
        m_proxy->failNext(word, FailingProxy::Fail::afterForwarding);
        const Fields fields{{QStringLiteral("id"), QStringLiteral("1")}};
        const auto request = Request(m_api + word).json(fields);
        auto task = request.send();
        // The user leaves the dialog and the screen before the answer comes.
        while (Navigator::instance().depth() > 1)
            Navigator::instance().back();
        QTRY_VERIFY(!m_sender);
        const Reply<QJsonObject> reply = QCoro::waitFor(std::move(task));
        QVERIFY(!reply);
        QCoreApplication::processEvents();
        QCOMPARE(m_below->reloads, 0);
        QCOMPARE(m_notices->texts(Notices::Kind::uncertain), QStringList{QString::fromUtf8(kOutcomeUnknownNoListText)});
    }
};

ZESTIVA_TEST_MAIN(TestWriteReloads)
#include "tst_write_reloads.moc"
