// The group-list screen of "A–Z" (96 tips) on the phone profile, offscreen, at
// the device's resolution (720 x 1280, one unit a pixel): creating it to a
// laid-out and painted screen, one keystroke in its search field, and a scroll
// step by one screen height, each with its layout and the paint of what changed.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <memory>

#include "App_Template.h"
#include "Content/ViewHandler.h"
#include "platform/ads/AdService.h"
#include "platform/device/DeviceProfiles.h"
#include "platform/device/DeviceWindow.h"
#include "platform/system/DeviceInfo.h"
#include "platform/system/Timer.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutManager.h"
#include "platform/ui/List.h"
#include "platform/ui/TextInputs.h"
#include "platform/ui/frame/ViewNavigator.h"
#include "platform/ui/frame/ViewRegistry.h"
#include "views/AppKontext.h"
#include "views/Screens.h"
#include "views/ViewsInGruppe.h"

namespace {

using namespace fm;

// Everything pending, also the deferred deletes (outside the timed parts).
void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        ui::LayoutManager::instance().validateNow();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Counts the paint events of the list's entries, to make sure a frame painted.
struct Malzaehler : QObject {
    int anzahl = 0;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && qobject_cast<ui::Label*>(o)) ++anzahl;
        return false;
    }
};
Malzaehler& malzaehler() {
    static Malzaehler z;
    return z;
}

