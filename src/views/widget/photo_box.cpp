#include "views/widget/photo_box.h"

#include "consts/color.h"
#include "platform/translator.h"
#include "services/photo_limit.h"
#include "views/widget/expand_tile.h"
#include "views/widget/remote_picture.h"

#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace zestiva {

PhotoBox::PhotoBox(Source source, const Look &look, QWidget *parent) : QFrame(parent), m_source(std::move(source)) {
    setObjectName(QStringLiteral("photoBox"));
    setFixedHeight(look.height);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(
        QStringLiteral("#photoBox { background: %1; border-radius: %2px; }").arg(look.background).arg(look.radius));
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(6, 6, 6, 6);
    m_picture = new QLabel(this);
    // The hint is markup of our own, built from escaped texts.
    m_picture->setTextFormat(Qt::RichText);
    m_picture->setObjectName(look.pictureName);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setMinimumSize(1, 1);
    m_picture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // The picture or the hint only shows: a press on it is the box's. (A rich-text label takes
    // presses for its links itself, and the release with them.)
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    stack->addWidget(m_picture, 1);
    m_remove = symbolButton(glyph::close, color::White, 16, look.removeName, QString(), this);
    m_remove->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; border-radius: 4px; }").arg(color::Delete.name()));
    m_remove->setFixedSize(24, 24);
    connect(m_remove, &QToolButton::clicked, this, [this] { m_source.clear(); });
    for (RxNotifier *n : m_source.changes)
        connect(n, &RxNotifier::changed, this, [this] { refresh(); });
    refresh();
}

QString PhotoBox::state() const { return m_picture->property("state").toString(); }

void PhotoBox::resizeEvent(QResizeEvent *e) {
    QFrame::resizeEvent(e);
    m_remove->move(width() - m_remove->width() - 4, 4);
    m_remove->raise();
    paintPicture();
}

// The box takes the press, so that the release comes back to it and goes no further.
void PhotoBox::mousePressEvent(QMouseEvent *e) { e->setAccepted(e->button() == Qt::LeftButton); }

void PhotoBox::mouseReleaseEvent(QMouseEvent *e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        m_source.choose();
}

void PhotoBox::placeholder(bool valid) {
    m_shown = QPixmap();
    m_picture->setPixmap(QPixmap());
    m_picture->setText(
        QStringLiteral(
            "<div style='color:#8A8F98;font-size:15px'>%1</div><div style='color:%2;font-size:12px'>%3</div>")
            .arg(trKey(QStringLiteral("Image")).toHtmlEscaped(),
                 valid ? QStringLiteral("#8A8F98") : color::Delete.name(),
                 trKey(valid ? photoLimitHintKey() : QStringLiteral("Please select a valid image")).toHtmlEscaped()));
    m_picture->setProperty("state", valid ? QStringLiteral("hint") : QStringLiteral("invalid"));
}

void PhotoBox::paintPicture() {
    if (!m_shown.isNull())
        m_picture->setPixmap(m_shown.scaled(m_picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void PhotoBox::showPixmap(const QPixmap &p) {
    m_shown = p;
    m_picture->setText(QString());
    m_picture->setProperty("state", QStringLiteral("picture"));
    paintPicture();
}

void PhotoBox::refresh() {
    const QString path = m_source.path();
    // An answer awaited for another path than the one held now comes too late.
    if (m_fetch.pending() != QUrl(path))
        m_fetch.drop();
    if (m_source.picking()) {
        m_shown = QPixmap();
        m_picture->setPixmap(QPixmap());
        m_picture->setText(trKey(QStringLiteral("Loading...")));
        m_picture->setProperty("state", QStringLiteral("picking"));
        return;
    }
    // The picture in hand belongs to the path shown last; another path is read or fetched anew.
    if (path != m_loadedPath)
        remember(QString(), QPixmap());
    if (path.isEmpty()) {
        placeholder(m_source.valid());
        return;
    }
    // A choice that was refused leaves the path as it was: the photo already shown for it stays.
    if (path.startsWith(QLatin1String("http"))) {
        // A stored picture is fetched once.
        if (path == m_loadedPath && !m_loaded.isNull()) {
            showPixmap(m_loaded);
            return;
        }
        // The placeholder until the stored picture arrives; a later choice wins over a late answer.
        placeholder(m_source.valid());
        m_fetch.fetch(QUrl(path), [this, path](const QPixmap &p) {
            if (p.isNull())
                return;
            remember(path, p);
            if (!m_source.picking())
                showPixmap(p);
        });
        return;
    }
    // A file is read each time: a new crop may be written under the same name.
    QPixmap p;
    if ((m_source.valid() || !m_loadedPath.isEmpty()) && p.load(path)) {
        remember(path, p);
        showPixmap(p);
    } else {
        placeholder(false);
    }
}

void PhotoBox::remember(const QString &path, const QPixmap &p) {
    m_loadedPath = path;
    m_loaded = p;
}

}  // namespace zestiva
