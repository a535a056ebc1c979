/*
 * Lays out the fields of a menu item for two hosts, the item page and the pane of the item master,
 * and handles the choice of its photo. The fields are bound to ItemController: edits go into its
 * values, and its change signals bring loaded values back to the widgets. A chosen picture passes
 * through choosePhoto and takePhoto to the crop page before it becomes the item's photo. A save
 * should first await waitForItemFills, so that the names filled in from the English ones are
 * complete.
 */
#include "views/pages/Item/item_form_pane.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "controllers/masters/item_controller.h"
#include "controllers/package/package_controller.h"
#include "controllers/translation_controller.h"
#include "platform/async.h"
#include "platform/desktop.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "utils/name_by_language.h"
#include "views/pages/Crop/crop_page.h"
#include "views/pages/master_form_parts.h"
#include "views/widget/global_text_field.h"
#include "views/widget/global_type_ahead.h"
#include "views/widget/photo_box.h"
#include "views/widget/plain_label.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zestiva {

namespace {

using Picker = GlobalTypeAheadField<QJsonObject>;

// `prefix` picks which names of an entry are read. The same nameByLanguage call serves the filter,
// the suggestion rows and the chosen text, so what the user searches is what the user sees.
Picker *namePicker(TextController &text, const QString &label, const QString &prefix,
                   std::function<QCoro::Task<QList<QJsonObject>>()> fetch,
                   std::function<void(const QJsonObject &)> chosen, const QString &name, bool readOnly,
                   QWidget *parent) {
    Picker::Args a;
    a.controller = &text;
    a.labelText = label;
    a.readOnly = readOnly;
    a.suggestionsCallback = [fetch, prefix](QString typed) -> QCoro::Task<QList<QJsonObject>> {
        // The whole list is fetched for each request and narrowed here. Case is ignored and the
        // match may be anywhere: "pan" finds "Paneer". An empty text is contained in every name,
        // so it offers the full list.
        const QList<QJsonObject> all = co_await fetch();
        QList<QJsonObject> out;
        for (const QJsonObject &o : all)
            if (nameByLanguage(o, prefix, QStringLiteral("N/A")).toLower().contains(typed.toLower()))
                out.append(o);
        co_return out;
    };
    a.itemBuilder = [prefix](const QJsonObject &o) {
        auto *l = new PlainLabel(nameByLanguage(o, prefix, QStringLiteral("N/A")));
        l->setContentsMargins(12, 8, 12, 8);
        return static_cast<QWidget *>(l);
    };
    a.displayText = [prefix](const QJsonObject &o) { return nameByLanguage(o, prefix, QStringLiteral("N/A")); };
    // The text field receives just the displayed name; `chosen` gets the whole entry, which is how
    // the controller learns more than the name.
    a.onSelected = std::move(chosen);
    auto *p = new Picker(a, parent);
    p->setObjectName(name);
    return p;
}

// Makes a plain field bound to `text`. A caller that passes `cleared` replaces what the clear
// button does; the price fields use this to go back to "0".
QWidget *field(TextController &text, const QString &hint, const QString &label, const QString &name,
               bool numbers = false, std::function<void()> cleared = {}) {
    TextFieldOptions o;
    if (numbers)
        o.inputType = QStringLiteral("number");
    // The default clears the text through a reference, so the controller that owns `text` must
    // outlive the field.
    o.onPressed = cleared ? cleared : [&text] { text.set(QString()); };
    auto *f = globalTextFormField(text, hint, label, o);
    f->setObjectName(name);
    return f;
}

// A text and, after it, a switch drawn small: green when on, red when off. The switch only asks
// for the change; `on` decides what it shows.
QWidget *switchRow(Rx<bool> &on, const QString &name, std::function<QString()> label, std::function<void(bool)> set,
                   QWidget *parent) {
    // `label` is a function because the text changes with the switch and is made anew on each
    // change. The callers' label functions hold the controller's shared pointer, which also keeps
    // `on`, a member of that controller, alive for as long as the row's connections exist.
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(6, 2, 6, 2);
    auto *text = new PlainLabel(row);
    text->setObjectName(name + QStringLiteral("Text"));
    mediumTextStyle(14, color::TextBlack).applyTo(text);
    line->addWidget(text);
    OnOffSwitch *box = rowSwitch(on(), name, row);
    line->addWidget(box);
    line->addStretch();
    const auto show = [text, box, &on, label] {
        text->setText(label());
        box->setChecked(on());
    };
    // Run once by hand, since the signal below reports later changes only.
    show();
    // clicked comes from a press and not from setChecked(), so show() can move the switch without
    // asking for the same change again.
    QObject::connect(box, &QAbstractButton::clicked, row, [set](bool v) { set(v); });
    QObject::connect(&on, &RxNotifier::changed, row, show);
    return row;
}

}  // namespace

