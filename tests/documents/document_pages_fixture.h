#pragma once
// A large customer for the page checks of the printed documents: three events, the first with
// eight categories of eight dishes (long names among them, Hindi names missing on some, Gujarati
// on others), ingredient and detail lines; and the documents composed as the controllers of each
// path and colour mode compose them, with the page count each document plans.
//
// `big::` is the big event every document's strict check runs over (120 dishes, names of 80 to
// 95 characters in three scripts, a 190-character address; `big::names(language, ...)` gives the
// texts that must print whole), and `templatePictures` the business's own page pictures (the
// stand-in's: frame, corner ornaments, foot line, the notes page's dark band), whose frame
// `pdftest::menuPageFrame()` describes:
//
//     const Pictures pictures = templatePictures(folder.dir.path(), blackAndWhite, folder.pictures);
//     pdftest::PageCheck check;
//     check.frame = pdftest::menuPageFrame();
//     check.names = big::names(language, true);

#include "documents/customer_menu.h"
#include "documents/customer_menu_templates.h"
#include "documents/gala_menu.h"
#include "documents/ingredients_menu.h"
#include "documents/menu_cards.h"
#include "documents/simple_menu.h"
#include "documents/table_cards.h"
#include "documents/text_fit.h"
#include "documents/two_column_menu.h"
#include "pdf/pdf_tools.h"
#include "picture_painter.h"
#include "support/pdf_page_check.h"

#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QUrl>
#include <QJsonObject>
#include <QtMath>

