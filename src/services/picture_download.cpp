#include "services/picture_download.h"

#include "services/dio_client.h"
#include "services/picture_check.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <utility>

namespace zestiva {

namespace {

// One download, a child of the object that asked: deleting that object deletes the download,
// which aborts the reply before any answer can reach the object.
class PictureDownload : public QObject {
public:
    PictureDownload(QObject *owner, std::function<void(const QByteArray &)> done)
        : QObject(owner), m_done(std::move(done)) {}
    ~PictureDownload() override {
        if (QNetworkReply *reply = std::exchange(m_reply, nullptr)) {
            reply->disconnect(this);
            reply->abort();
            reply->deleteLater();
        }
    }

    void start(const QUrl &address) {
        m_reply = sendWithoutBody(PlainHttp::network(), pictureRequest(address), "GET");
        // The whole download, not each read, is bounded: a host that trickles bytes is cut off
        // too, and so is one that sends more than the limit.
        m_reader = new AnswerReader(m_reply, QDeadlineTimer(pictureTimeoutMs(), Qt::PreciseTimer));
        connect(m_reply, &QNetworkReply::finished, this, [this] { finish(); });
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
        reply->deleteLater();
        const bool whole =
            reply->error() == QNetworkReply::NoError && !m_reader->tooLarge() && !m_reader->pastDeadline();
        end(whole ? m_reader->takeBody() : QByteArray());
    }

    std::function<void(const QByteArray &)> m_done;
    QNetworkReply *m_reply = nullptr;
    AnswerReader *m_reader = nullptr;  // a child of the reply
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
