#include "support/standin_sign_in.h"

#include "Language/languages.h"
#include "controllers/login_controller.h"
#include "platform/clock.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "platform/translator.h"
#include "services/api_service.h"
#include "services/request_support.h"
#include "widget/widget_fixture.h"

#include <QTest>

namespace zestiva::test {

StandinSignIn::StandinSignIn(StandinSignInOptions options) : m_options(options) {}

StandinSignIn::~StandinSignIn() = default;

bool StandinSignIn::signIn() {
    signInSteps();
    return !QTest::currentTestFailed();
}

void StandinSignIn::signInSteps() {
    WriteOutcome::instance().forgetAll();
    // The reads retried after a gateway's page wait no real back-off.
    Clock::setDelayScale(0.001);
    const QString origin = standin.process().origin();
    if (m_options.throughProxy) {
        m_proxy = std::make_unique<FailingProxy>(origin);
        QVERIFY(m_proxy->start());
        m_api = m_proxy->baseUrl() + "api/";
    } else {
        m_api = origin + "api/";
    }
    qputenv("ZESTIVA_LOGINBASEURL", m_api.toUtf8());
    qputenv("ZESTIVA_IMAGEBASEURL", origin.toUtf8());
    Settings::reload();
    ApiService::resetFromSettings();
    static const TranslationTables tables = Languages::keys();
    Translator::instance().setTables(tables);
    Translator::instance().setFallbackLocale(QStringLiteral("en_US"));
    if (m_options.window) {
        m_window = m_options.hostSize.isValid() ? std::make_unique<WidgetHost>(m_options.hostSize)
                                                : std::make_unique<WidgetHost>();
    } else {
        m_host = std::make_unique<QWidget>();
        if (m_options.hostSize.isValid())
            m_host->resize(m_options.hostSize);
        Navigator::instance().setHost(m_host.get());
    }
    m_notices = std::make_unique<NoticeCapture>();

    // The sample administrator, through the sign-in the screen uses.
    auto login = Registry::put<logincontroller>();
    login->phoneController = kAdminAccount.mobile;
    login->passwordController = kAdminAccount.password;
    QCoro::waitFor(login->checklogin());
    QVERIFY(!storage().readText("authToken").isEmpty());
    // The sign-in answers the service's own address: every request after it goes through the
    // proxy too.
    if (m_options.throughProxy)
        ApiService::baseurl = m_api;
    if (m_options.english)
        Translator::instance().updateLocale("en", "US");
}

void StandinSignIn::tearDown() {
    m_notices.reset();
    if (m_window) {
        m_window.reset();  // resets the navigator before its window goes
    } else {
        Navigator::instance().reset();
        m_host.reset();
    }
    WriteOutcome::instance().forgetAll();
    m_proxy.reset();
}

FailingProxy &StandinSignIn::proxy() {
    Q_ASSERT(m_proxy);
    return *m_proxy;
}

NoticeCapture &StandinSignIn::notices() const {
    Q_ASSERT(m_notices);
    return *m_notices;
}

}  // namespace zestiva::test