namespace pagefixture {

using namespace zestiva;
using namespace zestiva::menu;

// Which rows an answer carries: the simple fetch, the one with ingredients, the one with details.
enum class Shape { simple, ingredients, details };

inline QString longName(int c, int i) {
    static const QStringList names{QStringLiteral("Paneer Butter Masala with Kasuri Methi and Fresh Cream"),
                                   QStringLiteral("Dal Makhani"),
                                   QStringLiteral("Vegetable Dum Biryani with Saffron, Mint and Fried Onions"),
                                   QStringLiteral("Jeera Rice"),
                                   QStringLiteral("Stuffed Capsicum in Tangy Tomato Gravy with Cashew Paste"),
                                   QStringLiteral("Kadhi Pakoda"),
                                   QStringLiteral("Rajasthani Gatte ki Sabzi"),
                                   QStringLiteral("Rasmalai")};
    return QStringLiteral("%1 %2.%3").arg(names.at((c + i) % names.size())).arg(c).arg(i);
}

// One event's rows: `categories` of `dishes` each.
inline QJsonArray rows(Shape shape, int categories, int dishes) {
    QJsonArray out;
    for (int c = 1; c <= categories; ++c) {
        QJsonObject cat{{"type", "CATEGORY"},
                        {"cat_eng", QStringLiteral("Category %1 Specialities").arg(c)},
                        {"cat_oth", QStringLiteral("વિભાગ %1 વિશેષ").arg(c)}};
        if (c % 3 != 0)
            cat.insert("cat_hin", QStringLiteral("श्रेणी %1").arg(c));
        out.append(cat);
        if (shape == Shape::details)
            out.append(QJsonObject{{"type", "catdetails"},
                                   {"eng_details", QStringLiteral("Served hot at the counter")},
                                   {"hin_details", QStringLiteral("गरम परोसा जाता है")},
                                   {"oth_details", QStringLiteral("ગરમ પીરસાય છે")}});
        for (int i = 1; i <= dishes; ++i) {
            QJsonObject dish{{"type", "item"}, {"item_eng", longName(c, i)}};
            if (i % 5 != 0)
                dish.insert("item_hin", QStringLiteral("पकवान %1-%2").arg(c).arg(i));
            if (i % 7 != 0)
                dish.insert("item_oth", QStringLiteral("વાનગી %1-%2 સ્વાદિષ્ટ").arg(c).arg(i));
            else
                dish.insert("item_oth", QStringLiteral("  "));
            out.append(dish);
            if (shape != Shape::simple && i % 3 == 1)
                out.append(QJsonObject{{"type", "ing"},
                                       {"ing_eng", QStringLiteral("Cream, butter, cashew paste, kasuri methi")},
                                       {"ing_oth", QStringLiteral("મલાઈ, માખણ, કાજુ")}});
        }
    }
    return out;
}

inline QJsonObject event(const QString &name, const QString &date) {
    return {{"cus_eng", "Kiran Mehta"}, {"cus_hin", "किरण मेहता"},
            {"cus_oth", "કિરણ મહેતા"},   {"evt_eng", name},
            {"evt_oth", "પ્રસંગ"},        {"event_date", date},
            {"event_time", "20:00:00"}, {"venue", "Shanti Banquet Hall, Ring Road"},
            {"booked_dish", 350},       {"rate", "650"}};
}

inline CustomerMenu customer(Shape shape) {
    const QJsonArray data{QJsonObject{{"event", event("Wedding Reception", "2026-12-11")}, {"menu", rows(shape, 8, 8)}},
                          QJsonObject{{"event", event("Sangeet", "2026-12-10")}, {"menu", rows(shape, 4, 5)}},
                          QJsonObject{{"event", event("Haldi", "2026-12-09")}, {"menu", rows(shape, 1, 3)}}};
    return CustomerMenu::fromJson({{"data", data}});
}

inline EventMenu bigEvent(Shape shape) { return customer(shape).events.first(); }

// The big event: 120 dishes in 10 categories, 12 of them with names of 80 to 95 characters (in
// all three scripts), long category headings, every third dish without a Hindi name and every
// fourth without ingredients; its customer has an address of 190 characters. Every document is
// checked over it: each name must print whole, inside its page's frame.
namespace big {

struct Names {
    QString eng, hin, oth;  // hin empty: none
};

inline const QString &address() {
    static const QString text = QStringLiteral(
        "Flat 1204, Tower B, Shanti Kunj Co-operative Housing Society, Near Railway Crossing, Behind Sardar "
        "Patel Stadium, Opposite Gujarat College Gate, Navrangpura, Ahmedabad, Gujarat 380009, India");
    return text;
}

inline constexpr int kCategories = 10;
inline constexpr int kDishesPerCategory = 12;

inline const QList<Names> &categories() {
    static const QList<Names> list{
        {QStringLiteral("Welcome Drinks and Mocktails"), QStringLiteral("स्वागत पेय और मॉकटेल"),
         QStringLiteral("સ્વાગત પીણાં અને મોકટેલ")},
        {QStringLiteral("Farsan and Live Counters of the Season"), QStringLiteral("मौसम के फरसाण और लाइव काउंटर"),
         QStringLiteral("મોસમના ફરસાણ અને લાઇવ કાઉન્ટર")},
        {QStringLiteral("Soups"), QStringLiteral("सूप"), QStringLiteral("સૂપ")},
        {QStringLiteral("Tandoor and Grill Starters from the Clay Oven"),
         QStringLiteral("मिट्टी के तंदूर से तंदूरी और ग्रिल स्टार्टर"), QStringLiteral("માટીના તંદૂરમાંથી તંદૂરી અને ગ્રિલ સ્ટાર્ટર")},
        {QStringLiteral("Main Course"), QStringLiteral("मुख्य व्यंजन"), QStringLiteral("મુખ્ય વાનગીઓ")},
        {QStringLiteral("Regional Specialities of Gujarat and Rajasthan"),
         QStringLiteral("गुजरात और राजस्थान के क्षेत्रीय व्यंजन"), QStringLiteral("ગુજરાત અને રાજસ્થાનની પ્રાદેશિક વાનગીઓ")},
        {QStringLiteral("Breads"), QStringLiteral("रोटियां"), QStringLiteral("રોટલી")},
        {QStringLiteral("Rice and Biryani"), QStringLiteral("चावल और बिरयानी"), QStringLiteral("ભાત અને બિરયાની")},
        {QStringLiteral("Salads, Raitas and Accompaniments"), QStringLiteral("सलाद, रायता और साथ में"),
         QStringLiteral("સલાડ, રાયતા અને સાથે")},
        {QStringLiteral("Desserts and Sweets"), QStringLiteral("मिठाइयां"), QStringLiteral("મીઠાઈઓ")}};
    return list;
}

inline const QList<Names> &longDishes() {
    static const QList<Names> list{
        {QStringLiteral("Slow-Cooked Hyderabadi Vegetable Dum Biryani with Saffron, Fried Onions and Mint Raita"),
         QStringLiteral("धीमी आंच पर पकी हैदराबादी सब्ज़ी दम बिरयानी केसर, तले प्याज़ और पुदीना रायता के साथ"),
         QStringLiteral("ધીમા તાપે રાંધેલી હૈદરાબાદી શાકભાજી દમ બિરયાની કેસર, તળેલી ડુંગળી અને ફુદીના રાયતા સાથે")},
        {QStringLiteral("Paneer Tikka Lababdar in a Rich Tomato and Cashew Gravy with Kasuri Methi and Fresh Cream"),
         QStringLiteral("टमाटर और काजू की गाढ़ी ग्रेवी में पनीर टिक्का लबाबदार, कसूरी मेथी और ताज़ी मलाई के साथ"),
         QStringLiteral("ટમેટા અને કાજુની ઘટ્ટ ગ્રેવીમાં પનીર ટિક્કા લબાબદાર, કસૂરી મેથી અને તાજી મલાઈ સાથે")},
        {QStringLiteral("Stuffed Baby Brinjal in Roasted Peanut, Sesame and Coconut Masala, Andhra Home Style"),
         QStringLiteral("भुनी मूंगफली, तिल और नारियल मसाले में भरवां छोटे बैंगन, आंध्र घरेलू शैली में"),
         QStringLiteral("શેકેલી મગફળી, તલ અને નાળિયેરના મસાલામાં ભરેલા નાના રીંગણ, આંધ્ર ઘરગથ્થુ શૈલીમાં")},
        {QStringLiteral("Live Counter Pav Bhaji with Amul Butter, Chopped Onions, Lemon Wedges and Soft Toasted Pav"),
         QStringLiteral("लाइव काउंटर पाव भाजी अमूल मक्खन, कटे प्याज़, नींबू और नरम सिके पाव के साथ"),
         QStringLiteral("લાઇવ કાઉન્ટર પાંવ ભાજી અમૂલ માખણ, સમારેલી ડુંગળી, લીંબુ અને નરમ શેકેલા પાંવ સાથે")},
        {QStringLiteral("Dal Bukhara Simmered Overnight on Charcoal with Butter, Cream and a Smoky Tadka of Garlic"),
         QStringLiteral("कोयले पर रात भर पकी दाल बुखारा मक्खन, मलाई और लहसुन के धुएंदार तड़के के साथ"),
         QStringLiteral("કોલસા પર આખી રાત પકવેલી દાળ બુખારા માખણ, મલાઈ અને લસણના ધુમાડાવાળા વઘાર સાથે")},
        {QStringLiteral("Crisp Lotus Stem and Baby Corn Tossed in Honey Chilli Sauce with Toasted Sesame Seeds"),
         QStringLiteral("शहद मिर्च सॉस में उछाले कुरकुरे कमल ककड़ी और बेबी कॉर्न, भुने तिल के साथ"),
         QStringLiteral("મધ મરચાંની ચટણીમાં ઉછાળેલા કરકરા કમળ કાકડી અને બેબી કોર્ન, શેકેલા તલ સાથે")},
        {QStringLiteral("Rajasthani Gatte ki Sabzi in Spiced Yoghurt Gravy with Ghee Tempering and Fresh Coriander"),
         QStringLiteral("मसालेदार दही की ग्रेवी में राजस्थानी गट्टे की सब्ज़ी, घी के तड़के और हरे धनिये के साथ"),
         QStringLiteral("મસાલેદાર દહીંની ગ્રેવીમાં રાજસ્થાની ગટ્ટાનું શાક, ઘીના વઘાર અને તાજી કોથમીર સાથે")},
        {QStringLiteral("Kesar Pista Rasmalai Soaked in Thickened Saffron Milk, Garnished with Rose Petals"),
         QStringLiteral("गाढ़े केसर दूध में भीगी केसर पिस्ता रसमलाई, गुलाब की पंखुड़ियों से सजी हुई"),
         QStringLiteral("ઘટ્ટ કેસર દૂધમાં પલાળેલી કેસર પિસ્તા રસમલાઈ, ગુલાબની પાંખડીઓથી શણગારેલી")},
        {QStringLiteral("Tandoori Mushroom and Bell Pepper Skewers Marinated in Hung Curd with Mint Chutney"),
         QStringLiteral("लटके दही में मसालेदार तंदूरी मशरूम और शिमला मिर्च की सीख, पुदीने की चटनी के साथ"),
         QStringLiteral("લટકાવેલા દહીંમાં મસાલેદાર તંદૂરી મશરૂમ અને સિમલા મરચાંની સીખ, ફુદીનાની ચટણી સાથે")},
        {QStringLiteral("Gujarati Undhiyu of Winter Vegetables, Methi Muthiya and Green Garlic, Slow Baked in Pots"),
         QStringLiteral("सर्दियों की सब्ज़ियों, मेथी मुठिया और हरे लहसुन का गुजराती उंधियू, मटकों में धीमा पका"),
         QStringLiteral("શિયાળાના શાકભાજી, મેથીના મુઠિયા અને લીલા લસણનું ગુજરાતી ઊંધિયું, માટલામાં ધીમું પકવેલું")},
        {QStringLiteral("Hand-Rolled Butter Naan, Garlic Kulcha and Missi Roti Baked Fresh in the Clay Tandoor"),
         QStringLiteral("हाथ से बेले मक्खन नान, लहसुन कुल्चा और मिस्सी रोटी, मिट्टी के तंदूर में ताज़ा सिकी"),
         QStringLiteral("હાથે વણેલી બટર નાન, લસણ કુલચા અને મિસ્સી રોટી, માટીના તંદૂરમાં તાજી શેકેલી")},
        {QStringLiteral("Warm Moong Dal Halwa with Roasted Almonds, Cardamom and Pure Desi Ghee, Served in Kulhads"),
         QStringLiteral("शेके बादाम, इलायची और शुद्ध देसी घी के साथ गरम मूंग दाल हलवा, कुल्हड़ में परोसा"),
         QStringLiteral("શેકેલી બદામ, એલચી અને શુદ્ધ દેશી ઘી સાથે ગરમ મગની દાળનો શીરો, કુલડીમાં પીરસાય")}};
    return list;
}

// A text in `script` (0 English, 1 Hindi, 2 Gujarati) whose estimated width at `sizePx` in
// `weight` lies within 2% under `boxPx`: words of the long dishes of that script, from the
// `seed`-th on, each the longest that still fits, then a numbered tail ("#1") and full stops to
// fill the line. A name the estimate says just fits its line: where the estimate is short of the
// printed width, the browser wraps what the plan holds to be one line.
inline QString atTheEdge(int script, double boxPx, double sizePx, textfit::Weight weight, int seed = 0) {
    QStringList words;
    for (const Names &n : longDishes()) {
        const QString &text = script == 0 ? n.eng : script == 1 ? n.hin : n.oth;
        words << text.split(u' ', Qt::SkipEmptyParts);
    }
    words = words.mid(seed % words.size()) + words.mid(0, seed % words.size());
    words << QStringLiteral("#1") << QStringLiteral("#4") << QStringLiteral("7");
    const auto fits = [&](const QString &t) { return textfit::width(t, sizePx, weight) <= boxPx; };
    const auto joined = [](const QString &t, const QString &w) { return t.isEmpty() ? w : t + u' ' + w; };
    // The words in their order while they fit, then the widest word that still fits.
    QString text;
    for (const QString &w : std::as_const(words)) {
        if (!fits(joined(text, w)))
            break;
        text = joined(text, w);
    }
    for (bool grew = true; grew;) {
        grew = false;
        QString best;
        for (const QString &w : std::as_const(words))
            if (fits(joined(text, w)) &&
                (best.isEmpty() || textfit::width(w, sizePx, weight) > textfit::width(best, sizePx, weight)))
                best = w;
        if (!best.isEmpty()) {
            text = joined(text, best);
            grew = true;
        }
    }
    while (fits(text + u'.'))
        text += u'.';
    return text;
}

// The dishes whose names reach the edge of their line in every document: widths at 18 px from
// 280 to 2,090 px, each 1.25 times the one before, so that any line of a document between them
// has a name that fits it at its size within 2% or one shrunk to fit it within 1% (the size
// rounded down to a tenth of a px), in each script, printed regular or bold.
inline Names edgeDish(int k) {
    const double width = 280 * std::pow(1.25, k);
    const auto weight = k % 2 ? textfit::Weight::bold : textfit::Weight::regular;
    return {atTheEdge(0, width, 18, weight, 3 * k), atTheEdge(1, width, 18, weight, 3 * k),
            atTheEdge(2, width, 18, weight, 3 * k)};
}

// Dish `n` (1 to 120) of the event: the long names at the first dish of each category and the
// seventh of the first two, names at the edge of lines (edgeDish) at the fourth of each; short
// numbered names elsewhere. Every third has no Hindi name.
inline Names dish(int n) {
    const int c = (n - 1) / kDishesPerCategory, i = (n - 1) % kDishesPerCategory;
    Names names;
    if (i == 0)
        names = longDishes().at(c);
    else if (i == 6 && c < 2)
        names = longDishes().at(10 + c);
    else if (i == 3)
        names = edgeDish(c);
    else
        names = {QStringLiteral("Jeera Aloo %1").arg(n), QStringLiteral("जीरा आलू %1").arg(n),
                 QStringLiteral("જીરા આલુ %1").arg(n)};
    if (n % 3 == 0)
        names.hin.clear();
    return names;
}

// The ingredient line of dish `n`; empty (no row) for every fourth dish.
inline Names ingredients(int n) {
    if (n % 4 == 0)
        return {};
    if (n % 5 == 1)
        return {QStringLiteral("Basmati rice, seasonal vegetables, saffron, fried onions, mint, yoghurt, whole spices "
                               "and pure ghee"),
                QStringLiteral("बासमती चावल, मौसमी सब्ज़ियां, केसर, तले प्याज़, पुदीना, दही, साबुत मसाले और शुद्ध घी"),
                QStringLiteral("બાસમતી ચોખા, મોસમી શાકભાજી, કેસર, તળેલી ડુંગળી, ફુદીનો, દહીં, આખા મસાલા અને શુદ્ધ ઘી")};
    return {QStringLiteral("Potato, cumin, green chilli %1").arg(n), QStringLiteral("आलू, जीरा, हरी मिर्च %1").arg(n),
            QStringLiteral("બટાકા, જીરું, લીલું મરચું %1").arg(n)};
}

inline QJsonObject texts(const char *eng, const char *hin, const char *oth, const Names &names) {
    QJsonObject o{{QLatin1String(eng), names.eng}, {QLatin1String(oth), names.oth}};
    if (!names.hin.isEmpty())
        o.insert(QLatin1String(hin), names.hin);
    return o;
}

// The event's rows as the service sends them for `shape`.
inline QJsonArray rows(Shape shape) {
    QJsonArray out;
    for (int c = 0; c < kCategories; ++c) {
        QJsonObject cat = texts("cat_eng", "cat_hin", "cat_oth", categories().at(c));
        cat.insert("type", "CATEGORY");
        out.append(cat);
        if (shape == Shape::details)
            out.append(QJsonObject{{"type", "catdetails"},
                                   {"eng_details", QStringLiteral("Served hot at the live counter by our chefs")},
                                   {"hin_details", QStringLiteral("हमारे रसोइये लाइव काउंटर पर गरम परोसते हैं")},
                                   {"oth_details", QStringLiteral("અમારા રસોઇયા લાઇવ કાઉન્ટર પર ગરમ પીરસે છે")}});
        for (int i = 1; i <= kDishesPerCategory; ++i) {
            const int n = c * kDishesPerCategory + i;
            QJsonObject item = texts("item_eng", "item_hin", "item_oth", dish(n));
            item.insert("type", "item");
            out.append(item);
            const Names ing = ingredients(n);
            if (shape != Shape::simple && !ing.eng.isEmpty()) {
                QJsonObject row = texts("ing_eng", "ing_hin", "ing_oth", ing);
                row.insert("type", "ing");
                out.append(row);
            }
        }
    }
    return out;
}

// The customer's name and the venue: longer than their cells in the menus' header.
inline const Names &customerName() {
    static const Names names{QStringLiteral("Kiranben Rameshchandra Mehta and Family"),
                             QStringLiteral("किरणबेन रमेशचंद्र मेहता और परिवार"),
                             QStringLiteral("કિરણબેન રમેશચંદ્ર મહેતા અને પરિવાર")};
    return names;
}
inline const QString &venue() {
    static const QString text =
        QStringLiteral("Shanti Banquet Hall and Lawns, Behind Sardar Patel Stadium, Navrangpura, Ahmedabad");
    return text;
}

inline QJsonObject event() {
    return {{"cus_eng", customerName().eng},
            {"cus_hin", customerName().hin},
            {"cus_oth", customerName().oth},
            {"evt_eng", "Wedding Reception"},
            {"evt_hin", "विवाह समारोह"},
            {"evt_oth", "લગ્ન સમારંભ"},
            {"event_date", "2026-12-11"},
            {"event_time", "20:00:00"},
            {"venue", venue()},
            {"booked_dish", 350},
            {"rate", "650"}};
}

// The caterer's notes, long enough to run across the notes page on several lines.
inline QString notes(const MenuLanguage &language) {
    return language.pick(
        QStringLiteral("Rates are per plate and include service staff, crockery and cutlery. Live counters close one "
                       "hour after dinner begins. Thank you for choosing us."),
        QStringLiteral("दरें प्रति प्लेट हैं और इनमें सेवा कर्मचारी, बर्तन और कटलरी शामिल हैं। लाइव काउंटर भोजन शुरू होने "
                       "के एक घंटे बाद बंद हो जाते हैं। हमें चुनने के लिए धन्यवाद।"),
        QStringLiteral("દર પ્રતિ પ્લેટ છે અને તેમાં સેવા કર્મચારીઓ, વાસણો અને કટલરીનો સમાવેશ થાય છે. લાઇવ કાઉન્ટર ભોજન "
                       "શરૂ થયાના એક કલાક પછી બંધ થાય છે. અમને પસંદ કરવા બદલ આભાર."));
}

// Notes of about 2,000 characters in `language`: the caterer's terms, as paragraphs (each line of
// the notes page begins with "-> ") that wrap across the page.
inline QString longNotes(const MenuLanguage &language) {
    QStringList paragraphs;
    for (int k = 1; paragraphs.join(u'\n').size() < 2000; ++k)
        paragraphs << QStringLiteral("%1 %2").arg(k).arg(notes(language));
    const QString text = paragraphs.join(u'\n');
    return text.left(text.lastIndexOf(u' ', 2000));
}

// The customer's menus: the big event and a small one after it.
inline CustomerMenu customer(Shape shape) {
    const QJsonArray data{
        QJsonObject{{"event", event()}, {"menu", rows(shape)}},
        QJsonObject{{"event", pagefixture::event("Haldi", "2026-12-09")}, {"menu", pagefixture::rows(shape, 1, 3)}}};
    return CustomerMenu::fromJson({{"data", data}});
}

// The customer as the service's customer records carry it (name, the long address, city, contact).
inline QJsonObject customerRecord() {
    return {{"name_eng", customerName().eng},
            {"name_hin", customerName().hin},
            {"name_oth", customerName().oth},
            {"address", address()},
            {"city", "Ahmedabad"},
            {"contact", "9876543210"}};
}

// A name of the big event in `language` ("0" English, "1" Hindi, "2" Gujarati): English where
// the language has none.
inline QString picked(const MenuLanguage &language, const Names &n) {
    const QString &own = language.pick(n.eng, n.hin, n.oth);
    return own.isEmpty() ? n.eng : own;
}

// The category names, then the dish names and, with `withIngredients`, the ingredient lines of
// the big event in `language`.
inline QStringList menuNames(const MenuLanguage &language, bool withIngredients) {
    QStringList out;
    for (const Names &c : categories())
        out << picked(language, c);
    for (int n = 1; n <= kCategories * kDishesPerCategory; ++n) {
        out << picked(language, dish(n));
        if (withIngredients && !ingredients(n).eng.isEmpty())
            out << picked(language, ingredients(n));
    }
    return out;
}

// The texts of the big event a menu in `language` prints: the customer's name and the venue,
// then menuNames(). Each must print whole.
inline QStringList names(const MenuLanguage &language, bool withIngredients) {
    return QStringList{picked(language, customerName()), venue()} + menuNames(language, withIngredients);
}

}  // namespace big

struct Member {
    bool compact = false;
    bool blackAndWhite = false;
};

// A picture in `colour` with a faint grain (a flat picture would print as a plain fill, not as
// a picture).
inline bool writeGrainedPicture(const QString &path, QColor colour) {
    QImage image(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int d = (x * 7 + y * 13) % 9 - 4;
            image.setPixelColor(x, y,
                                QColor(qBound(0, colour.red() + d, 255), qBound(0, colour.green() + d, 255),
                                       qBound(0, colour.blue() + d, 255)));
        }
    return image.save(path);
}

// Pictures on local files: a pale background, a cover and a notes page of their own colours.
struct Pictures {
    static constexpr QColor kBackground{250, 244, 228};
    static constexpr QColor kCover{40, 90, 160};
    static constexpr QColor kEndPage{150, 40, 60};
    static constexpr QColor kCard{235, 225, 200};
    static constexpr QColor kLogo{20, 120, 20};
    QString background, cover, endPage, card, logo;
    static html::Url url(const QString &path) { return html::pictureUrl(QUrl::fromLocalFile(path).toString()); }
    bool write(const QString &folder) {
        background = folder + QStringLiteral("/middle.png");
        cover = folder + QStringLiteral("/cover.png");
        endPage = folder + QStringLiteral("/notes.png");
        card = folder + QStringLiteral("/card.png");
        logo = folder + QStringLiteral("/logo.png");
        return writeGrainedPicture(background, kBackground) && writeGrainedPicture(cover, kCover) &&
               writeGrainedPicture(endPage, kEndPage) && writeGrainedPicture(card, kCard) &&
               writeGrainedPicture(logo, kLogo);
    }
};

// The business's own template pictures (the stand-in's: a page frame with corner ornaments and a
// foot line of beads, a notes page with a dark band at its top), in colour or black and white,
// written into `folder`; card and logo as `plain` has them.
inline Pictures templatePictures(const QString &folder, bool blackAndWhite, const Pictures &plain) {
    Pictures p = plain;
    const QString suffix = blackAndWhite ? QStringLiteral("_bw") : QString();
    const auto write = [&](const char *key, QString *path) {
        *path = QStringLiteral("%1/%2%3.png").arg(folder, QLatin1String(key), suffix);
        return standin::paintTemplatePicture(QLatin1String(key) + suffix).save(*path);
    };
    if (!write("middleimage", &p.background) || !write("coverimage", &p.cover) || !write("notesimage", &p.endPage))
        return {};
    return p;
}

// The folder a page test prints into (the browser's profiles included) and its pictures.
struct PrintFolder {
    QTemporaryDir dir;
    Pictures pictures;

