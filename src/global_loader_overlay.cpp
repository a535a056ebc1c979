#include "global_loader_overlay.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "platform/navigator.h"
#include "platform/translator.h"
#include "views/widget/box_decoration.h"
#include "views/widget/bundled_picture.h"
#include "views/widget/filled_button.h"

#include <QApplication>
#include <QConicalGradient>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

namespace zestiva {

namespace {

constexpr int kArea = 250;
constexpr qreal kPlateRadius = 100;
constexpr int kLogoSide = 150;
constexpr qreal kVeilScale = 0.25;  // the veil is rendered and blurred at a quarter size
constexpr qreal kBlurSigma = 6;
constexpr int kFrameMs = 16;
constexpr int kVeilRefreshMs = 500;

}  // namespace

void ArcPainter::paint(QPainter &canvas, const QSizeF &size) {
    const qreal w = size.width();
    const QPointF centre(size.width() / 2, size.height() / 2);
    QConicalGradient sweep(centre, 0);
    sweep.setColorAt(0.0, palette::blueAccent);
    sweep.setColorAt(0.5, palette::cyanAccent);
    sweep.setColorAt(1.0, palette::blueAccent);
    QPen pen(QBrush(sweep), 6, Qt::SolidLine, Qt::RoundCap);
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.setPen(pen);
    canvas.setBrush(Qt::NoBrush);
    const qreal r = w / 2 - 6;
    canvas.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 0, -150 * 16);
    canvas.restore();
}

GlobalLoader &loaderController() { return loader(); }

GlobalLoaderOverlay::GlobalLoaderOverlay(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("GlobalLoaderOverlay"));
    setFocusPolicy(Qt::StrongFocus);
    m_clock.start();

    m_cancel = globalappbtn(
        trKey(QStringLiteral("Cancel")), color::Submit, [] { loaderController().hide(); }, ButtonSize{42, 135},
        boldTextStyle(15, color::White));
    m_cancel->setParent(this);
    m_cancel->setObjectName(QStringLiteral("loaderCancel"));

    m_tick.setInterval(kFrameMs);
    connect(&m_tick, &QTimer::timeout, this, [this] { update(spinnerRect()); });
    m_veilTimer.setInterval(kVeilRefreshMs);
    connect(&m_veilTimer, &QTimer::timeout, this, [this] {
        refreshVeil();
        update();
    });
    connect(&loaderController().isLoading, &RxNotifier::changed, this, &GlobalLoaderOverlay::sync);
    connect(&Translator::instance(), &Translator::localeChanged, this, [this] {
        m_cancel->setText(trKey(QStringLiteral("Cancel")));
        resizeEvent(nullptr);
    });
    setVisible(false);
    sync();
}

qreal GlobalLoaderOverlay::turn() const { return qreal(m_clock.elapsed() % kTurnMs) / kTurnMs; }

void GlobalLoaderOverlay::sync() {
    const bool loading = loaderController().isLoading.value();
    if (loading == isVisible())
        return;
    if (loading) {
        m_cancel->setText(trKey(QStringLiteral("Cancel")));
        resizeEvent(nullptr);
        refreshVeil();
        // A veil shown again before the focus left it keeps the place it had before.
        if (QWidget *focused = QApplication::focusWidget(); focused != this && !isAncestorOf(focused))
            m_focusBefore = focused;
        show();
        raise();
        setFocus(Qt::OtherFocusReason);
        // Keys and shortcuts meant for anything beneath are taken while the overlay shows.
        qApp->installEventFilter(this);
        m_tick.start();
        m_veilTimer.start();
    } else {
        m_tick.stop();
        m_veilTimer.stop();
        qApp->removeEventFilter(this);
        hide();
        m_veil = QImage();
        restoreFocus();
        m_focusBefore = nullptr;
    }
}

void GlobalLoaderOverlay::restoreFocus() {
    // Over the routes, the top route takes the focus back: the control the user had there (the
    // one that had it before the overlay, unless it went meanwhile), or a dialog that the request
    // opened, so that typing and Enter reach the dialog and not the form beneath it.
    if (Navigator::instance().host() == parentWidget() && Navigator::instance().top()) {
        Navigator::instance().focusTop();
        return;
    }
    if (m_focusBefore && m_focusBefore->isVisible())
        m_focusBefore->setFocus(Qt::OtherFocusReason);
}

void GlobalLoaderOverlay::refreshVeil() {
    QWidget *host = parentWidget();
    if (!host || host->size().isEmpty()) {
        m_veil = QImage();
        return;
    }
    const QSize small = (QSizeF(host->size()) * kVeilScale).toSize().expandedTo(QSize(1, 1));
    QImage img(small, QImage::Format_ARGB32_Premultiplied);
    img.fill(palette().color(QPalette::Window));
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.scale(kVeilScale, kVeilScale);
        // Every route and layer that lies beneath the overlay, bottom first.
        for (QObject *child : host->children()) {
            if (child == this)
                break;
            auto *w = qobject_cast<QWidget *>(child);
            if (!w || !w->isVisible() || w->isWindow())
                continue;
            w->render(&p, w->pos(), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
        }
    }
    blurImage(img, kBlurSigma * kVeilScale);
    m_veil = img;
}

