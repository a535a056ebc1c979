#include "Login.h"

#include "platform/translator.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zestiva {

LoginScreen::LoginScreen(QWidget *parent) : Page(parent) { setObjectName(QStringLiteral("LoginScreen")); }

void LoginScreen::build() {
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(trKey(QStringLiteral("Log in to continue")), this);
    title->setObjectName(QStringLiteral("loginTitle"));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
}

}  // namespace zestiva
