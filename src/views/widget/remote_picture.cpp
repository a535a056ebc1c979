/*
 * Fetches pictures from the web and paints them in a box whose look follows one state string. An
 * address goes from RemotePicture::fetch through LatestPicture to downloadPixmap, and the decoded
 * answer comes back into showPicture, which also takes pictures from elsewhere. Each change of
 * content first drops the fetch still pending.
 */
#include "views/widget/remote_picture.h"

#include "consts/color.h"
#include "services/picture_download.h"
#include "views/widget/material_icon.h"
#include "views/widget/small_spinner.h"

#include <QPainter>
#include <utility>

namespace zestiva {

namespace {

constexpr char16_t kBrokenImage = 0xe3ad;  // broken_image

}  // namespace

void downloadPixmap(const QUrl &address, QObject *owner, std::function<void(const QPixmap &)> done) {
    downloadPicture(address, owner, [done = std::move(done)](const QByteArray &bytes) {
        QPixmap picture;
        if (!picture.loadFromData(bytes))
            picture = QPixmap();
        done(picture);
    });
}

void LatestPicture::fetch(const QUrl &address, std::function<void(const QPixmap &)> done) {
    // The serial, not the address, tells fetches apart: after two fetches of one address, the
    // first answer carries 1, finds m_serial at 2 and is ignored.
    const quint64 serial = ++m_serial;
    m_pending = address;
    downloadPixmap(address, m_owner, [this, serial, done = std::move(done)](const QPixmap &picture) {
        if (serial != m_serial)
            return;  // a later fetch, or a drop, came meanwhile
        // Cleared before done runs, so a fetch that done starts keeps its own pending address.
        m_pending = QUrl();
        done(picture);
    });
}

void LatestPicture::drop() {
    ++m_serial;
    m_pending = QUrl();
}

RemotePicture::RemotePicture(QWidget *parent) : QWidget(parent) {
    m_spinner = new SmallSpinner(this, color::Submit, 28);
    m_spinner->hide();
    setState(QStringLiteral("empty"));
}

void RemotePicture::fetch(const QString &address) {
    // Must come before the fetch: its drop() advances the serial and would cancel a fetch already
    // started.
    showLoading();
    m_fetch.fetch(QUrl(address), [this](const QPixmap &picture) { showPicture(picture); });
}

void RemotePicture::showLoading() {
    m_fetch.drop();
    m_picture = QPixmap();
    m_spinner->show();
    setState(QStringLiteral("loading"));
}

void RemotePicture::showPicture(const QPixmap &picture) {
    m_fetch.drop();
    m_picture = picture;
    m_spinner->hide();
    setState(picture.isNull() ? QStringLiteral("failed") : QStringLiteral("picture"));
}

void RemotePicture::clear() {
    m_fetch.drop();
    m_picture = QPixmap();
    m_spinner->hide();
    setState(QStringLiteral("empty"));
}

void RemotePicture::setFailureMark(bool shown) {
    m_failureMark = shown;
    update();
}

void RemotePicture::setPictureMargin(int margin) {
    m_margin = margin;
    update();
}

void RemotePicture::setState(const QString &state) {
    // Set before the properties, since failed() reads m_state.
    m_state = state;
    setProperty("state", state);
    setProperty("failed", failed());
    update();
}

void RemotePicture::resizeEvent(QResizeEvent *) {
    m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
}

void RemotePicture::paintEvent(QPaintEvent *) {
    QPainter p(this);
    paintPicture(p);
}

void RemotePicture::paintPicture(QPainter &p) {
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_picture.isNull()) {
        // A 200x100 box with margin 10 leaves 180x80; a square picture becomes 80x80, drawn at
        // (60, 10).
        const QSize room = size() - QSize(2 * m_margin, 2 * m_margin);
        const QPixmap scaled = m_picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        p.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
    } else if (failed() && m_failureMark) {
        paintMaterialIcon(p, kBrokenImage, QRectF(width() / 2.0 - 32, height() / 2.0 - 32, 64, 64), color::TextGrey);
    }
    p.restore();
}

}  // namespace zestiva
