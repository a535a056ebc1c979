// The four small master screens: their texts and their own fields.

#include "Language/otherlanguage.h"
#include "consts/color.h"
#include "consts/decoration.h"
#include "consts/icons.h"
#include "platform/async.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "views/pages/CostMaster/ls_cost_master.h"
#include "views/pages/Cook/ls_cook_agency.h"
#include "views/pages/EventName/ls_event.h"
#include "views/pages/LabourAgency/labour_form.h"
#include "views/pages/LabourAgency/labour_list.h"
#include "views/pages/LabourAgency/ls_labour.h"
#include "views/widget/card_column.h"
#include "views/widget/global_text_field.h"
#include "views/widget/record_list_view.h"
#include "views/widget/plain_label.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zestiva {

namespace {

// Goes into deleteRoles of the cook, labour and event screens. costScreen() assigns no
// deleteRoles, so that screen keeps whatever MasterScreen starts with; a change to this list does
// not reach it.
const QStringList kAdminStaff{QStringLiteral("admin"), QStringLiteral("staff")};

// Fills the MasterScreen that LSCookAgency hands to its base. Members not assigned here keep the
// defaults of MasterScreen, so a changed default also changes this screen. English and Hindi texts
// are written out, while the texts for the other language are given as keys.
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

// The common base of three screens: LSLabour uses it as it is, and labourListScreen() and
// labourFormScreen() copy it and then override a few members. An edit here therefore reaches the
// list and the form too, unless they override that member.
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
    // The wide form shows no audit rows; the narrow form does.
    s.auditRows = false;
    s.updatedRows = true;
    return s;
}

// Differs from labourScreen() in panes alone, so texts and delete roles stay the same on both.
MasterScreen labourListScreen() {
    MasterScreen s = labourScreen();
    s.panes = MasterScreen::Panes::list;
    return s;
}

