/*
 * Runs a generic page for master records, shaped by a MasterScreen: a list, a form or both, with
 * rows as cards, as lines or drawn through ownRow(). build() lays out the panes; the rows act
 * through openRow(), moveRow() and the controller's setStatus() and remove(), and the form writes
 * through submit(). List and form share the controller, whose rows, isAdd and isLoadingRecord
 * drive what is shown. Positions given to moveRow() are counted before the moved row is taken out.
 * A card may be bound to another row later, so its handlers read the row from the card.
 */
#include "views/pages/master_page.h"

#include "Language/otherlanguage.h"
#include "base/json_reader.h"
#include "consts/color.h"
#include "consts/decoration.h"
#include "consts/glyphs.h"
#include "consts/icons.h"
#include "controllers/network_status_controller.h"
#include "controllers/translation_controller.h"
#include "views/pages/Dashboard/dashboard.h"
#include "platform/async.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/registry.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "services/list_read.h"
#include "views/pages/screen_frame.h"
#include "views/themes/app_bar.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/fill_name_button.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_dialogs.h"
#include "views/widget/global_nodata.h"
#include "views/widget/card_column.h"
#include "views/widget/expand_tile.h"
#include "views/widget/global_text_field.h"
#include "views/widget/write_hold.h"
#include "views/widget/glyph_button.h"
#include "views/pages/master_form_parts.h"
#include "views/widget/on_off_switch.h"
#include "views/widget/record_list_view.h"
#include "views/widget/rounded_card.h"
#include "views/widget/row_reorder.h"
#include "views/widget/text_input.h"
#include "views/widget/plain_label.h"
#include "views/widget/elided_label.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace zestiva {

namespace {

// The space between two lines of a list.
constexpr int kLineSpacing = 8;

constexpr char16_t kUp = 0xe5d8, kDown = 0xe5db;

// A row of a list of lines. A press anywhere on it (its name too) and a move drag it along the
// list: its picture follows the pointer, a line shows where it would land, the list scrolls under
// it near its top and bottom edges, and the release reports the move. A press and release
// without a move is a tap.
class MasterLine : public QFrame {
public:
    explicit MasterLine(int position) : position(position) {}
    // The picture and the drop line are children of the viewport, not of this row, so they would
    // stay on the screen if the row went away in the middle of a drag.
    ~MasterLine() override { endDrag(); }

    int position;
    // Asked when a drag is about to start, not when the row is built, since a search typed in
    // between can forbid it.
    std::function<bool()> canDrag;
    // newIndex is the gap the row was dropped into, counted with the row still in its old place.
    std::function<void(int newIndex, int oldIndex)> moved;
    std::function<void()> tapped;

protected:
    // Ends a drag that may be left over, then notes where the press began. Nothing moves yet: the
    // release or a long enough move decides between tap and drag.
    void mousePressEvent(QMouseEvent *event) override {
        endDrag();
        m_pressed = event->button() == Qt::LeftButton;
        m_pressAt = event->position().toPoint();
        // Looked up at the press because the row is built without a parent and is placed in its
        // column later.
        m_column = column();
        // Accepting the press makes this row the receiver of the moves and the release that
        // follow.
        event->accept();
    }
    // Starts a drag once the pointer has gone far enough, and then moves the picture, scrolling
    // the list if needed. A press that may not drag is dropped, so neither a later move nor the
    // release acts on it.
    void mouseMoveEvent(QMouseEvent *event) override {
        const QPoint at = event->position().toPoint();
        if (!m_picture && m_pressed && (event->buttons() & Qt::LeftButton) &&
            (at - m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
            if (m_column && canDrag && canDrag())
                beginDrag();
            else
                m_pressed = false;  // a move is no tap
        }
        // Nothing is being dragged, or the column has gone; the code below needs both.
        if (!m_picture || !m_column)
            return;
        // Scrolling runs the list's own code, which can replace its rows. The guarded pointer
        // tells afterwards whether this row still exists before any member is touched.
        QPointer<MasterLine> self(this);
        QWidget *viewport = m_column->viewport();
        // The event is in the row's coordinates, while the edges and the drop are measured in the
        // viewport's.
        const QPoint inList = mapTo(viewport, at);
        // Near the top or the bottom the list scrolls under the dragged row.
        constexpr int edge = 24;
        // Each move within 24 pixels of an edge scrolls by 8. In a viewport 400 high, a pointer at
        // 380 scrolls down and one at 20 scrolls up; the scroll bar itself stops at the ends.
        QScrollBar *bar = m_column->verticalScrollBar();
        if (inList.y() < edge)
            bar->setValue(bar->value() - 8);
        else if (inList.y() > viewport->height() - edge)
            bar->setValue(bar->value() + 8);
        if (self && m_picture)
            follow(mapTo(viewport, at));
    }
    // Without a picture this was a tap or nothing; with one it is a drop. The row's callback comes
    // last in both branches, since it may lead to the list being rebuilt.
    void mouseReleaseEvent(QMouseEvent *event) override {
        // Cleared whatever follows, so that one press can give at most one tap.
        const bool wasPressed = std::exchange(m_pressed, false);
        if (!m_picture) {
            // A tap needs the left button released inside the row; sliding off the row before
            // letting go cancels it.
            if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
                tapped)
                tapped();
            return;
        }
        if (!m_column) {
            endDrag();
            return;
        }
        // Both indexes are taken before endDrag() and kept in locals, so the report no longer
        // depends on the drag's state.
        const int from = position;
        const int to = dropIndex(mapTo(m_column->viewport(), event->position().toPoint()));
        endDrag();
        // The list keeps the service's order until the reload that follows the move.
        if (to != from && to != from + 1 && moved)
            moved(to, from);
    }
    // A hidden row gets no proper end of its gesture, so the drag is taken down and the press
    // forgotten here.
    void hideEvent(QHideEvent *event) override {
        endDrag();
        m_pressed = false;
        QFrame::hideEvent(event);
    }

private:
    // Puts a picture of the row and a drop line over the list. Both let the mouse through, so the
    // moves keep coming to the row itself.
    void beginDrag() {
        QWidget *viewport = m_column->viewport();
        m_grab = m_pressAt;
        m_picture = new QLabel(viewport);
        m_picture->setObjectName(QStringLiteral("draggedRow"));
        m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Taken before the row is faded, so the picture shows it at full strength.
        m_picture->setPixmap(grab());
        m_picture->resize(size());
        m_gap = new QFrame(viewport);
        m_gap->setObjectName(QStringLiteral("dropLine"));
        m_gap->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_gap->setStyleSheet(QStringLiteral("background: %1;").arg(color::Blue.name()));
        m_gap->resize(width(), 2);
        // The row stays where it was, faded (hidden, it would lose the pointer's moves).
        auto *faded = new QGraphicsOpacityEffect(this);
        faded->setOpacity(0.3);
        setGraphicsEffect(faded);
        m_picture->show();
        m_gap->show();
        m_picture->raise();
        m_gap->raise();
        // Tells the column which card is being dragged; endDrag() takes this back with null.
        m_column->holdCard(this);
    }
    void follow(const QPoint &at) {
        // The picture moves only up and down and keeps the point where it was grabbed under the
        // pointer: taken 10 pixels below its top, with the pointer at 150, its top is at 140.
        m_picture->move(x(), at.y() - m_grab.y());
        const int to = dropIndex(at);
        // The line shows where the row lands: above row `to`, or under the last row shown.
        QWidget *above = m_column->card(to);
        const int half = kLineSpacing / 2;
        if (above) {
            // Centres the 2 pixel line in the gap of 8. A row at y 100 has the gap from 92 to 99
            // above it, and the line covers 95 and 96.
            m_gap->move(above->x(), above->y() - half - 1);
        } else if (QWidget *last = lastShown()) {
            // The same centring below the last row: with its bottom pixel at 147 the gap runs from
            // 148 to 155, and the line covers 151 and 152.
            m_gap->move(last->x(), last->geometry().bottom() + half);
        }
    }
    // Null while the column has no built cards; follow() then leaves the line where it is.
    QWidget *lastShown() const {
        const QList<QWidget *> cards = m_column->builtCards();
        return cards.isEmpty() ? nullptr : cards.last();
    }
    // The list's position of a drop at `at` (viewport coordinates), counted before the dragged
    // row is taken out.
    int dropIndex(const QPoint &at) const {
        const int rows = m_column->rowCount();
        int first = -1, last = -1;
        for (int i = 0; i < rows; ++i) {
            QWidget *card = m_column->card(i);
            // Not every row needs to have a card at the moment; those without one have no geometry
            // to compare and are passed over.
            if (!card)
                continue;
            if (first < 0)
                first = i;
            last = i;
            const QRect r = card->geometry();
            if (i == first && at.y() < r.top())
                return i;
            // The gap below a row counts as part of that row, so no height between two rows is
            // left without an answer. The choice of the place before or after the row is left to
            // the shared rule in RowReorder.
            if (at.y() <= r.bottom() + kLineSpacing)
                return RowReorder::dropIndex(i, at.y() - r.top(), r.height());
        }
        return last < 0 ? 0 : last + 1;
    }
    // Can be called at any time and more than once: without a picture there is nothing to undo.
    // The row gets its full strength back and the column lets go of the card.
    void endDrag() {
        if (!m_picture)
            return;
        // Setting null also deletes the opacity effect, which the row owns.
        setGraphicsEffect(nullptr);
        if (m_column)
            m_column->holdCard(nullptr);
        // Both are guarded pointers, so if the viport has already deleted them they read as null
        // and the delete does nothing.
        delete m_picture;
        delete m_gap;
        m_picture = nullptr;
        m_gap = nullptr;
    }

