#include "support/pdf_page_check.h"

#include "services/chromium_pdf.h"
#include "support/shots.h"
#include "services/html_to_pdf.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTransform>
#include <QXmlStreamReader>
#include <algorithm>
#include <limits>
#include <optional>
#include <array>
#include <cmath>
#include <stdexcept>

namespace pdftest {

namespace {

QByteArray runTool(const QString &program, const QStringList &args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return p.readAllStandardOutput();
}

QString withoutBlanks(QString text) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.remove(blanks);
}

}  // namespace

QList<PdfWord> PdfPage::wordsOutside(double slack) const {
    const QRectF page = QRectF(QPointF(0, 0), size).adjusted(-slack, -slack, slack, slack);
    QList<PdfWord> out;
    for (const PdfWord &w : words)
        if (!page.contains(w.box))
            out << w;
    return out;
}

QString PdfPage::text() const {
    QStringList parts;
    for (const PdfWord &w : words)
        parts << w.text;
    return parts.join(u' ');
}

bool PdfPage::shows(const QString &wanted) const { return withoutBlanks(text()).contains(withoutBlanks(wanted)); }

QRectF PdfPage::wordsBox() const {
    QRectF box;
    for (const PdfWord &w : words)
        box = box.isNull() ? w.box : box.united(w.box);
    return box;
}

QList<PdfPage> readPdfPages(const QString &pdf) {
    QList<PdfPage> pages;
    QXmlStreamReader xml(runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), QStringLiteral("-enc"),
                                                               QStringLiteral("UTF-8"), pdf, QStringLiteral("-")}));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = xml.attributes();
        if (xml.name() == QLatin1String("page")) {
            PdfPage page;
            page.size = QSizeF(a.value(QLatin1String("width")).toDouble(), a.value(QLatin1String("height")).toDouble());
            pages << page;
        } else if (xml.name() == QLatin1String("word") && !pages.isEmpty()) {
            PdfWord word;
            word.box =
                QRectF(QPointF(a.value(QLatin1String("xMin")).toDouble(), a.value(QLatin1String("yMin")).toDouble()),
                       QPointF(a.value(QLatin1String("xMax")).toDouble(), a.value(QLatin1String("yMax")).toDouble()));
            word.text = xml.readElementText();
            pages.last().words << word;
        }
    }
    // "page num type ..." rows after a header and a rule of dashes.
    const QString list = QString::fromUtf8(runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}));
    // Columns: page num type width height color comp bpc enc interp object ID ...
    static const QRegularExpression row(
        QStringLiteral("^\\s*(\\d+)\\s+\\d+\\s+(\\w+)\\s+(?:\\S+\\s+){7}(\\d+)\\s+(\\d+)"),
        QRegularExpression::MultilineOption);
    QList<QSet<QString>> objects(pages.size());
    for (auto it = row.globalMatch(list); it.hasNext();) {
        const auto m = it.next();
        const int page = m.captured(1).toInt();
        if (page >= 1 && page <= pages.size() && m.captured(2) != QLatin1String("smask")) {
            ++pages[page - 1].pictures;
            objects[page - 1].insert(m.captured(3) + u' ' + m.captured(4));
        }
    }
    // A picture on two pages or more is a background (of all pages, or of the running pages
    // between a cover and a notes page of their own): a page that shows nothing else is blank.
    QHash<QString, int> seen;
    for (const QSet<QString> &o : objects)
        for (const QString &object : o)
            ++seen[object];
    for (qsizetype i = 0; i < pages.size(); ++i)
        for (const QString &object : objects[i])
            if (seen.value(object) == 1)
                pages[i].ownPictures << object;
    return pages;
}

QStringList pageProblems(const QList<PdfPage> &pages, int plannedPages) {
    QStringList problems;
    if (pages.isEmpty())
        return {QStringLiteral("no page reads")};
    if (plannedPages >= 0 && pages.size() != plannedPages)
        problems << QStringLiteral("%1 pages printed, %2 planned").arg(pages.size()).arg(plannedPages);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const PdfPage &page = pages[i];
        if (page.isEmpty())
            problems << QStringLiteral("page %1 is empty").arg(i + 1);
        const QList<PdfWord> outside = page.wordsOutside();
        for (qsizetype k = 0; k < outside.size() && k < 5; ++k) {
            const QRectF b = outside[k].box;
            problems << QStringLiteral("page %1 (%2 x %3): \"%4\" at %5,%6-%7,%8 lies outside")
                            .arg(i + 1)
                            .arg(page.size.width())
                            .arg(page.size.height())
                            .arg(outside[k].text)
                            .arg(b.left())
                            .arg(b.top())
                            .arg(b.right())
                            .arg(b.bottom());
        }
        if (outside.size() > 5)
            problems << QStringLiteral("page %1: %2 more words outside").arg(i + 1).arg(outside.size() - 5);
    }
    return problems;
}

QStringList pageProblems(const QString &pdf, int plannedPages) {
    const QList<PdfPage> pages = readPdfPages(pdf);
    QStringList problems = pageProblems(pages, plannedPages);
    if (!pages.isEmpty())
        problems << overlapProblems(pages) << clipProblems(pages, clippedLetters(pdf));
    for (QString &p : problems)
        p = QFileInfo(pdf).fileName() + QStringLiteral(": ") + p;
    return problems;
}

namespace {

// A page number of KeepOut and PageBackground (0 every page, negative from the end) as an index.
bool onPage(int wanted, qsizetype index, qsizetype count) {
    if (wanted == 0)
        return true;
    return wanted > 0 ? index == wanted - 1 : index == count + wanted;
}

qsizetype pageIndex(int page, qsizetype count) { return page > 0 ? page - 1 : count + page; }

QRectF resolved(const QRectF &box, const QSizeF &page) {
    return QRectF(box.x() < 0 ? page.width() + box.x() : box.x(), box.y() < 0 ? page.height() + box.y() : box.y(),
                  box.width(), box.height());
}

QString boxText(const QRectF &b) {
    return QStringLiteral("%1,%2-%3,%4")
        .arg(b.left(), 0, 'f', 1)
        .arg(b.top(), 0, 'f', 1)
        .arg(b.right(), 0, 'f', 1)
        .arg(b.bottom(), 0, 'f', 1);
}

// The letters of a text as the text layer keeps them in any order of drawing: no blanks, no
// marks (vowel signs, viramas, nuktas), compatibility forms folded (ligatures).
QString skeleton(const QString &text) {
    QString out;
    for (const QChar c : text.normalized(QString::NormalizationForm_KC))
        if (!c.isSpace() && !c.isMark() && c.unicode() != 0x200C && c.unicode() != 0x200D)
            out += c;
    return out;
}

}  // namespace