QRect GlobalLoaderOverlay::spinnerRect() const {
    QRect r(0, 0, kArea, kArea);
    r.moveCenter(rect().center());
    return r.adjusted(-8, -8, 8, 8);
}

void GlobalLoaderOverlay::resizeEvent(QResizeEvent *) {
    m_cancel->resize(m_cancel->sizeHint());
    m_cancel->move((width() - m_cancel->width()) / 2, height() - 20 - m_cancel->height());
    if (isVisible())
        refreshVeil();
}

void GlobalLoaderOverlay::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Veil.
    if (!m_veil.isNull())
        p.drawImage(QRectF(rect()), m_veil);
    p.fillRect(rect(), QColor(255, 255, 255, 204));

    // Spinner: the arc turning around the plate with the logo.
    const QPointF centre = QRectF(rect()).center();
    p.save();
    p.translate(centre);
    p.rotate(turn() * 360.0);
    p.translate(-kArea / 2.0, -kArea / 2.0);
    ArcPainter::paint(p, QSizeF(kArea, kArea));
    p.restore();

    const QRectF plate(centre.x() - kPlateRadius, centre.y() - kPlateRadius, 2 * kPlateRadius, 2 * kPlateRadius);
    paintBoxShadow(p, plate, kPlateRadius, BoxShadow{QColor(0, 0, 0, 77), 12, 10, QPointF(2, 2)});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawEllipse(plate);
    // The logo is read when the overlay is first painted: most sessions' first screens never
    // show it.
    if (m_logo.isNull())
        m_logo = bundledPng(QStringLiteral(":/assets/weblogo.png"));
    if (!m_logo.isNull()) {
        QSizeF s = QSizeF(m_logo.size()).scaled(QSizeF(kLogoSide, kLogoSide), Qt::KeepAspectRatio);
        p.drawPixmap(QRectF(centre.x() - s.width() / 2, centre.y() - s.height() / 2, s.width(), s.height()), m_logo,
                     QRectF(m_logo.rect()));
    }
}

void GlobalLoaderOverlay::mousePressEvent(QMouseEvent *e) { e->accept(); }
void GlobalLoaderOverlay::mouseReleaseEvent(QMouseEvent *e) { e->accept(); }
void GlobalLoaderOverlay::mouseDoubleClickEvent(QMouseEvent *e) { e->accept(); }
void GlobalLoaderOverlay::mouseMoveEvent(QMouseEvent *e) { e->accept(); }
void GlobalLoaderOverlay::wheelEvent(QWheelEvent *e) { e->accept(); }
void GlobalLoaderOverlay::keyPressEvent(QKeyEvent *e) { e->accept(); }
void GlobalLoaderOverlay::keyReleaseEvent(QKeyEvent *e) { e->accept(); }

bool GlobalLoaderOverlay::event(QEvent *e) {
    // No shortcut of the window fires while the overlay has the keys.
    if (e->type() == QEvent::ShortcutOverride) {
        e->accept();
        return true;
    }
    return QWidget::event(e);
}

bool GlobalLoaderOverlay::eventFilter(QObject *watched, QEvent *e) {
    if (!isVisible())
        return false;
    switch (e->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // A key sent to a control beneath (its focus set while the overlay showed) goes nowhere,
        // and the overlay takes the keys back; within the overlay no key starts a shortcut.
        auto *target = qobject_cast<QWidget *>(watched);
        if (!target || target->window() != window())
            return false;
        if (target == this || isAncestorOf(target)) {
            if (e->type() == QEvent::ShortcutOverride)
                e->accept();
            return false;
        }
        if (e->type() == QEvent::ShortcutOverride)
            e->accept();
        else if (e->type() == QEvent::KeyPress)
            setFocus(Qt::OtherFocusReason);
        return true;
    }
    case QEvent::Shortcut: {
        // A shortcut of the window beneath (whoever holds the focus) does not fire.
        QObject *owner = watched;
        while (owner && !owner->isWidgetType())
            owner = owner->parent();
        auto *w = static_cast<QWidget *>(owner);
        return w && w->window() == window() && w != this && !isAncestorOf(w);
    }
    default:
        return false;
    }
}

bool GlobalLoaderOverlay::focusNextPrevChild(bool) {
    // Focus moves between the overlay and "Cancel" only.
    if (m_cancel->hasFocus())
        setFocus(Qt::TabFocusReason);
    else
        m_cancel->setFocus(Qt::TabFocusReason);
    return true;
}

}  // namespace zestiva
