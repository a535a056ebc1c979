// The event-document controller against the fake service: the stored settings it reads, the
// three menu fetches and their failure map, the picture check, and the simple menu's four
// members (what each composes, what a failed fetch or picture shows, and one real conversion on
// the compact path read back page by page).

#include "controllers/documents/custo_evt_pdf_controller.h"
#include "pdf/pdf_tools.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "services/html_to_pdf.h"
#include "services/image_storage_service.h"
#include "support/picture_bytes.h"
#include "support/signed_in.h"
#include "support/test_env.h"

#include <QCoroTask>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTest>

// Drives the controller from stored settings and scripted answers to finished HTML or PDF, and
// checks both the result and the requests that were sent. storePrintSettings() prepares colours,
// notes and pictures, menuAnswer() supplies the event and its dishes, and the tests that compose a
// document need both before they call a member. wait() turns each coroutine into a plain call. The
// fake service records every request, so the tests can also check the token, the body and how many
// pictures were looked at. The metatype lets a canned answer be a column in the data tables.
Q_DECLARE_METATYPE(zestiva::test::CannedAnswer)

using namespace zestiva;
using namespace zestiva::test;

namespace {

// A menu answer: `categories` categories of `items` dishes each, in three scripts.
QJsonObject menuAnswer(int categories = 2, int items = 3) {
    // The list is flat: each category row is followed directly by its dishes, and only "type"
    // tells them apart. The default 2 and 3 give 8 rows, ending with Dish 2-3; 1 and 25 give 26.
    QJsonArray data;
    for (int c = 1; c <= categories; ++c) {
        data.append(QJsonObject{{"type", "CATEGORY"},
                                {"cat_eng", QStringLiteral("Category %1").arg(c)},
                                {"cat_hin", QStringLiteral("श्रेणी %1").arg(c)},
                                {"cat_oth", QStringLiteral("વિભાગ %1").arg(c)}});
        for (int i = 1; i <= items; ++i)
            data.append(QJsonObject{{"type", "item"},
                                    {"item_eng", QStringLiteral("Dish %1-%2").arg(c).arg(i)},
                                    {"item_hin", QStringLiteral("पकवान %1-%2").arg(c).arg(i)},
                                    {"item_oth", QStringLiteral("વાનગી %1-%2").arg(c).arg(i)}});
    }
    // The date is year first and the rate is text while booked_dish is a number.
    // unreadableEventThrows() replaces the date to make composing fail.
    const QJsonObject event{{"cus_eng", "Mehta Family"},
                            {"cus_hin", "मेहता परिवार"},
                            {"cus_oth", "મહેતા પરિવાર"},
                            {"evt_eng", "Wedding"},
                            {"evt_hin", "विवाह"},
                            {"evt_oth", "લગ્ન"},
                            {"event_date", "2024-03-05"},
                            {"event_time", "18:30:00"},
                            {"venue", "Town Hall"},
                            {"booked_dish", 250},
                            {"rate", "450"}};
    return {{"status", true}, {"data", data}, {"event", event}};
}

// Runs the event loop until the task ends and hands back its value. The task is taken by value and
// moved on, because a coroutine task cannot be copied.
template <typename T>
T wait(QCoro::Task<T> task) {
    return QCoro::waitFor(std::move(task));
}

}  // namespace

// Most tests are tables: a _data function lists the cases and the function of the same name runs
// once for each row, with init() and cleanup() around it.
class CustoEvtPdfControllerTest : public QObject {
    Q_OBJECT

    SignedIn f;
    QString m_documents;

    std::shared_ptr<custoEvtPdfcontroller> controller() { return Registry::put<custoEvtPdfcontroller>(); }

