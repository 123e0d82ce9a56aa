// Lookups and stored-text writes of the content handlers.
//
// Each benchmark runs twice: on the generated catalogue ("Katalog", skipped
// while its tables lack the tip "Erdbeer-Zahnreinigung") and on synthetic
// tables of the real catalogue's size ("Synthetisch": 86 groups, 418 heads,
// about 2,100 rows, a tip "Erdbeer-Zahnreinigung", large groups "AlleVendrel"
// and "Reinigung"). The store is a real one in a temporary folder.
//
// Before the benchmarks run, every lookup of the generated catalogue is timed
// once per id (every group, every head, every view; a median of repeated
// calls), the slowest of each kind is printed, and those slowest cases are
// registered as benchmarks of their own ("Katalog/Groesste/...").

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Content/BewertungsHandler.h"
#include "Content/KatalogQuelle.h"
#include "Content/ToolKit.h"
#include "Content/ViewHandler.h"
#include "platform/store/PersistenzManager.h"

namespace {

using Eintrag = fm::catalogue::RohEintrag;
using fm::catalogue::Feld;
using Tabelle = fm::catalogue::RohTabelle;

// The view id that the fixed benchmarks look up. The synthetic tables use it as the id of tip 0,
// so the same lookups work on both sources.
constexpr const char* tipp = "Erdbeer-Zahnreinigung";

// Tables built once at start-up; their texts live in `texte`.
struct Synthetisch {
    // The fields and entries below point into these strings. A deque leaves its elements where
    // they are when it grows at the end; a vector would move them and break the views, above all
    // for short strings kept inside the string object.
    std::deque<std::string> texte;
    // One list per table, by index: 0 groups, 1 heads, 2 rows.
    std::vector<std::vector<Feld>> felder[3];
    // Pointer and length of each row in `felder`, in the form the catalogue source hands out;
    // filled by fertig().
    std::vector<Eintrag> eintraege[3];

