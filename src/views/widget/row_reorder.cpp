/*
 * Makes a row widget both a drag source and a drop target by filtering its events. A left press is
 * remembered, and enough movement with the button held starts a drag whose data carries the list's
 * tag and the row's position as text. The filter of the row under the pointer reads that data
 * back, refuses it when the tag is not its own, and on a drop hands the landing index and the
 * source index to the callback. No row is moved here: that is the callback's work, and
 * setPosition() has to keep each filter's position current.
 */
#include "views/widget/row_reorder.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace zestiva {

RowReorder::RowReorder(QWidget *row, int position, QString listTag, Allowed allowed, Moved moved)
    : QObject(row),
      m_row(row),
      m_position(position),
      m_tag(std::move(listTag)),
      m_allowed(std::move(allowed)),
      m_moved(std::move(moved)) {}

RowReorder *RowReorder::attach(QWidget *row, int position, const QString &listTag, Allowed allowed, Moved moved) {
    // The row is the parent, so the filter is destroyed with it and the caller need not delete it.
    auto *r = new RowReorder(row, position, listTag, std::move(allowed), std::move(moved));
    row->setAcceptDrops(true);
    row->installEventFilter(r);
    return r;
}

QMimeData *RowReorder::mimeFor(const QString &listTag, int position) {
    auto *data = new QMimeData;
    // Position 3 of the list "a" travels as "a", a line break and "3". sourceOf() wants exactly
    // two parts, so a tag must not hold a line break itself.
    data->setData(mimeType, (listTag + QLatin1Char('\n') + QString::number(position)).toUtf8());
    return data;
}

// On the row at position 2, 60 high, y = 29 gives 2 (above it) and y = 30 gives 3 (below it).
int RowReorder::dropIndex(int position, int y, int height) { return y < height / 2 ? position : position + 1; }

int RowReorder::sourceOf(const QMimeData *data) const {
    if (!data || !data->hasFormat(mimeType))
        return -1;
    const QStringList parts = QString::fromUtf8(data->data(mimeType)).split(QLatin1Char('\n'));
    if (parts.size() != 2 || parts.at(0) != m_tag)
        return -1;
    bool ok = false;
    const int from = parts.at(1).toInt(&ok);
    return ok && from >= 0 ? from : -1;
}

void RowReorder::startDrag() {
    auto *drag = new QDrag(m_row);
    drag->setMimeData(mimeFor(m_tag, m_position));
    QPixmap picture = m_row->grab();
    if (!picture.isNull()) {
        QPixmap faded(picture.size());
        // The grab is sized in device pixels; with the same ratio the copy keeps its size on a
        // scaled screen.
        faded.setDevicePixelRatio(picture.devicePixelRatio());
        faded.fill(Qt::transparent);
        QPainter p(&faded);
        p.setOpacity(0.8);
        p.drawPixmap(0, 0, picture);
        p.end();
        drag->setPixmap(faded);
        drag->setHotSpot(m_pressAt);
    }
    drag->exec(Qt::MoveAction);
}

bool RowReorder::eventFilter(QObject *watched, QEvent *event) {
    if (watched != m_row)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        m_pressed = e->button() == Qt::LeftButton;
        m_pressAt = e->position().toPoint();
        break;
    }
    case QEvent::MouseButtonRelease:
        m_pressed = false;
        break;
    case QEvent::MouseMove: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (m_pressed && (e->buttons() & Qt::LeftButton) &&
            (e->position().toPoint() - m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
            // Cleared before `allowed` is asked, so a refused drag is not tried again until the
            // next press.
            m_pressed = false;
            if (m_allowed && m_allowed()) {
                startDrag();
                return true;
            }
        }
        break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *e = static_cast<QDragMoveEvent *>(event);
        if (sourceOf(e->mimeData()) >= 0 && m_allowed && m_allowed())
            e->acceptProposedAction();
        else
            e->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto *e = static_cast<QDropEvent *>(event);
        const int from = sourceOf(e->mimeData());
        if (from < 0 || !m_allowed || !m_allowed()) {
            e->ignore();
            return true;
        }
        e->acceptProposedAction();
        const int to = dropIndex(m_position, int(e->position().y()), m_row->height());
        // Dropped onto its own place (just above or below itself): nothing moves.
        if (to != from && to != from + 1 && m_moved) {
            // The callback may rebuild the list and destroy this row, and the filter with it; the
            // copy stays alive for the call, and no member is touched afterwards.
            auto moved = m_moved;
            moved(to, from);
        }
        return true;
    }
    default:
        break;
    }
    return false;
}

}  // namespace zestiva
