#pragma once
// The sign-in: the two fields of the sign-in screen and the request that turns a mobile number
// and a password into stored sign-in data.

#include "platform/registry.h"
#include "platform/rx.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>
#include <memory>

namespace zestiva {

// A focus handle: the screen moves the keyboard focus into its field when asked.
class FocusNode : public QObject {
    Q_OBJECT
public:
    void requestFocus() { emit focusRequested(); }
signals:
    void focusRequested();
};

class logincontroller : public Controller, public std::enable_shared_from_this<logincontroller> {
    Q_OBJECT
public:
    logincontroller();
    ~logincontroller() override;

    // The texts of the mobile-number and password fields.
    Rx<QString> phoneController;
    Rx<QString> passwordController;
    Rx<bool> obscurePassword{true};
    FocusNode phoneFocus;
    FocusNode passwordFocus;

    // Sends the fields to the service; on success stores the sign-in data, switches to the
    // account's service, waits for the dashboard load and opens `Home` in place of every screen.
    QCoro::Task<> checklogin();
    // Empties both fields (sign-out).
    void clear();
    // The eye button: shows or hides the password's characters and focuses the field.
    void toggleObscurePassword();
    // The demo link: fills both fields with the installation's demo account; does not sign in.
    void fillDemoAccount();

private:
    // Writes the sign-in keys in their order and returns the account's service address.
    static QString storeSignIn(const QJsonObject &answer);
};

// Sign-out after the user confirmed it: erases the store and keeps only the picture version 0,
// empties the sign-in fields and the picture folder, then leaves the signed-in state as every
// end of a sign-in does (no controller of the user stays, the sign-in screen replaces every
// screen and dialog). No request goes to the service.
QCoro::Task<> signOut();

}  // namespace zestiva
