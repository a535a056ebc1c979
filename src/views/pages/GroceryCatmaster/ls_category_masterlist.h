#pragma once
// The grocery category master: the wide page `LSCategoryMasterlist` (the list beside the form),
// and the narrow pair `CategoryMasterlist` (searchable list) and `CategoryMasterForm`. Rows are
// put in order by dragging (not while a search narrows the list), switched on and off and
// deleted; the form fills the Hindi and third-language names from the English one.

#include "platform/page.h"

#include <memory>

namespace zestiva {

class GroceryCategorycontroller;

class LSCategoryMasterlist : public Page {
    Q_OBJECT
public:
    explicit LSCategoryMasterlist(QWidget *parent = nullptr);
    // The form's mode and the category it updates, as the controller holds them.
    QString editId() const;
    bool isAdd() const;

protected:
    void build() override;

private:
    std::shared_ptr<GroceryCategorycontroller> m_ctrl;
};

class CategoryMasterlist : public Page {
    Q_OBJECT
public:
    explicit CategoryMasterlist(QWidget *parent = nullptr);

protected:
    void build() override;

private:
    std::shared_ptr<GroceryCategorycontroller> m_ctrl;
};

class CategoryMasterForm : public Page {
    Q_OBJECT
public:
    CategoryMasterForm(QString id, bool adds, QString nameEng, QString nameOth, QString nameHin,
                       QWidget *parent = nullptr);

protected:
    void build() override;

private:
    std::shared_ptr<GroceryCategorycontroller> m_ctrl;
    QString m_id;
    bool m_adds;
    QString m_eng, m_oth, m_hin;
};

}  // namespace zestiva
