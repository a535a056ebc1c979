/*
 * Shows the users page: a searchable list of user cards beside a form that adds a user or changes
 * the chosen one. Both panes work on one controller: a tapped card starts editUser(), the form's
 * fields are bound to the controller's texts and observables, and submit() sends what they hold.
 * The controller's isAdd decides the title, the reset button and which request goes out, and
 * isLoadingUser holds SUBMIT back. The controller is made for an administrator alone; without it
 * build() shows a note and neither pane.
 */
#include "views/pages/User/ls_user.h"

#include "base/json_reader.h"
#include "consts/color.h"
#include "consts/decoration.h"
#include "consts/glyphs.h"
#include "controllers/network_status_controller.h"
#include "views/pages/Dashboard/dashboard.h"
#include "platform/navigator.h"
#include "platform/async.h"
#include "platform/notices.h"
#include "platform/registry.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "views/pages/screen_frame.h"
#include "views/themes/app_bar.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_dialogs.h"
#include "views/widget/global_text_field.h"
#include "views/widget/global_type_ahead.h"
#include "views/widget/glyph_button.h"
#include "views/widget/material_icon.h"
#include "views/widget/record_list_view.h"
#include "views/widget/rounded_card.h"
#include "views/widget/plain_label.h"
#include "views/widget/write_hold.h"
#include "views/widget/elided_label.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace zestiva {

namespace {

constexpr char16_t kWork = 0xe8f9, kLanguage = 0xe894;

// One line of a user's card, an icon tile and "label : value". The label is a translation key,
// while the value is shown as it comes.
QWidget *cardLine(char16_t glyph, const QString &labelKey, const QString &value, const QString &name, QWidget *parent) {
    auto *line = new QWidget(parent);
    // The line covers part of the card, so it lets the mouse through; otherwise a press on the
    // text would not reach the card's own tap.
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // A copy of the blue, because the tile's background needs its own opacity of a tenth while the
    // glyph keeps the full colour.
    QColor pale = color::Blue;
    pale.setAlphaF(0.1);
    row->addWidget(new IconTile(glyph, pale, color::Blue, 28, 18, 8, line));
    auto *label = new PlainLabel(trKey(labelKey) + QStringLiteral(" : ") + value, line);
    label->setObjectName(name);
    normalTextStyle(15, color::TextBlack).applyTo(label);
    row->addWidget(label, 1);
    return line;
}

// A drop-down of fixed entries bound to an observable text.
QWidget *entryPicker(Rx<QString> &value, const QStringList &entries, const QString &hint, const QString &name,
                     QWidget *parent) {
    // Made before the field because the field's arguments need it. It starts with the present
    // value, so the picker shows the choice at once.
    auto *text = new TextController(value());
    GlobalTypeAheadField<QString>::Args args;
    args.controller = text;
    // The text cannot be typed, so the value stays one of the entries or whatever the program
    // itself has set.
    args.readOnly = true;
    args.labelText = hint;
    // The typed text is ignored and the whole list is offered. The lambda holds its own copy of
    // the entries, as it outlives this call.
    args.suggestionsCallback = GlobalTypeAheadField<QString>::fromList([entries](const QString &) { return entries; });
    args.itemBuilder = [](const QString &e) {
        auto *l = new PlainLabel(e);
        l->setContentsMargins(12, 8, 12, 8);
        return l;
    };
    args.displayText = [](const QString &e) { return e; };
    // A pointer to the caller's observable, kept by the handlers below: the observable has to live
    // as long as the field does. Here both pickers use members of the controller.
    Rx<QString> *target = &value;
    args.onSelected = [target](const QString &e) { target->set(e); };
    auto *field = new GlobalTypeAheadField<QString>(std::move(args), parent);
    // From here the text goes with the field; it had no parent until the field existed.
    text->setParent(field);
    field->setObjectName(name);
    // The other half of the binding. A choice writes only to the observable, and this handler puts
    // the new value into the box; a value set elsewhere, as for another user, arrives the same
    // way. The text is the connection's context, so the handler ends with it.
    QObject::connect(&value, &RxNotifier::changed, text, [text, target] { text->set(target->value()); });
    return field;
}

}  // namespace

// For any other role m_ctrl stays null, and build() and submit() both test for that before they
// use it.
LsUser::LsUser(QWidget *parent) : Page(parent) {
    setObjectName(QStringLiteral("LsUser"));
    // Only an administrator keeps users (the service refuses everyone else as well).
    if (Session::role() == Role::admin)
        m_ctrl = Registry::put<Usercontroller>();
}

