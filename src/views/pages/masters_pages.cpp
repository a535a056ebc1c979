// The four small master screens: their texts and their own fields.

#include "Language/otherlanguage.h"
#include "consts/color.h"
#include "consts/decoration.h"
#include "platform/translator.h"
#include "views/pages/CostMaster/ls_cost_master.h"
#include "views/pages/Cook/ls_cook_agency.h"
#include "views/pages/EventName/ls_event.h"
#include "views/pages/LabourAgency/ls_labour.h"
#include "views/widget/global_text_field.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zestiva {

namespace {

const QStringList kAdminStaff{QStringLiteral("admin"), QStringLiteral("staff")};

MasterScreen cookScreen() {
    MasterScreen s;
    s.name = QStringLiteral("cook");
    s.title = QStringLiteral("COOK/AGENCY");
    s.addTitle = QStringLiteral("Add Cook");
    s.updateTitle = QStringLiteral("Update Cook");
    s.addTooltip = QStringLiteral("Add Cook");
    s.englishHint = QStringLiteral("Enter Cook Name");
    s.englishLabel = QStringLiteral("Cook Name");
    s.hindiHint = QStringLiteral("कुक का नाम दर्ज करें");
    s.hindiLabel = QStringLiteral("कुक का नाम");
    s.otherHintKey = QStringLiteral("cook_name_dialog");
    s.otherLabelKey = QStringLiteral("cook_name");
    s.statusPrefix = QStringLiteral("Cook is ");
    s.deleteQuestion = QStringLiteral("Are you sure for delete this cook?");
    s.deleteRoles = kAdminStaff;
    return s;
}

MasterScreen labourScreen() {
    MasterScreen s;
    s.name = QStringLiteral("labour");
    s.title = QStringLiteral("LABOUR AGENCY");
    s.addTitle = QStringLiteral("Add Labour");
    s.updateTitle = QStringLiteral("Update Labour");
    s.addTooltip = QStringLiteral("Add Labour");
    s.englishHint = QStringLiteral("Enter Name");
    s.englishLabel = QStringLiteral("Name");
    s.hindiHint = QStringLiteral("नाम");
    s.hindiLabel = QStringLiteral("नाम");
    s.otherHintKey = QStringLiteral("addname");
    s.otherLabelKey = QStringLiteral("name");
    s.statusPrefix = QStringLiteral("Labour is ");
    s.deleteQuestion = QStringLiteral("Are you sure for delete this labour?");
    s.deleteRoles = kAdminStaff;
    s.updatedRows = true;
    return s;
}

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
    s.deleteRoles = kAdminStaff;
    s.wordTranslation = true;
    s.auditRows = false;
    return s;
}

MasterScreen costScreen() {
    MasterScreen s;
    s.name = QStringLiteral("cost");
    s.title = QStringLiteral("COST MASTER");
    s.addTitle = QStringLiteral("Add Cost");
    s.updateTitle = QStringLiteral("Update Cost");
    s.addTooltip = QStringLiteral("Add Cost");
    s.englishHint = QStringLiteral("Enter Name");
    s.englishLabel = QStringLiteral("name *");
    s.hindiHint = QStringLiteral("नाम दर्ज करें");
    s.hindiLabel = QStringLiteral("नाम");
    s.otherHintKey = QStringLiteral("addname");
    s.otherLabelKey = QStringLiteral("name");
    s.statusPrefix = QStringLiteral("Cost is ");
    s.deleteQuestion = QStringLiteral("Are you sure for delete this category?");
    s.updatedRows = true;
    return s;
}

}  // namespace

// --- cook agencies

LSCookAgency::LSCookAgency(QWidget *parent) : LSCookAgency(freshController<cookEgencyController>(), parent) {}

LSCookAgency::LSCookAgency(std::shared_ptr<cookEgencyController> ctrl, QWidget *parent)
    : MasterPage(cookScreen(), ctrl, parent), m_cook(std::move(ctrl)) {
    setObjectName(QStringLiteral("LSCookAgency"));
}

QString LSCookAgency::rowSubtitle(const QJsonObject &row) const { return m_cook->languageOf(row); }

void LSCookAgency::fieldsBeforeSwitch(QVBoxLayout *form, QWidget *parent) {
    auto ctrl = m_cook;
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(trKey(QStringLiteral("Choose Language")) + QStringLiteral("  :  "), parent);
    mediumTextStyle(15, color::TextBlack).applyTo(label);
    auto *box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("languageBox"));
    box->addItems(ctrl->languages);
    auto show = [box, ctrl] { box->setCurrentIndex(ctrl->languageIndex()); };
    show();
    connect(&ctrl->languageIndex, &RxNotifier::changed, box, show);
    connect(box, &QComboBox::activated, box, [box, ctrl](int i) { ctrl->setSelected(box->itemText(i)); });
    row->addWidget(label);
    row->addWidget(box, 1);
    form->addSpacing(6);
    form->addLayout(row);
}

// --- labour agencies

LSLabour::LSLabour(QWidget *parent) : LSLabour(freshController<LabourController>(), parent) {}

LSLabour::LSLabour(std::shared_ptr<LabourController> ctrl, QWidget *parent)
    : MasterPage(labourScreen(), ctrl, parent), m_labour(std::move(ctrl)) {
    setObjectName(QStringLiteral("LSLabour"));
}

void LSLabour::fieldsAfterSwitch(QVBoxLayout *form, QWidget *parent) {
    auto ctrl = m_labour;
    for (const LabourKind &kind : LabourController::formKinds()) {
        auto *heading = new QLabel(trKey(QString::fromUtf8(kind.heading)), parent);
        mediumTextStyle(14, color::TextBlack).applyTo(heading);
        form->addSpacing(4);
        form->addWidget(heading);
        TextController &rate = ctrl->rate(QString::fromLatin1(kind.rateKey));
        TextFieldOptions o;
        o.inputType = QStringLiteral("number");
        TextController *r = &rate;
        o.onPressed = [r] { r->set(QStringLiteral("0")); };  // the × sets the rate to 0
        GlobalTextField *f = globalTextFormField(rate, trKey(QString::fromUtf8(kind.hint)), trKey(QStringLiteral("Rate")), o);
        f->setObjectName(QString::fromLatin1(kind.rateKey) + QStringLiteral("Field"));
        form->addWidget(f);
    }
}

// --- event names

LsEvent::LsEvent(QWidget *parent) : LsEvent(freshController<EventController>(), parent) {}

LsEvent::LsEvent(std::shared_ptr<EventController> ctrl, QWidget *parent)
    : MasterPage(eventScreen(), ctrl, parent), m_event(std::move(ctrl)) {
    setObjectName(QStringLiteral("LsEvent"));
}

// --- cost heads

LSCostMaster::LSCostMaster(QWidget *parent) : LSCostMaster(freshController<Costmastercontroller>(), parent) {}

LSCostMaster::LSCostMaster(std::shared_ptr<Costmastercontroller> ctrl, QWidget *parent)
    : MasterPage(costScreen(), ctrl, parent), m_cost(std::move(ctrl)) {
    setObjectName(QStringLiteral("LSCostMaster"));
}

}  // namespace zestiva
