#include "views/pages/Item/item_form_pane.h"

#include "Language/otherlanguage.h"
#include "consts/color.h"
#include "consts/decoration.h"
#include "controllers/item_controller.h"
#include "controllers/package_controller.h"
#include "platform/store.h"
#include "platform/translator.h"
#include "utils/name_by_language.h"
#include "views/pages/Crop/crop_page.h"
#include "views/widget/global_text_field.h"
#include "views/widget/global_type_ahead.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zestiva {

namespace {

using Picker = GlobalTypeAheadField<QJsonObject>;

Picker *namePicker(TextController &text, const QString &label, const QString &prefix,
                   std::function<QCoro::Task<QList<QJsonObject>>()> fetch, std::function<void(const QJsonObject &)> chosen,
                   const QString &name, QWidget *parent) {
    Picker::Args a;
    a.controller = &text;
    a.labelText = label;
    a.readOnly = true;
    a.suggestionsCallback = [fetch, prefix](QString typed) -> QCoro::Task<QList<QJsonObject>> {
        const QList<QJsonObject> all = co_await fetch();
        QList<QJsonObject> out;
        for (const QJsonObject &o : all)
            if (nameByLanguage(o, prefix, QStringLiteral("N/A")).toLower().contains(typed.toLower()))
                out.append(o);
        co_return out;
    };
    a.itemBuilder = [prefix](const QJsonObject &o) {
        auto *l = new QLabel(nameByLanguage(o, prefix, QStringLiteral("N/A")));
        l->setContentsMargins(12, 8, 12, 8);
        return static_cast<QWidget *>(l);
    };
    a.displayText = [prefix](const QJsonObject &o) { return nameByLanguage(o, prefix, QStringLiteral("N/A")); };
    a.onSelected = std::move(chosen);
    auto *p = new Picker(a, parent);
    p->setObjectName(name);
    return p;
}

QWidget *field(TextController &text, const QString &hint, const QString &label, const QString &name, bool numbers = false,
               std::function<void()> cleared = {}) {
    TextFieldOptions o;
    if (numbers)
        o.inputType = QStringLiteral("number");
    o.onPressed = cleared ? cleared : [&text] { text.set(QString()); };
    auto *f = globalTextFormField(text, hint, label, o);
    f->setObjectName(name);
    return f;
}

QCheckBox *switchRow(Rx<bool> &on, const QString &name, std::function<QString()> label, std::function<void(bool)> set,
                     QWidget *parent) {
    auto *box = new QCheckBox(label(), parent);
    box->setObjectName(name);
    box->setChecked(on());
    QObject::connect(box, &QCheckBox::toggled, box, [set](bool v) { set(v); });
    QObject::connect(&on, &RxNotifier::changed, box, [box, &on, label] {
        box->setChecked(on());
        box->setText(label());
    });
    return box;
}

}  // namespace

void takePhoto(const std::shared_ptr<ItemController> &ctrl, const QString &file) {
    if (file.isEmpty())
        return;
    const QFileInfo info(file);
    // A missing or too large picture is refused by the controller with its notice.
    if (!info.isFile() || info.size() > ItemController::maxPhotoBytes) {
        ctrl->itemImagemobilewindows(file);
        return;
    }
    // The rest is cropped square first; the cropped file becomes this item's photo only.
    std::weak_ptr<ItemController> weak = ctrl;
    openCropPage(file, CropShape::square, [weak](const QString &cropped) {
        if (auto c = weak.lock(); c && !cropped.isEmpty()) {
            c->imagePath = cropped;
            c->isImageValid = true;
        }
    });
}

void choosePhoto(const std::shared_ptr<ItemController> &ctrl, QWidget *owner) {
    takePhoto(ctrl, QFileDialog::getOpenFileName(owner, trKey(QStringLiteral("Image")), QString(),
                                                 QStringLiteral("Images (*.png *.jpg *.jpeg *.webp *.bmp)")));
}

