#include "services/dio_client.h"

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/settings.h"
#include "services/api_service.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QThread>
#include <QCoroNetworkReply>
#include <QIODevice>
#include <algorithm>
#include <cstring>
#include <limits>
#include <tuple>
#include <QFile>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTimer>
#include <QUrl>

namespace zestiva {

namespace {

constexpr int kWaitsMs[] = {1000, 2000, 4000};

bool hasHeader(const Headers &headers, const QByteArray &name) {
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QByteArray headerValue(const Headers &headers, const QByteArray &name) {
    QByteArray value;
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            value = h.second;
    return value;
}

// A file of a multipart form that could not be read for this attempt.
struct UnreadableFile {
    QString message;
};

// The bytes of a file of a form, read now from its file when it names one.
QByteArray fileBytes(const MultipartFile &file) {
    if (file.filePath.isEmpty())
        return file.bytes;
    QFile f(file.filePath);
    if (!f.open(QIODevice::ReadOnly))
        throw UnreadableFile{QStringLiteral("cannot read %1: %2").arg(file.filePath, f.errorString())};
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw UnreadableFile{QStringLiteral("cannot read %1: %2").arg(file.filePath, f.errorString())};
    return bytes;
}

// Builds a fresh multipart body (a multipart body can't be sent twice). A file that cannot be
// read raises UnreadableFile: an upload never goes out with an empty file in its place.
QHttpMultiPart *buildMultipart(const MultipartForm &form) {
    auto mp = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    for (const auto &[k, v] : form.fields.items()) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(k));
        part.setBody(Fields::textOf(v).toUtf8());
        mp->append(part);
    }
    for (const auto &file : form.files) {
        QHttpPart part;
        QString name = file.fileName;
        name.replace('"', '_');
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"").arg(file.field, name));
        part.setHeader(QNetworkRequest::ContentTypeHeader,
                       file.contentType.isEmpty() ? QStringLiteral("application/octet-stream") : file.contentType);
        const QByteArray bytes = fileBytes(file);
        part.setBody(bytes);
        mp->append(part);
    }
    return mp.release();
}

