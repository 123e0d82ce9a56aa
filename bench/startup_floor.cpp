// The floor the app's start-up is measured against: a bare QApplication with
// one QWidget, shown and painted once offscreen, then exit. With --fair the
// widget also holds a QLabel in Roboto and a QTabBar of seven tabs, the least
// a start page of the app shows.
//
//   startup_floor [--fair]
//
// Like `fennimar --measure-startup`, it prints "first-paint-epoch-ns N" (the
// wall-clock time of the first paint, nanoseconds since the epoch) and exits.

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPaintEvent>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

long long epochNs() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

class Fenster : public QWidget {
protected:
    void paintEvent(QPaintEvent* e) override {
        QWidget::paintEvent(e);
        if (gemeldet_) return;
        gemeldet_ = true;
        std::printf("first-paint-epoch-ns %lld\n", epochNs());
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

private:
    bool gemeldet_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    bool fair = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--fair") == 0) fair = true;
    QApplication app(argc, argv);
    Fenster fenster;
    fenster.resize(360, 640);
    if (fair) {
        auto* layout = new QVBoxLayout(&fenster);
        auto* label = new QLabel(QStringLiteral("Tipps und Hausmittel"), &fenster);
        label->setFont(QFont(QStringLiteral("Roboto"), 16));
        auto* tabs = new QTabBar(&fenster);
        for (const char* t : {"Start", "Kategorien", "Beschwerden", "Alle", "Favoriten", "Merkliste", "Mehr"})
            tabs->addTab(QString::fromUtf8(t));
        layout->addWidget(label);
        layout->addStretch();
        layout->addWidget(tabs);
    }
    fenster.show();
    return app.exec();
}
