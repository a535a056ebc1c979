#pragma once
// A picture the crop page cut for a form, held until its upload has its answer. The crop page
// writes each crop alone into an owner-only folder of its own ("zestiva-crop-..." in the
// temporary folder); the form's photo field names the file. The holder removes the file and its
// folder once the upload succeeded, when the field names another picture, and when the holder
// goes with its controller. It never touches a file the crop page did not make.

#include <QString>

namespace zestiva {

class CroppedPicture {
public:
    CroppedPicture() = default;
    CroppedPicture(const CroppedPicture &) = delete;
    CroppedPicture &operator=(const CroppedPicture &) = delete;
    ~CroppedPicture() { drop(); }

    // The photo field now names `path`: a crop is held from now on, and the crop held before, if
    // it is another, is removed.
    void follow(const QString &path);
    // Removes the held crop and its folder.
    void drop();
    QString path() const { return m_path; }

    // Whether `path` is a file the crop page made: alone in a crop folder of the temporary folder.
    static bool isCrop(const QString &path);

private:
    QString m_path;
};

}  // namespace zestiva
