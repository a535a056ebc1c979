#pragma once
// A row that runs its action when a left click is released on it (a press that slides off does
// nothing), with the pointing hand over it. Tab reaches it, a ring shows the focus, and Enter or
// Space runs the action too.

#include <QWidget>
#include <functional>

namespace zestiva {

class TapRow : public QWidget {
public:
    explicit TapRow(std::function<void()> onTap, QWidget *parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::function<void()> m_onTap;
};

}  // namespace zestiva
