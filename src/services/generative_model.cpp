/*
 * Builds one JSON request per prompt, posts it and turns each outcome, good or bad, into a
 * Generation value. The constructor fixes the time-outs and the content type; generateContent()
 * checks the key and the address before it touches the network, then awaits the post. An answer of
 * status 200 that holds a JSON object goes to readAnswer(), which needs no client and no state, so
 * it can be run on a hand-made object. Failures inside the request are caught there, so callers
 * look at `ok` and `error` instead of catching.
 */
#include "services/generative_model.h"

#include "platform/clock.h"
#include "services/dio_client.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

namespace zestiva {

namespace {

// The failure reasons of a first candidate that mean it was stopped, not answered.
bool stoppedFor(const QString &finishReason) {
    // Any other finish reason counts as answered, so a text cut off at the length limit
    // (MAX_TOKENS) is still returned.
    return finishReason == QLatin1String("SAFETY") || finishReason == QLatin1String("RECITATION");
}

// `ok` stays false and `text` empty, as Generation initialises them.
Generation failed(QString why) {
    Generation g;
    g.error = std::move(why);
    return g;
}

}  // namespace

GenerativeModel::GenerativeModel(QString model, QString apiKey, QString baseUrl)
    : m_model(std::move(model)), m_key(std::move(apiKey)), m_baseUrl(std::move(baseUrl)) {
    DioClient::Config config;
    // Shrunk with the delay scale in tests, but never below what a first connection on a busy
    // machine can take.
    config.connectTimeoutMs = std::max(Clock::scaled(kConnectTimeoutMs), kShortestConnectMs);
    // Sending shares the connection's floor: a scaled value of 1500 ms becomes 3000 ms for both.
    config.sendTimeoutMs = config.connectTimeoutMs;
    config.receiveTimeoutMs = std::max(Clock::scaled(kReceiveTimeoutMs), kShortestReceiveMs);
    config.defaultHeaders = {Header("Content-Type", "application/json")};
    config.retry = false;
    m_client = std::make_unique<DioClient>(config);
}

// Defined here because the header only forward-declares DioClient, and unique_ptr needs the
// complete type to delete it.
GenerativeModel::~GenerativeModel() = default;

QString GenerativeModel::endpoint() const {
    QString base = m_baseUrl;
    // The slash is added only when missing, so a base with or without it gives the same address.
    // An empty base leaves a relative address, which generateContent() refuses for its lack of a
    // scheme.
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base + QStringLiteral("models/") + m_model + QStringLiteral(":generateContent");
}

bool GenerativeModel::hasUsableKey() const {
    // The "+" asks for at least one character, so an empty key fails too.
    static const QRegularExpression keyShape(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return keyShape.match(m_key).hasMatch();
}

QCoro::Task<Generation> GenerativeModel::generateContent(QString prompt) {
    if (!hasUsableKey())
        co_return failed(QStringLiteral("no usable generative-language key is set"));
    const QUrl url(endpoint());
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        co_return failed(QStringLiteral("the generative-language address is not a web address"));

    QJsonObject part;
    part.insert(QStringLiteral("text"), prompt);
    QJsonObject turn;
    turn.insert(QStringLiteral("role"), QStringLiteral("user"));
    turn.insert(QStringLiteral("parts"), QJsonArray{part});
    QJsonObject body;
    body.insert(QStringLiteral("contents"), QJsonArray{turn});
    const QByteArray payload = QJsonDocument(body).toJson(QJsonDocument::Compact);

    DioOptions options;
    options.headers = {Header("x-goog-api-key", m_key.toLatin1())};
    try {
        // `prompt` and `payload` live in the coroutine's frame, so they stay valid while the post
        // is awaited.
        const DioResponse response = co_await m_client->post(url.toString(), RequestBody::raw(payload), options);
        if (response.statusCode != 200)
            co_return failed(QStringLiteral("status %1").arg(response.statusCode));
        if (!response.data.isObject())
            co_return failed(QStringLiteral("the answer is not a JSON object"));
        co_return readAnswer(response.data.toObject());
    } catch (const DioException &e) {
        co_return failed(e.describe());
    } catch (const std::exception &e) {
        // co_return works inside these handlers because nothing is awaited in them; the last one
        // keeps the promise that no request failure escapes as an exception.
        co_return failed(QString::fromUtf8(e.what()));
    } catch (...) {
        co_return failed(QStringLiteral("unknown error"));
    }
}

Generation GenerativeModel::readAnswer(const QJsonObject &answer) {
    const QJsonValue feedback = answer.value(QStringLiteral("promptFeedback"));
    if (feedback.isObject()) {
        // A feedback object without a block reason, or with a null one, is no refusal, and reading
        // goes on to the candidates.
        const QJsonValue reason = feedback.toObject().value(QStringLiteral("blockReason"));
        if (!reason.isUndefined() && !reason.isNull())
            return failed(QStringLiteral("the prompt was blocked: %1").arg(reason.toVariant().toString()));
    } else if (!feedback.isUndefined() && !feedback.isNull()) {
        return failed(QStringLiteral("promptFeedback is not an object"));
    }

    const QJsonValue candidatesValue = answer.value(QStringLiteral("candidates"));
    Generation out;
    // Set before the shape checks, so that each `return out` below means a successful but empty
    // answer, while a wrong shape returns failed().
    out.ok = true;
    if (candidatesValue.isUndefined() || candidatesValue.isNull())
        return out;
    if (!candidatesValue.isArray())
        return failed(QStringLiteral("candidates is not a list"));
    const QJsonArray candidates = candidatesValue.toArray();
    if (candidates.isEmpty())
        return out;
    if (!candidates.first().isObject())
        return failed(QStringLiteral("the first candidate is not an object"));
    const QJsonObject first = candidates.first().toObject();
    const QString finishReason = first.value(QStringLiteral("finishReason")).toString();
    if (stoppedFor(finishReason))
        return failed(QStringLiteral("the answer was stopped: %1").arg(finishReason));

    const QJsonValue content = first.value(QStringLiteral("content"));
    if (!content.isObject())
        return out;
    const QJsonValue parts = content.toObject().value(QStringLiteral("parts"));
    if (!parts.isArray())
        return out;
    QString text;
    for (const QJsonValue &p : parts.toArray()) {
        // toObject() of a part that is not an object gives an empty one, so such a part is skipped
        // like one without text.
        const QJsonValue t = p.toObject().value(QStringLiteral("text"));
        if (t.isString())
            text += t.toString();
    }
    // Trimmed after joining, so blanks at the seams survive: " one " and "two " give "one two".
    out.text = text.trimmed();
    return out;
}

}  // namespace zestiva
