// The store: a one-key change with its save, a list change with its save,
// opening a filled and a full store, the check at open, and reads.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/store/PersistenzManager.h"
#include "platform/store/ValueCodec.h"

namespace {

namespace fs = std::filesystem;

// Temporary folder of one benchmark, removed with its content at the end. Declare it before the
// store: locals are destroyed in reverse order, so the store is then closed before its folder
// goes.
struct Ordner {
    fs::path pfad;
    Ordner() {
        std::string muster = (fs::temp_directory_path() / "fennimar-bench-XXXXXX").string();
        if (mkdtemp(muster.data())) pfad = muster;
    }
    ~Ordner() {
        std::error_code ec;
        fs::remove_all(pfad, ec);
    }
};

// A head as the lists store it, told apart by i. It mixes texts, an empty text and a boolean, so
// encoding and decoding meet more than one type of value.
fm::Record kopf(int i) {
    return fm::Record{{"ViewID", fm::Value{"Tipp_" + std::to_string(i)}},
                      {"ViewTitel", fm::Value{"Gesichtsmaske mit Honig und Öl " + std::to_string(i)}},
                      {"ViewSubtitel", fm::Value{"Für trockene Haut"}},
                      {"ViewGruppeID", fm::Value{"Favoriten"}},
                      {"NachBewertung", fm::Value{""}},
                      {"Favoriten", fm::Value{"x"}},
                      {"cbStatus", fm::Value{true}}};
}

// A store as the app fills it: row values, positions, two lists of records.
void fuelle(fm::persistenzManager& store) {
    // The keys join id and row number: i = 7 gives "Tipp_7010" and i = 1 gives "Tipp_1010", which
    // the benchmarks below change and read.
    for (int i = 0; i < 200; ++i) store.setProperty("Tipp_" + std::to_string(i) + "010", "0");
    // Numbers rather than texts, from 0 to 612.5.
    for (int i = 0; i < 50; ++i) store.setProperty("Tipp_" + std::to_string(i) + "_Position", i * 12.5);
    fm::RecordList favoriten;
    for (int i = 0; i < 30; ++i) favoriten.push_back(kopf(i));
    store.setProperty("Favoritende", favoriten);
    store.setProperty("Merklistede", favoriten);
    // Saved here, so that the first timed save holds only the benchmark's own change.
    store.save();
}

void BM_EinSchluesselAendernUndSpeichern(benchmark::State& state) {
    Ordner ordner;
    fm::persistenzManager store(ordner.pfad);
    fuelle(store);
    int n = 0;
    for (auto _ : state) {
        // Alternates "1", "0", "1" and so on. The filled store holds "0", so from the first pass
        // on the value always differs from the stored one.
        store.setProperty("Tipp_7010", std::to_string(++n % 2));
        benchmark::DoNotOptimize(store.save());
    }
}
BENCHMARK(BM_EinSchluesselAendernUndSpeichern)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_ListeAendernUndSpeichern(benchmark::State& state) {
    Ordner ordner;
    fm::persistenzManager store(ordner.pfad);
    fuelle(store);
    // A copy to work on; the key is sure to exist after fuelle().
    fm::RecordList liste = *store.getRecordList("Favoritende");
    int n = 0;
    for (auto _ : state) {
        // Only the title of the last of 30 records changes, but the list is one value under one
        // key and is set as a whole.
        fm::setzeFeld(liste.back(), "ViewTitel", std::to_string(++n));
        store.setProperty("Favoritende", liste);
        benchmark::DoNotOptimize(store.save());
    }
}
BENCHMARK(BM_ListeAendernUndSpeichern)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The cost of a save when nothing was set since the last one, as a base for the two benchmarks
// above.
void BM_SpeichernOhneAenderung(benchmark::State& state) {
    Ordner ordner;
    fm::persistenzManager store(ordner.pfad);
    fuelle(store);
    for (auto _ : state) benchmark::DoNotOptimize(store.save());
}
BENCHMARK(BM_SpeichernOhneAenderung);

void BM_GefuelltenStoreOeffnen(benchmark::State& state) {
    Ordner ordner;
    {
        // The block closes the filled store, so that each pass opens it from its file with no
        // other store on it.
        fm::persistenzManager store(ordner.pfad);
        fuelle(store);
    }
    for (auto _ : state) {
        // The store also closes at the end of each pass, so the time covers opening, one read and
        // closing.
        fm::persistenzManager store(ordner.pfad);
        benchmark::DoNotOptimize(store.getText("Tipp_1010"));
    }
}
BENCHMARK(BM_GefuelltenStoreOeffnen)->Unit(benchmark::kMicrosecond);

// A store at the size the app can reach: long lists of favourites and
// shopping items, many notes, one very long note.
void fuelleVoll(fm::persistenzManager& store) {
    // Starts from the normal filling, then replaces the favourites' 30 records by 3000;
    // "Merklistede" keeps its 30. The notes add 40 x 8000 + 350000 = 670000 characters.
    fuelle(store);
    fm::RecordList liste;
    for (int i = 0; i < 3000; ++i) liste.push_back(kopf(i));
    store.setProperty("Favoritende", liste);
    store.setProperty("Einkaufslistede", liste);
    for (int i = 0; i < 40; ++i) store.setProperty("Notiz_" + std::to_string(i), std::string(8000, 'n'));
    store.setProperty("Notiz_lang", std::string(350000, 'l'));
    store.save();
}

void BM_VollenStoreOeffnen(benchmark::State& state) {
    Ordner ordner;
    {
        fm::persistenzManager store(ordner.pfad);
        fuelleVoll(store);
    }
    // Measured after the filling store has closed; the size goes into the report beside the time.
    state.counters["KiB"] = static_cast<double>(fs::file_size(ordner.pfad / fm::persistenzManager::fileName)) / 1024;
    for (auto _ : state) {
        fm::persistenzManager store(ordner.pfad);
        benchmark::DoNotOptimize(store.getText("Tipp_1010"));
    }
}
BENCHMARK(BM_VollenStoreOeffnen)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The check at open alone, on the filled (0) and the full (1) store:
// quick_check, as before, against integrity_check, which the open runs.
void BM_PruefungBeimOeffnen(benchmark::State& state, const char* pruefung) {
    Ordner ordner;
    {
        fm::persistenzManager store(ordner.pfad);
        if (state.range(0) == 0)
            fuelle(store);
        else
            fuelleVoll(store);
    }
    sqlite3* db = nullptr;
    sqlite3_open_v2((ordner.pfad / fm::persistenzManager::fileName).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // This connection stays open during the loop. In WAL mode SQLite checkpoints and removes the
    // log when the last connection closes; with this one open, closing `frisch` does not add that
    // work to each pass.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    for (auto _ : state) {
        // A fresh connection each time, as at an open: nothing cached.
        sqlite3* frisch = nullptr;
        sqlite3_open_v2((ordner.pfad / fm::persistenzManager::fileName).c_str(), &frisch, SQLITE_OPEN_READWRITE,
                        nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(frisch, pruefung, -1, &st, nullptr);
        // One step is enough: on an intact file the single row "ok" comes only after the whole
        // check has run.
        benchmark::DoNotOptimize(sqlite3_step(st));
        // Before the close, as sqlite3_close refuses a connection that still has an open
        // statement.
        sqlite3_finalize(st);
        sqlite3_close(frisch);
    }
    sqlite3_close(db);
}
// Both checks run on both fillings, four benchmarks in all. integrity_check also compares the
// indexes with their tables, which quick_check leaves out; its argument 1 stops it at the first
// error.
BENCHMARK_CAPTURE(BM_PruefungBeimOeffnen, quick_check, "PRAGMA quick_check")
    ->Arg(0)->Arg(1)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PruefungBeimOeffnen, integrity_check, "PRAGMA integrity_check(1)")
    ->Arg(0)->Arg(1)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_ListeLesen(benchmark::State& state) {
    Ordner ordner;
    fm::persistenzManager store(ordner.pfad);
    fuelle(store);
    for (auto _ : state) benchmark::DoNotOptimize(store.getRecordList("Favoritende"));
}
BENCHMARK(BM_ListeLesen);

void BM_ListeKodieren(benchmark::State& state) {
    fm::RecordList liste;
    for (int i = 0; i < 30; ++i) liste.push_back(kopf(i));
    // Built before the loop, so that only the encoding is timed, with no store involved.
    const fm::Value wert{liste};
    for (auto _ : state) benchmark::DoNotOptimize(fm::store::kodiere(wert));
}
BENCHMARK(BM_ListeKodieren);

void BM_ListeDekodieren(benchmark::State& state) {
    fm::RecordList liste;
    for (int i = 0; i < 30; ++i) liste.push_back(kopf(i));
    // Encoded once as input for the loop; its length is reported so that the time can be related
    // to the amount of text.
    const std::string text = fm::store::kodiere(fm::Value{liste}).value();
    state.counters["bytes"] = static_cast<double>(text.size());
    for (auto _ : state) benchmark::DoNotOptimize(fm::store::dekodiere(text));
}
BENCHMARK(BM_ListeDekodieren);

}  // namespace

BENCHMARK_MAIN();
