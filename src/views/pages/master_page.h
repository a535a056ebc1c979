#pragma once
// The screen shape of the masters (cook agencies, labour agencies, event names, cost heads, menu
// categories, units, grocery categories and grocery items): the list of records on the left over
// the shared card list (search, off-line and empty pages, a switch and delete per row, reordering
// where the master keeps an order) and the form on the right (three names with their fill
// buttons, the master's own fields, the enabled switch, the audit rows and SUBMIT); in a window
// narrower than 768 the form sits below the list. A master's page gives its texts and adds only
// what is its own: its fields, the look of its rows (`MasterScreen::rows`) or a form laid out
// its own way (`formPane`). The list alone and the form alone are pages of their own on narrow
// screens (`MasterScreen::panes`, `MasterFormPage`).

#include "controllers/masters/master_controller.h"
#include "platform/page.h"

#include <QCoroTask>
#include <QMargins>
#include <QPointer>
#include <QStringList>
#include <memory>

class QBoxLayout;
class QVBoxLayout;

namespace zestiva {

class MasterCard;
struct CardContext;

struct MasterScreen {
    // Which panes the page shows: both (the list beside the form), the list alone or the form alone.
    enum class Panes { both, list, form };
    Panes panes = Panes::both;
    QString name;  // object-name prefix: "cook"
    QString title;  // "COOK/AGENCY"
    QString addTitle, updateTitle, addTooltip;
    QString englishHint, englishLabel, hindiHint, hindiLabel;
    QString otherHintKey, otherLabelKey;  // keys of the third-language texts
    QString statusPrefix;  // "Cook is " ("Cook is Enable" / "Cook is Disable")
    QString deleteQuestion;
    QStringList deleteRoles;  // empty: every role
    bool wordTranslation = false;  // the fill buttons translate words instead of transliterating
    bool auditRows = true;
    bool updatedRows = false;  // "Updated at" and "Updated by" too
    // The contact field: the shared number kind when 0, else at most this many digits.
    int contactDigits = 0;
    QString contactLabelSuffix;  // " *" after the translated "Contact No"
    // Where the controller keeps an order, rows are dragged into it, and moved by their up and
    // down buttons unless this is false.
    bool moveButtons = true;

    // How a row shows: a card (its name and a second line, the state in colour, the switch, the
    // move buttons and delete; dragged onto another card) or a flat line (its name, the state in
    // grey, the switch and delete; a press anywhere on it drags it along the list, a line shows
    // where it lands, and the list scrolls under it near its edges). Lines are named after the
    // record's id, and their search box narrows the controller's rows (its `query`).
    // A master may also build its rows itself (`own`: see MasterPage::ownRow), under the lines'
    // search box, which then narrows the list by the master's own test.
    enum class Rows { cards, lines, own };
    Rows rows = Rows::cards;
    // Lines: the names of a list's parts after its record: "unit", "Unit" give the list
    // "unitRows", the rows "unitRow_<id>", their names "openUnit_<id>" and their deletes
    // "deleteUnit_<id>".
    QString record, recordCapitalised;
    // Lines: a press on a row's delete empties the form beside the list.
    bool clearFormOnDelete = false;
    // Lines: the space between the search box, the list and the "+" under it.
    int linesSpacing = 12;
    // Lines: the name of the round "+" under the list alone.
    QString addName = QStringLiteral("addButton");
    // The form alone has the drawer's button in its app bar.
    bool formDrawer = true;
    // Around the panes.
    QMargins margins{12, 8, 12, 12};
    // In a window narrower than 768 the form sits below the list (else it stays beside it).
    bool narrowStacks = true;
    // The form's share of the height when it sits below the list (the list's is 1).
    int narrowFormStretch = 1;

    // A master of lines, its list beside its form, named after its record ("unit", "Unit").
    static MasterScreen lines(const QString &title, const QString &record, const QString &capitalised,
                              const QString &deleteQuestion);
    // This master's list alone, narrow, with the round "+" named `addName` under it.
    MasterScreen listAlone(const QString &addName) const;
    // This master's form alone, narrow, without the drawer's button.
    MasterScreen formAlone() const;

