#pragma once
// Finds the downloaded template pictures (covers, page backgrounds, notes pages, table-card
// backgrounds) for the documents: the local file when it is there; a picture missing from the
// folder (removed while the application runs) is fetched again from its address when it has one;
// else the service's default page background, with a console line that names the picture, its
// address and what went wrong.

#include <QCoroTask>
#include <QString>
#include <QStringList>

namespace zestiva {

class ImageStorageService {
public:
    // The one instance of the run.
    static ImageStorageService &instance();

    // The address of the template picture `name` (such as "temp1_2"): a file address when the
    // picture was downloaded, else the default picture. Throws std::runtime_error when the
    // picture folder can't be made.
    QCoro::Task<QString> getImage(QString name);
    // The same, and a picture missing from the folder is fetched from `address` (http or https)
    // and kept there under `name` first.
    QCoro::Task<QString> getImage(QString name, QString address);

    // The picture folder (Documents + "/temp"), made with its parents when missing. Throws
    // std::runtime_error when it can't be made.
    static QString imageStoragePath();
    // The service's default menu-page background.
    static QString defaultImage();
    // Every picture the documents may ask of the service's picture root without an address of
    // the account's: the paths below ApiService::imagebaseurl (the default background among them).
    static QStringList fallbackPicturePaths();

private:
    ImageStorageService() = default;
    QCoro::Task<QString> _loadImage(QString name, QString address);
    // Fetches the picture at `address` into `path`; empty when it is there, else what went wrong.
    static QCoro::Task<QString> fetchMissing(QString address, QString path);
};

}  // namespace zestiva
