#pragma once
// The cost calculator of one event: a header with the dish count, the event total and the cost
// per dish, and three tabs (the menu's dishes, the ten kinds of hired labour, the extra cost
// heads) whose prices and quantities can be edited. Everything it shows lives in the
// `Calculatorcontroller` that the event card loaded before opening it; the page saves nothing.
// A load that failed stands in each tab with its words and a Refresh, and no total shows.

#include "platform/page.h"

#include <QJsonObject>
#include <QPointer>
#include <memory>

#include <QLabel>
#include <QTabWidget>
class QVBoxLayout;

namespace zestiva {

class Calculatorcontroller;
class NetworkStatusController;

class CalcList : public Page {
    Q_OBJECT
public:
    // `dishes`: the event's booked dish count, which a row's DISH choice puts into its quantity.
    explicit CalcList(QString dishes, QWidget *parent = nullptr);

    const QString bookedDish;

    std::shared_ptr<Calculatorcontroller> controller() const { return m_ctrl; }
    QTabWidget *tabs() const { return m_tabs; }
    QLabel *totalLabel() const { return m_total; }
    QLabel *perDishLabel() const { return m_perDish; }

    // "-" while the dish count is 0 or no number.
    static QString perDishText(const Calculatorcontroller &ctrl);

protected:
    void build() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    enum Tab { itemsTab, labourTab, extraTab };
    void refreshHeader();
    // Loads the event's cost data again (the failed load's "Refresh", F5).
    void reload();
    void rebuildTab(Tab tab);
    QWidget *tabContent(Tab tab);
    QWidget *itemCard(int index);
    QWidget *labourCard(const QJsonObject &row, int rowIndex, int kind);
    QWidget *costCard(int index);
    int columns() const;

    std::shared_ptr<Calculatorcontroller> m_ctrl;
    std::shared_ptr<NetworkStatusController> m_network;
    QPointer<QTabWidget> m_tabs;
    QPointer<QVBoxLayout> m_pages[3];
    QPointer<QObject> m_links;
    QPointer<QLabel> m_total;
    QPointer<QLabel> m_perDish;
    int m_columns = 0;
};

}  // namespace zestiva
