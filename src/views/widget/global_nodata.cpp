#include "views/widget/global_nodata.h"

#include "consts/decoration.h"
#include "platform/translator.h"
#include "views/widget/lottie_view.h"
#include "views/widget/pill_label.h"
#include "views/widget/plain_label.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace zestiva {

namespace {

QVBoxLayout *centredColumn(QWidget *page) {
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(1);
    return layout;
}

}  // namespace

PillLabel *noticePill(const QString &text, QWidget *parent) {
    auto *pill = new PillLabel(text, QColor::fromRgba(0xFFE7F3FD), 12, QMargins(12, 8, 12, 8), parent);
    pill->setObjectName(QStringLiteral("noticeText"));
    modernTextStyle().applyTo(pill);
    return pill;
}

GlobalNodata::GlobalNodata(const QColor &background, QWidget *parent) : QWidget(parent), m_background(background) {
    setObjectName(QStringLiteral("GlobalNodata"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *layout = centredColumn(this);
    m_animation = new LottieView(QStringLiteral("assets/nodata.json"), this);
    m_animation->setObjectName(QStringLiteral("nodataAnimation"));
    m_animation->setFixedSize(150, 150);
    layout->addWidget(m_animation, 0, Qt::AlignHCenter);
    layout->addSpacing(20);
    layout->addWidget(noticePill(trKey(QStringLiteral("No Data Found")), this), 0, Qt::AlignHCenter);
    layout->addStretch(1);
}

void GlobalNodata::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), m_background); }

InternetLost::InternetLost(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("InternetLost"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *layout = centredColumn(this);
    auto *picture = new PlainLabel(this);
    picture->setObjectName(QStringLiteral("internetPicture"));
    const qreal dpr = devicePixelRatioF();
    QPixmap pm(QStringLiteral(":/assets/Nointernet.png"));
    if (!pm.isNull()) {
        pm = pm.scaledToHeight(int(200 * dpr), Qt::SmoothTransformation);
        pm.setDevicePixelRatio(dpr);
        picture->setPixmap(pm);
    }
    picture->setFixedHeight(200);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addSpacing(10);
    layout->addWidget(noticePill(trKey(QStringLiteral("No Internet Connection")), this), 0, Qt::AlignHCenter);
    layout->addStretch(1);
}

void InternetLost::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), color::Bg); }

}  // namespace zestiva
