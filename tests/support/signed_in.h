#pragma once
// The light signed-in fixture of controller tests: the fake service on 127.0.0.1 with the
// account's operations under "/api/", ApiService pointed at it, a store holding the token and
// the user, a clean registry, the interface's translations, the named routes with a host for
// them, and the notices and console lines captured. No application root, no screens.
//
//     SignedIn f;
//     void init() { f.start(); }
//     void cleanup() { f.stop(); }
//     ...
//     f.svc.on(f.path("getmenulist"), FakeService::json(200, answer));
//     QVERIFY(QCoro::waitFor(Registry::put<CustomerController>()->getmenulist("57")));
//     QCOMPARE(f.svc.requests(f.path("getmenulist")).first().form.value("eventid"), "57");

#include "platform/console.h"
#include "platform/notices.h"
#include "support/captures.h"
#include "support/fake_service.h"

#include <QString>
#include <QWidget>
#include <memory>

namespace zestiva::test {

// Whether a request of the application's clients is still under way.
bool requestsInFlight();

class SignedIn {
public:
    FakeService svc;

    // Signs in as user 7 ("Asha Mehta") with the token "tok-1" and `role`; the clock runs.
    void start(const QString &role = QStringLiteral("admin"));
    void stop();

    // "/api/<operation>": where the fake service answers an operation.
    static QString path(const QString &operation) { return QStringLiteral("/api/") + operation; }
    const NoticeCapture &notices() const { return *m_notices; }
    const ConsoleCapture &console() const { return *m_console; }
    QWidget *host() const { return m_host.get(); }

private:
    std::unique_ptr<QWidget> m_host;
    std::unique_ptr<NoticeCapture> m_notices;
    std::unique_ptr<ConsoleCapture> m_console;
};

}  // namespace zestiva::test
