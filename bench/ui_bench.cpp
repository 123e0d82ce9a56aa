// The toolkit layer under the load of the screens: a tip-like list's first layout,
// a scroll step, a run-time style change, an edit-mode-like update of every row and
// a filter keystroke in a long virtual list. Offscreen, scale 1.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <memory>
#include <string>

#include "platform/ui/Ui.h"

namespace {

using namespace fm::ui;

const QString kText = QStringLiteral(
    "Honig und Quark zu gleichen Teilen verrühren, dünn auf Gesicht und Hals auftragen und nach "
    "einer Viertelstunde mit lauwarmem Wasser abwaschen. Danach eine leichte Creme.");

QImage picture() {
    // Painted on the first call only; later copies share the pixels, so a picture row costs layout
    // and drawing, not filling.
    static const QImage img = [] {
        QImage i(400, 250, QImage::Format_RGB32);
        i.fill(QColor(0x5E, 0x8C, 0x6A));
        return i;
    }();
    return img;
}

// A fixed four rounds with no test for being finished, so every timed step that calls this pays
// for all four, even when the later ones find nothing to do.
void settle() {
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::processEvents();
        LayoutManager::instance().validateNow();
    }
}

// A row as the tip screen builds it: a row container that adds its controls when it has
// been created (a wrapping label; every third row a picture, every tenth a text area), and
// a delete icon that follows the record's edit flag.
class TipRow : public ItemRenderer {
public:
    TipRow() {
        setPercentWidth(100);
        m_row = new HGroup(this);
        m_row->setPercentWidth(100);
        // The controls depend on the record, which the constructor does not have yet, so building
        // them waits until the row container reports its creation.
        connect(m_row, &Component::creationCompleted, this, [this] { build(); });
    }
    void updateDisplayList(double w, double h) override { m_row->setLayoutGeometry(0, 0, w, h); }
    void measure() override { setMeasuredSize(m_row->preferredWidth(), m_row->preferredHeight()); }
    // Labels wrap, so the row's height depends on the width it gets; the question is passed on to
    // the container that holds them.
    double preferredHeightForWidth(double w) const override { return m_row->preferredHeightForWidth(w); }

protected:
    void dataChangedHandler() override {
        // A record can arrive before build() has made the icon. Nothing is lost then, as build()
        // calls this handler again at its end.
        if (m_minus) m_minus->setVisible(fm::feld(*data(), "LoeschIconStatus") == "x");
    }

private:
    void build() {
        const int n = std::stoi(fm::feld(*data(), "Zeile"));
        // The order of the tests matters: 21 and 51 fit both and become pictures. Rows 0 to 59
        // thus give 20 pictures, 4 text areas (1, 11, 31, 41) and 36 labels.
        if (n % 3 == 0) {
            auto* img = new Image;
            img->setSource(picture());
            img->setPercentWidth(100);
            img->setKeepAspectToWidth(true);
            m_row->addElement(img);
        } else if (n % 10 == 1) {
            auto* area = new TextArea;
            area->setStyleName(QStringLiteral("Inhalt_Text_Input"));
            area->setPercentWidth(100);
            area->setExplicitHeight(120);
            m_row->addElement(area);
        } else {
            auto* label = new Label(kText);
            label->setStyleName(QStringLiteral("Inhalt_Label_Text"));
            label->setPercentWidth(100);
            m_row->addElement(label);
        }
        m_minus = new Label(QStringLiteral("–"));
        m_minus->setVisible(false);
        m_row->addElement(m_minus);
        // Applies the edit flag of the record that is already set, since the icon did not exist
        // when that record came in.
        dataChangedHandler();
    }
    HGroup* m_row;
    Label* m_minus = nullptr;
};

fm::RecordList tipRows(int n) {
    fm::RecordList out;
    for (int i = 0; i < n; ++i) {
        fm::Record r;
        fm::setzeFeld(r, "Zeile", std::to_string(i));
        fm::setzeFeld(r, "LoeschIconStatus", "");
        out.push_back(r);
    }
    return out;
}

// A screen-sized window with the 60-row list.
struct TipScreen {
    VGroup window;
    List* list;
    RecordCollection data;
    TipScreen() {
        list = new List;
        list->setPercentWidth(100);
        list->setPercentHeight(100);
        list->setItemRendererFactory([] { return new TipRow; });
        window.addElement(list);
        window.resize(640, 1000);
        // With the variable set, even to an empty value, the window stays hidden, which allows a
        // comparison of layout with and without a shown window.
        if (qEnvironmentVariableIsSet("FM_BENCH_UNSHOWN")) {} else window.show();
        data.setSource(tipRows(60));
        list->setDataProvider(&data);
    }
};

// The style manager is shared by the whole process, so each tip list benchmark sets its sizes
// anew; TipListSetStyle can leave the label size at 36.
void installSheet() {
    StyleManager::instance().setStyle(QStringLiteral(".Inhalt_Label_Text"), QStringLiteral("fontSize"), 35);
    StyleManager::instance().setStyle(QStringLiteral(".Inhalt_Text_Input"), QStringLiteral("fontSize"), 35);
}