void takePhoto(const std::shared_ptr<ItemController> &ctrl, const QString &file) {
    // An empty path means no file was chosen, and the current photo stays as it is.
    if (file.isEmpty())
        return;
    // The limit itself is still accepted: a file of exactly maxPhotoBytes goes on to the crop
    // page, one byte more is refused.
    const QFileInfo info(file);
    // A missing or too large picture is refused by the controller with its notice.
    if (!info.isFile() || info.size() > ItemController::maxPhotoBytes) {
        ctrl->itemImagemobilewindows(file);
        return;
    }
    // The rest is cropped square first; the cropped file becomes this item's photo only. Leaving
    // the crop page without a crop keeps the photo, which is valid all the same.
    std::weak_ptr<ItemController> weak = ctrl;
    // The crop page answers later, perhaps when the item form is gone. The weak pointer does not
    // keep the controller alive for that, and the answer is dropped when lock() gives null.
    openCropPage(file, CropShape::square, [weak](const QString &cropped) {
        auto c = weak.lock();
        if (!c)
            return;
        if (!cropped.isEmpty())
            c->imagePath = cropped;
        c->isImageValid = true;
    });
}

QCoro::Task<> choosePhoto(std::shared_ptr<ItemController> ctrl) {
    // One file dialog at a time: a second press while the first dialog is open ends here. The
    // photo box watches the same flag to show that it is busy.
    if (ctrl->isPickingFile())
        co_return;
    ctrl->isPickingFile = true;
    const QString title = trKey(QStringLiteral("Image"));
    const QString filter = QStringLiteral("Pictures (*.png *.jpg *.jpeg *.webp *.bmp *.gif)");
    // `ctrl` is a shared pointer taken by value, so the controller stays alive while the dialog is
    // open.
    const QString file = co_await Desktop::instance().openFileName(title, filter);
    // The flag is lowered before the file is handled, whether or not one was chosen, so a
    // cancelled dialog does not block the next try.
    ctrl->isPickingFile = false;
    takePhoto(ctrl, file);
}

QCoro::Task<> waitForItemFills(std::shared_ptr<ItemController> ctrl) {
    // These four are the fields that take their text from an English one. They are waited for one
    // after another; as all must be done, the order does not matter.
    for (TextController *target :
         {&ctrl->nameHinController, &ctrl->nameOthController, &ctrl->ingHinController, &ctrl->ingOthController}) {
        FillState &state = FillState::of(*target);
        // The state is tested again after each signal, because a change need not mean that the
        // fill has ended. When nothing is pending the coroutine passes through without waiting.
        while (state.pending())
            co_await waitForSignal(&state, &RxNotifier::changed);
    }
}

