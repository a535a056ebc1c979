#pragma once
// The grocery category master: the wide page `LSCategoryMasterlist` (the list beside the form),
// and the narrow pair `CategoryMasterlist` (searchable list) and `CategoryMasterForm`, all the
// shared master screen with flat rows and the category's own form. Rows are put in order by
// dragging (not while a search narrows the list), switched on and off and deleted; the form
// fills the Hindi and third-language names from the English one.

#include "views/pages/master_page.h"

#include <memory>

namespace zestiva {

class GroceryCategorycontroller;

class LSCategoryMasterlist : public MasterPage {
    Q_OBJECT
public:
    explicit LSCategoryMasterlist(QWidget *parent = nullptr);
    // The form's mode and the category it updates, as the controller holds them.
    QString editId() const;
    bool isAdd() const;

protected:
    QWidget *formPane(QWidget *parent) override;
    void openRow(const QString &id, const QJsonObject &row) override;

private:
    std::shared_ptr<GroceryCategorycontroller> m_ctrl;
};

class CategoryMasterlist : public MasterPage {
    Q_OBJECT
public:
    explicit CategoryMasterlist(QWidget *parent = nullptr);

protected:
    void openRow(const QString &id, const QJsonObject &row) override;
    void addTapped() override;

private:
    std::shared_ptr<GroceryCategorycontroller> m_ctrl;
};

class CategoryMasterForm : public MasterFormPage {
    Q_OBJECT
public:
    CategoryMasterForm(QString id, bool adds, QString nameEng, QString nameOth, QString nameHin,
                       QWidget *parent = nullptr);

protected:
    // The category's name by the interface's name rule ("N/A" without one).
    QString pageTitle() const override;
    QWidget *formPane(QWidget *parent) override;

private:
    std::shared_ptr<GroceryCategorycontroller> m_ctrl;
};

}  // namespace zestiva
