#include "services/read_back.h"

#include "base/json_reader.h"
#include "platform/session.h"
#include "services/api_service.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QRegularExpression>
#include <QtMath>

namespace zestiva::readback {

namespace {

// The most pages a paged list is read through; a search by the naming fields leaves few.
constexpr int kMostPages = 50;

QString textOf(const QJsonValue &v) { return Fields::textOf(v).trimmed(); }

std::optional<double> numberOf(const QJsonValue &v) {
    if (v.isDouble())
        return v.toDouble();
    bool ok = false;
    const double d = QLocale::c().toDouble(textOf(v), &ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// Whether two texts say the same, a date or time read as one: a list may give back a date sent
// with a time of midnight ("2025-03-05 00:00:00.000") as "2025-03-05", and a time sent on a
// placeholder day ("2025-01-31 19:45:00.000") as "19:45:00"; the parts both carry must agree.
bool sameText(const QJsonValue &held, const QJsonValue &sent) {
    const QString a = textOf(held), b = textOf(sent);
    if (a == b)
        return true;
    static const QRegularExpression moment(
        QStringLiteral(R"(^(?:(\d{4}-\d{2}-\d{2}))?[ T]?(?:(\d{2}:\d{2})(?::(\d{2}))?(?:\.\d+)?)?$)"));
    const QRegularExpressionMatch ma = moment.match(a), mb = moment.match(b);
    if (!ma.hasMatch() || !mb.hasMatch() || a.isEmpty() || b.isEmpty())
        return false;
    const auto part = [](const QRegularExpressionMatch &m, int i) { return m.captured(i); };
    const bool bothDates = !part(ma, 1).isEmpty() && !part(mb, 1).isEmpty();
    const auto timeOf = [&](const QRegularExpressionMatch &m) {
        if (part(m, 2).isEmpty())
            return QString();
        return part(m, 2) + QLatin1Char(':') + (part(m, 3).isEmpty() ? QStringLiteral("00") : part(m, 3));
    };
    const QString ta = timeOf(ma), tb = timeOf(mb);
    const auto midnight = [](const QString &t) { return t.isEmpty() || t == QLatin1String("00:00:00"); };
    const bool bothTimes = !ta.isEmpty() && !tb.isEmpty();
    if (bothDates && part(ma, 1) != part(mb, 1))
        return false;
    if (bothTimes && ta != tb)
        return false;
    if (!bothTimes && !(midnight(ta) && midnight(tb)) && bothDates)
        return false;  // a time on one side only, other than midnight
    return bothDates || bothTimes;
}

// No value: none, a blank, or the text "null" (what a form sends for a value it does not have).
bool isNone(const QJsonValue &v) {
    if (v.isNull() || v.isUndefined())
        return true;
    const QString t = textOf(v);
    return t.isEmpty() || t == QLatin1String("null");
}

bool near(double a, double b) { return qAbs(a - b) <= 1e-9 * qMax(1.0, qAbs(b)); }

// The day a text names ("2025-03-20", alone or before a time); empty for no day ("0000-00-00",
// a blank); none when the text is no date.
std::optional<QString> dayOf(const QJsonValue &v) {
    if (isNone(v))
        return QString();
    static const QRegularExpression day(QStringLiteral(R"(^(\d{4}-\d{2}-\d{2})(?:[ T].*)?$)"));
    const QRegularExpressionMatch m = day.match(textOf(v));
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1) == QLatin1String("0000-00-00") ? QString() : m.captured(1);
}

// Whether each element of a sent list is held in the record's list.
bool holdsList(const ReadBackSentList &how, const QJsonArray &held, const QJsonArray &sent) {
    for (const QJsonValue &element : sent) {
        const QString wanted = textOf(element.toObject().value(how.sentKey));
        const bool there = std::any_of(held.begin(), held.end(), [&](const QJsonValue &v) {
            const QJsonObject o = v.toObject();
            return textOf(o.value(how.returnedKey)) == wanted &&
                   (how.heldFlag.isEmpty() || textOf(o.value(how.heldFlag)) == QLatin1String("1"));
        });
        if (wanted.isEmpty() || !there)
            return false;
    }
    return true;
}

// Whether the row holds every value an update sent that can change the record: found when each is
// there, not found when one is there with another value, unseen when none differs but one is not
// shown (a field the row does not return, a list or object sent with it). The id, the fields that
// name the read's list, the entry's context and what it leaves uncompared are no values of the
// record. Each value compares as the service keeps it (heldOf).
ReadBack holdsSentValues(const WriteReadBack &entry, const QJsonObject &row, const QJsonObject &sent) {
    QSet<QString> notValues{entry.sentId};
    for (const QString &field : entry.context)
        notValues.insert(field);
    for (const auto &[field, why] : entry.notCompared)
        notValues.insert(field);
    for (const auto &[field, from] : entry.read.fromSent)
        notValues.insert(from);
    bool unseen = false;
    for (auto it = sent.begin(); it != sent.end(); ++it) {
        // A list sent with nothing in it gives the record nothing (an event's managers are taken
        // off by a write of their own, never by an update that leaves them out).
        if (notValues.contains(it.key()) || (it.value().isArray() && it.value().toArray().isEmpty()))
            continue;
        QString returned = it.key();
        for (const ReadBackNaming &n : entry.naming)
            if (n.sent == it.key())
                returned = n.returned;
        if (it.value().isArray()) {
            const auto list = std::find_if(entry.sentLists.begin(), entry.sentLists.end(),
                                           [&](const ReadBackSentList &l) { return l.sent == it.key(); });
            if (list == entry.sentLists.end() || !row.value(list->returned).isArray()) {
                unseen = true;
            } else if (!holdsList(*list, row.value(list->returned).toArray(), it.value().toArray())) {
                return ReadBack::notFound;
            }
            continue;
        }
        if (!row.contains(returned) || it.value().isObject()) {
            unseen = true;
            continue;
        }
        if (!sameHeld(heldOf(entry, it.key()), row.value(returned), it.value()))
            return ReadBack::notFound;
    }
    return unseen ? ReadBack::unseen : ReadBack::found;
}

QString idOf(const ReadBackList &read, const QJsonObject &row) { return textOf(row.value(read.rowId)); }

// A sent field, or one of a sent list's element by its path ("labourlist/0/eventid").
QJsonValue sentValue(const QJsonObject &sent, const QString &path) {
    QJsonValue v = sent;
    for (const QString &step : path.split(QLatin1Char('/'))) {
        bool index = false;
        const int i = step.toInt(&index);
        v = index ? v.toArray().at(i) : v.toObject().value(step);
    }
    return v;
}

// A sent value as the record key holds it: two values the service keeps alike give one text.
QString keyText(Held held, const QJsonValue &v) {
    switch (held) {
    case Held::number:
    case Held::zeroWhenNone: {
        const std::optional<double> n =
            held == Held::zeroWhenNone && isNone(v) ? std::optional<double>(0) : numberOf(v);
        if (n)
            return QString::number(*n, 'g', 15);
        break;
    }
    case Held::day:
        if (const std::optional<QString> day = dayOf(v))
            return *day;
        break;
    case Held::text:
    case Held::moment:
        break;
    }
    return textOf(v);
}

bool isNewRow(const QJsonValue &id) {
    const QString text = textOf(id);
    return text.isEmpty() || text == QLatin1String("0") || text == QLatin1String("null");
}

// One page of the read.
QCoro::Task<std::optional<QJsonObject>> readPage(WriteReadBack entry, QJsonObject sent, int page) {
    const ReadBackList &read = entry.read;
    Fields body;
    for (const auto &[field, from] : read.fromSent)
        body.add(field, QJsonValue(textOf(sentValue(sent, from))));
    if (!read.userField.isEmpty())
        body.add(read.userField, Session::userId());
    if (!read.searchField.isEmpty())
        body.add(read.searchField, textOf(sent.value(read.searchBy)));
    if (!read.pageField.isEmpty())
        body.add(read.pageField, QString::number(page));
    Request request(ApiService::baseurl + ApiService::pathWord(read.operation));
    switch (read.body) {
    case ReadBackList::Body::json:
        request.json(body);
        break;
    case ReadBackList::Body::form:
        request.form(body);
        break;
    case ReadBackList::Body::multipart: {
        MultipartForm form;
        form.fields = body;
        request.multipart(form);
        break;
    }
    }
    if (read.plain)
        request.plain();
    request.success(read.success)
        .without401Rule()
        .withoutOverlay()
        .onAnyFailure(
            Report::console(entry.write + QStringLiteral(" read-back: ") + read.operation + QStringLiteral(" failed "),
                            Report::withDetail));
    const auto reply = co_await request.read([](const QJsonObject &answer) { return answer; });
    if (!reply)
        co_return std::nullopt;
    co_return *reply;
}

}  // namespace

QCoro::Task<std::optional<QList<QJsonObject>>> readRows(WriteReadBack entry, QJsonObject sent) {
    // A read for a record the body does not name (its customer, event or item) would list nothing,
    // and nothing would look gone or absent: no verdict.
    for (const auto &[field, from] : entry.read.fromSent)
        if (textOf(sentValue(sent, from)).isEmpty())
            co_return std::nullopt;
    QList<QJsonObject> rows;
    int pages = 1;
    for (int page = 1; page <= pages && page <= kMostPages; ++page) {
        const std::optional<QJsonObject> answer = co_await readPage(entry, sent, page);
        if (!answer)
            co_return std::nullopt;
        const std::optional<QList<QJsonObject>> these = rowsOf(entry.read, *answer);
        if (!these)
            co_return std::nullopt;
        rows += *these;
        if (entry.read.pagesKey.isEmpty())
            break;
        // An answer without a page count is taken as the only page.
        const std::optional<double> count = numberOf(answer->value(entry.read.pagesKey));
        pages = count ? int(*count) : 1;
        if (pages > kMostPages)
            co_return std::nullopt;  // more than can be read back: no verdict
    }
    co_return rows;
}

bool needsBefore(const WriteReadBack &entry) {
    return entry.kind == WriteReadBack::Kind::add || entry.kind == WriteReadBack::Kind::rows;
}

std::optional<QList<QJsonObject>> rowsOf(const ReadBackList &read, const QJsonObject &answer) {
    const QStringList path = read.rows.split(QLatin1Char('/'));
    const auto listOf = [](const QJsonValue &v) -> std::optional<QJsonArray> {
        if (v.isNull())
            return QJsonArray();  // a list with nothing in it
        if (!v.isArray())
            return std::nullopt;
        return v.toArray();
    };
    const std::optional<QJsonArray> top = listOf(answer.value(path.first()));
    if (!top)
        return std::nullopt;
    QList<QJsonObject> rows;
    for (const QJsonValue &v : *top) {
        if (!v.isObject())
            return std::nullopt;
        QJsonObject row = v.toObject();
        if (read.answerFieldsInRows)
            for (auto it = answer.begin(); it != answer.end(); ++it)
                if (it.key() != path.first() && !row.contains(it.key()))
                    row.insert(it.key(), it.value());
        rows.append(row);
    }
    for (qsizetype level = 1; level < path.size(); ++level) {
        QList<QJsonObject> below;
        for (const QJsonObject &group : rows) {
            const QJsonValue inner = group.value(path.at(level));
            if (inner.isUndefined())
                continue;  // a group without rows
            const std::optional<QJsonArray> list = listOf(inner);
            if (!list)
                return std::nullopt;
            for (const QJsonValue &v : *list) {
                if (!v.isObject())
                    return std::nullopt;
                // The row's own fields over its group's.
                QJsonObject row = group;
                row.remove(path.at(level));
                const QJsonObject own = v.toObject();
                for (auto it = own.begin(); it != own.end(); ++it)
                    row.insert(it.key(), it.value());
                below.append(row);
            }
        }
        rows = below;
    }
    if (!read.onlyWhere.first.isEmpty())
        rows.removeIf(
            [&](const QJsonObject &row) { return textOf(row.value(read.onlyWhere.first)) != read.onlyWhere.second; });
    return rows;
}

bool sameHeld(Held held, const QJsonValue &returned, const QJsonValue &sent) {
    if (returned.isUndefined())
        return false;
    switch (held) {
    case Held::text:
        return textOf(returned) == textOf(sent);
    case Held::number: {
        if (isNone(returned) || isNone(sent))
            return isNone(returned) && isNone(sent);
        const std::optional<double> a = numberOf(returned), b = numberOf(sent);
        return a && b ? near(*a, *b) : textOf(returned) == textOf(sent);
    }
    case Held::zeroWhenNone: {
        const auto value = [](const QJsonValue &v) { return isNone(v) ? std::optional<double>(0) : numberOf(v); };
        const std::optional<double> a = value(returned), b = value(sent);
        return a && b ? near(*a, *b) : textOf(returned) == textOf(sent);
    }
    case Held::day: {
        const std::optional<QString> a = dayOf(returned), b = dayOf(sent);
        return a && b ? *a == *b : textOf(returned) == textOf(sent);
    }
    case Held::moment:
        if (isNone(returned) || isNone(sent))
            return isNone(returned) && isNone(sent);
        return sameText(returned, sent);
    }
    return false;
}

bool names(const QList<ReadBackNaming> &naming, const QJsonObject &row, const QJsonObject &sent) {
    for (const ReadBackNaming &n : naming) {
        const QJsonValue value = sent.value(n.sent);
        if (value.isUndefined())
            continue;
        if (!sameHeld(n.held, row.value(n.returned), value))
            return false;
    }
    return true;
}

QSet<QString> namingIds(const WriteReadBack &entry, const QList<QJsonObject> &rows, const QJsonObject &sent) {
    QSet<QString> ids;
    if (entry.kind == WriteReadBack::Kind::rows) {
        for (const QJsonValue &element : sent.value(entry.sentList).toArray())
            if (isNewRow(element.toObject().value(entry.sentId))) {
                WriteReadBack asAdd = entry;
                asAdd.kind = WriteReadBack::Kind::add;
                ids += namingIds(asAdd, rows, element.toObject());
            }
        return ids;
    }
    for (const QJsonObject &row : rows)
        if (names(entry.naming, row, sent))
            ids.insert(idOf(entry.read, row));
    return ids;
}

ReadBack decide(const WriteReadBack &entry, const QList<QJsonObject> &rows, const QJsonObject &sent,
                const Before &before) {
    switch (entry.kind) {
    case WriteReadBack::Kind::add: {
        if (!before)
            return ReadBack::unknown;
        for (const QString &id : namingIds(entry, rows, sent))
            if (!before->contains(id))
                return ReadBack::found;
        return ReadBack::notFound;
    }
    case WriteReadBack::Kind::rows: {
        if (!before)
            return ReadBack::unknown;
        QSet<QString> claimed = *before;
        qsizetype added = 0, found = 0;
        bool othersHold = true;
        for (const QJsonValue &v : sent.value(entry.sentList).toArray()) {
            const QJsonObject element = v.toObject();
            if (isNewRow(element.value(entry.sentId))) {
                ++added;
                const auto it = std::find_if(rows.begin(), rows.end(), [&](const QJsonObject &row) {
                    return !claimed.contains(idOf(entry.read, row)) && names(entry.naming, row, element);
                });
                if (it != rows.end()) {
                    claimed.insert(idOf(entry.read, *it));
                    ++found;
                }
            } else {
                const QString id = textOf(element.value(entry.sentId));
                othersHold = othersHold && std::any_of(rows.begin(), rows.end(), [&](const QJsonObject &row) {
                                 return idOf(entry.read, row) == id && names(entry.naming, row, element);
                             });
            }
        }
        if (found == added && othersHold)
            return ReadBack::found;
        if (found == 0)
            return ReadBack::notFound;
        return ReadBack::unknown;  // some new rows there and others not: no verdict
    }
    case WriteReadBack::Kind::holdsAll: {
        const QJsonArray list = sent.value(entry.sentList).toArray();
        for (const QJsonValue &element : list) {
            const QJsonObject wanted = element.toObject();
            const bool held = std::any_of(rows.begin(), rows.end(),
                                          [&](const QJsonObject &row) { return names(entry.naming, row, wanted); });
            if (!held)
                return ReadBack::notFound;
        }
        return ReadBack::found;
    }
    case WriteReadBack::Kind::update:
    case WriteReadBack::Kind::remove: {
        const QString id = textOf(sent.value(entry.sentId));
        const auto it =
            std::find_if(rows.begin(), rows.end(), [&](const QJsonObject &row) { return idOf(entry.read, row) == id; });
        if (entry.kind == WriteReadBack::Kind::remove)
            return it == rows.end() ? ReadBack::found : ReadBack::notFound;
        if (it == rows.end() || !names(entry.naming, *it, sent))
            return ReadBack::notFound;
        return holdsSentValues(entry, *it, sent);
    }
    case WriteReadBack::Kind::none:
        break;
    }
    return ReadBack::unknown;
}

QCoro::Task<Before> readBefore(WriteReadBack entry, QJsonObject sent) {
    if (!needsBefore(entry))
        co_return std::nullopt;
    const std::optional<QList<QJsonObject>> rows = co_await readRows(entry, sent);
    if (!rows)
        co_return std::nullopt;
    co_return namingIds(entry, *rows, sent);
}

QCoro::Task<ReadBack> readAfter(WriteReadBack entry, QJsonObject sent, Before before, bool filesSent) {
    if (entry.kind == WriteReadBack::Kind::none || (needsBefore(entry) && !before))
        co_return ReadBack::unknown;
    std::optional<QList<QJsonObject>> rows = co_await readRows(entry, sent);
    if (!rows)
        co_return ReadBack::unknown;
    ReadBack verdict = decide(entry, *rows, sent, before);
    if (verdict == ReadBack::unseen && entry.single) {
        // What the list does not show, the record's own read may: its fields join the list's row.
        WriteReadBack single = entry;
        single.read = *entry.single;
        const std::optional<QList<QJsonObject>> own = co_await readRows(single, sent);
        if (!own)
            co_return ReadBack::unknown;  // that read failed: no verdict, and none told as unseen
        // A read whose rows carry no id (`rowId` empty) answers with the record alone.
        const QString id = textOf(sent.value(entry.sentId));
        const bool byId = !single.read.rowId.isEmpty();
        const auto ownRow = !own               ? QList<QJsonObject>::const_iterator()
                            : byId             ? std::find_if(own->begin(), own->end(),
                                                              [&](const QJsonObject &row) { return idOf(single.read, row) == id; })
                            : own->size() == 1 ? own->begin()
                                               : own->end();
        if (own && ownRow != own->end()) {
            for (QJsonObject &row : *rows) {
                if (idOf(entry.read, row) != id)
                    continue;
                for (auto it = ownRow->begin(); it != ownRow->end(); ++it)
                    if (!row.contains(it.key()))
                        row.insert(it.key(), it.value());
            }
            verdict = decide(entry, *rows, sent, before);
        }
    }
    // No read gives a sent file back to compare: an update that held everything else may still
    // not hold the file.
    if (verdict == ReadBack::found && filesSent && entry.kind == WriteReadBack::Kind::update)
        co_return ReadBack::unseen;
    co_return verdict;
}

QString recordKey(const QString &operation, const QJsonObject &sent) {
    const WriteReadBack *entry = writeReadBack(operation);
    QJsonArray values;
    if (!entry || (entry->kind == WriteReadBack::Kind::none && entry->sentId.isEmpty() && !entry->oneRecord)) {
        values.append(sent);
    } else if (entry->kind == WriteReadBack::Kind::none) {
        // The record the write changes, whatever values it sends this time.
        if (!entry->oneRecord)
            values.append(textOf(sentValue(sent, entry->sentId)));
    } else if (entry->kind == WriteReadBack::Kind::update || entry->kind == WriteReadBack::Kind::remove) {
        values.append(textOf(sent.value(entry->sentId)));
    } else if (entry->kind == WriteReadBack::Kind::holdsAll || entry->kind == WriteReadBack::Kind::rows) {
        // A list sent whole is one record, the list of the event it belongs to, whatever rows it
        // carries this time: a send of it with a row more is still a send of that list.
        for (const auto &[field, from] : entry->read.fromSent)
            values.append(textOf(sentValue(sent, from)));
    } else {
        // The record's list (the customer or event the read is for) and what names the record.
        for (const auto &[field, from] : entry->read.fromSent)
            values.append(textOf(sentValue(sent, from)));
        for (const ReadBackNaming &n : entry->naming)
            values.append(keyText(n.held, sent.value(n.sent)));
    }
    return operation + QLatin1Char('\n') + QString::fromUtf8(QJsonDocument(values).toJson(QJsonDocument::Compact));
}

}  // namespace zestiva::readback