// The body of a write, read once. The network layer sends a request again by itself when the
// connection closes before an answer; it can't rewind this body, so a write that may have
// arrived is never sent twice behind our back (the attempt fails instead).
class OneShotBody : public QIODevice {
public:
    explicit OneShotBody(QByteArray bytes) : m_bytes(std::move(bytes)) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override { return m_bytes.size() - m_read + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override {
        const qint64 n = std::min(maxSize, qint64(m_bytes.size()) - m_read);
        if (n <= 0)
            return m_read >= m_bytes.size() ? -1 : 0;
        std::memcpy(data, m_bytes.constData() + m_read, size_t(n));
        m_read += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_read = 0;
};

// The same form as one block of bytes in the multipart/form-data format, for a write that must
// go out once (a QHttpMultiPart can be sent again by the network layer). Gives the bytes and the
// Content-Type header with the boundary.
std::pair<QByteArray, QByteArray> encodeMultipart(const MultipartForm &form) {
    const QByteArray boundary = "zestiva-" + QByteArray::number(QRandomGenerator::global()->generate64(), 16) +
                                QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    QByteArray out;
    const auto part = [&](const QByteArray &disposition, const QByteArray &type, const QByteArray &body) {
        out += "--" + boundary + "\r\n";
        out += "Content-Disposition: " + disposition + "\r\n";
        if (!type.isEmpty())
            out += "Content-Type: " + type + "\r\n";
        out += "\r\n" + body + "\r\n";
    };
    for (const auto &[k, v] : form.fields.items()) {
        QString key = k;
        key.replace('"', '_');
        part(QStringLiteral("form-data; name=\"%1\"").arg(key).toUtf8(), {}, Fields::textOf(v).toUtf8());
    }
    for (const auto &file : form.files) {
        QString name = file.fileName;
        name.replace('"', '_');
        const QByteArray bytes = fileBytes(file);
        part(QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"").arg(file.field, name).toUtf8(),
             file.contentType.isEmpty() ? QByteArray("application/octet-stream") : file.contentType.toUtf8(), bytes);
    }
    out += "--" + boundary + "--\r\n";
    return {out, "multipart/form-data; boundary=" + boundary};
}

constexpr char kTooLarge[] = "zestivaAnswerTooLarge";
// Set on a reply once it has been handed to the network layer (through sendWithoutBody, or when
// its reader is made).
constexpr const char *kHandedOver = kReplyHandedOver;

// The failure's own text of an answer cut at the size limit; tellsAnswerTooLarge knows it again.
QString tooLargeText(const QString &path) {
    return QStringLiteral("the answer of %1 is larger than %2 bytes").arg(path).arg(Settings::maxAnswerBytes());
}

QString deadlineText(const QString &path) {
    return QStringLiteral("no whole answer on %1 within its deadline of %2 ms")
        .arg(path)
        .arg(Settings::requestDeadlineMs());
}

// What is left of `deadline` as the length of a single-shot timer (0 when it has passed).
int timerSpan(const QDeadlineTimer &deadline) {
    return int(std::clamp<qint64>(deadline.remainingTime(), 0, std::numeric_limits<int>::max()));
}

Headers replyHeaders(QNetworkReply *reply) {
    Headers out;
    for (const auto &pair : reply->rawHeaderPairs())
        out.append(Header(pair.first, pair.second));
    return out;
}

// Failures of the connection itself, before any byte of the request could leave.
bool neverConnected(QNetworkReply::NetworkError e) {
    return e == QNetworkReply::ConnectionRefusedError || e == QNetworkReply::HostNotFoundError ||
           e == QNetworkReply::ProxyConnectionRefusedError || e == QNetworkReply::ProxyNotFoundError;
}

bool isTransportError(QNetworkReply::NetworkError e) {
    // 1-99: network layer; 100-199: proxy. HTTP-level errors (200+ content, 300+ protocol,
    // 400+ server) come with a status and are judged by it.
    return (e > 0 && e < 200) || e == QNetworkReply::ProtocolFailure || e == QNetworkReply::ProtocolUnknownError ||
           e == QNetworkReply::UnknownNetworkError;
}

// The network layer starts every request on its own thread, through an object it hands over to
// that thread, and takes the read buffer size only from a call made after the start, as a second
// message behind it (given before, it is dropped; given only when this thread gets round to it,
// the network thread may meanwhile have read an answer that floods in, without a bound and for as
// long as it keeps coming). So every such object is held, as it is handed over, by a gate queued
// ahead of its start; the sizes of the replies being read are given again behind the start, and
// only then is the gate opened: the start and its size reach the network thread together, before
// any byte is read, however busy this thread is in between. Requests made on this thread only
// (every client's are).
class StartGate : public QObject {
public:
    // Held at most this long, should this thread never come back to open the gate.
    static constexpr int kHoldLimitMs = 20000;

    // The gate of the application's thread, watching every object handed over from it from now
    // on; none elsewhere.
    static StartGate *here() {
        QCoreApplication *app = QCoreApplication::instance();
        if (!app || QThread::currentThread() != app->thread())
            return nullptr;
        // Goes with the application object (a test may make another one).
        static QPointer<StartGate> gate;
        if (!gate) {
            gate = new StartGate(app);
            app->installEventFilter(gate);
        }
        return gate;
    }

    // The size of `reply` is given again behind every start of it (its first one, and the one
    // after a redirect).
    void track(QNetworkReply *reply) {
        m_replies.removeIf([](const QPointer<QNetworkReply> &r) { return !r || r->isFinished(); });
        if (!m_replies.contains(reply))
            m_replies.append(reply);
    }

