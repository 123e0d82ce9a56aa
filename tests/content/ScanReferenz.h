/*
 * Compares the lookups of ViewHandler, and the index of a packed table, with plain scans over the
 * same data. A test builds a ScanReferenz from the three tables and calls pruefeAlles, which
 * collects the ids from the copied records, asks ViewHandler for each id and compares the answer
 * with the scan. The copies are made in the constructor and not changed afterwards, so one object
 * can be checked against several stores. Stored heads and rows, notes texts, the rating state and
 * the sorting come from the handlers on both sides, so the comparison does not test those.
 * pruefeIndex stands apart and needs nothing but the packed table.
 */
#pragma once
// The lookups of ViewHandler worked out the plain way: every record of the
// three tables built with Record::emplace in table order, then scanned,
// filtered, copied and sorted. The indexed lookups must give the same. Used by
// the equivalence tests on the fixture tables and on the generated catalogue.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Content/BewertungsHandler.h"
#include "Content/MetadatenHandler.h"
#include "Content/ViewHandler.h"
#include "catalogue/Catalogue.h"
#include "platform/record/Record.h"
#include "platform/store/PersistenzManager.h"

namespace fm::test {

// Keeps the tables as records in table order. That order carries meaning: of several records with
// the same id the last one counts, and unsorted lists come out in it.
class ScanReferenz {
public:
    // `gruppen`, `koepfe`, `zeilen`: tables whose entries iterate over fields.
    template <class T>
    ScanReferenz(const T& gruppen, const T& koepfe, const T& zeilen)
        : gruppen_(alle(gruppen)), koepfe_(alle(koepfe)), zeilen_(alle(zeilen)) {}

    // An unknown id gives an empty record, not an error, so callers that must tell "unknown" from
    // "found" have to look for the id themselves, as istViewInGruppe does.
    Record gruppe(std::string_view id) const { return letzter(gruppen_, "ViewGruppeID", id); }
    Record kopf(std::string_view id) const { return letzter(koepfe_, "ViewID", id); }

    // Collects in a fixed order: heads of the table, stored heads, then subgroups dressed as
    // heads. The order shows when sorting is switched off, so the indexed lookup has to keep it
    // too.
    RecordList koepfeAusGruppe(const Record& gruppe, std::string_view sortName, const persistenzManager& store) const {
        RecordList liste;
        const std::optional<std::string_view> id = text(gruppe, "ViewGruppeID");
        // Heads marked NachBewertung stay hidden until the app counts as rated. The filter covers
        // the heads of the table, not stored ones or subgroups.
        const bool bewertet = BewertungsHandler::istAppBewertet(store);
        // Two empty optionals compare equal, so without this test a group lacking an id would
        // collect the heads that lack a group id.
        if (id)
            for (const Record& k : koepfe_)
                if (text(k, "ViewGruppeID") == id && (bewertet || !istGesetzt(k, "NachBewertung"))) liste.push_back(k);
        // Fetched unsorted, because the joined list is sorted once at the end.
        if (istGesetzt(gruppe, "Dynamisch"))
            for (const Record& k : ViewHandler::gibViewKoepfeAusGruppeAusSpeicher(gruppe, "keineSortiereung", store))
                liste.push_back(k);
        if (istGesetzt(gruppe, "MitSubGruppen") && id)
            for (const Record& g : gruppen_) {
                if (text(g, "SuperGruppe") != id) continue;
                Record r = g;
                // A subgroup keeps its own fields and gets the head's names in addition:
                // ViewGruppeID "Haare" becomes ViewID "Haare" as well. The hatFeld tests matter
                // because at() throws on a missing field.
                if (hatFeld(g, "ViewGruppeID")) setzeFeld(r, "ViewID", g.at("ViewGruppeID"));
                if (hatFeld(g, "ViewGruppeTitel")) setzeFeld(r, "ViewTitel", g.at("ViewGruppeTitel"));
                if (hatFeld(g, "Subtitel")) setzeFeld(r, "ViewSubtitel", g.at("Subtitel"));
                liste.push_back(std::move(r));
            }
        // This exact spelling is the value that switches sorting off; another text is passed on as
        // a field to sort by.
        if (sortName != "keineSortiereung") ViewHandler::sortiereListe(liste, sortName, false);
        return liste;
    }