namespace {

// The geometry of a vector print of the PDF (`pdftocairo -svg`): every letter is a glyph outline
// placed on the page, inside the clip regions of the boxes it is printed in. A letter whose
// outline reaches past its clip lost that part of its ink.
class GlyphClips {
public:
    explicit GlyphClips(const QByteArray &svg) {
        readDefinitions(svg);
        readPages(svg);
    }
    QList<QList<ClippedLetter>> pages;

private:
    QHash<QString, QRectF> m_glyphs;  // outline boxes, from the glyph's origin
    QHash<QString, QRectF> m_clips;  // clip regions' boxes, in the user space of their users

    // The box of a path's outline: its end points, and points along each curve (a curve's
    // control points lie outside it).
    static QRectF pathBox(const QString &d, const QTransform &t = {}) {
        static const QRegularExpression token(QStringLiteral("[MLCZHVmlczhv]|-?[0-9]*\\.?[0-9]+(?:[eE][-+]?[0-9]+)?"));
        QList<double> numbers;
        QChar command;
        QPointF at, start;
        double left = std::numeric_limits<double>::max(), top = left, right = -left, bottom = -left;
        const auto take = [&](QPointF p) {
            p = t.map(p);
            left = qMin(left, p.x());
            right = qMax(right, p.x());
            top = qMin(top, p.y());
            bottom = qMax(bottom, p.y());
        };
        const auto flush = [&] {
            if (command == u'M' || command == u'L') {
                for (qsizetype i = 0; i + 1 < numbers.size(); i += 2) {
                    at = QPointF(numbers[i], numbers[i + 1]);
                    if (command == u'M' && i == 0)
                        start = at;
                    take(at);
                }
            } else if (command == u'C') {
                for (qsizetype i = 0; i + 5 < numbers.size(); i += 6) {
                    const QPointF p0 = at, p1(numbers[i], numbers[i + 1]), p2(numbers[i + 2], numbers[i + 3]),
                                  p3(numbers[i + 4], numbers[i + 5]);
                    for (int k = 1; k <= 16; ++k) {
                        const double u = k / 16.0, v = 1 - u;
                        take(v * v * v * p0 + 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u * p3);
                    }
                    at = p3;
                }
            } else if (command == u'H') {
                for (const double x : numbers)
                    take(at = QPointF(x, at.y()));
            } else if (command == u'V') {
                for (const double y : numbers)
                    take(at = QPointF(at.x(), y));
            } else if (command == u'Z') {
                at = start;
            }
            numbers.clear();
        };
        for (auto it = token.globalMatch(d); it.hasNext();) {
            const QString t = it.next().captured();
            if (t.front().isLetter()) {
                flush();
                command = t.front().toUpper();
            } else {
                numbers << t.toDouble();
            }
        }
        flush();
        return right < left ? QRectF() : QRectF(QPointF(left, top), QPointF(right, bottom));
    }

    // An SVG transform list (matrix, translate, scale) as a QTransform.
    static QTransform transformOf(QStringView text) {
        static const QRegularExpression item(QStringLiteral("(matrix|translate|scale)\\s*\\(([^)]*)\\)"));
        static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
        QTransform out;
        for (auto it = item.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            QList<double> v;
            for (const QString &n : m.captured(2).split(separators, Qt::SkipEmptyParts))
                v << n.toDouble();
            QTransform t;
            if (m.captured(1) == QLatin1String("matrix") && v.size() == 6)
                t = QTransform(v[0], v[1], v[2], v[3], v[4], v[5]);
            else if (m.captured(1) == QLatin1String("translate") && !v.isEmpty())
                t = QTransform::fromTranslate(v[0], v.size() > 1 ? v[1] : 0);
            else if (m.captured(1) == QLatin1String("scale") && !v.isEmpty())
                t = QTransform::fromScale(v[0], v.size() > 1 ? v[1] : v[0]);
            out = t * out;  // the later item applies first
        }
        return out;
    }

    static QString reference(QStringView text) {
        static const QRegularExpression url(QStringLiteral("url\\(#([^)]+)\\)"));
        const auto m = url.match(text);
        return m.hasMatch() ? m.captured(1) : QString();
    }

    static QString href(const QXmlStreamAttributes &a) {
        QStringView h = a.value(QLatin1String("http://www.w3.org/1999/xlink"), QLatin1String("href"));
        if (h.isEmpty())
            h = a.value(QLatin1String("href"));
        return h.startsWith(u'#') ? h.mid(1).toString() : QString();
    }

    void readDefinitions(const QByteArray &svg) {
        QXmlStreamReader xml(svg);
        QString symbol, clip;
        while (!xml.atEnd()) {
            const auto type = xml.readNext();
            if (type == QXmlStreamReader::EndElement) {
                if (xml.name() == QLatin1String("symbol"))
                    symbol.clear();
                else if (xml.name() == QLatin1String("clipPath"))
                    clip.clear();
                continue;
            }
            if (type != QXmlStreamReader::StartElement)
                continue;
            const auto a = xml.attributes();
            if (xml.name() == QLatin1String("symbol")) {
                symbol = a.value(QLatin1String("id")).toString();
            } else if (xml.name() == QLatin1String("clipPath")) {
                clip = a.value(QLatin1String("id")).toString();
            } else if (xml.name() == QLatin1String("path") || xml.name() == QLatin1String("rect")) {
                QRectF box;
                if (xml.name() == QLatin1String("rect"))
                    box = transformOf(a.value(QLatin1String("transform")))
                              .mapRect(QRectF(a.value(QLatin1String("x")).toDouble(),
                                              a.value(QLatin1String("y")).toDouble(),
                                              a.value(QLatin1String("width")).toDouble(),
                                              a.value(QLatin1String("height")).toDouble()));
                else
                    box = pathBox(a.value(QLatin1String("d")).toString(),
                                  transformOf(a.value(QLatin1String("transform"))));
                if (!symbol.isEmpty())
                    m_glyphs[symbol] = m_glyphs.value(symbol).united(box);
                else if (!clip.isEmpty())
                    m_clips[clip] = m_clips.value(clip).united(box);
            }
        }
    }

