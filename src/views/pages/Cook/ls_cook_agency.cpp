/*
 * Sets up the shared master page for cook agencies and adds what is special to them: a language
 * box in the form, the language as each row's subtitle, and a jump to a scroll offset on the
 * controller's request. The page and its base work on one controller, which holds the chosen
 * language; the box only mirrors it.
 */
#include "views/pages/Cook/ls_cook_agency.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "platform/translator.h"
#include "views/widget/card_column.h"
#include "views/widget/field_combo.h"
#include "views/widget/plain_label.h"
#include "views/widget/record_list_view.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace zestiva {

namespace {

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
    s.deleteRoles = MasterScreen::adminAndStaff();
    return s;
}

}  // namespace

// Delegates so that the one new controller can be given to both the base page and the member.
LSCookAgency::LSCookAgency(QWidget *parent) : LSCookAgency(freshController<cookEgencyController>(), parent) {}

// The base is initialised first and gets a copy of the pointer; only then is it moved into the
// member, so the body must use m_cook.
LSCookAgency::LSCookAgency(std::shared_ptr<cookEgencyController> ctrl, QWidget *parent)
    : MasterPage(cookScreen(), ctrl, parent), m_cook(std::move(ctrl)) {
    setObjectName(QStringLiteral("LSCookAgency"));
    // The jump waits a turn of the event loop so that the reloaded rows are laid out first.
    connect(m_cook.get(), &cookEgencyController::scrollRequested, this, [this](int offset) {
        // With the page as context, a jump still waiting when the page is destroyed is dropped.
        // The list is looked up again when the timer fires, since it may be missing or hidden by
        // then.
        QTimer::singleShot(0, this, [this, offset] {
            if (RecordListBase *list = listView(); list && list->isVisible())
                list->column()->verticalScrollBar()->setValue(offset);
        });
    });
}

QString LSCookAgency::rowSubtitle(const QJsonObject &row) const { return m_cook->languageOf(row); }

void LSCookAgency::fieldsBeforeSwitch(QVBoxLayout *form, QWidget *parent) {
    auto ctrl = m_cook;
    auto *row = new QHBoxLayout;
    auto *label = new PlainLabel(trKey(QStringLiteral("Choose Language")) + QStringLiteral("  :  "), parent);
    mediumTextStyle(15, color::TextBlack).applyTo(label);
    QComboBox *box = fieldComboBox(QStringLiteral("languageBox"), {QColor(0xc9, 0xce, 0xd6), 38, 10, 0}, parent);
    box->addItems(ctrl->languages);
    // Needs the items added above, because an index can only be selected once its entry exists.
    auto show = [box, ctrl] { box->setCurrentIndex(ctrl->languageIndex()); };
    show();
    connect(&ctrl->languageIndex, &RxNotifier::changed, box, show);
    // QComboBox emits activated only for a choice by the user, not for setCurrentIndex, so show
    // cannot loop back into the controller.
    connect(box, &QComboBox::activated, box, [box, ctrl](int i) { ctrl->setSelected(box->itemText(i)); });
    row->addWidget(label);
    row->addWidget(box, 1);
    form->addSpacing(6);
    form->addLayout(row);
}

}  // namespace zestiva
