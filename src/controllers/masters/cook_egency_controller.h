#pragma once

#include "controllers/masters/master_controller.h"

#include <QList>
#include <QStringList>

namespace zestiva {

// Cook agencies: names, a contact number and the agency's working language ("0" English, "1"
// Hindi, "2" the account's third language).
class cookEgencyController : public MasterController {
    Q_OBJECT
public:
    cookEgencyController();
    // "English", "हिंदी" and the stored third-language name.
    QStringList languages;
    Rx<QString> languageName{QStringLiteral("English")};
    Rx<int> languageIndex{0};
    // Another subsystem's event cook list shows a spinner while it is set.
    Rx<bool> isLoading{false};

    RxList<QJsonObject> &cookList = rows;

    QCoro::Task<bool> getallcook() { return getAll(); }
    QCoro::Task<bool> addCook() { return add(); }
    QCoro::Task<bool> updateCook(QString id) { return update(std::move(id)); }
    QCoro::Task<bool> fetchSingalCook(QString id) { return edit(std::move(id)); }
    QCoro::Task<bool> deleteCook(QString id, int index) { return remove(std::move(id), index); }
    QCoro::Task<bool> updatecookstatus(QString id, int state, int index) {
        return setStatus(std::move(id), state, index);
    }
    // Drops the row at `index` when it lies inside the list.
    void removeCook(int index);

    void setSelected(const QString &name);
    // "English", "हिंदी", the third-language name or "No Language" for a row's `language`.
    QString languageOf(const QJsonObject &row) const;

signals:
    // The list pane jumps to this scroll offset (after an update has reloaded the list).
    void scrollRequested(int offset);

protected:
    void afterClear() override;
    void afterFill(const QJsonObject &record) override;
    void afterUpdate() override;
    void afterRemove() override;
};

}  // namespace zestiva