    // The column the line is a card of (its viewport is the line's parent), once it is placed.
    CardColumn *column() const {
        QWidget *viewport = parentWidget();
        return viewport ? qobject_cast<CardColumn *>(viewport->parentWidget()) : nullptr;
    }
    QPointer<CardColumn> m_column;
    bool m_pressed = false;
    QPoint m_pressAt;
    QPoint m_grab;  // where the row was taken, from its top left
    QPointer<QLabel> m_picture;
    QPointer<QFrame> m_gap;
};

// The list pane of lines: the search box over the list. It is never lower than the tallest page
// the list may show (the empty page, the off-line page or the failed load) needs, so that a form below the list
// keeps its place whichever page shows.
class LinesPane : public QWidget {
public:
    using QWidget::QWidget;
    // Takes the tallest of the three pages and adds the search row and the spacing. With pages of
    // 220, a search row of 50 and a spacing of 8, the pane asks for at least 278, or more if its
    // layout already does.
    QSize minimumSizeHint() const override {
        // Their texts are translated: measured once per interface language.
        static QHash<QString, int> measured;
        const QString language = Translator::instance().languageCode();
        if (!measured.contains(language)) {
            const InternetLost offline;
            const GlobalNodata empty;
            const ListLoadFailed failed(QString::fromUtf8(kListTooLargeText), [] {});
            measured.insert(language, std::max({offline.minimumSizeHint().height(), empty.minimumSizeHint().height(),
                                                failed.minimumSizeHint().height()}));
        }
        const int pages = measured.value(language);
        QSize hint = QWidget::minimumSizeHint();
        const QLayout *column = layout();
        // The first item has to be the search row, as buildList() adds it. A pane that is not
        // filled yet keeps the plain hint.
        if (column && column->count() > 1 && column->itemAt(0)->widget())
            hint.setHeight(std::max(
                hint.height(), column->itemAt(0)->widget()->minimumSizeHint().height() + column->spacing() + pages));
        return hint;
    }
};

}  // namespace

// The starting settings for a master shown as lines. `record` serves as the screen's name too and
// goes into the object names of the pane and its rows. What is not set here keeps its default.
MasterScreen MasterScreen::lines(const QString &title, const QString &record, const QString &capitalised,
                                 const QString &deleteQuestion) {
    MasterScreen s;
    s.name = record;
    s.title = title;
    s.rows = Rows::lines;
    s.record = record;
    s.recordCapitalised = capitalised;
    s.deleteQuestion = deleteQuestion;
    s.margins = QMargins(8, 0, 8, 8);
    return s;
}

// Works on a copy, so one description can give both the list page and the form page of a master.
// There is no form beside this list to clear on a deletion, and the "+" gets its name from here.
MasterScreen MasterScreen::listAlone(const QString &addName) const {
    MasterScreen s = *this;
    s.panes = Panes::list;
    s.clearFormOnDelete = false;
    s.addName = addName;
    s.linesSpacing = 0;
    return s;
}

