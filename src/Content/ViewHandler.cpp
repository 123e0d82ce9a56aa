#include "Content/ViewHandler.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>

#include "Content/BewertungsHandler.h"
#include "Content/KatalogQuelle.h"
#include "Content/MetadatenHandler.h"
#include "platform/collation/Collation.h"

namespace fm {
namespace {

using catalogue::Eintrag;
using catalogue::Tabelle;

// The text of a field, or nothing when the record lacks it (or holds no text
// there). A missing id matches nothing, not even "".
std::optional<std::string_view> textVon(const Record& r, std::string_view name) {
    auto it = r.find(name);
    if (it == r.end()) return std::nullopt;
    const std::string* t = it->second.text();
    if (!t) return std::nullopt;
    return std::string_view(*t);
}

bool hat(const Eintrag& e, std::string_view name, std::string_view wert) {
    const std::optional<std::string_view> w = e.finde(name);
    return w && *w == wert;
}

bool hatId(const Record& r, std::string_view name, std::optional<std::string_view> wert) {
    if (!wert) return false;
    std::optional<std::string_view> eigener = textVon(r, name);
    return eigener && *eigener == *wert;
}

Tabelle gruppenTabelle(const persistenzManager& store) {
    return KatalogQuelle::tabelle(KatalogQuelle::Art::gruppen, MetadatenHandler::gibEingestellteSprachID(store));
}
Tabelle koepfeTabelle(const persistenzManager& store) {
    return KatalogQuelle::tabelle(KatalogQuelle::Art::koepfe, MetadatenHandler::gibEingestellteSprachID(store));
}
Tabelle zeilenTabelle(const persistenzManager& store) {
    return KatalogQuelle::tabelle(KatalogQuelle::Art::zeilen, MetadatenHandler::gibEingestellteSprachID(store));
}

// Field names compared by their bytes, as std::string_view compares them;
// names that differ in their first byte (most) are settled inline.
int vergleicheNamen(std::string_view a, std::string_view b) {
    if (!a.empty() && !b.empty() && a.front() != b.front())
        return static_cast<unsigned char>(a.front()) < static_cast<unsigned char>(b.front()) ? -1 : 1;
    return a.compare(b);
}

// A new record with every field of the entry, as `Eintrag::baue` makes it
// (the first of two equal names wins), inserted in the name order stored with
// the entry so the record never searches. `zusatz` (sorted by name, each name
// once) is set on top, as `setzeFeld` would, in the same pass.
Record baue(const Eintrag& e, std::span<const catalogue::Feld> zusatz = {}) {
    const std::span<const std::uint16_t> ordnung = e.namensordnung();
    Record r;
    r.reserve(ordnung.size() + zusatz.size());
    std::size_t z = 0;
    for (const std::uint16_t i : ordnung) {
        const catalogue::Feld f = e[i];
        // Name and value are made in place in the record, appended in name order.
        int c = 1;
        for (; z < zusatz.size() && (c = vergleicheNamen(zusatz[z].name, f.name)) < 0; ++z)
            r.anhaengenSortiert(zusatz[z].name, zusatz[z].wert);
        if (z < zusatz.size() && c == 0) {
            r.anhaengenSortiert(f.name, zusatz[z++].wert);
            continue;
        }
        r.anhaengenSortiert(f.name, f.wert);
    }
    for (; z < zusatz.size(); ++z) r.anhaengenSortiert(zusatz[z].name, zusatz[z].wert);
    return r;
}

RecordList baueAlle(const Tabelle& t) {
    RecordList liste;
    liste.reserve(t.size());
    for (const Eintrag& e : t) liste.push_back(baue(e));
    return liste;
}

using catalogue::Schluesselfeld;

// The last entry whose field equals the id, in table order.
const Eintrag* letzterTreffer(const Tabelle& t, Schluesselfeld feld, std::string_view id) {
    const std::span<const std::uint32_t> treffer = t.treffer(feld, id);
    return treffer.empty() ? nullptr : &t[treffer.back()];
}

std::string speicherSchluessel(std::string_view id, const persistenzManager& store) {
    std::string key(id);
    key += MetadatenHandler::gibEingestellteSprachID(store);
    return key;
}

RecordList leseListe(std::string_view id, const persistenzManager& store) {
    std::optional<RecordList> liste = store.getRecordList(speicherSchluessel(id, store));
    return liste ? std::move(*liste) : RecordList{};
}

bool schreibeListe(const RecordList& liste, std::string_view id, persistenzManager& store) {
    store.setProperty(speicherSchluessel(id, store), Value(liste));
    return store.save();
}

// Appends records to the stored list under the id, without any test, and saves.
bool haengeAn(const RecordList& neue, std::string_view id, persistenzManager& store) {
    RecordList liste = leseListe(id, store);
    liste.insert(liste.end(), neue.begin(), neue.end());
    return schreibeListe(liste, id, store);
}

// A sub-group listed like a head: its record plus `ViewID`, `ViewTitel` and
// `ViewSubtitel` taken from its id, title and subtitle.
Record unterGruppenEintrag(const Eintrag& g) {
    // In name order: ViewID, ViewSubtitel, ViewTitel.
    catalogue::Feld zusatz[3];
    std::size_t n = 0;
    if (const auto w = g.finde("ViewGruppeID")) zusatz[n++] = {"ViewID", *w};
    if (const auto w = g.finde("Subtitel")) zusatz[n++] = {"ViewSubtitel", *w};
    if (const auto w = g.finde("ViewGruppeTitel")) zusatz[n++] = {"ViewTitel", *w};
    return baue(g, {zusatz, n});
}

// The "ViewTitel" a head's record gets, and a sub-group entry's.
std::string_view kopfTitel(const Eintrag& e) { return e.wert("ViewTitel"); }
std::string_view unterGruppenTitel(const Eintrag& g) {
    const std::optional<std::string_view> w = g.finde("ViewGruppeTitel");
    return w ? *w : g.wert("ViewTitel");
}

// True when `vorschlag` is strictly ascending by (title, position), so the
// order a stable sort by title gives: every neighbouring pair is compared.
// The collation never changes, nor do the tables while one source is
// installed, so each proposal is checked once per source.
bool vorschlagStimmt(std::span<const std::uint32_t> vorschlag, const Tabelle& t,
                     std::string_view (*titel)(const Eintrag&)) {
    static std::mutex schutz;
    static std::map<std::pair<const std::uint32_t*, std::size_t>, bool> geprueft;
    static std::uint64_t geprueftFuer = 0;
    const std::pair key{vorschlag.data(), vorschlag.size()};
    const std::uint64_t stand = KatalogQuelle::stand();
    {
        const std::lock_guard<std::mutex> sperre(schutz);
        if (stand != geprueftFuer) {
            geprueft.clear();
            geprueftFuer = stand;
        }
        if (const auto it = geprueft.find(key); it != geprueft.end()) return it->second;
    }
    bool stimmt = true;
    for (std::size_t k = 1; k < vorschlag.size() && stimmt; ++k) {
        const int c = collation::vergleiche(titel(t[vorschlag[k - 1]]), titel(t[vorschlag[k]]));
        stimmt = c < 0 || (c == 0 && vorschlag[k - 1] < vorschlag[k]);
    }
    const std::lock_guard<std::mutex> sperre(schutz);
    if (stand == geprueftFuer) geprueft.emplace(key, stimmt);
    return stimmt;
}

// Puts `reihe` (positions in table order, part of a list) in the order a
// stable sort by title gives it, taken from `vorschlag` (all positions of its
// key in a proposed title order). A proposal that is not exactly that order
// (or none) leaves `reihe` as it was and gives false. What a stable sort
// gives the whole key it gives every part of it, so the part is taken in the
// proposal's order.
bool ordneNachVorschlag(std::vector<std::uint32_t>& reihe, std::span<const std::uint32_t> vorschlag, const Tabelle& t,
                        std::string_view (*titel)(const Eintrag&)) {
    if (reihe.size() < 2) return true;
    if (vorschlag.size() < reihe.size()) return false;
    std::vector<std::uint32_t> geordnet;
    geordnet.reserve(reihe.size());
    for (const std::uint32_t i : vorschlag)
        if (std::binary_search(reihe.begin(), reihe.end(), i)) geordnet.push_back(i);
    // Each position of `reihe` once: a permutation of it.
    if (geordnet.size() != reihe.size()) return false;
    if (!vorschlagStimmt(vorschlag, t, titel)) return false;
    reihe = std::move(geordnet);
    return true;
}

Record notizZeile(std::string_view viewID, const char* zeile, const std::string& inhalt, const char* typ,
                  const char* typWert) {
    Record r;
    r.emplace("ViewID", Value(viewID));
    r.emplace("Zeile", Value(zeile));
    r.emplace("Inhalt", Value(inhalt));
    r.emplace(typ, Value(typWert));
    return r;
}

std::optional<double> alsZahl(const Record& r, std::string_view name) {
    std::optional<std::string_view> t = textVon(r, name);
    if (!t) return std::nullopt;
    std::string_view s = *t;
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double d = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    if (s.empty() || ec != std::errc() || p != s.data() + s.size() || !std::isfinite(d)) return std::nullopt;
    return d;
}

}  // namespace

// ---------------------------------------------------------------- tables

RecordList ViewHandler::gibAlleViewGruppen(std::string_view sortName, const persistenzManager& store) {
    RecordList liste = baueAlle(gruppenTabelle(store));
    if (sortName != keineSortiereung) sortiereListe(liste, sortName, false);
    return liste;
}

RecordList ViewHandler::gibAlleInitalenViewKoepfe(const persistenzManager& store) {
    return baueAlle(koepfeTabelle(store));
}

RecordList ViewHandler::gibAlle_Initalen_View_Inhalte(const persistenzManager& store) {
    return baueAlle(zeilenTabelle(store));
}

// ---------------------------------------------------------------- lookups
// The lookups find their entries through the tables' index and build records
// only for what they return; the outcome is that of building every record,
// scanning and filtering.

ViewGruppenKopf ViewHandler::gibViewGruppenDetails(std::string_view gruppeID, const persistenzManager& store) {
    const Eintrag* e = letzterTreffer(gruppenTabelle(store), Schluesselfeld::ViewGruppeID, gruppeID);
    return e ? baue(*e) : Record{};
}

ViewKopf ViewHandler::gibKopf(std::string_view viewID, const persistenzManager& store) {
    const Eintrag* e = letzterTreffer(koepfeTabelle(store), Schluesselfeld::ViewID, viewID);
    return e ? baue(*e) : Record{};
}

RecordList ViewHandler::gibViewKoepfeAusGruppe(const ViewGruppenKopf& gruppe, std::string_view sortName,
                                               const persistenzManager& store) {
    const std::optional<std::string_view> gruppeID = textVon(gruppe, "ViewGruppeID");
    // The catalogue parts in list order: the group's heads (less reward heads
    // before rating), then its sub-groups.
    const bool mitUntergruppen = gruppeID && istGesetzt(gruppe, "MitSubGruppen");
    const Tabelle koepfe = gruppeID ? koepfeTabelle(store) : Tabelle{};
    const Tabelle gruppen = mitUntergruppen ? gruppenTabelle(store) : Tabelle{};
    std::optional<bool> bewertet;  // read once, and only when a reward head turns up
    auto gelistet = [&](std::uint32_t i) {
        if (!hat(koepfe[i], "NachBewertung", "x")) return true;
        if (!bewertet) bewertet = BewertungsHandler::istAppBewertet(store);
        return *bewertet;
    };
    std::vector<std::uint32_t> kopfReihe, unterReihe;
    if (gruppeID) {
        for (const std::uint32_t i : koepfe.treffer(Schluesselfeld::ViewGruppeID, *gruppeID))
            if (gelistet(i)) kopfReihe.push_back(i);
        if (mitUntergruppen) {
            const std::span<const std::uint32_t> t = gruppen.treffer(Schluesselfeld::SuperGruppe, *gruppeID);
            unterReihe.assign(t.begin(), t.end());
        }
    }
    RecordList gespeichert;
    if (istGesetzt(gruppe, "Dynamisch")) gespeichert = gibViewKoepfeAusGruppeAusSpeicher(gruppe, keineSortiereung, store);

    RecordList liste;
    liste.reserve(kopfReihe.size() + gespeichert.size() + unterReihe.size());
    // By title without stored heads: each part in the title order proposed
    // with the tables, once checked, then both parts merged.
    if (sortName == "ViewTitel" && gespeichert.empty() && gruppeID &&
        ordneNachVorschlag(kopfReihe, koepfe.trefferNachTitel(Schluesselfeld::ViewGruppeID, *gruppeID), koepfe,
                           &kopfTitel) &&
        ordneNachVorschlag(unterReihe, gruppen.trefferNachTitel(Schluesselfeld::SuperGruppe, *gruppeID), gruppen,
                           &unterGruppenTitel)) {
        std::size_t k = 0, u = 0;
        while (k < kopfReihe.size() || u < unterReihe.size()) {
            // On equal titles the head comes first: it stood first in the list.
            if (u == unterReihe.size() ||
                (k < kopfReihe.size() &&
                 collation::vergleiche(kopfTitel(koepfe[kopfReihe[k]]), unterGruppenTitel(gruppen[unterReihe[u]])) <= 0))
                liste.push_back(baue(koepfe[kopfReihe[k++]]));
            else
                liste.push_back(unterGruppenEintrag(gruppen[unterReihe[u++]]));
        }
        return liste;
    }
    for (const std::uint32_t i : kopfReihe) liste.push_back(baue(koepfe[i]));
    liste.insert(liste.end(), std::make_move_iterator(gespeichert.begin()), std::make_move_iterator(gespeichert.end()));
    for (const std::uint32_t i : unterReihe) liste.push_back(unterGruppenEintrag(gruppen[i]));
    if (sortName != keineSortiereung) sortiereListe(liste, sortName, false);
    return liste;
}

RecordList ViewHandler::gibViewKoepfeAusGruppeAusSpeicher(const ViewGruppenKopf& gruppe, std::string_view sortName,
                                                          const persistenzManager& store) {
    const std::optional<std::string_view> gruppeID = textVon(gruppe, "ViewGruppeID");
    if (!gruppeID) return {};
    RecordList liste = leseListe(*gruppeID, store);
    if (sortName != keineSortiereung) sortiereListe(liste, sortName, false);
    return liste;
}

RecordList ViewHandler::gib_View_Inhalte_Aus_Speicher(std::string_view viewID, const persistenzManager& store) {
    return leseListe(viewID, store);
}

RecordList ViewHandler::gibInhalteVonView(const ViewKopf& kopf, std::string_view sortName,
                                          const persistenzManager& store) {
    const std::optional<std::string_view> viewID = textVon(kopf, "ViewID");
    if (!viewID) return {};

    RecordList liste;
    const Tabelle zeilen = zeilenTabelle(store);
    const std::span<const std::uint32_t> treffer = zeilen.treffer(Schluesselfeld::ViewID, *viewID);
    liste.reserve(treffer.size() + 6);
    for (const std::uint32_t i : treffer) {
        const Eintrag& e = zeilen[i];
        // A row without text is never listed; a missing `Inhalt` counts as empty.
        const std::string_view inhalt = e.wert("Inhalt");
        if (inhalt.empty()) continue;
        Record zeile = baue(e);
        if (inhalt == "Vorsicht:" || inhalt == "Alter:") setzeFeld(zeile, "InhaltFarbe", Value("r"));
        liste.push_back(std::move(zeile));
    }
    if (istGesetzt(kopf, "Dynamisch")) {
        RecordList gespeichert = gib_View_Inhalte_Aus_Speicher(*viewID, store);
        liste.insert(liste.end(), std::make_move_iterator(gespeichert.begin()),
                     std::make_move_iterator(gespeichert.end()));
    }
    if (istGesetzt(kopf, "Notizen")) {
        // Without notes texts for the language in force there are no notes rows.
        if (const Record* text = MetadatenHandler::gibTextObjekt("notizenText", store)) {
            liste.push_back(notizZeile(*viewID, "900", feld(*text, "Ueberschrift"), "Typ_Label", "1"));
            liste.push_back(notizZeile(*viewID, "910", feld(*text, "PromptText"), "Typ_Eingabe", "3"));
        }
    }
    if (!liste.empty()) {
        Record anfang = liste.front();
        Record ende = liste.front();
        setzeFeld(anfang, "Zeile", Value("000"));
        setzeFeld(ende, "Zeile", Value("990"));
        liste.insert(liste.begin(), std::move(anfang));
        liste.push_back(std::move(ende));
        sortiereListe(liste, sortName, true);
    }
    return liste;
}

bool ViewHandler::pruefeIstViewInGruppe(const ViewKopf& kopf, std::string_view gruppeID,
                                        const persistenzManager& store) {
    const std::optional<std::string_view> viewID = textVon(kopf, "ViewID");
    if (!viewID) return false;
    const Tabelle gruppen = gruppenTabelle(store);
    const Eintrag* gruppe = letzterTreffer(gruppen, Schluesselfeld::ViewGruppeID, gruppeID);
    if (!gruppe) return false;  // an empty group record lists nothing

    std::optional<bool> bewertet;
    const Tabelle koepfe = koepfeTabelle(store);
    for (const std::uint32_t i : koepfe.treffer(Schluesselfeld::ViewGruppeID, gruppeID)) {
        const Eintrag& e = koepfe[i];
        if (!hat(e, "ViewID", *viewID)) continue;
        if (hat(e, "NachBewertung", "x")) {
            if (!bewertet) bewertet = BewertungsHandler::istAppBewertet(store);
            if (!*bewertet) continue;
        }
        return true;
    }
    if (hat(*gruppe, "Dynamisch", "x")) {
        for (const Record& r : leseListe(gruppeID, store))
            if (hatId(r, "ViewID", viewID)) return true;
    }
    if (hat(*gruppe, "MitSubGruppen", "x")) {
        // A sub-group entry's `ViewID` is the sub-group's id.
        for (const std::uint32_t i : gruppen.treffer(Schluesselfeld::SuperGruppe, gruppeID))
            if (hat(gruppen[i], "ViewGruppeID", *viewID)) return true;
    }
    return false;
}

bool ViewHandler::pruefeKopfInListe(const RecordList& liste, const ViewKopf& kopf) {
    const std::optional<std::string_view> viewID = textVon(kopf, "ViewID");
    return std::any_of(liste.begin(), liste.end(), [&](const Record& r) { return hatId(r, "ViewID", viewID); });
}

RecordList& ViewHandler::sortiereListe(RecordList& liste, std::string_view feldName, bool numerisch) {
    if (liste.size() < 2) return liste;
    if (numerisch) {
        // Parse each key once; numbers first, ascending, then the rest as they stood.
        std::vector<std::pair<std::optional<double>, std::size_t>> schluessel;
        schluessel.reserve(liste.size());
        for (std::size_t i = 0; i < liste.size(); ++i) schluessel.emplace_back(alsZahl(liste[i], feldName), i);
        std::stable_sort(schluessel.begin(), schluessel.end(), [](const auto& a, const auto& b) {
            if (!a.first || !b.first) return a.first.has_value() && !b.first.has_value();
            return *a.first < *b.first;
        });
        RecordList sortiert;
        sortiert.reserve(liste.size());
        for (const auto& s : schluessel) sortiert.push_back(std::move(liste[s.second]));
        liste = std::move(sortiert);
    } else {
        // Look each key up once; the records move only once, at the end.
        std::vector<std::pair<std::string_view, std::size_t>> schluessel;
        schluessel.reserve(liste.size());
        for (std::size_t i = 0; i < liste.size(); ++i) schluessel.emplace_back(feld(liste[i], feldName), i);
        // Ties fall back to the old position: the order of a stable sort.
        std::sort(schluessel.begin(), schluessel.end(), [](const auto& a, const auto& b) {
            const int c = collation::vergleiche(a.first, b.first);
            return c != 0 ? c < 0 : a.second < b.second;
        });
        RecordList sortiert;
        sortiert.reserve(liste.size());
        for (const auto& s : schluessel) sortiert.push_back(std::move(liste[s.second]));
        liste = std::move(sortiert);
    }
    return liste;
}

// ---------------------------------------------------------------- stored lists
// Reads and writes of one list use the same key, made from the id passed in.

bool ViewHandler::speicherViewZurGruppe(const ViewKopf& kopf, std::string_view gruppeID, persistenzManager& store) {
    if (!textVon(kopf, "ViewID")) return false;
    RecordList liste = leseListe(gruppeID, store);
    if (pruefeKopfInListe(liste, kopf)) return true;
    liste.push_back(kopf);
    return speicherViewGruppenInhaltImSystem(liste, gruppeID, store);
}

bool ViewHandler::loescheViewAusGruppe(const ViewKopf& kopf, std::string_view gruppeID, persistenzManager& store) {
    const std::optional<std::string_view> viewID = textVon(kopf, "ViewID");
    RecordList liste = leseListe(gruppeID, store);
    std::erase_if(liste, [&](const Record& r) { return hatId(r, "ViewID", viewID); });
    return speicherViewGruppenInhaltImSystem(liste, gruppeID, store);
}

bool ViewHandler::speicherViewZeilenZumView(const RecordList& zeilen, std::string_view viewID,
                                            persistenzManager& store) {
    return haengeAn(zeilen, viewID, store);
}

bool ViewHandler::loesche_Zeile_Aus_View(const ViewZeile& zeile, std::string_view viewID, persistenzManager& store) {
    const std::optional<std::string_view> id = textVon(zeile, "ViewID");
    const std::optional<std::string_view> nummer = textVon(zeile, "Zeile");
    RecordList liste = gib_View_Inhalte_Aus_Speicher(viewID, store);
    std::erase_if(liste, [&](const Record& r) { return hatId(r, "ViewID", id) && hatId(r, "Zeile", nummer); });
    return speicher_View_Inhalte_Im_System(liste, viewID, store);
}

bool ViewHandler::speicherViewGruppenInhaltImSystem(const RecordList& koepfe, std::string_view gruppeID,
                                                    persistenzManager& store) {
    return schreibeListe(koepfe, gruppeID, store);
}

bool ViewHandler::speicher_View_Inhalte_Im_System(const RecordList& zeilen, std::string_view viewID,
                                                  persistenzManager& store) {
    return schreibeListe(zeilen, viewID, store);
}

bool ViewHandler::speicherViewGruppeZurGruppe(const RecordList& koepfe, std::string_view gruppeID,
                                              persistenzManager& store) {
    return haengeAn(koepfe, gruppeID, store);
}

bool ViewHandler::speicherViewGruppe(const RecordList& koepfe, std::string_view gruppeID, persistenzManager& store) {
    return speicherViewGruppenInhaltImSystem(koepfe, gruppeID, store);
}

bool ViewHandler::loescheAlleViewsAusGruppe(std::string_view gruppeID, persistenzManager& store) {
    return speicherViewGruppenInhaltImSystem({}, gruppeID, store);
}

bool ViewHandler::loescheAlle_Inhalte_AusView(std::string_view viewID, persistenzManager& store) {
    return speicher_View_Inhalte_Im_System({}, viewID, store);
}

}  // namespace fm
