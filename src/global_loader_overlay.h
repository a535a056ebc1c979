#pragma once
// The busy overlay laid over every screen and dialog: while the busy flag is set it veils the
// window, turns the spinner around the logo and offers "Cancel"; every other press is swallowed.

#include <QWidget>

class QPushButton;

namespace zestiva {

class GlobalLoaderOverlay : public QWidget {
    Q_OBJECT
public:
    explicit GlobalLoaderOverlay(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void sync();
    QPushButton *m_cancel;
};

}  // namespace zestiva
