#pragma once
// The unit master: the wide `LSUnitMasterList` (the list beside the form), the narrow list
// `unitMasterList` with its search by any of the three names, and the narrow form
// `unitMasterForm`. All three are the shared master screen over the one registered
// `UnitController`, with flat rows and the unit's own form. Units are not reordered; every role
// may delete one. A row opens its unit in the form once it has loaded.

#include "views/pages/master_page.h"

#include <memory>

namespace zestiva {

class UnitController;

class LSUnitMasterList : public MasterPage {
    Q_OBJECT
public:
    explicit LSUnitMasterList(QWidget *parent = nullptr);
    // The form's mode and the unit it updates, as the controller holds them.
    QString editId() const;
    bool isAdd() const;
    bool canGoBack() override;

protected:
    QWidget *formPane(QWidget *parent) override;
    void openRow(const QString &id, const QJsonObject &row) override;

private:
    std::shared_ptr<UnitController> m_ctrl;
};

class unitMasterList : public MasterPage {
    Q_OBJECT
public:
    explicit unitMasterList(QWidget *parent = nullptr);
    bool canGoBack() override;

protected:
    void openRow(const QString &id, const QJsonObject &row) override;
    void addTapped() override;

private:
    std::shared_ptr<UnitController> m_ctrl;
};

class unitMasterForm : public MasterFormPage {
    Q_OBJECT
public:
    unitMasterForm(QString id, bool isAdd, QString nameEng, QString nameOth, QString nameHin,
                   QWidget *parent = nullptr);

protected:
    QWidget *formPane(QWidget *parent) override;

private:
    std::shared_ptr<UnitController> m_ctrl;
};

}  // namespace zestiva
