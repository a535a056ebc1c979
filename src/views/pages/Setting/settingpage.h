#pragma once
// The settings page: the default labour agency of each labour kind ("Default Labour") and the
// document settings that printed menus read ("Document": colours, notes, cover and notes pages).

#include "controllers/setting_controller.h"
#include "platform/page.h"

#include <memory>

class QTabWidget;

namespace zestiva {

class settingpage : public Page {
    Q_OBJECT
public:
    explicit settingpage(QWidget *parent = nullptr);
    std::shared_ptr<settingcontroller> controller() const { return m_ctrl; }
    QTabWidget *tabs() const { return m_tabs; }

protected:
    void build() override;

private:
    QWidget *labourTab();
    QWidget *documentTab();

    std::shared_ptr<settingcontroller> m_ctrl;
    QString m_lang;
    QTabWidget *m_tabs = nullptr;
    int m_tab = 0;  // the tab shown, kept when the page is built again
};

}  // namespace zestiva
