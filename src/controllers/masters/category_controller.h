#pragma once
// The menu-category master (`CategoryController`: list, add, update with its photo, load one into
// the form, delete, enable or disable a row, reorder): the shared master controller with its own
// addresses, keys, messages and form rows.
#include "controllers/cropped_picture.h"
#include "controllers/masters/master_controller.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>
#include <memory>

namespace zestiva {

class CategoryController : public MasterController {
    Q_OBJECT
public:
    CategoryController();

    RxList<QJsonObject> &categoryList = rows;
    RxList<QJsonObject> &allCategories = allRows;  // the unfiltered copy of the last load
    TextController &searchText = query;
    TextController &catEng = nameEng;
    TextController &catHin = nameHin;
    TextController &catOth = nameOth;
    TextController engDetails, hinDetails, othDetails;
    Rx<QString> &createdDate = createdAt;
    Rx<QString> &updatedDate = updatedAt;
    TextController slot1, slot2, slot3;
    // Empty for none, a service address ("http...") for a stored photo, or a cropped local file.
    Rx<QString> photoPath;
    Rx<bool> isPicking{false};
    // False only after a chosen file was refused: the photo box asks for a valid image then, and
    // not before anything was chosen.
    Rx<bool> isValidImage{true};
    // The id whose record the form holds ("" in add mode or before the record has loaded).
    Rx<QString> &loadedId = editId;

    QCoro::Task<bool> getallcategory() { return getAll(); }
    QCoro::Task<bool> addCategory() { return add(); }
    QCoro::Task<bool> updateCategory(QString id) { return update(std::move(id)); }
    // Loads one category into the form. True when the record came and filled the form.
    QCoro::Task<bool> fetchSingalcategory(QString id) { return edit(std::move(id)); }
    QCoro::Task<bool> deleteCategory(QString id, int index) { return remove(std::move(id), index); }
    QCoro::Task<bool> updatecategorystatus(QString id, bool enabled, int index) {
        return setStatus(std::move(id), enabled ? 1 : 0, index);
    }
    // Lets the user choose a picture; one of at most 1 MiB goes to the 16:9 crop page, whose
    // result becomes this form's photo.
    QCoro::Task<> catImagemobilewindows();
    void setEnabled(bool on) { setEnabledState(on); }

protected:
    void afterClear() override { photoPath = QString(); }
    // The service has the uploaded photo: its crop goes.
    void updated(const QString &id) override;
    void afterFill(const QJsonObject &record) override;
    QList<MultipartFile> files() const override;
    // A status change leaves the row with its id, names and state only.
    QJsonObject statusPatched(QJsonObject row, const QString &state) const override;

private:
    CroppedPicture m_crop;  // the photo field's crop until its upload has its answer
};

std::shared_ptr<CategoryController> categoryController();

}  // namespace zestiva
