/*
 * Describes the event names to the general MasterPage, which does the actual work of the screen.
 * eventScreen() fills in the texts, roles and switches, and the constructors pass them on together
 * with an EventController.
 */
#include "views/pages/EventName/ls_event.h"

namespace zestiva {

namespace {

MasterScreen eventScreen() {
    MasterScreen s;
    s.name = QStringLiteral("event");
    s.title = QStringLiteral("EVENT");
    s.addTitle = QStringLiteral("Add Event");
    s.updateTitle = QStringLiteral("Update Event");
    s.addTooltip = QStringLiteral("Add Event");
    s.englishHint = QStringLiteral("Enter event name");
    s.englishLabel = QStringLiteral("Event name");
    s.hindiHint = QStringLiteral("आयोजन का नाम दर्ज करें");
    s.hindiLabel = QStringLiteral("आयोजन का नाम");
    s.otherHintKey = QStringLiteral("event_name_dialog");
    s.otherLabelKey = QStringLiteral("event_name");
    s.statusPrefix = QStringLiteral("Event is ");
    s.deleteQuestion = QStringLiteral("Are you sure for delete this event?");
    s.deleteRoles = MasterScreen::adminAndStaff();
    s.wordTranslation = true;
    s.auditRows = false;
    return s;
}

}  // namespace

// Delegates to the constructor below, so the page is set up in one place whether or not a
// controller is given.
LsEvent::LsEvent(QWidget *parent) : LsEvent(freshController<EventController>(), parent) {}

// The base is initialised before the members, so MasterPage receives a copy of ctrl while it is
// still filled, and only then is it moved into m_event. Moving it in the base call would leave
// m_event null.
LsEvent::LsEvent(std::shared_ptr<EventController> ctrl, QWidget *parent)
    : MasterPage(eventScreen(), ctrl, parent), m_event(std::move(ctrl)) {
    setObjectName(QStringLiteral("LsEvent"));
}

}  // namespace zestiva
