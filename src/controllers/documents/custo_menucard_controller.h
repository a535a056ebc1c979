#pragma once
// The menu cards of one event: the choices of the event card's "Menu Card" dialog (language,
// card size, badge colour), the fetch of the event's dishes and the generators of the sizes.
//
// A generator gives the document (the HTML text on the desktop path, the path of the written PDF
// file on the compact path) or nothing after showing why: the dishes could not be fetched, the
// menu has none, or a picture cannot be reached.

#include "documents/menu_cards.h"
#include "platform/registry.h"
#include "platform/rx.h"

#include <QColor>
#include <QCoroTask>
#include <QStringList>
#include <memory>
#include <optional>

namespace zestiva {

class CustoMenucardcontoller : public Controller, public std::enable_shared_from_this<CustoMenucardcontoller> {
    Q_OBJECT
public:
    Rx<int> selectedLanguage{0};
    Rx<int> isBW{0};
    Rx<QColor> indexColor{QColor(Qt::black)};
    Rx<QStringList> cardSizes{QStringList{QStringLiteral("50x150 mm"), QStringLiteral("60x120 mm"),
                                          QStringLiteral("70x180 mm"), QStringLiteral("75x190 mm"),
                                          QStringLiteral("4x6 inch")}};
    Rx<QString> selectedSize;  // empty until one is chosen

    void selectItem(const QString &size) { selectedSize.set(size); }
    void updateColor(const QColor &colour) { indexColor.set(colour); }
    // "#RRGGBB" of the badge colour; its opacity is not carried.
    QString badgeColourText() const;

    // The dishes of the event's menu, category by category: their names in the three languages.
    struct Dish {
        std::optional<QString> eng, hin, oth;
    };
    // Nothing after the notice of the failure.
    QCoro::Task<std::optional<QList<Dish>>> getmenulist(QString eventId);

    // The cards of `size` for the event: the desktop member (HTML) or the compact one (PDF path).
    QCoro::Task<std::optional<QString>> cards(menu::CardSize size, bool compact, int language, QString eventId);

    QCoro::Task<std::optional<QString>> simpleHtmlwindows4x6(int language, QString eventId);
    QCoro::Task<std::optional<QString>> simpleHtmlwindows150_50(int language, QString eventId);
    QCoro::Task<std::optional<QString>> simpleHtmlwindows120_60(int language, QString eventId);
    QCoro::Task<std::optional<QString>> simpleHtmlwindows180_70(int language, QString eventId);
    QCoro::Task<std::optional<QString>> simpleHtmlwindows190_75(int language, QString eventId);
    QCoro::Task<std::optional<QString>> simpleHtml4x6(int language, QString eventId);
    QCoro::Task<std::optional<QString>> simpleHtml150_50(int language, QString eventId);
    QCoro::Task<std::optional<QString>> simpleHtml120_60(int language, QString eventId);
    QCoro::Task<std::optional<QString>> simpleHtml180_70(int language, QString eventId);
    QCoro::Task<std::optional<QString>> simpleHtml190_75(int language, QString eventId);
};

}  // namespace zestiva
