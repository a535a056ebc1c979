#pragma once
// The one way code outside the screens tells the user how something ended: the short red
// notice, the failure dialog and the success dialog (each with the button "ok"). The
// application root installs the sink that shows them; tests capture them.
//
// Texts are translation keys, shown in the interface language (a text that is no key shows as
// it stands).

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

namespace zestiva {

class Notices {
public:
    // `titled`: a notice with a title line above its message, both shown as they stand.
    // `uncertain`: a write whose outcome is not known (neither a success nor a failure);
    // `notSent`: a write the user chose not to send. Both stay until the user closes them.
    enum class Kind { notice, failure, success, titled, uncertain, notSent };

    static void notice(const QString &key) { show(Kind::notice, key); }
    // The sink receives "<title>\n<message>", untranslated.
    static void titled(const QString &title, const QString &message);
    static void failure(const QString &key) { show(Kind::failure, key); }
    static void success(const QString &key) { show(Kind::success, key); }
    static void uncertain(const QString &key) { show(Kind::uncertain, key); }
    static void notSent(const QString &key) { show(Kind::notSent, key); }
    static void show(Kind kind, const QString &key);
    // How many notices of any kind were shown so far: a screen whose work gave nothing says
    // "No data found" only when nothing told the user why while it ran.
    static int shownCount();

    // The sink receives the translated text. Returns the previous sink. Without a sink a
    // notice becomes a console line.
    using Sink = std::function<void(Kind, const QString &text)>;
    static Sink setSink(Sink sink);
};

}  // namespace zestiva
