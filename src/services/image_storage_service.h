#pragma once
// Finds the downloaded template pictures (covers, page backgrounds, notes pages, table-card
// backgrounds) for the documents: the local file when it is there, else the service's default
// page background.

#include <QCoroTask>
#include <QString>

namespace zestiva {

class ImageStorageService {
public:
    // The one instance of the run.
    static ImageStorageService &instance();

    // The address of the template picture `name` (such as "temp1_2"): a file address when the
    // picture was downloaded, else the default picture. Throws std::runtime_error when the
    // picture folder can't be made.
    QCoro::Task<QString> getImage(QString name);

    // The picture folder (Documents + "/temp"), made with its parents when missing. Throws
    // std::runtime_error when it can't be made.
    static QString imageStoragePath();
    // The service's default menu-page background.
    static QString defaultImage();

private:
    ImageStorageService() = default;
    QCoro::Task<QString> _loadImage(QString name);
};

}  // namespace zestiva