    // The account's print settings as the dashboard stores them, with pictures on the fake
    // service and their downloaded copies in the picture folder.
    void storePrintSettings() {
        auto &s = storage();
        s.write("fontfamily", "Poppins");
        // The font address points at the fake service too, so composing a document needs no
        // outside network.
        s.write("fontfamilyUrl", f.svc.url("/fonts/css2?family=Poppins"));
        // Each colour has its own value, so members() can tell from the HTML that it was used, and
        // that the black and white form uses none of the three it looks for.
        s.write("cusnamecolor", "#7B1E1E");
        s.write("cusdetailcolor", "#333333");
        s.write("categorycolor", "#B8860B");
        s.write("catitemcolor", "#123456");
        s.write("notes_eng", "Rates are per plate.");
        s.write("notes_hin", "दरें प्रति प्लेट हैं।");
        s.write("notes_oth", "દર પ્રતિ પ્લેટ છે.");
        // Each key gets a route and a stored address of the same name, such as
        // /pics/coverimage_bw.png, so the address in the HTML shows which key was read.
        for (const char *key :
             {"middleimage", "coverimage", "notesimage", "middleimage_bw", "coverimage_bw", "notesimage_bw"}) {
            const QString path = QStringLiteral("/pics/%1.png").arg(QLatin1String(key));
            f.svc.on(path, FakeService::file(pngBytes(QColor(230, 220, 200)), "image/png"));
            s.write(QLatin1String(key), f.svc.url(path));
        }
        // These names have no extension, so the format has to be given to save() by hand.
        const QString folder = ImageStorageService::imageStoragePath();
        for (const char *name : {"temp1_1", "temp1_2", "temp1_3", "temp1_5", "temp1_6", "temp1_7"})
            QVERIFY(QImage::fromData(pngBytes(QColor(250, 245, 230))).save(folder + "/" + name, "PNG"));
        // A stylesheet with only a comment in it names no font file, so no further font request
        // follows from it.
        f.svc.on("/fonts/css2", FakeService::text(200, "/* no faces */", "text/css"));
    }

private slots:
    void initTestCase() { HtmlToPdf::channel(); }

    void init() {
        f.start();
        // Undoes the short time-out that validateImageUrlTimesOut() sets, which would otherwise
        // stay in the environment for later tests. The reload has to follow for the change to
        // count.
        qunsetenv("ZESTIVA_PICTURETIMEOUTMS");
        Settings::reload();
        m_documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }
    void cleanup() { f.stop(); }

    void storedSettings_data() {
        QTest::addColumn<QJsonValue>("stored");  // written to all four keys; undefined: absent
        QTest::addColumn<QList<int>>("expected");  // showcover, shownotes, coverline, notesline
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << QList<int>{1, 1, 10, 2};
        QTest::newRow("empty text") << QJsonValue("") << QList<int>{1, 1, 10, 2};
        // A stored zero must survive as zero and not be mistaken for a missing value, which would
        // give 1, 1, 10, 2.
        QTest::newRow("whole number as text") << QJsonValue("0") << QList<int>{0, 0, 0, 0};
        QTest::newRow("number") << QJsonValue(3) << QList<int>{3, 3, 3, 3};
        // A fraction is refused, not cut down to 1. The first two numbers cannot show this, as
        // their default is 1 as well; the 10 and the 2 do.
        QTest::newRow("fraction") << QJsonValue(1.5) << QList<int>{1, 1, 10, 2};
    }

    void storedSettings() {
        QFETCH(QJsonValue, stored);
        QFETCH(QList<int>, expected);
        // An undefined value means that the key is never written, which differs from the row that
        // stores an empty text.
        if (!stored.isUndefined())
            for (const char *key : {"showcover", "shownotes", "coverline", "notesline"})
                storage().write(QLatin1String(key), stored);
        // Made here and not through controller(), after the settings are written; nothing is
        // called on it before the comparison, so the values must be in place once it is
        // constructed.
        const custoEvtPdfcontroller c;
        QCOMPARE((QList<int>{c.showcover, c.shownotes, c.coverline, c.notesline}), expected);
        QCOMPARE(c.selectedLanguage(), 0);
        QCOMPARE(c.selectedTemplate(), 0);
        QCOMPARE(c.isBW(), 0);
    }