    // Takes ownership of the text and returns a view of the stored copy, valid as long as this
    // object lives.
    std::string_view text(std::string s) { return texte.emplace_back(std::move(s)); }
    // Adds one row to table t. Names and values are both copied into `texte`, so callers may pass
    // temporaries such as id strings built in a loop.
    void neu(int t, std::initializer_list<std::pair<std::string, std::string>> f) {
        std::vector<Feld> r;
        for (const auto& [n, w] : f) r.push_back({text(n), text(w)});
        felder[t].push_back(std::move(r));
    }
    // Call once, after the last neu(): a row added later would have no entry, and a second call
    // would list each row twice.
    void fertig() {
        for (int t = 0; t < 3; ++t)
            for (const auto& r : felder[t]) eintraege[t].push_back({r.data(), static_cast<std::uint32_t>(r.size())});
    }
};

// Builds the tables on the first call and returns the same object from then on. It is not deleted,
// so the pointers in the entries hold until the process ends.
Synthetisch& synthetisch() {
    static Synthetisch* s = [] {
        auto* s = new Synthetisch;
        const char* kategorien[] = {"Gesicht", "Koerper", "Haare", "HaendeFuesse", "MundZaehne"};
        s->neu(0, {{"ViewGruppeID", "Kategorien"}, {"ViewGruppeTitel", "Anwendungsbereiche"}, {"SuperGruppe", ""},
                   {"MitSubGruppen", "x"}});
        s->neu(0, {{"ViewGruppeID", "Favoriten"}, {"ViewGruppeTitel", "Favoriten"}, {"Dynamisch", "x"}});
        s->neu(0, {{"ViewGruppeID", "AllgemeineTexte"}, {"ViewGruppeTitel", "Allgemein"}});
        s->neu(0, {{"ViewGruppeID", "AlleVendrel"}, {"ViewGruppeTitel", "Alle Tipps"}, {"Suchfeld", "x"}});
        // The five categories are subgroups of "Kategorien"; each id doubles as the title.
        for (const char* k : kategorien)
            s->neu(0, {{"ViewGruppeID", k}, {"ViewGruppeTitel", k}, {"Subtitel", ""}, {"SuperGruppe", "Kategorien"}});
        s->neu(0, {{"ViewGruppeID", "AlleBeschwerden"}, {"ViewGruppeTitel", "Beschwerden"}, {"MitSubGruppen", "x"}});
        // Subgroup 0 is "Reinigung", the others "Beschwerde1" to "Beschwerde74". The heads below
        // compute their complaint as 1 + x % 74, which stays within just these ids.
        for (int b = 0; b < 75; ++b) {
            const std::string id = b == 0 ? "Reinigung" : "Beschwerde" + std::to_string(b);
            s->neu(0, {{"ViewGruppeID", id}, {"ViewGruppeTitel", id}, {"Subtitel", ""}, {"SuperGruppe", "AlleBeschwerden"}});
        }
        s->neu(0, {{"ViewGruppeID", "Dummy ohne Komma"}, {"ViewGruppeTitel", ""}});

        const char* allgemein[] = {"Impressum", "Startseite", "Merkliste", "weitereRaveltoApps", "Datenschutz",
                                   "Bildverzeichnis", "Disclaimer", "BewertungsView", "BewertungsDank"};
        for (const char* a : allgemein)
            s->neu(1, {{"ViewTitel", a}, {"ViewID", a}, {"ViewGruppeID", "AllgemeineTexte"}});
        const char* woerter[] = {"Äpfel", "Zitronen", "Öl", "Honig", "Gurken", "Quark", "Salz", "Rosen", "Tee", "Milch"};
        int zeilen = 0;
        // A tip gets one head per group it belongs to. Tip 9, for example, gets four:
        // "AlleVendrel", "Beschwerde10" (1 + 9 % 74), "Beschwerde64" (1 + 63 % 74, as 9 is
        // divisible by 3) and "MundZaehne" (9 % 5 = 4).
        for (int t = 0; t < 101; ++t) {
            const std::string id = t == 0 ? tipp : "Tipp" + std::to_string(t);
            const std::string titel = t == 0 ? "Erdbeer-Zahnreinigung"
                                             : std::string(woerter[t % 10]) + "-Kur " + std::to_string(t);
            // The last five tips, 96 to 100, carry the NachBewertung mark.
            const std::string belohnung = t >= 96 ? "x" : "";
            // Adds a head of the current tip for one group; the heads of a tip differ in
            // ViewGruppeID alone.
            auto kopf = [&](const std::string& gruppe) {
                s->neu(1, {{"ViewTitel", titel}, {"ViewID", id}, {"ViewSubtitel", ""}, {"NachBewertung", belohnung},
                           {"ViewGruppeID", gruppe}, {"Notizen", "x"}, {"KeinText", ""}, {"ZurueckButton", "x"},
                           {"Impressum", ""}, {"Favoriten", "x"}, {"NoAds", "x"}});
            };
            kopf("AlleVendrel");
            // "Reinigung" holds every fourth tip; the others one or two complaints.
            kopf(t % 4 == 0 ? "Reinigung" : "Beschwerde" + std::to_string(1 + t % 74));
            // The factor 7 spreads the second complaint away from the first. For tips 0 to 100 the
            // two never coincide: they could only at multiples of 37, and of those just tip 0 is
            // divisible by 3, whose first group is "Reinigung".
            if (t % 3 == 0) kopf("Beschwerde" + std::to_string(1 + (t * 7) % 74));
            kopf(kategorien[t % 5]);  // the category head last
        }
        s->neu(1, {{"ViewTitel", "Dummy am Ende Ohne Komma"}, {"ViewID", "Dummy"}, {"ViewGruppeID", "DUMMY"}});

        // Eight rows, "010" to "080", for each general view but "Merkliste", which has a head and
        // no rows.
        for (const char* a : allgemein)
            for (int z = 1; z <= 8 && std::string(a) != "Merkliste"; ++z, ++zeilen)
                s->neu(2, {{"ViewID", a}, {"Zeile", std::string("0").append(std::to_string(z)).append("0")}, {"Inhalt", "Text"},
                           {"Typ_Text", "x"}});
        for (int t = 0; t < 101; ++t) {
            const std::string id = t == 0 ? tipp : "Tipp" + std::to_string(t);
            // Must produce the same ids as the loop over the heads, or the rows would belong to no
            // view.
            for (int z = 1; z <= 20; ++z, ++zeilen) {
                char nummer[8];
                // Padded to three digits, the numbers sort as text just as they do by value: "020"
                // comes before "100", where a plain "20" would come after it.
                std::snprintf(nummer, sizeof nummer, "%03d", z * 10);
                // Rows 5 to 10 ("050" to "100") are the six ingredients, which carry a check box
                // and a function besides their text; row 3 is the warning line.
                const bool zutat = z >= 5 && z <= 10;
                if (zutat)
                    s->neu(2, {{"ViewID", id}, {"Zeile", nummer}, {"Inhalt", "Zutat " + std::to_string(z)},
                               {"Typ_Text", "x"}, {"Typ_CB", "x"}, {"Typ_Funktion", "aufMerkliste"}});
                else
                    s->neu(2, {{"ViewID", id}, {"Zeile", nummer},
                               {"Inhalt", z == 3 ? "Vorsicht:" : "Ein Absatz Text über die Anwendung."},
                               {"Typ_Text", "x"}});
            }
        }
        s->neu(2, {{"ViewID", "DUMMY Ohne Komma am ENDE"}, {"Zeile", "17"}, {"Inhalt", ""}});
        s->fertig();
        return s;
    }();
    return *s;
}

// Only "de" has content; another language gets an empty table. The result points into the static
// tables and owns nothing.
Tabelle tabelle(int t, std::string_view sprache) {
    if (sprache != "de") return {};
    const auto& e = synthetisch().eintraege[t];
    return {e.data(), e.size()};
}
Tabelle gruppen(std::string_view s) { return tabelle(0, s); }
Tabelle koepfe(std::string_view s) { return tabelle(1, s); }
Tabelle zeilen(std::string_view s) { return tabelle(2, s); }
// The three functions in the order groups, heads, rows, the same as the table indices.
const fm::KatalogQuelle synthetischeQuelle{&gruppen, &koepfe, &zeilen};

// Surroundings of one run: the installed catalogue source, a temporary folder and a store in it.
// The source is set for the whole process, so two of these must not overlap; the destructor of the
// first would take the source away from the second.
struct Umgebung {
    std::filesystem::path ordner;
    std::unique_ptr<fm::persistenzManager> store;
    // True once the catalogue in force is known to hold the tip; stays false when the constructor
    // gives up early.
    bool bereit = false;

