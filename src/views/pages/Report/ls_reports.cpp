// The four report screens on the shared report screen.

#include "consts/color.h"
#include "consts/decoration.h"
#include "platform/notices.h"
#include "platform/translator.h"
#include "views/pages/Report/ls_confirm_not_menu.h"
#include "views/pages/Report/ls_cook_report.h"
#include "views/pages/Report/ls_event_report.h"
#include "views/pages/Report/ls_labour_report.h"
#include "views/widget/global_radio_button.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/global_type_ahead.h"
#include "views/widget/plain_label.h"

#include <QLabel>
#include <QPointer>

namespace zestiva {

namespace {

// Makes one row of a suggestion list. The label has no parent, so the caller has to take it over.
QLabel *suggestionRow(const QString &text) {
    auto *label = new PlainLabel(text);
    label->setContentsMargins(12, 10, 12, 10);
    normalTextStyle(15, color::TextBlack).applyTo(label);
    return label;
}

// The cooks or agencies whose display name holds `text`, letter case aside.
template <typename T, typename Name>
QList<T> matching(const QList<T> &all, const QString &text, Name name) {
    QList<T> out;
    // Both sides are lowered, so "STAR" finds "Five Star". An empty text is contained in every
    // name and therefore keeps the whole list, in its original order.
    for (const T &entry : all)
        if (name(entry).toLower().contains(text.toLower()))
            out.append(entry);
    return out;
}

// The suggestions of the cook field: every cook (fetched anew) whose display name holds `text`.
QCoro::Task<QList<Cook>> cookSuggestions(std::shared_ptr<CookReportcontroller> controller, QString code, QString text) {
    const QList<Cook> all = co_await controller->getallcook();
    // The lambda may refer to `code` because the parameter lives in the coroutine's frame and
    // matching() finishes before the coroutine ends.
    co_return matching(all, text, [&code](const Cook &c) { return CookReportcontroller::displayName(c, code); });
}

// The suggestions of the agency field: the agencies with a name under `code` that holds `text`.
QCoro::Task<QList<labourData>> labourSuggestions(std::shared_ptr<LabourReportcontroller> controller, QString code,
                                                 QString text) {
    const QList<labourData> all = co_await controller->getalllabour();
    QList<labourData> named;
    for (const labourData &l : all) {
        // Picks the name field for the language: name_eng for "en", name_hin for "hi", name_oth
        // for any other code.
        const QJsonValue name = code == QLatin1String("en")   ? l.name_eng
                                : code == QLatin1String("hi") ? l.name_hin
                                                              : l.name_oth;
        // Outside English an agency without a string in that field is dropped: with "hi" and a
        // null name_hin it is never offered. English skips this test, so there the agency goes on
        // to the text match under its display name.
        if (code == QLatin1String("en") || name.isString())
            named.append(l);
    }
    co_return matching(named, text,
                       [&code](const labourData &l) { return LabourReportcontroller::displayName(l, code); });
}

}  // namespace

// ---- event report ------------------------------------------------------------------------------

LSEventReport::LSEventReport(QWidget *parent) : LSEventReport(Registry::put<EventReportcontroller>(), parent) {}

// The private constructor exists so that one controller pointer can go both to the base and to the
// typed member. The base is initialised first, so the move into m_controller comes after its copy
// was made.
LSEventReport::LSEventReport(std::shared_ptr<EventReportcontroller> controller, QWidget *parent)
    : ReportScreen({QStringLiteral("LSEventReport"), QStringLiteral("Event Report"), QStringLiteral("SUBMIT"),
                    QStringLiteral("Event-report.pdf"), PageSetup::a4Landscape()},
                   controller, parent),
      m_controller(std::move(controller)) {}

// ---- menu-confirmation report ------------------------------------------------------------------

LSConfirmNotMenu::LSConfirmNotMenu(QWidget *parent)
    : LSConfirmNotMenu(Registry::put<ConfirmNotmenucontroller>(), parent) {}

LSConfirmNotMenu::LSConfirmNotMenu(std::shared_ptr<ConfirmNotmenucontroller> controller, QWidget *parent)
    : ReportScreen({QStringLiteral("LSConfirmNotMenu"), QStringLiteral("Menu Report"), QStringLiteral("SUBMIT"),
                    QStringLiteral("Menu-report.pdf"), PageSetup::a4Landscape()},
                   controller, parent),
      m_controller(std::move(controller)) {}

// The order matters, since the position in this list is what selectedType stores: 0 for all, 1 for
// confirmed, 2 for not confirmed.
QStringList LSConfirmNotMenu::typeChoice() {
    return {trKey(QStringLiteral("All")), trKey(QStringLiteral("Confirm")), trKey(QStringLiteral("Not Confrim"))};
}

// Builds the type choice, starting from the index the controller already holds, so an earlier
// selection is shown again.
QWidget *LSConfirmNotMenu::reportChoice(QWidget *parent) {
    const QStringList types = typeChoice();
    auto controller = m_controller;
    // The callback has to reach a button that is still being constructed when the lambda is made.
    // The shared slot is empty until the assignment below, and the QPointer inside turns null if
    // the button is destroyed.
    auto handle = std::make_shared<QPointer<GlobalRadioButton>>();
    auto *choice = new GlobalRadioButton(
        types, types.value(controller->selectedType()),
        [controller, types, handle](const QString &text) {
            // The texts are translated, so the index is found in the same `types` list the button
            // was given. An unknown text yields -1 and is raised to 0.
            controller->selectedType = std::max<int>(0, int(types.indexOf(text)));
            // The selection is set from the stored index and not from `text`, so the button shows
            // what the controller will use.
            if (*handle)
                (*handle)->setSelected(types.value(controller->selectedType()));
        },
        color::white, parent);
    *handle = choice;
    choice->setObjectName(QStringLiteral("typeChoice"));
    return captioned(QStringLiteral("Select Type"), choice, parent);
}

// ---- cook report -------------------------------------------------------------------------------

LSCookReport::LSCookReport(QWidget *parent) : LSCookReport(Registry::put<CookReportcontroller>(), parent) {}

// The language code is taken once, when the screen is made; a later change of language does not
// reach its suggestions or display names.
LSCookReport::LSCookReport(std::shared_ptr<CookReportcontroller> controller, QWidget *parent)
    : ReportScreen({QStringLiteral("LSCookReport"), QStringLiteral("Cook Report"), QStringLiteral("SUBMIT"),
                    QStringLiteral("Cook-report.pdf"), PageSetup::a4()},
                   controller, parent),
      m_controller(std::move(controller)),
      m_languageCode(WidgetDrawer::selectedLanguageCode()) {}

QWidget *LSCookReport::reportField(QWidget *parent) {
    auto controller = m_controller;
    const QString code = m_languageCode;
    GlobalTypeAheadField<Cook>::Args args;
    // A plain pointer into the controller object, which therefore has to outlive the field. The
    // suggestion and selection callbacks hold the shared pointer as well.
    args.controller = &controller->cookController;
    // This lambda is no coroutine itself: it passes copies of its captures to cookSuggestions(),
    // whose frame then owns them. The running task thus stays valid even if the lambda is gone.
    args.suggestionsCallback = [controller, code](QString text) -> QCoro::Task<QList<Cook>> {
        return cookSuggestions(controller, code, std::move(text));
    };
    args.itemBuilder = [code](const Cook &c) { return suggestionRow(CookReportcontroller::displayName(c, code)); };
    args.onSelected = [controller](const Cook &c) { controller->selectedCook = c; };
    args.displayText = [code](const Cook &c) { return CookReportcontroller::displayName(c, code); };
    args.labelText = trKey(QStringLiteral("Select Cook"));
    // Nothing can be typed, so the field's text comes from the list or from the controller.
    args.readOnly = true;
    auto *field = new GlobalTypeAheadField<Cook>(std::move(args), parent);
    field->setObjectName(QStringLiteral("cookField"));
    return field;
}

// Holds the submission back, with a notice, while the cook field is empty. It judges by the
// field's text and does not look at selectedCook.
bool LSCookReport::readyToSubmit() {
    if (!m_controller->cookController().isEmpty())
        return true;
    Notices::notice(QStringLiteral("Please Select Cook"));
    return false;
}

// ---- labour report -----------------------------------------------------------------------------

LSLabourReport::LSLabourReport(QWidget *parent) : LSLabourReport(Registry::put<LabourReportcontroller>(), parent) {}

// Takes the language code once, like the cook screen; here it also decides which agencies are
// offered at all.
LSLabourReport::LSLabourReport(std::shared_ptr<LabourReportcontroller> controller, QWidget *parent)
    : ReportScreen({QStringLiteral("LSLabourReport"), QStringLiteral("Labour Report"), QStringLiteral("VIEW REPORT"),
                    QStringLiteral("Labour-report.pdf"), PageSetup::a4Landscape()},
                   controller, parent),
      m_controller(std::move(controller)),
      m_languageCode(WidgetDrawer::selectedLanguageCode()) {}

QWidget *LSLabourReport::reportField(QWidget *parent) {
    auto controller = m_controller;
    const QString code = m_languageCode;
    GlobalTypeAheadField<labourData>::Args args;
    args.controller = &controller->labourController;
    // As with the cooks, the captures are copied into the coroutine's parameters, so the task does
    // not rely on this lambda.
    args.suggestionsCallback = [controller, code](QString text) -> QCoro::Task<QList<labourData>> {
        return labourSuggestions(controller, code, std::move(text));
    };
    args.itemBuilder = [code](const labourData &l) {
        return suggestionRow(LabourReportcontroller::displayName(l, code));
    };
    // Stores the whole record, while the text that readyToSubmit() tests is held separately in
    // labourController.
    args.onSelected = [controller](const labourData &l) { controller->selectedLabour = l; };
    args.displayText = [code](const labourData &l) { return LabourReportcontroller::displayName(l, code); };
    args.labelText = trKey(QStringLiteral("Select Labour"));
    args.readOnly = true;
    auto *field = new GlobalTypeAheadField<labourData>(std::move(args), parent);
    field->setObjectName(QStringLiteral("labourField"));
    return field;
}

bool LSLabourReport::readyToSubmit() {
    // Any text in the field is enough to go on; only an empty field brings the notice and a false
    // result.
    if (!m_controller->labourController().isEmpty())
        return true;
    Notices::notice(QStringLiteral("Please Select Labour"));
    return false;
}

}  // namespace zestiva
