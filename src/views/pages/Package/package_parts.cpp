/*
 * Holds the pieces from which the narrow and the wide package pages are put together: the card,
 * the form body with its rows table, the row and print dialogs, and the checks before sending. The
 * form and the dialogs work on a controller, whose texts and rows are observable, and on a shared
 * state that says which package is edited or that one is added. In add mode a row change stays in
 * the controller until SUBMIT; in edit mode an added or updated row goes to the service at once.
 * The rows table redraws itself whenever the controller's row list changes.
 */
#include "views/pages/Package/package_parts.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "controllers/translation_controller.h"
#include "platform/global_loader.h"
#include "platform/async.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "views/widget/button.h"
#include "views/widget/filled_button.h"
#include "views/widget/generate_pdf.h"
#include "views/widget/global_date_picker.h"
#include "views/widget/global_dialogs.h"
#include "views/widget/global_radio_button.h"
#include "views/widget/global_text_field.h"
#include "views/widget/global_type_ahead.h"
#include "views/widget/fill_name_button.h"
#include "views/widget/rounded_card.h"
#include "views/widget/snackbar.h"
#include "views/widget/plain_label.h"
#include "views/pages/master_form_parts.h"

#include <QPointer>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace zestiva {

// The values are given by position, so a field added to the struct or moved within it has to be
// followed here and in customMenu. The labels are translation keys that are looked up when they
// are shown.
PackageVariant PackageVariant::setMenu() {
    return {false,
            QStringLiteral("PACKAGE"),
            QStringLiteral("Add Package"),
            QStringLiteral("Update Package"),
            QStringLiteral("Are you sure for delete this package?"),
            QStringLiteral("Menu Quantity"),
            QStringLiteral("Menu Quentity"),
            QStringLiteral("Please Enter Menu Quentity"),
            true};
}

// Differs from the set menus in texts and flags only. The add dialog asks for "Item Name", yet the
// answer goes into the same menuQtyText as a set menu's quantity.
PackageVariant PackageVariant::customMenu() {
    return {true,
            QStringLiteral("CUSTOM PACKAGE"),
            QStringLiteral("Add Custom menu"),
            QStringLiteral("Update Custom menu"),
            QStringLiteral("Are you sure for delete this Custom Menu?"),
            QStringLiteral("Item Name"),
            QStringLiteral("Menu Quentity"),
            QStringLiteral("Please Enter Menu Quantity"),
            false};
}