// The counterpart of listAlone(): the same titles and texts, but the form as a page of its own,
// without the drawer.
MasterScreen MasterScreen::formAlone() const {
    MasterScreen s = *this;
    s.panes = Panes::form;
    s.formDrawer = false;
    s.margins = QMargins(16, 0, 16, 16);
    return s;
}

MasterPage::MasterPage(MasterScreen screen, std::shared_ptr<MasterController> controller, QWidget *parent)
    : Page(parent), m_screen(std::move(screen)), m_ctrl(std::move(controller)) {
    Registry::put<TranslationController>();
}

// The rows' actions hold the controller; the widgets go while the page still holds it too.
MasterPage::~MasterPage() { destroyContent(); }

// Waits for the load and opens the form only if it gives true; otherwise the user stays where they
// are. The form is made after the load, so it is built on the loaded values.
void MasterPage::openAfterLoad(QCoro::Task<bool> load, std::function<QWidget *()> form) {
    // The task and the factory are parameters, not captures: parameters are moved into the
    // coroutine and live until it ends, whereas captures would go with this temporary lambda at
    // the first wait.
    spawn([](QCoro::Task<bool> loading, std::function<QWidget *()> make) -> QCoro::Task<> {
        if (!co_await std::move(loading))
            co_return;
        Navigator::instance().push(make());
    }(std::move(load), std::move(form)));
}

// Puts content into a scroll area that takes ownership of it and stretches it to the pane's width.
QWidget *MasterPage::scrolled(QWidget *content, QWidget *parent) {
    auto *scroll = new QScrollArea(parent);
    scroll->setFocusPolicy(Qt::NoFocus);  // Tab goes to the fields inside; the pane itself does nothing
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    paintOnBackground(scroll);
    scroll->setWidget(content);
    return scroll;
}

// The mode, the id and the three names are fixed when the page opens; the title comes from them
// and not from what is typed later.
MasterFormPage::MasterFormPage(MasterScreen screen, std::shared_ptr<MasterController> controller, QString id,
                               bool isAdd, QString nameEng, QString nameOth, QString nameHin, QWidget *parent)
    : MasterPage(std::move(screen), std::move(controller), parent),
      m_id(std::move(id)),
      m_isAdd(isAdd),
      m_eng(std::move(nameEng)),
      m_oth(std::move(nameOth)),
      m_hin(std::move(nameHin)) {}

// Puts the cursor into the English name when a page for a new record is first shown. Coming back
// to the page later leaves the focus alone, and an edit page never takes it.
void MasterFormPage::showEvent(QShowEvent *event) {
    MasterPage::showEvent(event);
    if (!m_isAdd || m_focusedOnce)
        return;
    m_focusedOnce = true;
    // A master with a form of its own may have no field of this name; then nothing is focused.
    if (auto *first = findChild<GlobalTextField *>(QStringLiteral("nameEngField")))
        first->input()->setFocus(Qt::OtherFocusReason);
}

// A new record shows the screen's add title. An edited one shows its name in the interface
// language, and an empty title if the language is neither English, Hindi nor the session's third
// language.
QString MasterFormPage::pageTitle() const {
    if (m_isAdd)
        return trKey(screen().addTitle);
    const QString code = Translator::instance().languageCode();
    if (code == QLatin1String("en"))
        return m_eng;
    if (code == QLatin1String("hi"))
        return m_hin;
    // The test for an empty code matters: two empty codes would be equal and wrongly select the
    // third name.
    if (!code.isEmpty() && code == Session::thirdLanguage())
        return m_oth;
    return {};
}

// Opens the dashboard and returns false, so that the caller does not close this page as well.
bool MasterPage::canGoBack() {
    Navigator::instance().pushMain(new Dashboard());
    return false;
}

// Also called by build() with null, just to arrange the panes; null must not go on to the base
// class. Before the first build there are no panes and nothing is done.
void MasterPage::resizeEvent(QResizeEvent *event) {
    if (event)
        Page::resizeEvent(event);
    if (!m_panes)
        return;
    // Stacking needs both the screen's consent and a width below 768; a screen without
    // narrowStacks stays side by side at any width.
    const bool narrow = m_screen.narrowStacks && width() < 768;
    m_panes->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // Only with both panes present is there a share to divide. The list has stretch 1, so a
    // narrowFormStretch of 2 would give the form two thirds of the spare height.
    if (m_form && m_list)
        m_panes->setStretchFactor(m_form, narrow ? m_screen.narrowFormStretch : 1);
}

QString MasterPage::pageTitle() const { return trKey(m_screen.title); }

// The default for a tapped row loads the record into the shared form by its id; the row's own data
// is not needed for that.
void MasterPage::openRow(const QString &id, const QJsonObject &row) {
    Q_UNUSED(row)
    spawn(m_ctrl->edit(id));
}

void MasterPage::addTapped() { m_ctrl->startAdding(); }

void MasterPage::refreshList() { spawn(m_ctrl->getAll()); }

// submit() asks this and submitId() rather than the controller directly, which keeps the choice
// between adding and updating, and its target, in one place.
bool MasterPage::submitAdds() const { return m_ctrl->isAdd(); }

QString MasterPage::submitId() const { return m_ctrl->editId(); }

// newIndex counts the gaps of the list as it stands before the move. Of the rows A, B, C, moving A
// to the end is moveRow(3, 0).
void MasterPage::moveRow(int newIndex, int oldIndex) { spawn(m_ctrl->changePosition(newIndex, oldIndex)); }

// Positions can be sent to the service only while the list shows all the rows in the service's
// order, so a filter in the controller or a text in the list's own search rules it out. The list
// may not exist yet, and then only the controller is asked.
bool MasterPage::reorderable() const {
    return m_ctrl->canReorder() && !m_ctrl->isFiltered() && (!m_list || m_list->searchText()().isEmpty());
}

