#include "platform/desktop.h"

namespace zestiva {

namespace {

Desktop::Factory &defaultDesktop() {
    static Desktop::Factory f;
    return f;
}

std::unique_ptr<Desktop> &current() {
    static std::unique_ptr<Desktop> d;
    return d;
}

QString take(QStringList &list) { return list.isEmpty() ? QString() : list.takeFirst(); }

}  // namespace

Desktop &Desktop::instance() {
    if (!current()) {
        // Before the interface installs its services every question is answered as cancelled.
        if (!defaultDesktop()) {
            static ScriptedDesktop none;
            return none;
        }
        current() = defaultDesktop()();
    }
    return *current();
}

void Desktop::setDefault(Factory factory) { defaultDesktop() = std::move(factory); }

void Desktop::install(std::unique_ptr<Desktop> desktop) { current() = std::move(desktop); }

void Desktop::launchUrl(const QString &url, std::function<void(bool opened)> done) {
    const bool opened = openUrl(url);
    if (done)
        done(opened);
}

QCoro::Task<QString> ScriptedDesktop::saveFileName(QString title, QString suggestedName, QString filter) {
    asked << title << suggestedName << filter;
    co_return take(saveAnswers);
}

QCoro::Task<QString> ScriptedDesktop::chooseFolder(QString title) {
    asked << title;
    co_return take(folderAnswers);
}

QCoro::Task<QString> ScriptedDesktop::openFileName(QString title, QString filter) {
    asked << title << filter;
    co_return take(openAnswers);
}

}  // namespace zestiva
