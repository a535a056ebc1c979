/*
 * Builds the profile page with its tabs for the stored details, the picture and the password. The
 * details are read from local storage once, while the page is built, so later changes there appear
 * only after another build. Picture and password work through the controller registered at the
 * start of build(), whose tasks are started from the buttons. A password goes through the
 * controller's check before its update task is started.
 */
#include "views/pages/UpdateProfile/update_profile.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "platform/async.h"
#include "platform/console.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/registry.h"
#include "platform/store.h"
#include "platform/translator.h"
#include "views/pages/screen_frame.h"
#include "views/themes/app_bar.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_text_field.h"
#include "views/widget/glyph_button.h"
#include "views/widget/rounded_card.h"
#include "views/widget/plain_label.h"
#include "views/widget/tab_look.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zestiva {

namespace {

constexpr char16_t kGallery = 0xe413;

// Wraps a tab's content in a card and returns the scroll area around it, not the card. The content
// may come without a parent, as the layout gives it one. The alignment lets the card keep its
// preferred width, up to 560 pixels, and the stretch below takes the spare height.
QWidget *centredCard(QWidget *inner) {
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(16, 16, 16, 16);
    auto *card = new RoundedCard(14, Qt::white, page);
    card->setShadow(RoundedCard::softShadow());
    card->setMaximumWidth(560);
    auto *cv = new QVBoxLayout(card);
    cv->setContentsMargins(24, 20, 24, 20);
    cv->addWidget(inner);
    v->addWidget(card, 0, Qt::AlignHCenter | Qt::AlignTop);
    v->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(page);
    paintOnBackground(scroll);
    return scroll;
}

}  // namespace

UpdateProfile::UpdateProfile(QWidget *parent) : Page(parent) { setObjectName(QStringLiteral("UpdateProfile")); }

