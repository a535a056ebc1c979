// A number out of the service's range is refused before it is sent, in the service's words: the
// application's ranges are the stand-in's (from its own declaration tables, over every write the
// application sends), and each one, just past its end, in the body or in an entry of a list,
// leaves the write unsent with the service's sentence, while at its end the write goes out. A
// refusal naming a field names it as the form does, for every field the stand-in holds to a
// limit or a range in a write whose form has its labels here.

#include "field_limits.h"
#include "services/api_service.h"
#include "services/field_labels.h"
#include "services/number_ranges.h"
#include "services/request.h"
#include "platform/store.h"
#include "views/pages/master_form_parts.h"
#include "support/signed_in.h"
#include "support/test_env.h"

#include <QHash>
#include <QJsonArray>
#include <QSet>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// The words of the service's writes that the application sends.
QSet<QString> applicationWrites() {
    QSet<QString> words;
    for (const QString &name : ApiService::operationNames())
        if (ApiService::changesData(name))
            words.insert(ApiService::pathWord(name));
    return words;
}

QString key(const QString &operation, const QString &field, double least, double most) {
    return QStringLiteral("%1 %2 %3..%4").arg(operation, field).arg(least).arg(most);
}

// The fields the service holds to a limit or a range that no form shows, so that no refusal of
// theirs can come from what a user typed: each with the reason.
const QHash<QString, QString> &fieldsNoFormShows() {
    static const QHash<QString, QString> fields = [] {
        QHash<QString, QString> h;
        for (const char *op :
             {"addcategory", "updatecategory", "additem", "updateitem", "addcostmaster", "updatecostmaster"})
            for (const char *slot : {"slot1", "slot2", "slot3"})
                h.insert(QStringLiteral("%1 %2").arg(op, slot),
                         QStringLiteral("the documents' spare lines: sent as loaded, or empty"));
        for (const char *op : {"additem", "updateitem"})
            for (const char *with : {"with_eng", "with_hin", "with_oth"})
                h.insert(QStringLiteral("%1 %2").arg(op, with),
                         QStringLiteral("what a dish is served with is read, not edited: sent as loaded"));
        for (const char *op : {"addcostmaster", "updatecostmaster"})
            for (const char *details : {"eng_details", "hin_details", "oth_details"})
                h.insert(QStringLiteral("%1 %2").arg(op, details),
                         QStringLiteral("the cost master's form shows its names only: details are sent as loaded"));
        for (const char *op : {"addeventpayment", "updateeventpayment"})
            h.insert(QStringLiteral("%1 payment_type").arg(op),
                     QStringLiteral("the expense form has no kind of payment: sent as loaded"));
        for (const char *op : {"createuser", "updateuser"})
            h.insert(QStringLiteral("%1 partnership").arg(op),
                     QStringLiteral("the user form has no share: sent as loaded, or 0"));
        h.insert(QStringLiteral("updatecaterersettings notesline"),
                 QStringLiteral("the settings page shows the cover lines only: the notes' lines are sent as loaded"));
        return h;
    }();
    return fields;
}

}  // namespace

class TestNumberRanges : public QObject {
    Q_OBJECT

    SignedIn f;

private slots:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    // Every number of every write the application sends has the service's range here, and no
    // range here is one the service does not hold.
    void theRangesAreTheServices() {
        const QSet<QString> sent = applicationWrites();
        QSet<QString> service;
        for (const standin::WriteTexts &w : standin::writeTexts()) {
            if (!sent.contains(QLatin1String(w.operation)))
                continue;
            for (const standin::NumberRange &r : standin::numberRanges()) {
                const bool own = w.record && qstrcmp(r.record, w.record) == 0;
                const bool row = w.rowRecord && qstrcmp(r.record, w.rowRecord) == 0;
                if (own || row)
                    service.insert(key(QLatin1String(w.operation), QLatin1String(r.field), r.least, r.most));
            }
        }
        QSet<QString> here;
        for (const NumberRange &r : numberRanges())
            here.insert(key(QLatin1String(r.operation), QLatin1String(r.field), r.least, r.most));
        QVERIFY(!service.isEmpty());
        const QSet<QString> missing = service - here;
        const QSet<QString> extra = here - service;
        QVERIFY2(missing.isEmpty(), qPrintable(QStringList(missing.values()).join(", ")));
        QVERIFY2(extra.isEmpty(), qPrintable(QStringList(extra.values()).join(", ")));
    }

