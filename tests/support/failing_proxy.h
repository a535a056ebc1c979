#pragma once
// A proxy on 127.0.0.1 in front of a running service (the stand-in) that forwards every request
// as it came (its body, its content type and its Authorization header) and hands the service's
// answer back, but can fail single answers as a gateway does: after forwarding (the service did
// the work, the client gets the gateway's 502 page), instead of forwarding (the service never
// sees the request), or while holding it to forward when the test says (a write that waits behind
// others at the service and lands after the gateway gave up on it).
//
//     FailingProxy proxy(standin.origin());
//     QVERIFY(proxy.start());
//     ApiService::baseurl = proxy.baseUrl() + "api/";
//     proxy.failNext("addpayment", FailingProxy::Fail::afterForwarding);

#include "support/fake_service.h"
#include "support/standin_http.h"

#include <QHash>
#include <QList>
#include <QString>
#include <utility>

namespace zestiva::test {

class FailingProxy {
public:
    enum class Fail { afterForwarding, insteadOfForwarding, forwardedLater };

    explicit FailingProxy(QString upstreamOrigin) : m_upstream(std::move(upstreamOrigin)) {
        m_service.handleRest([this](const RecordedRequest &req) { return pass(req); });
    }

    bool start() { return m_service.start(); }
    // "http://127.0.0.1:<port>/"
    QString baseUrl() const { return m_service.baseUrl(); }

    // The next request whose last path segment is `word` is answered `status` with a gateway's
    // page, after forwarding it or instead; with `times`, the next `times` such requests (a read
    // is tried again after a gateway's page).
    void failNext(const QString &word, Fail how, int status = 502, int times = 1) {
        m_failures.insert(word, {how, status, times});
    }
    // Fails no more requests of `word` (what is left of a `times`).
    void stopFailing(const QString &word) { m_failures.remove(word); }
    // Forwards the requests held by Fail::forwardedLater, in order; their answers go nowhere.
    void forwardHeld() {
        const QList<RecordedRequest> held = std::exchange(m_held, {});
        for (const RecordedRequest &req : held)
            forward(req);
    }
    // Requests of `word` that reached the service.
    int forwarded(const QString &word) const { return m_forwarded.value(word); }
    // Every request that came to the proxy, in order.
    QList<RecordedRequest> requests() const { return m_service.requests(); }

private:
    struct Failure {
        Fail how;
        int status;
        int times = 1;
    };

    static CannedAnswer gatewayPage(int status) {
        return FakeService::text(
            status, "<html><body><h1>" + QByteArray::number(status) + " Bad Gateway</h1></body></html>", "text/html");
    }

    CannedAnswer pass(const RecordedRequest &req) {
        const QString word = req.path.section(QLatin1Char('/'), -1);
        const auto failure = m_failures.constFind(word);
        const bool failing = failure != m_failures.constEnd();
        const Failure f = failing ? *failure : Failure{Fail::afterForwarding, 0};
        if (failing && --m_failures[word].times <= 0)
            m_failures.remove(word);
        if (failing && f.how == Fail::insteadOfForwarding)
            return gatewayPage(f.status);
        if (failing && f.how == Fail::forwardedLater) {
            m_held.append(req);
            return gatewayPage(f.status);
        }
        const PlainResponse r = forward(req);
        if (failing)
            return gatewayPage(f.status);
        CannedAnswer a;
        a.status = r.statusCode == 0 ? 502 : r.statusCode;
        a.body = r.body;
        a.contentType = "application/json";
        for (const Header &h : r.headers)
            if (h.first.compare("content-type", Qt::CaseInsensitive) == 0)
                a.contentType = h.second;
        return a;
    }

    PlainResponse forward(const RecordedRequest &req) {
        const QString word = req.path.section(QLatin1Char('/'), -1);
        Headers headers;
        if (const QByteArray auth = req.header("authorization"); !auth.isEmpty())
            headers.append(Header("Authorization", auth));
        // The upstream's answer is awaited here: the proxy answers one request at a time.
        const QString target = m_upstream + req.path.mid(1) + (req.query.isEmpty() ? QString() : "?" + req.query);
        const PlainResponse r = postRaw(target, req.body, req.header("content-type"), headers);
        ++m_forwarded[word];
        return r;
    }

    QString m_upstream;
    FakeService m_service;
    QHash<QString, Failure> m_failures;
    QHash<QString, int> m_forwarded;
    QList<RecordedRequest> m_held;
};

}  // namespace zestiva::test
