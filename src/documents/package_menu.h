#pragma once
// The menu document of a package: a cover page with the package's name, the customer's name and
// the date; the package's rows, each a menu category with its dishes; and a closing notes page.
// A pure function from the service's single answer of the package and the options that the
// controller gathers (store settings, checked pictures, print dialog values) to one HTML page.
//
// Two variants: a set-menu package (`subpackage` rows with `menuqty` dishes to choose and the
// category's `submenu`; a page break before every twelfth row after the first page of rows) and a
// custom package (`subpackage` groups with their written dishes in `items`). In both a page also
// breaks before a row (a heading with its first dish) or a dish that would reach the foot of the
// page picture; long headings and dishes shrink, then wrap, and the plan counts their lines.

#include <QJsonObject>
#include <QString>

namespace zestiva::packagemenu {

enum class Variant { setMenu, custom };

struct Options {
    Variant variant = Variant::setMenu;
    // "0" English, "1" Hindi, any other text the third language.
    QString language = QStringLiteral("0");
    // The print dialog's label of the chosen language; the key under which the third language's
    // labels are looked up.
    QString languageName;
    QString customerName;
    QString date;  // "dd-MM-yyyy"
    int showcover = 1;
    int shownotes = 1;
    int coverline = 10;
    int notesline = 5;
    // Stored texts; each is checked, and one that is no colour (or font, or address) is replaced
    // by black (sans-serif, none).
    QString cusnamecolor;
    QString cusdetailcolor;
    QString categorycolor;
    QString catitemcolor;
    QString fontfamilyUrl;
    QString fontfamily;
    // The page background, cover and notes pictures, reachable as the caller checked.
    QString middlePicture;
    QString coverPicture;
    QString notesPicture;
    // The compact path writes the package name on the cover in the category colour.
    bool nameInCategoryColour = false;
};

// True when the answer holds a package to print (a first `package` entry that is an object).
bool hasPackage(const QJsonObject &answer);

// The document's HTML.
QString compose(const QJsonObject &answer, const Options &options);

// The notes as the notes page prints them: each line begins with "-> ".
QStringList notesLines(const QString &notes);

}  // namespace zestiva::packagemenu
