#include "platform/page.h"

#include <QLayout>

namespace zestiva {

Page::Page(QWidget *parent) : QWidget(parent) {}

void Page::ensureBuilt() {
    if (m_built)
        return;
    m_built = true;
    build();
}

void Page::clearContent() {
    const auto children = findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *w : children) {
        w->hide();
        w->deleteLater();
        w->setParent(nullptr);
    }
    delete layout();
}

void Page::destroyContent() {
    const auto children = findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *w : children)
        delete w;
}

void Page::rebuild() {
    clearContent();
    m_built = true;
    build();
}

}  // namespace zestiva
