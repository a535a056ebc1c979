/*
 * Shows the menu categories as a strip of cards, the chosen category's items in a list on the left
 * and the item form on the right. The data, the chosen category and the add or update mode live in
 * ItemController; its change signals drive the redraws, and user actions change the controller
 * instead of the widgets. Choosing a card changes the selected id, which marks the card and
 * refills the list. The list is first worked out as plain lines, sorted by name, and the row
 * widgets are built from them on demand. The page itself remembers which item is being edited.
 */
#include "views/pages/Item/ls_items.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "controllers/customer/customer_controller.h"
#include "controllers/masters/item_controller.h"
#include "controllers/network_status_controller.h"
#include "controllers/route_names.h"
#include "controllers/translation_controller.h"
#include "base/json_reader.h"
#include "platform/async.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "services/api_service.h"
#include "services/request_support.h"
#include "views/widget/focus_ring.h"
#include "views/widget/remote_picture.h"
#include "base/http_types.h"
#include "utils/name_by_language.h"
#include "views/widget/card_column.h"
#include "views/widget/expand_tile.h"
#include "views/pages/Item/item_form_pane.h"
#include "views/pages/Item/itemrecipe.h"
#include "views/pages/screen_frame.h"
#include "views/themes/app_bar.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_dialogs.h"
#include "views/widget/global_nodata.h"
#include "views/widget/material_icon.h"
#include "views/widget/pill_label.h"
#include "views/widget/rounded_card.h"
#include "views/widget/plain_label.h"
#include "views/widget/elided_label.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace zestiva {

namespace {

constexpr char16_t kVisible = 0xe8f4;  // visibility
constexpr char16_t kHidden = 0xe8f5;  // visibility_off

// The content becomes a child of the scroll area through setWidget and is deleted with it.
QScrollArea *scrolling(QWidget *content, QWidget *parent) {
    auto *scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    paintOnBackground(scroll);
    return scroll;
}

// `text` laid out in `width` on at most `lines` lines, the last cut with an ellipsis.
QStringList wrapped(const QString &text, const QFont &font, qreal width, int lines) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    QStringList out;
    // Counts how many characters of the text the lines so far have used up, including the spaces
    // that trimmed() takes off the copies. Comparing it with the text's length shows whether
    // something was left out.
    int consumed = 0;
    while (out.size() < lines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width has to be set before the line's length is read, since it decides how much text
        // fits on the line.
        line.setLineWidth(width);
        out << text.mid(line.textStart(), line.textLength()).trimmed();
        consumed = line.textStart() + line.textLength();
    }
    layout.endLayout();
    // When text is left over, the last line is joined with the whole rest and cut to the width.
    // With two lines for "NORTH INDIAN SPECIAL THALI" broken after INDIAN and SPECIAL, 21 of 26
    // characters are used, so the last line becomes "SPECIAL THALI" cut with an ellipsis. The
    // space is put back because trimmed() took it away.
    if (consumed < text.size() && !out.isEmpty())
        out.last() = QFontMetrics(font).elidedText(out.last() + QStringLiteral(" ") + text.mid(consumed),
                                                   Qt::ElideRight, int(width));
    return out;
}

