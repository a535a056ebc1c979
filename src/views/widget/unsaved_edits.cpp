/*
 * Detects changed form fields by comparing two lists of their texts and asks before the page goes.
 * An application-wide event filter takes the first list just before the user's first press or key
 * takes effect, then removes itself. When the page is asked whether it may go, the current list is
 * compared with the saved one; a difference opens the question and refuses for now. The answer
 * arrives later through callbacks, which either run the save or take the page off the navigator.
 */
#include "views/widget/unsaved_edits.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "platform/navigator.h"
#include "platform/translator.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_dialogs.h"
#include "views/widget/material_icon.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace zestiva {

namespace {
constexpr char16_t kHelpOutline = 0xe8fd;
}  // namespace

void leaveQuestion(const QString &question, std::function<void()> keep, std::function<void()> leave) {
    auto *frame = new DialogFrame(QString(), boldTextStyle(20, color::TextBlack), 0, question,
                                  mediumTextStyle(17, color::TextBlack), 20);
    frame->setObjectName(QStringLiteral("backQuestion"));
    auto *icon = new MaterialIconLabel(kHelpOutline, 44, color::Submit, frame);
    icon->setObjectName(QStringLiteral("backQuestionIcon"));
    // Above the question, centred, so it covers none of its words.
    if (auto *column = qobject_cast<QVBoxLayout *>(frame->layout())) {
        column->insertWidget(0, icon, 0, Qt::AlignHCenter);
        column->insertSpacing(0, 16);
    }
    // Becomes null if the dialog is destroyed by other means, so the handlers below do not remove
    // a dead frame.
    QPointer<QWidget> guard(frame);
    auto *no = new QPushButton(trKey(QStringLiteral("No")));
    no->setObjectName(QStringLiteral("backNo"));
    no->setFlat(true);
    no->setCursor(Qt::PointingHandCursor);
    no->setMinimumSize(110, 42);
    no->setStyleSheet(QStringLiteral("QPushButton { color: #646464; border: none; font-size: 16px; }"));
    QObject::connect(no, &QPushButton::clicked, frame, [guard, leave = std::move(leave)] {
        if (guard)
            Navigator::instance().remove(guard);
        if (leave)
            leave();
    });
    FilledButton *yes = globalappbtn(
        trKey(QStringLiteral("Yes")), color::Submit,
        [guard, keep = std::move(keep)] {
            if (guard)
                Navigator::instance().remove(guard);
            if (keep)
                keep();
        },
        ButtonSize{42, 110}, boldTextStyle(16, color::White));
    yes->setObjectName(QStringLiteral("backYes"));
    yes->setProperty(Navigator::defaultButtonProperty, true);
    frame->addButton(no);
    frame->addButton(yes);
    presentDialog(frame);
}

UnsavedEdits::UnsavedEdits(QWidget *page, QWidget *form, std::function<void()> save)
    : QObject(page), m_page(page), m_form(form), m_save(std::move(save)) {
    // The first press or key of the user on the page: what the fields hold then is what was
    // loaded (fields filled after the page opened included).
    qApp->installEventFilter(this);
}

UnsavedEdits::~UnsavedEdits() { qApp->removeEventFilter(this); }

// Sees events before their target does, so the values taken are those from before the edit. It
// returns false throughout, so the input still reaches its widget. ShortcutOverride is included
// because a key that triggers a shortcut does not arrive as a KeyPress.
bool UnsavedEdits::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    if (!m_taken &&
        (type == QEvent::MouseButtonPress || type == QEvent::KeyPress || type == QEvent::ShortcutOverride) && m_page &&
        watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        // isAncestorOf() is false for the page itself and for widgets in other windows, hence the
        // separate test for a press on the bare page.
        if (w == m_page || m_page->isAncestorOf(w)) {
            markSaved();
            qApp->removeEventFilter(this);
        }
    }
    return false;
}

// Lists the fields in findChildren() order, and the lists are compared by position, so a form
// built again must create its fields in the same order. Inner editors are found too: a spin box at
// 5 adds "5" twice, which is harmless because both lists do it.
QStringList UnsavedEdits::values() const {
    QStringList out;
    if (!m_form)
        return out;
    for (QWidget *w : m_form->findChildren<QWidget *>()) {
        if (auto *line = qobject_cast<QLineEdit *>(w))
            out << line->text();
        else if (auto *text = qobject_cast<QTextEdit *>(w))
            out << text->toPlainText();
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
            out << plain->toPlainText();
        else if (auto *spin = qobject_cast<QAbstractSpinBox *>(w))
            out << spin->text();
        else if (auto *combo = qobject_cast<QComboBox *>(w))
            out << combo->currentText();
        else if (auto *button = qobject_cast<QAbstractButton *>(w); button && button->isCheckable())
            out << (button->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    }
    return out;
}

// Setting m_taken also stops the event filter from replacing this list if the user has not touched
// the page yet.
void UnsavedEdits::markSaved() {
    m_saved = values();
    m_taken = true;
}

// Compares contents, not a changed flag: editing "Soup" to "Soups" gives true, and typing it back
// to "Soup" gives false.
bool UnsavedEdits::hasUnsavedEdits() const { return m_taken && values() != m_saved; }

bool UnsavedEdits::allowsLeaving() {
    if (m_leaving || !hasUnsavedEdits())
        return true;
    // This object is a child of the page and can die while the question is open, so both answers
    // check it first.
    QPointer<UnsavedEdits> self(this);
    leaveQuestion(
        trKey(QStringLiteral("Do you want to save your changes?")),
        [self] {
            if (self && self->m_save)
                self->m_save();
        },
        [self] {
            if (!self || !self->m_page)
                return;
            // Set before the removal, so that a call to allowsLeaving() during it returns true and
            // does not ask again.
            self->m_leaving = true;
            Navigator::instance().remove(self->m_page);
        });
    return false;
}

}  // namespace zestiva
