#include "global_loader_overlay.h"

#include "global_loader.h"
#include "platform/translator.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace zestiva {

GlobalLoaderOverlay::GlobalLoaderOverlay(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("GlobalLoaderOverlay"));
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("loaderCancel"));
    m_cancel->setFixedSize(135, 42);
    connect(m_cancel, &QPushButton::clicked, this, [] { loader().hide(); });
    connect(&loader().isLoading, &RxNotifier::changed, this, &GlobalLoaderOverlay::sync);
    sync();
}

void GlobalLoaderOverlay::sync() {
    m_cancel->setText(trKey(QStringLiteral("Cancel")));
    setVisible(loader().isLoading.value());
    if (isVisible())
        raise();
}

void GlobalLoaderOverlay::resizeEvent(QResizeEvent *) {
    m_cancel->move((width() - m_cancel->width()) / 2, height() - 20 - m_cancel->height());
}

void GlobalLoaderOverlay::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), QColor(255, 255, 255, 204));
}

void GlobalLoaderOverlay::mousePressEvent(QMouseEvent *event) { event->accept(); }

}  // namespace zestiva
