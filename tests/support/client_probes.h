#pragma once
// What the test programs watch inside the request clients: the mark a reply gets when it is handed
// to the network layer (seen as every observer sees it).

#include "services/dio_client.h"

#include <QCoreApplication>
#include <QEvent>
#include <QNetworkReply>
#include <functional>

namespace zestiva {

// While it lives, runs `then` each time a reply of any client has been handed to the network
// layer, before its read buffer size is given (a test keeps the interface thread busy there).
class HandOverWatch : public QObject {
public:
    explicit HandOverWatch(std::function<void()> then) : m_then(std::move(then)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~HandOverWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::DynamicPropertyChange &&
            static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName() == kReplyHandedOver &&
            qobject_cast<QNetworkReply *>(watched) && watched->property(kReplyHandedOver).toBool())
            m_then();
        return false;
    }

private:
    std::function<void()> m_then;
};

}  // namespace zestiva
