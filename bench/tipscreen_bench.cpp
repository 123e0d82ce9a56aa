// The tip screen in the whole app on fake services (phone profile, offscreen):
// pushing the largest tip until it is laid out and painted, the shopping list
// with 100 items, and one keystroke in the notes with its save, with an empty
// note and with a note of 100,000 characters.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "Content/MetadatenHandler.h"
#include "Content/ViewHandler.h"
#include "TestSupport.h"
#include "platform/ui/LayoutManager.h"
#include "platform/ui/TextInputs.h"
#include "platform/ui/frame/ViewNavigator.h"
#include "views/StandardView.h"

namespace {

using namespace fm;

// Two rounds, because the layout of the first can post further events and deletes, which the
// second then handles.
void ruhe() {
    for (int i = 0; i < 2; ++i) {
        QCoreApplication::processEvents();
        test::flushDeletes();
        ui::LayoutManager::instance().validateNow();
    }
}

// An app past its first start and rated, so no set-up pushes another screen.
struct App {
    // Declared before the fixture, so it is destroyed after it: the folder stays until the app
    // that was started on it is gone.
    QTemporaryDir dir;
    std::unique_ptr<test::AppFixture> f;
    QImage bild;
    App() {
        {
            // The settings must be on disk before the fixture opens the same folder, so this store
            // saves and closes in its own scope first.
            persistenzManager s(dir.path().toStdString());
            s.setProperty("startNummer", Value("1"));
            s.setProperty("bewertungsStatus", Value(true));
            s.save();
        }
        f = std::make_unique<test::AppFixture>(dir.path().toStdString());
        f->start();
        ruhe();
        // Taken once the layout has settled, as the window's size is read only here; reusing the
        // image keeps its allocation out of the timed painting.
        bild = QImage(f->window->size(), QImage::Format_ARGB32_Premultiplied);
    }
    persistenzManager store() const { return persistenzManager(dir.path().toStdString()); }
    ui::ViewNavigator* nav() const { return f->app->View1; }
    // Null when the active view is not a StandardView.
    StandardView* oben() const { return qobject_cast<StandardView*>(nav()->activeView()); }
    void male() {
        QPainter p(&bild);
        // Renders directly into the image, so the painting happens inside the call instead of
        // waiting for a paint event.
        f->window->render(&p);
    }
    void push(const std::string& viewID) {
        nav()->pushView("StandardView", Record{{"ViewID", Value(viewID)}, {"ZurueckButton", Value("x")}});
        // Forces the layout now, so a timed push includes it and the painting sees the final
        // geometry.
        ui::LayoutManager::instance().validateNow();
        male();
    }
};

// The tip with the most rows (its notes included).
std::string groessterTipp(const persistenzManager& store) {
    std::string best;
    size_t most = 0;
    for (const Record& kopf : ViewHandler::gibAlleInitalenViewKoepfe(store)) {
        if (!istGesetzt(kopf, "Notizen")) continue;
        const size_t n = ViewHandler::gibInhalteVonView(kopf, "Zeile", store).size();
        // The strict comparison keeps the first of equal tips: counts of 12, 15 and 15 give the
        // second tip. Without a tip that has notes the result stays empty.
        if (n > most) {
            most = n;
            best = feld(kopf, "ViewID");
        }
    }
    return best;
}

void BM_PushLargestTip(benchmark::State& state) {
    App app;
    const std::string tipp = groessterTipp(app.store());
    for (auto _ : state) {
        app.push(tipp);
        // Popping and settling are not timed, and they bring the stack back to where the next push
        // starts.
        state.PauseTiming();
        app.nav()->popView();
        ruhe();
        state.ResumeTiming();
    }
    state.SetLabel(tipp);
}
BENCHMARK(BM_PushLargestTip)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShoppingList100(benchmark::State& state) {
    App app;
    {
        persistenzManager s = app.store();
        int n = 0;
        for (const Record& z : ViewHandler::gibAlle_Initalen_View_Inhalte(s)) {
            if (feld(z, "Typ_Funktion") != "aufMerkliste") continue;
            Record kopie = z;
            setzeFeld(kopie, "cbStatus", Value(true));
            MetadatenHandler::fuhreFunktionAus("aufMerkliste", Value(kopie), s);
            // The source may run out before 100 entries, so the label below reports the number
            // read back from the store.
            if (++n == 100) break;
        }
    }
    const size_t items = ViewHandler::gib_View_Inhalte_Aus_Speicher("Merkliste", app.store()).size();
    for (auto _ : state) {
        app.push("Merkliste");
        state.PauseTiming();
        app.nav()->popView();
        ruhe();
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(items) + " items");
}
BENCHMARK(BM_ShoppingList100)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NotesKeystroke(benchmark::State& state) {
    App app;
    const std::string tipp = "Gurkenmaske";
    app.push(tipp);
    // The note field is found by its object name, the tip's ID followed by 910, here
    // "Gurkenmaske910".
    auto* notiz = app.oben()->findChild<ui::TextArea*>(QString::fromStdString(tipp + "910"));
    if (!notiz) {
        state.SkipWithError("no notes");
        return;
    }
    if (state.range(0) > 0) {
        // A pasted note: sentences in paragraphs.
        const QString satz = QStringLiteral("Honig mit Quark verrühren und dünn auftragen. ");
        QString text;
        while (text.size() < state.range(0)) text += (text.size() % 600 < satz.size() ? QStringLiteral("\n") : QString()) + satz;
        text.truncate(int(state.range(0)));
        notiz->plainTextEdit()->insertPlainText(text);
        // Settles the inserted text here, so the first timed keystroke does not pay for it.
        ruhe();
    }
    notiz->plainTextEdit()->setFocus();
    notiz->plainTextEdit()->moveCursor(QTextCursor::End);
    for (auto _ : state) {
        // The typed letters stay in the note, so it grows by one with each iteration and the label
        // shows the final length.
        QTest::keyClick(notiz->plainTextEdit(), Qt::Key_A);
        ui::LayoutManager::instance().validateNow();
    }
    state.SetLabel(std::to_string(notiz->text().size()) + " chars at the end");
}
BENCHMARK(BM_NotesKeystroke)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which picks its platform plugin when constructed; a platform
    // set from outside is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