    // Gives the sizes again and lets every held start go.
    void openNow() {
        for (const QPointer<QNetworkReply> &reply : std::as_const(m_replies))
            if (reply && !reply->isFinished())
                reply->setReadBufferSize(AnswerReader::kReadBufferBytes);
        for (const auto &held : std::exchange(m_held, {}))
            held->release();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        // Sent just before the object leaves for the network thread: what is queued for it now
        // goes along, ahead of its start.
        if (event->type() == QEvent::ThreadChange && watched->inherits("QHttpThreadDelegate")) {
            auto held = std::make_shared<QSemaphore>();
            m_held.push_back(held);
            QMetaObject::invokeMethod(
                watched, [held] { held->tryAcquire(1, kHoldLimitMs); }, Qt::QueuedConnection);
            QMetaObject::invokeMethod(
                this, [this] { openNow(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    explicit StartGate(QObject *parent) : QObject(parent) {}

    QList<QPointer<QNetworkReply>> m_replies;
    std::vector<std::shared_ptr<QSemaphore>> m_held;
};

}  // namespace

bool tellsAnswerTooLarge(const QString &detail) {
    static const QRegularExpression cut(QStringLiteral("the answer of \\S* is larger than \\d+ bytes$"));
    return cut.match(detail).hasMatch();
}

AnswerReader::AnswerReader(QNetworkReply *reply, QDeadlineTimer deadline)
    : QObject(reply), m_reply(reply), m_deadline(deadline), m_limit(Settings::maxAnswerBytes()) {
    // A request with a body starts from a queued call, held by the gate like any other; one
    // without a body was handed over through sendWithoutBody, which tracked it already.
    if (!reply->property(kHandedOver).toBool()) {
        if (StartGate *gate = StartGate::here())
            gate->track(reply);
        reply->setProperty(kHandedOver, true);
    }
    reply->setReadBufferSize(kReadBufferBytes);
    // An answer that announces more than the limit is refused before any of it is read.
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        bool ok = false;
        const qint64 announced = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
        if (ok && announced > m_limit)
            end(m_tooLarge);
    });
    connect(reply, &QNetworkReply::readyRead, this, &AnswerReader::readAvailable);
    // Connected before whoever awaits the reply: what is left is read before they look.
    connect(reply, &QNetworkReply::finished, this, [this] {
        m_deadlineTimer.stop();
        readAvailable();
    });
    m_deadlineTimer.setSingleShot(true);
    m_deadlineTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_deadlineTimer, &QTimer::timeout, this, [this] { end(m_pastDeadline); });
    if (!deadline.isForever())
        m_deadlineTimer.start(timerSpan(deadline));
}

void AnswerReader::readAvailable() {
    if (m_tooLarge || m_pastDeadline)
        return;
    // A timer may come late when bytes keep the event loop busy: the time is read here as well.
    if (m_deadline.hasExpired() && !m_reply->isFinished()) {
        end(m_pastDeadline);
        return;
    }
    for (qint64 available = m_reply->bytesAvailable(); available > 0; available = m_reply->bytesAvailable()) {
        const qint64 held = m_body.size();
        if (available > m_limit - held) {
            end(m_tooLarge);
            return;
        }
        // Grown by doubling, but never beyond the limit; read in place.
        if (held + available > m_body.capacity())
            m_body.reserve(std::min(m_limit, std::max(held + available, 2 * qint64(m_body.capacity()))));
        m_body.resize(held + available);
        const qint64 got = m_reply->read(m_body.data() + held, available);
        m_body.resize(held + std::max<qint64>(got, 0));
        if (got <= 0)
            break;
    }
}

void AnswerReader::end(bool &why) {
    why = true;
    m_deadlineTimer.stop();
    m_body.clear();
    m_body.squeeze();
    m_reply->abort();
}

QNetworkReply *sendWithoutBody(QNetworkAccessManager *network, const QNetworkRequest &request, const QByteArray &verb) {
    // A HEAD keeps its own operation: the network layer then reads no body at all, whatever the
    // service sends after the headers (as a custom verb it would read one, and wait for one that
    // a Content-Length announces but a HEAD answer never carries).
    // A GET goes out as a plain GET: sent with an empty body, it would start from a queued call.
    // Either starts within the call, held by the gate until its size follows it.
    StartGate *gate = StartGate::here();
    QNetworkReply *reply = verb == "HEAD"  ? network->head(request)
                           : verb == "GET" ? network->get(request)
                                           : network->sendCustomRequest(request, verb);
    if (gate)
        gate->track(reply);
    reply->setProperty(kHandedOver, true);
    reply->setReadBufferSize(AnswerReader::kReadBufferBytes);
    if (gate)
        gate->openNow();
    return reply;
}

bool isCutShort(const QNetworkReply *reply, const QByteArray &body) {
    bool ok = false;
    const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
    // A compressed answer announces the size on the wire, not the size read.
    const bool encoded =
        !reply->rawHeader("Content-Encoding").isEmpty() && reply->rawHeader("Content-Encoding").toLower() != "identity";
    // A HEAD answer and the statuses without a body announce a length they do not send.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool bodiless = reply->operation() == QNetworkAccessManager::HeadOperation || status == 204 ||
                          status == 304 || (status >= 100 && status < 200);
    return ok && !encoded && !bodiless && body.size() < announced;
}

DioClient::DioClient(Config config, QObject *parent)
    : QObject(parent), m_config(std::move(config)), m_nam(std::make_unique<QNetworkAccessManager>()) {
    m_nam->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

DioClient::~DioClient() = default;

DioClient &DioClient::instance() {
    static DioClient *client = [] {
        Config c;
        c.connectTimeoutMs = 12000;
        c.receiveTimeoutMs = 20000;
        c.sendTimeoutMs = 12000;
        c.defaultHeaders = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
        c.retry = true;
        return new DioClient(c);
    }();
    client->setDefaultHeader("X-Platform", "windows");
    client->m_config.retry = true;  // the one retry policy, bound to this client
    return *client;
}

DioClient &defaultClient() {
    static DioClient *client = [] {
        DioConfig c;
        c.mainClientLimits = true;
        return new DioClient(c);
    }();
    return *client;
}

DioConfig DioClient::limits() const { return m_config.mainClientLimits ? instance().config() : m_config; }

void DioClient::setTimeouts(int connectMs, int sendMs, int receiveMs) {
    m_config.connectTimeoutMs = connectMs;
    m_config.sendTimeoutMs = sendMs;
    m_config.receiveTimeoutMs = receiveMs;
}

void DioClient::setDefaultHeader(const QByteArray &name, const QByteArray &value) {
    for (auto &h : m_config.defaultHeaders) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) {
            h.second = value;
            return;
        }
    }
    m_config.defaultHeaders.append(Header(name, value));
}

int DioClient::retryWaitMs(int attempt) {
    constexpr int n = int(std::size(kWaitsMs));
    if (attempt < 1)
        attempt = 1;
    return kWaitsMs[std::min(attempt, n) - 1];
}

bool DioClient::isRetried(const DioException &e, bool changesData) {
    return isRetried(e) && (!changesData || e.notSent());
}

bool DioClient::isRetried(const DioException &e) {
    switch (e.type()) {
    case DioExceptionType::connectionTimeout:
    case DioExceptionType::receiveTimeout:
    case DioExceptionType::sendTimeout:
    case DioExceptionType::connectionError:
        return true;
    case DioExceptionType::badResponse:
        return e.statusCode() >= 500;
    default:
        return false;
    }
}

QCoro::Task<DioResponse> DioClient::post(QString url, RequestBody body, DioOptions options) {
    int attempt = 0;
    const QString path = QUrl(url).path();
    const bool changesData = options.changesData.value_or(ApiService::addressChangesData(url));
    const QDeadlineTimer deadline(Settings::requestDeadlineMs(), Qt::PreciseTimer);
    for (;;) {
        std::optional<DioException> failure;
        try {
            DioOptions once = options;
            once.changesData = changesData;
            co_return co_await sendOnce(url, body, once, deadline);
        } catch (const DioException &e) {
            failure = e;
        }
        ++attempt;
        if (!m_config.retry || attempt > kRetries || failure->pastDeadline() || !isRetried(*failure, changesData))
            throw *failure;
        const int wait = retryWaitMs(attempt);
        if (deadline.remainingTime() <= Clock::scaled(wait)) {
            // The next attempt could not start before the deadline: the caller has this failure.
            Console::line(
                QStringLiteral("Not retrying %1 after %2: its deadline comes first").arg(path, failure->describe()));
            throw *failure;
        }
        Console::line(QStringLiteral("Retrying %1 (attempt %2/%3) in %4 ms after %5")
                          .arg(path)
                          .arg(attempt)
                          .arg(kRetries)
                          .arg(wait)
                          .arg(failure->describe()));
        co_await Clock::delay(wait);
    }
}

QCoro::Task<DioResponse> DioClient::sendOnce(QString url, RequestBody body, DioOptions options,
                                             QDeadlineTimer deadline) {
    QNetworkRequest request{QUrl(url)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    Headers headers = m_config.defaultHeaders;
    for (const auto &h : options.headers) {
        bool replaced = false;
        for (auto &d : headers)
            if (d.first.compare(h.first, Qt::CaseInsensitive) == 0) {
                d.second = h.second;
                replaced = true;
            }
        if (!replaced)
            headers.append(Header(h));
    }

    QByteArray payload;
    QHttpMultiPart *multipart = nullptr;
    QByteArray multipartType;  // the Content-Type of a multipart write sent as bytes
    const bool formEncoded = headerValue(headers, "Content-Type").startsWith("application/x-www-form-urlencoded");
    switch (body.kind) {
    case RequestBody::Kind::Map:
        payload = formEncoded ? body.fields.toForm() : body.fields.toJson();
        break;
    case RequestBody::Kind::Multipart:
        try {
            // A write goes out as bytes read once, like the other writes; a read may be resent.
            if (options.changesData.value_or(true))
                std::tie(payload, multipartType) = encodeMultipart(body.multipart);
            else
                multipart = buildMultipart(body.multipart);
        } catch (const UnreadableFile &e) {
            throw DioException(DioExceptionType::unknown, e.message);
        }
        headers.removeIf([](const Header &h) { return h.first.compare("Content-Type", Qt::CaseInsensitive) == 0; });
        if (!multipartType.isEmpty())
            headers.append({QByteArray("Content-Type"), multipartType});
        break;
    case RequestBody::Kind::Text:
        payload = body.text;
        break;
    case RequestBody::Kind::None:
        break;
    }
    for (const auto &h : headers)
        request.setRawHeader(h.first, h.second);

    QNetworkReply *reply = nullptr;
    if (multipart) {
        reply = m_nam->post(request, multipart);
        multipart->setParent(reply);
    } else if (options.changesData.value_or(true)) {
        auto *once = new OneShotBody(payload);
        request.setHeader(QNetworkRequest::ContentLengthHeader, payload.size());
        request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        reply = m_nam->post(request, once);
        once->setParent(reply);
    } else {
        reply = m_nam->post(request, payload);
    }
    auto *reader = new AnswerReader(reply, deadline);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> guard(reply, [](QNetworkReply *r) { r->deleteLater(); });

    // Phases: connecting until the first sign of the request leaving, sending until it was
    // sent, then receiving (the limit counts between two pieces of the answer); all of them
    // within the request's deadline.
    const DioConfig limits = this->limits();
    std::optional<DioExceptionType> timedOut;
    bool pastDeadline = false;
    QTimer phase;
    phase.setSingleShot(true);
    phase.setTimerType(Qt::PreciseTimer);
    enum class Phase { Connect, Send, Receive } current = Phase::Connect;
    auto expire = [&] {
        timedOut = current == Phase::Connect ? DioExceptionType::connectionTimeout
                   : current == Phase::Send  ? DioExceptionType::sendTimeout
                                             : DioExceptionType::receiveTimeout;
        reply->abort();
    };
    QObject::connect(&phase, &QTimer::timeout, reply, expire);
    auto arm = [&](Phase p) {
        current = p;
        const int limit = p == Phase::Connect ? limits.connectTimeoutMs
                          : p == Phase::Send  ? limits.sendTimeoutMs
                                              : limits.receiveTimeoutMs;
        if (limit > 0)
            phase.start(limit);
        else
            phase.stop();
    };
    arm(Phase::Connect);
    bool leftUs = false;  // some of the request was handed to the connection
    QObject::connect(reply, &QNetworkReply::uploadProgress, &phase, [&](qint64 sent, qint64) {
        leftUs = leftUs || sent > 0;
        if (current == Phase::Connect && sent > 0)
            arm(Phase::Send);
    });
    QObject::connect(reply, &QNetworkReply::requestSent, &phase, [&] {
        leftUs = true;
        if (current != Phase::Receive)
            arm(Phase::Receive);
    });
    auto received = [&] { arm(Phase::Receive); };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &phase, received);
    QObject::connect(reply, &QNetworkReply::readyRead, &phase, received);

    if (!reply->isFinished())
        co_await reply;
    phase.stop();

    const QString path = QUrl(url).path();
    if (reader->tooLarge())
        throw DioException(DioExceptionType::badResponse, tooLargeText(path));
    if (reader->pastDeadline()) {
        // Ended at the deadline: the time-out of the phase it was in.
        pastDeadline = true;
        timedOut = current == Phase::Connect ? DioExceptionType::connectionTimeout
                   : current == Phase::Send  ? DioExceptionType::sendTimeout
                                             : DioExceptionType::receiveTimeout;
    }
    if (timedOut) {
        DioException e(*timedOut, pastDeadline ? deadlineText(path) : QStringLiteral("time-out on %1").arg(path));
        if (pastDeadline)
            e.markPastDeadline();
        // Still connecting when the time was up: nothing of the request went out.
        if (*timedOut == DioExceptionType::connectionTimeout && !leftUs)
            e.markNotSent();
        throw e;
    }

    const auto error = reply->error();
    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (error == QNetworkReply::OperationCanceledError)
        throw DioException(DioExceptionType::cancel, QStringLiteral("request cancelled"));
    if (error == QNetworkReply::SslHandshakeFailedError)
        throw DioException(DioExceptionType::badCertificate, reply->errorString());
    if (isTransportError(error) || !statusAttr.isValid()) {
        DioException e(DioExceptionType::connectionError, reply->errorString());
        if (neverConnected(error) && !leftUs)
            e.markNotSent();
        throw e;
    }

    DioResponse response;
    response.statusCode = statusAttr.toInt();
    response.bytes = reader->takeBody();
    // The connection can close before the whole announced body came without the reply saying
    // so: a cut answer is a dropped connection, never a complete one.
    if (isCutShort(reply, response.bytes))
        throw DioException(DioExceptionType::connectionError, QStringLiteral("Connection closed"));
    response.headers = replyHeaders(reply);
    response.path = path;
    const bool accepted = response.statusCode >= 200 && response.statusCode <= 299;
    if (options.stream) {
        response.data = QJsonValue(QString::fromUtf8(response.bytes));
    } else {
        const QByteArray contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        const bool json = contentType.contains("json");
        response.data = QJsonValue(QString::fromUtf8(response.bytes));
        if (json && !response.bytes.trimmed().isEmpty()) {
            QJsonParseError perr{};
            const auto doc = QJsonDocument::fromJson(response.bytes, &perr);
            if (perr.error == QJsonParseError::NoError)
                response.data = doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
            else if (accepted)
                // An accepted status must carry the JSON it announces; any other status is
                // judged by the status itself (a 503 page of a proxy is retried).
                throw DioException(DioExceptionType::unknown,
                                   QStringLiteral("answer is not JSON: %1").arg(perr.errorString()), response);
        }
    }
    if (!accepted) {
        throw DioException(DioExceptionType::badResponse,
                           QStringLiteral("status %1 on %2").arg(response.statusCode).arg(path), response);
    }
    co_return response;
}

// ---- plain interface ---------------------------------------------------------------------

QNetworkAccessManager *PlainHttp::network() {
    static QNetworkAccessManager *nam = [] {
        auto *n = new QNetworkAccessManager();
        n->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        return n;
    }();
    return nam;
}

namespace {

QCoro::Task<PlainResponse> finish(QNetworkReply *reply) {
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> guard(reply, [](QNetworkReply *r) { r->deleteLater(); });
    auto *reader = new AnswerReader(reply, QDeadlineTimer(Settings::requestDeadlineMs(), Qt::PreciseTimer));
    // Held to the main client's time-outs: for connecting, for sending between two parts of the
    // body, then between two parts of the answer; and the whole request to its deadline. A
    // request that stalls or trickles is given up.
    const DioConfig limits = DioClient::instance().config();
    bool stalled = false;
    QTimer clock;
    clock.setSingleShot(true);
    QObject::connect(&clock, &QTimer::timeout, reply, [&stalled, reply] {
        stalled = true;
        reply->abort();
    });
    const auto arm = [&clock](int ms) {
        if (ms > 0)
            clock.start(ms);
        else
            clock.stop();
    };
    arm(limits.connectTimeoutMs);
    QObject::connect(reply, &QNetworkReply::uploadProgress, &clock, [&] { arm(limits.sendTimeoutMs); });
    const auto receiving = [&] { arm(limits.receiveTimeoutMs); };
    QObject::connect(reply, &QNetworkReply::requestSent, &clock, receiving);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &clock, receiving);
    QObject::connect(reply, &QNetworkReply::readyRead, &clock, receiving);
    if (!reply->isFinished())
        co_await reply;
    clock.stop();
    if (reader->pastDeadline())
        throw TransportError(deadlineText(reply->url().path()), true).markPastDeadline();
    if (stalled)
        throw TransportError(QStringLiteral("time-out on %1").arg(reply->url().path()), true);
    if (reader->tooLarge())
        throw TransportError(tooLargeText(reply->url().path()));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || isTransportError(reply->error())) {
        TransportError e(reply->errorString());
        if (neverConnected(reply->error()))
            e.markNotSent();
        throw e;
    }
    PlainResponse r;
    r.statusCode = status.toInt();
    r.body = reader->takeBody();
    if (isCutShort(reply, r.body))
        throw TransportError(QStringLiteral("Connection closed"));
    r.headers = replyHeaders(reply);
    co_return r;
}

