#pragma once
// The menu-category master `LSMenuCategory`: the reorderable list of categories beside the form
// (three names, the photo cropped to 16:9, three details, the enable switch and, while a category
// is open, who made and changed it). A row opens its category in the form once it has loaded;
// rows are switched on and off, deleted (by the roles "admin" and "staff") and put in order by
// dragging (not while the search narrows the list). The shared master screen with flat rows and
// the category's own form.

#include "views/pages/master_page.h"

#include <memory>

namespace zestiva {

class CategoryController;

class LSMenuCategory : public MasterPage {
    Q_OBJECT
public:
    explicit LSMenuCategory(QWidget *parent = nullptr);
    // The form's mode and the category it updates, as the controller holds them.
    bool isAddMode() const;
    QString categoryId() const;
    bool canGoBack() override;

protected:
    QWidget *formPane(QWidget *parent) override;
    void openRow(const QString &id, const QJsonObject &row) override;

private:
    std::shared_ptr<CategoryController> m_ctrl;
};

}  // namespace zestiva
