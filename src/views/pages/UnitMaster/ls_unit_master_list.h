#pragma once
// The unit master: the wide `LSUnitMasterList` (the list beside the form), the narrow list
// `unitMasterList` with its search by any of the three names, and the narrow form
// `unitMasterForm`. All three work on the one registered `UnitController`. Units are not
// reordered; every role may delete one. A row opens its unit in the form once it has loaded.

#include "platform/page.h"

#include <memory>

namespace zestiva {

class UnitController;

class LSUnitMasterList : public Page {
    Q_OBJECT
public:
    explicit LSUnitMasterList(QWidget *parent = nullptr);
    // The form's mode and the unit it updates, as the controller holds them.
    QString editId() const;
    bool isAdd() const;
    bool canGoBack() override;

protected:
    void build() override;

private:
    std::shared_ptr<UnitController> m_ctrl;
};

class unitMasterList : public Page {
    Q_OBJECT
public:
    explicit unitMasterList(QWidget *parent = nullptr);
    bool canGoBack() override;

protected:
    void build() override;

private:
    std::shared_ptr<UnitController> m_ctrl;
};

class unitMasterForm : public Page {
    Q_OBJECT
public:
    unitMasterForm(QString id, bool isAdd, QString nameEng, QString nameOth, QString nameHin,
                   QWidget *parent = nullptr);

protected:
    void build() override;

private:
    std::shared_ptr<UnitController> m_ctrl;
    QString m_id;
    bool m_isAdd;
    QString m_eng, m_oth, m_hin;
};

}  // namespace zestiva