// The box above a list of lines. For rows of the master's own it writes to m_rowSearch, which the
// list filters by itself; otherwise each change goes to the controller's search.
QWidget *MasterPage::searchBox() {
    auto ctrl = m_ctrl;
    TextFieldOptions options;
    options.height = 50;
    TextController *text = &ctrl->query;
    if (m_screen.rows == MasterScreen::Rows::own) {
        text = &m_rowSearch;
        options.onPressed = [text] { text->set(QString()); };
    } else {
        options.onChanged = [ctrl](const QString &t) { ctrl->search(t); };
        // Emptying the box also runs the search with an empty text, so the filter is taken off
        // together with the words.
        options.onPressed = [ctrl] {
            ctrl->query.set(QString());
            ctrl->search(QString());
        };
    }
    auto *field = globalTextFormField(*text, trKey(QStringLiteral("Search here (અહીં શોધો)")), QString(), options);
    field->setObjectName(QStringLiteral("searchField"));
    return field;
}

// Builds the list pane in one of two shapes. Lines and a master's own rows get a pane with the
// search box above the list, while cards use the list's own header and search. Both show the same
// rows of the controller, and both set m_list.
QWidget *MasterPage::buildList(QWidget *parent) {
    auto ctrl = m_ctrl;
    if (m_screen.rows != MasterScreen::Rows::cards) {
        const bool own = m_screen.rows == MasterScreen::Rows::own;
        // Its minimum height relies on the order below: the search row has to be the first item of
        // the column.
        auto *pane = new LinesPane(parent);
        pane->setObjectName(m_screen.record + QStringLiteral("Pane"));
        auto *column = new QVBoxLayout(pane);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(m_screen.linesSpacing);
        // The search box with the list's refresh button beside it (as the cards' header has it).
        auto *searchRow = new QWidget(pane);
        searchRow->setObjectName(QStringLiteral("searchRow"));
        auto *searchLine = new QHBoxLayout(searchRow);
        searchLine->setContentsMargins(0, 0, 0, 0);
        searchLine->setSpacing(6);
        searchLine->addWidget(searchBox(), 1);
        column->addWidget(searchRow);
        auto *list = new RecordListView<QJsonObject>(
            ctrl->rows,
            [this, own](const QJsonObject &row, const CardContext &at) {
                return own ? ownRow(row, at) : buildLine(row, at.position);
            },
            pane);
        list->setObjectName(m_screen.record + QStringLiteral("Rows"));
        // Lines are already filtered by the controller, through searchBox(). Own rows are not, so
        // here the list gets the test, the text to test against and the order to rebuild when that
        // text changes.
        if (own) {
            // The list filters by the master's test on the text of the box above it.
            list->search(
                    QString(), [this](const QJsonObject &row, const QString &query) { return rowMatches(row, query); },
                    &m_rowSearch)
                .rebuildOn(m_rowSearch);
        }
        list->column()->setContentMargins(QMargins(4, 4, 4, 4));
        // The drag's arithmetic in MasterLine uses the same constant, so the spacing has to be
        // changed there and here together, through kLineSpacing.
        list->column()->setSpacing(kLineSpacing);
        list->online(Registry::put<NetworkStatusController>()->isConnected).loads(ctrl->rowsLoad).onRefresh([this] {
            refreshList();
        });
        list->placeRefreshButton(searchLine);
        if (own) {
            // The list's own search field stays hidden: the box above it is the search.
            if (auto *header = list->findChild<QWidget *>(QStringLiteral("listHeader")))
                header->hide();
        }
        // Kept for reorderable(), which reads the list's search text, and for resizeEvent().
        m_list = list;
        column->addWidget(list, 1);
        if (m_screen.panes == MasterScreen::Panes::list) {
            // The round "+" at the foot of the list, pushed to the right.
            auto *add = symbolButton(glyph::add, color::White, 28, m_screen.addName, QString(), pane);
            add->setStyleSheet(
                QStringLiteral("QToolButton { background: %1; border-radius: 26px; }").arg(color::Submit.name()));
            // Twice the radius of 26 in the style, which makes the button round.
            add->setFixedSize(52, 52);
            connect(add, &QToolButton::clicked, this, [this] { addTapped(); });
            auto *foot = new QHBoxLayout;
            foot->addStretch();
            foot->addWidget(add);
            column->addLayout(foot);
        }
        return pane;
    }
    auto *list = new RecordListView<QJsonObject>(
        ctrl->rows,
        [this](const QJsonObject &row, const CardContext &at) { return buildCard(row, at.position, at.narrow); },
        parent);
    list->setObjectName(m_screen.name + QStringLiteral("List"));
    // Reordering (dragging and the move buttons) is offered only on the unfiltered list, whose
    // positions are the service's order: a card built with the move buttons is not shown for a
    // row of a searched list, nor one built without them for the whole list.
    list->searchNames(
            trKey(QStringLiteral("Search here (અહીં શોધો)")),
            [ctrl](const QJsonObject &row) { return ctrl->searchedNames(row); }, searchHolder())
        .reuse([this](QWidget *card, const QJsonObject &row, const CardContext &at) {
            return rebindCard(card, row, at.position, at.narrow);
        })
        .online(Registry::put<NetworkStatusController>()->isConnected)
        .loads(ctrl->rowsLoad)
        .onRefresh([this] { refreshList(); });
    // reorderable() counts on this pointer to see a search typed into the list's own header.
    m_list = list;
    return list;
}

// Lays out the panes that the screen asks for and then sets their direction. The page can be built
// again, so nothing here relies on widgets of an earlier build.
void MasterPage::build() {
    using Panes = MasterScreen::Panes;
    const auto [column, bar] = screenFrame(this, pageTitle());
    // The form alone is a page above its list: its app bar leads back to it, with the drawer's
    // button beside (unless the master's form has none).
    if (m_screen.panes != Panes::form || m_screen.formDrawer)
        installDrawer(this, bar);
    Registry::put<NetworkStatusController>();

    auto *body = new QWidget(this);
    m_panes = new QBoxLayout(QBoxLayout::LeftToRight, body);
    m_panes->setContentsMargins(m_screen.margins);
    m_panes->setSpacing(12);
    // Cleared before the panes are made: a page with one pane leaves the other pointer null, and
    // reorderable() and resizeEvent() test for exactly that.
    m_list = nullptr;
    m_form = nullptr;
    if (m_screen.panes != Panes::form)
        m_panes->addWidget(buildList(body), 1);
    if (m_screen.panes != Panes::list) {
        // A master may bring its own form pane; null means it has none, and the generic form is
        // built.
        m_form = formPane(body);
        if (!m_form)
            m_form = buildForm();
        m_panes->addWidget(m_form, 1);
    }
    column->addWidget(body, 1);
    // Only cards shown without a form get this button. A pane of lines has its own "+" from
    // buildList(), and with the form beside the list the "+" is in the form's header.
    if (m_screen.panes == Panes::list && m_screen.rows == MasterScreen::Rows::cards) {
        // The "+" at the bottom right of the list: a white plus on a disc with a shadow. Tab
        // reaches it; a click leaves the focus where it was.
        auto *add = new GlyphButton(glyph::add, Qt::white, 40, GlyphButton::Disc{color::Submit, 3, true}, this);
        add->setFixedSize(56, 56);
        add->setFocusPolicy(Qt::TabFocus);
        add->setObjectName(QStringLiteral("addButton"));
        add->setToolTip(trKey(m_screen.addTooltip));
        connect(add, &QToolButton::clicked, this, [this] { addTapped(); });
        auto *foot = new QHBoxLayout;
        foot->setContentsMargins(12, 0, 16, 12);
        foot->addStretch();
        foot->addWidget(add);
        column->addLayout(foot);
    }
    // The layout starts left to right, so a window that is already narrow is stacked here instead
    // of at its next resize.
    resizeEvent(nullptr);
}

