#include "services/picture_download.h"

#include "services/dio_client.h"
#include "services/picture_check.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <utility>

namespace zestiva {

namespace {

// One download, a child of the object that asked: deleting that object deletes the download,
// which aborts the reply before any answer can reach the object.
class PictureDownload : public QObject {
public:
    PictureDownload(QObject *owner, std::function<void(const QByteArray &)> done)
        : QObject(owner), m_done(std::move(done)) {
        m_clock.setSingleShot(true);
        connect(&m_clock, &QTimer::timeout, this, [this] {
            if (m_reply)
                m_reply->abort();
        });
    }
    ~PictureDownload() override {
        if (QNetworkReply *reply = std::exchange(m_reply, nullptr)) {
            reply->disconnect(this);
            reply->abort();
            reply->deleteLater();
        }
    }

    void start(const QUrl &address) {
        m_reply = PlainHttp::network()->get(pictureRequest(address));
        limitAnswerSize(m_reply);
        connect(m_reply, &QNetworkReply::finished, this, [this] { finish(); });
        // The whole download, not each read, is bounded: a host that trickles bytes is cut off too.
        m_clock.start(pictureTimeoutMs());
    }

    // The answer goes back through the event loop, so that whoever asked may delete anything in it.
    void end(const QByteArray &bytes) {
        QMetaObject::invokeMethod(
            this,
            [this, bytes] {
                const auto done = std::move(m_done);
                deleteLater();
                if (done)
                    done(bytes);
            },
            Qt::QueuedConnection);
    }

private:
    void finish() {
        QNetworkReply *reply = std::exchange(m_reply, nullptr);
        m_clock.stop();
        reply->deleteLater();
        const bool whole = reply->error() == QNetworkReply::NoError && !answerTooLarge(reply);
        end(whole ? reply->readAll() : QByteArray());
    }

    std::function<void(const QByteArray &)> m_done;
    QNetworkReply *m_reply = nullptr;
    QTimer m_clock;
};

}  // namespace

void downloadPicture(const QUrl &address, QObject *owner, std::function<void(const QByteArray &)> done) {
    auto *download = new PictureDownload(owner, std::move(done));
    if (isWebPictureAddress(address))
        download->start(address);
    else
        download->end(QByteArray());
}

}  // namespace zestiva
