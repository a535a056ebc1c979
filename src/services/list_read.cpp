/*
 * Ties one request's outcome to the list's ListLoad through the ticket drawn at construction.
 * Reports store the failure's words, and end() hands them on only while that ticket is current.
 */
#include "services/list_read.h"

#include "services/dio_client.h"

namespace zestiva {

QString listFailureText(const Failure &failure) {
    if (tellsAnswerTooLarge(failure.detail))
        return QString::fromUtf8(kListTooLargeText);
    const QString words = answerMessage(failure, QString()).trimmed();
    if (!words.isEmpty())
        return words;
    return clientFailureText(failure);
}

ListRead::ListRead(ListLoad &load) : m_load(&load), m_ticket(load.start()) {}

Report ListRead::report(Report shown) const {
    // The lambda shares ownership of the words, so a report may outlive its ListRead.
    return Report::call([words = m_words, shown = std::move(shown)](const Failure &failure) {
        *words = listFailureText(failure);
        shown(failure);
    });
}

// The QPointer turns null when the list's ListLoad is destroyed, which counts as not current.
bool ListRead::isCurrent() const { return m_load && m_load->isCurrent(m_ticket); }

bool ListRead::end(bool loaded) {
    if (!isCurrent())
        return false;
    if (loaded)
        return m_load->succeed(m_ticket);
    return m_load->fail(m_ticket, m_words->isEmpty() ? QStringLiteral("Network error. Please try again.") : *m_words);
}

bool ListRead::fail(const QString &why) {
    *m_words = why;
    return end(false);
}

}  // namespace zestiva