// One menu category of the strip: its picture (or the placeholder) under a dark veil, its
// name in capitals and a badge with the number of its items; the chosen one has a dark border.
class CategoryCard : public QPushButton {
public:
    // The name goes to the button in capitals, where paintEvent reads it back as text(), while the
    // tooltip gets it as written and in full, for names the card has to cut.
    CategoryCard(const QString &name, int count, bool chosen, QWidget *parent = nullptr)
        : QPushButton(name.toUpper(), parent), m_count(count), m_chosen(chosen) {
        setFixedSize(180, 110);
        setCursor(Qt::PointingHandCursor);
        // The card paints itself without calling the base class, so the style draws no focus mark
        // for it and the ring has to be added.
        showFocusRing(this, 10);
        setCheckable(true);
        setChecked(chosen);
        setToolTip(plainToolTip(name));
    }
    void setPicture(const QPixmap &picture) {
        m_picture = picture;
        update();
    }
    bool hasPicture() const { return !m_picture.isNull(); }
    // Sets the checked state as well as the painted one. A click on a checkable button flips its
    // checked state by itself, so this call is also what brings the two back together.
    void setChosen(bool chosen) {
        m_chosen = chosen;
        setChecked(chosen);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Moved in by one pixel on each side, because the border's pen is two wide and half of it
        // falls outside the path. A card of 180 by 110 has a box of 178 by 108.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        QPainterPath clip;
        clip.addRoundedRect(box, 10, 10);
        // The rounded clip applies to the picture and the veils; restore() lifts it before the
        // name, the badge and the border are drawn.
        p.save();
        p.setClipPath(clip);
        if (!m_picture.isNull()) {
            // The picture is enlarged or reduced until it covers the card and is then centred, so
            // what sticks out is cut evenly. A square picture becomes 180 by 180 and is drawn from
            // y = (110 - 180) / 2 = -35, losing 35 pixels at the top and at the bottom.
            const QPixmap fill = m_picture.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            p.drawPixmap(QPointF((width() - fill.width()) / 2.0, (height() - fill.height()) / 2.0), fill);
        } else {
            p.fillRect(box, QColor(0xB8, 0xBD, 0xC6));
            // The placeholder picture: a framed hill and sun.
            const QRectF frame(box.center().x() - 22, box.top() + 12, 44, 32);
            p.setPen(QPen(QColor(255, 255, 255, 220), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(frame, 4, 4);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 220));
            p.drawEllipse(QPointF(frame.right() - 12, frame.top() + 10), 4, 4);
            p.drawPolygon(QPolygonF{QPointF(frame.left() + 4, frame.bottom() - 4),
                                    QPointF(frame.left() + 18, frame.top() + 14),
                                    QPointF(frame.left() + 30, frame.bottom() - 4)});
            // The placeholder gets a veil of its own in addition to the common one below. A
            // picture keeps 60 percent of its brightness, the placeholder about 0.5 times 0.6, or
            // 30 percent, so its light shapes do not compete with the white name.
            p.fillRect(box, QColor(0, 0, 0, 128));
        }
        p.fillRect(box, QColor(0, 0, 0, 102));
        p.restore();

        QFont font = this->font();
        font.setBold(true);
        font.setPixelSize(15);
        p.setFont(font);
        p.setPen(Qt::white);
        const QStringList lines = wrapped(text(), font, box.width() - 24, 2);
        const int lineHeight = QFontMetrics(font).height();
        // Centres the block of lines as a whole: with a line height of 20, one line starts 10
        // above the middle and two lines start 20 above it.
        qreal y = box.center().y() - lines.size() * lineHeight / 2.0;
        for (const QString &line : lines) {
            p.drawText(QRectF(box.left() + 12, y, box.width() - 24, lineHeight), Qt::AlignCenter, line);
            y += lineHeight;
        }

        const QString count = QString::number(m_count);
        QFont small = font;
        small.setPixelSize(11);
        // At least as wide as it is high, so a short number gives a circle. A number 7 wide would
        // need 17 and gets 20; one 24 wide gets 34 and the badge becomes a pill.
        const int badge = std::max(20, QFontMetrics(small).horizontalAdvance(count) + 10);
        const QRectF badgeBox(box.right() - badge - 6, box.top() + 6, badge, 20);
        p.setPen(Qt::NoPen);
        p.setBrush(color::Delete);
        p.drawRoundedRect(badgeBox, 10, 10);
        p.setFont(small);
        p.setPen(Qt::white);
        p.drawText(badgeBox, Qt::AlignCenter, count);

        // Drawn last so that neither the picture nor the veil covers it.
        if (m_chosen) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(0x21, 0x21, 0x21), 2));
            p.drawRoundedRect(box, 10, 10);
        }
    }

private:
    // Set once in the constructor; a different number of items shows up when fillCategories builds
    // new cards.
    int m_count;
    // The flag the border is painted from; paintEvent does not look at isChecked().
    bool m_chosen;
    QPixmap m_picture;
};

// Must be called after setWidget: without a content widget there is nothing to change, and
// setWidget turns on the content's own background fill. That fill is turned off again here so that
// the white of the viewport shows through.
void whiteBehind(QScrollArea *scroll) {
    QPalette pal = scroll->viewport()->palette();
    pal.setColor(QPalette::Window, color::White);
    scroll->viewport()->setPalette(pal);
    scroll->viewport()->setAutoFillBackground(true);
    scroll->widget()->setAutoFillBackground(false);
}

