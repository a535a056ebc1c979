#pragma once
// A client of the generative-language web service (an outside service, not the business's):
// one content-generation request per prompt, POSTed as JSON to
//     <generativeUrl>models/<model>:generateContent
// with the key in the "x-goog-api-key" header. It has a client of its own (time-outs, no
// retries, no default headers), so nothing of the business service's requests (the bearer
// token, the 401 rule, the busy overlay) ever reaches this host.
//
// The answer's text is the text parts of the first candidate joined without separator and
// trimmed at both ends; an answer without candidates (and no block reason) or a first candidate
// without a text part gives the empty text. A failure is: no key, no connection, a time-out, an
// error status, an answer that is not JSON or not of the service's shape, a prompt reported as
// blocked, a first candidate stopped for safety or recitation.

#include <QCoroTask>
#include <QJsonObject>
#include <QString>
#include <memory>

namespace zestiva {

class DioClient;

struct Generation {
    bool ok = false;
    QString text;  // the trimmed answer text (ok)
    QString error;  // why it failed, for a console line; never carries the key
};

class GenerativeModel {
public:
    // `baseUrl` ends with "/" (Settings::generativeUrl()).
    GenerativeModel(QString model, QString apiKey, QString baseUrl);
    ~GenerativeModel();
    GenerativeModel(const GenerativeModel &) = delete;
    GenerativeModel &operator=(const GenerativeModel &) = delete;

    const QString &model() const { return m_model; }
    // The content-generation address of the model.
    QString endpoint() const;
    // True when a key is set and holds only the characters a service key is made of.
    bool hasUsableKey() const;

    // One single-turn request of the role "user" with `prompt` as its only part. Never throws.
    QCoro::Task<Generation> generateContent(QString prompt);

    // The answer rule, on an answer of status 200.
    static Generation readAnswer(const QJsonObject &answer);

    // Time-outs in milliseconds before the delay scale (Clock::scaled).
    static constexpr int kConnectTimeoutMs = 15000;
    static constexpr int kReceiveTimeoutMs = 30000;
    static constexpr int kShortestConnectMs = 3000;
    static constexpr int kShortestReceiveMs = 800;

private:
    QString m_model;
    QString m_key;
    QString m_baseUrl;
    std::unique_ptr<DioClient> m_client;
};

}  // namespace zestiva
