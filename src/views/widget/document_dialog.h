#pragma once
// The frame of the dialogs that make a document (an event's or a customer's menus, the manager
// sheet, table cards, menu cards): the white rounded face, kWidth wide (narrower in a narrow
// window) and as high as its content, the Cancel / OK row, and an "OK" that closes the dialog and
// then starts the document, and does nothing while a document of the page is being made (a second
// press, or a held key).
//
// A dialog lays its choices into plainColumn() (on the face) or scrollingColumn() (in a scroll
// area, for dialogs whose content may be higher than a low window), then calls finish().

#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <functional>

class QScrollArea;
class QVBoxLayout;

namespace zestiva {

class DocumentDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 340;

    // What "OK" starts once the dialog is closed; it holds copies of all it needs.
    using Job = std::function<QCoro::Task<>()>;

protected:
    explicit DocumentDialog(QWidget *parent = nullptr);

    // A column on the face itself (16 px inside, 12 below); the dialog is as high as its content.
    QVBoxLayout *plainColumn();
    // A column in a scroll area named scrollName; the dialog is as high as its content within the
    // window, and the column scrolls beyond it.
    QVBoxLayout *scrollingColumn(const QString &scrollName);
    // Adds the Cancel / OK row (buttons named prefix + "Cancel" and prefix + "Ok") and sizes the
    // dialog.
    void finish(const QString &prefix);

    // Whether a document of the page is being made now ("OK" then does nothing).
    virtual bool documentInProgress() const { return false; }
    // The document "OK" starts.
    virtual Job job() = 0;

    void paintEvent(QPaintEvent *event) override;

private:
    void ok();

    QVBoxLayout *m_column = nullptr;
    QVBoxLayout *m_outer = nullptr;  // the face's layout when the column scrolls
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;  // the scrolled content
};

}  // namespace zestiva