// A frame as the device shows it: the pending layout, then the event loop
// paints what changed.
void frame() {
    ui::LayoutManager::instance().validateNow();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Fails the benchmark when its frames painted no entry.
void pruefeGemalt(benchmark::State& state, int vorher) {
    if (malzaehler().anzahl == vorher) state.SkipWithError("nothing was painted");
}

EmulatedDevice vollAufgeloest(EmulatedDevice d) {
    d.windowScale = 1.0;
    return d;
}

// The app started once on the phone profile: it loads the fonts and the style
// sheet, stores the device class and styles the list titles for it. The
// screens measured here are built in a window of their own, with a navigator
// on the app's services.
struct Umgebung {
    QTemporaryDir dir;
    EmulatedDevice geraet = vollAufgeloest(*emulatedDevice("phone"));
    ProfileDeviceInfo info{geraet.profile};
    RecordingUrlOpener urls;
    FakeTimerService timers;
    ScriptedAdService ads;
    std::unique_ptr<DeviceWindow> appFenster;
    std::unique_ptr<App_Template> app;
    ui::ViewRegistry registry;
    AppKontext kontext;
    std::unique_ptr<DeviceWindow> fenster;

    Umgebung() {
        appFenster = std::make_unique<DeviceWindow>(geraet);
        app = std::make_unique<App_Template>(dir.path().toStdString(),
                                             AppDienste{info, urls, timers, ads, geraet.windowScale}, appFenster.get());
        app->start();
        settle();
        registriereScreens(registry);
        kontext.store.emplace(app->persistenzManager);
        kontext.device = &info;
        kontext.urlOpener = &urls;
        kontext.timers = &timers;
        fenster = std::make_unique<DeviceWindow>(geraet);
        auto* layout = new QVBoxLayout(fenster.get());
        layout->setContentsMargins(0, 0, 0, 0);
        fenster->show();
        settle();
    }

    // A navigator whose first screen is the list of all tips.
    ui::ViewNavigator* neuerNavigator() {
        auto* nav = new ui::ViewNavigator(fenster.get());
        nav->setViewRegistry(&registry);
        nav->setScreenContext(&kontext);
        nav->setFirstView(QStringLiteral("ViewsInGruppe"));
        nav->setFirstViewData(Record{{"ViewGruppeID", "AlleVendrel"}});
        fenster->layout()->addWidget(nav);
        // Sized to the screen before it shows anything, as in the app's tabs.
        nav->setGeometry(fenster->rect());
        nav->show();
        return nav;
    }
};

std::unique_ptr<Umgebung> umgebungZeiger;

// Made on first use, dropped before the application goes.
Umgebung& umgebung() {
    if (!umgebungZeiger) umgebungZeiger = std::make_unique<Umgebung>();
    return *umgebungZeiger;
}

ViewsInGruppe* zeige(ui::ViewNavigator* nav) {
    nav->activate();
    return qobject_cast<ViewsInGruppe*>(nav->activeView());
}

void AZCreateToPaintedScreen(benchmark::State& state) {
    Umgebung& u = umgebung();
    for (auto _ : state) {
        ui::ViewNavigator* nav = u.neuerNavigator();
        const int gemalt = malzaehler().anzahl;
        ViewsInGruppe* s = zeige(nav);
        frame();
        pruefeGemalt(state, gemalt);
        if (!s || s->listenInhalt->length() != 96 || s->angezeigteListe->firstIndexInView() != 0)
            state.SkipWithError("A–Z did not show its 96 tips");
        state.PauseTiming();
        delete nav;
        settle();
        state.ResumeTiming();
    }
}

// Parts of the creation: the catalogue queries of the set-up, and the screen
// laid out without painting.
void AZQueries(benchmark::State& state) {
    Umgebung& u = umgebung();
    for (auto _ : state) {
        const ViewGruppenKopf g = ViewHandler::gibViewGruppenDetails("AlleVendrel", u.app->persistenzManager);
        benchmark::DoNotOptimize(ViewHandler::gibViewKoepfeAusGruppe(g, "ViewTitel", u.app->persistenzManager).size());
    }
}

void AZCreateLaidOut(benchmark::State& state) {
    Umgebung& u = umgebung();
    for (auto _ : state) {
        ui::ViewNavigator* nav = u.neuerNavigator();
        benchmark::DoNotOptimize(zeige(nav));
        ui::LayoutManager::instance().validateNow();
        state.PauseTiming();
        delete nav;
        settle();
        state.ResumeTiming();
    }
}

// Types "ö", "l", then deletes both, one key event each.
void AZSearchKeystroke(benchmark::State& state) {
    Umgebung& u = umgebung();
    ui::ViewNavigator* nav = u.neuerNavigator();
    ViewsInGruppe* s = zeige(nav);
    settle();
    QLineEdit* feld = s->suchText->lineEdit();
    feld->setFocus();
    const QString tasten[] = {QString::fromUtf8("ö"), QStringLiteral("l"), QString(), QString()};
    int k = 0;
    const int gemalt = malzaehler().anzahl;
    for (auto _ : state) {
        const QString& t = tasten[k++ % 4];
        QKeyEvent druck(QEvent::KeyPress, t.isEmpty() ? Qt::Key_Backspace : 0, Qt::NoModifier, t);
        QCoreApplication::sendEvent(feld, &druck);
        frame();
        benchmark::DoNotOptimize(s->listenInhalt->length());
    }
    pruefeGemalt(state, gemalt);
    delete nav;
    settle();
}

void AZScrollStepOneScreen(benchmark::State& state) {
    Umgebung& u = umgebung();
    ui::ViewNavigator* nav = u.neuerNavigator();
    ViewsInGruppe* s = zeige(nav);
    settle();
    ui::List* liste = s->angezeigteListe;
    const double schritt = liste->actualHeight();
    double pos = 0;
    const int gemalt = malzaehler().anzahl;
    for (auto _ : state) {
        pos += schritt;
        if (pos > liste->maxVerticalScrollPosition()) pos = 0;
        liste->setVerticalScrollPosition(pos);
        frame();
        benchmark::DoNotOptimize(liste->firstIndexInView());
    }
    pruefeGemalt(state, gemalt);
    delete nav;
    settle();
}

}  // namespace

BENCHMARK(AZCreateToPaintedScreen)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true)->Iterations(20);
BENCHMARK(AZQueries)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(AZCreateLaidOut)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true)->Iterations(20);
BENCHMARK(AZSearchKeystroke)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(AZScrollStepOneScreen)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.installEventFilter(&malzaehler());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    umgebungZeiger.reset();
    return 0;
}
