#pragma once
// The menu-category master (`CategoryController`: list, add, update with its photo, load one into
// the form, delete, enable or disable a row, reorder) and the unit master (`UnitController`: list,
// add, update, load one, delete, enable or disable a row, and the narrow list's search). Both keep
// the service's records as the JSON maps they come in; writes carry the acting user as `userid`.

#include "platform/registry.h"
#include "platform/rx.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <memory>

namespace zestiva {

class CategoryController : public Controller, public std::enable_shared_from_this<CategoryController> {
    Q_OBJECT
public:
    RxList<QJsonObject> categoryList;
    RxList<QJsonObject> allCategories;  // the unfiltered copy of the last load
    TextController searchText;
    Rx<bool> isAdd{true};
    TextController catEng, catHin, catOth;
    TextController engDetails, hinDetails, othDetails;
    Rx<bool> isEnabled{true};
    Rx<int> isdisable{1};
    Rx<QString> createdDate, createdBy, updatedDate, updatedBy;
    TextController slot1, slot2, slot3;
    // Empty for none, a service address ("http...") for a stored photo, or a cropped local file.
    Rx<QString> photoPath;
    Rx<bool> isPicking{false};
    // False only after a chosen file was refused: the photo box asks for a valid image then, and
    // not before anything was chosen.
    Rx<bool> isValidImage{true};
    // The id whose record the form holds ("" in add mode or before the record has loaded).
    Rx<QString> loadedId;

    void onInit() override;
    QCoro::Task<> getallcategory();
    QCoro::Task<bool> addCategory();
    QCoro::Task<bool> updateCategory(QString id);
    // Loads one category into the form. True when the record came and filled the form.
    QCoro::Task<bool> fetchSingalcategory(QString id);
    QCoro::Task<> deleteCategory(QString id, int index);
    QCoro::Task<> updatecategorystatus(QString id, bool enabled, int index);
    // Moves the row at oldIndex to newIndex (counted before the row is taken out). Refused while a
    // search narrows the list: its positions are not the service's.
    QCoro::Task<> changePosition(int newIndex, int oldIndex);
    // Lets the user choose a picture; one of at most 1 MiB goes to the 16:9 crop page, whose
    // result becomes this form's photo.
    QCoro::Task<> catImagemobilewindows();
    void clear();
    void search(const QString &text);
    bool isFiltered() const { return !searchText().isEmpty(); }
    void setEnabled(bool on);

private:
    void removeRow(const QString &id, int index);
};

class UnitController : public Controller, public std::enable_shared_from_this<UnitController> {
    Q_OBJECT
public:
    Rx<bool> isAddUnit{true};
    TextController unitSearch;
    RxList<QJsonObject> unitList;
    RxList<QJsonObject> allUnitList;
    TextController nameEng, nameHin, nameOth;
    Rx<bool> isEnabled{true};
    Rx<int> isdisable{1};
    Rx<QString> loadedId;

    void onInit() override;
    QCoro::Task<> getallunit();
    QCoro::Task<bool> addunit();
    QCoro::Task<bool> updateunit(QString id);
    QCoro::Task<bool> getsingleunit(QString id);
    QCoro::Task<> deleteunit(QString id, int index);
    QCoro::Task<> updateunitstatus(QString id, int value, int index);
    void clear();
    // Keeps the rows whose English, Hindi or third-language name holds the text (letter case
    // aside); an empty text shows every row.
    void search(const QString &text);
    void removeRow(int index);
    void setEnabled(bool on);
};

std::shared_ptr<CategoryController> categoryController();
std::shared_ptr<UnitController> unitController();

}  // namespace zestiva