// The overrides must follow the copy, or labourScreen() would replace them. Here the name and
// contact labels gain a star and the contact number gets a digit count of 10.
MasterScreen labourFormScreen() {
    MasterScreen s = labourScreen();
    s.panes = MasterScreen::Panes::form;
    s.englishLabel = QStringLiteral("Name *");
    s.contactDigits = 10;
    s.contactLabelSuffix = QStringLiteral(" *");
    // Undoes the false copied from labourScreen(); updatedRows stays true from the same copy.
    s.auditRows = true;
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
    // Of the screens built here, this is the one that turns wordTranslation on; the others keep
    // the default.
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

// The base is initialised before m_cook, so ctrl is still filled when MasterPage receives it and
// is moved from only afterwards. The base and this class thus work on one controller. The other
// constructors that take a ctrl follow the same order.
LSCookAgency::LSCookAgency(std::shared_ptr<cookEgencyController> ctrl, QWidget *parent)
    : MasterPage(cookScreen(), ctrl, parent), m_cook(std::move(ctrl)) {
    setObjectName(QStringLiteral("LSCookAgency"));
    // The jump waits a turn of the event loop so that the reloaded rows are laid out first.
    connect(m_cook.get(), &cookEgencyController::scrollRequested, this, [this](int offset) {
        // With this as context, the pending call is dropped if the page is destroyed first. The
        // list is looked up again when the call runs, because it may be gone or hidden by then,
        // and the jump is then skipped. The scroll bar clamps the value: an offset of 900 with a
        // maximum of 400 lands on 400.
        QTimer::singleShot(0, this, [this, offset] {
            if (RecordListBase *list = listView(); list && list->isVisible())
                list->column()->verticalScrollBar()->setValue(offset);
        });
    });
}

QString LSCookAgency::rowSubtitle(const QJsonObject &row) const { return m_cook->languageOf(row); }

// Ties the language box to the controller in both directions: a change of languageIndex moves the
// box, and a choice in the box goes to setSelected(). Both lambdas hold the controller's shared
// pointer, so it lives at least as long as the box; their connections end with the box and release
// it.
void LSCookAgency::fieldsBeforeSwitch(QVBoxLayout *form, QWidget *parent) {
    auto ctrl = m_cook;
    auto *row = new QHBoxLayout;
    auto *label = new PlainLabel(trKey(QStringLiteral("Choose Language")) + QStringLiteral("  :  "), parent);
    mediumTextStyle(15, color::TextBlack).applyTo(label);
    auto *box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("languageBox"));
    box->setMinimumHeight(38);
    box->setStyleSheet(
        QStringLiteral("QComboBox { background: white; border: 1px solid #c9ced6; border-radius: 8px;"
                       " padding: 4px 10px; }"
                       "QComboBox::drop-down { border: none; width: 24px; }"));
    // The items must be in the box before show() runs, since an index can be selected only once
    // its row exists.
    box->addItems(ctrl->languages);
    auto show = [box, ctrl] { box->setCurrentIndex(ctrl->languageIndex()); };
    show();
    connect(&ctrl->languageIndex, &RxNotifier::changed, box, show);
    // activated fires on a choice by the user and not on setCurrentIndex(), so show() never feeds
    // back into setSelected(). The controller receives the text of the row, not its index.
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

// Adds a heading and a rate field for each kind in formKinds(), in that order, for both LSLabour
// and LabourForm. The fields are bound to the controller's own rate texts, and nothing here
// prolongs its life, so the caller must keep ctrl alive while the form is in use.
void addLabourRates(LabourController &ctrl, QVBoxLayout *form, QWidget *parent) {
    for (const LabourKind &kind : LabourController::formKinds()) {
        auto *heading = new PlainLabel(trKey(QString::fromUtf8(kind.heading)), parent);
        mediumTextStyle(14, color::TextBlack).applyTo(heading);
        form->addSpacing(10);
        form->addWidget(heading);
        TextController &rate = ctrl.rate(QString::fromLatin1(kind.rateKey));
        // The sign-in style field, 55 high, with a × that sets the rate to 0.
        LoginFieldOptions o;
        o.inputType = QStringLiteral("number");
        auto *clear = new IconButton(Icon::CloseRounded, color::Delete, 22);
        clear->setObjectName(QStringLiteral("clearButton"));
        // The click handler runs long after this loop has ended, so it keeps the address of the
        // controller's own text, not a copy whose change would go unseen.
        TextController *r = &rate;
        QObject::connect(clear, &QToolButton::clicked, clear, [r] { r->set(QStringLiteral("0")); });
        o.suffixIcon = clear;
        GlobalTextField *f =
            loginTextFormField(rate, trKey(QString::fromUtf8(kind.hint)), trKey(QStringLiteral("Rate")), 55, o);
        // The name is built from the rate key: a key "abc" would give "abcField". The clear
        // buttons all share one name, so they can be told apart only through their field.
        f->setObjectName(QString::fromLatin1(kind.rateKey) + QStringLiteral("Field"));
        form->addWidget(f);
    }
}

void LSLabour::fieldsAfterSwitch(QVBoxLayout *form, QWidget *parent) { addLabourRates(*m_labour, form, parent); }

// Takes its controller from Registry::put, as LabourForm does, whereas LSLabour starts from
// freshController.
LabourMain::LabourMain(QWidget *parent) : LabourMain(Registry::put<LabourController>(), parent) {}

LabourMain::LabourMain(std::shared_ptr<LabourController> ctrl, QWidget *parent)
    : MasterPage(labourListScreen(), ctrl, parent), m_labour(std::move(ctrl)) {
    setObjectName(QStringLiteral("LabourMain"));
    // A new list shows every agency, whatever an earlier search left behind.
    m_labour->labourSearch.set(QString());
}

// Loads the agency first and pushes the form only when that succeeds; on failure the list stays in
// front. The names for the form's title come from the tapped row, not from the loaded data.
void LabourMain::openRow(const QString &id, const QJsonObject &row) {
    // Going through QVariant turns a number into text as well, and a missing key gives an empty
    // string.
    auto text = [&row](const char *key) { return row.value(QLatin1String(key)).toVariant().toString(); };
    // The coroutine's lambda captures nothing on purpose: it is a temporary, and its captures
    // would be gone after the first suspension. Parameters taken by value are kept in the
    // coroutine's frame, so they outlast both this call and the row reference.
    spawn(
        [](std::shared_ptr<LabourController> ctrl, QString id, QString eng, QString oth, QString hin) -> QCoro::Task<> {
            // The form opens only on the loaded agency, never on another agency's values.
            if (!co_await ctrl->fetchSingallabour(id))
                co_return;
            Navigator::instance().push(new LabourForm(id, false, eng, oth, hin));
        }(m_labour, id, text("name_eng"), text("name_oth"), text("name_hin")));
}

void LabourMain::addTapped() {
    // Runs before the push, so the controller is already in its adding state when the form is
    // created.
    m_labour->startAdding();
    Navigator::instance().push(new LabourForm(QString(), true, QString(), QString(), QString()));
}

LabourForm::LabourForm(QString id, bool isAdd, QString nameEng, QString nameOth, QString nameHin, QWidget *parent)
    : MasterPage(labourFormScreen(), Registry::put<LabourController>(), parent),
      m_id(std::move(id)),
      m_isAdd(isAdd),
      m_eng(std::move(nameEng)),
      m_oth(std::move(nameOth)),
      m_hin(std::move(nameHin)) {
    setObjectName(QStringLiteral("LabourForm"));
    // The controller went straight to the base, so it is fetched back from there. The cast is
    // unchecked; it holds because the constructor above passes a LabourController.
    m_labour = std::static_pointer_cast<LabourController>(masterController());
}

// While adding, the title is fixed and the names are ignored. Otherwise the current language picks
// the name: "en" gives m_eng, "hi" gives m_hin, the session's third language gives m_oth, and any
// other code gives an empty title.
QString LabourForm::pageTitle() const {
    if (m_isAdd)
        return trKey(QStringLiteral("Add Labour"));
    const QString code = Translator::instance().languageCode();
    if (code == QLatin1String("en"))
        return m_eng;
    if (code == QLatin1String("hi"))
        return m_hin;
    // Without the empty check, an unset language and an unset third language would compare equal
    // and show m_oth.
    if (!code.isEmpty() && code == Session::thirdLanguage())
        return m_oth;
    return {};
}

void LabourForm::fieldsAfterSwitch(QVBoxLayout *form, QWidget *parent) { addLabourRates(*m_labour, form, parent); }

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
