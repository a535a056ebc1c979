/*
 * Builds the form for a new menu item and hands the finished entry to the controller to be added.
 * The data lives in the shared ItemController: text fields are bound to its members, and its
 * change signals bring the picture, cost basis, switches and audit rows up to date again. The
 * constructor fetches that controller and build() the translation one, which the fill controls
 * need as well. submit() reads the controller alone, no widget, and starts the add without waiting
 * for it. Many callbacks hold references to controller members, so the controller has to live as
 * long as the widgets that use them.
 */
#include "views/pages/Customer/CustoEvent/EventMenu/add_item_in_menu.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "controllers/masters/item_controller.h"
#include "controllers/package/package_controller.h"
#include "controllers/translation_controller.h"
#include "platform/async.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/translator.h"
#include "services/photo_limit.h"
#include "views/themes/app_bar.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_radio_button.h"
#include "views/widget/global_text_field.h"
#include "views/widget/global_type_ahead.h"
#include "views/widget/fill_name_button.h"
#include "views/widget/on_off_switch.h"
#include "views/widget/remote_picture.h"
#include "platform/notices.h"
#include "views/widget/plain_label.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zestiva {

namespace {

// The label is made without a parent; the layout it is added to gives it one, and with it an
// owner. A label that is not put into a layout has to be deleted by the caller.
QLabel *sectionLabel(const QString &text) {
    auto *l = new PlainLabel(text);
    mediumTextStyle(15, color::TextBlack).applyTo(l);
    return l;
}

// The picture box: the address or local file the item controller holds, or what is missing. A
// change of what the controller holds wins over an answer still on the way.
class PictureBox : public RemotePicture {
public:
    // The picture shown depends on three values of the controller at once, so a change of any of
    // them runs the same refresh(), which weighs them together. The call at the end of the
    // constructor shows the state the controller is already in, for which no signal comes.
    explicit PictureBox(std::shared_ptr<ItemController> items, QWidget *parent = nullptr)
        : RemotePicture(parent), m_items(std::move(items)) {
        setObjectName(QStringLiteral("pictureBox"));
        setFixedHeight(150);
        setFailureMark(false);  // the box says what is wrong in words
        setPictureMargin(8);
        m_close = new IconButton(Icon::CloseRounded, color::Delete, 22, this);
        m_close->setObjectName(QStringLiteral("pictureClear"));
        // Only the path is emptied here. The change signal of imagePath then leads to refresh(),
        // which takes the old picture away, so the box and the controller cannot disagree.
        connect(m_close, &QToolButton::clicked, this, [this] { m_items->imagePath = QString(); });
        for (RxNotifier *n :
             std::initializer_list<RxNotifier *>{&m_items->imagePath, &m_items->isPickingImage, &m_items->isImageValid})
            connect(n, &RxNotifier::changed, this, [this] { refresh(); });
        refresh();
    }

protected:
    void resizeEvent(QResizeEvent *event) override {
        RemotePicture::resizeEvent(event);
        // The close button stands in no layout, so it is placed by hand at each resize, 4 pixels
        // from the top right corner: in a box 300 wide, a button 30 wide goes to x = 300 - 30 - 4
        // = 266.
        m_close->move(width() - m_close->width() - 4, 4);
    }
    // Draws the frame first, the picture on it, and words only when there is neither a picture nor
    // a load under way. The words are chosen anew at each paint from the controller's path and
    // validity, so no text is stored that could go stale.
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(color::border, 1));
        p.setBrush(Qt::white);
        // The half pixel taken off each side puts the middle of the 1 pixel pen on pixel centres.
        // On whole coordinates the antialiased line would be smeared over two pixels, and its
        // outer half cut off at the widget's edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        paintPicture(p);
        if (!picture().isNull() || state() == QLatin1String("loading"))
            return;
        const QString path = m_items->imagePath();
        const bool valid = m_items->isImageValid();
        // `lines` and `colours` run in parallel: the loop below takes colours.at(i) for line i, so
        // each branch has to append as many colours as lines. The title "Image" always comes
        // first, in black.
        QStringList lines{trKey(QStringLiteral("Image"))};
        QList<QColor> colours{color::TextBlack};
        const QString invalid = trKey(QStringLiteral("Please select a valid image"));
        const QString under = trKey(photoLimitHintKey());
        // A failed load gives the size hint in grey if the path counts as valid, else the red
        // request for a valid image. A path without a picture gives that request too. With no
        // path, a valid state shows only the hint, and an invalid one shows both lines in red.
        if (failed()) {
            lines.append(valid ? under : invalid);
            colours.append(valid ? color::TextGrey : palette::red);
        } else if (!path.isEmpty()) {
            lines.append(invalid);
            colours.append(palette::red);
        } else if (valid) {
            lines.append(under);
            colours.append(color::TextGrey);
        } else {
            lines << invalid << under;
            colours << palette::red << palette::red;
        }
        QFont f = font();
        f.setPixelSize(15);
        p.setFont(f);
        const int lh = 24;
        // Centres the block of lines in the box. At the fixed height of 150, two lines start at
        // (150 - 48) / 2 = 51 and the second stands at 75; three lines start at (150 - 72) / 2 =
        // 39.
        int y = (height() - lh * int(lines.size())) / 2;
        for (qsizetype i = 0; i < lines.size(); ++i, y += lh) {
            p.setPen(colours.at(i));
            p.drawText(QRect(0, y, width(), lh), Qt::AlignCenter, lines.at(i));
        }
    }