// A row's card keeps the row it shows: its actions read it when they run, so a card shown for
// another row acts on that one.
class MasterCard : public RoundedCard {
public:
    // These three are settled for the life of the card, as they decide which parts it has and how
    // large its name is. rebindCard() compares them before it gives the card another row.
    MasterCard(bool narrow, bool moveButtons, const QString &role)
        : RoundedCard(12, Qt::white), narrow(narrow), moveButtons(moveButtons), role(role) {}

    QJsonObject row;
    QString id;
    // The row's place in the list, renewed at each bind; the switch, the bin and the move buttons
    // send it.
    int position = 0;
    const bool narrow;
    const bool moveButtons;  // the up and down buttons (reordering was allowed when it was built)
    const QString role;
    QVBoxLayout *lines = nullptr;
    QLabel *name = nullptr;
    QLabel *subtitle = nullptr;  // made for the first row that has a second line
    QLabel *state = nullptr;
    OnOffSwitch *toggle = nullptr;
    QToolButton *up = nullptr;
    QToolButton *down = nullptr;
    RowReorder *reorder = nullptr;
};

// Builds the parts of a card once and leaves what depends on the row to bindCard(). Handlers
// therefore capture the card and read its id and position when they run; a captured id would go
// stale when the card is given another row.
QWidget *MasterPage::buildCard(const QJsonObject &row, int position, bool narrow) {
    auto ctrl = m_ctrl;
    auto *card = new MasterCard(narrow, m_screen.moveButtons && reorderable(), Session::roleName());
    card->setShadow(RoundedCard::softShadow());
    card->setCursor(Qt::PointingHandCursor);
    auto *h = new QHBoxLayout(card);
    h->setContentsMargins(16, 10, 10, 10);
    card->lines = new QVBoxLayout;
    card->lines->setSpacing(2);
    card->name = new PlainLabel(card);
    card->name->setObjectName(QStringLiteral("rowName"));
    card->name->setWordWrap(true);
    mediumTextStyle(narrow ? 14 : 16, color::TextBlack).applyTo(card->name);
    card->lines->addWidget(card->name);
    h->addLayout(card->lines, 1);

    card->state = new PlainLabel(card);
    card->state->setObjectName(QStringLiteral("rowState"));
    // The font once; a bind changes only the colour, and only when the state changed.
    normalTextStyle(13).applyTo(card->state);
    h->addWidget(card->state);
    card->toggle = new OnOffSwitch(false, 0.7, card);
    card->toggle->setObjectName(QStringLiteral("rowSwitch"));
    h->addWidget(card->toggle);
    // Listens to clicked and not to toggled, because bindCard() sets the switch from the data and
    // that must not send a status to the service.
    connect(card->toggle, &QAbstractButton::clicked, card,
            [ctrl, card](bool checked) { spawn(ctrl->setStatus(card->id, checked ? 1 : 0, card->position)); });

    if (ctrl->canReorder()) {
        // Attached whenever the master can be reordered, even during a search: the first callback
        // asks at the time of the drag. Both callbacks hold the page by guarded pointer and do
        // nothing once it is gone.
        card->reorder = RowReorder::attach(
            card, position, m_screen.name, [page = QPointer<MasterPage>(this)] { return page && page->reorderable(); },
            [page = QPointer<MasterPage>(this)](int newIndex, int oldIndex) {
                if (page)
                    page->moveRow(newIndex, oldIndex);
            });
    }
    // Unlike dragging, the buttons are part of the card's shape, so a change of reorderable()
    // calls for another card and not for another bind.
    if (card->moveButtons) {
        card->up = new GlyphButton(kUp, color::Blue, 20, card);
        card->up->setObjectName(QStringLiteral("rowUp"));
        card->up->setToolTip(trKey(QStringLiteral("Move up")));
        card->down = new GlyphButton(kDown, color::Blue, 20, card);
        card->down->setObjectName(QStringLiteral("rowDown"));
        card->down->setToolTip(trKey(QStringLiteral("Move down")));
        // As a list reports a drop: a row moved down lands one beyond its final place.
        connect(card->up, &QToolButton::clicked, this, [this, card] { moveRow(card->position - 1, card->position); });
        // For the row at position 1 this is moveRow(3, 1): it goes in front of row 3, and once it
        // is taken out of its old place it stands at 2.
        connect(card->down, &QToolButton::clicked, this, [this, card] { moveRow(card->position + 2, card->position); });
        h->addWidget(card->up);
        h->addWidget(card->down);
    }

    // An empty list of roles gives everyone the bin; otherwise the role the card was built for has
    // to be in it.
    if (m_screen.deleteRoles.isEmpty() || m_screen.deleteRoles.contains(card->role)) {
        auto *remove = new GlyphButton(glyph::remove, color::Delete, 22, card);
        remove->setObjectName(QStringLiteral("rowDelete"));
        remove->setToolTip(trKey(QStringLiteral("Delete")));
        const QString question = m_screen.deleteQuestion;
        // The form is left alone: only a delete that succeeds changes it (when it held this row).
        connect(remove, &QToolButton::clicked, card, [ctrl, card, question] {
            // The id and the position are copied when the question opens. The card may show
            // another row by the time of the answer, and the deletion must still go to the one
            // that was asked about.
            confirmDialog([ctrl, id = card->id, position = card->position] { spawn(ctrl->remove(id, position)); },
                          trKey(question));
        });
        h->addWidget(remove);
    }
    connect(card, &RoundedCard::tapped, card, [this, card] { openRow(card->id, card->row); });
    // Comes last because it writes into the labels, the switch and the buttons made above.
    bindCard(card, row, position);
    return card;
}