namespace {

// A label that takes a click (the rows of the rows table).
class ClickLabel : public QLabel {
public:
    ClickLabel(const QString &text, std::function<void()> onClick, QWidget *parent = nullptr)
        : QLabel(parent), m_onClick(std::move(onClick)) {
        // The text comes from data. Plain format keeps QLabel from taking a name such as
        // "<b>Tea</b>" for markup.
        setTextFormat(Qt::PlainText);
        setText(text);
        setCursor(Qt::PointingHandCursor);
        setWordWrap(true);
    }

protected:
    // Acts on release, and only while the pointer is still over the label, so a press can be
    // called off by sliding away before letting go.
    void mouseReleaseEvent(QMouseEvent *event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onClick)
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

// The red × (and the red clear icons of the fields).
IconButton *redClose(std::function<void()> action, QWidget *parent = nullptr, int size = 22) {
    // An empty action is allowed: the button then does nothing when clicked.
    auto *b = new IconButton(Icon::CloseRounded, color::Delete, size, parent);
    QObject::connect(b, &QToolButton::clicked, b, [action] {
        if (action)
            action();
    });
    return b;
}

// A red line of text shown while `text` is not empty.
QLabel *errorLine(Rx<QString> &text, const QString &objectName) {
    auto *label = new PlainLabel;
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    normalTextStyle(13, color::Delete).applyTo(label);
    // The text is held by reference and is also the sender of the signal, so the connection ends
    // with whichever of text and label goes first. The call below covers a message that was set
    // before the line existed.
    const auto refresh = [label, &text] {
        label->setText(text());
        label->setVisible(!text().isEmpty());
    };
    QObject::connect(&text, &RxNotifier::changed, label, refresh);
    refresh();
    return label;
}

// The animated fill button beside a Hindi or third-language name, the red clear icon, and the
// fill's state ("Transliterating...", "Error:") under the field.
QWidget *nameFillField(TextController &source, TextController &target, bool hindi, const QString &hint,
                       const QString &label, const QString &objectName) {
    // Joins two controller texts: a fill reads the source and writes the target, and the × empties
    // the target only. Both are held by reference, which is why the page deletes its widgets
    // before it lets go of the controller.
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QWidget *suffix = fillNameEnd(
        objectName,
        [&source, &target, hindi] {
            // Asked for at the click, so building the field does not need the translation
            // controller. The flag picks the language: true fills Hindi, false goes through
            // translateToGujarati.
            auto translation = Registry::put<TranslationController>();
            if (hindi)
                spawn(translation->translateToHindi(source, target));
            else
                spawn(translation->translateToGujarati(source, target));
        },
        redClose([&target] { target.set(QString()); }));
    TextFieldOptions options;
    options.suffixIcon = suffix;
    GlobalTextField *field = globalTextFormField(target, hint, label, options);
    field->setObjectName(objectName);
    column->addWidget(field);
    auto *state = new PlainLabel(box);
    state->setObjectName(objectName + QStringLiteral("State"));
    normalTextStyle(12, color::TextGrey).applyTo(state);
    state->setContentsMargins(12, 0, 0, 0);
    // The fill state is looked up by the target text, not kept in this widget, so the line follows
    // the text it belongs to.
    FillState &fillState = FillState::of(target);
    const auto refresh = [state, &fillState] {
        state->setText(trKey(fillState.text()));
        state->setVisible(!fillState.text().isEmpty());
    };
    QObject::connect(&fillState, &FillState::changed, state, refresh);
    refresh();
    column->addWidget(state);
    return box;
}

// The field edits the controller's text directly. The numeric flag changes the input type only;
// the value is still handled as text.
GlobalTextField *plainField(TextController &text, const QString &hint, const QString &label, const QString &objectName,
                            bool numeric = false) {
    TextFieldOptions options;
    options.onPressed = [&text] { text.set(QString()); };
    if (numeric)
        options.inputType = QStringLiteral("number");
    GlobalTextField *field = globalTextFormField(text, hint, label, options);
    field->setObjectName(objectName);
    return field;
}

// The suggestions of the category picker: the categories whose shown name contains the text.
QCoro::Task<QList<categoryData>> categorySuggestions(PackageControllerPtr ctrl, QString text) {
    // Asks the controller for the categories at each call and filters afterwards. Text and
    // controller are values, because they are used after the wait.
    const QList<categoryData> all = co_await ctrl->getallcategory();
    QList<categoryData> out;
    for (const categoryData &c : all) {
        // Both sides are lowered, so "sw" finds "Sweets". An empty text is contained in every name
        // and gives the whole list.
        if (c.displayName().toLower().contains(text.toLower()))
            out.append(c);
    }
    co_return out;
}

// The picker gets a bare pointer to the controller's categoryText. The suggestions function holds
// the controller shared, which keeps that text alive as long as the picker keeps the function.
QWidget *categoryPicker(const PackageControllerPtr &ctrl) {
    GlobalTypeAheadField<categoryData>::Args args;
    args.controller = &ctrl->categoryText;
    args.suggestionsCallback = [ctrl](QString text) { return categorySuggestions(ctrl, std::move(text)); };
    args.itemBuilder = [](const categoryData &c) {
        auto *l = new PlainLabel(c.displayName());
        normalTextStyle(15, color::TextBlack).applyTo(l);
        l->setContentsMargins(12, 8, 12, 8);
        return static_cast<QWidget *>(l);
    };
    std::weak_ptr<PackageControllerBase> weak = ctrl;
    args.onSelected = [weak](const categoryData &c) {
        if (auto c2 = weak.lock()) {
            // The whole category is stored, not just its name, because the row update needs its
            // id. A pick also clears the message left by a refused confirm.
            c2->selectedCategory = c;
            c2->rowError = QString();
        }
    };
    args.displayText = [](const categoryData &c) { return c.displayName(); };
    args.labelText = trKey(QStringLiteral("Menu Category"));
    args.readOnly = true;
    auto *picker = new GlobalTypeAheadField<categoryData>(std::move(args));
    picker->setObjectName(QStringLiteral("categoryPicker"));
    return picker;
}

// A white rounded dialog body with a title.
RoundedCard *dialogCard(const QString &title, const QString &objectName, int width) {
    // Equal minimum and maximum fix the width while the height follows the content. The dialogs
    // cast layout() back to QVBoxLayout, so the kind of layout set here must not change. An empty
    // title adds no label, as in the print dialog.
    auto *card = new RoundedCard(16, color::White);
    card->setObjectName(objectName);
    card->setMinimumWidth(width);
    card->setMaximumWidth(width);
    auto *column = new QVBoxLayout(card);
    const int m = RoundedCard::kShadowRoom;
    column->setContentsMargins(m + 16, m + 14, m + 16, m + 14);
    column->setSpacing(8);
    if (!title.isEmpty()) {
        auto *t = new PlainLabel(title, card);
        t->setObjectName(QStringLiteral("dialogTitle"));
        t->setAlignment(Qt::AlignCenter);
        boldTextStyle(20, color::TextBlack).applyTo(t);
        column->addWidget(t);
    }
    return card;
}

int dialogWidth() {
    // Leaves 40 of the host's width free and keeps the result between 280 and 460: a host of 400
    // gives 360, one of 300 gives 280 instead of 260, and one of 1200 gives 460. With no host the
    // width is 460.
    QWidget *host = Navigator::instance().host();
    const int available = host ? host->width() - 40 : 460;
    return std::clamp(available, 280, 460);
}

// The rows of the form: "<menuqty> - <category>", a tap opens the UPDATE CATEGORY dialog, the red
// × removes the row. Hidden while there are no rows.
class RowsTable : public QWidget {
public:
    // The table keeps no rows of its own. It draws the controller's list and redraws it at each
    // change, so code that alters the rows has to change only the controller. The first rebuild is
    // called by hand, since rows may be there already.
    RowsTable(PackageControllerPtr ctrl, PackageStatePtr state, PackageVariant variant, PackageFormLook look)
        : m_ctrl(std::move(ctrl)), m_state(std::move(state)), m_variant(std::move(variant)), m_look(std::move(look)) {
        setObjectName(QStringLiteral("rowsTable"));
        m_column = new QVBoxLayout(this);
        m_column->setContentsMargins(10, 6, 6, 6);
        m_column->setSpacing(0);
        connect(&m_ctrl->subpackage, &RxNotifier::changed, this, [this] { rebuild(); });
        rebuild();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(color::border, 1));
        p.setBrush(color::White);
        // The half-pixel inset puts the one-pixel line on pixel centres, so it is drawn sharp and
        // wholly inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }

private:
    // Throws the old lines away and builds new ones for the whole list; nothing is patched in
    // place, so the index held by each line matches the list it was built from.
    void rebuild() {
        while (QLayoutItem *item = m_column->takeAt(0)) {
            // Deleted later and not at once, because the change that led here may come from a
            // click on one of these very lines, whose handler is still running.
            if (QWidget *w = item->widget())
                w->deleteLater();
            // takeAt hands over the layout item, and deleting the item does not delete its widget,
            // so both need their own clean-up.
            delete item;
        }
        const QList<PackageRow> rows = m_ctrl->subpackage.value();
        setVisible(!rows.isEmpty());
        for (int i = 0; i < rows.size(); ++i) {
            const PackageRow &row = rows.at(i);
            // The narrow page names the category in the language fixed when it was opened; the
            // wide page shows the text stored in the row.
            const QString category = m_look.narrow ? packagerow::categoryName(row, m_look.rowLanguage)
                                                   : packagerow::text(row, QStringLiteral("category"));
            auto *line = new QWidget(this);
            line->setObjectName(QStringLiteral("row_%1").arg(i));
            auto *h = new QHBoxLayout(line);
            h->setContentsMargins(0, 2, 0, 2);
            auto ctrl = m_ctrl;
            auto state = m_state;
            const PackageVariant variant = m_variant;
            // A row with menuqty "25" and category "Sweets" reads "25 - Sweets". The index i is
            // good until the list changes, and then this line is replaced too; openRowDialog and
            // removePackageRow still check the range.
            auto *text = new ClickLabel(
                packagerow::text(row, QStringLiteral("menuqty")) + QStringLiteral(" - ") + category,
                [ctrl, state, variant, i] { openRowDialog(ctrl, state, variant, i); }, line);
            text->setObjectName(QStringLiteral("rowText"));
            mediumTextStyle(15, color::TextBlack).applyTo(text);
            h->addWidget(text, 1);
            IconButton *remove = redClose([ctrl, state, i] { removePackageRow(ctrl, state, i); }, line, 20);
            remove->setObjectName(QStringLiteral("rowRemove"));
            h->addWidget(remove);
            m_column->addWidget(line);
        }
    }