QNetworkRequest plainRequest(const QString &url, const Headers &headers) {
    QNetworkRequest req{QUrl(url)};
    for (const auto &h : headers)
        req.setRawHeader(h.first, h.second);
    return req;
}

// Posts `bytes`; a write goes out once, as on the main client (the network layer would send it
// again by itself when the connection closes before an answer).
QNetworkReply *postPlain(const QString &url, const Headers &headers, const QByteArray &bytes) {
    QNetworkRequest req = plainRequest(url, headers);
    if (!ApiService::addressChangesData(url))
        return PlainHttp::network()->post(req, bytes);
    auto *once = new OneShotBody(bytes);
    req.setHeader(QNetworkRequest::ContentLengthHeader, bytes.size());
    req.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    QNetworkReply *reply = PlainHttp::network()->post(req, once);
    once->setParent(reply);
    return reply;
}

}  // namespace

QCoro::Task<PlainResponse> PlainHttp::postForm(QString url, Fields fields, Headers headers) {
    if (!hasHeader(headers, "Content-Type"))
        headers.append(Header("Content-Type", "application/x-www-form-urlencoded"));
    co_return co_await finish(postPlain(url, headers, fields.toForm()));
}

QCoro::Task<PlainResponse> PlainHttp::postText(QString url, QByteArray text, Headers headers) {
    co_return co_await finish(postPlain(url, headers, text));
}