void UpdateProfile::build() {
    m_ctrl = Registry::put<Updateprofilecontroller>();
    const auto [column, bar] = screenFrame(this, trKey(QStringLiteral("My Profile")));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("profileTabs"));
    applyTabLook(m_tabs);

    // Details.
    auto *details = new QWidget;
    auto *grid = new QGridLayout(details);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(14);
    // Each pair holds the label to translate and the storage key to read. The two need not match:
    // "Mobile Number" shows the value stored under "email", and its label widget is named
    // "detail_email".
    const std::pair<const char *, const char *> rows[] = {
        {"User Name", "name"}, {"Mobile Number", "email"}, {"Role", "role"}};
    int r = 0;
    for (const auto &[label, key] : rows) {
        auto *l = new PlainLabel(trKey(QString::fromUtf8(label)), details);
        mediumTextStyle(15, color::TextGrey).applyTo(l);
        // Copies the text as it is now; nothing connects the label to the storage.
        auto *value = new PlainLabel(storage().readText(QLatin1String(key)), details);
        value->setObjectName(QStringLiteral("detail_") + QLatin1String(key));
        boldTextStyle(16, color::TextBlack).applyTo(value);
        grid->addWidget(l, r, 0);
        grid->addWidget(value, r, 1);
        ++r;
    }
    m_tabs->addTab(centredCard(details), trKey(QStringLiteral("Profile Details")));

    // Picture.
    auto ctrl = m_ctrl;
    Console::line(ctrl->profileImage());
    auto *image = new QWidget;
    auto *iv = new QVBoxLayout(image);
    iv->setSpacing(12);
    auto *avatar = new ProfileAvatar(ctrl, image);
    avatar->setObjectName(QStringLiteral("profilePicture"));
    avatar->setPlaceholder(QPixmap(QStringLiteral(":/assets/noImg.png")));
    avatar->setFixedSize(200, 200);
    iv->addWidget(avatar, 0, Qt::AlignHCenter);
    auto *hint = new PlainLabel(QStringLiteral("Click here for change image"), image);
    normalTextStyle(14, color::TextGrey).applyTo(hint);
    iv->addWidget(hint, 0, Qt::AlignHCenter);
    auto *gallery = new GlyphButton(kGallery, color::Blue, 30, image);
    gallery->setObjectName(QStringLiteral("galleryButton"));
    gallery->setToolTip(trKey(QStringLiteral("Choose Picture")));
    // The button and the picture start the same task. Each callback holds the controller by shared
    // pointer, and with the button as context both connections end when it is deleted.
    connect(gallery, &QToolButton::clicked, gallery, [ctrl] { spawn(ctrl->userImageGallery()); });
    connect(avatar, &ProfileAvatar::tapped, gallery, [ctrl] { spawn(ctrl->userImageGallery()); });
    iv->addWidget(gallery, 0, Qt::AlignHCenter);
    // Made with an empty callback because the click is connected separately below; giving an
    // action here as well would start the upload twice.
    auto *saveImage = globalappbtn(trKey(QStringLiteral("SAVE")), color::Submit, {}, ButtonSize{42, 135},
                                   boldTextStyle(15, Qt::white));
    saveImage->setObjectName(QStringLiteral("saveImage"));
    connect(saveImage, &QAbstractButton::clicked, saveImage, [ctrl] { spawn(ctrl->updateprofilepicture()); });
    iv->addWidget(saveImage, 0, Qt::AlignHCenter);
    m_tabs->addTab(centredCard(image), trKey(QStringLiteral("Change Image")));

    // Password.
    auto *password = new QWidget;
    auto *pv = new QVBoxLayout(password);
    // Captures the locals by reference, which is valid only because it is called inside build().
    // The press callback outlives build(), so it gets a copied pointer to the controller's text
    // instead.
    auto field = [&](TextController &holder, const char *label, const char *hint, const char *name) {
        TextFieldOptions o;
        TextController *h = &holder;
        o.onPressed = [h] { h->set(QString()); };
        // The star is added after translation, so the lookup uses the plain key "Password" and no
        // second entry is needed for the marked label.
        auto *f = globalTextFormField(holder, trKey(QString::fromUtf8(hint)),
                                      trKey(QString::fromUtf8(label)) + QStringLiteral(" *"), o);
        f->setObjectName(QString::fromUtf8(name));
        // Hides the characters on screen only; the controller's text holds them as typed.
        f->input()->setEchoMode(QLineEdit::Password);
        pv->addWidget(f);
    };
    field(ctrl->passwordController, "Password", "Enter Password", "newPasswordField");
    field(ctrl->rePasswordController, "Re-type Password", "Enter Re-type Password", "rePasswordField");
    pv->addSpacing(8);
    // Capturing the page itself is enough here, since the button lies inside the page and is
    // deleted with it.
    auto *savePass = globalappbtn(
        trKey(QStringLiteral("SAVE")), color::Submit, [this] { savePassword(); }, ButtonSize{42, 135},
        boldTextStyle(15, Qt::white));
    savePass->setObjectName(QStringLiteral("savePassword"));
    m_savePassword = savePass;
    pv->addWidget(savePass, 0, Qt::AlignHCenter);
    m_tabs->addTab(centredCard(password), trKey(QStringLiteral("Change Password")));

    // Selected before connecting, so that the index changes caused by filling the tabs cannot
    // replace the remembered one.
    m_tabs->setCurrentIndex(m_tab);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int i) { m_tab = i; });
    column->addWidget(m_tabs, 1);
}

void UpdateProfile::savePassword() {
    // An empty text means the passwords can be sent. Otherwise the text is itself the notice for
    // the user, and returning here keeps the request from starting.
    const QString problem = m_ctrl->passwordProblem();
    if (!problem.isEmpty()) {
        Notices::notice(problem);
        return;
    }
    // The task runs on its own; this method returns without waiting for the result.
    spawn(m_ctrl->updatePassword());
}

}  // namespace zestiva