    // Builds the rows of a view from table, store and notes, then puts a frame row at either end.
    // A head without a ViewID text gives an empty list.
    RecordList inhalteVonView(const Record& kopf, std::string_view sortName, const persistenzManager& store) const {
        const std::optional<std::string_view> id = text(kopf, "ViewID");
        if (!id) return {};
        RecordList liste;
        for (const Record& z : zeilen_) {
            if (text(z, "ViewID") != id || feld(z, "Inhalt").empty()) continue;
            Record r = z;
            // The match is on the whole text, colon included. It happens before stored rows and
            // notes are added, so these do not get the colour here.
            if (feld(z, "Inhalt") == "Vorsicht:" || feld(z, "Inhalt") == "Alter:") setzeFeld(r, "InhaltFarbe", Value("r"));
            liste.push_back(std::move(r));
        }
        if (istGesetzt(kopf, "Dynamisch"))
            for (const Record& z : ViewHandler::gib_View_Inhalte_Aus_Speicher(*id, store)) liste.push_back(z);
        // Adds a heading and an input row in the language in force, or neither if that language
        // has no notes text. Their numbers 900 and 910 place them before the closing 990.
        if (istGesetzt(kopf, "Notizen"))
            if (const Record* t = MetadatenHandler::gibTextObjekt("notizenText", store)) {
                liste.push_back(Record{{"ViewID", Value(*id)}, {"Zeile", Value("900")},
                                       {"Inhalt", Value(feld(*t, "Ueberschrift"))}, {"Typ_Label", Value("1")}});
                liste.push_back(Record{{"ViewID", Value(*id)}, {"Zeile", Value("910")},
                                       {"Inhalt", Value(feld(*t, "PromptText"))}, {"Typ_Eingabe", Value("3")}});
            }
        // An empty list stays empty, since there is no row to copy. Both frame rows are copies of
        // the row that is first before sorting and differ from it in Zeile alone. Rows 010 and 020
        // with notes thus become 000, 010, 020, 900, 910, 990.
        if (!liste.empty()) {
            Record anfang = liste.front(), ende = liste.front();
            setzeFeld(anfang, "Zeile", Value("000"));
            setzeFeld(ende, "Zeile", Value("990"));
            liste.insert(liste.begin(), anfang);
            liste.push_back(ende);
            ViewHandler::sortiereListe(liste, sortName, true);
        }
        return liste;
    }

    // A view belongs to a group as a visible table head, as a stored head of a dynamic group, or
    // as a subgroup whose group id equals the view id.
    bool istViewInGruppe(const Record& kopf, std::string_view gruppeID, const persistenzManager& store) const {
        const std::optional<std::string_view> id = text(kopf, "ViewID");
        bool gefunden = false;
        // The group must exist as a record of its own. A head naming a group that the table lacks
        // does not count, and gruppe() would hide the difference behind an empty record.
        for (const Record& g : gruppen_) gefunden = gefunden || text(g, "ViewGruppeID") == gruppeID;
        if (!id || !gefunden) return false;
        const Record g = gruppe(gruppeID);
        const bool bewertet = BewertungsHandler::istAppBewertet(store);
        for (const Record& k : koepfe_)
            if (text(k, "ViewGruppeID") == gruppeID && text(k, "ViewID") == id &&
                (bewertet || !istGesetzt(k, "NachBewertung")))
                return true;
        if (istGesetzt(g, "Dynamisch"))
            for (const Record& k : ViewHandler::gibViewKoepfeAusGruppeAusSpeicher(g, "keineSortiereung", store))
                if (text(k, "ViewID") == id) return true;
        if (istGesetzt(g, "MitSubGruppen"))
            for (const Record& s : gruppen_)
                if (text(s, "SuperGruppe") == gruppeID && text(s, "ViewGruppeID") == id) return true;
        return false;
    }

    // Every group id and view id of the tables, with ids no table holds.
    std::vector<std::string> gruppenIDs() const { return ids({&gruppen_}, "ViewGruppeID"); }
    // Ids are taken from heads and rows, so views that have rows but no head are checked as well.
    std::vector<std::string> viewIDs() const { return ids({&koepfe_, &zeilen_}, "ViewID"); }