private:
    // The order of the tests decides. An address starting with "http" (so "https" too) is fetched
    // even while an image is being picked; picking comes before a local path, so the old file
    // gives way to the loading state; a local file is shown only if it counts as valid. Whatever
    // is left empties the box, and paintEvent() puts the reason in words.
    void refresh() {
        const QString path = m_items->imagePath();
        if (path.startsWith(QLatin1String("http")))
            fetch(path);
        else if (m_items->isPickingImage())
            showLoading();
        else if (!path.isEmpty() && m_items->isImageValid())
            showPicture(QPixmap(path));
        else
            clear();
    }

    // Shared, not borrowed: painting and the click on the close button both read through it, so
    // the box keeps the controller alive for as long as it stands itself.
    std::shared_ptr<ItemController> m_items;
    IconButton *m_close;
};

}  // namespace

AddItemInMenu::AddItemInMenu(QWidget *parent) : Page(parent) {
    setObjectName(QStringLiteral("AddItemInMenu"));
    // Fetched here and not in build(), so itemController() has something to return as soon as the
    // page exists, and a rebuild goes on with the same entries.
    m_items = Registry::put<ItemController>();
}

void AddItemInMenu::build() {
    m_translation = Registry::put<TranslationController>();
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color::Bg);
    setPalette(pal);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(appBar(color::Bg, this, {}, QStringLiteral("Add Item")));

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("addItemScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget;
    // Past 720 pixels the form stops growing, and the row around it shares the rest out evenly: in
    // a view 1000 wide, 140 pixels stay free on either side.
    body->setMaximumWidth(720);
    auto *col = new QVBoxLayout(body);
    col->setContentsMargins(12, 8, 12, 20);
    col->setSpacing(4);
    auto *centre = new QWidget;
    auto *centreRow = new QHBoxLayout(centre);
    centreRow->setContentsMargins(0, 0, 0, 0);
    centreRow->addWidget(body);
    scroll->setWidget(centre);
    outer->addWidget(scroll, 1);

    // A short name for the controller m_items points to. Callbacks that outlive build() may keep
    // references to its members, as these belong to the controller and not to this function's
    // stack.
    ItemController &c = *m_items;
    const QString code = Translator::instance().languageCode();

    // The two pickers: every entry fetched anew at each opening, filtered by the field's text.
    {
        GlobalTypeAheadField<QJsonObject>::Args args;
        args.controller = &c.categoryNameController;
        args.readOnly = true;
        args.labelText = trKey(QStringLiteral("Menu Category")) + QStringLiteral(" *");
        args.displayText = [](const QJsonObject &o) { return ItemController::displayName(o, QStringLiteral("cat")); };
        args.itemBuilder = [](const QJsonObject &o) {
            // An entry without a name still gets a row, as "N/A"; an empty label would look like a
            // gap in the list.
            auto *l = new PlainLabel(ItemController::displayName(o, QStringLiteral("cat")).isEmpty()
                                         ? QStringLiteral("N/A")
                                         : ItemController::displayName(o, QStringLiteral("cat")));
            l->setContentsMargins(12, 8, 12, 8);
            return static_cast<QWidget *>(l);
        };
        // A coroutine, so `text` is taken by value: its copy lives in the coroutine's frame and is
        // still there after the await, when the caller's string may be gone. The match ignores
        // case and may lie anywhere in the name: "sw" keeps "Sweets", and an empty text keeps all
        // entries.
        args.suggestionsCallback = [](QString text) -> QCoro::Task<QList<QJsonObject>> {
            const QList<QJsonObject> all = co_await categoryPickerEntries();
            QList<QJsonObject> out;
            for (const QJsonObject &o : all)
                if (ItemController::displayName(o, QStringLiteral("cat")).toLower().contains(text.toLower()))
                    out.append(o);
            co_return out;
        };
        auto items = m_items;
        // The whole entry is kept, not just its name, because submit() needs the "id" out of it.
        // The field's text alone goes through categoryNameController.
        args.onSelected = [items](const QJsonObject &o) { items->selectedCategory = o; };
        auto *picker = new GlobalTypeAheadField<QJsonObject>(std::move(args));
        picker->setObjectName(QStringLiteral("categoryPicker"));
        col->addWidget(picker);
    }

    // Shared by the two English fields. The press action empties the controller, not the widget,
    // and holds `ctrl` by reference, which stays good after build() returns because it names a
    // member of the item controller.
    auto plainField = [&](TextController &ctrl, const QString &hint, const QString &label, const QString &name) {
        TextFieldOptions o;
        o.onPressed = [&ctrl] { ctrl = QString(); };
        GlobalTextField *f = globalTextFormField(ctrl, hint, label, o);
        f->setObjectName(name);
        col->addWidget(f);
        return f;
    };
    // A name field filled from the English one by the fill control; its state shows beside it.
    auto fillField = [&](TextController &source, TextController &target, const QString &hint, const QString &label,
                         const QString &name, bool hindi) {
        // A local copy of the shared pointer for the fill callback to capture. The callback runs
        // long after build() has returned, so it must own its share of the translation controller.
        auto translation = m_translation;
        auto *clear = new IconButton(Icon::CloseRounded, color::Delete, 22);
        clear->setObjectName(QStringLiteral("clearButton"));
        // Empties the target alone. The English source stays, so the name can be filled from it
        // again.
        connect(clear, &QToolButton::clicked, clear, [&target] { target = QString(); });
        QWidget *trailing = fillNameEnd(
            name,
            [translation, &source, &target, hindi] {
                // `hindi` picks the language; both calls read `source` and write `target`. spawn()
                // starts the coroutine and returns, so the form stays usable meanwhile, and the
                // label below tells how the fill stands.
                if (hindi)
                    spawn(translation->translateToHindi(source, target));
                else
                    spawn(translation->translateToGujarati(source, target));
            },
            clear);
        TextFieldOptions o;
        o.suffixIcon = trailing;
        GlobalTextField *f = globalTextFormField(target, hint, label, o);
        f->setObjectName(name);
        col->addWidget(f);
        auto *state = new PlainLabel;
        state->setObjectName(name + QStringLiteral("State"));
        normalTextStyle(12, color::TextGrey).applyTo(state);
        // The state is looked up by the target, not the source: the Hindi and Gujarati fields
        // share one English source, yet each must show the progress of its own fill.
        FillState &fill = m_translation->status(target);
        // With no text the label is hidden, not just blank, so it takes no height between the
        // fields. The direct call after the connect sets the first state, which no signal
        // announces.
        auto show = [state, &fill] {
            state->setText(fill.text());
            state->setVisible(!fill.text().isEmpty());
        };
        connect(&fill, &FillState::changed, state, show);
        show();
        col->addWidget(state);
    };

    plainField(c.nameEngController, QStringLiteral("Enter Item Name"), QStringLiteral("Item name *"),
               QStringLiteral("nameEng"));
    // Both translated names are filled from the English name, not from each other, so either can
    // be filled alone and in any order. The ingredient fields further down work the same way.
    fillField(c.nameEngController, c.nameHinController, QStringLiteral("आइटम का नाम दर्ज करें"),
              QStringLiteral("आइटम का नाम"), QStringLiteral("nameHin"), true);
    fillField(c.nameEngController, c.nameOthController, QStringLiteral("આઇટમનું નામ દાખલ કરો"),
              QStringLiteral("આઇટમનું નામ"), QStringLiteral("nameOth"), false);
    col->addSpacing(6);
    col->addWidget(pictureBox());
    col->addSpacing(6);

    auto *divider = new QWidget;
    auto *dRow = new QHBoxLayout(divider);
    dRow->setContentsMargins(0, 6, 0, 6);
    auto line = [] {
        auto *l = new QFrame;
        l->setFrameShape(QFrame::HLine);
        l->setStyleSheet(QStringLiteral("color: #CACFD6;"));
        return l;
    };
    dRow->addWidget(line(), 1);
    dRow->addWidget(sectionLabel(trKey(QStringLiteral("Add Main Ingredients"))));
    dRow->addWidget(line(), 1);
    col->addWidget(divider);

    plainField(c.ingEngController, QStringLiteral("Enter Main Ingredient "), QStringLiteral("Main Ingredient"),
               QStringLiteral("ingEng"));
    fillField(c.ingEngController, c.ingHinController, QStringLiteral("सामग्री का नाम दर्ज करें"),
              QStringLiteral("सामग्री का नाम"), QStringLiteral("ingHin"), true);
    fillField(c.ingEngController, c.ingOthController, QStringLiteral("સામગ્રીનું નામ દાખલ કરો"),
              QStringLiteral("સામગ્રીનું નામ"), QStringLiteral("ingOth"), false);

    // The cost basis.
    {
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("costBy"));
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(4, 4, 4, 4);
        h->addWidget(sectionLabel(trKey(QStringLiteral("Difault dish/other")) + QStringLiteral(" : ")));
        // The position in this list is the value stored in costBy: 0 for "dish", 1 for "other".
        // Changing the order changes what the controller holds for each choice.
        const QStringList choices{QStringLiteral("dish"), QStringLiteral("other")};
        QList<RadioMark *> marks;
        for (int i = 0; i < 2; ++i) {
            auto *mark = new RadioMark(row);
            mark->setObjectName(QStringLiteral("costBy_") + choices.at(i));
            mark->setCheckable(true);
            marks.append(mark);
            h->addWidget(mark);
            h->addWidget(sectionLabel(choices.at(i)));
        }
        h->addStretch(1);
        auto items = m_items;
        // Sets all marks from the controller's value, so one call both checks the chosen mark and
        // clears the other. It captures copies because the signals call it after build() has
        // ended.
        auto follow = [items, marks] {
            for (int i = 0; i < marks.size(); ++i)
                marks.at(i)->setChecked(items->costBy() == i);
        };
        for (int i = 0; i < 2; ++i)
            connect(marks.at(i), &QAbstractButton::clicked, row, [items, i, follow] {
                // The marks are checkable buttons, so a click toggles them by itself. With costBy
                // at 0, a click on "dish" would leave it unchecked; the direct follow() checks it
                // again even if storing the same 0 reports no change.
                items->costBy = i;
                follow();
            });
        connect(&c.costBy, &RxNotifier::changed, row, follow);
        follow();
        col->addWidget(row);
    }

    auto priceField = [&](TextController &ctrl, const QString &hintKey, const QString &labelKey, const QString &name) {
        TextFieldOptions o;
        o.inputType = QStringLiteral("number");
        // Clearing a price puts "0" in the field where the other fields become empty, so this
        // action leaves a number behind.
        o.onPressed = [&ctrl] { ctrl = QStringLiteral("0"); };
        GlobalTextField *f = globalTextFormField(ctrl, trKey(hintKey), trKey(labelKey), o);
        f->setObjectName(name);
        col->addWidget(f);
    };
    priceField(c.priceController, QStringLiteral("Price by dish"), QStringLiteral("Dish Price"),
               QStringLiteral("price"));
    priceField(c.otherPriceController, QStringLiteral("Price by other"), QStringLiteral("Other Price"),
               QStringLiteral("otherPrice"));

    {
        GlobalTypeAheadField<QJsonObject>::Args args;
        args.controller = &c.cookNameController;
        args.readOnly = true;
        args.labelText = trKey(QStringLiteral("Select Cook")) + QStringLiteral(" *");
        args.displayText = [](const QJsonObject &o) { return ItemController::displayName(o, QStringLiteral("name")); };
        args.itemBuilder = [](const QJsonObject &o) {
            const QString n = ItemController::displayName(o, QStringLiteral("name"));
            auto *l = new PlainLabel(n.isEmpty() ? QStringLiteral("N/A") : n);
            l->setContentsMargins(12, 8, 12, 8);
            return static_cast<QWidget *>(l);
        };
        auto items = m_items;
        // The weak pointer is locked before the first await, into a local that keeps the
        // controller alive until the cooks have arrived. After the await only locals and
        // parameters are read, nothing captured, so the coroutine no longer depends on the lambda
        // object. If the controller is gone, the list is simply empty.
        std::weak_ptr<ItemController> weak = m_items;
        args.suggestionsCallback = [weak](QString text) -> QCoro::Task<QList<QJsonObject>> {
            QList<QJsonObject> out;
            auto controller = weak.lock();
            if (!controller)
                co_return out;
            const QList<QJsonObject> all = co_await controller->getallcook();
            for (const QJsonObject &o : all)
                if (ItemController::displayName(o, QStringLiteral("name")).toLower().contains(text.toLower()))
                    out.append(o);
            co_return out;
        };
        // Keeps the whole chosen cook in the controller, beside the name that submit() checks
        // through cookNameController.
        args.onSelected = [items](const QJsonObject &o) { items->selectedCook = o; };
        auto *picker = new GlobalTypeAheadField<QJsonObject>(std::move(args));
        picker->setObjectName(QStringLiteral("cookPicker"));
        col->addWidget(picker);
    }

    // The three switches.
    auto switchRow = [&](Rx<bool> &state, std::function<void(bool)> set, std::function<QString(bool)> text,
                         const QString &name) {
        // The switch is only a view of `state`. It starts off, and follow() at once gives it and
        // its text the real value.
        auto *row = new QWidget;
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(6, 4, 6, 4);
        auto *label = sectionLabel(QString());
        label->setObjectName(name + QStringLiteral("Text"));
        h->addWidget(label, 1);
        auto *sw = new OnOffSwitch(false, 0.7, row);
        sw->setObjectName(name);
        h->addWidget(sw);
        auto follow = [&state, sw, label, text] {
            sw->setChecked(state());
            label->setText(text(state()));
        };
        // The new value comes from the controller's state, not from the switch: with the state at
        // true, a click calls set(false), and the change signal then runs follow(), which moves
        // the switch and rewrites the text. Going through the setter lets the controller do its
        // own work on a change.
        connect(sw, &QAbstractButton::clicked, row, [set, &state] { set(!state()); });
        connect(&state, &RxNotifier::changed, row, follow);
        follow();
        col->addWidget(row);
    };
    auto items = m_items;
    switchRow(
        c.isWithMaterial, [items](bool on) { items->setWithMaterial(on); },
        [](bool on) {
            return trKey(QStringLiteral("With Material ") + (on ? QStringLiteral("Yes") : QStringLiteral("No")));
        },
        QStringLiteral("withMaterial"));
    switchRow(
        c.isDefaultAdd, [items](bool on) { items->setDefaultAdd(on); },
        [](bool on) {
            return trKey(QStringLiteral("Default add in Menu ") +
                         (on ? QStringLiteral("Enable") : QStringLiteral("Disable")));
        },
        QStringLiteral("defaultAdd"));
    switchRow(
        c.isItemEnabled, [items](bool on) { items->setItemEnabled(on); },
        [](bool on) {
            return trKey(trKey(QStringLiteral("Item is")) + QLatin1Char(' ') +
                         trKey(on ? QStringLiteral("Enable") : QStringLiteral("Disable")));
        },
        QStringLiteral("isEnabled"));

    // The audit rows.
    const QList<QPair<QString, Rx<QString> *>> audit{{QStringLiteral("Created at"), &c.createdDate},
                                                     {QStringLiteral("Created by"), &c.createdBy},
                                                     {QStringLiteral("Updated at"), &c.updatedDate},
                                                     {QStringLiteral("Updated by"), &c.updatedBy}};
    // These rows are for reading only. Each follows one value of the controller and shows, for
    // example, "Created at : N/A" while that value is empty. The label is the context of the
    // connection, so the link ends when the label is destroyed.
    for (const auto &[key, value] : audit) {
        auto *l = new PlainLabel;
        normalTextStyle(14, color::TextGrey).applyTo(l);
        const QString label = trKey(key);
        Rx<QString> *v = value;
        auto follow = [l, label, v] {
            l->setText(label + QStringLiteral(" : ") + (v->value().isEmpty() ? QStringLiteral("N/A") : v->value()));
        };
        connect(v, &RxNotifier::changed, l, follow);
        follow();
        col->addWidget(l);
    }
    col->addSpacing(10);
    FilledButton *submitButton = globalappbtn(
        trKey(QStringLiteral("SUBMIT")), color::Submit, [this] { submit(); }, ButtonSize{45, {}},
        boldTextStyle(16, color::White));
    submitButton->setObjectName(QStringLiteral("addItemSubmit"));
    submitButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    col->addWidget(submitButton);
    col->addStretch(1);
    Q_UNUSED(code);
}

// Returned without a parent; build() adds it to the form's column, which takes it over.
QWidget *AddItemInMenu::pictureBox() { return new PictureBox(m_items); }

// The checks stop at the first missing entry, so one press gives at most one notice, in the order
// name, cook, category. Nothing is sent until all three are filled.
void AddItemInMenu::submit() {
    const ItemController &c = *m_items;
    if (c.nameEngController().isEmpty()) {
        Notices::notice(QStringLiteral("Please Enter Item Name"));
        return;
    }
    if (c.cookNameController().isEmpty()) {
        Notices::notice(QStringLiteral("Please Select Cook"));
        return;
    }
    if (c.categoryNameController().isEmpty()) {
        Notices::notice(QStringLiteral("Please Select Category"));
        return;
    }
    // The check above looks at the category's text, while the add needs the id of the picked
    // entry. With no entry picked, the id is an empty string.
    const QString categoryId =
        c.selectedCategory ? Fields::textOf(c.selectedCategory->value(QStringLiteral("id"))) : QString();
    // Only starts the add. submit() returns before it has finished, so nothing placed after this
    // line could count on its outcome.
    spawn(m_items->addItem(categoryId));
}

}  // namespace zestiva