// Builds a line for one row and for good: the id, the position and the row are copied into its
// handlers, as no rebinding is offered for lines.
QWidget *MasterPage::buildLine(const QJsonObject &row, int position) {
    auto ctrl = m_ctrl;
    const QString id = json::idText(row.value(QStringLiteral("id")));
    auto *line = new MasterLine(position);
    // The name serves twice, as the object's name and as the selector of its style, which keeps
    // the border on the row and off its children.
    const QString name = m_screen.record + QStringLiteral("Row_") + id;
    line->setObjectName(name);
    line->setStyleSheet(
        QStringLiteral("#%1 { background: white; border: 1px solid #E3E6EC; border-radius: 10px; }").arg(name));
    line->setFixedHeight(48);
    auto *h = new QHBoxLayout(line);
    h->setContentsMargins(12, 4, 8, 4);
    // The name by the interface's name rule ("N/A" when that name is empty or missing).
    const QStringList &names = ctrl->config().nameKeys;
    // Needs at least three name keys in the controller's configuration, since all three are read
    // without a test.
    auto *open = new QPushButton(shownName(json::textForm(row, names[0]), json::textForm(row, names[1]),
                                           json::textForm(row, names[2]), QStringLiteral("N/A")),
                                 line);
    open->setObjectName(QStringLiteral("open") + m_screen.recordCapitalised + QLatin1Char('_') + id);
    open->setFlat(true);
    open->setStyleSheet(
        QStringLiteral("QPushButton { text-align: left; border: none; font-size: 15px; color: #0D0D0D; }"));
    open->setCursor(Qt::PointingHandCursor);
    open->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The name is the row's key for the keyboard; a press of the mouse on it is the row's, so
    // that the row is tapped or dragged wherever it is taken.
    open->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(open, 1);
    // Despite the field's name, 1 means enabled. Going through a variant accepts both the number 1
    // and the text "1"; a missing field gives an empty text and reads as disabled.
    const bool on = row.value(QStringLiteral("isdisable")).toVariant().toString() == QLatin1String("1");
    auto *state = new PlainLabel(trKey(on ? QStringLiteral("Enable") : QStringLiteral("Disable")), line);
    normalTextStyle(12, color::TextGrey).applyTo(state);
    h->addWidget(state);
    auto *toggle = rowSwitch(on, QStringLiteral("statusSwitch_") + id, line);
    h->addWidget(toggle);
    connect(toggle, &OnOffSwitch::clicked, line, [ctrl, toggle, id, position](bool wanted) {
        toggle->setChecked(!wanted);  // the switch shows the row's state until the service accepts
        spawn(ctrl->setStatus(id, wanted ? 1 : 0, position));
    });
    const QString role = Session::roleName();
    if (m_screen.deleteRoles.isEmpty() || m_screen.deleteRoles.contains(role)) {
        auto *remove = symbolButton(glyph::remove, color::Delete, 22,
                                    QStringLiteral("delete") + m_screen.recordCapitalised + QLatin1Char('_') + id,
                                    QString(), line);
        h->addWidget(remove);
        const QString question = m_screen.deleteQuestion;
        const bool clearForm = m_screen.clearFormOnDelete;
        connect(remove, &QToolButton::clicked, line, [ctrl, id, position, question, clearForm] {
            if (clearForm)
                ctrl->clear();
            confirmDialog([ctrl, id, position] { spawn(ctrl->remove(id, position)); }, trKey(question));
        });
    }
    // Set on the line rather than connected to a signal, because MasterLine decides itself, at the
    // release, whether the press was a tap.
    line->tapped = [this, id, row] { openRow(id, row); };
    // The mouse passes through the button, so this serves the keyboard and leads to the same
    // action as a tap on the row.
    connect(open, &QPushButton::clicked, line, [line] { line->tapped(); });
    line->canDrag = [page = QPointer<MasterPage>(this)] {
        // A single row has nowhere to go, so it does not start a drag.
        return page && page->reorderable() && page->m_ctrl->rows.size() > 1;
    };
    line->moved = [page = QPointer<MasterPage>(this)](int newIndex, int oldIndex) {
        if (page)
            page->moveRow(newIndex, oldIndex);
    };
    return line;
}

// Tries to show another row in an existing card. False means the card's fixed parts do not fit:
// its width class, its move buttons or the role that decided on the bin. The card is then left
// untouched.
bool MasterPage::rebindCard(QWidget *widget, const QJsonObject &row, int position, bool narrow) {
    // MasterCard has no meta-object of its own, so a qobject_cast could not recognise it. The cast
    // gives null for a widget of another kind.
    auto *card = dynamic_cast<MasterCard *>(widget);
    if (!card || card->narrow != narrow || card->moveButtons != (m_screen.moveButtons && reorderable()) ||
        card->role != Session::roleName())
        return false;
    bindCard(card, row, position);
    return true;
}

