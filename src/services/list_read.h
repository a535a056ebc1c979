#pragma once
// One load of a list that a page shows, told to the list's ListLoad: the load starts when the
// ListRead is made; the request's failure reports (report()) keep the words of its failure; end()
// marks the list loaded or failed with those words.
//
//     ListRead read(paymentsLoad);
//     const auto request = Request(ApiService::getallpayment())
//         .onFailure(read.report(Report::console(QStringLiteral("getallpayment error"))))
//         .onRefusal(read.report())
//         .onUnreadable(read.report());
//     const auto reply = co_await request.read(&paymentmodal::fromJson);
//     if (!read.isCurrent())
//         co_return;               // a later load (or another customer) owns the list now
//     if (!reply)
//         payments.clear();        // no row of an earlier load stays as if it were current
//     read.end(bool(reply));
//
// The words: the service's own (the answer's `message`) where it gave some; for an answer
// larger than the client reads, kListTooLargeText; else the client's usual words
// (clientFailureText).

#include "platform/list_load.h"
#include "services/request.h"

#include <QPointer>
#include <memory>

namespace zestiva {

// What a list whose load failed shows above the words of its failure.
inline constexpr char kListNotLoadedText[] = "The list could not be loaded.";
// The words of a list whose answer was larger than the client reads.
inline constexpr char kListTooLargeText[] = "The list is too large to load.";

// The words that tell why a list's load failed.
QString listFailureText(const Failure &failure);

class ListRead {
public:
    explicit ListRead(ListLoad &load);

    // A report that keeps the failure's words for the list, and shows what `shown` shows.
    Report report(Report shown = Report::nothing()) const;
    // True while this is the list's last load.
    bool isCurrent() const;
    // Ends the load: loaded, or failed with the words the failure left (the client's usual words
    // when no report heard it). False when a later load owns the list.
    bool end(bool loaded);
    // Ends the load as failed in `why` (an answer that passed the request's tests but refused in
    // its own words, say). False when a later load owns the list.
    bool fail(const QString &why);

private:
    QPointer<ListLoad> m_load;
    ListLoad::Ticket m_ticket = 0;
    std::shared_ptr<QString> m_words = std::make_shared<QString>();
};

}  // namespace zestiva
