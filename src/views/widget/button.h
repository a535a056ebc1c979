#pragma once
// `Button`: the outlined text button of the event cards ("Edit", "Pdf", "Menu Card", ...). The
// label stays on one line; when it is wider than the box it scrolls sideways (drag or wheel)
// instead of being cut. A tap anywhere runs `onTap`; a button without `onTap` takes no tap, so a
// press reaches the widget that holds it (callers that wrap it in their own tap handler).

#include <QWidget>
#include <functional>

namespace zestiva {

class Button : public QWidget {
    Q_OBJECT
public:
    Button(const QString &text, std::function<void()> onTap = {}, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    void setOnTap(std::function<void()> onTap) { m_onTap = std::move(onTap); }

    // Sideways scrolling of a label wider than the box.
    int scrollOffset() const { return m_offset; }
    int maxScrollOffset() const;
    void setScrollOffset(int offset);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRect labelArea() const;

    QString m_text;
    std::function<void()> m_onTap;
    int m_offset = 0;
    QPoint m_pressPos;
    int m_pressOffset = 0;
    bool m_pressed = false;
    bool m_dragged = false;
};

}  // namespace zestiva
