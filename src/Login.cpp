/*
 * Builds the sign-in page as one scrollable column: logo, title, phone and password fields, login
 * and demo buttons, and an animated footer. The page keeps no input state itself: the texts, focus
 * handles and hidden-password flag belong to the controller, which build() puts into the registry
 * before creating any widget that uses them. Clicks call the controller, and the password field
 * and its eye button follow the flag through its change signal. The helpers above the class make
 * icons, fields and pictures.
 */
#include "Login.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "controllers/login_controller.h"
#include "platform/async.h"
#include "platform/registry.h"
#include "platform/translator.h"
#include "views/widget/bundled_picture.h"
#include "views/widget/focus_ring.h"
#include "views/widget/global_text_field.h"
#include "views/widget/lottie_view.h"
#include "views/widget/material_icon.h"
#include "views/widget/plain_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace zestiva {

namespace {

// Material Icons code points of the fields' symbols.
constexpr char16_t kPhoneGlyph = 0xe0cd;  // phone
constexpr char16_t kPasswordGlyph = 0xf042;  // password
constexpr char16_t kEyeGlyph = 0xe8f4;  // visibility
constexpr char16_t kEyeOffGlyph = 0xe8f5;  // visibility_off

// Adds one pixmap for each ratio, 1 and 2, so that the icon has a choice for normal and
// high-density screens.
QIcon glyphIcon(char16_t glyph, int size) {
    QIcon icon;
    for (qreal ratio : {1.0, 2.0})
        icon.addPixmap(materialIconPixmap(glyph, size, color::TextGrey, ratio));
    return icon;
}

// A sign-in field: label resting in the box, grey symbol before the text, keyboard focus on
// request of its handle. The inner input is named `inputName`.
GlobalTextField *signInField(Rx<QString> &text, FocusNode &focus, const QString &inputName, const QString &hint,
                             const QString &label, char16_t glyph, LoginFieldOptions options) {
    // The options come by value, so these two settings override whatever the caller passed without
    // changing the caller's copy.
    options.floatingLabelBehavior = FloatingLabel::Never;
    options.prefixIcon = new MaterialIconLabel(glyph, 24, color::TextGrey);
    GlobalTextField *field = loginTextFormField(text, hint, label, 65, options);
    TextInput *input = field->input();
    input->setObjectName(inputName);
    input->setAccessibleName(label);
    // The input is the context object of the connection, so Qt drops the connection when the input
    // is destroyed, even if the focus handle lives on in the controller.
    QObject::connect(&focus, &FocusNode::focusRequested, input, [input] { input->setFocus(); });
    return field;
}

QLabel *picture(const QString &resource, int height, QWidget *parent) {
    auto *label = new PlainLabel(parent);
    const QPixmap pm = rawPicture(resource);
    // A picture that could not be loaded leaves the label empty. Scaling is skipped when the
    // height already matches, so a 30-pixel picture asked for at 30 is shown unchanged; otherwise
    // the width follows in proportion.
    if (!pm.isNull())
        label->setPixmap(pm.height() == height ? pm : pm.scaledToHeight(height, Qt::SmoothTransformation));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

LoginScreen::LoginScreen(QWidget *parent) : Page(parent) { setObjectName(QStringLiteral("LoginScreen")); }

LoginScreen::~LoginScreen() = default;

// The lambdas connected below hold the controller by reference, so it must outlive the widgets
// whose signals call them.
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
    // The content follows the viewport's size, which the stretches below need in order to share
    // out spare width and height.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("loginContent"));
    // The tint shows through the scroll area. No style sheet here: one on an ancestor would
    // give the fields' inputs an opaque background over their resting labels.
    scroll->viewport()->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(10, 15, 10, 15);
    column->setSpacing(0);
    // Together with the equal stretch at the end of the column, this centres the page vertically
    // in a tall window. In a low one both shrink to nothing and the area scrolls.
    column->addStretch(1);

    // The logo at a third of its natural size: weblogo_login.png is weblogo.png scaled to a
    // third (smoothly) beforehand, and stored raw by the build, so the first screen decodes nothing.
    const QPixmap logo = rawPicture(QStringLiteral(":/raw/weblogo_login.argb32"));
    auto *logoLabel = new PlainLabel(content);
    logoLabel->setObjectName(QStringLiteral("loginLogo"));
    logoLabel->setAlignment(Qt::AlignCenter);
    // If the raw picture is not available, a styled text takes the logo's place, so the page still
    // has its heading.
    if (!logo.isNull()) {
        logoLabel->setPixmap(logo);
    } else {
        logoLabel->setText(QStringLiteral("Zestiva"));
        logoLabel->setStyleSheet(QStringLiteral("font-size:34px;font-weight:bold;color:#4F84E0;"));
    }
    column->addWidget(logoLabel);
    column->addSpacing(50);

    auto *title = new PlainLabel(trKey(QStringLiteral("Log in to continue")), content);
    title->setObjectName(QStringLiteral("loginTitle"));
    title->setAlignment(Qt::AlignCenter);
    // The style sheet sits on the label itself, a sibling of the fields' container, so it does not
    // reach the inputs.
    title->setStyleSheet(boldTextStyle(20, Qt::black).css());
    column->addWidget(title);
    column->addSpacing(16);

    // The two fields, 20 % of the window's width free at each side.
    auto *fields = new QWidget(content);
    auto *fieldColumn = new QVBoxLayout(fields);
    fieldColumn->setContentsMargins(0, 0, 0, 0);
    fieldColumn->setSpacing(5);

    LoginFieldOptions phoneOptions;
    phoneOptions.inputType = QStringLiteral("number");
    GlobalTextField *phone = signInField(c.phoneController, c.phoneFocus, QStringLiteral("phoneField"),
                                         trKey(QStringLiteral("Enter Phone Number")),
                                         trKey(QStringLiteral("Phone Number")), kPhoneGlyph, phoneOptions);
    fieldColumn->addWidget(phone);

    // The button is created without a parent and handed over through the suffix option, so it has
    // to exist before the password field is made.
    auto *eye = new QToolButton;
    eye->setObjectName(QStringLiteral("passwordEye"));
    eye->setAutoRaise(true);
    // Tab reaches it from the password (Space or Enter shows or hides the characters); a click
    // leaves the focus in the field.
    eye->setFocusPolicy(Qt::TabFocus);
    showFocusRing(eye, 20);
    eye->setCursor(Qt::PointingHandCursor);
    eye->setIconSize(QSize(24, 24));
    // A 24-pixel icon in a 40-pixel square leaves 8 pixels on each side that still take the click.
    eye->setFixedSize(40, 40);
    LoginFieldOptions passwordOptions;
    passwordOptions.obscureText = c.obscurePassword();
    passwordOptions.suffixIcon = eye;
    GlobalTextField *password = signInField(c.passwordController, c.passwordFocus, QStringLiteral("passwordField"),
                                            trKey(QStringLiteral("Enter Password")), trKey(QStringLiteral("Password")),
                                            kPasswordGlyph, passwordOptions);
    // Hidden characters show the crossed-out eye, shown ones the open eye.
    auto showObscured = [input = password->input(), eye, &c] {
        const bool hidden = c.obscurePassword();
        input->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
        eye->setIcon(glyphIcon(hidden ? kEyeOffGlyph : kEyeGlyph, 24));
        eye->setToolTip(hidden ? trKey(QStringLiteral("Show Password")) : trKey(QStringLiteral("Hide Password")));
    };
    // This first call gives the button its icon and tooltip, which would otherwise be missing
    // until the flag first changes.
    showObscured();
    connect(&c.obscurePassword, &RxNotifier::changed, password, showObscured);
    // The click changes only the controller's flag; the field and icon are updated by the
    // connection above, as they are when the flag is changed from elsewhere.
    connect(eye, &QToolButton::clicked, this, [&c] { c.toggleObscurePassword(); });
    fieldColumn->addWidget(password);

    auto *fieldRow = new QHBoxLayout;
    // The shares 20, 60 and 20 divide the row: a content width of 1000 less the two 10-pixel
    // margins gives 980, hence about 196, 588 and 196 pixels, as long as the fields' minimum width
    // fits.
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
    login->setStyleSheet(QStringLiteral("QPushButton{background:#6B9CF1;border:none;border-radius:8px;%1}"
                                        "QPushButton:hover{background:#5A8BE0;}"
                                        "QPushButton:pressed{background:#4F84E0;}")
                             .arg(boldTextStyle(17, Qt::white).css()));
    // checklogin() is a coroutine and this slot cannot await it, so its task is handed to spawn().
    connect(login, &QPushButton::clicked, this, [&c] { spawn(c.checklogin()); });
    column->addWidget(login, 0, Qt::AlignHCenter);
    column->addSpacing(20);

    auto *demo = new QPushButton(QStringLiteral("Demo Login ->"), content);
    demo->setObjectName(QStringLiteral("demoLogin"));
    demo->setFlat(true);
    demo->setAutoDefault(false);
    demo->setCursor(Qt::PointingHandCursor);
    demo->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;"
                                       "text-decoration:underline;%1}")
                            .arg(normalTextStyle(16, QColor::fromRgba(0xFF050505)).css()));
    // This handler does not call checklogin() itself; that call is wired to the login button.
    connect(demo, &QPushButton::clicked, this, [&c] { c.fillDemoAccount(); });
    column->addWidget(demo, 0, Qt::AlignHCenter);
    column->addSpacing(40);

    auto *footer = new QHBoxLayout;
    // Stretches at both ends of the row keep the animation and the brand column together in the
    // middle.
    footer->addStretch();
    auto *animation = new LottieView(QStringLiteral(":/assets/aiani.json"), content);
    animation->setObjectName(QStringLiteral("loginAnimation"));
    animation->setFixedSize(100, 100);
    animation->setLoop(true);
    footer->addWidget(animation);
    auto *brand = new QVBoxLayout;
    brand->setSpacing(4);
    auto *powered = new PlainLabel(QStringLiteral("P O W E R E D  BY"), content);
    powered->setStyleSheet(boldTextStyle(10, Qt::black).css());
    // The stretches above and below centre the two brand items against the 100-pixel height of the
    // animation.
    brand->addStretch();
    brand->addWidget(powered, 0, Qt::AlignHCenter);
    // ai_login.png is ai.png scaled to the 30 pixels shown (smoothly), stored raw, shown as it is.
    brand->addWidget(picture(QStringLiteral(":/raw/ai_login.argb32"), 30, content), 0, Qt::AlignHCenter);
    brand->addStretch();
    footer->addLayout(brand);
    footer->addStretch();
    column->addLayout(footer);
    column->addStretch(1);

    scroll->setWidget(content);
    // Must come after setWidget(), which switches the content's background filling on; left on, it
    // would cover the page's tint.
    content->setAutoFillBackground(false);
    outer->addWidget(scroll);
}

}  // namespace zestiva