QCoro::Task<PlainResponse> PlainHttp::multipart(QString url, MultipartForm form, Headers headers) {
    headers.removeIf([](const Header &h) { return h.first.compare("Content-Type", Qt::CaseInsensitive) == 0; });
    QHttpMultiPart *mp = nullptr;
    QByteArray bytes;
    QByteArray type;
    try {
        if (ApiService::addressChangesData(url))
            std::tie(bytes, type) = encodeMultipart(form);
        else
            mp = buildMultipart(form);
    } catch (const UnreadableFile &e) {
        throw TransportError(e.message).markNotSent();
    }
    if (!mp) {
        headers.append(Header("Content-Type", type));
        co_return co_await finish(postPlain(url, headers, bytes));
    }
    QNetworkReply *reply = network()->post(plainRequest(url, headers), mp);
    mp->setParent(reply);
    co_return co_await finish(reply);
}

QCoro::Task<PlainResponse> PlainHttp::sendForm(QString url, Fields fields, Headers headers) {
    co_return co_await postForm(std::move(url), std::move(fields), std::move(headers));
}

QCoro::Task<PlainResponse> PlainHttp::get(QString url, Headers headers) {
    co_return co_await finish(sendWithoutBody(network(), plainRequest(url, headers), "GET"));
}

QCoro::Task<PlainResponse> PlainHttp::head(QString url, Headers headers) {
    co_return co_await finish(sendWithoutBody(network(), plainRequest(url, headers), "HEAD"));
}

}  // namespace zestiva
