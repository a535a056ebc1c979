// The file parts of a multipart body over real HTTP: each operation that takes a file reads it
// under its own file field, one file each; any other file part (a stray name, a second file under
// the same name, a file sent to an operation that takes none) is refused by its part's head with
// 422 and nothing changes, while the same body without it still uploads. A user who sends bodies
// full of large pictures under other names gets them refused, and another user's read sent as an
// empty multipart form (as the application sends some) is answered beside them.

#include "body_limits.h"
#include "support/picture_bytes.h"
#include "support/raw_http.h"
#include "support/standin_session.h"

#include <QTest>
#include <memory>
#include <vector>

using namespace zestiva;
using namespace zestiva::test;

namespace {

QByteArray png() { return pictureBytes(Qt::darkCyan, QSize(48, 48), "PNG"); }

// A multipart body (boundary "b") of text fields and file parts, each file part a name and bytes.
QByteArray multipartBody(const QList<QPair<QByteArray, QByteArray>> &fields,
                         const QList<QPair<QByteArray, QByteArray>> &files) {
    QByteArray out;
    for (const auto &[name, value] : fields)
        out += "--b\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    for (const auto &[name, bytes] : files)
        out += "--b\r\nContent-Disposition: form-data; name=\"" + name +
               "\"; filename=\"p.png\"\r\nContent-Type: application/octet-stream\r\n\r\n" + bytes + "\r\n";
    return out + "--b--\r\n";
}

QByteArray multipartRequest(const QByteArray &operation, const QByteArray &body, const QByteArray &token) {
    return "POST /api/" + operation + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token +
           "\r\nContent-Type: multipart/form-data; boundary=b\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\n\r\n" + body;
}

}  // namespace

class TestStandinFiles : public QObject {
    Q_OBJECT

    StandinSession m_s;
    int m_names = 0;

    // A body the operation takes as it stands, with its declared file (when it declares one), and
    // whose token sends it.
    MultipartForm goodForm(const QString &operation, SignedIn *who) {
        *who = m_s.admin;
        MultipartForm form;
        const QString unique = QStringLiteral("Files %1").arg(++m_names);
        if (operation == "updateprofilepicture") {
            *who = m_s.staff;
            form.fields = Fields{{"user_id", m_s.staff.idText()}};
        } else if (operation == "additem") {
            const QString category = idText(m_s.list(m_s.form("getallcategory"), "category").first().toObject());
            form.fields = Fields{{"userid", m_s.admin.idText()}, {"category", category}, {"name_eng", unique}};
        } else if (operation == "updateitem") {
            const QString item = idText(m_s.list(m_s.form("getallitem"), "item").first().toObject());
            form.fields = Fields{{"userid", m_s.admin.idText()}, {"id", item}};
        } else if (operation == "addcategory") {
            form.fields = Fields{{"userid", m_s.admin.idText()}, {"cat_eng", unique}};
        } else if (operation == "updatecategory") {
            const QString category = idText(m_s.list(m_s.form("getallcategory"), "category").first().toObject());
            form.fields = Fields{{"userid", m_s.admin.idText()}, {"categoryid", category}};
        } else {
            form.fields = Fields{{"userid", m_s.admin.idText()}};
        }
        for (const QString &field : standin::fileFieldsOf(operation))
            form.files.append({field, "photo.png", {}, png(), "image/png"});
        return form;
    }

private slots:
    void initTestCase() { QVERIFY(m_s.start()); }

    // Each operation that takes a file, with a stray file part and with its own file twice; and
    // operations that take none (a write of fields, a read), with a file part.
    void onlyDeclaredFilesAreRead_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("extraField");
        QTest::addColumn<QString>("refusal");
        for (const standin::FileField &f : standin::fileFields()) {
            QTest::addRow("%s, a stray file", f.operation) << QString::fromLatin1(f.operation) << "x0"
                                                           << "The field x0 takes no file.";
            QTest::addRow("%s, two files %s", f.operation, f.field)
                << QString::fromLatin1(f.operation) << QString::fromLatin1(f.field)
                << QStringLiteral("The field %1 takes one file.").arg(QLatin1String(f.field));
        }
        QTest::newRow("addrecipe, a file") << "addrecipe"
                                           << "qty"
                                           << "The field qty takes no file.";
        QTest::newRow("addmessage, a file") << "addmessage"
                                            << "message"
                                            << "The field message takes no file.";
        QTest::newRow("getallcustomer, a file") << "getallcustomer"
                                                << "photo"
                                                << "The field photo takes no file.";
    }
    void onlyDeclaredFilesAreRead() {
        QFETCH(QString, operation);
        QFETCH(QString, extraField);
        QFETCH(QString, refusal);
        SignedIn who;
        const MultipartForm good = goodForm(operation, &who);
        MultipartForm extra = good;
        extra.files.append({extraField, "x.png", {}, png(), "image/png"});
        const QByteArray before = m_s.footprint();
        const PlainResponse refused = m_s.multipart(operation, extra, who);
        checkRefusal(refused, 422);
        QCOMPARE(refused.json().value("message").toString(), refusal);
        QCOMPARE(m_s.footprint(), before);
        // Without it, an operation that takes a file stores it.
        if (!good.files.isEmpty()) {
            const PlainResponse stored = m_s.multipart(operation, good, who);
            QVERIFY2(stored.statusCode == 200, stored.body.constData());
            QVERIFY(m_s.footprint() != before);
        }
    }

    // A user's bodies of forty large pictures each under names of no file field are refused from
    // their parts' heads and change nothing; another user's read, sent as an empty multipart form
    // beside them, is answered, and the sender's own picture is as it was.
    void picturesUnderOtherNamesAreRefusedBesideAnotherUsersRead() {
        const quint16 port = m_s.process().port();
        const auto photoOf = [&](const SignedIn &who) {
            return m_s.form("dashboard", {{"user_id", who.idText()}}, who)
                .json()
                .value("user")
                .toObject()
                .value("photo");
        };
        const QJsonValue photoBefore = photoOf(m_s.staff);
        const QByteArray large = sparsePng(QSize(4096, 4096));
        QList<QPair<QByteArray, QByteArray>> files;
        for (int i = 0; i < 40; ++i)
            files.append({"x" + QByteArray::number(i), large});
        const QByteArray hostile =
            multipartRequest("updateprofilepicture", multipartBody({{"user_id", m_s.staff.idText().toUtf8()}}, files),
                             m_s.staff.token.toUtf8());
        QVERIFY(hostile.size() < standin::bodyLimitOf("updateprofilepicture"));
        const QByteArray before = m_s.footprint();
        std::vector<std::unique_ptr<RawClient>> senders;
        for (int i = 0; i < 6; ++i) {
            senders.push_back(std::make_unique<RawClient>());
            QVERIFY(senders.back()->open(port));
            senders.back()->send(hostile);
        }
        RawClient reader;
        QVERIFY(reader.open(port));
        reader.send(multipartRequest("getallcustomer", "--b--\r\n", m_s.admin.token.toUtf8()));
        const RawAnswer read = reader.read(60000);
        QCOMPARE(read.status, 200);
        QVERIFY(!read.json().value("customer").toArray().isEmpty());
        for (auto &sender : senders) {
            const RawAnswer refused = sender->read(60000);
            checkRefusal(refused, 422);
            QCOMPARE(refused.json().value("message").toString(), QStringLiteral("The field x0 takes no file."));
        }
        QCOMPARE(m_s.footprint(), before);
        QCOMPARE(photoOf(m_s.staff), photoBefore);
    }
};

QTEST_GUILESS_MAIN(TestStandinFiles)
#include "tst_standin_files.moc"
