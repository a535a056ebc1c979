#pragma once
// The controller of the user page: the account's users, and the one form that adds a user or
// edits the chosen one, with the six operations of user administration.
//
// The form is edited only after the chosen user loaded: while a load runs `isLoadingUser` is set
// and SUBMIT waits; a load that fails returns the form to adding mode, so a failed load never
// leaves an edit form that would write its defaults over the chosen user. A role the form does
// not know loads as no role, never as "admin". Answers find their row by id.

#include "services/request.h"
#include "platform/list_load.h"
#include "platform/registry.h"
#include "platform/rx.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <memory>

namespace zestiva {

class FormBinder;

class Usercontroller : public Controller, public std::enable_shared_from_this<Usercontroller> {
    Q_OBJECT
public:
    Usercontroller();

    // The service's user rows, in its order (`id`, `name`, `email`, `role`, `lancode`, ...).
    RxList<QJsonObject> userList;
    // Where the load of `userList` stands: a failed load empties it and says why.
    ListLoad userListLoad;

    // The form.
    TextController nameController;
    TextController mobileController;  // the sign-in name; the service keeps it as `email`
    TextController passwordController;
    TextController rePasswordController;  // compared only, never sent
    TextController partnershipController{QStringLiteral("0")};
    Rx<QString> selectedRole;  // empty: none chosen
    const QStringList roleList{QStringLiteral("admin"), QStringLiteral("manager"), QStringLiteral("staff")};
    Rx<QString> selectedLancode;  // empty: none chosen
    QStringList lancodeList;  // "en", "hi" and the stored "lancode"
    Rx<bool> isAdd{true};
    Rx<QString> editId;
    Rx<QString> createdAt;  // "dd-MM-yyyy"
    Rx<QString> createdBy;
    // A user's load is under way: the form is not ready for SUBMIT.
    Rx<bool> isLoadingUser{false};

    void onInit() override;

    QCoro::Task<> getalluser(bool isRefresh = false, bool ifaddedit = false);
    void onRefresh();
    // True when the service created the user.
    QCoro::Task<bool> addUser();
    QCoro::Task<bool> updateUser(QString id);
    // Fills the form with the user `id`; true when it loaded. An answer for a user other than
    // the one now being edited changes nothing.
    QCoro::Task<bool> getsingleusers(QString id);
    // Edits the user `id`: resets the form, switches to editing mode and loads the user.
    QCoro::Task<bool> editUser(QString id);
    // Adding mode with an empty form.
    void startAdding();
    // `index` is where the row was shown; the row removed is the one whose id is `id`.
    QCoro::Task<bool> deleteUser(QString id, int index);
    QCoro::Task<bool> resetpassword(QString id);
    void clear();

    // The row of the user list whose id is `id` (-1: none).
    int indexOfUser(const QString &id) const;
    // The first failing test of SUBMIT's (a translation key), or empty when the form may be sent.
    QString submitProblem() const;

private:
    // The form's fields in the order the service receives them: they empty the form, fill it
    // from a user and make the add and update bodies.
    std::shared_ptr<const FormBinder> m_form;
    std::weak_ptr<Usercontroller> self() { return weak_from_this(); }
    quint64 m_loadSerial = 0;
};

}  // namespace zestiva
