#pragma once
// The writes under way. Every request of the request helper takes a ticket while it runs; a write
// (an operation the catalogue says changes data) is sent once: while it runs, the same operation
// with the same body is refused a second ticket, from whatever control or code it comes, and is
// not sent again.
//
// The control the user pressed to send a write shows the hold: it is disabled until the write has
// its answer and what its sender does next (a reload, the form emptied) is done: until no request
// started after the write's end runs any more (a request that ran before it does not count). This layer knows no widget: the interface installs how the control that
// sends now is found and held (HoldControl), and gets back a release for it.

#include <QByteArray>
#include <QString>
#include <functional>

namespace zestiva {

class WritesUnderWay {
public:
    class Ticket {
    public:
        // `write`: the request changes data; `key` names it (its address and body).
        Ticket(bool write, QByteArray key);
        ~Ticket();
        Ticket(const Ticket &) = delete;
        Ticket &operator=(const Ticket &) = delete;
        // False: the same write runs already, so this one must not be sent.
        bool admitted() const { return m_admitted; }

    private:
        QByteArray m_key;
        bool m_admitted = true;
        quint64 m_number = 0;  // 0: not counted (refused)
        std::function<void()> m_release;
    };

    // The key of a request: its address and the bytes that describe its body.
    static QByteArray key(const QString &address, const QByteArray &body);
    // Called when a write starts: holds the control that sends it, if any, and gives what ends
    // that hold (or nothing).
    using HoldControl = std::function<std::function<void()>()>;
    static void setControlHold(HoldControl hold);
};

}  // namespace zestiva
