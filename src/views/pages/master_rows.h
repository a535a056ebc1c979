#pragma once
// The list side of the hand-laid master screens (menu categories, units, grocery categories):
// the search box bound to the controller's search, the rows (name, state, switch and delete, and
// drag to reorder where the master keeps an order) and the pane that shows the off-line or empty
// page in their place. Every rule of the list lives in the controller; the rows only ask it.

#include "controllers/masters/master_controller.h"

#include <QListWidget>
#include <functional>
#include <QStringList>
#include <memory>

class QHBoxLayout;
class QLabel;

namespace zestiva {

class GlobalTextField;

struct MasterRowsLook {
    // The names of a master's rows after its record: "unit", "Unit" give "unitRows", "unitRow_",
    // "openUnit_" and "deleteUnit_".
    static MasterRowsLook of(const QString &record, const QString &capitalised, const QString &deleteQuestion);

    QString listName;  // "unitRows"
    QString rowPrefix;  // "unitRow_" + id
    QString openPrefix;  // "openUnit_" + id
    QString deletePrefix;  // "deleteUnit_" + id
    QString deleteQuestion;  // the confirmation's translation key
    QStringList deleteRoles;  // empty: every role may delete
    // Rows are dragged into the service's order (never while a search narrows the list).
    bool reorder = false;
    // Pressing a row's delete empties the form beside the list.
    bool clearFormOnDelete = false;
};

class MasterRows : public QListWidget {
    Q_OBJECT
public:
    MasterRows(std::shared_ptr<MasterController> ctrl, MasterRowsLook look, QWidget *parent = nullptr);
    void fill();
    // Whether a row can be dragged now: the master keeps an order and no search narrows the list.
    bool reorderable() const;

signals:
    void rowTapped(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    // A press anywhere on a row (its name too) and a move drag the row; the release reports the
    // move to the controller.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void fitRows();
    QWidget *rowWidget(int index);
    void beginDrag();
    void followPointer(const QPoint &at);
    // The list's position of a drop at `at`, counted before the dragged row is taken out.
    int dropIndex(const QPoint &at) const;
    void endDrag();
    std::shared_ptr<MasterController> m_ctrl;
    MasterRowsLook m_look;
    int m_pressRow = -1;  // the row a drag would take
    QPoint m_pressAt;
    QPoint m_grab;  // where the row was taken, from its top left
    QLabel *m_picture = nullptr;  // the dragged row, following the pointer
    QFrame *m_gap = nullptr;  // the line where it would land
};

// The rows, or the off-line or empty page in their place; `objectName` names the pane.
QWidget *masterListPane(const std::shared_ptr<MasterController> &ctrl, QWidget *rows, const QString &objectName,
                        QWidget *parent);
// The search box over the rows: typing filters them, its clear button shows them all again.
GlobalTextField *masterSearchBox(const std::shared_ptr<MasterController> &ctrl);
// The round "+" at the foot of a narrow list, pushed to the right.
QHBoxLayout *masterListFoot(const QString &objectName, std::function<void()> pressed, QWidget *parent);
}  // namespace zestiva
