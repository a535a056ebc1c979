#pragma once
// Shared pieces of the sign-in and dashboard tests: the service's answers, a log of the store's
// writes, the red notice as the user sees it and the picture folder.

#include "platform/store.h"
#include "services/request_support.h"
#include "support/fake_service.h"
#include "views/widget/snackbar.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QObject>
#include <QPair>

namespace zestiva::test {

inline bool noticeShown(const QString &text);

// Every write of the store, in order: the key and the value written ("" key for erase()).
class StoreLog : public QObject {
public:
    StoreLog() {
        connect(&storage(), &KeyValueStore::changed, this, [this](const QString &key) {
            writes.append({key, key.isEmpty() ? QJsonValue() : storage().read(key)});
        });
    }
    QStringList keys(qsizetype from = 0, qsizetype count = -1) const {
        QStringList out;
        for (const auto &w : writes.mid(from, count))
            out << w.first;
        return out;
    }
    // The value of the first write of `key` at or after `from`.
    QJsonValue first(const QString &key, qsizetype from = 0) const {
        for (qsizetype i = from; i < writes.size(); ++i)
            if (writes[i].first == key)
                return writes[i].second;
        return QJsonValue(QJsonValue::Undefined);
    }
    QList<QPair<QString, QJsonValue>> writes;
};

// Every red notice shown while it lives. A notice lasts 1.5 ms under the tests' delay scale, so
// a check after the operation must not rely on the notice still being on screen.
class NoticeLog : public QObject {
public:
    NoticeLog() {
        if (NoticeArea *area = NoticeArea::current())
            connect(area, &NoticeArea::noticeShown, this, [this](const QString &m) { shown << m; });
    }
    bool contains(const QString &text) const { return shown.contains(text) || labelShows(text); }
    QStringList shown;

private:
    static bool labelShows(const QString &text);
};

// True when a notice or label with exactly this text exists in the window.
inline bool noticeShown(const QString &text) {
    const auto widgets = QApplication::allWidgets();
    for (QWidget *w : widgets)
        if (auto *label = qobject_cast<QLabel *>(w); label && label->text() == text)
            return true;
    return false;
}

// The keys that sign-in writes, in their order.
inline QStringList signInKeys() {
    return {"authToken",  "userid",     "email",   "name",     "role",    "lancode", "photo", "last_login",
            "created_at", "created_by", "version", "language", "othlang", "baseurl", "title"};
}

// The keys that the dashboard-settings load writes, in their order.
inline QStringList dashboardKeys() {
    return {"userid",         "email",         "name",         "role",         "lancode",
            "photo",          "last_login",    "created_at",   "created_by",   "version",
            "language",       "othlang",       "img_version",  "baseurl",      "page_line",
            "android",        "ios",           "windows",      "web",          "abouttitle",
            "aboutcontent",   "aboutemail",    "aboutmobile",  "aboutwebsite", "userImage",
            "imageUrl",       "notes_eng",     "notes_hin",    "notes_oth",    "cusnamecolor",
            "cusdetailcolor", "categorycolor", "catitemcolor", "notescolor",   "catdetailcolor",
            "ingcolor",       "coverline",     "showcover",    "shownotes",    "fontfamily",
            "fontfamilyUrl",  "title"};
}

// A sign-in answer of the account whose own service lies at `accountBase`.
inline QJsonObject signInAnswer(const QString &accountBase) {
    return QJsonObject{{"token", "tok-123"},
                       {"user", QJsonObject{{"id", 7},
                                            {"email", "9876543210"},
                                            {"name", "Asha"},
                                            {"role", "admin"},
                                            {"lancode", "gu"},
                                            {"last_login", "2024-03-01 10:00:00"},
                                            {"created_at", "2023-01-01"},
                                            {"created_by", 1},
                                            {"version", 2},
                                            {"language", "ગુજરાતી"},
                                            {"baseurl", accountBase}}}};
}

// A dashboard-settings answer.
inline QJsonObject dashboardAnswer(const QString &accountBase, const QString &lancode = "gu") {
    return QJsonObject{{"user", QJsonObject{{"id", 7},
                                            {"name", "Asha"},
                                            {"role", "admin"},
                                            {"lancode", lancode},
                                            {"photo", "uploads/p.png"},
                                            {"language", "ગુજરાતી"},
                                            {"othlang", "gu"},
                                            {"img_version", 3},
                                            {"baseurl", accountBase},
                                            {"imageurl", "https://img.example/"},
                                            {"notes_eng", 5},
                                            {"cusnamecolor", "#112233"},
                                            {"coverline", 1},
                                            {"showcover", 0}}},
                       {"about", QJsonObject{{"title", "About"}, {"email", "a@b.c"}}}};
}

// A counters answer.
inline QJsonObject countersAnswer() {
    return QJsonObject{{"status", true},
                       {"event_not_confirm_count", 4},
                       {"menu_not_confirm_count", "2"},
                       {"active_item_count", 120},
                       {"active_category_count", 9},
                       {"events_per_day", QJsonArray{QJsonObject{{"event_date", "2024-03-05"}, {"total_events", 2}}}}};
}

// The operations asked of the account's own service ("/acct/..."), in order.
inline QStringList accountPaths(const FakeService &svc) {
    QStringList out;
    for (const auto &r : svc.requests())
        if (r.path.startsWith("/acct/"))
            out << r.path.mid(6);
    return out;
}

inline QString pictureFolder() { return templatePictureFolder(); }

inline void writePicture(const QString &name, const QByteArray &bytes) {
    QDir().mkpath(pictureFolder());
    QFile f(pictureFolder() + "/" + name);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

inline QByteArray readPicture(const QString &name) {
    QFile f(pictureFolder() + "/" + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace zestiva::test

namespace zestiva::test {
inline bool NoticeLog::labelShows(const QString &text) { return noticeShown(text); }
}  // namespace zestiva::test