    void anOutOfRangeNumberIsNotSent_data() {
        QTest::addColumn<int>("entry");
        for (int i = 0; i < numberRanges().size(); ++i) {
            const NumberRange &r = numberRanges().at(i);
            QTest::addRow("%s %s", r.operation, r.field) << i;
        }
    }
    void anOutOfRangeNumberIsNotSent() {
        QFETCH(int, entry);
        const NumberRange &r = numberRanges().at(entry);
        const QString operation = QLatin1String(r.operation);
        const QString field = QLatin1String(r.field);
        f.svc.on(f.path(operation), FakeService::json(200, {{"status", true}}));
        const auto bodyWith = [&](const QString &value) {
            if (!r.listField)
                return Fields{{field, value}};
            return Fields{{QLatin1String(r.listField), QJsonArray{QJsonObject{{field, value}}}}};
        };
        const QString range =
            QStringLiteral("must be a number from %1 to %2.").arg(r.least, 0, 'f', 0).arg(r.most, 0, 'f', 0);
        const QString label = fieldLabel(operation, field, r.listField ? QLatin1String(r.listField) : QString());
        const QString named = label.isEmpty() ? field : QStringLiteral("\"%1\"").arg(label);
        for (const QString &over : {QString::number(r.most + 0.01, 'f', 2), QStringLiteral("1") + QString(400, '0'),
                                    QString::number(r.least - 1), QStringLiteral("1e400"), QStringLiteral("inf"),
                                    QStringLiteral("-Infinity"), QStringLiteral("NaN")}) {
            const auto reply = QCoro::waitFor(Request(ApiService::baseurl + operation).json(bodyWith(over)).send());
            QVERIFY(!reply);
            QCOMPARE(reply.outcome, Outcome::notSent);
        }
        QCOMPARE(f.svc.count(f.path(operation)), 0);
        const QStringList told = f.notices().texts(Notices::Kind::notice);
        QCOMPARE(told.size(), 7);
        for (const QString &words : told) {
            QVERIFY2(words.startsWith(QStringLiteral("The field %1 ").arg(named)) && words.endsWith(range),
                     qPrintable(words));
        }
        // At its end the write goes out.
        const auto at = QCoro::waitFor(
            Request(ApiService::baseurl + operation).json(bodyWith(QString::number(r.most, 'f', 2))).send());
        QVERIFY(at);
        QCOMPARE(f.svc.count(f.path(operation)), 1);
    }

    // Every refusal the stand-in gives for a field of a labelled form's write (a text past its
    // limit, a number out of its range, in the body or in a row of a list sent whole) is shown
    // with the form's label of that field, not the body key.
    // Each field listed as one no form shows is one the service limits in a write the application
    // sends, and has no label here: the list holds nothing that a label or a change made untrue.
    void theFieldsNoFormShowsAreLimitedAndUnlabelled() {
        for (auto it = fieldsNoFormShows().begin(); it != fieldsNoFormShows().end(); ++it) {
            const QString operation = it.key().section(' ', 0, 0), field = it.key().section(' ', 1);
            const standin::WriteTexts *w = standin::writeTextsOf(operation);
            QVERIFY2(w && w->record && applicationWrites().contains(operation), qPrintable(it.key()));
            const bool limited = standin::listedLimit(w->record, field) > 0 || standin::listedRange(w->record, field);
            QVERIFY2(limited, qPrintable(it.key()));
            QVERIFY2(fieldLabel(operation, field).isEmpty(), qPrintable(it.key()));
        }
    }

