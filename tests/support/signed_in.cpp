#include "support/signed_in.h"

#include "Language/languages.h"
#include "platform/navigator.h"
#include "platform/store.h"
#include "platform/translator.h"
#include "services/api_service.h"
#include "services/dio_client.h"
#include "support/test_env.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

namespace zestiva::test {

void SignedIn::start(const QString &role) {
    // The requests of the test before end first: a load a page started as that test ended (its
    // own list, a picture) is answered by that test's service, after its screens went and
    // before this test's counts start, never counted here. A request a test kept unanswered on
    // purpose is left after a while.
    [[maybe_unused]] const bool ended = QTest::qWaitFor([] { return !requestsInFlight(); }, 5000);
    m_notices.reset();
    m_console.reset();
    resetState();
    svc.clear();
    if (!svc.port())
        QVERIFY(svc.start());
    // The interface's translations, as the application root loads them (no locale set yet).
    static const TranslationTables tables = Languages::keys();
    Translator::instance().setTables(tables);
    Translator::instance().setFallbackLocale(QStringLiteral("en_US"));
    ApiService::loginbaseurl = svc.url(QStringLiteral("/api/"));
    ApiService::baseurl = svc.url(QStringLiteral("/api/"));
    auto &s = storage();
    s.write(QStringLiteral("authToken"), QStringLiteral("tok-1"));
    s.write(QStringLiteral("userid"), QStringLiteral("7"));
    s.write(QStringLiteral("name"), QStringLiteral("Asha Mehta"));
    s.write(QStringLiteral("role"), role);
    s.write(QStringLiteral("lancode"), QStringLiteral("gu"));
    s.write(QStringLiteral("othlang"), QStringLiteral("gu"));
    s.write(QStringLiteral("language"), QStringLiteral("ગુજરાતી"));
    m_host = std::make_unique<QWidget>();
    m_host->resize(1000, 700);
    Navigator::instance().setHost(m_host.get());
    m_notices = std::make_unique<NoticeCapture>();
    m_console = std::make_unique<ConsoleCapture>();
}

bool requestsInFlight() {
    for (QNetworkAccessManager *network :
         {DioClient::instance().network(), defaultClient().network(), PlainHttp::network()})
        for (const QNetworkReply *reply : network->findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly))
            if (reply->isRunning())
                return true;
    return false;
}

void SignedIn::stop() {
    m_notices.reset();
    m_console.reset();
    Navigator::instance().reset();
    m_host.reset();
}

}  // namespace zestiva::test
