#include "settings_problem.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "consts/icons.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_dialogs.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

namespace zestiva {

SettingsProblemScreen::SettingsProblemScreen(const QString &problem, const QString &remedy, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("SettingsProblemScreen"));
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, QColor(0xEE, 0xEE, 0xEE));  // the white face of the message stands out
    setPalette(ground);

    // The message in the frame of the application's failure dialog; the text is shown as written.
    const QString message = remedy.isEmpty() ? problem : problem + QStringLiteral("\n\n") + remedy;
    auto *frame = new DialogFrame(QStringLiteral("Zestiva cannot start"), mediumTextStyle(25, color::Delete), 15,
                                  message, normalTextStyle(16, QColor::fromRgba(0xDD000000)), 15, this);
    frame->setObjectName(QStringLiteral("settingsProblem"));
    auto *close = new FilledButton(QStringLiteral("Close"), color::Delete);
    close->setObjectName(QStringLiteral("settingsProblemClose"));
    close->setRadius(8);
    close->setLabelStyle(mediumTextStyle(14, color::White));
    close->setLeadingIcon(Icon::Close, color::White, 18);
    connect(close, &QAbstractButton::clicked, this, [this] { window()->close(); });
    frame->addButton(close);
    // The screen's focus is its one button's: Enter (or Space) presses it at once, with its ring.
    setFocusProxy(close);

    auto *grid = new QGridLayout(this);
    grid->addWidget(frame, 0, 0, Qt::AlignCenter);
}

void SettingsProblemScreen::takeFocus() {
    if (!isVisible())
        return;
    // In a window not active yet, this makes the button the window's focus for when it is.
    if (QWidget *focused = window()->focusWidget(); !focused || !isAncestorOf(focused))
        setFocus(Qt::ActiveWindowFocusReason);
}

void SettingsProblemScreen::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Once the window has set its own focus on showing.
    QTimer::singleShot(0, this, &SettingsProblemScreen::takeFocus);
}

void SettingsProblemScreen::keyPressEvent(QKeyEvent *event) {
    // Esc leaves as the button does: there is no screen to go back to.
    if (event->key() == Qt::Key_Escape && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        window()->close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace zestiva
