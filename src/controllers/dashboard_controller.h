#pragma once
// The dashboard's controller: the account's settings (stored after sign-in and at every start of
// a signed-in installation), the account's interface language, the template pictures, the month
// summary of the calendars, the four counters and the events of a chosen day.

#include "controllers/documents/document_frame.h"
#include "model/date_event_model.h"
#include "model/month_event_model.h"
#include "platform/list_load.h"
#include "platform/registry.h"
#include "platform/rx.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

namespace zestiva {

class Dashboardcontroller : public Controller, public std::enable_shared_from_this<Dashboardcontroller> {
    Q_OBJECT
public:
    Dashboardcontroller();

    RxList<monthEvent> monthEvents;
    // Where the load of `monthEvents` stands: a failed load empties it and says why.
    ListLoad monthEventsLoad;
    RxList<dateEvent> dateEvents;
    // Where the load of `dateEvents` stands: a failed load empties it and says why.
    ListLoad dateEventsLoad;
    Rx<QDateTime> focusedDay;
    Rx<QDateTime> selectedDay;
    Rx<QDateTime> listDay;  // invalid: no day tapped yet
    // The moment this controller was made; never changed. The day list shows this day until a
    // day is picked.
    Rx<QDateTime> startDate;
    Rx<QDateTime> refreshDay;
    Rx<QString> eventNotConfirmCount;
    Rx<QString> menuNotConfirmCount;
    Rx<QString> activeItemCount;
    Rx<QString> activeCategoryCount;
    bool isDashboardLoaded = false;

    // The pictures downloaded by the picture pass, in the order of the pass.
    static const QList<TemplatePicture> &templatePictureNames() { return docframe::templatePictures(); }

    // A signed-in installation talks to its own service from the first request of the run.
    void onInit() override;

    // Settings, month summary and counters, once for this instance.
    QCoro::Task<> loadDashboardIfNeeded();
    QCoro::Task<> fetchDashboardData();
    void changeLanguage(const QString &code);
    QCoro::Task<> fetchimages();
    // Fetches `address` into the picture folder as `name`; true when the file was saved.
    QCoro::Task<bool> downloadFile(QString address, QString name);
    static QString _getImageStoragePath();
    QCoro::Task<> dashboarddetails();
    QCoro::Task<> geteventsummarybymonth(QDateTime day);
    QCoro::Task<> geteventsbydate(QDateTime day);
    // The month-summary entries whose `event_date` is exactly the day as "yyyy-MM-dd".
    QList<monthEvent> getEventsForDayTwo(const QDateTime &day) const;
    // Empties the picture folder and the picture caches.
    static QCoro::Task<> cleartempdirectory();

private:
    static void writeSettings(const QJsonObject &answer);
    static void writePictureAddresses(const QJsonObject &user);
    // False when the sign-in ended during the pass (the pass then stops).
    QCoro::Task<bool> downloadPictures(QJsonObject user, QString token);
    // Replaces the screens with a new dashboard when the dashboard is the screen showing.
    static void refreshDashboardScreen();
    // Replaces the day list (each change counts, see geteventsummarybymonth).
    void setDayList(QList<dateEvent> events);

    quint64 m_dayListChanges = 0;
    // Requests of a day list and of a month summary made so far: an answer to an older one is
    // not shown.
    quint64 m_daysAsked = 0;
    quint64 m_monthsAsked = 0;
};

}  // namespace zestiva
