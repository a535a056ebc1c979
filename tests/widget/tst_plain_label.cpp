// The shared plain-text helpers: labels that never take a text for markup, tool tips that show
// a text as written, and the application's catch-all for labels made without the helpers.

#include "views/widget/plain_label.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTextDocument>
#include <QVBoxLayout>

using namespace zestiva;

class TestPlainLabel : public QObject {
    Q_OBJECT

private slots:
    void labelsAndToolTipsShowTextAsWritten_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("bold tag") << "<b>X</b>";
        QTest::newRow("picture") << "<img src=\"/nonexistent/fifo\">";
        QTest::newRow("entity and tag") << "Shah &amp; <i>Sons</i>";
        QTest::newRow("no markup") << "Mehta Family";
    }

    void labelsAndToolTipsShowTextAsWritten() {
        QFETCH(QString, text);
        PlainLabel made(text);
        PlainLabel later;
        later.setText(text);
        for (QLabel *label : {static_cast<QLabel *>(&made), static_cast<QLabel *>(&later)}) {
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QCOMPARE(label->text(), text);
        }
        // A tool tip is shown as rich text when it looks like markup: the escaped form reads
        // back as the text itself.
        const QString tip = plainToolTip(text);
        if (Qt::mightBeRichText(tip)) {
            QTextDocument shown;
            shown.setHtml(tip);
            QCOMPARE(shown.toPlainText().trimmed(), text);
        } else {
            QCOMPARE(tip, text);
        }
    }

    // Installed by the application root: a bare QLabel becomes plain before it is first laid
    // out, and a label that asked for rich text keeps it.
    void catchAllSwitchesBareLabelsToPlainText() {
        installPlainTextLabels();
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *bare = new QLabel(QStringLiteral("<b>X</b>"));
        auto *ours = new QLabel;
        ours->setTextFormat(Qt::RichText);
        ours->setText(QStringLiteral("<b>%1</b>").arg(QStringLiteral("<i>").toHtmlEscaped()));
        layout->addWidget(bare);
        layout->addWidget(ours);
        (void)window.sizeHint();
        QCOMPARE(bare->textFormat(), Qt::PlainText);
        QCOMPARE(ours->textFormat(), Qt::RichText);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(bare->textFormat(), Qt::PlainText);
        QCOMPARE(bare->text(), QStringLiteral("<b>X</b>"));
    }
};

#include "support/test_env.h"
ZESTIVA_TEST_MAIN(TestPlainLabel)
#include "tst_plain_label.moc"