    // The roles that delete the records of most masters.
    static QStringList adminAndStaff() { return {QStringLiteral("admin"), QStringLiteral("staff")}; }
};

class MasterPage : public Page {
    Q_OBJECT
public:
    MasterPage(MasterScreen screen, std::shared_ptr<MasterController> controller, QWidget *parent = nullptr);
    ~MasterPage() override;
    std::shared_ptr<MasterController> masterController() const { return m_ctrl; }
    // SUBMIT: the form's tests, then an add or an update of the record being edited.
    void submit();
    // The back action opens the dashboard above this page and keeps the page.
    bool canGoBack() override;
    // Whether rows can be put in order now: the master keeps an order and no search narrows the
    // list (its positions would not be the service's).
    bool reorderable() const;

protected:
    void build() override;
    void resizeEvent(QResizeEvent *event) override;
    const MasterScreen &screen() const { return m_screen; }
    // The app bar's title (the screen's title, translated).
    virtual QString pageTitle() const;
    // A row tap: loads the record into the form, which enters update mode once it loaded.
    virtual void openRow(const QString &id, const QJsonObject &row);
    // The "+" button.
    virtual void addTapped();
    // The list's refresh (its button and F5): the master's list load.
    virtual void refreshList();
    // What SUBMIT does: add, or update the record `submitId()`.
    virtual bool submitAdds() const;
    virtual QString submitId() const;
    // The list's search text when a controller keeps it (else the list keeps its own).
    virtual TextController *searchHolder() const { return nullptr; }
    // The master's own fields between the contact and the switch, and after the switch.
    virtual void fieldsBeforeSwitch(QVBoxLayout *form, QWidget *parent) {
        Q_UNUSED(form)
        Q_UNUSED(parent)
    }
    virtual void fieldsAfterSwitch(QVBoxLayout *form, QWidget *parent) {
        Q_UNUSED(form)
        Q_UNUSED(parent)
    }
    // The form pane of a master that lays out its own form (null: the shared form).
    virtual QWidget *formPane(QWidget *parent) {
        Q_UNUSED(parent)
        return nullptr;
    }
    // Rows::own: the card of a row, and whether a search for `query` (trimmed) keeps the row.
    // The cards are built again whenever the search changes.
    virtual QWidget *ownRow(const QJsonObject &row, const CardContext &at) {
        Q_UNUSED(row)
        Q_UNUSED(at)
        return nullptr;
    }
    virtual bool rowMatches(const QJsonObject &row, const QString &query) const {
        Q_UNUSED(row)
        Q_UNUSED(query)
        return true;
    }
    // Rows::own: the search text.
    const TextController &rowSearch() const { return m_rowSearch; }
    // A second line under the row's name (empty: none).
    virtual QString rowSubtitle(const QJsonObject &row) const {
        Q_UNUSED(row)
        return {};
    }
    // The photo box of a master whose records carry a photo, placed under the three names and
    // named "photoBox" (null: the form has none).
    virtual QWidget *photoBox(QWidget *parent) {
        Q_UNUSED(parent)
        return nullptr;
    }
    // A row dragged, or moved by its buttons, from `oldIndex` to `newIndex` (as a list reports a
    // drop: a row moved down lands one beyond its final place). The controller's reorder unless
    // a master does more.
    virtual void moveRow(int newIndex, int oldIndex);

    // The list pane while the page shows one, else null.
    class RecordListBase *listView() const {
        return m_list;
    }

    // Loads a row's record with `load` and, once it loaded, opens the page `form` makes above the
    // list: a failed load opens nothing, so no form shows another record's values.
    static void openAfterLoad(QCoro::Task<bool> load, std::function<QWidget *()> form);
    // `content` (a form's card) in a frameless scroll area over the page's background.
    static QWidget *scrolled(QWidget *content, QWidget *parent);

    // A name or number field of the form; `fill` adds the fill button that writes into it from
    // the English name (0: none, 1: Hindi, 2: the third language).
    QWidget *nameField(TextController &holder, const QString &hint, const QString &label, const QString &objectName,
                       int fill, QWidget *parent);

private:
    QWidget *buildCard(const QJsonObject &row, int position, bool narrow);
    // Makes a card built for another row show `row`; false when it cannot (built for the other
    // width, another role, or with the move buttons where they are not offered, or without).
    bool rebindCard(QWidget *card, const QJsonObject &row, int position, bool narrow);
    QWidget *buildLine(const QJsonObject &row, int position);
    QWidget *searchBox();
    void bindCard(MasterCard *card, const QJsonObject &row, int position);
    QWidget *buildForm();
    QWidget *buildList(QWidget *parent);

    MasterScreen m_screen;
    std::shared_ptr<MasterController> m_ctrl;
    QBoxLayout *m_panes = nullptr;
    QWidget *m_form = nullptr;
    TextController m_rowSearch;
    class RecordListBase *m_list = nullptr;
    QPointer<QWidget> m_submitButton;  // the shared form's SUBMIT
};

// The form alone of a master, a page above its list. Made with the record's id (empty when
// adding), the mode and the record's English, third-language and Hindi names, which title it.
class MasterFormPage : public MasterPage {
    Q_OBJECT
public:
    MasterFormPage(MasterScreen screen, std::shared_ptr<MasterController> controller, QString id, bool isAdd,
                   QString nameEng, QString nameOth, QString nameHin, QWidget *parent = nullptr);
    // The form's page does not lead to the dashboard: back returns to the list.
    bool canGoBack() override { return true; }

protected:
    // The screen's "Add ..." title while adding, else the record's name in the interface language
    // (English, Hindi or the stored third language; none in another).
    QString pageTitle() const override;
    bool submitAdds() const override { return m_isAdd; }
    QString submitId() const override { return m_id; }
    // A new record's form opens with its English name ready for typing.
    void showEvent(QShowEvent *event) override;

    const QString m_id;
    const bool m_isAdd;
    const QString m_eng, m_oth, m_hin;
    bool m_focusedOnce = false;
};

// The registered controller of type T after dropping any earlier one: every visit of a master
// screen starts with a fresh form and a fresh load.
template <typename T>
std::shared_ptr<T> freshController() {
    Registry::remove<T>();
    return Registry::put<T>();
}

}  // namespace zestiva
