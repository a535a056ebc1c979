/*
 * Provides the wide unit screen and the two narrow ones on top of the shared master pages.
 * unitForm() makes the same fields for both layouts, and each layout passes it a submit function
 * that adds or updates. The wide form asks the controller for its mode at the moment of the press,
 * while the narrow form is fixed to one mode and one id when it is made. After either kind of
 * submit the unit list is fetched again, whatever the result.
 */
#include "views/pages/UnitMaster/ls_unit_master_list.h"
#include "base/json_reader.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "controllers/masters/unit_controller.h"
#include "controllers/translation_controller.h"
#include "platform/async.h"
#include "platform/console.h"
#include "platform/navigator.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "controllers/route_names.h"
#include "base/http_types.h"
#include "views/pages/master_form_parts.h"
#include "views/widget/expand_tile.h"
#include "views/pages/screen_frame.h"
#include "views/widget/global_text_field.h"
#include "views/widget/plain_label.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zestiva {

namespace {

using json::textForm;

// The three names, the enable switch and SUBMIT; `submit` adds or updates.
QWidget *unitForm(const std::shared_ptr<UnitController> &ctrl, const QString &englishLabel, bool hindiFirst,
                  std::function<QCoro::Task<bool>()> submit, QWidget *parent) {
    auto *form = new QWidget(parent);
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    QWidget *eng = masterNameField(ctrl->nameEng, nullptr, FillKind::hindi, false, QStringLiteral("Enter Unit Name"),
                                   englishLabel, QStringLiteral("nameEng"));
    QWidget *oth =
        masterNameField(ctrl->nameOth, &ctrl->nameEng, FillKind::other, true, thirdNameText("unit_name_dialog"),
                        thirdNameText("unit_name"), QStringLiteral("nameOth"));
    QWidget *hin =
        masterNameField(ctrl->nameHin, &ctrl->nameEng, FillKind::hindi, true, QStringLiteral("यूनिट का नाम दर्ज करें"),
                        QStringLiteral("यूनिट का नाम"), QStringLiteral("nameHin"));
    column->addWidget(eng);
    // The English name stays on top and hindiFirst only swaps the other two: the narrow form shows
    // Hindi second, the wide one shows it last.
    column->addWidget(hindiFirst ? hin : oth);
    column->addWidget(hindiFirst ? oth : hin);

    column->addWidget(masterSwitchRow(
        ctrl->isEnabled,
        [](bool on) {
            return trKey(QStringLiteral("Unit Master")) + QLatin1Char(' ') +
                   trKey(on ? QStringLiteral("Enable") : QStringLiteral("Disable"));
        },
        [ctrl](bool on) { ctrl->setEnabled(on); }, form));

    QWidget *button = masterSubmitButton(
        ctrl,
        [ctrl, submit] {
            // The inner lambda captures nothing and receives the controller and the submit
            // function as parameters, which are copied into the coroutine. A successful add
            // replaces the page while this task is still running, and captures would be lost if
            // the button went with it.
            return [](std::shared_ptr<UnitController> k, std::function<QCoro::Task<bool>()> send) -> QCoro::Task<bool> {
                const bool sent = co_await send();
                // Fetched after the send, so the list includes the change. It also runs when the
                // send failed, but the answer stays that of the send: a refused update reloads the
                // list and still returns false.
                co_await k->getallunit();
                co_return sent;
            }(ctrl, submit);
        },
        form);
    column->addSpacing(10);
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch();
    return form;
}

// After an add the narrow list shows the units, whichever form added it.
QCoro::Task<bool> addAndShowList(std::shared_ptr<UnitController> ctrl) {
    // Only a successful add changes the page; after a failure the user stays on the form. The
    // controller is taken by value so that it lasts through the wait.
    const bool added = co_await ctrl->addunit();
    if (added)
        Navigator::instance().pushMain(new unitMasterList);
    co_return added;
}

// Units are not reordered; every role may delete one; the wide list's delete empties the form.
MasterScreen unitScreen() {
    MasterScreen s = MasterScreen::lines(QStringLiteral("Unit Master"), QStringLiteral("unit"), QStringLiteral("Unit"),
                                         QStringLiteral("Are you sure for delete this unit?"));
    s.addTitle = QStringLiteral("Add Unit Master");
    s.clearFormOnDelete = true;
    s.narrowFormStretch = 2;
    return s;
}

// The narrow form: back to the list from its app bar, with the drawer's button beside.
MasterScreen unitFormScreen() {
    // Starts from unitScreen(), so texts changed there reach the narrow form too.
    MasterScreen s = unitScreen().formAlone();
    s.formDrawer = true;
    return s;
}

}  // namespace