    // A name in the account's third language is named as its form labels it, in that language:
    // the label follows the stored language, and without one the default table's.
    void aThirdLanguageNameIsNamedInThatLanguage() {
        QHash<QString, QStringList> byLanguage;
        for (const QString &language : {QString(), QStringLiteral("ગુજરાતી"), QStringLiteral("हिंदी")}) {
            KeyValueStore::instance().write(QStringLiteral("language"), language);
            for (const FieldLabel &l : fieldLabels()) {
                if (!l.thirdLanguage)
                    continue;
                const QString shown = thirdNameText(l.label);
                QVERIFY2(shown != QLatin1String(l.label), l.label);  // a text of the table, not its key
                QCOMPARE(fieldLabel(QLatin1String(l.operation), QLatin1String(l.field)), shown);
                byLanguage[language] << shown;
            }
        }
        QVERIFY(!byLanguage.value(QString()).isEmpty());
        QVERIFY(byLanguage.value(QStringLiteral("ગુજરાતી")) != byLanguage.value(QStringLiteral("हिंदी")));
    }

    void refusalsNameTheFormsFields_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("listField");
        const QSet<QString> sent = applicationWrites();
        for (const standin::WriteTexts &written : standin::writeTexts()) {
            const QString op = QLatin1String(written.operation);
            if (!sent.contains(op))
                continue;
            const standin::WriteTexts *w = &written;
            const auto add = [&](const QString &field, const QString &list, const QString &message) {
                QTest::addRow("%s %s%s", qPrintable(op), qPrintable(field),
                              qPrintable(list.isEmpty() ? "" : " in " + list))
                    << op << message << field << list;
            };
            for (const standin::FieldLimit &l : standin::fieldLimits()) {
                if (w->record && qstrcmp(l.record, w->record) == 0)
                    add(QLatin1String(l.field), QString(),
                        QStringLiteral("The field %1 may hold at most %2 characters.").arg(l.field).arg(l.maxLength));
                if (w->rowRecord && qstrcmp(l.record, w->rowRecord) == 0)
                    add(QLatin1String(l.field), QLatin1String(w->listField),
                        QStringLiteral("The field %1 of an entry of %2 may hold at most %3 characters.")
                            .arg(l.field, w->listField)
                            .arg(l.maxLength));
            }
            for (const standin::NumberRange &r : standin::numberRanges()) {
                if (w->record && qstrcmp(r.record, w->record) == 0)
                    add(QLatin1String(r.field), QString(),
                        QStringLiteral("The field %1 must be a number %2.").arg(r.field, standin::rangeText(r)));
                if (w->rowRecord && qstrcmp(r.record, w->rowRecord) == 0)
                    add(QLatin1String(r.field), QLatin1String(w->listField),
                        QStringLiteral("The field %1 of an entry of %2 must be a number %3.")
                            .arg(r.field, w->listField, standin::rangeText(r)));
            }
        }
    }
    void refusalsNameTheFormsFields() {
        QFETCH(QString, operation);
        QFETCH(QString, message);
        QFETCH(QString, field);
        QFETCH(QString, listField);
        const QString label = fieldLabel(operation, field, listField);
        if (label.isEmpty() && listField.isEmpty() && fieldsNoFormShows().contains(operation + ' ' + field))
            QSKIP(
                qPrintable(QStringLiteral("no form shows it: ") + fieldsNoFormShows().value(operation + ' ' + field)));
        QVERIFY2(!label.isEmpty(), "the form's label of the field is missing");
        f.svc.on(f.path(operation), FakeService::json(422, {{"status", false}, {"message", message}}));
        const auto reply = QCoro::waitFor(Request(ApiService::baseurl + operation)
                                              .json(Fields{{QStringLiteral("id"), QStringLiteral("3")}})
                                              .onFailure(Report::dialog(QStringLiteral("Please try again")))
                                              .send());
        QVERIFY(!reply);
        const QStringList shown = f.notices().texts(Notices::Kind::failure);
        QCOMPARE(shown.size(), 1);
        QString expected = message;
        expected.replace(QStringLiteral("The field %1").arg(field), QStringLiteral("The field \"%1\"").arg(label));
        if (!listField.isEmpty())
            expected.replace(QStringLiteral("of an entry of %1").arg(listField),
                             QStringLiteral("of a row of \"%1\"").arg(fieldLabel(operation, listField)));
        QCOMPARE(shown.first(), expected);
    }
};

ZESTIVA_TEST_MAIN(TestNumberRanges)
#include "tst_number_ranges.moc"