    void readPages(const QByteArray &svg) {
        struct Level {
            QTransform transform;
            std::optional<QRectF> clip;  // on the page; none: the page's own edge
        };
        QList<Level> levels{Level{}};
        QXmlStreamReader xml(svg);
        bool inDefinitions = false;
        pages << QList<ClippedLetter>();  // a file of one page has no page elements
        bool paged = false;
        while (!xml.atEnd()) {
            const auto type = xml.readNext();
            if (type == QXmlStreamReader::EndElement) {
                if (xml.name() == QLatin1String("defs"))
                    inDefinitions = false;
                levels.removeLast();
                continue;
            }
            if (type != QXmlStreamReader::StartElement)
                continue;
            Level level = levels.last();
            levels << level;
            const auto a = xml.attributes();
            if (xml.name() == QLatin1String("defs") || inDefinitions) {
                inDefinitions = true;
                continue;
            }
            if (xml.name() == QLatin1String("page")) {
                if (paged)
                    pages << QList<ClippedLetter>();
                paged = true;
                continue;
            }
            level.transform = transformOf(a.value(QLatin1String("transform"))) * level.transform;
            const QString clip = reference(a.value(QLatin1String("clip-path")));
            if (!clip.isEmpty() && m_clips.contains(clip)) {
                const QRectF box = level.transform.mapRect(m_clips.value(clip));
                level.clip = level.clip ? level.clip->intersected(box) : box;
            }
            levels.last() = level;
            if (xml.name() != QLatin1String("use") || !level.clip)
                continue;
            const auto glyph = m_glyphs.constFind(href(a));
            if (glyph == m_glyphs.constEnd() || glyph->isNull())
                continue;
            const QPointF origin(a.value(QLatin1String("x")).toDouble(), a.value(QLatin1String("y")).toDouble());
            const QRectF ink = level.transform.mapRect(glyph->translated(origin));
            // Clip regions come rounded out to whole points where they do not cut; a cut edge
            // keeps its place.
            constexpr double slack = 0.25;
            if (!level.clip->adjusted(-slack, -slack, slack, slack).contains(ink))
                pages.last() << ClippedLetter{ink, *level.clip};
        }
    }
};

}  // namespace

QList<QList<ClippedLetter>> clippedLetters(const QString &pdf) {
    return GlyphClips(runTool(QStringLiteral("pdftocairo"), {QStringLiteral("-svg"), pdf, QStringLiteral("-")})).pages;
}

QStringList clipProblems(const QList<PdfPage> &pages, const QList<QList<ClippedLetter>> &clipped) {
    QStringList problems;
    for (qsizetype i = 0; i < pages.size() && i < clipped.size(); ++i) {
        // One line per word: the word the cut letter belongs to, and the most it lost.
        QList<std::pair<QString, QRectF>> cut;  // the word's text and box
        QList<double> lost;
        for (const ClippedLetter &letter : clipped[i]) {
            const double missing =
                qMax(qMax(letter.clip.top() - letter.ink.top(), letter.ink.bottom() - letter.clip.bottom()),
                     qMax(letter.clip.left() - letter.ink.left(), letter.ink.right() - letter.clip.right()));
            PdfWord word{QStringLiteral("(a letter no word holds)"), letter.ink};
            double best = 0;
            for (const PdfWord &w : pages[i].words) {
                const QRectF both = w.box.intersected(letter.ink);
                const double area = both.width() * both.height();
                if (area > best) {
                    best = area;
                    word = w;
                }
            }
            const auto known = std::find_if(cut.begin(), cut.end(), [&word](const auto &c) {
                return c.first == word.text && c.second == word.box;
            });
            if (known == cut.end()) {
                cut.append({word.text, word.box});
                lost << missing;
            } else {
                lost[known - cut.begin()] = qMax(lost[known - cut.begin()], missing);
            }
        }
        for (qsizetype k = 0; k < cut.size() && k < 5; ++k)
            problems << QStringLiteral("page %1: \"%2\" at %3 has a letter clipped by its box (%4 pt of it cut off)")
                            .arg(i + 1)
                            .arg(cut[k].first, boxText(cut[k].second))
                            .arg(lost[k], 0, 'f', 1);
        if (cut.size() > 5)
            problems << QStringLiteral("page %1: %2 more words with clipped letters").arg(i + 1).arg(cut.size() - 5);
    }
    return problems;
}

QList<QImage> pageImages(const QString &pdf, int dpi) {
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("p"));
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), pdf, stem});
    QList<QImage> images;
    const QStringList files = QDir(dir.path()).entryList({QStringLiteral("p-*.png")}, QDir::Files, QDir::Name);
    for (const QString &f : files)
        images << QImage(dir.filePath(f)).convertToFormat(QImage::Format_RGB32);
    return images;
}

namespace {

// Relative luminance, from a table of the linear value of each channel level.
double luminance(QRgb c) {
    static const std::array<double, 256> linear = [] {
        std::array<double, 256> t{};
        for (int v = 0; v < 256; ++v)
            t[v] = std::pow(v / 255.0, 2.2);
        return t;
    }();
    return 0.2126 * linear[qRed(c)] + 0.7152 * linear[qGreen(c)] + 0.0722 * linear[qBlue(c)];
}

// The words' boxes on a picture of the page, in its pixels, `grow` points larger each side.
QList<QRect> wordPixels(const PdfPage &page, const QImage &image, double grow) {
    QList<QRect> out;
    const double sx = image.width() / page.size.width(), sy = image.height() / page.size.height();
    for (const PdfWord &w : page.words) {
        const QRectF b = w.box.adjusted(-grow, -grow, grow, grow);
        out << QRect(QPoint(int(std::floor(b.left() * sx)), int(std::floor(b.top() * sy))),
                     QPoint(int(std::ceil(b.right() * sx)), int(std::ceil(b.bottom() * sy))))
                   .intersected(image.rect());
    }
    return out;
}

}  // namespace

