// Second baseline for the start-up benchmark: the least Qt Widgets program that shows the sign-in
// screen's text in the application's faces (a title, two text fields, two buttons and a line) and
// reports the same figure as the application's start-up probe. Against the empty window it shows
// what any first screen with text and fields costs on the machine (the font configuration read,
// the faces registered, the text engines loaded); against the application, what is our own.
#include <QApplication>
#include "utils/process_clock.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {

QFont face(int pixels, QFont::Weight weight) {
    QFont f;
    f.setFamilies({QStringLiteral("Quicksand Medium"), QStringLiteral("Quicksand"),
                   QStringLiteral("Noto Sans Gujarati"), QStringLiteral("Noto Sans Devanagari")});
    f.setPixelSize(pixels);
    f.setWeight(weight);
    return f;
}

}  // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.resize(1000, 700);
    w.setWindowTitle(QStringLiteral("baseline"));
    auto *column = new QVBoxLayout(&w);
    auto *title = new QLabel(QStringLiteral("Log in to continue"));
    title->setFont(face(20, QFont::DemiBold));
    column->addWidget(title);
    for (const char *hint : {"Username", "Password"}) {
        auto *field = new QLineEdit;
        field->setPlaceholderText(QString::fromLatin1(hint));
        field->setFont(face(16, QFont::Medium));
        column->addWidget(field);
    }
    auto *login = new QPushButton(QStringLiteral("LOGIN"));
    login->setFont(face(17, QFont::DemiBold));
    column->addWidget(login);
    auto *demo = new QPushButton(QStringLiteral("Demo Login ->"));
    demo->setFont(face(16, QFont::Normal));
    column->addWidget(demo);
    auto *footer = new QLabel(QStringLiteral("P O W E R E D  BY"));
    footer->setFont(face(10, QFont::DemiBold));
    column->addWidget(footer);
    w.show();
    QTimer::singleShot(0, &app, [] {
        QTextStream(stdout) << "first-screen-ms " << zestiva::msSinceProcessStart() << Qt::endl;
        QCoreApplication::quit();
    });
    return app.exec();
}