    // Call first: the browser's files go into the folder too.
    bool prepare() {
        if (!dir.isValid())
            return false;
        qputenv("TMPDIR", dir.path().toUtf8());
        return pictures.write(dir.path());
    }
    // The document printed through the desktop or the compact path; empty (and a warning) when
    // the conversion failed.
    QString print(const QString &html, bool compact, const PageSetup &page, const QString &name) {
        QString error;
        const QString pdf = pdftest::printThrough(compact ? pdftest::PdfPath::compact : pdftest::PdfPath::desktop, html,
                                                  page, dir.path(), name, &error);
        if (pdf.isEmpty())
            qWarning() << error;
        // ZESTIVA_KEEP_PDF names a folder that keeps a copy of each document, to look at by hand.
        else if (const QString keep = qEnvironmentVariable("ZESTIVA_KEEP_PDF"); !keep.isEmpty())
            QFile::copy(pdf, keep + QLatin1Char('/') + name + QStringLiteral(".pdf"));
        return pdf;
    }
};

// The face a program's documents print in: by default the Noto faces by name. In the stored face
// they print as the application prints them: in the family "Poppins" the business stores,
// through the service's web-font style sheet (which names the local faces that stand in), with
// Gujarati and Devanagari letters from the faces the browser falls back on.
struct PrintFace {
    html::Url sheet;  // the web-font style sheet, when one is imported
    QString family = QStringLiteral("Noto Sans, Noto Sans Gujarati, Noto Sans Devanagari");
};
inline PrintFace &printFace() {
    static PrintFace face;
    return face;
}
// The service's web-font style sheet, written into `folder`: its address, empty when it could not
// be written.
inline html::Url writeStoredFaceSheet(const QString &folder) {
    const QString path = folder + QStringLiteral("/fonts.css");
    QFile sheet(path);
    if (!sheet.open(QIODevice::WriteOnly) || sheet.write(standin::webFontStylesheet()) <= 0)
        return {};
    return html::stylesheetUrl(QUrl::fromLocalFile(path).toString());
}
// From here on the documents print in the stored face; its style sheet is written into `folder`.
inline bool printInStoredFace(const QString &folder) {
    printFace() = {writeStoredFaceSheet(folder), QStringLiteral("Poppins")};
    return !printFace().sheet.isEmpty();
}
// The family as the application hands it to a document (which adds the faces its layout is
// measured on).
inline html::CssValue fontFamily() { return html::fontFamily(printFace().family, "sans-serif"); }

// The frame options as the event-document controller makes them for a member.
inline MenuFrameOptions frameOptions(const Member &m, const MenuLanguage &language, const Pictures &p) {
    MenuFrameOptions o;
    o.language = language;
    o.fontSheet = printFace().sheet;
    o.fontFamily = fontFamily();
    if (!m.blackAndWhite)
        o.colours = MenuColours::fromTexts("#7B1E1E", "#333333", "#B8860B", "#123456", "#555555", "#0A7A0A");
    else if (!m.compact)
        o.colours = MenuColours::black();
    o.pictures = {p.url(p.background), p.url(p.cover), p.url(p.endPage)};
    o.notes.text = language.pick(QStringLiteral("Rates are per plate. Thank you for choosing us."),
                                 QStringLiteral("दरें प्रति प्लेट हैं।"), QStringLiteral("દર પ્રતિ પ્લેટ છે. આભાર."));
    return o;
}

enum class Menu {
    simple,
    ingredients,
    twoColumn,
    gala,
    customerSimple,
    customerIngredients,
    customerTwoColumn,
    customerGala
};

inline Shape shapeOf(Menu kind) {
    switch (kind) {
    case Menu::ingredients:
    case Menu::customerIngredients:
        return Shape::ingredients;
    case Menu::gala:
    case Menu::customerGala:
        return Shape::details;
    default:
        return Shape::simple;
    }
}

// A menu document as its member composes it.
// (`notes`, when given, in place of the short notes.)
inline QString composeMenu(Menu kind, const Member &m, const MenuLanguage &language, const Pictures &p,
                           const CustomerMenu &menu, const QString &notes = {}) {
    MenuFrameOptions o = frameOptions(m, language, p);
    if (!notes.isEmpty())
        o.notes.text = notes;
    const EventMenu &first = menu.events.first();
    switch (kind) {
    case Menu::simple:
        applySimpleMemberDifferences(o, m.compact, m.blackAndWhite);
        return composeSimpleMenu(first, o);
    case Menu::ingredients:
        applyIngredientsMemberDifferences(o, m.compact, m.blackAndWhite);
        return composeIngredientsMenu(first, o);
    case Menu::twoColumn:
        return composeTwoColumnMenu(first, o, m.compact, m.blackAndWhite);
    case Menu::gala:
        applyGalaMemberDifferences(o, m.blackAndWhite);
        return composeGalaMenu(first, o);
    case Menu::customerSimple:
        applySimpleMemberDifferences(o, m.compact, m.blackAndWhite);
        return composeCustomerSimpleMenu(menu, o);
    case Menu::customerIngredients:
        applyCustomerIngredientsMemberDifferences(o, m.compact, m.blackAndWhite);
        return composeCustomerIngredientsMenu(menu, o);
    case Menu::customerTwoColumn:
        return composeCustomerTwoColumnMenu(menu, o, m.compact, m.blackAndWhite);
    case Menu::customerGala:
        return composeCustomerGalaMenu(menu, o, m.blackAndWhite);
    }
    return {};
}

// The pages a menu document plans: the two-column menus a cover, their page blocks and the notes
// pages (long notes go on over more than one); every other menu one page more than its forced
// page breaks.
inline int plannedMenuPages(Menu kind, const QString &html) {
    const QString body = html.section(QStringLiteral("<body"), 1);
    if (kind == Menu::twoColumn || kind == Menu::customerTwoColumn)
        return int(body.count(QStringLiteral("<div class=\"page\">"))) + 1 +
               int(body.count(QStringLiteral("<div class=\"end-pages\"")));
    return 1 + int(body.count(QStringLiteral("page-break-before: always")));
}

}  // namespace pagefixture