    // A null source stands for the generated catalogue. The source is installed first because the
    // lookups further down already read from it.
    explicit Umgebung(const fm::KatalogQuelle* quelle) {
        fm::KatalogQuelle::installiere(quelle);
        std::string vorlage = (std::filesystem::temp_directory_path() / "fm-bench-XXXXXX").string();
        // mkdtemp replaces the X characters in the string itself. When it fails, `store` stays
        // null, which callers have to check before they use it.
        if (!mkdtemp(vorlage.data())) return;
        ordner = vorlage;
        store = std::make_unique<fm::persistenzManager>(ordner);
        // Twenty stored favourites from the list of all tips, the tip not among them.
        const fm::RecordList alle = fm::ViewHandler::gibViewKoepfeAusGruppe(
            fm::ViewHandler::gibViewGruppenDetails("AlleVendrel", *store), "keineSortiereung", *store);
        // The tip is left out so that the favourites check on it measures a view that is not in
        // the group. The id is compared before n is raised, so the tip does not use up one of the
        // twenty places.
        int n = 0;
        for (const fm::Record& k : alle)
            if (fm::feld(k, "ViewID") != tipp && n++ < 20)
                fm::ViewHandler::speicherViewZurGruppe(fm::ViewHandler::gibKopf(fm::feld(k, "ViewID"), *store),
                                                       "Favoriten", *store);
        bereit = !fm::ViewHandler::gibKopf(tipp, *store).empty();
    }
    // The store goes first, while its folder still exists, and the folder after it. The error_code
    // overload keeps a failed removal from throwing out of the destructor. Without a folder there
    // is nothing to remove, but the source is reset in either case.
    ~Umgebung() {
        store.reset();
        std::error_code ec;
        if (!ordner.empty()) std::filesystem::remove_all(ordner, ec);
        fm::KatalogQuelle::installiere(nullptr);
    }
};

using Lauf = void (*)(benchmark::State&, fm::persistenzManager&);

// Common frame of the registered benchmarks. The library may call it several times per benchmark
// to find an iteration count; each call builds its own folder, store and favourites, outside the
// timed loop in `lauf`.
void mitQuelle(benchmark::State& state, const char* name, const fm::KatalogQuelle* quelle, Lauf lauf,
               bool brauchtTipp) {
    (void)name;
    Umgebung u(quelle);
    // The return matters: SkipWithError only marks the run, and the code below would dereference
    // the null store.
    if (!u.store) {
        state.SkipWithError("no temporary folder for the store");
        return;
    }
    // Cases that don't look up the tip, such as saving a text, pass false and run on a catalogue
    // without it.
    if (brauchtTipp && !u.bereit) {
        state.SkipWithError("catalogue has no tip \"Erdbeer-Zahnreinigung\" yet");
        return;
    }
    lauf(state, *u.store);
}

// The head is fetched once before the loop, so the time covers the query for its rows and not the
// search for the head.
void inhalteVonTipp(benchmark::State& state, fm::persistenzManager& store) {
    const fm::Record kopf = fm::ViewHandler::gibKopf(tipp, store);
    std::size_t n = 0;
    for (auto _ : state) {
        fm::RecordList zeilen = fm::ViewHandler::gibInhalteVonView(kopf, "Zeile", store);
        n = zeilen.size();
        benchmark::DoNotOptimize(zeilen);
    }
    state.counters["Zeilen"] = static_cast<double>(n);
}

// The group record is looked up before the loop; timed are the selection of its heads and their
// sorting by title. The counter shows the size of the last result, which helps to compare the two
// sources.
void koepfeAusGruppe(benchmark::State& state, fm::persistenzManager& store, const char* gruppeID) {
    const fm::Record gruppe = fm::ViewHandler::gibViewGruppenDetails(gruppeID, store);
    std::size_t n = 0;
    for (auto _ : state) {
        fm::RecordList koepfe = fm::ViewHandler::gibViewKoepfeAusGruppe(gruppe, "ViewTitel", store);
        n = koepfe.size();
        benchmark::DoNotOptimize(koepfe);
    }
    state.counters["Eintraege"] = static_cast<double>(n);
}

void alleVendrel(benchmark::State& state, fm::persistenzManager& store) { koepfeAusGruppe(state, store, "AlleVendrel"); }
void reinigung(benchmark::State& state, fm::persistenzManager& store) { koepfeAusGruppe(state, store, "Reinigung"); }

void inFavoriten(benchmark::State& state, fm::persistenzManager& store) {
    const fm::Record kopf = fm::ViewHandler::gibKopf(tipp, store);
    for (auto _ : state) benchmark::DoNotOptimize(fm::ViewHandler::pruefeIstViewInGruppe(kopf, "Favoriten", store));
}

void kopf(benchmark::State& state, fm::persistenzManager& store) {
    for (auto _ : state) benchmark::DoNotOptimize(fm::ViewHandler::gibKopf(tipp, store));
}

// The counter makes each text differ from the one before, "1", "2" and so on, so each call has a
// real change to store.
void textSpeichern(benchmark::State& state, fm::persistenzManager& store) {
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(fm::ToolKit::speicherText("startNummer", std::to_string(++i), store));
}

struct Fall {
    const char* name;
    Lauf lauf;
};

// Registers each case on both sources, ten benchmarks from five cases, and the save once on the
// synthetic tables. The arguments are copied at registration, so the local array may be gone by
// the time the benchmarks run.
void registriere() {
    const Fall faelle[] = {
        {"gibInhalteVonView/Tipp", &inhalteVonTipp},
        {"gibViewKoepfeAusGruppe/AlleVendrel/ViewTitel", &alleVendrel},
        {"gibViewKoepfeAusGruppe/Reinigung/ViewTitel", &reinigung},
        {"pruefeIstViewInGruppe/Favoriten", &inFavoriten},
        {"gibKopf/Tipp", &kopf},
    };
    for (const Fall& f : faelle) {
        benchmark::RegisterBenchmark((std::string(f.name) + "/Katalog").c_str(), mitQuelle, "Katalog", nullptr, f.lauf,
                                     true)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string(f.name) + "/Synthetisch").c_str(), mitQuelle, "Synthetisch",
                                     &synthetischeQuelle, f.lauf, true)
            ->Unit(benchmark::kMicrosecond);
    }
    // The save writes the keys changed since the last save; the store holds
    // the twenty favourites besides.
    benchmark::RegisterBenchmark("speicherText/mitSpeichern", mitQuelle, "Synthetisch", &synthetischeQuelle,
                                 &textSpeichern, false)
        ->Unit(benchmark::kMicrosecond);
}