// Writes everything that depends on the row into the card, for a new card and a reused one alike.
// Whatever a former row may have changed has to be set again here, or it would show through.
void MasterPage::bindCard(MasterCard *card, const QJsonObject &row, int position) {
    card->row = row;
    card->position = position;
    card->id = json::idText(row.value(QStringLiteral("id")));
    card->setObjectName(m_screen.name + QStringLiteral("Card_%1").arg(position));
    card->name->setText(m_ctrl->displayName(row));
    const QString sub = rowSubtitle(row);
    // Most of the work of a second line is saved for masters without one. Once made, the label
    // stays with the card and is hidden for rows that have no subtitle.
    if (!sub.isEmpty() && !card->subtitle) {
        card->subtitle = new PlainLabel(card);
        card->subtitle->setObjectName(QStringLiteral("rowSubtitle"));
        normalTextStyle(13, color::TextGrey).applyTo(card->subtitle);
        card->lines->addWidget(card->subtitle);
    }
    if (card->subtitle) {
        card->subtitle->setText(sub);
        card->subtitle->setVisible(!sub.isEmpty());
    }
    const bool on = row.value(QStringLiteral("isdisable")).toVariant().toString() == QLatin1String("1");
    card->state->setText(trKey(on ? QStringLiteral("Enable") : QStringLiteral("Disable")));
    const QColor stateColor = on ? color::green : color::Delete;
    // The attribute tells whether a palette was ever set on this label: the first bind has to set
    // one even if the default colour happens to match.
    if (card->state->palette().color(QPalette::WindowText) != stateColor ||
        !card->state->testAttribute(Qt::WA_SetPalette)) {
        QPalette pal = card->state->palette();
        pal.setColor(QPalette::WindowText, stateColor);
        pal.setColor(QPalette::Text, stateColor);
        pal.setColor(QPalette::ButtonText, stateColor);
        card->state->setPalette(pal);
    }
    card->toggle->setChecked(on);
    if (card->reorder)
        card->reorder->setPosition(position);
    // The two buttons are made together, so testing one is enough. In a list of three, position 0
    // cannot go up, and position 2 cannot go down because 2 + 1 is not below 3.
    if (card->up) {
        card->up->setEnabled(position > 0);
        card->down->setEnabled(position + 1 < int(m_ctrl->rows.size()));
    }
}

// `fill` chooses the end of the field: 0 gives a plain one, 1 a fill into Hindi, and another value
// a fill into the third language. `holder` is kept by the handlers, so it has to outlive the box.
QWidget *MasterPage::nameField(TextController &holder, const QString &hint, const QString &label,
                               const QString &objectName, int fill, QWidget *parent) {
    auto *box = new QWidget(parent);
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    TextFieldOptions o;
    TextController *h = &holder;
    o.onPressed = [h] { h->set(QString()); };
    if (fill) {
        auto *clearButton = new GlyphButton(glyph::close, color::Delete, 20);
        clearButton->setObjectName(objectName + QStringLiteral("Clear"));
        connect(clearButton, &QToolButton::clicked, clearButton, [h] { h->set(QString()); });
        auto ctrl = m_ctrl;
        // Decides between the two ways of filling: true translates the meaning of the words, false
        // carries the sound of a name over into the other script.
        const bool words = m_screen.wordTranslation;
        o.suffixIcon = fillNameEnd(
            objectName,
            [ctrl, h, fill, words] {
                auto translation = Registry::put<TranslationController>();
                // The English name is the source for either language and is read from the
                // controller at the tap, so it is the text as typed by then.
                TextController &source = ctrl->nameEng;
                if (fill == 1)
                    spawn(words ? translation->EnglishToHindi(source, *h) : translation->translateToHindi(source, *h));
                else
                    spawn(words ? translation->EnglishToGujarati(source, *h)
                                : translation->translateToGujarati(source, *h));
            },
            clearButton, 0);
    }
    GlobalTextField *field = globalTextFormField(holder, hint, label, o);
    field->setObjectName(objectName);
    v->addWidget(field);
    if (fill) {
        // The fill's progress or failure, beside the field and never inside it.
        auto *state = new PlainLabel(box);
        state->setObjectName(objectName + QStringLiteral("State"));
        normalTextStyle(12, color::TextGrey).applyTo(state);
        FillState &fs = FillState::of(holder);
        auto show = [state, &fs] {
            state->setText(trKey(fs.text()));
            // Hidden while there is nothing to report, so that the form has no empty line under
            // the field.
            state->setVisible(!fs.text().isEmpty());
        };
        show();
        connect(&fs, &FillState::changed, state, show);
        v->addWidget(state);
    }
    return box;
}

