#pragma once
// The busy overlay laid over every screen and dialog (a top layer of the Navigator). While the
// busy flag is set it shows, from back to front: the window beneath, blurred, under white at
// 80 %; the spinner (the turning arc of ArcPainter around a white plate with the logo), one
// clockwise turn every 2 s; and "Cancel" at the bottom, which only hides the overlay (the
// request that showed it goes on and reports its outcome as usual). Every other press, wheel
// turn and key press is swallowed, so nothing beneath can be used while it shows: no key and no
// shortcut of the window reaches a screen or dialog beneath (Tab goes between the overlay and
// "Cancel", and Enter or Space on "Cancel" presses it).

#include "platform/global_loader.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace zestiva {

class FilledButton;

// The spinner's arc for a drawing area of width w: a stroke of 6 with round caps, coloured by a
// sweep gradient (blue accent, cyan accent, blue accent) around the area's centre, on the
// circle of radius w/2 - 6, from 3 o'clock sweeping 150 degrees clockwise.
class ArcPainter {
public:
    static void paint(QPainter &canvas, const QSizeF &size);
};

// The overlay file's handle on the busy flag (the one registered at start).
GlobalLoader &loaderController();

class GlobalLoaderOverlay : public QWidget {
    Q_OBJECT
public:
    explicit GlobalLoaderOverlay(QWidget *parent = nullptr);

    // The spinner's animation value: 0..1, one cycle every 2 s, running from creation.
    qreal turn() const;
    FilledButton *cancelButton() const { return m_cancel; }
    // The blurred picture of the window beneath (null while hidden).
    const QImage &veil() const { return m_veil; }

    static constexpr int kTurnMs = 2000;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sync();
    void refreshVeil();
    void restoreFocus();
    QRect spinnerRect() const;

    FilledButton *m_cancel;
    QElapsedTimer m_clock;
    QTimer m_tick;
    QTimer m_veilTimer;
    QImage m_veil;
    QPixmap m_logo;
    QPointer<QWidget> m_focusBefore;
};

}  // namespace zestiva
