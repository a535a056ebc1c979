#include "home.h"

#include "platform/translator.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zestiva {

Home::Home(QWidget *parent) : Page(parent) { setObjectName(QStringLiteral("Home")); }

void Home::build() {
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(trKey(QStringLiteral("DASHBOARD")), this);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
}

}  // namespace zestiva
