#pragma once
// The one sink of the application's console lines. Lines go to qInfo under the category
// "zestiva.console"; tests install a capture to read them.

#include <QString>
#include <QStringList>
#include <functional>

namespace zestiva {

class Console {
public:
    static void line(const QString &text);

    // Installs a capture that receives every line (in addition to the log). Returns the
    // previous capture so a test can restore it.
    using Sink = std::function<void(const QString &)>;
    static Sink setCapture(Sink sink);
};

}  // namespace zestiva
