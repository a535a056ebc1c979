#pragma once
// The filled buttons of the interface: `globalappbtn` (a label, or a live label, on a fill of
// the caller's colour) and `appBtn` (blue, at least 150 x 45). Both are flat with corner
// radius 10; a press runs the action. Dialog buttons use the same widget with an icon before
// the label and radius 8.

#include "consts/decoration.h"
#include "consts/icons.h"
#include "platform/rx.h"

#include <QAbstractButton>
#include <QVariantAnimation>
#include <functional>
#include <optional>

namespace zestiva {

class FilledButton : public QAbstractButton {
    Q_OBJECT
public:
    FilledButton(const QString &text, const QColor &fill, QWidget *parent = nullptr);

    void setFill(const QColor &fill);
    QColor fill() const { return m_fill; }
    void setRadius(qreal radius);
    void setLabelStyle(const TextStyle &style);
    // A symbol before the label.
    void setLeadingIcon(Icon icon, const QColor &color, int size = 20);
    // The minimum size the button keeps (its content may make it larger).
    void setMinimumButtonSize(const QSize &size);
    // Raised: a soft shadow under the fill (the theme's raised elevation).
    void setRaised(bool raised);
    // Follows `text`: the label changes whenever it does.
    void bindText(Rx<QString> &text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The label as drawn: the whole text, or where the button is narrower than it, its start
    // ending with an ellipsis (the whole text then shows as the tool tip).
    QString shownText() const;

    // The theme's minimum size of a filled button.
    static QSize themeMinimumSize() { return {64, 36}; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void animateOverlay(qreal to);

    QColor m_fill;
    qreal m_radius = 10;
    TextStyle m_style;
    std::optional<Icon> m_icon;
    QColor m_iconColor;
    int m_iconSize = 20;
    QSize m_minimum = themeMinimumSize();
    bool m_raised = false;
    qreal m_overlay = 0;  // hover / press highlight, 0..1
    QVariantAnimation m_overlayAnim;
};

struct ButtonSize {
    std::optional<int> height;
    std::optional<int> width;
};

// A filled button of `fill` labelled `text`, at least `size` (else the theme's minimum).
FilledButton *globalappbtn(const QString &text, const QColor &fill, std::function<void()> action, ButtonSize size = {},
                           std::optional<TextStyle> labelStyle = std::nullopt);
// The same with a label that follows `text`.
FilledButton *globalappbtn(Rx<QString> &text, const QColor &fill, std::function<void()> action, ButtonSize size = {},
                           std::optional<TextStyle> labelStyle = std::nullopt);
// The blue button: `color::Blue`, at least 150 x 45, label bold 16 white.
FilledButton *appBtn(std::function<void()> action, const QString &label);

}  // namespace zestiva