// Builds the generic form from the screen's settings: names, photo, contact number, the master's
// own fields around the switch, audit lines and SUBMIT. The values live in the controller, so the
// form can be built again without losing what was typed.
QWidget *MasterPage::buildForm() {
    auto ctrl = m_ctrl;
    auto *card = new RoundedCard(12, Qt::white);
    card->setObjectName(m_screen.name + QStringLiteral("Form"));
    card->setShadow(RoundedCard::softShadow());
    auto *v = new QVBoxLayout(card);
    v->setContentsMargins(16, 12, 16, 12);

    auto *header = new QHBoxLayout;
    auto *title = new ElidedLabel(card);
    title->setObjectName(QStringLiteral("formTitle"));
    boldTextStyle(18, color::TextBlack).applyTo(title);
    // A copy, because the handlers below capture it by value and use it after this call.
    const MasterScreen s = m_screen;
    auto setTitle = [title, ctrl, s] { title->setText(trKey(ctrl->isAdd() ? s.addTitle : s.updateTitle)); };
    setTitle();
    connect(&ctrl->isAdd, &RxNotifier::changed, title, setTitle);
    header->addWidget(title, 1);
    auto *add = new GlyphButton(glyph::add, color::Blue, 26, card);
    add->setObjectName(QStringLiteral("addButton"));
    add->setToolTip(trKey(s.addTooltip));
    connect(add, &QToolButton::clicked, card, [this] { addTapped(); });
    header->addWidget(add);
    // The form alone carries its title in the app bar, and "+" sits on the list.
    if (m_screen.panes == MasterScreen::Panes::both)
        v->addLayout(header);
    else {
        // Both belong to the card and keep their connections, so they are hidden, not deleted. The
        // header layout was not added to anything and has no owner, so it is deleted here.
        title->hide();
        add->hide();
        delete header;
    }

    auto *scroll = new QScrollArea(card);
    scroll->setFocusPolicy(Qt::NoFocus);  // Tab goes to the fields inside; the pane itself does nothing
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    auto *form = new QVBoxLayout(content);
    form->setContentsMargins(0, 4, 4, 4);
    form->setSpacing(2);

    const QString storedLanguage = Session::language();
    // Without a stored language the label table is asked for its "Other" texts.
    const QString language = storedLanguage.isEmpty() ? QStringLiteral("Other") : storedLanguage;
    form->addWidget(
        nameField(ctrl->nameEng, s.englishHint, s.englishLabel, QStringLiteral("nameEngField"), 0, content));
    form->addWidget(nameField(ctrl->nameHin, s.hindiHint, s.hindiLabel, QStringLiteral("nameHinField"), 1, content));
    form->addWidget(nameField(ctrl->nameOth, Otherlanguage::getText(s.otherHintKey, language),
                              Otherlanguage::getText(s.otherLabelKey, language), QStringLiteral("nameOthField"), 2,
                              content));
    // A master without a picture returns null and gets no box.
    if (QWidget *photo = photoBox(content)) {
        photo->setObjectName(QStringLiteral("photoBox"));
        form->addWidget(photo);
    }
    if (ctrl->config().needsContact) {
        TextFieldOptions o;
        // With a limit of 10, say, the field takes digits only and at most ten of them. At zero
        // there is no limit, and the field is merely marked as a number.
        if (s.contactDigits > 0)
            o.customFormatters = {formatters::digitsOnly(), formatters::lengthLimit(s.contactDigits)};
        else
            o.inputType = QStringLiteral("number");
        TextController *c = &ctrl->contact;
        o.onPressed = [c] { c->set(QString()); };
        GlobalTextField *f = globalTextFormField(ctrl->contact, trKey(QStringLiteral("Enter Contact No")),
                                                 trKey(QStringLiteral("Contact No")) + s.contactLabelSuffix, o);
        f->setObjectName(QStringLiteral("contactField"));
        form->addWidget(f);
    }
    // A place for a master's own fields, between the common ones and the switch;
    // fieldsAfterSwitch() is the second, below it.
    fieldsBeforeSwitch(form, content);

    auto *switchRow = new QHBoxLayout;
    auto *switchText = new PlainLabel(content);
    switchText->setObjectName(QStringLiteral("formSwitchText"));
    mediumTextStyle(15, color::TextBlack).applyTo(switchText);
    auto *formSwitch = new OnOffSwitch(false, 0.7, content);
    formSwitch->setObjectName(QStringLiteral("formSwitch"));
    // The text and the switch are both drawn from isEnabled, so they agree whether the change came
    // from a tap or from a loaded record. Setting the switch here emits no click and so does not
    // write back.
    auto showSwitch = [switchText, formSwitch, ctrl, s] {
        switchText->setText(
            trKey(s.statusPrefix + (ctrl->isEnabled() ? QStringLiteral("Enable") : QStringLiteral("Disable"))));
        formSwitch->setChecked(ctrl->isEnabled());
    };
    showSwitch();
    connect(&ctrl->isEnabled, &RxNotifier::changed, switchText, showSwitch);
    connect(formSwitch, &QAbstractButton::clicked, formSwitch,
            [ctrl](bool checked) { ctrl->setEnabledState(checked); });
    switchRow->addWidget(switchText, 1);
    switchRow->addWidget(formSwitch);
    form->addSpacing(6);
    form->addLayout(switchRow);

    fieldsAfterSwitch(form, content);

    if (s.auditRows) {
        // Adds one line bound to an observable. It is hidden while a record is being added, which
        // is why it listens to isAdd as well as to its value. The inner handler captures by value
        // because it outlives this call.
        auto audit = [&](Rx<QString> &value, const char *key, const QString &name) {
            auto *l = new PlainLabel(content);
            l->setObjectName(name);
            normalTextStyle(14, color::TextGrey).applyTo(l);
            Rx<QString> *src = &value;
            const QString label = trKey(QString::fromUtf8(key)) + QStringLiteral(" : ");
            auto show = [l, src, label, ctrl] {
                l->setText(label + (src->value().isEmpty() ? QStringLiteral("N/A") : src->value()));
                l->setVisible(!ctrl->isAdd());
            };
            show();
            connect(src, &RxNotifier::changed, l, show);
            connect(&ctrl->isAdd, &RxNotifier::changed, l, show);
            form->addWidget(l);
        };
        audit(ctrl->createdAt, "Created at", QStringLiteral("createdAtLine"));
        audit(ctrl->createdBy, "Created by", QStringLiteral("createdByLine"));
        // Counts only inside auditRows: a screen without the created lines has no updated lines
        // either.
        if (s.updatedRows) {
            audit(ctrl->updatedAt, "Updated at", QStringLiteral("updatedAtLine"));
            audit(ctrl->updatedBy, "Updated by", QStringLiteral("updatedByLine"));
        }
    }
    form->addSpacing(10);
    auto *submitButton = globalappbtn(
        trKey(QStringLiteral("SUBMIT")), color::Submit, [this] { submit(); }, ButtonSize{42, 135},
        boldTextStyle(15, Qt::white));
    submitButton->setObjectName(QStringLiteral("submitButton"));
    // SUBMIT is off while a chosen record loads and on again when the load ends; submit() tests
    // the same flag for itself.
    auto enable = [submitButton, ctrl] { setSendable(submitButton, !ctrl->isLoadingRecord()); };
    enable();
    connect(&ctrl->isLoadingRecord, &RxNotifier::changed, submitButton, enable);
    m_submitButton = submitButton;
    form->addWidget(submitButton, 0, Qt::AlignHCenter);
    form->addStretch(1);

    // The content was built without a parent; the scroll area owns it from here.
    scroll->setWidget(content);
    paintOnBackground(scroll, Qt::white);
    v->addWidget(scroll, 1);
    // "+" starts a new record at the form's top, with the English name ready for typing (not
    // the field that had the focus further down).
    connect(add, &QToolButton::clicked, scroll, [scroll, content] {
        // This is the second handler on the same click. Qt runs them in the order they were
        // connected, so addTapped() has been called before the form scrolls up and takes the
        // focus.
        scroll->verticalScrollBar()->setValue(0);
        if (auto *first = content->findChild<GlobalTextField *>(QStringLiteral("nameEngField")))
            first->input()->setFocus(Qt::OtherFocusReason);
    });
    return card;
}

// The path of every SUBMIT of the generic form: no load under way, then no problem reported by the
// controller, then one write. A problem is shown as a notice, and the form keeps its values.
void MasterPage::submit() {
    // The chosen record is still loading (the form does not hold its values yet).
    if (m_ctrl->isLoadingRecord())
        return;
    const QString problem = m_ctrl->submitProblem();
    if (!problem.isEmpty()) {
        Notices::notice(problem);
        return;
    }
    // The id is asked for only when updating, so a new record needs none.
    spawn(submitAdds() ? m_ctrl->add() : m_ctrl->update(submitId()));
}

}  // namespace zestiva