    // Runs every lookup for every id against the reference.
    void pruefeAlles(const persistenzManager& store) const {
        for (const std::string& g : gruppenIDs()) {
            SCOPED_TRACE("group \"" + g + "\"");
            const Record gruppe = ViewHandler::gibViewGruppenDetails(g, store);
            // Stops on a difference, because the record is the input of the comparisons that
            // follow.
            ASSERT_EQ(gruppe, this->gruppe(g));
            for (std::string_view sortName : {"ViewTitel", "keineSortiereung", "ViewID"})
                EXPECT_EQ(ViewHandler::gibViewKoepfeAusGruppe(gruppe, sortName, store),
                          koepfeAusGruppe(gruppe, sortName, store))
                    << sortName;
        }
        for (const std::string& v : viewIDs()) {
            SCOPED_TRACE("view \"" + v + "\"");
            const Record kopf = ViewHandler::gibKopf(v, store);
            ASSERT_EQ(kopf, this->kopf(v));
            EXPECT_EQ(ViewHandler::gibInhalteVonView(kopf, "Zeile", store), inhalteVonView(kopf, "Zeile", store));
            // The rows of a view without a head, through a head of its own.
            const Record nurID{{"ViewID", Value(v)}, {"Dynamisch", Value("x")}, {"Notizen", Value("x")}};
            // Both flags are set here, so stored rows and notes are compared even for views whose
            // own head does not ask for them.
            EXPECT_EQ(ViewHandler::gibInhalteVonView(nurID, "Zeile", store), inhalteVonView(nurID, "Zeile", store));
            // Pairs the view with every group id, including the two made-up ones, so the answer
            // "no" is tested as much as "yes".
            for (const std::string& g : gruppenIDs())
                EXPECT_EQ(ViewHandler::pruefeIstViewInGruppe(kopf, g, store), istViewInGruppe(kopf, g, store)) << g;
        }
    }

private:
    template <class T>
    static RecordList alle(const T& tabelle) {
        RecordList l;
        for (const auto& e : tabelle) {
            Record r;
            // emplace keeps the first of two fields with the same name, the same choice that
            // pruefeIndex expects of the packed entries.
            for (const auto& f : e) r.emplace(std::string(f.name), Value(f.wert));
            l.push_back(std::move(r));
        }
        return l;
    }
    // Gives nullopt for a missing field and for one that holds no text, while an empty text is a
    // value that can match. The view points into the record, which has to outlive it.
    static std::optional<std::string_view> text(const Record& r, std::string_view name) {
        auto it = r.find(name);
        if (it == r.end() || !it->second.text()) return std::nullopt;
        return std::string_view(*it->second.text());
    }
    static Record letzter(const RecordList& l, std::string_view feldName, std::string_view id) {
        Record t;
        // Runs to the end on purpose: each match replaces the one before, so the last record with
        // the id is returned.
        for (const Record& r : l)
            if (text(r, feldName) == id) t = r;
        return t;
    }
    static std::vector<std::string> ids(std::initializer_list<const RecordList*> listen, std::string_view name) {
        // The set sorts the ids and drops repeats. The two seeds make the lookups answer for an
        // empty id and for an unknown one.
        std::set<std::string> s{"", "gibt es nicht"};
        for (const RecordList* l : listen)
            for (const Record& r : *l)
                if (auto t = text(r, name)) s.insert(std::string(*t));
        return {s.begin(), s.end()};
    }

    RecordList gruppen_, koepfe_, zeilen_;
};

// The index of a packed table against a scan: for every value of every
// indexed field (and values no entry holds) the positions of the entries whose
// first field of that name holds it.
inline void pruefeIndex(const catalogue::Tabelle& t) {
    for (std::size_t f = 0; f < catalogue::schluesselfelder; ++f) {
        // The number serves both as enum value and as position in schluesselName, so the two have
        // to stay in the same order.
        const auto feld = static_cast<catalogue::Schluesselfeld>(f);
        const std::string_view name = catalogue::schluesselName[f];
        std::set<std::string> werte{"", "gibt es nicht"};
        // Gathers the values of later fields with the same name too. Such a value is looked up as
        // well, and its entry must not turn up if its first field holds something else.
        for (const catalogue::Eintrag& e : t)
            for (const catalogue::Feld x : e)
                if (x.name == name) werte.insert(std::string(x.wert));
        for (const std::string& w : werte) {
            std::vector<std::uint32_t> erwartet;
            // Positions are collected in ascending order and compared as vectors, so the index has
            // to deliver them ascending: for entries 2 and 5, {5, 2} would fail.
            for (std::uint32_t i = 0; i < t.size(); ++i)
                if (t[i].finde(name) == std::optional<std::string_view>(w)) erwartet.push_back(i);
            const auto treffer = t.treffer(feld, w);
            EXPECT_EQ(std::vector<std::uint32_t>(treffer.begin(), treffer.end()), erwartet) << name << " = \"" << w << "\"";
        }
    }
}

}  // namespace fm::test