void TipListFirstLayout(benchmark::State& state) {
    installSheet();
    for (auto _ : state) {
        state.PauseTiming();
        // Building the window and handing over the data is not timed; the measured part starts
        // with the first settle().
        auto screen = std::make_unique<TipScreen>();
        state.ResumeTiming();
        settle();
        benchmark::DoNotOptimize(screen->list->contentHeight());
        state.PauseTiming();
        screen.reset();
        // Handles what the teardown posted while the clock is stopped, so it does not fall into
        // the next iteration's layout.
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void TipListScrollStep(benchmark::State& state) {
    installSheet();
    TipScreen screen;
    settle();
    double pos = 0;
    for (auto _ : state) {
        pos += 60;
        // Starts again at the top once the end is passed: with a maximum of 150 the positions run
        // 60, 120, 0, 60.
        if (pos > screen.list->maxVerticalScrollPosition()) pos = 0;
        screen.list->setVerticalScrollPosition(pos);
        settle();
    }
}

void TipListSetStyle(benchmark::State& state) {
    installSheet();
    TipScreen screen;
    settle();
    int size = 35;
    for (auto _ : state) {
        // Alternates between two sizes so that each call is a real change; the first iteration
        // sets 36, because installSheet() has set 35.
        size = size == 35 ? 36 : 35;
        StyleManager::instance().setStyle(QStringLiteral(".Inhalt_Label_Text"), QStringLiteral("fontSize"), size);
        settle();
    }
}

void TipListEditMode(benchmark::State& state) {
    installSheet();
    TipScreen screen;
    settle();
    bool on = false;
    for (auto _ : state) {
        on = !on;
        for (int i = 0; i < screen.data.length(); ++i) {
            // The record is changed in place, which the collection cannot notice by itself, so
            // itemUpdated() must follow. Layout is settled once after all 60 rows, not per row.
            fm::setzeFeld(screen.data.at(i), "LoeschIconStatus", on ? "x" : "");
            screen.data.itemUpdated(i);
        }
        settle();
    }
}

class EntryRow : public ItemRenderer {
public:
    EntryRow() {
        setPercentWidth(100);
        m_title = new Label(this);
        m_title->setStyleName(QStringLiteral("Liste_Titel"));
    }
    void updateDisplayList(double w, double h) override { m_title->setLayoutGeometry(0, 0, w, h); }
    void measure() override { setMeasuredSize(m_title->preferredWidth(), m_title->preferredHeight()); }
    double preferredHeightForWidth(double w) const override { return m_title->preferredHeightForWidth(w); }

protected:
    // Takes everything shown from the current record, so a row that is given another entry keeps
    // nothing of the previous one.
    void dataChangedHandler() override { m_title->setText(QString::fromStdString(fm::feld(*data(), "Titel"))); }

private:
    Label* m_title;
};

void GroupListFilterKeystroke(benchmark::State& state) {
    const char* words[] = {"Honig", "Quark", "Gurke", "Avocado", "Zitrone", "Kamille", "Rose", "Salbei"};
    fm::RecordList entries;
    for (int i = 0; i < 400; ++i) {
        fm::Record r;
        // Gives "Honig Maske 0", "Quark Maske 1" and, after eight words, "Honig Maske 8"; the
        // number keeps the titles distinct.
        fm::setzeFeld(r, "Titel", std::string(words[i % 8]) + " Maske " + std::to_string(i));
        entries.push_back(r);
    }
    VGroup window;
    auto* list = new List;
    list->setPercentWidth(100);
    list->setPercentHeight(100);
    list->setUseVirtualLayout(true);
    list->setItemRendererFactory([] { return new EntryRow; });
    window.addElement(list);
    window.resize(640, 1000);
    window.show();
    RecordCollection data(entries);
    list->setDataProvider(&data);
    settle();
    QString filter;
    // The filter text is captured by reference, so assigning it changes what the function matches;
    // the list follows only after refresh().
    data.setFilterFunction([&filter](const fm::Record& r) {
        return QString::fromStdString(fm::feld(r, "Titel")).contains(filter, Qt::CaseInsensitive);
    });
    // Typing three letters, deleting one, then clearing the field. Each title contains "Maske" and
    // an empty text matches too, so all 400 entries pass at every step and the measured cost is
    // that of filtering and refreshing the full list.
    const QString typed[] = {QStringLiteral("m"), QStringLiteral("ma"), QStringLiteral("mas"), QStringLiteral("ma"),
                             QString()};
    int k = 0;
    for (auto _ : state) {
        filter = typed[k++ % 5];
        data.refresh();
        settle();
    }
}

}  // namespace

// The iteration count is fixed because building and removing the screen is not timed: a count
// chosen by measured time alone could make the run much longer. Of the seven repetitions only the
// aggregates are reported.
BENCHMARK(TipListFirstLayout)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true)->Iterations(10);
BENCHMARK(TipListScrollStep)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(TipListSetStyle)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(TipListEditMode)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(GroupListFilterKeystroke)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    // Replaces a platform set from outside, so each run draws offscreen; it must precede
    // QApplication, which reads it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Set before a control exists, so all screens are built and measured at the same scale.
    Density::setScale(1.0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