void buildItemFields(const std::shared_ptr<ItemController> &ctrl, QWidget *owner, QVBoxLayout *column,
                     ItemFormKind kind) {
    // The callbacks below capture this copy of the shared pointer, so the controller lives on as
    // long as they do.
    const auto c = ctrl;
    Registry::put<TranslationController>();
    // The pane differs from the page in some labels and in following the add or update mode; the
    // page is for an existing item and keeps its rows visible.
    const bool pane = kind == ItemFormKind::masterPane;
    const Role role = Session::role();

    // In the master's pane the menu category is chosen in the strip when adding, here only when
    // updating.
    auto *categoryPicker = namePicker(
        c->categoryNameController, trKey(QStringLiteral("Menu Category")) + QStringLiteral(" *"), QStringLiteral("cat"),
        [] { return categoryPickerEntries(); }, [c](const QJsonObject &o) { c->selectedCategory = o; },
        QStringLiteral("categoryPicker"), true, owner);
    // The picker is read-only, so a category is chosen from the entries and not typed. The name
    // shows in categoryNameController while the whole entry goes to selectedCategory.
    column->addWidget(categoryPicker);
    column->addWidget(field(c->nameEngController, QStringLiteral("Enter Item Name"),
                            pane ? QStringLiteral("Item Name") : QStringLiteral("Item name *"),
                            QStringLiteral("nameEng")));
    // The second argument is the English field this name belongs to. The same pairing comes back
    // for the ingredient below, and the Hindi and third-language targets are the ones
    // waitForItemFills waits for; a new field of this kind has to be added there too.
    column->addWidget(masterNameField(c->nameHinController, &c->nameEngController, FillKind::hindiName, true,
                                      QStringLiteral("आइटम का नाम दर्ज करें"), QStringLiteral("आइटम का नाम"),
                                      QStringLiteral("nameHin")));
    column->addWidget(masterNameField(c->nameOthController, &c->nameEngController, FillKind::otherName, true,
                                      thirdNameText("item_name_dialog"), thirdNameText("item_name"),
                                      QStringLiteral("nameOth")));

    // Inset as the fields' boxes are.
    auto *photoRow = new QHBoxLayout;
    photoRow->setContentsMargins(5, 4, 5, 4);
    // The members are given by position: path, busy, valid, clear, choose, then the values to
    // watch. A value that one of the first three functions reads must be in that last list, or the
    // box would not hear of its change.
    PhotoBox::Source photo{
        [c] { return c->imagePath(); },    [c] { return c->isPickingFile() || c->isPickingImage(); },
        [c] { return c->isImageValid(); }, [c] { c->imagePath = QString(); },
        [c] { spawn(choosePhoto(c)); },    {&c->imagePath, &c->isPickingFile, &c->isPickingImage, &c->isImageValid}};
    photoRow->addWidget(new PhotoBox(std::move(photo), PhotoBox::Look{}, owner));
    column->addLayout(photoRow);

    auto *divider = new PlainLabel(trKey(QStringLiteral("Add Main Ingredients")), owner);
    divider->setObjectName(QStringLiteral("ingredientsDivider"));
    divider->setAlignment(Qt::AlignCenter);
    boldTextStyle(14, color::TextGrey).applyTo(divider);
    column->addWidget(divider);
    column->addWidget(field(c->ingEngController, QStringLiteral("Enter Main Ingredient "),
                            QStringLiteral("Main Ingredient"), QStringLiteral("ingEng")));
    column->addWidget(masterNameField(c->ingHinController, &c->ingEngController, FillKind::hindiName, true,
                                      QStringLiteral("सामग्री का नाम दर्ज करें"), QStringLiteral("सामग्री का नाम"),
                                      QStringLiteral("ingHin")));
    column->addWidget(masterNameField(c->ingOthController, &c->ingEngController, FillKind::otherName, true,
                                      thirdNameText("ing_name_dialog"), thirdNameText("ing_name"),
                                      QStringLiteral("ingOth")));

    // Only an admin or staff gets the cost choice and the two prices. For other roles the widgets
    // are not made, and nothing in this function touches the controller's values for them.
    if (role == Role::admin || role == Role::staff) {
        auto *costRow = new QHBoxLayout;
        costRow->setContentsMargins(6, 4, 6, 4);
        auto *caption =
            new PlainLabel(trKey(pane ? QStringLiteral("Difault dish/other") : QStringLiteral("Default Dish/Other")) +
                               QStringLiteral(" : "),
                           owner);
        mediumTextStyle(14, color::TextBlack).applyTo(caption);
        costRow->addWidget(caption);
        auto *group = new QButtonGroup(owner);
        // The spelling differs between pane and page, but the order must be the same, because
        // costBy stores the position: 0 for dish, 1 for other.
        const QStringList options = pane ? QStringList{QStringLiteral("dish"), QStringLiteral("other")}
                                         : QStringList{QStringLiteral("Dish"), QStringLiteral("Other")};
        for (int i = 0; i < options.size(); ++i) {
            auto *r = new QRadioButton(options.at(i), owner);
            r->setObjectName(QStringLiteral("costBy%1").arg(i));
            r->setChecked(c->costBy() == i);
            // The button's id in the group is its position, so the id can be stored in costBy and
            // used to find the button again.
            group->addButton(r, i);
            costRow->addWidget(r);
        }
        costRow->addStretch();
        // idClicked comes from the user's click, not from setChecked(), so the two connections
        // here do not set each other off.
        QObject::connect(group, &QButtonGroup::idClicked, owner, [c](int id) { c->costBy = id; });
        // Brings a costBy set elsewhere, such as by a loaded item, to the radio buttons. button()
        // gives null for a number without a button, and the present choice then stays.
        QObject::connect(&c->costBy, &RxNotifier::changed, group, [group, c] {
            if (auto *b = group->button(c->costBy()))
                b->setChecked(true);
        });
        column->addLayout(costRow);
        // Clearing a price puts "0" in place of an empty text; the other price below does the
        // same.
        column->addWidget(field(c->priceController, trKey(QStringLiteral("Price by dish")),
                                trKey(QStringLiteral("Dish Price")), QStringLiteral("priceField"), true,
                                [c] { c->priceController = QStringLiteral("0"); }));
        column->addWidget(field(c->otherPriceController, trKey(QStringLiteral("Price by other")),
                                trKey(QStringLiteral("Other Price")), QStringLiteral("otherPriceField"), true,
                                [c] { c->otherPriceController = QStringLiteral("0"); }));
    }

    // Unlike the category picker this one can be typed in. The choice is kept as a whole entry in
    // selectedCook, and the cooks are asked from the controller for each set of suggestions.
    column->addWidget(namePicker(
        c->cookNameController, trKey(QStringLiteral("Select Cook")) + QStringLiteral(" *"), QStringLiteral("name"),
        [c] { return c->getallcook(); }, [c](const QJsonObject &o) { c->selectedCook = o; },
        QStringLiteral("cookPicker"), false, owner));  // typing narrows the cooks offered

    column->addWidget(switchRow(
        c->isWithMaterial, QStringLiteral("withMaterial"),
        [c] {
            // The text is joined before it is translated, so the translation key is the whole
            // phrase, "With Material Yes" or "With Material No". The switch for the default menu
            // works in the same way.
            return trKey(QStringLiteral("With Material ") +
                         (c->isWithMaterial() ? QStringLiteral("Yes") : QStringLiteral("No")));
        },
        [c](bool v) { c->setWithMaterial(v); }, owner));
    column->addWidget(switchRow(
        c->isDefaultAdd, QStringLiteral("defaultAdd"),
        [c] {
            return trKey(QStringLiteral("Default add in Menu ") +
                         (c->isDefaultAdd() ? QStringLiteral("Enable") : QStringLiteral("Disable")));
        },
        [c](bool v) { c->setDefaultAdd(v); }, owner));
    column->addWidget(switchRow(
        c->isItemEnabled, QStringLiteral("itemEnabled"),
        [c] {
            // Here the two parts are translated on their own and joined with a space, and the
            // joined text then goes through trKey once more.
            return trKey(trKey(QStringLiteral("Item is")) + QLatin1Char(' ') +
                         trKey(c->isItemEnabled() ? QStringLiteral("Enable") : QStringLiteral("Disable")));
        },
        [c](bool v) { c->setItemEnabled(v); }, owner));

    // Gathers the created lines, so that the pane can hide and show them together further down.
    QList<QWidget *> createdRows;
    // Adds one line that follows `value` and reads "N/A" while it is empty. The label is returned
    // for callers that need to hide it; the updated lines ignore it.
    const auto audit = [owner, column](const QString &key, Rx<QString> &value, const QString &name) {
        auto *l = new PlainLabel(owner);
        l->setObjectName(name);
        const auto show = [l, key, &value] {
            l->setText(trKey(key) + QStringLiteral(" : ") + (value().isEmpty() ? QStringLiteral("N/A") : value()));
        };
        show();
        // The label is the connection's context, so `show` is not called after the label is
        // destroyed.
        QObject::connect(&value, &RxNotifier::changed, l, show);
        normalTextStyle(13, color::TextGrey).applyTo(l);
        column->addWidget(l);
        return l;
    };
    createdRows << audit(QStringLiteral("Created at"), c->createdDate, QStringLiteral("createdAtRow"));
    createdRows << audit(QStringLiteral("Created by"), c->createdBy, QStringLiteral("createdByRow"));
    // The page also gets the updated lines and is done here. The code below serves the pane only.
    if (!pane) {
        audit(QStringLiteral("Updated at"), c->updatedDate, QStringLiteral("updatedAtRow"));
        audit(QStringLiteral("Updated by"), c->updatedBy, QStringLiteral("updatedByRow"));
        return;
    }
    // The pane: the category picker and the created lines belong to update mode.
    const auto followMode = [c, categoryPicker, createdRows] {
        // When adding there is no creation to report, and the category comes from the strip, so
        // these rows are hidden; they come back once isAddItem turns false.
        categoryPicker->setVisible(!c->isAddItem());
        for (QWidget *w : createdRows)
            w->setVisible(!c->isAddItem());
    };
    // Sets the rows for the mode the pane starts in, since the signal comes only with a later
    // change.
    followMode();
    // The picker is the context of the connection and shares its owner with the created lines,
    // whose plain pointers are held in the list.
    QObject::connect(&c->isAddItem, &RxNotifier::changed, categoryPicker, followMode);
}

}  // namespace zestiva
