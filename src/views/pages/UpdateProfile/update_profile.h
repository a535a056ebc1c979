#pragma once
// The signed-in user's profile: details, a new picture (chosen from a file, cropped square and
// uploaded) and a new password.

#include "controllers/update_profile_controller.h"
#include "platform/page.h"

#include <QPointer>
#include <memory>

class QTabWidget;

namespace zestiva {

class UpdateProfile : public Page {
    Q_OBJECT
public:
    explicit UpdateProfile(QWidget *parent = nullptr);
    std::shared_ptr<Updateprofilecontroller> controller() const { return m_ctrl; }
    QTabWidget *tabs() const { return m_tabs; }
    // SAVE of the password tab: the form's tests, then the request.
    void savePassword();

protected:
    void build() override;

private:
    std::shared_ptr<Updateprofilecontroller> m_ctrl;
    QTabWidget *m_tabs = nullptr;
    int m_tab = 0;
    QPointer<QWidget> m_savePassword;  // the tab shown, kept when the page is built again
};

}  // namespace zestiva
