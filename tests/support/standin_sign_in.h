#pragma once
// A signed-in application talking to the real stand-in through a proxy that can lose an answer.
// start() (in initTestCase) starts the stand-in with its sample data and accounts; signIn() (in
// init) puts a FailingProxy of its own in front of it, points the settings at the proxy, loads the
// interface's translations, makes a host for the screens, captures the notices and signs the
// sample administrator in through the application's own sign-in; tearDown() (in cleanup) takes
// all of that down again. The stand-in lives as long as the fixture.
//
//     StandinSignIn m_app;
//     void initTestCase() { QVERIFY(m_app.start({"--seed-month", "2025-03"})); }
//     void init() { QVERIFY(m_app.signIn()); }
//     void cleanup() { m_app.tearDown(); }
//     ...
//     m_app.proxy().failNext("addpayment", FailingProxy::Fail::afterForwarding);
//     const auto reply = QCoro::waitFor(Request(m_app.api() + "addpayment").json(fields).send());

#include "support/captures.h"
#include "support/failing_proxy.h"
#include "support/standin_session.h"

#include <QSize>
#include <QWidget>
#include <memory>

namespace zestiva::test {

struct WidgetHost;

// What a program's sign-in does otherwise than the usual one.
struct StandinSignInOptions {
    // Requests go through the proxy; without it, straight to the stand-in, with the service
    // address the sign-in answered, and there is no proxy().
    bool throughProxy = true;
    // The screens' host: a plain widget that is never shown, of this size when one is given; with
    // `window`, a shown window laid out as the application root lays it.
    QSize hostSize;
    bool window = false;
    // The interface in English, as the tests compare its texts; else in the account's own language.
    bool english = true;
};

class StandinSignIn {
public:
    explicit StandinSignIn(StandinSignInOptions options = {});
    ~StandinSignIn();
    StandinSignIn(const StandinSignIn &) = delete;
    StandinSignIn &operator=(const StandinSignIn &) = delete;

    // The stand-in, with the sample accounts also signed in over plain HTTP.
    StandinSession standin;

    // Starts the stand-in (with `extra` options).
    [[nodiscard]] bool start(const QStringList &extra = {}) { return standin.start(extra); }
    // Signs in afresh; false (with the failed check reported) when it could not.
    [[nodiscard]] bool signIn();
    void tearDown();

    // Where the application's requests go: "http://127.0.0.1:<proxy's port>/api/".
    const QString &api() const { return m_api; }
    FailingProxy &proxy();
    NoticeCapture &notices() const;

private:
    void signInSteps();

    StandinSignInOptions m_options;
    std::unique_ptr<FailingProxy> m_proxy;
    std::unique_ptr<QWidget> m_host;
    std::unique_ptr<WidgetHost> m_window;
    std::unique_ptr<NoticeCapture> m_notices;
    QString m_api;
};

}  // namespace zestiva::test
