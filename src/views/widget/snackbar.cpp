#include "views/widget/snackbar.h"

#include "platform/console.h"
#include "platform/navigator.h"

#include <QLabel>
#include <QTimer>

namespace zestiva {

void textfeildsnackbar(const QString &message) {
    Console::line(QStringLiteral("Notice: ") + message);
    QWidget *host = Navigator::instance().host();
    if (!host)
        return;
    auto *notice = new QLabel(message, host);
    notice->setObjectName(QStringLiteral("textfeildsnackbar"));
    notice->setStyleSheet(QStringLiteral("background:#F76157;color:white;border-radius:18px;"
                                         "padding:10px 18px;font-size:15px;"));
    notice->adjustSize();
    notice->move((host->width() - notice->width()) / 2, host->height() - notice->height() - 24);
    notice->show();
    notice->raise();
    QTimer::singleShot(1500, notice, &QObject::deleteLater);
}

}  // namespace zestiva
