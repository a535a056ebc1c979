#include "Login.h"

#include "views/widget/lottie_view.h"

#include "controllers/login_controller.h"
#include "platform/async.h"
#include "platform/registry.h"
#include "platform/translator.h"

#include <QAction>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zestiva {

namespace {

const QColor kTextGrey(0xFF646464);

enum class Glyph { phone, lock, eye, eyeOff };

// The small grey icons of the two fields.
QIcon glyphIcon(Glyph glyph) {
    QPixmap pm(48, 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(kTextGrey, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    switch (glyph) {
    case Glyph::phone: {
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(14, 6, 20, 36), 4, 4);
        p.drawLine(QPointF(21, 35), QPointF(27, 35));
        break;
    }
    case Glyph::lock: {
        p.setBrush(kTextGrey);
        p.drawRoundedRect(QRectF(10, 22, 28, 20), 4, 4);
        p.setBrush(Qt::NoBrush);
        QPainterPath shackle;
        shackle.moveTo(16, 22);
        shackle.lineTo(16, 16);
        shackle.arcTo(QRectF(16, 6, 16, 18), 180, -180);
        shackle.lineTo(32, 22);
        p.drawPath(shackle);
        break;
    }
    case Glyph::eye:
    case Glyph::eyeOff: {
        QPainterPath lid;
        lid.moveTo(4, 24);
        lid.quadTo(24, 2, 44, 24);
        lid.quadTo(24, 46, 4, 24);
        p.drawPath(lid);
        p.setBrush(kTextGrey);
        p.drawEllipse(QPointF(24, 24), 6, 6);
        if (glyph == Glyph::eyeOff)
            p.drawLine(QPointF(8, 40), QPointF(40, 8));
        break;
    }
    }
    return QIcon(pm);
}

// Keeps a field and the controller's text in step both ways, and focuses it on request.
void bindField(QLineEdit *edit, Rx<QString> &text, FocusNode &focus) {
    edit->setText(text());
    QObject::connect(edit, &QLineEdit::textChanged, &text, [&text](const QString &t) { text.set(t); });
    QObject::connect(&text, &RxNotifier::changed, edit, [edit, &text] {
        if (edit->text() != text())
            edit->setText(text());
    });
    QObject::connect(&focus, &FocusNode::focusRequested, edit, [edit] { edit->setFocus(); });
}

QLabel *picture(const QString &resource, int height, QWidget *parent) {
    auto *label = new QLabel(parent);
    QPixmap pm(resource);
    if (!pm.isNull())
        label->setPixmap(pm.scaledToHeight(height, Qt::SmoothTransformation));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

LoginScreen::LoginScreen(QWidget *parent) : Page(parent) { setObjectName(QStringLiteral("LoginScreen")); }

LoginScreen::~LoginScreen() = default;

QLineEdit *LoginScreen::field(const QString &objectName, const QString &label, const QString &hint,
                              QWidget *parent) {
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setAccessibleName(label);
    edit->setPlaceholderText(hint);
    edit->setToolTip(label);
    edit->setMinimumHeight(50);
    edit->setStyleSheet(QStringLiteral(
        "QLineEdit{background:white;border:1px solid #D3D3D3;border-radius:10px;padding:0 10px;"
        "font-size:15px;color:#000000;}"
        "QLineEdit:focus{border:1.5px solid #4F84E0;}"));
    return edit;
}

void LoginScreen::build() {
    m_controller = Registry::put<logincontroller>();
    logincontroller &c = *m_controller;

    setAutoFillBackground(true);
    QPalette pal = palette();
    // color.Bg under a light veil of color.MainGrey.
    pal.setColor(QPalette::Window, QColor(0xFFEEF0F3));
    setPalette(pal);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("loginContent"));
    content->setStyleSheet(QStringLiteral("QWidget#loginContent{background:transparent;}"));
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    scroll->viewport()->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(10, 15, 10, 15);
    column->setSpacing(0);
    column->addStretch(1);

    // The logo at a third of its natural size.
    QPixmap logo(QStringLiteral(":/assets/weblogo.png"));
    auto *logoLabel = new QLabel(content);
    logoLabel->setObjectName(QStringLiteral("loginLogo"));
    logoLabel->setAlignment(Qt::AlignCenter);
    if (!logo.isNull()) {
        logoLabel->setPixmap(logo.scaled(logo.size() / 3, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        logoLabel->setText(QStringLiteral("Zestiva"));
        logoLabel->setStyleSheet(QStringLiteral("font-size:34px;font-weight:bold;color:#4F84E0;"));
    }
    column->addWidget(logoLabel);
    column->addSpacing(50);

    auto *title = new QLabel(trKey(QStringLiteral("Log in to continue")), content);
    title->setObjectName(QStringLiteral("loginTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-size:20px;font-weight:bold;color:#000000;"));
    column->addWidget(title);
    column->addSpacing(16);

    // The two fields, 20 % of the window's width free at each side.
    auto *fields = new QWidget(content);
    auto *fieldColumn = new QVBoxLayout(fields);
    fieldColumn->setContentsMargins(0, 0, 0, 0);
    fieldColumn->setSpacing(5);

    auto *phone = field(QStringLiteral("phoneField"), trKey(QStringLiteral("Phone Number")),
                        trKey(QStringLiteral("Enter Phone Number")), fields);
    phone->addAction(glyphIcon(Glyph::phone), QLineEdit::LeadingPosition);
    phone->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), phone));
    phone->setInputMethodHints(Qt::ImhDigitsOnly);
    bindField(phone, c.phoneController, c.phoneFocus);
    fieldColumn->addWidget(phone);

    auto *password = field(QStringLiteral("passwordField"), trKey(QStringLiteral("Password")),
                           trKey(QStringLiteral("Enter Password")), fields);
    password->addAction(glyphIcon(Glyph::lock), QLineEdit::LeadingPosition);
    QAction *eye = password->addAction(QIcon(), QLineEdit::TrailingPosition);
    eye->setObjectName(QStringLiteral("passwordEye"));
    auto showObscured = [password, eye, &c] {
        password->setEchoMode(c.obscurePassword() ? QLineEdit::Password : QLineEdit::Normal);
        eye->setIcon(glyphIcon(c.obscurePassword() ? Glyph::eyeOff : Glyph::eye));
        eye->setToolTip(c.obscurePassword() ? trKey(QStringLiteral("Show Password"))
                                            : trKey(QStringLiteral("Hide Password")));
    };
    showObscured();
    connect(&c.obscurePassword, &RxNotifier::changed, password, showObscured);
    connect(eye, &QAction::triggered, this, [&c] { c.toggleObscurePassword(); });
    bindField(password, c.passwordController, c.passwordFocus);
    fieldColumn->addWidget(password);

    auto *fieldRow = new QHBoxLayout;
    fieldRow->addStretch(20);
    fieldRow->addWidget(fields, 60);
    fieldRow->addStretch(20);
    column->addLayout(fieldRow);
    column->addSpacing(15);

    auto *login = new QPushButton(trKey(QStringLiteral("LOGIN")), content);
    login->setObjectName(QStringLiteral("loginButton"));
    login->setFixedSize(135, 42);
    login->setAutoDefault(false);
    login->setCursor(Qt::PointingHandCursor);
    login->setStyleSheet(QStringLiteral(
        "QPushButton{background:#6B9CF1;color:white;font-size:17px;font-weight:bold;border:none;"
        "border-radius:8px;}QPushButton:hover{background:#5A8BE0;}QPushButton:pressed{background:#4F84E0;}"));
    connect(login, &QPushButton::clicked, this, [&c] { spawn(c.checklogin()); });
    column->addWidget(login, 0, Qt::AlignHCenter);
    column->addSpacing(20);

    auto *demo = new QPushButton(QStringLiteral("Demo Login ->"), content);
    demo->setObjectName(QStringLiteral("demoLogin"));
    demo->setFlat(true);
    demo->setAutoDefault(false);
    demo->setCursor(Qt::PointingHandCursor);
    demo->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;font-size:16px;"
                                       "color:#050505;text-decoration:underline;}"));
    connect(demo, &QPushButton::clicked, this, [&c] { c.fillDemoAccount(); });
    column->addWidget(demo, 0, Qt::AlignHCenter);
    column->addSpacing(40);

    auto *footer = new QHBoxLayout;
    footer->addStretch();
    auto *animation = new LottieView(QStringLiteral(":/assets/aiani.json"), content);
    animation->setObjectName(QStringLiteral("loginAnimation"));
    animation->setFixedSize(100, 100);
    animation->setLoop(true);
    footer->addWidget(animation);
    auto *brand = new QVBoxLayout;
    brand->setSpacing(4);
    auto *powered = new QLabel(QStringLiteral("P O W E R E D  BY"), content);
    powered->setStyleSheet(QStringLiteral("font-size:10px;font-weight:bold;color:#000000;"));
    brand->addStretch();
    brand->addWidget(powered, 0, Qt::AlignHCenter);
    brand->addWidget(picture(QStringLiteral(":/assets/ai.png"), 30, content), 0, Qt::AlignHCenter);
    brand->addStretch();
    footer->addLayout(brand);
    footer->addStretch();
    column->addLayout(footer);
    column->addStretch(1);

    scroll->setWidget(content);
    outer->addWidget(scroll);
}

}  // namespace zestiva
