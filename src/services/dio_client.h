#pragma once
// The shared main web-service client (`DioClient.instance`): connect, send and receive time-outs,
// JSON default headers, "X-Platform", statuses 200-299 accepted and every other status raised as a
// failure that carries the answer, and the retry policy (3 retries after 1, 2 and 4 s on the
// time-out kinds, connection errors and statuses >= 500).
//
// Every request of every client also ends at its deadline (Settings::requestDeadlineMs), counted
// from its start with the retries and their waits included: the time-outs of the phases restart
// on every byte, so an answer that trickles in would otherwise keep its caller waiting for hours.
// A request so ended fails as the time-out of the phase it was in, marked pastDeadline(), and is
// not tried again.

#include "base/http_types.h"

#include <QCoroTask>
#include <QDeadlineTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>

namespace zestiva {

struct DioConfig {
    int connectTimeoutMs = 0;  // 0: no limit
    int sendTimeoutMs = 0;
    int receiveTimeoutMs = 0;
    Headers defaultHeaders;
    bool retry = false;
    // The three time-outs are the shared client's, read at each request (those above are unused).
    bool mainClientLimits = false;
};

class DioClient : public QObject {
    Q_OBJECT
public:
    using Config = DioConfig;

    explicit DioClient(QObject *parent = nullptr) : DioClient(Config(), parent) {}
    explicit DioClient(Config config, QObject *parent = nullptr);
    ~DioClient() override;

    // The shared client. Each read puts "X-Platform: windows" among the default headers and
    // installs the one retry policy.
    static DioClient &instance();

    // POST `body` to `url`. Returns the answer of a 2xx status; raises DioException otherwise.
    QCoro::Task<DioResponse> post(QString url, RequestBody body = {}, DioOptions options = {});

    const Config &config() const { return m_config; }
    void setTimeouts(int connectMs, int sendMs, int receiveMs);
    void setDefaultHeader(const QByteArray &name, const QByteArray &value);
    QNetworkAccessManager *network() { return m_nam.get(); }

    static constexpr int kRetries = 3;
    // Wait before retry `attempt` (1-based); past the list's end the last entry.
    static int retryWaitMs(int attempt);
    static bool isRetried(const DioException &e);
    // A write is retried only when it certainly did not reach the service; a read by the table.
    static bool isRetried(const DioException &e, bool changesData);

private:
    QCoro::Task<DioResponse> sendOnce(QString url, RequestBody body, DioOptions options, QDeadlineTimer deadline);
    // The time-outs this client's requests are held to.
    DioConfig limits() const;

    Config m_config;
    std::unique_ptr<QNetworkAccessManager> m_nam;
};

// Whether `detail`, a failed request's own text, tells of an answer cut at the answer size limit
// (Settings::maxAnswerBytes), on either client.
bool tellsAnswerTooLarge(const QString &detail);

// A main-kind client made with no options: no default headers, no retries. Its requests are held
// to the shared client's time-outs and to the deadline like every other request: a service that
// stalls or trickles must not keep a document waiting without end.
DioClient &defaultClient();

// Reads the answer of a reply as it arrives, held to the answer size limit
// (Settings::maxAnswerBytes) and to a deadline. The reply's own buffer holds one read's worth
// (kReadBufferBytes; the network layer reads on from the connection only once it was emptied),
// every byte is counted where it is read, and no more than the limit plus that one buffer is ever
// held, however fast the answer comes and whether or not it announces its length. The deadline is
// kept by a timer and checked again at every read, so that an answer that comes as fast as the
// connection allows ends on time as well. Past either, the reply is aborted: tooLarge() or
// pastDeadline() tell afterwards. Made at once after the request was handed to the network
// access manager, as a child of the reply; every client reads its answers through one. The
// network thread holds each start of the request (the first, and one after a redirect) until
// the size has followed it there, so the one buffer holds from the first byte on.
class AnswerReader : public QObject {
public:
    static constexpr qint64 kReadBufferBytes = 1024 * 1024;

    AnswerReader(QNetworkReply *reply, QDeadlineTimer deadline);

    bool tooLarge() const { return m_tooLarge; }
    bool pastDeadline() const { return m_pastDeadline; }
    // What was read; once the reply finished, the whole answer.
    QByteArray takeBody() { return std::exchange(m_body, QByteArray()); }

private:
    void readAvailable();
    void end(bool &why);

    QNetworkReply *m_reply;
    QDeadlineTimer m_deadline;
    qint64 m_limit;
    QByteArray m_body;
    QTimer m_deadlineTimer;
    bool m_tooLarge = false;
    bool m_pastDeadline = false;
};

// Hands a request without a body (`verb` "GET" or "HEAD") to `network`, with the read buffer
// size (AnswerReader::kReadBufferBytes) in force before the first byte of the answer is read:
// the network thread holds the request until the size has followed its start there, however
// busy this thread is in between (requests with a body are held the same way, see AnswerReader).
// A HEAD's answer has no body to read. Every body-less request of every client goes out through
// here.
QNetworkReply *sendWithoutBody(QNetworkAccessManager *network, const QNetworkRequest &request, const QByteArray &verb);

// Every reply handed to the network layer carries this property, set true just before its read
// buffer size is given (the property change is an event that the application's filters see).
inline constexpr char kReplyHandedOver[] = "zestivaHandedOver";

// True when fewer bytes arrived than the answer announced (the connection closed early).
bool isCutShort(const QNetworkReply *reply, const QByteArray &body);

// The plain request interface: no retries, no default headers, and the main client's time-outs
// (connecting, between two parts sent, between two parts received) within the deadline of the
// whole request. Every status is an answer; only a failed, stalled or too slow transport raises
// TransportError (timedOut() for a stalled or too slow one, pastDeadline() for the latter).
class PlainHttp {
public:
    static QCoro::Task<PlainResponse> postForm(QString url, Fields fields, Headers headers = {});
    static QCoro::Task<PlainResponse> postText(QString url, QByteArray text, Headers headers = {});
    static QCoro::Task<PlainResponse> multipart(QString url, MultipartForm form, Headers headers = {});
    // A request object filled with form fields and headers, then sent.
    static QCoro::Task<PlainResponse> sendForm(QString url, Fields fields, Headers headers = {});
    static QCoro::Task<PlainResponse> get(QString url, Headers headers = {});
    static QCoro::Task<PlainResponse> head(QString url, Headers headers = {});

    static QNetworkAccessManager *network();
};

}  // namespace zestiva
