#include "settings_problem.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "consts/icons.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_dialogs.h"

#include <QAbstractButton>
#include <QGridLayout>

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

    auto *grid = new QGridLayout(this);
    grid->addWidget(frame, 0, 0, Qt::AlignCenter);
}

}  // namespace zestiva
