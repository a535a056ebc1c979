#pragma once
// The grocery category master: the wide page `LSCategoryMasterlist` (the list beside the form),
// and the narrow pair `CategoryMasterlist` (searchable list) and `CategoryMasterForm`. Rows are
// put in order by dragging (not while a search narrows the list), switched on and off and
// deleted; the form fills the Hindi and third-language names from the English one.

#include "platform/page.h"

#include <QListWidget>
#include <memory>

namespace zestiva {

class GroceryCategorycontroller;

// The reorderable rows of the categories; `narrow` rows open the narrow form.
class CategoryRows : public QListWidget {
    Q_OBJECT
public:
    CategoryRows(std::shared_ptr<GroceryCategorycontroller> ctrl, bool narrow, QWidget *parent = nullptr);
    void fill();

signals:
    void rowTapped(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitRows();
    QWidget *rowWidget(int index);
    std::shared_ptr<GroceryCategorycontroller> m_ctrl;
    bool m_narrow;
};

class LSCategoryMasterlist : public Page {
    Q_OBJECT
public:
    explicit LSCategoryMasterlist(QWidget *parent = nullptr);
    const QString &editId() const { return m_editId; }
    bool isAdd() const { return m_isAdd; }

protected:
    void build() override;

private:
    std::shared_ptr<GroceryCategorycontroller> m_ctrl;
    QString m_editId;
    bool m_isAdd = true;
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
    CategoryMasterForm(QString id, bool adds, QString nameEng, QString nameOth, QString nameHin, QWidget *parent = nullptr);

protected:
    void build() override;

private:
    std::shared_ptr<GroceryCategorycontroller> m_ctrl;
    QString m_id;
    bool m_adds;
    QString m_eng, m_oth, m_hin;
};

}  // namespace zestiva
