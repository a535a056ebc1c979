// The icon typeface: the application's own cut of the Material Icons font must hold every symbol
// the sources name (a symbol it lacks would show as an empty box, since icons take no fallback
// face), and must draw each of them as the system's whole font does.

#include "views/widget/material_icon.h"

#include <QApplication>
#include <QDirIterator>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QRegularExpression>
#include <QTest>
#include <QTextLayout>

using namespace zestiva;

namespace {

// Every private-use code point written as a hex literal (0xe0cd) in the application's sources:
// the symbols it draws (scripts/make_icon_font.py cuts the same set).
QMap<char16_t, QString> symbolsInSources() {
    QMap<char16_t, QString> out;
    const QString root = qEnvironmentVariable("ZESTIVA_TEST_SOURCE_DIR") + QStringLiteral("/src");
    static const QRegularExpression literal(QStringLiteral("\\b0x([0-9a-fA-F]{4})\\b"));
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (const auto &m : literal.globalMatch(text)) {
            const uint value = m.captured(1).toUInt(nullptr, 16);
            if (value >= 0xE000 && value <= 0xF8FF && !out.contains(char16_t(value)))
                out.insert(char16_t(value), file.fileName().mid(root.size() + 1));
        }
    }
    return out;
}

QImage render(const QFont &font, char16_t glyph) {
    QImage img(48, 48, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRectF(img.rect()), Qt::AlignCenter, QString(QChar(glyph)));
    return img;
}

}  // namespace

class IconFontTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        registerIconFont();
        QVERIFY(materialIconsAvailable());
        QVERIFY2(QFontDatabase::families().contains(QStringLiteral("Zestiva Icons")),
                 "the bundled icon font is not registered");
    }

    void everySymbolOfTheSourcesIsInTheBundledFont() {
        const auto symbols = symbolsInSources();
        QVERIFY2(symbols.size() > 20, "the sources' symbols were not found (ZESTIVA_TEST_SOURCE_DIR)");
        QStringList missing;
        for (auto it = symbols.cbegin(); it != symbols.cend(); ++it) {
            QTextLayout layout(QString(QChar(it.key())), materialIconFont(24));
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            const auto runs = layout.glyphRuns();
            const bool drawn = runs.size() == 1 && runs[0].rawFont().familyName() == QStringLiteral("Zestiva Icons") &&
                               !runs[0].glyphIndexes().isEmpty() && runs[0].glyphIndexes()[0] != 0;
            if (!drawn)
                missing << QStringLiteral("0x%1 (%2)").arg(uint(it.key()), 4, 16, QLatin1Char('0')).arg(it.value());
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not in assets/fonts/icons.ttf (run "
                                                              "scripts/make_icon_font.py): ") +
                                               missing.join(QStringLiteral(", "))));
    }

    // The cut keeps the outlines: each symbol comes out as the system's whole font draws it.
    void bundledSymbolsLookLikeTheWholeFont() {
        QFont whole(QStringLiteral("Material Icons"));
        whole.setPixelSize(32);
        whole.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoFontMerging));
        whole.setHintingPreference(QFont::PreferNoHinting);
        if (QFontInfo(whole).family() != QStringLiteral("Material Icons"))
            QSKIP("the system's Material Icons font is not installed");
        const auto symbols = symbolsInSources();
        for (auto it = symbols.cbegin(); it != symbols.cend(); ++it) {
            const QImage ours = render(materialIconFont(32), it.key());
            const QImage theirs = render(whole, it.key());
            int inked = 0;
            int differing = 0;
            for (int y = 0; y < ours.height(); ++y)
                for (int x = 0; x < ours.width(); ++x) {
                    const int a = qAlpha(ours.pixel(x, y));
                    const int b = qAlpha(theirs.pixel(x, y));
                    inked += b > 0;
                    differing += std::abs(a - b) > 8;
                }
            QVERIFY2(inked > 20, qPrintable(QStringLiteral("0x%1 draws nothing").arg(uint(it.key()), 0, 16)));
            QVERIFY2(differing == 0, qPrintable(QStringLiteral("0x%1 differs from the whole font in %2 pixels")
                                                    .arg(uint(it.key()), 0, 16)
                                                    .arg(differing)));
        }
    }

    // A symbol is drawn once and shared; each colour and size is its own drawing, and a caller
    // that paints on its copy leaves the shared one as it was.
    void drawnSymbolsAreSharedAndStayUnchanged() {
        const QPixmap first = materialIconPixmap(0xe8ad, 24, Qt::red, 1.0);
        const QPixmap again = materialIconPixmap(0xe8ad, 24, Qt::red, 1.0);
        QCOMPARE(again.cacheKey(), first.cacheKey());
        QVERIFY(materialIconPixmap(0xe8ad, 24, Qt::blue, 1.0).cacheKey() != first.cacheKey());
        QVERIFY(materialIconPixmap(0xe8ad, 32, Qt::red, 1.0).cacheKey() != first.cacheKey());
        const QImage before = first.toImage();
        QPixmap mine = materialIconPixmap(0xe8ad, 24, Qt::red, 1.0);
        {
            QPainter p(&mine);
            p.fillRect(mine.rect(), Qt::green);
        }
        QCOMPARE(materialIconPixmap(0xe8ad, 24, Qt::red, 1.0).toImage(), before);
        QVERIFY(mine.toImage() != before);
    }
};

#include "support/test_env.h"
ZESTIVA_TEST_MAIN(IconFontTest)
#include "tst_icon_font.moc"
