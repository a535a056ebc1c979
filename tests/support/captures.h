#pragma once
// What the program writes to its console and shows as notices, collected while a capture lives.

#include "platform/console.h"
#include "platform/notices.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace zestiva {

// Collects console lines while it lives.
class ConsoleCapture {
public:
    ConsoleCapture();
    ~ConsoleCapture();
    const QStringList &lines() const { return m_lines; }
    bool contains(const QString &needle) const;
    void clear() { m_lines.clear(); }

private:
    QStringList m_lines;
    Console::Sink m_previous;
};

// Collects what is shown while it lives, and passes it on.
class NoticeCapture {
public:
    NoticeCapture();
    ~NoticeCapture();
    const QList<QPair<Notices::Kind, QString>> &shown() const { return m_shown; }
    // The texts shown of one kind, in order.
    QStringList texts(Notices::Kind kind) const;
    // The texts that told a write did not end well, in order: failures and outcomes not known.
    QStringList notWell() const;
    void clear() { m_shown.clear(); }

private:
    QList<QPair<Notices::Kind, QString>> m_shown;
    Notices::Sink m_previous;
};

}  // namespace zestiva
