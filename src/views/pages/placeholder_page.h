#pragma once
// A screen whose feature is not here yet: the app bar with its title and a back arrow, and a
// short note. Each such screen keeps its own class name (its route name) and arguments, so the
// screens that open it already pass what the real one needs.

#include "platform/page.h"

namespace zestiva {

class PlaceholderPage : public Page {
    Q_OBJECT
public:
    // A page of a drawer entry carries the drawer; the others have a back arrow.
    PlaceholderPage(const QString &routeName, const QString &titleKey, QWidget *parent = nullptr,
                    bool withDrawer = true);
    QString titleKey() const { return m_titleKey; }

protected:
    void build() override;

private:
    QString m_titleKey;
    bool m_withDrawer;
};

}  // namespace zestiva