PageFrame menuPageFrame() {
    // The pictures are A4 at 100 dots per inch: 827 by 1169 dots.
    constexpr double k = 595.28 / 827;
    PageFrame frame;
    frame.inset = QMarginsF(34 * k, 34 * k, 34 * k, 64 * k);  // inside the inner rule; above the beads
    const double corner = 89 * k;  // the flourishes reach 86 dots in, their pen 3 dots wide
    const double side = corner - 34 * k;
    frame.keepOut = {{QStringLiteral("top left corner ornament"), QRectF(34 * k, 34 * k, side, side)},
                     {QStringLiteral("top right corner ornament"), QRectF(-corner, 34 * k, side, side)},
                     {QStringLiteral("bottom left corner ornament"), QRectF(34 * k, -corner, side, side)},
                     {QStringLiteral("bottom right corner ornament"), QRectF(-corner, -corner, side, side)}};
    return frame;
}

PageFrame landscapePageFrame() {
    constexpr double k = 841.89 / 1169;
    PageFrame frame;
    frame.inset = QMarginsF(34 * k, (0.12 * 827 + 7) * k, 34 * k, 64 * k);  // below the band
    const double corner = 89 * k;
    const double side = corner - 34 * k;
    frame.keepOut = {{QStringLiteral("bottom left corner ornament"), QRectF(34 * k, -corner, side, side)},
                     {QStringLiteral("bottom right corner ornament"), QRectF(-corner, -corner, side, side)}};
    return frame;
}

KeepOut notesBand(int page) {
    constexpr double k = 841.89 / 1169;
    return {QStringLiteral("notes picture's dark band"), QRectF(0, 0, 595.28, (0.12 * 1169 + 7) * k), page};
}

QStringList overlapProblems(const QList<PdfPage> &pages) {
    QStringList problems;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        QList<PdfWord> words = pages[i].words;
        std::sort(words.begin(), words.end(),
                  [](const PdfWord &a, const PdfWord &b) { return a.box.top() < b.box.top(); });
        int found = 0;
        for (qsizetype a = 0; a < words.size(); ++a)
            for (qsizetype b = a + 1; b < words.size() && words[b].box.top() < words[a].box.bottom(); ++b) {
                const QRectF both = words[a].box.intersected(words[b].box);
                const double lower = qMin(words[a].box.height(), words[b].box.height());
                if (both.width() > 0.5 && both.height() > 0.3 * lower && ++found <= 5)
                    problems << QStringLiteral("page %1: \"%2\" at %3 overlaps \"%4\" at %5")
                                    .arg(i + 1)
                                    .arg(words[a].text, boxText(words[a].box), words[b].text, boxText(words[b].box));
            }
        if (found > 5)
            problems << QStringLiteral("page %1: %2 more overlaps").arg(i + 1).arg(found - 5);
    }
    return problems;
}

QStringList frameProblems(const QList<PdfPage> &pages, const PageFrame &frame) {
    QStringList problems;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const PdfPage &page = pages[i];
        const QRectF inside =
            QRectF(QPointF(0, 0), page.size).marginsRemoved(frame.inset).adjusted(-0.5, -0.5, 0.5, 0.5);
        int found = 0;
        for (const PdfWord &w : page.words) {
            QString fault;
            if (!inside.contains(w.box))
                fault = QStringLiteral("outside the frame %1").arg(boxText(inside));
            for (const KeepOut &k : frame.keepOut)
                if (fault.isEmpty() && onPage(k.page, i, pages.size()) &&
                    resolved(k.box, page.size).intersects(w.box.adjusted(0.5, 0.5, -0.5, -0.5)))
                    fault = QStringLiteral("on the %1").arg(k.what);
            if (!fault.isEmpty() && ++found <= 5)
                problems
                    << QStringLiteral("page %1: \"%2\" at %3 lies %4").arg(i + 1).arg(w.text, boxText(w.box), fault);
        }
        if (found > 5)
            problems << QStringLiteral("page %1: %2 more words off the frame").arg(i + 1).arg(found - 5);
    }
    return problems;
}

namespace {

// Whether `name` (as a skeleton) reads on `page` from word `at` on, `done` characters of it
// already read on the line that starts at `lineLeft`: the next word follows on the same line
// or starts the next line below the name's line (under the span from `lineLeft` to this word:
// not in the column beside it; a centred line may start left of the line above).
bool readsFrom(const PdfPage &page, const QList<QString> &skeletons, const QString &name, qsizetype at, qsizetype done,
               double lineLeft) {
    const QString &own = skeletons[at];
    const QString rest = name.mid(done);
    if (rest.size() <= own.size())
        return own.startsWith(rest);
    if (!rest.startsWith(own) || own.isEmpty())
        return false;
    const QRectF a = page.words[at].box;
    const double h = a.height();
    for (qsizetype k = 0; k < page.words.size(); ++k) {
        const QRectF b = page.words[k].box;
        const bool sameLine =
            qAbs(b.center().y() - a.center().y()) < 0.3 * h && b.left() >= a.right() - 1 && b.left() - a.right() < h;
        const bool nextLine = b.top() > a.top() + 0.5 * h && b.top() < a.bottom() + 1.5 * h && b.right() > lineLeft &&
                              b.left() < a.right();
        if ((sameLine || nextLine) &&
            readsFrom(page, skeletons, name, k, done + own.size(), nextLine ? b.left() : lineLeft))
            return true;
    }
    return false;
}

// Where the line that word `at` stands on starts: the left of the first of the words before it
// on that line, each less than a line's height from the next (so a numbered name, "12 - Dal ...",
// wraps back to its number).
double lineStart(const PdfPage &page, qsizetype at) {
    QRectF a = page.words[at].box;
    for (bool moved = true; moved;) {
        moved = false;
        for (const PdfWord &w : page.words) {
            const QRectF &b = w.box;
            if (qAbs(b.center().y() - a.center().y()) < 0.3 * a.height() && b.right() <= a.left() + 1 &&
                a.left() - b.right() < a.height() && b.left() < a.left()) {
                a = b;
                moved = true;
                break;
            }
        }
    }
    return a.left();
}

}  // namespace

