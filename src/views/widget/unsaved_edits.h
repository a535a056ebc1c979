#pragma once
// Leaving a page with work the user has not saved asks first.
//
// `leaveQuestion` is the question itself (the menu editor asks it about its new items): a help
// mark above the question, a flat "No" that leaves and a filled "Yes" that saves; each closes the
// question first. Enter presses "Yes": leaving without the work is never a key press away. Esc
// (or a tap beside it) closes the question and the page stays.
//
// `UnsavedEdits` watches a form's fields: the values they hold when the user first touches the
// page are the saved ones, until markSaved() takes the values of a successful save. A page asks
// it from its canGoBack():
//
//     bool canGoBack() override { return !m_edits || m_edits->allowsLeaving(); }

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace zestiva {

void leaveQuestion(const QString &question, std::function<void()> keep, std::function<void()> leave);

class UnsavedEdits : public QObject {
    Q_OBJECT
public:
    // Watches the fields under `form` on `page`; the question's "Yes" runs `save`.
    UnsavedEdits(QWidget *page, QWidget *form, std::function<void()> save);
    ~UnsavedEdits() override;

    // The form built again in place of the one before (same fields).
    void setForm(QWidget *form) { m_form = form; }
    // The fields' values now are the saved ones.
    void markSaved();
    // True when a field holds another value than the saved one.
    bool hasUnsavedEdits() const;
    // True when the page may go: nothing unsaved, or the user answered "No" to the question
    // (the page is then taken off the stack). False while the question is asked.
    bool allowsLeaving();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStringList values() const;

    QPointer<QWidget> m_page;
    QPointer<QWidget> m_form;
    std::function<void()> m_save;
    QStringList m_saved;
    bool m_taken = false;  // the saved values are known (the user touched the page)
    bool m_leaving = false;
};

}  // namespace zestiva
