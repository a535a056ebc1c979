/*
 * Shows the items of one grocery list by category, lets the user type quantities, and produces a
 * PDF in a chosen language. The controller holds the items, the search and the language; a change
 * of its grouping makes fillItems() rebuild the cards, and each keystroke in a quantity field goes
 * straight back to it. The PDF button opens the language dialog, whose OK runs makeSheet(). That
 * step differs by width: the wide page gets HTML and has it turned into a PDF, and the narrow one
 * gets a path and opens a viewer.
 */
#include "views/pages/GroceryList/ls_event_grocery.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "controllers/customer/grocery_list_controller.h"
#include "platform/async.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "services/request_support.h"
#include "views/widget/expand_tile.h"
#include "views/pages/screen_frame.h"
#include "views/themes/app_bar.h"
#include "views/widget/dialog_actions.h"
#include "views/widget/filled_button.h"
#include "views/widget/generate_pdf.h"
#include "views/widget/global_dialogs.h"
#include "views/widget/global_radio_button.h"
#include "views/widget/global_text_field.h"
#include "views/themes/global_viewpdf.h"
#include "views/widget/grid_reset.h"
#include "views/widget/plain_label.h"
#include "views/widget/text_input.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zestiva {

namespace {

// A choice's position in this list is what the controller stores as the selected language, so the
// order matters: picking हिंदी stores 1.
QStringList languageChoices() { return {QStringLiteral("English"), QStringLiteral("हिंदी"), Session::language()}; }

}  // namespace

// The caption is translated while the object name stays fixed, so the button can be found in any
// language. The event page uses it too, which gives both pages the same foot.
FilledButton *groceryFootButton(const QString &key, const QString &name, QWidget *parent) {
    auto *b = new FilledButton(trKey(key), color::Submit, parent);
    b->setObjectName(name);
    b->setLabelStyle(boldTextStyle(15, color::White));
    b->setMinimumButtonSize({135, 42});
    return b;
}

GroceryQuantityPage::GroceryQuantityPage(bool wide, QString listid, const QString &routeName, QWidget *parent)
    : Page(parent), m_wide(wide), m_listid(std::move(listid)) {
    setObjectName(routeName);
    m_ctrl = grocerylistcontroller();
}

