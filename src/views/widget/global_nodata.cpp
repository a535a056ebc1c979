/*
 * Builds the notice pages and the narrow failure strip out of labels, pills and buttons. A page
 * stacks its parts in a column between two stretches, which keeps them in the middle whatever
 * height it is given; a shared helper adds the upper stretch and each page's constructor adds the
 * lower one last. The strip sets its texts beside a button and gets its reason afterwards, through
 * setReason(). The pages and the strip paint their own backgrounds, and the callbacks they receive
 * are handed on to their buttons.
 */
#include "views/widget/global_nodata.h"

#include "consts/decoration.h"
#include "platform/translator.h"
#include "services/list_read.h"
#include "views/widget/filled_button.h"
#include "views/widget/lottie_view.h"
#include "views/widget/pill_label.h"
#include "views/widget/plain_label.h"

#include <QLabel>
#include <QPainter>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zestiva {

namespace {

// Adds just the upper stretch. The caller appends its parts and then a stretch of the same weight;
// without that second one the parts would sink to the bottom of the page.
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
    // A notice wider than its room takes a second line rather than lose its end.
    pill->setWordWrap(true);
    // Maximum lets the pill shrink below the width of its text but not grow past it. A new
    // QSizePolicy has height-for-width off, so it is turned on before the policy replaces the
    // pill's own; otherwise the layout would not give a wrapped notice the height of its extra
    // lines.
    QSizePolicy policy(QSizePolicy::Maximum, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    pill->setSizePolicy(policy);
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
    // The picture is scaled in device pixels and then marked with the screen's ratio: at a ratio
    // of 2 it is 400 pixels high yet takes up 200 in the layout. If the picture cannot be loaded,
    // the label stays empty but keeps its height, so the notice below does not move.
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

ListLoadFailed::ListLoadFailed(const QString &why, std::function<void()> reload, const QColor &background,
                               QWidget *parent)
    : QWidget(parent), m_background(background) {
    setObjectName(QStringLiteral("ListLoadFailed"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *layout = centredColumn(this);
    layout->addWidget(noticePill(trKey(QString::fromUtf8(kListNotLoadedText)), this), 0, Qt::AlignHCenter);
    layout->addSpacing(10);
    m_reason = new PlainLabel(trKey(why), this);
    m_reason->setObjectName(QStringLiteral("loadFailureText"));
    m_reason->setWordWrap(true);
    m_reason->setAlignment(Qt::AlignCenter);
    m_reason->setContentsMargins(16, 0, 16, 0);
    mediumTextStyle(14, color::TextBlack).applyTo(m_reason);
    layout->addWidget(m_reason);
    // Tested before the callback is moved into the button, since a moved-from function can no
    // longer be relied on to tell whether there was one.
    if (reload) {
        layout->addSpacing(16);
        FilledButton *again = globalappbtn(trKey(QStringLiteral("Refresh")), color::Submit, std::move(reload));
        again->setObjectName(QStringLiteral("reloadList"));
        again->setParent(this);
        layout->addWidget(again, 0, Qt::AlignHCenter);
    }
    layout->addStretch(1);
}

QString ListLoadFailed::reason() const { return m_reason->text(); }

void ListLoadFailed::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), m_background); }

LoadFailedStrip::LoadFailedStrip(const QString &title, const QString &holds, std::function<void()> again,
                                 QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("LoadFailedStrip"));
    // Maximum in height keeps the strip from growing past its size hint, so spare height goes to
    // the rest of the page.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 8, 8);
    row->setSpacing(10);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *heading = new PlainLabel(trKey(title), this);
    heading->setObjectName(QStringLiteral("loadFailedTitle"));
    heading->setWordWrap(true);
    boldTextStyle(14, palette::red).applyTo(heading);
    texts->addWidget(heading);
    // Starts empty, because the constructor takes no reason; setReason() fills it and may be
    // called again after another failed try, replacing the text.
    m_reason = new PlainLabel(QString(), this);
    m_reason->setObjectName(QStringLiteral("loadFailureText"));
    m_reason->setWordWrap(true);
    mediumTextStyle(13, color::TextBlack).applyTo(m_reason);
    texts->addWidget(m_reason);
    if (!holds.isEmpty()) {
        auto *note = new PlainLabel(trKey(holds), this);
        note->setObjectName(QStringLiteral("loadFailedHolds"));
        note->setWordWrap(true);
        normalTextStyle(13, color::TextBlack).applyTo(note);
        texts->addWidget(note);
    }
    // The texts get the stretch, so they take the spare width and wrap within it while the button
    // keeps its own width.
    row->addLayout(texts, 1);
    FilledButton *button = globalappbtn(trKey(QStringLiteral("Try again")), color::Submit, std::move(again));
    button->setObjectName(QStringLiteral("loadAgain"));
    button->setParent(this);
    row->addWidget(button, 0, Qt::AlignVCenter);
}

void LoadFailedStrip::setReason(const QString &why) { m_reason->setText(trKey(why)); }

QString LoadFailedStrip::reason() const { return m_reason->text(); }

void LoadFailedStrip::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor line = palette::red;
    // The pen takes its copy of the colour before the alpha is lowered, so the outline stays solid
    // red while the brush below gets the same red at 8 percent.
    painter.setPen(QPen(line, 1));
    line.setAlphaF(0.08);
    painter.setBrush(line);
    // A one-pixel pen is centred on its path. The inset of half a pixel puts a strip 100 wide on a
    // path from 0.5 to 99.5, so the whole outline falls inside the widget and no edge is cut off.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

void InternetLost::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), color::Bg); }

}  // namespace zestiva
