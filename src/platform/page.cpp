#include "platform/page.h"

#include <QLayout>
#include <QPointer>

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
    // A child's going may take others with it (a list view deletes its cards): each is deleted
    // only while it is still there.
    QList<QPointer<QWidget>> children;
    for (QWidget *w : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        children.append(w);
    for (const QPointer<QWidget> &w : children)
        delete w.data();
}

void Page::rebuild() {
    clearContent();
    m_built = true;
    build();
}

}  // namespace zestiva