// ---------------------------------------------------------------- every lookup of the catalogue

// One lookup of one id: what it does, given the store.
struct Abfrage {
    std::string art;  // the operation
    std::string id;   // the group or view id
    std::function<std::size_t(fm::persistenzManager&)> lauf;  // the number of records it returned
};

// Every lookup of the catalogue in force: each group, each head, each view.
std::vector<Abfrage> alleAbfragen(fm::persistenzManager& store) {
    using fm::ViewHandler;
    // Four queries per group and three per view: 86 groups and 100 views would give 344 + 300 =
    // 644. The queries capture ids and records by value, since they outlive this function, and
    // take the store as an argument, since they later run on another one.
    std::vector<Abfrage> a;
    // A view has a head for each of its groups and many rows, so its id turns up repeatedly; the
    // sets keep it once.
    std::set<std::string> gruppen, views;
    for (const fm::Record& g : ViewHandler::gibAlleViewGruppen(ViewHandler::keineSortiereung, store))
        gruppen.insert(fm::feld(g, "ViewGruppeID"));
    for (const fm::Record& k : ViewHandler::gibAlleInitalenViewKoepfe(store)) views.insert(fm::feld(k, "ViewID"));
    // Ids are also taken from the rows, so that a view with rows but no head is timed as well.
    for (const fm::Record& z : ViewHandler::gibAlle_Initalen_View_Inhalte(store)) views.insert(fm::feld(z, "ViewID"));
    const fm::Record tippKopf = ViewHandler::gibKopf(tipp, store);
    for (const std::string& g : gruppen) {
        // Fetched here and captured, so that the queries for its heads don't include the search
        // for the group.
        const fm::Record gruppe = ViewHandler::gibViewGruppenDetails(g, store);
        a.push_back({"gibViewGruppenDetails", g, [g](fm::persistenzManager& s) {
                         return ViewHandler::gibViewGruppenDetails(g, s).size();
                     }});
        a.push_back({"gibViewKoepfeAusGruppe/ViewTitel", g, [gruppe](fm::persistenzManager& s) {
                         return ViewHandler::gibViewKoepfeAusGruppe(gruppe, "ViewTitel", s).size();
                     }});
        a.push_back({"gibViewKoepfeAusGruppe/keineSortiereung", g, [gruppe](fm::persistenzManager& s) {
                         return ViewHandler::gibViewKoepfeAusGruppe(gruppe, ViewHandler::keineSortiereung, s).size();
                     }});
        a.push_back({"pruefeIstViewInGruppe/Tipp", g, [g, tippKopf](fm::persistenzManager& s) {
                         // Yields 1 or 0 here, not a number of records.
                         return std::size_t(ViewHandler::pruefeIstViewInGruppe(tippKopf, g, s));
                     }});
    }
    for (const std::string& v : views) {
        const fm::Record kopf = ViewHandler::gibKopf(v, store);
        a.push_back({"gibKopf", v, [v](fm::persistenzManager& s) { return ViewHandler::gibKopf(v, s).size(); }});
        a.push_back({"gibInhalteVonView/Zeile", v, [kopf](fm::persistenzManager& s) {
                         return ViewHandler::gibInhalteVonView(kopf, "Zeile", s).size();
                     }});
        a.push_back({"pruefeIstViewInGruppe/Favoriten", v, [kopf](fm::persistenzManager& s) {
                         return std::size_t(ViewHandler::pruefeIstViewInGruppe(kopf, "Favoriten", s));
                     }});
    }
    return a;
}