// Fills the page's frame. The note for other roles returns early, so m_panes stays null there and
// resizeEvent() has nothing to arrange.
void LsUser::build() {
    const auto [column, bar] = screenFrame(this, trKey(QStringLiteral("USER")));
    installDrawer(this, bar);
    if (!m_ctrl) {
        auto *note = new PlainLabel(trKey(QStringLiteral("Only admins can manage users")), this);
        note->setObjectName(QStringLiteral("adminOnlyNote"));
        note->setAlignment(Qt::AlignCenter);
        mediumTextStyle(16, color::TextGrey).applyTo(note);
        column->addWidget(note, 1);
        return;
    }
    Registry::put<NetworkStatusController>();
    auto network = Registry::find<NetworkStatusController>();

    auto *body = new QWidget(this);
    m_panes = new QBoxLayout(QBoxLayout::LeftToRight, body);
    m_panes->setContentsMargins(12, 8, 12, 12);
    m_panes->setSpacing(12);

    // The handlers below copy this shared pointer, so the controller stays alive as long as a
    // card, a question or a button can still call it.
    auto ctrl = m_ctrl;
    auto *list = new RecordListView<QJsonObject>(
        ctrl->userList,
        [ctrl](const QJsonObject &row, const CardContext &at) -> QWidget * {
            // Built without a parent: the list that asked for the card places it.
            auto *card = new RoundedCard(12, Qt::white);
            card->setShadow(RoundedCard::softShadow());
            card->setObjectName(QStringLiteral("userCard_%1").arg(at.position));
            card->setCursor(Qt::PointingHandCursor);
            auto *h = new QHBoxLayout(card);
            h->setContentsMargins(16, 12, 12, 12);
            auto *lines = new QVBoxLayout;
            lines->setSpacing(6);
            lines->addWidget(cardLine(mi::person, QStringLiteral("User Name"),
                                      json::textForm(row, QStringLiteral("name"), QStringLiteral("N/A")),
                                      QStringLiteral("userName"), card));
            lines->addWidget(cardLine(kWork, QStringLiteral("Role"),
                                      json::textForm(row, QStringLiteral("role"), QStringLiteral("N/A")),
                                      QStringLiteral("userRole"), card));
            lines->addWidget(cardLine(kLanguage, QStringLiteral("Language code"),
                                      json::textForm(row, QStringLiteral("lancode"), QStringLiteral("N/A")),
                                      QStringLiteral("userLancode"), card));
            h->addLayout(lines, 1);
            // Read once while the card is built. The handlers carry the id and the position by
            // value, so they act on the user this card was made for.
            const QString id = json::idText(row.value(QStringLiteral("id")));
            const int index = at.position;
            QObject::connect(card, &RoundedCard::tapped, card, [ctrl, id] { spawn(ctrl->editUser(id)); });
            // The signed-in user's own row offers no bin: the service refuses that deletion.
            if (id == Session::userId())
                return card;
            auto *remove = new GlyphButton(glyph::remove, palette::red, 24, card);
            remove->setObjectName(QStringLiteral("deleteUser"));
            remove->setToolTip(trKey(QStringLiteral("Delete")));
            h->addWidget(remove, 0, Qt::AlignVCenter);
            // The bin only opens the question; the deletion runs from the question's callback,
            // with the id and the position the card had when it was built.
            QObject::connect(remove, &QToolButton::clicked, card, [ctrl, id, index] {
                confirmDialog([ctrl, id, index] { spawn(ctrl->deleteUser(id, index)); },
                              trKey(QStringLiteral("Are you sure for delete this user?")));
            });
            return card;
        },
        body);
    list->setObjectName(QStringLiteral("userList"));
    list->search(trKey(QStringLiteral("Search here (અહીં શોધો)")),
                 [](const QJsonObject &row, const QString &q) {
                     // A row is found when one of these three texts contains the query in any
                     // letter case: "ADM" finds a row whose role is "admin". A missing field reads
                     // as an empty text and does not match typed letters. The mobile number is not
                     // searched.
                     for (const char *key : {"name", "email", "role"}) {
                         if (row.value(QLatin1String(key)).toString().contains(q, Qt::CaseInsensitive))
                             return true;
                     }
                     return false;
                 })
        .online(network->isConnected)
        .loads(ctrl->userListLoad)
        .onRefresh([ctrl] { ctrl->onRefresh(); });
    // Equal stretch for the list and the form, in either direction of the layout.
    m_panes->addWidget(list, 1);
    m_panes->addWidget(buildForm(), 1);
    column->addWidget(body, 1);
    // The layout was made left to right; this sets the direction for the present width without
    // waiting for the window to change size.
    resizeEvent(nullptr);
}