void GroceryQuantityPage::build() {
    // The title is translated on the wide page and stays in English on the narrow one.
    const QString title = m_wide ? trKey(QStringLiteral("Grocery List")) : QStringLiteral("Grocery List");
    auto *pdf = symbolButton(glyph::pdf, color::Delete, 26, QStringLiteral("pdfButton"), QString(), this);
    connect(pdf, &QToolButton::clicked, this, &GroceryQuantityPage::openLanguageDialog);
    const auto [column, bar] = screenFrame(this, title);
    // Adding the button to the bar's layout moves it from the page to the bar, which then owns it.
    bar->layout()->addWidget(pdf);

    TextFieldOptions options;
    options.height = 50;
    // Typing does not touch the cards here. The controller searches, and the cards follow when its
    // grouping changes.
    options.onChanged = [ctrl = m_ctrl](const QString &text) { ctrl->searchItems(text); };
    options.onPressed = [ctrl = m_ctrl] { ctrl->clearSearch(); };
    auto *search =
        globalTextFormField(m_ctrl->itemSearch, trKey(QStringLiteral("Search here (અહીં શોધો)")), QString(), options);
    search->setObjectName(QStringLiteral("itemSearch"));
    auto *top = new QHBoxLayout;
    top->setContentsMargins(8, 0, 8, 0);
    top->addWidget(search);
    column->addLayout(top);

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("itemsArea"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    paintOnBackground(scroll);
    m_area = new QWidget;
    m_area->setObjectName(QStringLiteral("categoryCards"));
    m_grid = new QGridLayout(m_area);
    m_grid->setContentsMargins(8, 8, 8, 8);
    m_grid->setHorizontalSpacing(12);
    m_grid->setVerticalSpacing(12);
    // The grid must already be set on m_area at this point, as QScrollArea expects the layout
    // before setWidget().
    scroll->setWidget(m_area);
    column->addWidget(scroll, 1);

    auto *foot = new QHBoxLayout;
    auto *save = groceryFootButton(QStringLiteral("SAVE"), QStringLiteral("saveButton"), this);
    auto *reset = groceryFootButton(QStringLiteral("RESET"), QStringLiteral("resetButton"), this);
    if (m_wide) {
        foot->setContentsMargins(8, 10, 8, 10);
        foot->setSpacing(20);
        foot->addStretch();
        foot->addWidget(save);
        foot->addWidget(reset);
        foot->addStretch();
    } else {
        foot->setContentsMargins(8, 8, 8, 8);
        foot->setSpacing(10);
        // On the narrow page the two buttons share the width equally, which takes both the
        // expanding policy and the equal stretch below. On the wide page they stand in the middle
        // between two stretches.
        for (FilledButton *b : {save, reset})
            b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        foot->addWidget(save, 1);
        foot->addWidget(reset, 1);
    }
    column->addLayout(foot);
    // SAVE and RESET capture the controller and the list id by value and do not use the page.
    connect(save, &QAbstractButton::clicked, this,
            [ctrl = m_ctrl, listid = m_listid] { spawn(ctrl->savegroceryitem(listid)); });
    // RESET does not clear the fields itself. It asks the controller for the list's data again,
    // and the cards follow the grouping.
    connect(reset, &QAbstractButton::clicked, this,
            [ctrl = m_ctrl, listid = m_listid] { spawn(ctrl->getgrocerylistdata(listid)); });
    connect(&m_ctrl->groceryItemsByCategory, &RxNotifier::changed, m_area, [this] { fillItems(); });
    fillItems();
}

// Rebuilds every card from the controller's grouping. Quantities and their marks are read back
// from the controller's data and open cards from m_open, so a search does not depend on the old
// widgets.
void GroceryQuantityPage::fillItems() {
    resetGrid(m_grid);
    const GroceryGrouping &groups = m_ctrl->groceryItemsByCategory();
    if (groups.isEmpty()) {
        auto *none = new PlainLabel(trKey(QStringLiteral("No Data Found")), m_area);
        none->setObjectName(QStringLiteral("noData"));
        none->setAlignment(Qt::AlignCenter);
        mediumTextStyle(16, color::TextGrey).applyTo(none);
        m_grid->addWidget(none, 0, 0, 1, 2);
        m_grid->setRowStretch(0, 1);
        return;
    }
    const int columns = m_wide ? 2 : 1;
    int at = 0;
    for (const GroceryGroup &group : groups) {
        m_grid->addWidget(categoryCard(group), at / columns, at % columns, Qt::AlignTop);
        ++at;
    }
    // Rounds up to the first row below the cards: three cards in two columns give (3 + 1) / 2 = 2,
    // with rows 0 and 1 in use, and four cards give 5 / 2 = 2 as well. The spacer there leaves
    // room under the last card, and the stretch keeps the cards at the top.
    const int lastRow = (at + columns - 1) / columns;
    m_grid->addItem(new QSpacerItem(0, 70), lastRow, 0);
    m_grid->setRowStretch(lastRow, 1);
}

// The group must hold at least one item, because the category's names are read from the first one.
// A missing name is blank on the wide page and N/A on the narrow one.
QWidget *GroceryQuantityPage::categoryCard(const GroceryGroup &group) {
    const GroceryItemRef &first = group.items.first();
    const QString missing = m_wide ? QString() : QStringLiteral("N/A");
    auto *tile = new ExpandTile(shownName(first->cat_eng, first->cat_hin, first->cat_oth, missing), m_area);
    tile->setObjectName(QStringLiteral("categoryCard_") + group.key);
    tile->setStyleSheet(
        QStringLiteral("#categoryCard_%1 { background: white; border: 1px solid #E3E6EC; border-radius: 10px; }")
            .arg(group.key));
    for (const GroceryItemRef &item : group.items) {
        auto *line = new QWidget(tile->bodyWidget());
        auto *row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        auto *name = new PlainLabel(shownName(item->name_eng, item->name_hin, item->name_oth, missing), line);
        name->setObjectName(QStringLiteral("itemName_%1").arg(item->gitem_id));
        normalTextStyle(14, color::TextBlack).applyTo(name);
        row->addWidget(name, 1);
        auto *field = new QLineEdit(quantityText(item->gqty), line);
        selectStartingValueOnFocus(field);
        field->setObjectName(QStringLiteral("qty_%1").arg(item->gitem_id));
        field->setFixedWidth(60);
        field->setAlignment(Qt::AlignRight);
        // This is a hint for on-screen keyboards and does not stop other characters, so the text
        // still has to be judged as it is typed.
        field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        const auto mark = [field](bool bad) {
            field->setStyleSheet(bad ? QStringLiteral("QLineEdit { border: 1px solid %1; }").arg(color::Delete.name())
                                     : QString());
        };
        // Run at build time too, so a quantity the controller holds as bad is still marked after a
        // rebuild.
        mark(m_ctrl->hasBadQuantity(item.get()));
        connect(field, &QLineEdit::textEdited, this, [ctrl = m_ctrl, item, mark](const QString &text) {
            // The controller must take the text before it is asked about it, otherwise the mark
            // would follow the previous keystroke. The captured item is a shared reference and
            // stays valid as long as the field's connection.
            ctrl->setQuantityText(item, text);
            mark(ctrl->hasBadQuantity(item.get()));
        });
        row->addWidget(field);
        // The unit is shown on the narrow page alone.
        if (!m_wide) {
            row->addSpacing(10);
            auto *unit =
                new PlainLabel(shownName(item->unit_eng, item->unit_hin, item->unit_oth, QStringLiteral("N/A")), line);
            normalTextStyle(12, color::TextGrey).applyTo(unit);
            unit->setMinimumWidth(56);
            row->addWidget(unit);
        }
        tile->body()->addWidget(line);
    }
    const QString key = group.key;
    // Open cards are remembered by group key, so they open again when a search or a reload
    // rebuilds the grid.
    if (m_open.contains(key))
        tile->setExpanded(true);
    connect(tile, &ExpandTile::expandedChanged, this, [this, key](bool open) {
        if (open)
            m_open.insert(key);
        else
            m_open.remove(key);
    });
    return tile;
}

// Lets the user choose the language and starts the sheet on OK. The choice is stored as soon as a
// radio button is tapped, so Cancel closes the dialog without restoring the earlier one.
void GroceryQuantityPage::openLanguageDialog() {
    auto *frame = new DialogFrame(trKey(QStringLiteral("Choose Language")) + QStringLiteral("  :"), boldTextStyle(18),
                                  20, QString(), normalTextStyle(14), 20);
    frame->setObjectName(QStringLiteral("languageDialog"));
    const QStringList choices = languageChoices();
    const int chosen = m_ctrl->selectedLanguage();
    // The stored index is checked against the list before use. A value outside it, such as -1 or 3
    // with three choices, leaves every button unselected.
    auto *radios = new GlobalRadioButton(
        choices, chosen >= 0 && chosen < choices.size() ? std::optional<QString>(choices[chosen]) : std::nullopt,
        [ctrl = m_ctrl, choices](const QString &text) { ctrl->selectedLanguage = int(choices.indexOf(text)); },
        color::white, frame);
    radios->setObjectName(QStringLiteral("languageChoices"));
    if (auto *column = qobject_cast<QVBoxLayout *>(frame->layout()))
        column->insertWidget(column->count() - 1, radios);
    else
        frame->layout()->addWidget(radios);
    FilledButton *cancel = dialogCancelButton(QStringLiteral("languageCancel"));
    FilledButton *ok = dialogOkButton(QStringLiteral("languageOk"));
    frame->addButton(cancel);
    frame->addButton(ok);
    connect(cancel, &QAbstractButton::clicked, frame, [frame] { Navigator::instance().remove(frame); });
    QPointer<GroceryQuantityPage> self(this);
    connect(ok, &QAbstractButton::clicked, frame, [frame, self] {
        // The dialog is removed before the sheet is started, and the page is checked because it
        // may have gone while the dialog was open.
        Navigator::instance().remove(frame);
        if (self)
            spawn(self->makeSheet());
    });
    presentDialog(frame);
}

// The page can close during the wait, so the controller, language and list id are copied first and
// nothing after a co_await reads a member.
QCoro::Task<> GroceryQuantityPage::makeSheet() {
    QPointer<GroceryQuantityPage> self(this);
    auto ctrl = m_ctrl;
    const int language = ctrl->selectedLanguage();
    const QString listid = m_listid;
    if (m_wide) {
        QString html;
        {
            // The inner block ends the busy scope as soon as the HTML has arrived, before a
            // failure notice or the PDF step.
            LoaderScope busy;
            html = co_await ctrl->groceryPdfhtmlcurrentwindows(language);
        }
        if (html.isEmpty()) {
            Notices::failure(QStringLiteral("Failed to generate PDF try again"));
            co_return;
        }
        generatePdfFromHtml(self, html, QStringLiteral("Grocery.pdf"));
        co_return;
    }
    // On the narrow page the controller returns a path instead of HTML. An empty one counts as
    // failure, and then no viewer is opened.
    QString path;
    {
        LoaderScope busy;
        path = co_await ctrl->groceryPdfhtml(language, listid, self.data());
    }
    if (path.isEmpty()) {
        Notices::failure(QStringLiteral("Failed to generate PDF try again"));
        co_return;
    }
    Navigator::instance().push(new Globalviewpdf(path, QStringLiteral("Grocery List")));
}

}  // namespace zestiva