// An eliding label, so that a long translation is cut in a narrow column and does not push the
// columns apart.
QLabel *headerText(const QString &key, Qt::Alignment align, QWidget *parent) {
    auto *l = new ElidedLabel(trKey(key), parent);
    boldTextStyle(14, color::TextGrey).applyTo(l);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

// Empties a layout whose entries are widgets and stretches. Widgets inside a nested layout would
// not be reached, which is why the rows here are single widgets with a layout of their own.
void clearLayout(QLayout *layout) {
    while (QLayoutItem *item = layout->takeAt(0)) {
        // Removed later: the press that asked for the refill may come from one of these rows.
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

}  // namespace

LsItems::LsItems(QWidget *parent) : Page(parent) {
    setObjectName(QStringLiteral("LsItems"));
    m_ctrl = Registry::put<ItemController>();
    Registry::put<CustomerController>();
    Registry::put<TranslationController>();
    // After a write of this page whose outcome stays unknown its categories and items load again.
    WriteOutcome::instance().addListReload(this, [ctrl = m_ctrl] { ctrl->onRefresh(); });
}

// Answers a request to go back by opening the dashboard itself, and returns false because the step
// has been taken care of.
bool LsItems::canGoBack() {
    Navigator::instance().pushNamed(route::dashboard);
    return false;
}

// Creates the strip, the two panes and the connections, then fills them once by hand, since the
// signals report later changes only. The item pane holds two views in the same place, a plain
// scroll area for messages and a CardColumn for rows; fillItems shows one and hides the other.
void LsItems::build() {
    auto network = Registry::put<NetworkStatusController>();
    const auto [column, bar] = screenFrame(this, trKey(QStringLiteral("ITEM MASTER")));
    installDrawer(this, bar);

    auto *stripBox = new QWidget;
    stripBox->setObjectName(QStringLiteral("categoryStrip"));
    m_strip = new QHBoxLayout(stripBox);
    m_strip->setContentsMargins(8, 4, 8, 4);
    m_strip->setSpacing(10);
    auto *stripScroll = scrolling(stripBox, this);
    stripScroll->setObjectName(QStringLiteral("categoryStripScroll"));
    stripScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    stripScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The cards are 110 high and the strip's margins add 8, so 130 leaves 12 to spare. The
    // horizontal bar is switched on permanently and takes its height from the area, so that is
    // added on top.
    stripScroll->setFixedHeight(130 + stripScroll->horizontalScrollBar()->sizeHint().height());
    column->addWidget(stripScroll);
    m_stripScroll = stripScroll;
    m_cards.clear();

    auto *halves = new QHBoxLayout;
    halves->setContentsMargins(8, 4, 8, 8);
    halves->setSpacing(12);
    // White cards painted, not styled: a style sheet here would make the form's fields paint
    // over their own labels.
    auto *left = new RoundedCard(12, color::White, this);
    left->setObjectName(QStringLiteral("itemsPane"));
    auto *leftColumn = new QVBoxLayout(left);
    auto *titleRow = new QHBoxLayout;
    m_itemsTitle = new ElidedLabel(left);
    m_itemsTitle->setObjectName(QStringLiteral("itemsTitle"));
    boldTextStyle(20, color::TextBlack).applyTo(m_itemsTitle);
    titleRow->addWidget(m_itemsTitle, 1);
    auto *refresh = symbolButton(mi::refresh, color::TextGrey, 22, QStringLiteral("refreshItems"),
                                 trKey(QStringLiteral("Refresh")), left);
    titleRow->addWidget(refresh);
    leftColumn->addLayout(titleRow);
    auto *header = new QHBoxLayout;
    // The stretch factors 4, 1 and 2 are repeated in itemRow; both places have to change together
    // or the headings no longer stand over their columns.
    header->addWidget(headerText(QStringLiteral("Item Name"), Qt::AlignLeft, left), 4);
    header->addWidget(headerText(QStringLiteral("Status"), Qt::AlignLeft, left), 1);
    header->addWidget(headerText(QStringLiteral("Actions"), Qt::AlignRight, left), 2);
    leftColumn->addLayout(header);
    auto *rule = new QFrame(left);
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(QStringLiteral("color: #E3E6EC;"));
    leftColumn->addWidget(rule);
    auto *itemsBox = new QWidget;
    itemsBox->setObjectName(QStringLiteral("itemRows"));
    m_items = new QVBoxLayout(itemsBox);
    m_items->setContentsMargins(0, 0, 0, 0);
    m_items->setSpacing(2);
    // Holds what is shown in place of rows: the failed load, the hint to choose a category or the
    // no-data picture.
    m_itemsScroll = new QScrollArea(left);
    m_itemsScroll->setWidgetResizable(true);
    m_itemsScroll->setFrameShape(QFrame::NoFrame);
    m_itemsScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_itemsScroll->setWidget(itemsBox);
    whiteBehind(m_itemsScroll);
    leftColumn->addWidget(m_itemsScroll, 1);
    // The rows themselves: only those in view are built.
    m_itemColumn = new CardColumn(left);
    m_itemColumn->setObjectName(QStringLiteral("itemColumn"));
    m_itemColumn->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_itemColumn->setSpacing(2);
    QPalette white = m_itemColumn->viewport()->palette();
    white.setColor(QPalette::Window, color::White);
    white.setColor(QPalette::Base, color::White);
    m_itemColumn->viewport()->setPalette(white);
    m_itemColumn->viewport()->setAutoFillBackground(true);
    // The column asks for a row by its position in m_lines, at a time of its own choosing. Each
    // change to m_lines therefore has to be followed by a reset with the new count, which showRows
    // in fillItems does.
    m_itemColumn->setBuilder([this](int row) { return itemRow(row); });
    m_itemColumn->hide();
    leftColumn->addWidget(m_itemColumn, 1);
    halves->addWidget(left, 1);

    auto *right = new RoundedCard(12, color::White, this);
    right->setObjectName(QStringLiteral("formPane"));
    auto *rightColumn = new QVBoxLayout(right);
    auto *head = new QHBoxLayout;
    m_formTitle = new ElidedLabel(right);
    m_formTitle->setObjectName(QStringLiteral("formTitle"));
    boldTextStyle(20, color::TextBlack).applyTo(m_formTitle);
    head->addWidget(m_formTitle, 1);
    m_recipe =
        symbolButton(mi::receipt, color::TextGrey, 24, QStringLiteral("recipeButton"), QStringLiteral("Recipe"), right);
    head->addWidget(m_recipe);
    auto *plus = symbolButton(mi::add, color::White, 22, QStringLiteral("addModeButton"),
                              trKey(QStringLiteral("Add Item")), right);
    // A radius of 17 on a button of 34 by 34 gives a circle.
    plus->setStyleSheet(QStringLiteral("QToolButton { background: %1; border-radius: 17px; }").arg(color::Blue.name()));
    plus->setFixedSize(34, 34);
    head->addWidget(plus);
    rightColumn->addLayout(head);
    auto *formBox = new QWidget;
    formBox->setObjectName(QStringLiteral("formFields"));
    auto *fields = new QVBoxLayout(formBox);
    // The fields are added to the column first, so SUBMIT ends up beneath them, and the stretch
    // after it keeps the form at the top of a tall pane.
    buildItemFields(m_ctrl, formBox, fields, ItemFormKind::masterPane);
    auto *submitButton = new FilledButton(trKey(QStringLiteral("SUBMIT")), color::Submit, formBox);
    submitButton->setObjectName(QStringLiteral("submitButton"));
    submitButton->setLabelStyle(boldTextStyle(15, color::White));
    submitButton->setMinimumButtonSize({135, 42});
    fields->addWidget(submitButton, 0, Qt::AlignHCenter);
    fields->addStretch();
    auto *formScroll = new QScrollArea(right);
    formScroll->setWidgetResizable(true);
    formScroll->setFrameShape(QFrame::NoFrame);
    formScroll->setWidget(formBox);
    whiteBehind(formScroll);
    rightColumn->addWidget(formScroll, 1);
    halves->addWidget(right, 1);
    column->addLayout(halves, 1);

    connect(plus, &QToolButton::clicked, this, [this] { startAdd(); });
    connect(submitButton, &QAbstractButton::clicked, this, [this] { submit(); });
    m_submitButton = submitButton;
    connect(refresh, &QToolButton::clicked, this, [this] { m_ctrl->onRefresh(); });
    connect(m_recipe, &QToolButton::clicked, this,
            [this] { openRecipe(m_currentItemId, QString(), QString(), QString()); });
    // New data builds the strip again; a new choice only marks its card.
    connect(&m_ctrl->categoriesWithItems, &RxNotifier::changed, this, [this] {
        fillCategories();
        fillItems();
    });
    // The cards stay as they are here, which spares the strip a rebuild and keeps its pictures,
    // focus and position.
    connect(&m_ctrl->selectedCategoryId, &RxNotifier::changed, this, [this] {
        markChosenCard();
        fillItems();
    });
    // fillItems shows an empty list while the connection is down, so it has to run again when the
    // connection comes back.
    connect(&network->isConnected, &RxNotifier::changed, this, [this] { fillItems(); });
    connect(&m_ctrl->categoriesLoad, &RxNotifier::changed, this, [this] { fillItems(); });
    connect(&m_ctrl->isAddItem, &RxNotifier::changed, this, [this] { showMode(); });
    fillCategories();
    fillItems();
    showMode();
}

// Brings the form's title and the recipe button in line with the mode and the item being edited.
// m_currentItemId sends no signal, so code that changes it has to call this itself.
void LsItems::showMode() {
    m_formTitle->setText(trKey(m_ctrl->isAddItem() ? QStringLiteral("Add Item") : QStringLiteral("Update Item")));
    // The recipe belongs to an item: nothing to open before one is, and in add mode the form
    // shows a new item, not the one last edited.
    m_recipe->setEnabled(!m_ctrl->isAddItem() && !m_currentItemId.isEmpty());
}

// Asks for each address once and gives the picture to every card that shows it. The address stays
// in m_asked whatever the outcome, so a rebuilt strip does not start a second download, and two
// categories with the same photo share one.
void LsItems::fetchPicture(const QString &address) {
    if (m_asked.contains(address))
        return;
    m_asked.insert(address);
    downloadPixmap(QUrl(address), this, [this, address](const QPixmap &picture) {
        if (picture.isNull())
            return;  // the card keeps its placeholder
        // Kept by address, so that cards built later get the picture at once without a request.
        m_pictures.insert(address, picture);
        // Cards are looked up by their picture property when the download ends, because the strip
        // may have been rebuilt since it began. The cast relies on the property being set on
        // CategoryCards only; no other button may be given one with this name.
        for (auto *card : findChildren<QPushButton *>())
            if (card->property("picture").toString() == address)
                static_cast<CategoryCard *>(card)->setPicture(picture);
    });
}

// Rebuilds the strip from the controller's data in a fixed order: note the scroll position and the
// focused card, move the focus away, replace the cards, then give focus and position back.
void LsItems::fillCategories() {
    // The strip keeps its place. A focused card that goes would hand the focus on to the next
    // card and the next, each scrolled into view: the strip holds it meanwhile.
    const int scrolled = m_stripScroll->horizontalScrollBar()->value();
    QString focusedId;
    for (auto it = m_cards.cbegin(); it != m_cards.cend(); ++it)
        if (it.value() && it.value()->hasFocus())
            focusedId = it.key();
    if (!focusedId.isEmpty())
        m_stripScroll->setFocus(Qt::OtherFocusReason);
    clearLayout(m_strip);
    m_cards.clear();
    for (const QJsonObject &c : m_ctrl->categoriesWithItems()) {
        const QString id = json::textForm(c, "id");
        auto *card = new CategoryCard(nameByLanguage(c, QStringLiteral("cat"), QStringLiteral("N/A")),
                                      int(c.value(QStringLiteral("items")).toArray().size()),
                                      id == m_ctrl->selectedCategoryId());
        card->setObjectName(QStringLiteral("category_") + id);
        const QString photo = json::textForm(c, "cat_photo");
        if (!photo.isEmpty()) {
            const QString address = ApiService::imagebaseurl + photo;
            // Tells fetchPicture's answer which cards wait for this address, so it has to be set
            // even though the address is known here.
            card->setProperty("picture", address);
            if (m_pictures.contains(address))
                card->setPicture(m_pictures.value(address));
            else
                fetchPicture(address);
        }
        // The form is cleared before the new id is set, as setting it refills the item list at
        // once through the change signal. The explicit marking afterwards covers a press on the
        // card already chosen, where the id stays the same but the button has flipped its own
        // checked state.
        connect(card, &QPushButton::clicked, this, [this, id] {
            // A card empties the form; the mode and the item last opened stay.
            m_ctrl->clear();
            m_ctrl->selectedCategoryId = id;
            markChosenCard();  // a press on the chosen card leaves it chosen
        });
        m_strip->addWidget(card);
        m_cards.insert(id, card);
    }
    m_strip->addStretch();
    // Gives null when the category that had the focus is no longer in the data; the focus then
    // stays on the strip.
    if (QPushButton *card = m_cards.value(focusedId))
        card->setFocus(Qt::OtherFocusReason);
    // Back to the place the strip had once its new width is known.
    QTimer::singleShot(0, m_stripScroll, [strip = QPointer<QScrollArea>(m_stripScroll), scrolled] {
        if (strip)
            strip->horizontalScrollBar()->setValue(scrolled);
    });
}

// Brings all cards in line with the controller's id, so the former choice loses its border in the
// same pass. An id without a card leaves every card unmarked and the strip where it is.
void LsItems::markChosenCard() {
    const QString chosen = m_ctrl->selectedCategoryId();
    for (auto it = m_cards.cbegin(); it != m_cards.cend(); ++it)
        if (it.value())
            static_cast<CategoryCard *>(it.value().data())->setChosen(it.key() == chosen);
    // The chosen card in view; the strip moves only when part of it is hidden.
    if (QPushButton *card = m_cards.value(chosen))
        m_stripScroll->ensureWidgetVisible(card, 0, 0);
}

// Works out what the left pane shows. The cases are tested in order of weight: no connection,
// failed load, no category chosen, no items, and only then the rows. m_lines is emptied at the
// start, so each early return leaves the column with no rows to build.
void LsItems::fillItems() {
    clearLayout(m_items);
    m_lines.clear();
    QJsonObject category;
    // The category's position in the controller's list, which the status switch of a row needs
    // later; -1 means that no category has the chosen id.
    int categoryIndex = -1;
    const auto all = m_ctrl->categoriesWithItems();
    for (int i = 0; i < all.size() && categoryIndex < 0; ++i)
        if (json::textForm(all.at(i), "id") == m_ctrl->selectedCategoryId()) {
            category = all.at(i);
            categoryIndex = i;
        }
    // Set before the cases below, so the title is right for messages too. An id that is missing
    // from the data counts as no category here, and its item list comes out empty further down.
    m_itemsTitle->setText(categoryIndex < 0 ? trKey(QStringLiteral("No Category Selected"))
                                            : nameByLanguage(category, QStringLiteral("cat"), QStringLiteral("N/A")));
    // Resets the column to the present size of m_lines, so the lines have to be complete before
    // this is called with true.
    const auto showRows = [this](bool rows) {
        m_itemColumn->reset(int(m_lines.size()));
        m_itemColumn->setVisible(rows);
        m_itemsScroll->setVisible(!rows);
    };
    // Off line the list shows nothing.
    if (!Registry::put<NetworkStatusController>()->isConnected())
        return showRows(false);
    // A failed load says why where the items stand, with the way to load them again.
    if (m_ctrl->categoriesLoad.hasFailed()) {
        auto *failed = new ListLoadFailed(
            m_ctrl->categoriesLoad.failureText(), [ctrl = m_ctrl] { ctrl->onRefresh(); }, color::White);
        m_items->addWidget(failed, 1);
        return showRows(false);
    }
    if (m_ctrl->selectedCategoryId().isEmpty()) {
        auto *hint = new PlainLabel(trKey(QStringLiteral("Please select a category")));
        hint->setObjectName(QStringLiteral("selectCategoryHint"));
        hint->setAlignment(Qt::AlignCenter);
        mediumTextStyle(16, color::TextGrey).applyTo(hint);
        m_items->addWidget(hint, 1);
        return showRows(false);
    }
    const QJsonArray items = category.value(QStringLiteral("items")).toArray();
    if (items.isEmpty()) {
        auto *empty = new GlobalNodata(color::White);
        empty->setObjectName(QStringLiteral("noItems"));
        m_items->addWidget(empty, 1);
        return showRows(false);
    }
    // Sorted by the shown name, lower-cased; the service's positions go with each row.
    const QString nameKey = Session::shownNameKey(QStringLiteral("name"));
    const QString missing = QStringLiteral("N/A");
    QList<std::pair<QString, int>> order;
    order.reserve(items.size());
    // Each sort key is made once per item and paired with the item's place in the service's list;
    // making it inside the comparison would repeat the work many times.
    for (int i = 0; i < items.size(); ++i)
        order.append({Session::nameIn(items.at(i).toObject(), nameKey, missing).toLower(), i});
    // A stable sort keeps items of the same name in the service's order. Tea, coffee and Tea at
    // places 0, 1 and 2 come out as 1, 0, 2.
    std::stable_sort(order.begin(), order.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    m_lines.reserve(order.size());
    for (const auto &[name, i] : order)
        m_lines.append({items.at(i).toObject(), i, categoryIndex});
    showRows(true);
}

// Builds the widget for one line on request. A position outside the list gives null. The handlers
// below take copies of what they need from the line, because m_lines is emptied at each refill and
// a reference into it would not last.
QWidget *LsItems::itemRow(int shown) {
    if (shown < 0 || shown >= m_lines.size())
        return nullptr;
    const ItemLine &at = m_lines.at(shown);
    const QJsonObject &item = at.item;
    const int i = at.index;
    const int categoryIndex = at.categoryIndex;
    const Role role = Session::role();
    const bool mayDelete = role == Role::admin || role == Role::staff;
    const QString id = json::textForm(item, "id"), categoryId = json::textForm(item, "category");
    // Despite its name, isdisable holds 1 for an enabled item. That value gives the Enable text
    // and the open eye, and the switch then sends 0; anything else, a missing value included,
    // counts as disabled and the switch sends 1.
    const bool enabled = json::textForm(item, "isdisable") == QLatin1String("1");
    auto *line = new QWidget;
    line->setObjectName(QStringLiteral("itemRow_") + id);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(4, 2, 4, 2);
    auto *nameBox = new QWidget(line);
    auto *nameRow = new QHBoxLayout(nameBox);
    nameRow->setContentsMargins(0, 0, 0, 0);
    // A grey disc with the row's number, painted (a style sheet per row would cost each row a
    // style of its own).
    auto *number = new PillLabel(QString::number(shown + 1), argb(0xFFE0E0E0), 13, QMargins(), nameBox);
    number->setObjectName(QStringLiteral("itemNumber"));
    number->setFixedSize(26, 26);
    normalTextStyle(12, argb(0xFF333333)).applyTo(number);
    nameRow->addWidget(number);
    auto *name = new PlainLabel(nameByLanguage(item, QStringLiteral("name"), QStringLiteral("N/A")), nameBox);
    name->setObjectName(QStringLiteral("itemName"));
    name->setWordWrap(true);
    mediumTextStyle(14, color::TextBlack).applyTo(name);
    nameRow->addWidget(name, 1);
    row->addWidget(nameBox, 4);
    auto *status = new PlainLabel(trKey(enabled ? QStringLiteral("Enable") : QStringLiteral("Disable")), line);
    status->setObjectName(QStringLiteral("itemStatus"));
    mediumTextStyle(13, enabled ? color::Edit : color::Delete).applyTo(status);
    row->addWidget(status, 1);
    auto *actions = new QWidget(line);
    auto *actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->setSpacing(0);
    // Pushes the buttons to the right edge, under the right-aligned heading, also in rows that
    // have no delete button.
    actionRow->addStretch();
    auto *toggle = symbolButton(enabled ? kVisible : kHidden, enabled ? color::Edit : color::Delete, 20,
                                QStringLiteral("itemSwitch_") + id, trKey(QStringLiteral("Enable/Disable")), actions);
    auto *edit = symbolButton(glyph::edit, color::Blue, 20, QStringLiteral("editItem_") + id,
                              trKey(QStringLiteral("Edit Item")), actions);
    actionRow->addWidget(toggle);
    actionRow->addWidget(edit);
    // Admin and staff get the delete button; for other roles it is not created at all.
    if (mayDelete) {
        auto *remove = symbolButton(glyph::remove, color::Delete, 20, QStringLiteral("deleteItem_") + id,
                                    trKey(QStringLiteral("Delete Item")), actions);
        actionRow->addWidget(remove);
        connect(remove, &QToolButton::clicked, this, [this, id] {
            confirmDialog([c = m_ctrl, id] { spawn(c->deleteItem(id)); },
                          trKey(QStringLiteral("Are you sure for delete this item?")));
        });
    }
    auto *recipe = symbolButton(mi::receipt, color::TextGrey, 20, QStringLiteral("recipeItem_") + id,
                                QStringLiteral("Recipe"), actions);
    actionRow->addWidget(recipe);
    row->addWidget(actions, 2);
    // Passes the positions in the controller's lists, not the shown row. With the sorted order 1,
    // 0, 2 the first row sends 1; the shown position would switch another item.
    connect(toggle, &QToolButton::clicked, this, [this, enabled, categoryIndex, i, id] {
        spawn(m_ctrl->updateitemstatus(enabled ? 0 : 1, categoryIndex, i, id));
    });
    connect(edit, &QToolButton::clicked, this, [this, id, categoryId] { spawn(editItem(id, categoryId)); });
    // Sends the names in all three forms, because the recipe page chooses among them by the
    // language in use.
    connect(recipe, &QToolButton::clicked, this, [this, id, item] {
        openRecipe(id, json::textForm(item, "name_eng"), json::textForm(item, "name_oth"),
                   json::textForm(item, "name_hin"));
    });
    return line;
}

// Turns the form to a new item. m_currentItemId keeps its value, which does no more than sit
// unused in this mode: the recipe button is off and the add request takes no id.
void LsItems::startAdd() {
    m_ctrl->itemRecord.reset();
    m_ctrl->clear();
    m_ctrl->isAddItem = true;
    // Needed when the form was in add mode already and the assignment above changes nothing.
    showMode();
}

// Loads an item into the form and then switches to update mode. Until the load has succeeded, the
// title, the mode and m_currentItemId stay those of the former state. The page may be closed
// during the wait, so the controller is held in a local and the page is tested through a QPointer
// before any member is used.
QCoro::Task<> LsItems::editItem(QString itemId, QString categoryId) {
    QPointer<LsItems> self(this);
    auto ctrl = m_ctrl;
    // The form switches to the item only once it has loaded.
    const bool loaded = co_await ctrl->getsingleitem(itemId, categoryId);
    if (!self)
        co_return;
    if (!loaded)
        co_return;  // the load said why; SUBMIT sends nothing until a load succeeds
    // Set before the mode, because the change of isAddItem runs showMode, which reads this id to
    // switch the recipe button. The call below covers going from one edited item to another, where
    // the mode stays the same.
    m_currentItemId = itemId;
    ctrl->isImageValid = true;
    ctrl->isAddItem = false;
    showMode();
}

// Checks the required fields for the current mode and stops if something is missing. The sending
// runs on its own, so the page does not wait for it.
void LsItems::submit() {
    if (!m_ctrl->checkRequired(m_ctrl->isAddItem()))
        return;
    // The lambda captures nothing and gets its values as parameters on purpose. The lambda object
    // is gone at the end of this statement, while parameters are copied into the coroutine's frame
    // and last until it ends.
    spawn([](std::shared_ptr<ItemController> c, QString id) -> QCoro::Task<> {
        // A fill still under way could otherwise write its name or ingredient text after the
        // request had been put together.
        co_await waitForItemFills(c);
        if (c->isAddItem())
            co_await c->addItemwindows();
        else
            co_await c->updateitemwindows(id);
    }(m_ctrl, m_currentItemId));
}

// Starts the load and opens the page without waiting for it; the page draws the rows when the
// controller's list changes. clearRecipe comes first, ahead of both. An empty id, as before any
// item has been edited, opens nothing.
void LsItems::openRecipe(QString itemId, QString nameEng, QString nameOth, QString nameHin) {
    if (itemId.isEmpty())
        return;
    m_ctrl->clearRecipe();
    spawn(m_ctrl->getallrecipe(itemId));
    Navigator::instance().push(new itemrecipe(itemId, nameEng, nameOth, nameHin));
}

}  // namespace zestiva