QStringList missingNames(const QList<PdfPage> &pages, const QStringList &names) {
    QList<QList<QString>> skeletons;
    // Each page's words in the text layer's order: a name on turned lines (a folded card's list
    // runs up the sheet) reads there, though not left to right on the page.
    QStringList inOrder;
    for (const PdfPage &page : pages) {
        QList<QString> own;
        for (const PdfWord &w : page.words)
            own << skeleton(w.text);
        skeletons << own;
        inOrder << own.join(QString());
    }
    QStringList problems;
    for (const QString &name : names) {
        const QString wanted = skeleton(name);
        bool found = wanted.isEmpty();
        for (const QString &text : inOrder)
            found = found || text.contains(wanted);
        for (qsizetype p = 0; p < pages.size() && !found; ++p)
            for (qsizetype k = 0; k < pages[p].words.size() && !found; ++k)
                found = !skeletons[p][k].isEmpty() && wanted.startsWith(skeletons[p][k].left(wanted.size())) &&
                        readsFrom(pages[p], skeletons[p], wanted, k, 0, lineStart(pages[p], k));
        if (!found)
            problems << QStringLiteral("\"%1\" does not print whole").arg(name);
    }
    return problems;
}

QStringList missingTexts(const QList<PdfPage> &pages, const QStringList &texts, const PageFrame &frame) {
    // The document's letters in the text layer's order, page after page; a word inside the
    // frame keeps its letters, any other word stands as a gap no text runs through.
    QString letters;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const PdfPage &page = pages[p];
        const QRectF inside =
            QRectF(QPointF(0, 0), page.size).marginsRemoved(frame.inset).adjusted(-0.5, -0.5, 0.5, 0.5);
        for (const PdfWord &w : page.words) {
            bool kept = inside.contains(w.box);
            for (const KeepOut &o : frame.keepOut)
                kept = kept && !(onPage(o.page, p, pages.size()) &&
                                 resolved(o.box, page.size).intersects(w.box.adjusted(0.5, 0.5, -0.5, -0.5)));
            const QString s = kept ? skeleton(w.text) : QString(QChar(0x0001));
            letters += s;
        }
        letters += QChar(0x0001);
    }
    // A text runs on in the text layer's order; between two of its parts may stand what its
    // page prints around it (a page's foot and the next one's head, a column beside it), a few
    // lines at most, and each part after such a gap is a word or more long.
    constexpr qsizetype kLeastPart = 8;
    constexpr qsizetype kMostGap = 400;
    QStringList problems;
    for (const QString &text : texts) {
        const QString wanted = skeleton(text);
        // The longest start of the rest of the text found at `from` or after it, no further
        // than `reach` letters on: its length and place (a start found implies every shorter
        // one is found no later).
        const auto longestStart = [&](qsizetype done, qsizetype from, qsizetype reach) {
            qsizetype low = 0, high = wanted.size() - done, at = -1;
            while (low < high) {
                const qsizetype mid = (low + high + 1) / 2;
                const qsizetype found = letters.indexOf(QStringView(wanted).mid(done, mid), from);
                if (found >= 0 && (reach < 0 || found <= from + reach)) {
                    low = mid;
                    at = found;
                } else {
                    high = mid - 1;
                }
            }
            return std::pair{low, at};
        };
        qsizetype done = 0, from = 0;
        while (done < wanted.size()) {
            const auto [length, at] = longestStart(done, from, done == 0 ? -1 : kMostGap);
            const bool joined = at == from;
            if (at < 0 || (!joined && length < std::min(kLeastPart, wanted.size() - done)))
                break;
            done += length;
            from = at + length;
        }
        if (done < wanted.size()) {
            const QString shown = text.simplified();
            problems << QStringLiteral(
                            "\"%1\" (%2 letters) does not print whole inside the frame: %3 of its letters "
                            "print, then \"%4\" is missing")
                            .arg(shown.left(40) + (shown.size() > 40 ? QStringLiteral("...") : QString()))
                            .arg(wanted.size())
                            .arg(done)
                            .arg(wanted.mid(done, 24));
        }
    }
    return problems;
}

