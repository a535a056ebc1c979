#pragma once
// The screen shape of the small masters: the list of records on the left (search by any of the
// three names, refresh, off-line and empty pages, a switch, delete and move buttons per row) and
// the form on the right (three names with their fill buttons, the master's own fields, the
// enabled switch, the audit rows and SUBMIT); in a window narrower than 768 the form sits below
// the list. A master's page gives its texts and adds only the fields that are its own.

#include "controllers/masters/master_controller.h"
#include "platform/page.h"

#include <QStringList>
#include <memory>

class QBoxLayout;
class QVBoxLayout;

namespace zestiva {

class MasterCard;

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

protected:
    void build() override;
    void resizeEvent(QResizeEvent *event) override;
    // The app bar's title (the screen's title, translated).
    virtual QString pageTitle() const;
    // A row tap: loads the record into the form, which enters update mode once it loaded.
    virtual void openRow(const QString &id, const QJsonObject &row);
    // The "+" button.
    virtual void addTapped();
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

    // A name or number field of the form; `fill` adds the fill button that writes into it from
    // the English name (0: none, 1: Hindi, 2: the third language).
    // The list pane while the page shows one, else null.
    class RecordListBase *listView() const {
        return m_list;
    }

    QWidget *nameField(TextController &holder, const QString &hint, const QString &label, const QString &objectName,
                       int fill, QWidget *parent);

private:
    QWidget *buildCard(const QJsonObject &row, int position, bool narrow);
    // Makes a card built for another row show `row`; false when it cannot (built for the other
    // width, another role, or with the move buttons where they are not offered, or without).
    bool rebindCard(QWidget *card, const QJsonObject &row, int position, bool narrow);
    void bindCard(MasterCard *card, const QJsonObject &row, int position);
    QWidget *buildForm();
    QWidget *buildList(QWidget *parent);
    bool reorderAllowed() const;

    MasterScreen m_screen;
    std::shared_ptr<MasterController> m_ctrl;
    QBoxLayout *m_panes = nullptr;
    class RecordListBase *m_list = nullptr;
};

// The registered controller of type T after dropping any earlier one: every visit of a master
// screen starts with a fresh form and a fresh load.
template <typename T>
std::shared_ptr<T> freshController() {
    Registry::remove<T>();
    return Registry::put<T>();
}

}  // namespace zestiva
