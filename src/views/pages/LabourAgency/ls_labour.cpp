/*
 * Describes the labour agency screens and builds their pages: a wide page holding list and form
 * together, and a narrow list that leads to a separate narrow form. One base description supplies
 * the wording and options, and the two narrow variants copy it and change only what differs.
 * Tapping a row loads the agency first and then builds the form, while adding prepares the
 * controller and pushes an empty form. Both pages with a form draw their rate fields through the
 * same function, bound to the controller's text holders.
 */
#include "views/pages/LabourAgency/ls_labour.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "consts/icons.h"
#include "platform/async.h"
#include "platform/navigator.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "views/pages/LabourAgency/labour_form.h"
#include "views/pages/LabourAgency/labour_list.h"
#include "views/widget/global_text_field.h"
#include "views/widget/plain_label.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace zestiva {

namespace {

// A change here also reaches the narrow list and form, except for the fields they set again.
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
    s.deleteRoles = MasterScreen::adminAndStaff();
    // The wide form shows no audit rows; the narrow form does.
    s.auditRows = false;
    s.updatedRows = true;
    return s;
}

MasterScreen labourListScreen() {
    MasterScreen s = labourScreen();
    s.panes = MasterScreen::Panes::list;
    return s;
}

// The list variant keeps the plain "Name" label; the star, the ten-digit limit and the audit rows
// apply to the narrow form alone.
MasterScreen labourFormScreen() {
    MasterScreen s = labourScreen();
    s.panes = MasterScreen::Panes::form;
    s.englishLabel = QStringLiteral("Name *");
    s.contactDigits = 10;
    s.contactLabelSuffix = QStringLiteral(" *");
    s.auditRows = true;
    return s;
}

}  // namespace

LSLabour::LSLabour(QWidget *parent) : LSLabour(freshController<LabourController>(), parent) {}

// The base takes a copy of the pointer before the member takes it by move. Bases are initialised
// first, so moving in the base's argument would leave m_labour null.
LSLabour::LSLabour(std::shared_ptr<LabourController> ctrl, QWidget *parent)
    : MasterPage(labourScreen(), ctrl, parent), m_labour(std::move(ctrl)) {
    setObjectName(QStringLiteral("LSLabour"));
}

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
        // The click handler keeps this bare pointer, so the controller must outlive the button.
        // Using the button as context ends the connection when it is destroyed.
        TextController *r = &rate;
        QObject::connect(clear, &QToolButton::clicked, clear, [r] { r->set(QStringLiteral("0")); });
        o.suffixIcon = clear;
        GlobalTextField *f =
            loginTextFormField(rate, trKey(QString::fromUtf8(kind.hint)), trKey(QStringLiteral("Rate")), 55, o);
        f->setObjectName(QString::fromLatin1(kind.rateKey) + QStringLiteral("Field"));
        form->addWidget(f);
    }
}

// Needs m_labour, which is set only after the base constructor has run, so the form must be built
// after construction.
void LSLabour::fieldsAfterSwitch(QVBoxLayout *form, QWidget *parent) { addLabourRates(*m_labour, form, parent); }

LabourMain::LabourMain(QWidget *parent) : LabourMain(Registry::put<LabourController>(), parent) {}

LabourMain::LabourMain(std::shared_ptr<LabourController> ctrl, QWidget *parent)
    : MasterPage(labourListScreen(), ctrl, parent), m_labour(std::move(ctrl)) {
    setObjectName(QStringLiteral("LabourMain"));
    // A new list shows every agency, whatever an earlier search left behind.
    m_labour->labourSearch.set(QString());
}

void LabourMain::openRow(const QString &id, const QJsonObject &row) {
    // A missing or null name becomes an empty string, and a number becomes its digits: 7 gives
    // "7".
    auto text = [&row](const char *key) { return row.value(QLatin1String(key)).toVariant().toString(); };
    openAfterLoad(m_labour->fetchSingallabour(id),
                  [id, eng = text("name_eng"), oth = text("name_oth"), hin = text("name_hin")] {
                      return new LabourForm(id, false, eng, oth, hin);
                  });
}

void LabourMain::addTapped() {
    // Runs before the form is constructed, so the form starts from the controller's adding state.
    m_labour->startAdding();
    Navigator::instance().push(new LabourForm(QString(), true, QString(), QString(), QString()));
}

LabourForm::LabourForm(QString id, bool isAdd, QString nameEng, QString nameOth, QString nameHin, QWidget *parent)
    : MasterFormPage(labourFormScreen(), Registry::put<LabourController>(), std::move(id), isAdd, std::move(nameEng),
                     std::move(nameOth), std::move(nameHin), parent) {
    setObjectName(QStringLiteral("LabourForm"));
    // The cast is unchecked and holds because the base was given a LabourController above.
    m_labour = std::static_pointer_cast<LabourController>(masterController());
}

void LabourForm::fieldsAfterSwitch(QVBoxLayout *form, QWidget *parent) { addLabourRates(*m_labour, form, parent); }

}  // namespace zestiva