// ---- wide -------------------------------------------------------------------------------------

LSUnitMasterList::LSUnitMasterList(QWidget *parent) : MasterPage(unitScreen(), unitController(), parent) {
    setObjectName(QStringLiteral("LSUnitMasterList"));
    // The same controller the base was given, kept here under its own type for the calls that only
    // units have.
    m_ctrl = unitController();
}

QString LSUnitMasterList::editId() const { return m_ctrl->editId(); }

bool LSUnitMasterList::isAdd() const { return m_ctrl->isAdd(); }

bool LSUnitMasterList::canGoBack() {
    // The page makes the move itself and therefore answers false: the caller has nothing left to
    // go back from.
    Navigator::instance().pushNamed(route::dashboard);
    return false;
}

// The form switches to the unit only once its record is in.
void LSUnitMasterList::openRow(const QString &id, const QJsonObject &row) {
    Q_UNUSED(row)
    spawn(m_ctrl->getsingleunit(id));
}

QWidget *LSUnitMasterList::formPane(QWidget *parent) {
    QFrame *card = masterFormCard(QStringLiteral("unitFormCard"), nullptr);
    // The cast is unchecked and relies on masterFormCard() giving the card a QVBoxLayout; with
    // another layout type the calls below would be undefined behaviour.
    auto *form = static_cast<QVBoxLayout *>(card->layout());
    form->addLayout(masterFormHead(
        m_ctrl, QStringLiteral("Add Unit Master"), QStringLiteral("Update Unit Master"),
        QStringLiteral("addUnitButton"), QStringLiteral("Add Unit"), [ctrl = m_ctrl] { ctrl->startAdding(); }, card));
    form->addWidget(unitForm(
        m_ctrl, QStringLiteral("Unit Name"), false,
        [ctrl = m_ctrl]() -> QCoro::Task<bool> {
            // Read when the button is pressed, not when the form is built, because this one form
            // changes between adding and updating while it stays open. The lambda is no coroutine:
            // it hands on the task of the function it calls, so its own captures are not needed
            // once it has returned.
            if (ctrl->isAdd())
                return addAndShowList(ctrl);
            return ctrl->updateunit(ctrl->editId());
        },
        card));
    return scrolled(card, parent);
}

// ---- narrow -----------------------------------------------------------------------------------

unitMasterList::unitMasterList(QWidget *parent)
    : MasterPage(unitScreen().listAlone(QStringLiteral("addUnitButton")), unitController(), parent) {
    setObjectName(QStringLiteral("unitMasterList"));
    m_ctrl = unitController();
}

bool unitMasterList::canGoBack() {
    Navigator::instance().pushNamed(route::dashboard);
    return false;
}

void unitMasterList::openRow(const QString &id, const QJsonObject &row) {
    // The id and the row are copied into the function that makes the form, since it runs after the
    // load, when the references may have ended. The names come from the tapped row and false marks
    // an update.
    openAfterLoad(m_ctrl->getsingleunit(id), [id, row] {
        return new unitMasterForm(id, false, textForm(row, "unit_eng"), textForm(row, "unit_oth"),
                                  textForm(row, "unit_hin"));
    });
}

void unitMasterList::addTapped() {
    // Cleared before the form is made: the form's fields use the names in the shared controller,
    // which may still be those of a unit opened earlier.
    m_ctrl->clear();
    Navigator::instance().push(new unitMasterForm(QString(), true, QString(), QString(), QString()));
}

unitMasterForm::unitMasterForm(QString id, bool isAdd, QString nameEng, QString nameOth, QString nameHin,
                               QWidget *parent)
    : MasterFormPage(unitFormScreen(), unitController(), std::move(id), isAdd, std::move(nameEng), std::move(nameOth),
                     std::move(nameHin), parent) {
    setObjectName(QStringLiteral("unitMasterForm"));
    m_ctrl = unitController();
}

QWidget *unitMasterForm::formPane(QWidget *parent) {
    return unitForm(
        m_ctrl, QStringLiteral("Unit Name *"), true,
        [ctrl = m_ctrl, id = m_id, adds = m_isAdd]() -> QCoro::Task<bool> {
            // Both values were copied when the form was built, so the target stays the unit this
            // page was opened for, even if the shared controller's editId() has changed since.
            if (adds)
                return addAndShowList(ctrl);
            return ctrl->updateunit(id);
        },
        parent);
}

}  // namespace zestiva