QStringList backgroundProblems(const QList<PdfPage> &pages, const QList<QImage> &images,
                               const PageBackground &background) {
    if (background.picture.isNull())
        return {};
    QStringList problems;
    const qsizetype first = pageIndex(background.firstPage, pages.size());
    const qsizetype last = pageIndex(background.lastPage, pages.size());
    for (qsizetype i = qMax<qsizetype>(0, first); i <= last && i < pages.size(); ++i) {
        if (i >= images.size() || images[i].isNull())
            continue;
        // At half the size, where a thin rule's smoothing in the two pictures differs less.
        const QImage image = images[i].scaled(images[i].size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage expected = background.picture.convertToFormat(QImage::Format_RGB32)
                                    .scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QImage mask(image.size(), QImage::Format_Grayscale8);
        mask.fill(0);
        for (const QRect &r : wordPixels(pages[i], image, 2))
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    mask.setPixel(x, y, qRgb(255, 255, 255));
        // Row by row, the mean colour off the words: a background that starts lower (or is
        // tiled from the document's top) puts its rules and bands on other rows. Each row's
        // mean is compared over three rows (scaling spreads a thin rule over two rows in one
        // picture and one in the other).
        const int strip = background.sidesOnly ? image.width() / 14 : image.width();
        const auto rowMean = [&mask, strip](const QImage &img, int y, int *seen) {
            const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
            const uchar *masked = mask.constScanLine(y);
            std::array<double, 3> sum{0, 0, 0};
            *seen = 0;
            for (int x = 0; x < img.width(); ++x)
                if (!masked[x] && (x < strip || x >= img.width() - strip)) {
                    sum[0] += qRed(line[x]);
                    sum[1] += qGreen(line[x]);
                    sum[2] += qBlue(line[x]);
                    ++*seen;
                }
            for (double &v : sum)
                v /= qMax(1, *seen);
            return sum;
        };
        const int h = image.height();
        const bool bands = background.top > 0 || background.foot > 0;
        const double rowsPerPoint = h / pages[i].size.height();
        const auto inBands = [&](int y) {
            return !bands || y < background.top * rowsPerPoint || y >= h - background.foot * rowsPerPoint;
        };
        QList<std::array<double, 3>> got(h), want(h);
        QList<bool> counted(h);
        for (int y = 0; y < h; ++y) {
            int seen = 0, unused = 0;
            got[y] = rowMean(image, y, &seen);
            want[y] = rowMean(expected, y, &unused);
            counted[y] = seen * 3 >= qMin(image.width(), 2 * strip) && inBands(y);
        }
        double worst = 0;
        int worstRow = -1;
        for (int y = 1; y + 1 < h; ++y) {
            if (!counted[y - 1] || !counted[y] || !counted[y + 1])
                continue;
            // Along the sides the strips are narrow, so that a thin rule weighs much: there a
            // row may match the picture's row a step (under 2 mm) above or below it.
            const int reach = background.sidesOnly ? 2 : 0;
            double diff = std::numeric_limits<double>::max();
            for (int d = -reach; d <= reach; ++d) {
                const int w = y + d;
                if (w < 1 || w + 1 >= h)
                    continue;
                double sum = 0;
                for (int c = 0; c < 3; ++c)
                    sum +=
                        qAbs(got[y - 1][c] + got[y][c] + got[y + 1][c] - want[w - 1][c] - want[w][c] - want[w + 1][c]) /
                        9;
                diff = qMin(diff, sum);
            }
            if (diff > worst) {
                worst = diff;
                worstRow = y;
            }
        }
        // (A document's own rules, a border under a line, differ by up to about 16.)
        if (worst > 20)
            problems << QStringLiteral(
                            "page %1: the background does not sit at the page's top (row %2 of %3 "
                            "differs by %4)")
                            .arg(i + 1)
                            .arg(worstRow)
                            .arg(image.height())
                            .arg(worst, 0, 'f', 1);
    }
    return problems;
}

QStringList readabilityProblems(const QList<PdfPage> &pages, const QList<QImage> &images) {
    QStringList problems;
    for (qsizetype i = 0; i < pages.size() && i < images.size(); ++i) {
        const QImage &image = images[i];
        if (image.isNull())
            continue;
        const QList<QRect> boxes = wordPixels(pages[i], image, 0);
        const QList<QRect> around = wordPixels(pages[i], image, 3);
        int found = 0;
        for (qsizetype k = 0; k < boxes.size(); ++k) {
            // Words of two letters or more (a lone comma's few pixels say little).
            const QString &text = pages[i].words[k].text;
            if (std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLetter(); }) < 2)
                continue;
            // The darkest pixel of the word against the lightest around it.
            double ink = 1, paper = 0;
            const auto visit = [&image](const QRect &r, const auto &f) {
                for (int y = r.top(); y <= r.bottom(); ++y) {
                    const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
                    for (int x = r.left(); x <= r.right(); ++x)
                        f(luminance(line[x]));
                }
            };
            visit(boxes[k], [&ink](double l) { ink = qMin(ink, l); });
            visit(around[k], [&paper](double l) { paper = qMax(paper, l); });
            const double contrast = (paper + 0.05) / (ink + 0.05);
            if (contrast < 2.0 && ++found <= 5)
                problems << QStringLiteral(
                                "page %1: \"%2\" at %3 cannot be read against its background "
                                "(contrast %4)")
                                .arg(i + 1)
                                .arg(pages[i].words[k].text, boxText(pages[i].words[k].box))
                                .arg(contrast, 0, 'f', 2);
        }
        if (found > 5)
            problems << QStringLiteral("page %1: %2 more words hard to read").arg(i + 1).arg(found - 5);
    }
    return problems;
}

QStringList documentFaces() {
    return {QStringLiteral("DejaVuSans"),
            QStringLiteral("DejaVuSans-Bold"),
            QStringLiteral("NotoSans-Regular"),
            QStringLiteral("NotoSans-Bold"),
            QStringLiteral("NotoSansGujarati-Regular"),
            QStringLiteral("NotoSansGujarati-Bold"),
            QStringLiteral("NotoSansDevanagari-Regular"),
            QStringLiteral("NotoSansDevanagari-Bold")};
}

QStringList pdfFaces(const QString &pdf) {
    // pdffonts: two lines of heading, then a face a line, its name first ("ABCDEF+Name").
    const QStringList lines = QString::fromUtf8(runTool(QStringLiteral("pdffonts"), {pdf})).split(u'\n');
    QStringList faces;
    for (qsizetype i = 2; i < lines.size(); ++i) {
        QString name = lines.at(i).section(u' ', 0, 0, QString::SectionSkipEmpty);
        if (name.isEmpty())
            continue;
        static const QRegularExpression subset(QStringLiteral("^[A-Z]{6}\\+"));
        name.remove(subset);
        if (!faces.contains(name))
            faces << name;
    }
    return faces;
}

QStringList faceProblems(const QStringList &faces, const QStringList &allowed) {
    QStringList problems;
    for (const QString &face : faces)
        if (!allowed.contains(face))
            problems << QStringLiteral("prints in the face %1, which is none of the documents' faces").arg(face);
    return problems;
}

KeepOut coverOrnaments(int page) {
    constexpr double k = 595.28 / 827;
    return {QStringLiteral("cover emblem, its beads or above them"),
            QRectF(0, 0, 595.28, (0.70 * 1169 + 4) * k + 8 * 0.75), page};
}

namespace {

// The script a text is written in, by its first letter: its words print in that script's face.
// A text of no letter (a list's filler "- (-)") prints in the first face, the Latin one.
QString scriptOf(const QString &text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x900 && u < 0x980)
            return QStringLiteral("Devanagari");
        if (u >= 0xA80 && u < 0xB00)
            return QStringLiteral("Gujarati");
        if (c.isLetterOrNumber())
            return QStringLiteral("Latin");
    }
    return text.trimmed().isEmpty() ? QString() : QStringLiteral("Latin");
}

// Whether words `a` and `b` stand side by side on one line, `a` first: a blank apart (a blank is
// at most a third of a word's height wide in the documents' faces), not a column's gap.
bool sideBySide(const QRectF &a, const QRectF &b) {
    return qAbs(a.center().y() - b.center().y()) < 0.3 * a.height() && b.left() >= a.right() - 1 &&
           b.left() - a.right() < 0.5 * a.height();
}

