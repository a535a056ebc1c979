#pragma once
// Where a write that changed a record says so, for the views of that record held elsewhere: a
// controller that keeps a copy of a record (a list row, a loaded form, a page's lines) listens and
// reads what the service holds now, so that nothing still open shows, or sends back, the old copy.
//
//     RecordChanges::instance().changed(kCustomerEventsChanged, customerId);  // after the write
//     connect(&RecordChanges::instance(), &RecordChanges::recordChanged, this,
//             [this](const QString &kind, const QString &id) { ... });
//
// Only a write that the service took says so; the writer tells its own screen as before. The kinds
// are declared by the features that write them.

#include <QObject>
#include <QString>

namespace zestiva {

class RecordChanges : public QObject {
    Q_OBJECT
public:
    // `kind` names what changed (the feature that writes it declares its kinds), `id` whose.
    static RecordChanges &instance();
    void changed(const QString &kind, const QString &id) { emit recordChanged(kind, id); }

signals:
    void recordChanged(const QString &kind, const QString &id);
};

}  // namespace zestiva