// Stacks the panes below a width of 768: at 767 the form is under the list, at 768 beside it.
// build() calls this with null, which must not reach the base class, and a resize before the panes
// exist changes nothing here.
void LsUser::resizeEvent(QResizeEvent *event) {
    if (event)
        Page::resizeEvent(event);
    if (m_panes)
        m_panes->setDirection(width() < 768 ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

// Builds the form pane, bound to the controller in both modes. Handlers that outlive this call
// hold the controller by shared pointer and use the widget they change as the connection's
// context, so they stop when that widget goes.
QWidget *LsUser::buildForm() {
    auto ctrl = m_ctrl;
    auto *card = new RoundedCard(12, Qt::white);
    card->setObjectName(QStringLiteral("userForm"));
    card->setShadow(RoundedCard::softShadow());
    auto *v = new QVBoxLayout(card);
    v->setContentsMargins(16, 12, 16, 12);

    auto *header = new QHBoxLayout;
    auto *title = new ElidedLabel(card);
    title->setObjectName(QStringLiteral("formTitle"));
    boldTextStyle(18, color::TextBlack).applyTo(title);
    // One form serves both modes, so the title is worked out again at each change of isAdd.
    auto setTitle = [title, ctrl] {
        title->setText(trKey(ctrl->isAdd() ? QStringLiteral("Add User") : QStringLiteral("Update User")));
    };
    setTitle();
    connect(&ctrl->isAdd, &RxNotifier::changed, title, setTitle);
    header->addWidget(title, 1);
    auto *add = new GlyphButton(glyph::add, color::Blue, 26, card);
    add->setObjectName(QStringLiteral("addUser"));
    add->setToolTip(trKey(QStringLiteral("Add User")));
    connect(add, &QToolButton::clicked, card, [ctrl] { ctrl->startAdding(); });
    header->addWidget(add);
    v->addLayout(header);

    auto *scroll = new QScrollArea(card);
    scroll->setFocusPolicy(Qt::NoFocus);  // Tab goes to the fields inside; the pane itself does nothing
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Without a parent for now; the scroll area takes ownership in setWidget() once the form is
    // complete.
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *form = new QVBoxLayout(content);
    form->setContentsMargins(0, 4, 4, 4);
    form->setSpacing(4);

    // Adds one required field, marked " *". The lambda itself captures by reference and is used
    // only during this call; what the field keeps is the pointer h to the controller's text, so
    // that text has to outlive the field.
    auto field = [&](TextController &holder, const char *label, const char *hint, const char *name,
                     QList<TextFormatter> formatters, bool secret) {
        TextFieldOptions o;
        o.customFormatters = std::move(formatters);
        TextController *h = &holder;
        // The field's press action empties the text through its controller, so the bound value is
        // emptied with it.
        o.onPressed = [h] { h->set(QString()); };
        GlobalTextField *f = globalTextFormField(holder, trKey(QString::fromUtf8(hint)),
                                                 trKey(QString::fromUtf8(label)) + QStringLiteral(" *"), o);
        f->setObjectName(QString::fromUtf8(name));
        if (secret)
            f->input()->setEchoMode(QLineEdit::Password);
        form->addWidget(f);
    };
    field(ctrl->nameController, "User name", "Enter user name", "nameField", {formatters::lengthLimit(100)}, false);
    // Digits alone and at most ten of them; the name above is limited to 100 characters.
    field(ctrl->mobileController, "Mobile Number", "Enter Mobile Number", "mobileField",
          {formatters::digitsOnly(), formatters::lengthLimit(10)}, false);
    // Both passwords are masked but take any characters and length here; their test is left to
    // submitProblem().
    field(ctrl->passwordController, "Password", "Enter Password", "passwordField", {}, true);
    field(ctrl->rePasswordController, "Re-type Password", "Enter Re-type Password", "rePasswordField", {}, true);
    form->addWidget(entryPicker(ctrl->selectedRole, ctrl->roleList,
                                trKey(QStringLiteral("Select Role")) + QStringLiteral("*"),
                                QStringLiteral("rolePicker"), content));
    form->addWidget(entryPicker(ctrl->selectedLancode, ctrl->lancodeList,
                                trKey(QStringLiteral("Select Language Code")) + QStringLiteral("*"),
                                QStringLiteral("lancodePicker"), content));

    // A read-only line that follows an observable and shows "N/A" while it is empty, as it may be
    // before a user is chosen. The translated label is fixed when the form is built; only the
    // value changes later.
    auto auditLine = [&](Rx<QString> &value, const char *key, const char *name) {
        auto *l = new PlainLabel(content);
        l->setObjectName(QString::fromUtf8(name));
        normalTextStyle(14, color::TextGrey).applyTo(l);
        // A pointer, so that the handler reads the controller's live observable instead of working
        // on a copy.
        Rx<QString> *src = &value;
        const QString label = trKey(QString::fromUtf8(key)) + QStringLiteral(" : ");
        auto show = [l, src, label] {
            l->setText(label + (src->value().isEmpty() ? QStringLiteral("N/A") : src->value()));
        };
        show();
        connect(src, &RxNotifier::changed, l, show);
        form->addWidget(l);
    };
    auditLine(ctrl->createdAt, "Created at", "createdAtLine");
    auditLine(ctrl->createdBy, "Created by", "createdByLine");

    auto *reset = new QPushButton(trKey(QStringLiteral("Reset Password")), content);
    reset->setObjectName(QStringLiteral("resetPassword"));
    reset->setCursor(Qt::PointingHandCursor);
    reset->setStyleSheet(
        QStringLiteral("QPushButton{color:#4F84E0;background:#E8F0FD;border:none;border-radius:12px;"
                       "padding:6px 14px;}"));
    connect(reset, &QPushButton::clicked, reset, [ctrl] {
        // The id is read at the tap, before the question opens. If another user is chosen while
        // the question stands, the reset still goes to the user it was asked for.
        const QString id = ctrl->editId();
        confirmDialog([ctrl, id] { spawn(ctrl->resetpassword(id)); });
    });
    // A new user has no id to reset yet, so the button shows only while a user is being edited.
    auto showReset = [reset, ctrl] { reset->setVisible(!ctrl->isAdd()); };
    showReset();
    connect(&ctrl->isAdd, &RxNotifier::changed, reset, showReset);
    form->addWidget(reset, 0, Qt::AlignLeft);
    form->addSpacing(8);

    auto *submitButton = globalappbtn(
        trKey(QStringLiteral("SUBMIT")), color::Submit, [this] { submit(); }, ButtonSize{42, 135},
        boldTextStyle(15, Qt::white));
    submitButton->setObjectName(QStringLiteral("submitUser"));
    // Follows the loading of the chosen user. submit() makes the same test itself, because it is
    // public and can be called without the button.
    auto enable = [submitButton, ctrl] { setSendable(submitButton, !ctrl->isLoadingUser()); };
    enable();
    connect(&ctrl->isLoadingUser, &RxNotifier::changed, submitButton, enable);
    m_submitButton = submitButton;
    form->addWidget(submitButton, 0, Qt::AlignHCenter);
    form->addStretch(1);

    // The scroll area now owns the content and all the fields in it.
    scroll->setWidget(content);
    paintOnBackground(scroll, Qt::white);
    v->addWidget(scroll, 1);
    return card;
}

// Returning false tells the caller that the step back was dealt with here and this page is not to
// be closed.
bool LsUser::canGoBack() {
    Navigator::instance().pushMain(new Dashboard());
    return false;
}

// Runs the tests in order: a controller, a loaded user, then the controller's verdict on the
// fields. The first that fails ends the call, and nothing is sent.
void LsUser::submit() {
    if (!m_ctrl)
        return;
    // The chosen user is still loading (the form does not hold that user's values yet).
    if (m_ctrl->isLoadingUser())
        return;
    // An empty text means the form may be sent; any other text is the message for the user.
    const QString problem = m_ctrl->submitProblem();
    if (!problem.isEmpty()) {
        Notices::notice(problem);
        return;
    }
    // One request per call: a creation in add mode, otherwise an update of the user whose id the
    // controller holds at this moment.
    spawn(m_ctrl->isAdd() ? m_ctrl->addUser() : m_ctrl->updateUser(m_ctrl->editId()));
}

}  // namespace zestiva