void buildItemFields(const std::shared_ptr<ItemController> &ctrl, QWidget *owner, QVBoxLayout *column) {
    const auto c = ctrl;
    const QString language = storage().readText(QStringLiteral("language"), QStringLiteral("Other"));
    const QString role = storage().readText(QStringLiteral("role"));

    column->addWidget(namePicker(c->categoryNameController, trKey(QStringLiteral("Menu Category")) + QStringLiteral(" *"),
                                 QStringLiteral("cat"), [] { return categoryPickerEntries(); },
                                 [c](const QJsonObject &o) { c->selectedCategory = o; }, QStringLiteral("categoryPicker"), owner));
    column->addWidget(field(c->nameEngController, QStringLiteral("Enter Item Name"), QStringLiteral("Item name *"), QStringLiteral("nameEng")));
    column->addWidget(field(c->nameHinController, QStringLiteral("आइटम का नाम दर्ज करें"), QStringLiteral("आइटम का नाम"), QStringLiteral("nameHin")));
    column->addWidget(field(c->nameOthController, Otherlanguage::getText(QStringLiteral("item_name_dialog"), language),
                            Otherlanguage::getText(QStringLiteral("item_name"), language), QStringLiteral("nameOth")));

    // The photo box: the chosen file or the stored picture's address, and its state.
    auto *photo = new QFrame(owner);
    photo->setObjectName(QStringLiteral("photoBox"));
    photo->setStyleSheet(QStringLiteral("#photoBox { background: #eeeeee; border-radius: 10px; }"));
    photo->setMinimumHeight(90);
    auto *photoRow = new QHBoxLayout(photo);
    auto *photoText = new QLabel(photo);
    photoText->setObjectName(QStringLiteral("photoText"));
    photoText->setWordWrap(true);
    photoText->setAlignment(Qt::AlignCenter);
    auto *choose = new QPushButton(trKey(QStringLiteral("Image")), photo);
    choose->setObjectName(QStringLiteral("choosePhoto"));
    auto *remove = new QPushButton(QStringLiteral("✕"), photo);
    remove->setObjectName(QStringLiteral("clearPhoto"));
    remove->setStyleSheet(QStringLiteral("background: red; color: white; border-radius: 10px; min-width: 20px;"));
    photoRow->addWidget(photoText, 1);
    photoRow->addWidget(choose);
    photoRow->addWidget(remove, 0, Qt::AlignTop);
    const auto showPhoto = [c, photoText] {
        const QString path = c->imagePath();
        if (c->isPickingFile())
            photoText->setText(QStringLiteral("…"));
        else if (!path.isEmpty())
            photoText->setText(QFileInfo(path).fileName());
        else
            photoText->setText(trKey(QStringLiteral("Image")) + QLatin1Char('\n') +
                               (c->isImageValid() ? trKey(QStringLiteral("(Valid under 1MB)"))
                                                  : trKey(QStringLiteral("Please select a valid image")) + QLatin1Char(' ') +
                                                        trKey(QStringLiteral("(Valid under 1MB)"))));
    };
    showPhoto();
    QObject::connect(&c->imagePath, &RxNotifier::changed, photoText, showPhoto);
    QObject::connect(&c->isImageValid, &RxNotifier::changed, photoText, showPhoto);
    QObject::connect(choose, &QPushButton::clicked, owner, [c, owner] { choosePhoto(c, owner); });
    QObject::connect(remove, &QPushButton::clicked, owner, [c] { c->imagePath = QString(); });
    column->addWidget(photo);

    auto *divider = new QLabel(trKey(QStringLiteral("Add Main Ingredients")), owner);
    boldTextStyle(14, color::TextGrey).applyTo(divider);
    column->addWidget(divider);
    column->addWidget(field(c->ingEngController, QStringLiteral("Enter Main Ingredient "), QStringLiteral("Main Ingredient"), QStringLiteral("ingEng")));
    column->addWidget(field(c->ingHinController, QStringLiteral("सामग्री का नाम दर्ज करें"), QStringLiteral("सामग्री का नाम"), QStringLiteral("ingHin")));
    column->addWidget(field(c->ingOthController, Otherlanguage::getText(QStringLiteral("ing_name_dialog"), language),
                            Otherlanguage::getText(QStringLiteral("ing_name"), language), QStringLiteral("ingOth")));

    if (role == QLatin1String("admin") || role == QLatin1String("staff")) {
        auto *costRow = new QHBoxLayout;
        costRow->addWidget(new QLabel(trKey(QStringLiteral("Default Dish/Other")) + QStringLiteral(" : "), owner));
        auto *group = new QButtonGroup(owner);
        const QStringList options{QStringLiteral("Dish"), QStringLiteral("Other")};
        for (int i = 0; i < options.size(); ++i) {
            auto *r = new QRadioButton(options.at(i), owner);
            r->setObjectName(QStringLiteral("costBy%1").arg(i));
            r->setChecked(c->costBy() == i);
            group->addButton(r, i);
            costRow->addWidget(r);
        }
        costRow->addStretch();
        QObject::connect(group, &QButtonGroup::idClicked, owner, [c](int id) { c->costBy = id; });
        QObject::connect(&c->costBy, &RxNotifier::changed, group, [group, c] {
            if (auto *b = group->button(c->costBy()))
                b->setChecked(true);
        });
        column->addLayout(costRow);
        column->addWidget(field(c->priceController, trKey(QStringLiteral("Price by dish")), trKey(QStringLiteral("Dish Price")),
                                QStringLiteral("priceField"), true, [c] { c->priceController = QStringLiteral("0"); }));
        column->addWidget(field(c->otherPriceController, trKey(QStringLiteral("Price by other")), trKey(QStringLiteral("Other Price")),
                                QStringLiteral("otherPriceField"), true, [c] { c->otherPriceController = QStringLiteral("0"); }));
    }

    column->addWidget(namePicker(c->cookNameController, trKey(QStringLiteral("Select Cook")) + QStringLiteral(" *"),
                                 QStringLiteral("name"), [c] { return c->getallcook(); },
                                 [c](const QJsonObject &o) { c->selectedCook = o; }, QStringLiteral("cookPicker"), owner));

    column->addWidget(switchRow(
        c->isWithMaterial, QStringLiteral("withMaterial"),
        [c] { return trKey(QStringLiteral("With Material ") + (c->isWithMaterial() ? QStringLiteral("Yes") : QStringLiteral("No"))); },
        [c](bool v) { c->setWithMaterial(v); }, owner));
    column->addWidget(switchRow(
        c->isDefaultAdd, QStringLiteral("defaultAdd"),
        [c] { return trKey(QStringLiteral("Default add in Menu ") + (c->isDefaultAdd() ? QStringLiteral("Enable") : QStringLiteral("Disable"))); },
        [c](bool v) { c->setDefaultAdd(v); }, owner));
    column->addWidget(switchRow(
        c->isItemEnabled, QStringLiteral("itemEnabled"),
        [c] {
            return trKey(QStringLiteral("Item is")) + QLatin1Char(' ') +
                   trKey(c->isItemEnabled() ? QStringLiteral("Enable") : QStringLiteral("Disable"));
        },
        [c](bool v) { c->setItemEnabled(v); }, owner));

    const auto audit = [owner, column](const QString &key, Rx<QString> &value) {
        auto *l = new QLabel(owner);
        const auto show = [l, key, &value] {
            l->setText(trKey(key) + QStringLiteral(" : ") + (value().isEmpty() ? QStringLiteral("N/A") : value()));
        };
        show();
        QObject::connect(&value, &RxNotifier::changed, l, show);
        l->setStyleSheet(QStringLiteral("color: grey;"));
        column->addWidget(l);
    };
    audit(QStringLiteral("Created at"), c->createdDate);
    audit(QStringLiteral("Created by"), c->createdBy);
    audit(QStringLiteral("Updated at"), c->updatedDate);
    audit(QStringLiteral("Updated by"), c->updatedBy);
}

}  // namespace zestiva