// Median microseconds of one call, from batches of calls.
double mediane(const Abfrage& a, fm::persistenzManager& store) {
    using Uhr = std::chrono::steady_clock;
    // The first call may still fill caches; it is left out of the estimate that sets the batch
    // size.
    a.lauf(store);  // warm
    const auto t0 = Uhr::now();
    a.lauf(store);
    const double einmal = std::chrono::duration<double, std::micro>(Uhr::now() - t0).count();
    // Aims at about 200 us per batch, so that the clock's resolution matters little: a call of 4
    // us gives 50 calls, one of 500 us still gives 1. The lower bound of 0.05 us avoids a division
    // by zero when the clock did not advance, and 2000 caps very fast calls.
    const int proStapel = std::clamp(static_cast<int>(200.0 / std::max(einmal, 0.05)), 1, 2000);
    std::vector<double> zeiten;
    for (int r = 0; r < 9; ++r) {
        const auto s = Uhr::now();
        for (int i = 0; i < proStapel; ++i) benchmark::DoNotOptimize(a.lauf(store));
        zeiten.push_back(std::chrono::duration<double, std::micro>(Uhr::now() - s).count() / proStapel);
    }
    // Index 4 is the middle of the nine batch times, so up to four disturbed batches cannot drag
    // the result along. Both numbers must change together with the number of batches.
    std::nth_element(zeiten.begin(), zeiten.begin() + 4, zeiten.end());
    return zeiten[4];
}

