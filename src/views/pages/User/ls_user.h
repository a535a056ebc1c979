#pragma once
// The users page: the account's users on the left, the form that adds a user or edits the
// chosen one on the right (stacked in a narrow window). Only administrators reach it; the
// service refuses every other role too.

#include "controllers/user_controller.h"
#include "platform/page.h"

#include <QPointer>
#include <memory>

class QBoxLayout;

namespace zestiva {

class LsUser : public Page {
    Q_OBJECT
public:
    explicit LsUser(QWidget *parent = nullptr);
    std::shared_ptr<Usercontroller> controller() const { return m_ctrl; }
    // SUBMIT: the form's tests, then a creation or an update.
    void submit();
    // The back action opens the dashboard above this page and keeps the page.
    bool canGoBack() override;

protected:
    void build() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildForm();
    std::shared_ptr<Usercontroller> m_ctrl;
    QPointer<QWidget> m_submitButton;
    QBoxLayout *m_panes = nullptr;
};

}  // namespace zestiva