    // Each fetch posts {evtid} with the bearer token and hands back the answer, or the failure
    // map with the message the caller can show.
    void fetches_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<CannedAnswer>("answer");
        QTest::addColumn<QString>("message");  // empty: the answer comes back unchanged
        // All three operations get the same answer, since these rows test the fetch and not what
        // the menu holds.
        const CannedAnswer ok = FakeService::json(200, menuAnswer());
        QTest::newRow("simple") << "getevent_menu_simple" << ok << "";
        QTest::newRow("with ingredients") << "getevent_menu_wtihing" << ok << "";
        QTest::newRow("with details") << "getevent_menu_withdetail" << ok << "";
        // The JSON is valid and the status is 200, yet a list cannot serve as the answer object,
        // so it ends as a failure map.
        QTest::newRow("a list, not an object")
            << "getevent_menu_simple" << FakeService::text(200, "[1,2]", "application/json")
            << "Exception occurred while fetching event menu: ";
        // Only 200 counts here: a 201 is refused although its body is a complete menu.
        QTest::newRow("another success status") << "getevent_menu_simple" << FakeService::json(201, menuAnswer())
                                                << "Failed to load event menu (status: 201)";
        // The message is only the beginning of the expected text, because fetches() compares with
        // startsWith(); what follows the colon is left open.
        QTest::newRow("an expired sign-in")
            << "getevent_menu_simple" << FakeService::json(401, {{"status", false}, {"message", "Unauthenticated."}})
            << "Exception occurred while fetching event menu: ";
    }

    void fetches() {
        QFETCH(QString, operation);
        QFETCH(CannedAnswer, answer);
        QFETCH(QString, message);
        f.svc.on(f.path(operation), answer);
        auto c = controller();
        const QJsonObject got = wait(operation == "getevent_menu_simple"    ? c->getEventMenusimple("57")
                                     : operation == "getevent_menu_wtihing" ? c->geteventmenuwtihing("57")
                                                                            : c->geteventmenuwithdetail("57"));
        // An empty message marks the rows that succeed, where the whole answer must come back with
        // nothing added or taken away.
        if (message.isEmpty()) {
            QCOMPARE(got, menuAnswer());
        } else {
            QCOMPARE(got.value("success"), QJsonValue(false));
            QVERIFY2(got.value("message").toString().startsWith(message), qPrintable(got.value("message").toString()));
            // The failure map has exactly two entries, success and message, so nothing of the
            // service's answer leaks into it.
            QCOMPARE(got.size(), 2);
        }
        const RecordedRequest sent = f.svc.requests(f.path(operation)).first();
        // The event id travels as the text "57"; a JSON number 57 would not compare equal.
        QCOMPARE(sent.json, (QJsonObject{{"evtid", "57"}}));
        QCOMPARE(sent.header("Authorization"), QByteArray("Bearer tok-1"));
        // The event documents never end the sign-in.
        QCOMPARE(storage().readText("authToken"), QStringLiteral("tok-1"));
    }

    void validateImageUrl_data() {
        // The marks are needed because Qt Test calls a _data function before init(), when the fake
        // service for the row has not been started and the folder does not exist.
        QTest::addColumn<QString>("address");  // "{svc}" stands for the fake service, "{dir}" a folder
        QTest::addColumn<bool>("reachable");
        QTest::newRow("existing file") << "file://{dir}/there.png" << true;
        QTest::newRow("missing file") << "file://{dir}/gone.png" << false;
        QTest::newRow("web 200") << "{svc}pics/ok.png" << true;
        QTest::newRow("web 404") << "{svc}pics/missing.png" << false;
        // A 204 is a success status but carries no picture, so it counts as unreachable just like
        // the 404.
        QTest::newRow("web 204") << "{svc}pics/empty.png" << false;
        QTest::newRow("dropped") << "{svc}pics/dropped.png" << false;
        QTest::newRow("other scheme") << "ftp://127.0.0.1/x.png" << false;
        QTest::newRow("empty") << "" << false;
        // The scheme alone is not enough: a web address without a host is turned down too.
        QTest::newRow("http without host") << "http:///x.png" << false;
    }

    void validateImageUrl() {
        QFETCH(QString, address);
        QFETCH(bool, reachable);
        // Lives until the function ends, so there.png still exists while the check runs. gone.png
        // is never written.
        QTemporaryDir dir;
        QVERIFY(QImage::fromData(pngBytes(Qt::white)).save(dir.filePath("there.png")));
        f.svc.on("/pics/ok.png", FakeService::file(pngBytes(Qt::white), "image/png"));
        f.svc.on("/pics/empty.png", FakeService::text(204, ""));
        f.svc.on("/pics/dropped.png", FakeService::dropped());
        // Both marks are replaced in every row; an address without them passes through unchanged.
        // The base address ends with its slash, which is why the rows write "{svc}pics".
        address.replace("{svc}", f.svc.baseUrl()).replace("{dir}", dir.path());
        const std::optional<QString> got = wait(controller()->validateImageUrl(address));
        QCOMPARE(got.has_value(), reachable);
        // Success hands back the address exactly as it was given, not a local copy or a changed
        // form of it.
        if (reachable)
            QCOMPARE(*got, address);
        // Whatever the host, the check carries no token.
        for (const RecordedRequest &r : f.svc.requests())
            QVERIFY(r.header("Authorization").isEmpty());
    }

    // A picture host that does not answer fails the check after the time-out.
    void validateImageUrlTimesOut() {
        // The 300 ms limit lies far below the answer's delay of 20 seconds, so the check can only
        // end by giving up. The reload makes the new limit count before the controller is asked.
        qputenv("ZESTIVA_PICTURETIMEOUTMS", "300");
        Settings::reload();
        CannedAnswer slow = FakeService::file(pngBytes(Qt::white), "image/png");
        slow.delayMs = 20000;
        f.svc.on("/pics/slow.png", slow);
        // (Had the check waited for the answer, it would have found the picture.)
        QVERIFY(!wait(controller()->validateImageUrl(f.svc.url("/pics/slow.png"))));
    }

    // The four members: what each reads and writes.
    void members_data() {
        // The enum goes through the table as an int and is cast back in members().
        QTest::addColumn<int>("member");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        // The colour form must take the plain pictures and the stored colours; a "_bw.png" address
        // or a black text style would mean that the two forms were mixed.
        QTest::newRow("desktop colour")
            << int(custoEvtPdfcontroller::Member::desktopColour)
            << QStringList{"/pics/middleimage.png",
                           "/pics/coverimage.png",
                           "/pics/notesimage.png",
                           "color: #B8860B;",
                           "color: #123456;",
                           "color: #7B1E1E;",
                           "height: auto;",
                           "<div style=\"font-size: 22px; font-weight: bold;\">Rates are per plate.</div>"}
            << QStringList{"_bw.png", "color: black;"};
        // The same stored settings are in place as for the colour row, so the missing colour codes
        // show that this form leaves them out, not that they were never stored.
        QTest::newRow("desktop black and white")
            << int(custoEvtPdfcontroller::Member::desktopBW)
            << QStringList{"/pics/middleimage_bw.png", "/pics/coverimage_bw.png", "/pics/notesimage_bw.png",
                           "<h2 style=\"color: black;\">", "<b style=\"color: black;\">"}
            << QStringList{"#B8860B", "#7B1E1E", "#123456"};
    }

    void members() {
        QFETCH(int, member);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        storePrintSettings();
        f.svc.on(f.path("getevent_menu_simple"), FakeService::json(200, menuAnswer()));
        auto c = controller();
        const auto m = custoEvtPdfcontroller::Member(member);
        // The enum value picks the method; both get the same arguments, so differences in the HTML
        // come from the member alone.
        const std::optional<QString> html = wait(m == custoEvtPdfcontroller::Member::desktopColour
                                                     ? c->generatesimplePdfwindows("0", "57", "English")
                                                     : c->generatesimpleBWPdfwindow("0", "57", "English"));
        QVERIFY(html);
        for (const QString &p : present)
            QVERIFY2(html->contains(p), qPrintable(p));
        for (const QString &a : absent)
            QVERIFY2(!html->contains(a), qPrintable(a));
        // This is the last dish of the default menu, so finding it shows that composing reached
        // the end of the list, and in English as asked.
        QVERIFY(html->contains("Dish 2-3"));
        // A document that works out gives no notice at all.
        QVERIFY(f.notices().shown().isEmpty());
    }

    // A failed fetch and an answer without data give no document and say why; a picture that
    // fails stops the checks with one notice.
    void noDocument_data() {
        QTest::addColumn<CannedAnswer>("answer");
        QTest::addColumn<QString>("failingPicture");  // store key made unreachable, or ""
        QTest::addColumn<QString>("notice");
        // Counts the pictures that were asked about, which shows where the work stopped: 0 means
        // that it ended at the menu fetch.
        QTest::addColumn<int>("picturesChecked");
        QTest::newRow("refused with the service's message")
            << FakeService::json(403, {{"status", false}, {"message", "This event is not yours."}}) << ""
            << "This event is not yours." << 0;
        QTest::newRow("answer without data") << FakeService::json(200, {{"status", false}}) << ""
                                             << "Please try again" << 0;
        QTest::newRow("dropped connection") << FakeService::dropped() << ""
                                            << "Please try again" << 0;
        // The background is checked first and passes, then the cover fails, which makes 2; the
        // notes picture is not reached. In the next row the background itself fails, so the count
        // is 1.
        QTest::newRow("cover unreachable") << FakeService::json(200, menuAnswer()) << "coverimage"
                                           << "Please try again" << 2;
        QTest::newRow("background unreachable") << FakeService::json(200, menuAnswer()) << "middleimage"
                                                << "Please try again" << 1;
    }

    void noDocument() {
        QFETCH(CannedAnswer, answer);
        QFETCH(QString, failingPicture);
        QFETCH(QString, notice);
        QFETCH(int, picturesChecked);
        storePrintSettings();
        // Has to come after storePrintSettings(), which would otherwise write the good address
        // over this one. No answer is set up for not-there.png.
        if (!failingPicture.isEmpty())
            storage().write(failingPicture, f.svc.url("/pics/not-there.png"));
        f.svc.on(f.path("getevent_menu_simple"), answer);
        const std::optional<QString> html = wait(controller()->generatesimplePdfwindows("0", "57", "English"));
        QVERIFY(!html);
        // Comparing the whole list also makes sure that there is one notice and not one for each
        // step that could not go on.
        QCOMPARE(f.notices().texts(Notices::Kind::notice), QStringList{notice});
        int checked = 0;
        // The picture checks are the HEAD requests, so the menu fetch in the same record does not
        // count.
        for (const RecordedRequest &r : f.svc.requests())
            checked += r.method == "HEAD" ? 1 : 0;
        QCOMPARE(checked, picturesChecked);
    }

    // A date that does not read is an error for the caller (no notice, no document).
    void unreadableEventThrows() {
        storePrintSettings();
        QJsonObject answer = menuAnswer();
        // toObject() gives a copy, so the changed event has to be put back into the answer below;
        // otherwise the good date would still be sent.
        QJsonObject event = answer["event"].toObject();
        event["event_date"] = "soon";
        answer["event"] = event;
        f.svc.on(f.path("getevent_menu_simple"), FakeService::json(200, answer));
        std::optional<QString> html;
        // failureOf() hands the error back as text, so the test can look for the word "date" in
        // it. A document, if there were one, would go to `html`.
        const QString failure =
            wait(pdftest::failureOf(controller()->generatesimplePdfwindows("0", "57", "English"), &html));
        QVERIFY2(failure.contains("date"), qPrintable(failure));
    }

    // The compact members through the real converter: the file in Documents, the menu's dishes
    // on the pages the break lines give, in Gujarati.
    void compactMembersConvert_data() {
        QTest::addColumn<bool>("blackAndWhite");
        QTest::newRow("colour") << false;
        QTest::newRow("black and white") << true;
    }

    void compactMembersConvert() {
        QFETCH(bool, blackAndWhite);
        storePrintSettings();
        // 1 category + 25 items: lines 0-26, items 1-21 on the first menu page, 22-25 on the next.
        f.svc.on(f.path("getevent_menu_simple"), FakeService::json(200, menuAnswer(1, 25)));
        auto c = controller();
        std::optional<QString> path;
        // An empty text means that the conversion went through, and the file's path is then in
        // `path`. Both colour modes run with the same arguments and must give the same pages.
        const QString failure = wait(pdftest::failureOf(
            blackAndWhite ? c->generatesimpleBWPdf("2", "57", "ગુજરાતી") : c->generatesimplePdf("2", "57", "ગુજરાતી"),
            &path));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // `path` is tested before it is used, as a conversion that gives no file leaves it empty.
        // Only the beginning and the end of the name are fixed.
        QVERIFY(path && path->startsWith(m_documents + "/zestiva_menu_") && path->endsWith(".pdf"));
        const QList<QSizeF> sizes = pdftest::pageSizes(*path);
        // Cover, first menu page, second menu page, end page.
        QCOMPARE(sizes.size(), 4);
        // First and last page are the same number, so each call reads one page alone; "-" sends
        // the text to standard output, and UTF-8 keeps the Gujarati letters.
        const auto page = [&](int n) {
            return pdftest::run("pdftotext",
                                {"-enc", "UTF-8", "-f", QString::number(n), "-l", QString::number(n), *path, "-"});
        };
        // The cover holds no text that can be read back, only the picture.
        QVERIFY(page(1).trimmed().isEmpty());
        const QString first = page(2);
        using pdftest::shows;
        QVERIFY2(shows(first, "નામ :") && shows(first, "મહેતા પરિવાર") && shows(first, "વિભાગ 1"), qPrintable(first));
        // Both sides of the break are checked: 21 must be here and 22 must not, so a break that
        // moved by one dish in either direction fails.
        QVERIFY(shows(first, "વાનગી 1-21") && !shows(first, "વાનગી 1-22"));
        const QString second = page(3);
        // The first and the last dish of the rest, 22 and 25, show that nothing was lost at the
        // break or at the end.
        QVERIFY2(shows(second, "વાનગી 1-22") && shows(second, "વાનગી 1-25"), qPrintable(second));
        // The end page carries the stored Gujarati notes, so the language chosen for the dishes
        // also picks the notes.
        QVERIFY(shows(page(4), "દર પ્રતિ પ્લેટ છે."));
        QFile::remove(*path);
    }
};

ZESTIVA_TEST_MAIN(CustoEvtPdfControllerTest)
#include "tst_custo_evt_pdf_controller.moc"