// The height of a word's box in the text layer, in points, per CSS px of its font size, in the
// script's lowest face of the documents' faces: the box is the face's ascent and descent at the
// word's size, so a word of a script prints at least `size` px when its box is at least
// `size * heightPerPx(script)` high. Measured once, on a page of each face printed through the
// browser at 50 px; 0 for a script none of them was measured in.
double heightPerPx(const QString &script) {
    static const QMap<QString, double> least = [] {
        QMap<QString, double> out;
        QTemporaryDir dir;
        QString html = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>");
        const std::pair<const char *, const char *> faces[] = {{"DejaVu Sans", "Hg"},
                                                               {"Noto Sans", "Hg"},
                                                               {"Noto Sans Devanagari", "\u0915\u093F"},
                                                               {"Noto Sans Gujarati", "\u0A95\u0ABF"}};
        for (const auto &[face, text] : faces)
            for (const char *weight : {"normal", "bold"})
                html += QStringLiteral("<p style=\"margin: 0; font: %1 50px '%2'\">%3</p>")
                            .arg(QLatin1String(weight), QLatin1String(face), QString::fromUtf8(text));
        html += QStringLiteral("</body></html>");
        const QString pdf =
            printThrough(PdfPath::desktop, html, zestiva::PageSetup::a4(), dir.path(), QStringLiteral("faces"));
        for (const PdfPage &page : readPdfPages(pdf))
            for (const PdfWord &w : page.words) {
                const QString script = scriptOf(w.text);
                const double ratio = w.box.height() / 50;
                if (!script.isEmpty() && (!out.contains(script) || ratio < out.value(script)))
                    out.insert(script, ratio);
            }
        return out;
    }();
    return least.value(script, 0);
}

}  // namespace

QStringList sizeProblems(const QList<PdfPage> &pages, const QList<TextKind> &kinds) {
    QStringList problems;
    QList<QList<QString>> skeletons;
    for (const PdfPage &page : pages) {
        QList<QString> own;
        for (const PdfWord &w : page.words)
            own << skeleton(w.text);
        skeletons << own;
    }
    for (const TextKind &kind : kinds) {
        // Every place a text of the kind prints: its page, the middle of its first word, and the
        // word's height.
        struct Seen {
            qsizetype page;
            double middle, height;
            QString text;
        };
        QList<Seen> seenAt;
        QSet<QString> seen;
        for (const QString &text : kind.texts) {
            const QString wanted = skeleton(text);
            if (wanted.isEmpty() || seen.contains(wanted))
                continue;
            seen.insert(wanted);
            bool measured = false;
            for (qsizetype p = 0; p < pages.size(); ++p) {
                const PdfPage &page = pages[p];
                const QList<PdfWord> &words = page.words;
                for (qsizetype k = 0; k < words.size(); ++k) {
                    QString read;
                    qsizetype end = k;
                    while (end < words.size() && read.size() < wanted.size()) {
                        read += skeletons[p][end];
                        if (!wanted.startsWith(read))
                            break;
                        ++end;
                    }
                    // A text wrapped beside another (a list's entry beside the next column's) may
                    // stand in the text layer's order with that one's lines between its own: it
                    // is read on down its own lines.
                    const bool wrapped = read != wanted && kind.everyText && !skeletons[p][k].isEmpty() &&
                                         wanted.startsWith(skeletons[p][k]) &&
                                         readsFrom(page, skeletons[p], wanted, k, 0, lineStart(page, k));
                    if (read != wanted && !wrapped)
                        continue;
                    // Not a part of a longer text on the same line.
                    if ((k > 0 && sideBySide(words[k - 1].box, words[k].box)) ||
                        (!wrapped && end < words.size() && sideBySide(words[end - 1].box, words[end].box)))
                        continue;
                    measured = true;
                    seenAt << Seen{p, words[k].box.center().y(), words[k].box.height(), text};
                }
            }
            if (kind.everyText && !measured)
                problems << QStringLiteral("%1: \"%2\" is not found on its own to measure").arg(kind.what, text);
        }
        // The texts compared with one another: all of the kind's, or, for the cells of a row,
        // those of each row: on one page, each within two of its heights of the row's first.
        QList<QList<Seen>> groups;
        if (!kind.rows) {
            groups << seenAt;
        } else {
            std::sort(seenAt.begin(), seenAt.end(), [](const Seen &a, const Seen &b) {
                return a.page != b.page ? a.page < b.page : a.middle < b.middle;
            });
            for (const Seen &s : std::as_const(seenAt)) {
                if (groups.isEmpty() || groups.last().first().page != s.page ||
                    s.middle - groups.last().first().middle > 2 * groups.last().first().height)
                    groups << QList<Seen>();
                groups.last() << s;
            }
        }
        for (const QList<Seen> &group : std::as_const(groups)) {
            // Per script: the lowest and the highest text, with their heights.
            struct Range {
                double low = 1e9, high = 0;
                QString lowText, highText;
            };
            QMap<QString, Range> ranges;
            for (const Seen &s : group) {
                Range &r = ranges[scriptOf(s.text)];
                if (s.height < r.low) {
                    r.low = s.height;
                    r.lowText = s.text;
                }
                if (s.height > r.high) {
                    r.high = s.height;
                    r.highText = s.text;
                }
            }
            const QString what =
                kind.rows ? QStringLiteral("%1 on page %2").arg(kind.what).arg(group.first().page + 1) : kind.what;
            for (auto it = ranges.cbegin(); it != ranges.cend(); ++it) {
                if (it->high > it->low * 1.04)
                    problems << QStringLiteral("%1 (%2) print at several sizes: \"%3\" %4 pt high, \"%5\" %6 pt")
                                    .arg(what, it.key(), it->lowText)
                                    .arg(it->low, 0, 'f', 1)
                                    .arg(it->highText)
                                    .arg(it->high, 0, 'f', 1);
                // A little under the floor's height: the text layer rounds a box to a hundredth of
                // a point, and the documents round a size down to a tenth of a px.
                const double floor = kind.leastPx * heightPerPx(it.key()) * 0.97;
                if (kind.leastPx > 0 && it->low < floor)
                    problems << QStringLiteral(
                                    "%1 (%2) print below their floor of %3 px: \"%4\" %5 pt high, at least %6 pt")
                                    .arg(what, it.key())
                                    .arg(kind.leastPx, 0, 'f', 1)
                                    .arg(it->lowText)
                                    .arg(it->low, 0, 'f', 1)
                                    .arg(floor, 0, 'f', 1);
            }
        }
    }
    return problems;
}

