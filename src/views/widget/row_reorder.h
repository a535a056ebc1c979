#pragma once
// Drag-and-drop reordering of the cards of a list: a card is dragged by pressing anywhere on it
// and dropped on another card, above or below its middle. The drop reports the positions as a
// reorderable list does: the dragged row's position, and the position among the rows before the
// drop at which it lands (so a row moved down is reported one beyond its final place). A drop
// that leaves the row where it was reports nothing. While `allowed` says no (a search filters
// the list, so the shown positions are not the service's order) no drag starts and no drop is
// taken.

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>

class QMimeData;
class QWidget;

namespace zestiva {

class RowReorder : public QObject {
    Q_OBJECT
public:
    using Allowed = std::function<bool()>;
    using Moved = std::function<void(int newIndex, int oldIndex)>;

    // Makes `row` (the card of `position` in the list named `listTag`) draggable and a drop target.
    static RowReorder *attach(QWidget *row, int position, const QString &listTag, Allowed allowed, Moved moved);
    // The row now shows the record at `position` (a card shown for another record).
    void setPosition(int position) { m_position = position; }

    // What a drag of the row at `position` of `listTag` carries.
    static QMimeData *mimeFor(const QString &listTag, int position);
    // The list's position of a drop at height `y` on the row of `position` `height` high.
    static int dropIndex(int position, int y, int height);

    static inline const QString mimeType = QStringLiteral("application/x-zestiva-row");

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RowReorder(QWidget *row, int position, QString listTag, Allowed allowed, Moved moved);
    // The dragged row's position when the data belongs to this list, else -1.
    int sourceOf(const QMimeData *data) const;
    void startDrag();

    QWidget *m_row;
    int m_position;
    QString m_tag;
    Allowed m_allowed;
    Moved m_moved;
    QPoint m_pressAt;
    bool m_pressed = false;
};

}  // namespace zestiva