// The slowest query found so far of one kind, with its median time and the number it returned.
struct Groesste {
    std::string art, id;
    double us = 0;
    std::size_t eintraege = 0;
};

// Runs one of the slowest queries again as a benchmark, in new surroundings. The query is only
// borrowed and must live until the benchmarks have run.
void groessteLaufen(benchmark::State& state, const Abfrage* a, bool bewertet) {
    Umgebung u(nullptr);
    if (!u.store || !u.bereit) {
        state.SkipWithError("catalogue has no tip \"Erdbeer-Zahnreinigung\" yet");
        return;
    }
    // Has to come before the loop, so that the query sees the same rated state in which it was
    // found to be slowest.
    if (bewertet) fm::BewertungsHandler::merkeAlsBewertet(*u.store, "Android");
    std::size_t n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(n = a->lauf(*u.store));
    state.counters["Eintraege"] = static_cast<double>(n);
}

// Times every lookup of the generated catalogue (not rated, then rated),
// prints the slowest of each kind and registers them as benchmarks.
void alleLookupsMessen() {
    // Owns the queries handed to the benchmarks, which run after this function has returned. The
    // unique_ptr keeps each address fixed while the vector grows.
    static std::vector<std::unique_ptr<Abfrage>> registriert;
    // Each round has its own store, so the rating set in the second does not reach the first. If
    // the tip is missing, the function ends at once and registers nothing.
    for (bool bewertet : {false, true}) {
        Umgebung u(nullptr);
        if (!u.store || !u.bereit) {
            std::printf("catalogue lookups: skipped (no tip \"%s\" in the catalogue)\n", tipp);
            return;
        }
        if (bewertet) fm::BewertungsHandler::merkeAlsBewertet(*u.store, "Android");
        std::vector<Abfrage> abfragen = alleAbfragen(*u.store);
        std::vector<Groesste> groesste;
        std::vector<std::string> arten;
        double summe = 0;
        for (const Abfrage& a : abfragen) {
            const double us = mediane(a, *u.store);
            summe += us;
            // One entry per kind: the first query of a kind opens it, and a later one replaces it
            // only when strictly slower, so the earlier id stays on a tie.
            auto it = std::find_if(groesste.begin(), groesste.end(), [&](const Groesste& g) { return g.art == a.art; });
            if (it == groesste.end()) {
                // The extra call fetches the number for the printout and lies outside the
                // measurement.
                groesste.push_back({a.art, a.id, us, a.lauf(*u.store)});
                arten.push_back(a.art);
            } else if (us > it->us) {
                *it = {a.art, a.id, us, a.lauf(*u.store)};
            }
        }
        std::printf("catalogue lookups%s: %zu timed, mean %.2f us; slowest of each kind (median of a call):\n",
                    bewertet ? " (app rated)" : "", abfragen.size(), summe / static_cast<double>(abfragen.size()));
        for (const Groesste& g : groesste)
            std::printf("  %-40s %-28s %8.2f us  (%zu)\n", g.art.c_str(), ("\"" + g.id + "\"").c_str(), g.us,
                        g.eintraege);
        for (const Groesste& g : groesste) {
            // Kind and id together occur once in the list, and each entry came from it, so the
            // search always finds its query. It is copied because the list ends with this round.
            auto it = std::find_if(abfragen.begin(), abfragen.end(),
                                   [&](const Abfrage& a) { return a.art == g.art && a.id == g.id; });
            registriert.push_back(std::make_unique<Abfrage>(*it));
            benchmark::RegisterBenchmark(("Katalog/Groesste" + std::string(bewertet ? "Bewertet/" : "/") + g.art + "/" +
                                          g.id)
                                             .c_str(),
                                         groessteLaufen, registriert.back().get(), bewertet)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    // Puts the summary out before the benchmarks begin their own report.
    std::fflush(stdout);
}

}  // namespace

// Order matters: Initialize takes the library's options out of argv, unknown ones end the program
// before the long measurement, and both registering functions must run before
// RunSpecifiedBenchmarks. A benchmark filter doesn't shorten the measurement, which happens before
// the filter is applied.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    alleLookupsMessen();
    registriere();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