QStringList headingProblems(const QList<PdfPage> &pages, const QList<Heading> &headings) {
    // The document's letters in the text layer's order, and the page each letter prints on.
    QString letters;
    QList<int> pageOf;
    for (qsizetype p = 0; p < pages.size(); ++p)
        for (const PdfWord &w : pages[p].words) {
            const QString s = skeleton(w.text);
            letters += s;
            pageOf.append(QList<int>(s.size(), int(p)));
        }
    // Where a text starts after `from` (its first letters, which its tag makes its own), and the
    // page it starts on; -1 when it is not found.
    constexpr qsizetype kStart = 12;
    const auto startOf = [&letters](const QString &text, qsizetype from) {
        return letters.indexOf(skeleton(text).left(kStart), from);
    };
    QStringList problems;
    for (const Heading &h : headings) {
        const QString wanted = skeleton(h.text);
        if (wanted.isEmpty())
            continue;
        for (qsizetype at = letters.indexOf(wanted); at >= 0; at = letters.indexOf(wanted, at + 1)) {
            const qsizetype end = at + wanted.size();
            const int page = pageOf[end - 1];
            const qsizetype first = startOf(h.first, end);
            if (first < 0 || pageOf[first] == page)
                continue;
            // Details taller than the room under the heading start on its page and go on.
            if (!h.details.isEmpty()) {
                const qsizetype details = startOf(h.details, end);
                const QString tail = skeleton(h.details).right(kStart);
                const qsizetype detailsEnd = details < 0 ? -1 : letters.indexOf(tail, details);
                if (details >= 0 && detailsEnd >= 0 && pageOf[details] == page && pageOf[detailsEnd] > page)
                    continue;
            }
            const QString shown = h.text.simplified();
            problems << QStringLiteral(
                            "page %1: the heading \"%2\" has nothing of its own after it on its page "
                            "(its first entry opens page %3)")
                            .arg(page + 1)
                            .arg(shown.left(40) + (shown.size() > 40 ? QStringLiteral("...") : QString()))
                            .arg(pageOf[first] + 1);
        }
    }
    return problems;
}

QStringList wordlessProblems(const QList<PdfPage> &pages, const QList<int> &wordless) {
    QStringList problems;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        bool allowed = false;
        for (int w : wordless)
            allowed = allowed || (w != 0 && onPage(w, i, pages.size()));
        if (pages[i].words.isEmpty() && !allowed)
            problems << QStringLiteral("page %1 shows no word: its frame or picture alone").arg(i + 1);
    }
    return problems;
}

PageFrame withinPrintable(PageFrame frame, double margin) {
    QMarginsF &in = frame.inset;
    in = QMarginsF(std::max(in.left(), margin), std::max(in.top(), margin), std::max(in.right(), margin),
                   std::max(in.bottom(), margin));
    return frame;
}

QStringList pageProblems(const QString &pdf, const PageCheck &given) {
    PageCheck check = given;
    check.frame = withinPrintable(check.frame, check.printable);
    const QList<PdfPage> pages = readPdfPages(pdf);
    QStringList problems = pageProblems(pages, check.plannedPages);
    if (!check.faces.isEmpty())
        problems << faceProblems(pdfFaces(pdf), check.faces);
    if (!pages.isEmpty()) {
        if (check.noOverlap)
            problems << overlapProblems(pages);
        problems << clipProblems(pages, clippedLetters(pdf));
        problems << frameProblems(pages, check.frame) << missingNames(pages, check.names)
                 << missingTexts(pages, check.texts, check.frame) << sizeProblems(pages, check.kinds)
                 << headingProblems(pages, check.headings);
        if (check.checkWordless)
            problems << wordlessProblems(pages, check.wordless);
        if (check.readable || !check.background.picture.isNull()) {
            const QList<QImage> images = pageImages(pdf);
            problems << backgroundProblems(pages, images, check.background);
            if (check.readable)
                problems << readabilityProblems(pages, images);
        }
    }
    for (QString &p : problems)
        p = QFileInfo(pdf).fileName() + QStringLiteral(": ") + p;
    return problems;
}

namespace {

QCoro::Task<QString> print(PdfPath path, QString html, zestiva::PageSetup page, QString folder, QString name) {
    if (path == PdfPath::compact) {
        zestiva::PdfConfiguration config = zestiva::PdfConfiguration::forDocuments(page.printSize());
        config.targetDirectory = folder;
        config.targetName = name;
        co_return co_await zestiva::HtmlToPdf::convertFromHtmlContent(config, html);
    }
    zestiva::PdfPrintOptions options;
    options.paperWidth = page.inches().width();
    options.paperHeight = page.inches().height();
    const QByteArray pdf = co_await zestiva::ChromiumPdf::printHtml(html, options);
    const QString target = QDir(folder).filePath(name + QStringLiteral(".pdf"));
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        throw std::runtime_error("cannot write " + target.toStdString());
    co_return target;
}

QCoro::Task<QString> caught(QCoro::Task<QString> task, QString *error) {
    try {
        co_return co_await std::move(task);
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        co_return QString();
    }
}

}  // namespace

QString printThrough(PdfPath path, const QString &html, const zestiva::PageSetup &page, const QString &folder,
                     const QString &name, QString *error) {
    return QCoro::waitFor(caught(print(path, html, page, folder, name), error));
}

QImage pdfPageImage(const QString &pdf, int page, int dpi) {
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                         QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                         QString::number(page), QStringLiteral("-singlefile"), pdf, stem});
    return QImage(stem + QStringLiteral(".png"));
}

QRect inkedBox(const QImage &image) {
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 245 && c.green() > 245 && c.blue() > 245)
                continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

void keepPages(const QString &pdf, const QString &stem, int count) {
    if (zestiva::test::shots::folder().isEmpty())
        return;
    QList<QImage> pages;
    if (count == kEveryPage)
        pages = pageImages(pdf, 50);
    for (int page = 1; page <= count; ++page)
        pages << pdfPageImage(pdf, page, 50);
    for (int page = 0; page < pages.size(); ++page) {
        if (!pages[page].isNull())
            zestiva::test::shots::save(pages[page], QStringLiteral("%1-%2").arg(stem).arg(page + 1));
    }
}

}  // namespace pdftest