    PackageControllerPtr m_ctrl;
    PackageStatePtr m_state;
    PackageVariant m_variant;
    PackageFormLook m_look;
    QVBoxLayout *m_column;
};

// "Created at : ..." and the three other audit lines of the narrow form.
QWidget *auditLine(const QString &label, Rx<QString> &value, const QString &objectName) {
    auto *line = new PlainLabel;
    line->setObjectName(objectName);
    normalTextStyle(14, color::TextGrey).applyTo(line);
    // The value is read at each refresh, so the line follows a newly loaded package. An empty
    // value shows as "Created by : N/A", for example.
    const auto refresh = [line, label, &value] {
        line->setText(label + QStringLiteral(" : ") + (value().isEmpty() ? QStringLiteral("N/A") : value()));
    };
    QObject::connect(&value, &RxNotifier::changed, line, refresh);
    refresh();
    return line;
}

// "could not be loaded" just above SUBMIT while the saved package the form edits failed to load
// (the form then sends nothing for it).
QLabel *loadStatusLine(const PackageControllerPtr &ctrl, const PackageStatePtr &state) {
    // The text is fixed and only the visibility changes: the line shows in edit mode when the
    // record says that the load of this very id has failed.
    auto *label = new PlainLabel(trKey(QStringLiteral("The package could not be loaded. Please try again")));
    label->setObjectName(QStringLiteral("loadStatus"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    mediumTextStyle(14, color::Delete).applyTo(label);
    label->setContentsMargins(6, 4, 6, 8);
    // The function below is stored in connections of the controller's own members. A shared
    // pointer in it would let the controller keep itself alive for as long as the label exists.
    std::weak_ptr<PackageControllerBase> weak = ctrl;
    const auto refresh = [label, weak, state] {
        auto c = weak.lock();
        label->setVisible(c && !state->isAdd && c->record.hasFailed(state->packageId));
    };
    // The form state sends no signal, so a new id or mode in it is noticed only when the record or
    // isAddMode changes. Code that switches packages should therefore write the id before it
    // triggers either of them.
    QObject::connect(&ctrl->record, &RxNotifier::changed, label, refresh);
    QObject::connect(&ctrl->isAddMode, &RxNotifier::changed, label, refresh);
    refresh();
    return label;
}

// Runs `close` once `write` says the service took the row change.
void closeWhenTaken(QCoro::Task<bool> &&write, std::function<void()> close) {
    // The task and the function are moved into the coroutine's parameters, where they last until
    // the answer is in. An answer of false does nothing, so the dialog stays open with its
    // message.
    spawn([](QCoro::Task<bool> taken, std::function<void()> then) -> QCoro::Task<> {
        if (co_await std::move(taken))
            then();
    }(std::move(write), std::move(close)));
}

}  // namespace

// Meant for a page's own destructor. Left to itself, the QWidget base would delete the children
// only after the page's members are gone, its controller pointer among them, while the fields
// still refer to texts inside the controller. Only direct children are listed, as each takes its
// own children along.
void deleteChildWidgets(QWidget *page) {
    // A child's going may take others with it (a list view deletes its cards): each is deleted
    // only while it is still there.
    QList<QPointer<QWidget>> children;
    for (QWidget *w : page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        children.append(w);
    // A child that went along with an earlier one has left a null pointer here, and deleting null
    // does nothing.
    for (const QPointer<QWidget> &w : children)
        delete w.data();
}

// Builds the card without a parent; the caller places it. The three actions are fixed at this
// point, so a card serves the one record it was made for.
QWidget *packageCard(const PackageRecord &record, std::function<void()> onTap, std::function<void()> onDelete,
                     std::function<void()> onPdf) {
    auto *card = new RoundedCard(12, color::CardWhite);
    // The id makes the name unique in the list: the package with id 12 gets "packageCard_12".
    card->setObjectName(QStringLiteral("packageCard_%1").arg(packagerow::text(record, QStringLiteral("id"))));
    card->setShadow(std::nullopt);
    card->setLine(color::DarkGrey, 1);
    card->setCursor(Qt::PointingHandCursor);
    // With Maximum as the vertical policy the card does not grow beyond its content when the list
    // has height to spare.
    card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *column = new QVBoxLayout(card);
    const int m = RoundedCard::kShadowRoom;
    column->setContentsMargins(m + 10, m + 6, m + 10, m + 6);
    column->setSpacing(6);
    auto *top = new QHBoxLayout;
    auto *name = new PlainLabel(packageName(record), card);
    name->setObjectName(QStringLiteral("packageName"));
    name->setWordWrap(true);
    boldTextStyle(16, color::TextBlack).applyTo(name);
    auto *rate = new PlainLabel(packageRateText(record), card);
    rate->setObjectName(QStringLiteral("packageRate"));
    rate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mediumTextStyle(15, color::TextGrey).applyTo(rate);
    top->addWidget(name, 4);
    top->addWidget(rate, 1);
    column->addLayout(top);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    auto *del = new Button(trKey(QStringLiteral("Delete")), std::move(onDelete), card);
    del->setObjectName(QStringLiteral("deleteButton"));
    auto *pdf = new Button(trKey(QStringLiteral("Pdf")), std::move(onPdf), card);
    pdf->setObjectName(QStringLiteral("pdfButton"));
    buttons->addWidget(del);
    buttons->addWidget(pdf);
    buttons->addStretch();
    column->addLayout(buttons);
    QObject::connect(card, &RoundedCard::tapped, card, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
    return card;
}

// Builds the fields once and binds them to the controller; opening another package later changes
// the values, not the widgets. The narrow look changes labels, adds the audit lines and, at
// SUBMIT, lets empty notes pass. The body has no parent until the caller hands it to a scroll
// area.
QWidget *packageFormBody(const PackageControllerPtr &ctrl, const PackageStatePtr &state, const PackageVariant &variant,
                         const PackageFormLook &look) {
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("packageForm"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(4, 4, 4, 12);
    column->setSpacing(2);

    column->addWidget(plainField(ctrl->nameEngText, QStringLiteral("Enter Package Name"),
                                 look.narrow ? QStringLiteral("Package Name *") : QStringLiteral("Package Name"),
                                 QStringLiteral("nameEngField")));
    // Both translated names take the English name as their source, so neither depends on the other
    // having been filled.
    column->addWidget(nameFillField(ctrl->nameEngText, ctrl->nameHinText, true,
                                    look.narrow ? QStringLiteral("पैकेजका नाम दर्ज करें") : QStringLiteral("पैकेज नाम दर्ज करें"),
                                    look.narrow ? QStringLiteral("पैकेजका नाम") : QStringLiteral("पैकेज नाम"),
                                    QStringLiteral("nameHinField")));
    column->addWidget(nameFillField(ctrl->nameEngText, ctrl->nameOthText, false, thirdNameText("packagename_diaglog"),
                                    thirdNameText("packagename"), QStringLiteral("nameOthField")));
    // The star is added after the translation, so the key that is looked up stays "Rate" in both
    // looks.
    column->addWidget(plainField(ctrl->rateText, trKey(QStringLiteral("Enter Rate")),
                                 trKey(QStringLiteral("Rate")) + (look.narrow ? QStringLiteral(" *") : QString()),
                                 QStringLiteral("rateField"), true));
    auto *notesCaption = new PlainLabel(trKey(QStringLiteral("Enter Notes")), body);
    mediumTextStyle(15, color::TextBlack).applyTo(notesCaption);
    notesCaption->setContentsMargins(6, 6, 0, 0);
    column->addWidget(notesCaption);
    TextController &notes = ctrl->notesText;
    MultilineTextField *notesField =
        globalmultilineTextFormField(notes, trKey(QStringLiteral("Enter Notes")), [&notes] { notes.set(QString()); });
    notesField->setObjectName(QStringLiteral("notesField"));
    column->addWidget(notesField);

    // No row index is passed, which makes the dialog one for a new row.
    FilledButton *addCategory = globalappbtn(
        trKey(QStringLiteral("ADD CATEGORY")) + QStringLiteral(" *"), color::Submit,
        [ctrl, state, variant] { openRowDialog(ctrl, state, variant); }, ButtonSize{45, std::nullopt},
        boldTextStyle(15, color::White));
    addCategory->setObjectName(QStringLiteral("addCategoryButton"));
    addCategory->setParent(body);
    addCategory->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addSpacing(8);
    column->addWidget(addCategory);
    column->addSpacing(8);
    column->addWidget(new RowsTable(ctrl, state, variant, look));

    // These lines stay in place in add mode as well and read "N/A" where the controller has no
    // value.
    if (look.narrow) {
        column->addSpacing(6);
        column->addWidget(auditLine(QStringLiteral("Created at"), ctrl->createdAt, QStringLiteral("createdAt")));
        column->addWidget(auditLine(QStringLiteral("Created by"), ctrl->createdByName, QStringLiteral("createdBy")));
        column->addWidget(auditLine(QStringLiteral("Updated at"), ctrl->updatedAt, QStringLiteral("updatedAt")));
        column->addWidget(auditLine(QStringLiteral("Updated by"), ctrl->updatedByName, QStringLiteral("updatedBy")));
    }

    // Copied out because look is only a reference to the caller's object, which may be gone when
    // SUBMIT is pressed.
    const bool narrow = look.narrow;
    FilledButton *submit = globalappbtn(
        trKey(QStringLiteral("SUBMIT")), color::Submit,
        [ctrl, state, narrow] { submitPackageForm(ctrl, state, narrow); }, ButtonSize{45, 150},
        boldTextStyle(16, color::White));
    submit->setObjectName(QStringLiteral("submitButton"));
    submit->setParent(body);
    column->addSpacing(12);
    // Beside SUBMIT, where the user looks when it sends nothing.
    column->addWidget(loadStatusLine(ctrl, state));
    column->addWidget(submit, 0, Qt::AlignHCenter);
    column->addStretch();
    return body;
}

// Checks in a fixed order and stops at the first failure, so one press shows at most one message.
// With a name, a rate and empty notes, the wide form stops at the notes, while the narrow one goes
// on to the rows.
void submitPackageForm(const PackageControllerPtr &ctrl, const PackageStatePtr &state, bool narrow) {
    // Comes before the field checks: when the controller does not allow writing this package,
    // complaints about its fields would only mislead. Nothing is sent in that case.
    if (!ctrl->mayWrite(state->isAdd, state->packageId))
        return;
    if (ctrl->nameEngText().isEmpty())
        return textfeildsnackbar(trKey(QStringLiteral("Please Select Package Name")));
    if (ctrl->rateText().isEmpty())
        return textfeildsnackbar(trKey(QStringLiteral("Please Enter Rate")));
    if (!narrow && ctrl->notesText().isEmpty())
        return textfeildsnackbar(trKey(QStringLiteral("Please Enter Notes")));
    if (ctrl->subpackage.isEmpty())
        return textfeildsnackbar(
            trKey(narrow ? QStringLiteral("Please add one category") : QStringLiteral("Please Select One Category")));
    // The state decides at the moment of the press, so the same button adds or updates. In edit
    // mode the id also comes from the state.
    if (state->isAdd)
        spawn(ctrl->submitAdd());
    else
        spawn(ctrl->submitUpdate(state->packageId));
}

// One dialog serves adding and updating. A row index inside the list means update, any other means
// add: with three rows, 2 opens the third row, while 3 or -1 starts a new one. The texts live in
// the controller and are set anew at each opening, so an abandoned entry does not come back.
void openRowDialog(const PackageControllerPtr &ctrl, const PackageStatePtr &state, const PackageVariant &variant,
                   int row) {
    const bool update = row >= 0 && row < ctrl->subpackage.size();
    // A copy, because the row list can change while the dialog is open.
    const PackageRow tapped = update ? ctrl->subpackage.at(row) : PackageRow();
    // A pick in this dialog is told apart from one made earlier.
    ctrl->selectedCategory.reset();
    ctrl->rowError = QString();
    if (update) {
        const QString category = packagerow::text(tapped, QStringLiteral("category"));
        const QString qty = packagerow::text(tapped, QStringLiteral("menuqty"));
        // "0" stands in only when the row lacks the key altogether; a key with an empty value
        // leaves the field empty.
        ctrl->categoryText = tapped.contains(QStringLiteral("category")) ? category : QStringLiteral("0");
        ctrl->menuQtyText = tapped.contains(QStringLiteral("menuqty")) ? qty : QStringLiteral("0");
    } else {
        ctrl->categoryText = QString();
        ctrl->menuQtyText = QString();
    }

    RoundedCard *card = dialogCard(trKey(update ? QStringLiteral("UPDATE CATEGORY") : QStringLiteral("ADD CATEGORY")),
                                   QStringLiteral("rowDialog"), dialogWidth());
    auto *column = static_cast<QVBoxLayout *>(card->layout());
    column->addWidget(categoryPicker(ctrl));
    const QString qtyLabel = trKey(update ? variant.updateQtyLabel : variant.addQtyLabel);
    TextController &qty = ctrl->menuQtyText;
    TextFieldOptions options;
    options.onPressed = [&qty] { qty.set(QString()); };
    if (variant.numericQty)
        options.inputType = QStringLiteral("number");
    std::weak_ptr<PackageControllerBase> weak = ctrl;
    // Typing takes away the message of the last refused confirm. The controller is held weakly
    // here, and once it is gone the change is simply ignored.
    options.onChanged = [weak](const QString &) {
        if (auto c = weak.lock())
            c->rowError = QString();
    };
    GlobalTextField *qtyField = globalTextFormField(qty, qtyLabel, qtyLabel, options);
    qtyField->setObjectName(QStringLiteral("menuQtyField"));
    column->addWidget(qtyField);
    column->addWidget(errorLine(ctrl->rowError, QStringLiteral("rowError")));

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    FilledButton *back = globalappbtn(
        update ? QStringLiteral("Back") : trKey(QStringLiteral("Back")), color::Delete,
        [card] { Navigator::instance().remove(card); }, ButtonSize{42, 110}, boldTextStyle(15, color::White));
    back->setObjectName(QStringLiteral("rowBackButton"));
    // Taken from the row now, so a later update names the row by its own id and not by a position
    // that may have shifted.
    const QString rowId = packagerow::text(tapped, QStringLiteral("id"));
    const QString rowMenuid = packagerow::text(tapped, QStringLiteral("menuid"));
    // The dialog closes once its row was taken (locally, or by the service); a refused row leaves
    // it open with its message.
    QPointer<QWidget> dialog(card);
    // Back may have closed the dialog while the service was still working. The guarded pointer is
    // null by then, and nothing is removed a second time.
    const auto close = [dialog] {
        if (dialog)
            Navigator::instance().remove(dialog);
    };
    // Splits first by new row or update and then by add or edit mode. In add mode the controller
    // changes its own list and answers at once; for a saved package the request goes to the
    // service and closeWhenTaken waits for the answer. Either way the dialog closes only on true.
    auto confirm = [ctrl, state, variant, update, row, rowId, rowMenuid, close] {
        if (!update) {
            if (ctrl->categoryText().isEmpty()) {
                ctrl->rowError = QStringLiteral("Please Select One Category");
                return;
            }
            // A row of a saved package is written to the service at once, so the permission is
            // asked for here, as submitPackageForm asks for the whole form.
            if (!state->isAdd) {
                if (ctrl->mayWrite(false, state->packageId))
                    closeWhenTaken(ctrl->addSubPackage(state->packageId), close);
            } else if (ctrl->addRowmaterial(ctrl->categoryText(), ctrl->menuQtyText()))
                close();
            return;
        }
        if (ctrl->menuQtyText().isEmpty()) {
            ctrl->rowError = variant.updateQtyEmpty;
            return;
        }
        // Rows of a package not yet saved are found by their position, since the change concerns
        // only the controller's list.
        if (state->isAdd) {
            if (ctrl->updateRowmaterial(row, ctrl->categoryText(), ctrl->menuQtyText()))
                close();
            return;
        }
        if (!ctrl->mayWrite(false, state->packageId))
            return;
        // A category picked in this dialog goes with the update; else the row keeps its own.
        const QString menuid = ctrl->selectedCategory ? ctrl->selectedCategory->idText() : rowMenuid;
        // For a row with menuid "4", picking the category with id "9" sends "9", and no pick sends
        // "4" again. A duplicate is looked for only after a pick, because a row that keeps its
        // category brings in nothing new.
        if (ctrl->selectedCategory && ctrl->holdsCategory(menuid, ctrl->categoryText(), row)) {
            ctrl->rowError = QStringLiteral("Category already added! (Select another)");
            return;
        }
        // The quantity is not among the arguments. It stays in the controller's menuQtyText, which
        // this dialog does not reset before the next one opens.
        closeWhenTaken(ctrl->updateSubPackage(rowId, menuid, state->packageId), close);
    };
    FilledButton *ok = globalappbtn(trKey(update ? QStringLiteral("Update") : QStringLiteral("ADD")), color::Submit,
                                    confirm, ButtonSize{42, 110}, boldTextStyle(15, color::White));
    ok->setObjectName(update ? QStringLiteral("rowUpdateButton") : QStringLiteral("rowAddButton"));
    // Marks this button, and not Back, as the dialog's default one for the Navigator.
    ok->setProperty(Navigator::defaultButtonProperty, true);
    buttons->addStretch();
    buttons->addWidget(back);
    buttons->addWidget(ok);
    buttons->addStretch();
    column->addLayout(buttons);
    presentDialog(card);
}

// An index outside the list is ignored. A local row is simply taken out of the controller's list,
// with no permission needed; one the service already has must be deleted there, so mayWrite is
// asked first.
void removePackageRow(const PackageControllerPtr &ctrl, const PackageStatePtr &state, int row) {
    if (row < 0 || row >= ctrl->subpackage.size())
        return;
    const PackageRow r = ctrl->subpackage.at(row);
    if (packagerow::isLocal(r))
        ctrl->removeCategory(row);
    else if (ctrl->mayWrite(state->isAdd, state->packageId))
        spawn(ctrl->deleteSubPackage(packagerow::text(r, QStringLiteral("id")), state->packageId));
}

// The order matters: the position is stored as languageIndex and sent as a number with the
// document request. 0 is English, 1 Hindi and 2 the session's own language, so moving an entry
// changes what the number means.
QStringList printLanguageChoices() { return {QStringLiteral("English"), QStringLiteral("हिंदी"), Session::language()}; }

// More than a test: an empty name also raises the controller's error, so call it only when the
// user has asked for a document.
bool printCustomerNamePresent(const PackageControllerPtr &ctrl) {
    if (!ctrl->customerNameText().isEmpty())
        return true;
    ctrl->seterror(true);
    return false;
}

// The dialog only gathers the language, the date and the customer name in the controller; what
// VIEW does is up to the caller's function. Nothing here closes the dialog after VIEW. The error
// is lowered first, so a message from an earlier attempt does not greet the user.
void openPrintDialog(const PackageControllerPtr &ctrl, const QStringList &languages,
                     std::function<void(QWidget *dialog)> view) {
    ctrl->seterror(false);
    RoundedCard *card = dialogCard(QString(), QStringLiteral("printDialog"), dialogWidth());
    auto *column = static_cast<QVBoxLayout *>(card->layout());
    auto *choose = new PlainLabel(trKey(QStringLiteral("Choose Language")) + QStringLiteral("  :"), card);
    boldTextStyle(16, color::TextBlack).applyTo(choose);
    column->addWidget(choose);
    std::weak_ptr<PackageControllerBase> weak = ctrl;
    // An index outside the list leaves the radio with nothing chosen; at() must not be called with
    // it.
    const int index = ctrl->languageIndex();
    auto *radio = new GlobalRadioButton(
        languages, index >= 0 && index < languages.size() ? std::optional<QString>(languages.at(index)) : std::nullopt,
        [weak, languages](const QString &label) {
            // Turns the label back into its position, so choosing "हिंदी" stores 1. If two entries
            // have the same label, the first one's position is stored.
            if (auto c = weak.lock())
                c->languageIndex = int(languages.indexOf(label));
        },
        color::white, card);
    radio->setObjectName(QStringLiteral("languageRadio"));
    // The other direction: an index changed elsewhere moves the mark. The radio is the
    // connection's context, so the link ends with the dialog.
    QObject::connect(&ctrl->languageIndex, &RxNotifier::changed, radio, [radio, languages, weak] {
        if (auto c = weak.lock()) {
            const int i = c->languageIndex();
            radio->setSelected(i >= 0 && i < languages.size() ? std::optional<QString>(languages.at(i)) : std::nullopt);
        }
    });
    column->addWidget(radio);
    auto *dateRow = new QHBoxLayout;
    auto *dateLabel = new PlainLabel(trKey(QStringLiteral("Package Date")) + QStringLiteral(" :"), card);
    boldTextStyle(16, color::TextBlack).applyTo(dateLabel);
    dateRow->addWidget(dateLabel);
    auto *date = new GlobalDatePicker(ctrl->packageDate, QString(), 16, {}, card);
    date->setObjectName(QStringLiteral("packageDatePicker"));
    dateRow->addWidget(date, 1);
    column->addLayout(dateRow);
    TextController &name = ctrl->customerNameText;
    TextFieldOptions options;
    options.onPressed = [&name] { name.set(QString()); };
    options.onChanged = [weak](const QString &text) {
        // Only a text with something in it lowers the error. Emptying the field leaves the message
        // as it was.
        if (auto c = weak.lock(); c && !text.isEmpty())
            c->seterror(false);
    };
    GlobalTextField *nameField = globalTextFormField(name, trKey(QStringLiteral("Enter Customer Name")),
                                                     trKey(QStringLiteral("Customer Name")), options);
    nameField->setObjectName(QStringLiteral("customerNameField"));
    column->addWidget(nameField);
    auto *error = new PlainLabel(trKey(QStringLiteral("Please Enter Customer Name")), card);
    error->setObjectName(QStringLiteral("customerNameError"));
    normalTextStyle(13, color::Delete).applyTo(error);
    // The signal tells of later changes only, so the starting state is read here.
    error->setVisible(ctrl->customerNameError());
    QObject::connect(&ctrl->customerNameError, &RxNotifier::changed, error, [error, weak] {
        if (auto c = weak.lock())
            error->setVisible(c->customerNameError());
    });
    column->addWidget(error);
    QPointer<QWidget> dialog(card);
    // The caller's function gets the dialog and runs only while that dialog exists; an empty
    // function is passed over.
    FilledButton *viewButton = appBtn(
        [view, dialog] {
            if (view && dialog)
                view(dialog);
        },
        trKey(QStringLiteral("VIEW")));
    viewButton->setObjectName(QStringLiteral("viewButton"));
    viewButton->setProperty(Navigator::defaultButtonProperty, true);
    column->addSpacing(6);
    column->addWidget(viewButton, 0, Qt::AlignHCenter);
    presentDialog(card);
}

// Fetches the document as HTML and hands it on to be made into a PDF. The loader is shown before
// the name is checked, so the early return hides it itself, and all other ways meet at the last
// line. A null answer produces no PDF. The context may have become null during the wait.
QCoro::Task<> viewDesktopDocument(PackageControllerPtr ctrl, QString packageId, QStringList languages,
                                  QPointer<QWidget> context) {
    loader().show();
    if (!printCustomerNamePresent(ctrl)) {
        loader().hide();
        co_return;
    }
    // Number and language name come from one reading, so they match: 2 goes with the session's
    // language. value() gives an empty name for an index outside the list.
    const int index = ctrl->languageIndex();
    // The typed customer name is emptied only once the answer is in; an exception jumps over that
    // line and leaves the name for another try.
    try {
        const std::optional<QString> html =
            co_await ctrl->desktopDocument(QString::number(index), packageId, languages.value(index));
        // The print dialog's name is emptied for the next document; the form stays as it is.
        ctrl->customerNameText = QString();
        if (html)
            generatePdfFromHtml(context, *html, QStringLiteral("sample.pdf"));
    } catch (...) {
        // Reported here because the coroutine is spawned and has no caller waiting to receive the
        // exception.
        reportUncaught("package document", std::current_exception());
    }
    loader().hide();
}

}  // namespace zestiva
