/*
 * Builds the home screen as a title above a scrolling column of counter cards. The constructor
 * obtains the controller and build() creates the widgets, so build() has to run after m_controller
 * is set. Each card receives a counter by reference, shows its value at once and then follows its
 * change signal, so later updates reach the labels without a rebuild.
 */
#include "dashboard.h"

#include "controllers/dashboard_controller.h"
#include "platform/translator.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zestiva {

namespace {

// One counter card: the number above its caption, a coloured mark at the left.
QFrame *counterCard(const QString &objectName, const QString &caption, const QString &glyph,
                    const QColor &mark, Rx<QString> &counter, QWidget *parent) {
    auto *card = new QFrame(parent);
    card->setObjectName(objectName);
    // QLabel derives from QFrame, so without the object name in the selector the white rounded
    // background would also apply to the labels inside the card.
    card->setStyleSheet(QStringLiteral("QFrame#%1{background:white;border-radius:12px;}").arg(objectName));
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(14);
    auto *icon = new QLabel(glyph, card);
    icon->setFixedSize(44, 44);
    icon->setAlignment(Qt::AlignCenter);
    // The mark's colour is used twice: faintly behind the glyph (alpha 26 of 255, about a tenth)
    // and at full strength for the glyph. 0xFF4F84E0 gives rgba(79,132,224,26) and the text colour
    // #4f84e0.
    icon->setStyleSheet(QStringLiteral("background:rgba(%1,%2,%3,26);border-radius:8px;color:%4;"
                                       "font-size:18px;font-weight:bold;")
                            .arg(mark.red())
                            .arg(mark.green())
                            .arg(mark.blue())
                            .arg(mark.name()));
    row->addWidget(icon);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *number = new QLabel(counter(), card);
    number->setObjectName(objectName + QStringLiteral("Value"));
    number->setStyleSheet(QStringLiteral("font-size:22px;font-weight:bold;color:#000000;"));
    auto *label = new QLabel(caption, card);
    label->setStyleSheet(QStringLiteral("font-size:18px;font-weight:500;color:#000000;"));
    texts->addWidget(number);
    texts->addWidget(label);
    row->addLayout(texts, 1);
    // The signal reports later changes only, which is why the label is created with the current
    // value. The label is the connection's context, so the lambda cannot run once the label is
    // gone. The captured reference is to the counter itself, not to a local, and stays usable
    // after this function returns.
    QObject::connect(&counter, &RxNotifier::changed, number, [number, &counter] { number->setText(counter()); });
    return card;
}

}  // namespace

Dashboard::Dashboard(QWidget *parent) : Page(parent) {
    setObjectName(QStringLiteral("Dashboard"));
    m_controller = Registry::put<Dashboardcontroller>();
}

// The controller pointer is released before the QWidget base deletes the child labels. If that
// destroys the counters, Qt drops their connections with them.
Dashboard::~Dashboard() = default;

void Dashboard::build() {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xFFF5F8FC));
    setPalette(pal);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLabel(trKey(QStringLiteral("DASHBOARD")), this);
    title->setObjectName(QStringLiteral("dashboardTitle"));
    title->setStyleSheet(QStringLiteral("font-size:20px;font-weight:bold;padding:14px 18px;"));
    outer->addWidget(title);

    auto *scroll = new QScrollArea(this);
    // Lets the content follow the viewport's width, so the cards stretch with the window.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("dashboardContent"));
    content->setStyleSheet(QStringLiteral("QWidget#dashboardContent{background:transparent;}"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(18, 4, 18, 18);
    column->setSpacing(12);
    Dashboardcontroller &c = *m_controller;
    column->addWidget(counterCard(QStringLiteral("eventNotConfirmCard"), trKey(QStringLiteral("Event Not Confirm")),
                                  QStringLiteral("!"), QColor(0xFF4F84E0), c.eventNotConfirmCount, content));
    column->addWidget(counterCard(QStringLiteral("menuNotConfirmCard"), trKey(QStringLiteral("Menu Not Confirm")),
                                  QStringLiteral("≡"), QColor(Qt::darkGreen), c.menuNotConfirmCount, content));
    column->addWidget(counterCard(QStringLiteral("activeCategoryCard"),
                                  trKey(QStringLiteral("Active Category Count")), QStringLiteral("≡"),
                                  QColor(0xFF673AB7),
                                  c.activeCategoryCount, content));
    column->addWidget(counterCard(QStringLiteral("activeItemCard"), QStringLiteral("Active Item Count"),
                                  QStringLiteral("abc"), QColor(0xFFE91E63), c.activeItemCount, content));
    // Takes up the spare height, so the cards stay together at the top on a tall window.
    column->addStretch();
    // The content's layout has to be in place before this call, or the content would not show. The
    // scroll area owns the content from here on.
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
}

}  // namespace zestiva
