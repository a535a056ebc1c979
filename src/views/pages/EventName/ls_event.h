#pragma once
// The event names: the list and the form of the shared master screen.

#include "controllers/masters/event_controller.h"
#include "views/pages/master_page.h"

namespace zestiva {

class LsEvent : public MasterPage {
    Q_OBJECT
public:
    explicit LsEvent(QWidget *parent = nullptr);
    std::shared_ptr<EventController> controller() const { return m_event; }

private:
    LsEvent(std::shared_ptr<EventController> ctrl, QWidget *parent);
    std::shared_ptr<EventController> m_event;
};

}  // namespace zestiva
