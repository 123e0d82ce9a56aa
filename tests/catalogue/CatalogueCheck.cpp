/*
 * Turns catalogue records into forms the validation tests can compare and print. The central step
 * is the parse of the German row table into tips: rows are grouped by ViewID, then sorted into
 * picture, title and sections, with each heading reduced to a key by way of its trimmed text. The
 * parsed tips and the fixed name lists are built once on first use and shared by later callers, so
 * nobody may change them.
 */
#include "CatalogueCheck.h"

#include <algorithm>

namespace fm::test {

std::string beschreibe(const Eintrag& e, std::string_view tabelle, std::size_t index) {
    std::string s = std::string(tabelle) + "[" + std::to_string(index) + "] {";
    bool erst = true;
    for (const catalogue::Feld f : e) {
        if (!erst) s += ", ";
        erst = false;
        s += std::string(f.name) + "=\"" + std::string(f.wert) + "\"";
    }
    return s + "}";
}

std::vector<std::string> feldNamen(const Eintrag& e) {
    std::vector<std::string> n;
    for (const catalogue::Feld f : e) n.emplace_back(f.name);
    return n;
}

// A no-break space is two bytes in UTF-8, so it needs its own comparison of the last two bytes
// after the one-byte blank is ruled out.
bool endetLeer(std::string_view s) {
    if (s.empty()) return false;
    if (s.back() == ' ') return true;
    return s.size() >= 2 && s.substr(s.size() - 2) == nbsp;
}

// Cuts one blank or one two-byte no-break space per round until neither is left, so mixed endings
// go too: "Haut \xC2\xA0" loses two bytes, then one, and becomes "Haut".
std::string ohneEnde(std::string_view s) {
    while (endetLeer(s)) s.remove_suffix(s.back() == ' ' ? 1 : 2);
    return std::string(s);
}

const std::vector<std::string>& kategorien() {
    static const std::vector<std::string> k{"Gesicht und Make-up", "Körper und Haut", "Haare", "Hände und Füße",
                                            "Mund und Zähne"};
    return k;
}

const std::vector<std::string>& allgemeineViews() {
    static const std::vector<std::string> v{"Impressum", "Datenschutzerklaerung", "Bildverzeichnis", "BewertungsView",
                                            "Disclaimer", "BewertungsDank", "weitereRaveltoApps", "Startseite"};
    return v;
}

const std::set<std::string>& belohnungsTipps() {
    static const std::set<std::string> b{"Fußgel", "Haarcreme", "Honig-Ölwickel", "Löffelkühlung", "Reisbad"};
    return b;
}

std::string form(const Eintrag& e) {
    std::vector<std::string> teile;
    for (const catalogue::Feld f : e) {
        // These three differ from row to row, so they would give nearly each row a form of its
        // own.
        if (f.name == "ViewID" || f.name == "Zeile" || f.name == "Inhalt") continue;
        // Only the presence of this field counts for the form; its text is left out.
        if (f.name == "Zusatz_Inhalt") {
            teile.emplace_back("Zusatz_Inhalt");
            continue;
        }
        teile.push_back(std::string(f.name) + "=" + std::string(f.wert));
    }
    // Sorting makes the form independent of field order: Typ_Label="1" with Zusatz_Inhalt gives
    // "Typ_Label=1,Zusatz_Inhalt" whichever stands first.
    std::sort(teile.begin(), teile.end());
    std::string s;
    for (const std::string& t : teile) s += (s.empty() ? "" : ",") + t;
    return s;
}

const std::vector<std::string>& abschnittsFolge() {
    static const std::vector<std::string> f{"Vorsicht",        "Kategorie",    "Hilft",       "Zutaten",    "Anleitung",
                                            "Anwendungsdauer", "Wiederholung", "Wissenswert", "Wirkungsweise", "Hinweis"};
    return f;
}

std::string abschnittVon(std::string_view heading) {
    static const std::map<std::string, std::string, std::less<>> k{
        {"Vorsicht:", "Vorsicht"},
        {"Kategorie:", "Kategorie"},
        {"Hilft dir bei:", "Hilft"},
        {"Du brauchst:", "Zutaten"},
        {"Und so geht\xE2\x80\x99s:", "Anleitung"},
        {"Anwendungsdauer:", "Anwendungsdauer"},
        {"Wiederholung:", "Wiederholung"},
        {"Wissenswert:", "Wissenswert"},
        {"Wirkungsweise:", "Wirkungsweise"},
        {"Wirkungsweise", "Wirkungsweise"},
        {"Hinweis:", "Hinweis"},
    };
    // Headings are matched exactly once their trailing blanks are gone, so "Hinweis: " is found
    // but "Hinweis" without its colon gives "?".
    auto it = k.find(ohneEnde(heading));
    return it == k.end() ? "?" : it->second;
}

const std::vector<Tipp>& tipps() {
    // Tips keep pointers to the table's entries, not copies, so those entries must outlive the
    // local Tabelle for as long as the parsed list is used.
    static const std::vector<Tipp> alle = [] {
        std::vector<Tipp> v;
        const Tabelle t = catalogue::zeilen("de");
        const std::set<std::string> allgemein(allgemeineViews().begin(), allgemeineViews().end());
        for (const Eintrag& e : t) {
            const std::string id(e.wert("ViewID"));
            if (allgemein.count(id) || id == "DUMMY Ohne Komma am ENDE") continue;
            // Only neighbouring rows are joined. If a tip's rows stood apart, the same id would
            // appear twice in the list.
            if (v.empty() || v.back().id != id) {
                v.emplace_back();
                v.back().id = id;
            }
            Tipp& tp = v.back();
            tp.alle.push_back(&e);
            if (hat(e, "Typ_Bild", "x")) {
                // A picture must be the tip's first special row: a title, a section or an earlier
                // picture before it is recorded as an error. The row is still taken as the
                // picture, so parsing goes on and reports further problems.
                if (tp.titel || !tp.abschnitte.empty() || tp.bild)
                    tp.fehler.push_back(zeileText(e) + ": picture after the start");
                tp.bild = &e;
            } else if (hat(e, "Typ_Label", "1")) {
                if (!tp.abschnitte.empty() || tp.titel) tp.fehler.push_back(zeileText(e) + ": title after the start");
                tp.titel = &e;
            } else if (hat(e, "Typ_Label", "2")) {
                tp.abschnitte.push_back({abschnittVon(e.wert("Inhalt")), &e, {}});
            } else if (!tp.abschnitte.empty()) {
                // Any other row belongs to the section opened last; without one there is nowhere
                // to put it and it becomes an error.
                tp.abschnitte.back().zeilen.push_back(&e);
            } else {
                tp.fehler.push_back(zeileText(e) + ": row before the first heading");
            }
        }
        return v;
    }();
    return alle;
}

std::vector<std::string> beschwerden() {
    std::vector<std::string> b;
    for (const Eintrag& e : catalogue::gruppen("de"))
        if (hat(e, "SuperGruppe", "AlleBeschwerden")) b.emplace_back(e.wert("ViewGruppeID"));
    return b;
}

std::vector<const Eintrag*> koepfeVon(std::string_view viewID) {
    std::vector<const Eintrag*> k;
    const Tabelle t = catalogue::koepfe("de");
    for (const Eintrag& e : t)
        if (hat(e, "ViewID", viewID)) k.push_back(&e);
    return k;
}

}  // namespace fm::test
